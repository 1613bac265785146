// What a grid reads of a dataset: every shown row without moving the cursor, the record being
// inserted in the place it will take, the edit buffer in the current row.
#include <gtest/gtest.h>

#include <QStringList>
#include <vector>

#include "DbFixture.h"
#include "db/DataSet.h"

namespace ks::db {
namespace {

using test::SqliteDb;

struct Names {
  SqliteDb db;
  DataSet ds{db.Name()};
  Names() {
    db.Exec("CREATE TABLE t (id INTEGER PRIMARY KEY, name VARCHAR(10))");
    db.Exec("INSERT INTO t VALUES (1, 'a'), (2, 'b'), (3, 'c')");
    ds.SetTableName("t");
    ds.Open();
  }
  // The names of the shown rows, "*" for an empty one.
  QString Shown() const {
    QStringList names;
    for (int row = 0; row < ds.GridRowCount(); ++row) {
      const QVariant v = ds.GridValue(row, 1);
      names << (v.isNull() ? QStringLiteral("*") : v.toString());
    }
    return names.join(u' ');
  }
};

TEST(DataSetGridRows, ShownRowsInEveryState) {
  Names n;
  n.ds.SetRecNo(1);
  EXPECT_EQ(n.Shown(), "a b c");
  EXPECT_EQ(n.ds.GridCurrentRow(), 1);
  EXPECT_EQ(n.ds.RecNo(), 1);  // reading moved nothing

  n.ds.Edit();
  n.ds.FieldByName("name")->SetValue("B");
  EXPECT_EQ(n.Shown(), "a B c");
  n.ds.Cancel();

  n.ds.Insert();  // before the current record
  EXPECT_EQ(n.Shown(), "a * b c");
  EXPECT_EQ(n.ds.GridInsertRow(), 1);
  EXPECT_EQ(n.ds.GridCurrentRow(), 1);
  EXPECT_EQ((std::vector<int>{n.ds.GridRecNo(0), n.ds.GridRecNo(1), n.ds.GridRecNo(2),
                              n.ds.GridRecNo(3), n.ds.GridRecNo(4)}),
            (std::vector<int>{0, -1, 1, 2, -1}));
  n.ds.FieldByName("name")->SetValue("ab");
  n.ds.Post();
  EXPECT_EQ(n.Shown(), "a ab b c");  // posted where it was shown
  EXPECT_EQ(n.ds.GridInsertRow(), -1);

  n.ds.Close();
  EXPECT_EQ(n.ds.GridRowCount(), 0);
  EXPECT_EQ(n.ds.GridCurrentRow(), -1);
  EXPECT_TRUE(n.ds.GridValue(0, 1).isNull());
}

TEST(DataSetGridRows, AppendIsAtTheEndWhenItsObserversHearOfIt) {
  Names n;
  int heard = -2;
  n.ds.AfterInsert = [&](DataSet& d) { heard = d.GridInsertRow(); };
  n.ds.Append();
  EXPECT_EQ(heard, 3);
  EXPECT_EQ(n.Shown(), "a b c *");
}

}  // namespace
}  // namespace ks::db
