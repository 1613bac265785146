// The dataset engine over SQLite: the state machine of editing, posting back to the table,
// typed fields from declared types, filters, order, master/detail, locate, lookup and
// calculated fields, display formats, observers and events.
#include <gtest/gtest.h>

#include <QDate>
#include <QDateTime>
#include <QTime>
#include <functional>
#include <string>
#include <vector>

#include "DbFixture.h"
#include "tests/db/PgCluster.h"
#include "db/DataSet.h"
#include "db/RowCodec.h"

namespace ks::db {
namespace {

using test::SqliteDb;

// Every operation from every state over a connection: the state after it, and the rows and
// values in the table. `reset` makes the people table afresh with its three rows.
void CheckStateTable(const QString& connection, bool direct, const std::function<void()>& reset) {
  // Runs the query on the named connection without opening it and returns the first column of the
  // first row. If the query fails or yields no row it returns a null QVariant, so a count check
  // would then compare 0.
  const auto scalar = [&](const QString& sql) {
    QSqlQuery q(QSqlDatabase::database(connection, false));
    return q.exec(sql) && q.next() ? q.value(0) : QVariant();
  };
  const auto open = [&](DataSet& ds) {
    ds.SetConnectionName(connection);
    ds.SetDirectSqlite(direct);
    ds.SetSql("SELECT * FROM people ORDER BY id");
    ds.Open();
  };
  // The enumerator order must match the index into `after` and `rows`, because the loop below
  // casts the integers 0 to 4 to From.
  enum class From { Browse, EditModified, EditUnmodified, InsertModified, InsertUnmodified };
  using Op = std::function<void(DataSet&)>;
  struct Case {
    const char* name;
    Op op;
    // Per starting state: expected state after, rows in the table after (3 before).
    DataSetState after[5];
    // A modified insert is posted by scrolling, refreshing, locating or posting, so these give 4
    // rows. An unmodified insert is dropped by all of these except Post, which writes the blank
    // row and gives 4.
    int rows[5];
  };
  // Short names keep each row of the table on one line.
  const auto B = DataSetState::Browse, E = DataSetState::Edit, I = DataSetState::Insert;
  const Case cases[] = {
      {"first", [](DataSet& d) { d.First(); }, {B, B, B, B, B}, {3, 3, 3, 4, 3}},
      {"last", [](DataSet& d) { d.Last(); }, {B, B, B, B, B}, {3, 3, 3, 4, 3}},
      {"next", [](DataSet& d) { d.Next(); }, {B, B, B, B, B}, {3, 3, 3, 4, 3}},
      {"prior", [](DataSet& d) { d.Prior(); }, {B, B, B, B, B}, {3, 3, 3, 4, 3}},
      {"edit", [](DataSet& d) { d.Edit(); }, {E, E, E, I, I}, {3, 3, 3, 3, 3}},
      {"insert", [](DataSet& d) { d.Insert(); }, {I, I, I, I, I}, {3, 3, 3, 4, 3}},
      {"append", [](DataSet& d) { d.Append(); }, {I, I, I, I, I}, {3, 3, 3, 4, 3}},
      {"post", [](DataSet& d) { d.Post(); }, {B, B, B, B, B}, {3, 3, 3, 4, 4}},
      {"cancel", [](DataSet& d) { d.Cancel(); }, {B, B, B, B, B}, {3, 3, 3, 3, 3}},
      {"delete", [](DataSet& d) { d.Delete(); }, {B, B, B, B, B}, {2, 2, 2, 3, 3}},
      {"refresh", [](DataSet& d) { d.Refresh(); }, {B, B, B, B, B}, {3, 3, 3, 4, 3}},
      {"locate", [](DataSet& d) { d.Locate("name", "Jones"); }, {B, B, B, B, B}, {3, 3, 3, 4, 3}},
  };
  // A closed dataset refuses everything but cancelling, which has nothing to do.
  for (const Case& c : cases) {
    // Built with a table name but never opened, so each operation meets the Inactive state.
    DataSet closed(connection);
    closed.SetTableName("people");
    // Cancel is the only operation expected not to throw; the state check below holds for both
    // branches.
    if (std::string(c.name) == "cancel") {
      EXPECT_NO_THROW(c.op(closed));
    } else {
      EXPECT_THROW(c.op(closed), DataSetError) << c.name;
    }
    EXPECT_EQ(closed.State(), DataSetState::Inactive);
  }
  for (const Case& c : cases) {
    for (int from = 0; from < 5; ++from) {
      // Failure messages name the operation and the starting state's index, since every pair runs
      // the same assertions.
      SCOPED_TRACE(std::string(c.name) + " from state " + std::to_string(from));
      // Each pair starts from the three reset rows. Without this, earlier posts and deletes would
      // shift the expected counts.
      reset();
      DataSet ds;
      open(ds);
      // Id 2 has weight 82; the EditModified start changes it to 90, and the checks below look for
      // one value or the other.
      ds.Next();  // on Jones
      switch (static_cast<From>(from)) {
        case From::Browse: break;
        case From::EditModified:
          ds.Edit();
          ds.FieldByName("weight")->SetValue(90);
          break;
        case From::EditUnmodified: ds.Edit(); break;
        case From::InsertModified:
          ds.Insert();
          ds.FieldByName("name")->SetValue("Brown");
          break;
        case From::InsertUnmodified: ds.Insert(); break;
      }
      // The operation runs on the state just set up, and the table is then checked through a
      // separate query.
      c.op(ds);
      EXPECT_EQ(ds.State(), c.after[from]);
      EXPECT_EQ(scalar("SELECT COUNT(*) FROM people").toInt(), c.rows[from]);
      // An edit with a real change that ends in Browse must have reached the table. Cancel
      // discards the change, and Delete removes row 2 altogether, so neither can show 90.
      if (from == static_cast<int>(From::EditModified) && c.after[from] == B &&
          std::string(c.name) != "cancel" && std::string(c.name) != "delete") {
        EXPECT_EQ(scalar("SELECT weight FROM people WHERE id = 2").toDouble(), 90.0);
      }
      // From any start, Cancel leaves the stored weight of id 2 at its original 82, even when the
      // buffer held 90.
      if (std::string(c.name) == "cancel") {
        EXPECT_EQ(scalar("SELECT weight FROM people WHERE id = 2").toDouble(), 82.0);
      }
    }
  }
}

// Run with SQLite read through its own interface and through the Qt driver as any other
// database is.
class DataSetTest : public ::testing::TestWithParam<bool> {
 protected:
  // Booleans are stored both as the text 'true'/'false' and as the integer 1, and row 3 holds
  // NULLs. The type tests read both forms.
  void SetUp() override {
    db.Exec("CREATE TABLE people (id INTEGER PRIMARY KEY, name VARCHAR(30), born DATE, "
            "active BOOLEAN, weight REAL)");
    db.Exec("INSERT INTO people VALUES (1, 'Smith', '1980-02-03', 'true', 70.5), "
            "(2, 'Jones', '1975-11-30', 'false', 82), (3, 'Smi', NULL, 1, NULL)");
  }
  // Dropping and recreating gives the state table its fresh three rows, with ids 1 to 3 again.
  void Reset() {
    db.Exec("DROP TABLE people");
    SetUp();
  }
  // The test parameter selects the reader: true reads SQLite directly, false goes through the Qt
  // driver.
  void OpenPeople(DataSet& ds) {
    ds.SetDirectSqlite(GetParam());
    ds.SetConnectionName(db.Name());
    ds.SetSql("SELECT * FROM people ORDER BY id");
    ds.Open();
  }
  SqliteDb db;
};

// Field lookup ignores case ("ID" finds id). VARCHAR(30) gives both Size and DisplayWidth 30, and
// the date text is parsed into a QDate.
TEST_P(DataSetTest, FieldsTakeTheDeclaredTypes) {
  DataSet ds;
  OpenPeople(ds);
  ASSERT_EQ(ds.FieldCount(), 5);
  EXPECT_EQ(ds.FieldByName("ID")->Type(), FieldType::Integer);
  EXPECT_TRUE(ds.FieldByName("id")->IsPrimaryKey());
  EXPECT_EQ(ds.FieldByName("name")->Type(), FieldType::String);
  EXPECT_EQ(ds.FieldByName("name")->Size(), 30);
  EXPECT_EQ(ds.FieldByName("name")->DisplayWidth(), 30);
  EXPECT_EQ(ds.FieldByName("born")->Type(), FieldType::Date);
  EXPECT_EQ(ds.FieldByName("born")->Value().toDate(), QDate(1980, 2, 3));
  EXPECT_EQ(ds.FieldByName("active")->Type(), FieldType::Boolean);
  EXPECT_TRUE(ds.FieldByName("active")->AsBoolean());
  EXPECT_EQ(ds.FieldByName("weight")->Type(), FieldType::Float);
  // Row 3 holds active as the integer 1 and born as NULL.
  ds.Last();
  EXPECT_TRUE(ds.FieldByName("active")->AsBoolean());  // stored as 1
  EXPECT_TRUE(ds.FieldByName("born")->IsNull());
  // An unknown field name raises DataSetError; FieldByName never returns a null pointer here.
  EXPECT_THROW(ds.FieldByName("missing"), DataSetError);
}

// Every operation from every state: the state after it, the record count and whether the table
// changed.
TEST_P(DataSetTest, StateTransitions) { CheckStateTable(db.Name(), GetParam(), [&] { Reset(); }); }

// The same table on a PostgreSQL server: keys come back through RETURNING, dates and booleans
// in the server's own types.
TEST(DataSetPostgres, StateTransitions) {
  // The whole test depends on a running PostgreSQL cluster from the test harness.
  const ks::test::PgCluster& cluster = ks::test::PgCluster::Get();
  KS_REQUIRE_PG_CLUSTER(cluster);
  std::string error;
  // The error text from database creation is shown if the assertion fails.
  ASSERT_TRUE(cluster.CreateDatabase("datasets", &error)) << error;
  const QString name = QStringLiteral("pg-datasets");
  {
    QSqlDatabase pg = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), name);
    // The cluster's socket directory is passed as the host name.
    pg.setHostName(QString::fromStdString(cluster.SocketDir()));
    pg.setDatabaseName(QStringLiteral("datasets"));
    pg.setUserName(QString::fromLatin1(ks::test::PgCluster::User()));
    ASSERT_TRUE(pg.open()) << pg.lastError().text().toStdString();
    // An ASSERT inside this lambda only returns from the lambda, so a failed statement is reported
    // but the test goes on.
    const auto exec = [&](const QString& sql) {
      QSqlQuery q(pg);
      ASSERT_TRUE(q.exec(sql)) << q.lastError().text().toStdString();
    };
    // The direct SQLite reader does not apply to PostgreSQL, so false is passed.
    CheckStateTable(name, false, [&] {
      exec("DROP TABLE IF EXISTS people");
      // SERIAL lets the server assign ids 1 to 3, and each reset recreates the sequence along with
      // the table.
      exec("CREATE TABLE people (id SERIAL PRIMARY KEY, name VARCHAR(30), born DATE, "
           "active BOOLEAN, weight REAL)");
      exec("INSERT INTO people (name, born, active, weight) VALUES "
           "('Smith', '1980-02-03', true, 70.5), ('Jones', '1975-11-30', false, 82), "
           "('Smi', NULL, true, NULL)");
    });
    // The last case of the state table leaves three rows in a freshly made table, so the appended
    // row's expected id is 4.
    DataSet ds(name);
    ds.SetSql("SELECT * FROM people ORDER BY id");
    ds.Open();
    EXPECT_EQ(ds.FieldByName("born")->Type(), FieldType::Date);
    EXPECT_EQ(ds.FieldByName("active")->Type(), FieldType::Boolean);
    EXPECT_TRUE(ds.FieldByName("id")->IsPrimaryKey());
    ds.Append();
    ds.FieldByName("name")->SetValue("Brown");
    ds.FieldByName("born")->SetValue(QDate(2001, 5, 6));
    ds.Post();
    EXPECT_EQ(ds.FieldByName("id")->AsInteger(), 4);  // from RETURNING
    // The edit finds row 4 by the key that came back from the insert, and the query below confirms
    // both posts.
    ds.Edit();
    ds.FieldByName("active")->SetValue(true);
    ds.Post();
    QSqlQuery q(pg);
    ASSERT_TRUE(q.exec("SELECT born, active FROM people WHERE id = 4") && q.next());
    EXPECT_EQ(q.value(0).toDate(), QDate(2001, 5, 6));
    EXPECT_TRUE(q.value(1).toBool());
    ds.Close();

    // Rows are read through libpq: every type from the server's text, bound values numbered
    // past a quoted question mark, and a failure told as the server tells it.
    exec("CREATE TABLE kinds (n INTEGER, big BIGINT, r DOUBLE PRECISION, m NUMERIC(8,2), "
         "t VARCHAR(12), b BOOLEAN, d DATE, ts TIMESTAMP, tm TIME, bytes BYTEA)");
    exec("INSERT INTO kinds VALUES (7, 9000000000, 2.5, 12.25, 'a?b', false, '2026-12-13', "
         "'2026-12-13 10:20:30', '08:15:00', '\\x00ff10'), "
         "(NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL)");
    DataSet kinds(name);
    // Only the bare ? is a parameter, bound to "a?b"; the ? inside quotes and inside the bound
    // value stay literal. PostgreSQL sorts NULL last in ascending order, so the row with n = 7
    // comes first.
    kinds.SetSql("SELECT * FROM kinds WHERE t = ? OR t IS NULL OR t = '?' ORDER BY n",
                 {QStringLiteral("a?b")});
    kinds.Open();
    ASSERT_EQ(kinds.RecordCount(), 2);
    // An INTEGER column is read as qint64, the same as BIGINT.
    EXPECT_EQ(kinds.FieldByName("n")->Value(), QVariant(qint64(7)));
    EXPECT_EQ(kinds.FieldByName("big")->Value(), QVariant(qint64(9000000000)));
    EXPECT_EQ(kinds.FieldByName("r")->AsFloat(), 2.5);
    // NUMERIC(8,2) is read as a number, and 12.25 is exact in binary.
    EXPECT_EQ(kinds.FieldByName("m")->AsFloat(), 12.25);
    EXPECT_EQ(kinds.FieldByName("t")->AsString(), "a?b");
    EXPECT_EQ(kinds.FieldByName("t")->Size(), 12);
    EXPECT_EQ(kinds.FieldByName("b")->Value(), QVariant(false));
    EXPECT_EQ(kinds.FieldByName("d")->Value(), QVariant(QDate(2026, 12, 13)));
    EXPECT_EQ(kinds.FieldByName("ts")->Value().toDateTime(),
              QDateTime(QDate(2026, 12, 13), QTime(10, 20, 30)));
    EXPECT_EQ(kinds.FieldByName("tm")->Value().toTime(), QTime(8, 15));
    EXPECT_EQ(kinds.FieldByName("bytes")->Value().toByteArray(), QByteArray("\x00\xff\x10", 3));
    kinds.Next();
    // Each column of the all-NULL row must read as null, not as zero or an empty string.
    for (int i = 0; i < kinds.FieldCount(); ++i) EXPECT_TRUE(kinds.FieldAt(i)->IsNull()) << i;
    kinds.Close();
    DataSet bad(name);
    bad.SetSql("SELECT * FROM nowhere");
    // try/catch is used instead of EXPECT_THROW so that the message can be checked for the table's
    // name as the server gave it.
    try {
      bad.Open();
      ADD_FAILURE() << "a missing table opened";
    } catch (const DataSetError& e) {
      EXPECT_NE(std::string(e.what()).find("nowhere"), std::string::npos) << e.what();
    }
  }
  // This runs after the scope above has released every handle to the connection.
  QSqlDatabase::removeDatabase(name);
}

// The edit buffer holds the change until Cancel puts back the stored record; the table is never
// touched.
TEST_P(DataSetTest, CancelAfterEditRestoresTheRecord) {
  DataSet ds;
  OpenPeople(ds);
  ds.Edit();
  ds.FieldByName("name")->SetValue("Changed");
  EXPECT_EQ(ds.FieldByName("name")->AsString(), "Changed");
  ds.Cancel();
  EXPECT_EQ(ds.FieldByName("name")->AsString(), "Smith");
  EXPECT_EQ(db.Scalar("SELECT name FROM people WHERE id = 1").toString(), "Smith");
}

// Inserting on record 1 puts the new record at position 1, and posting keeps it there. SQLite
// gives the new INTEGER PRIMARY KEY the next rowid, 4, which the dataset reads back into id.
TEST_P(DataSetTest, InsertPostsNewKeyAndKeepsPosition) {
  DataSet ds;
  OpenPeople(ds);
  ds.Next();
  ds.Insert();
  ds.FieldByName("name")->SetValue("Brown");
  ds.FieldByName("born")->SetValue(QDate(2001, 5, 6));
  ds.FieldByName("active")->SetValue(true);
  ds.Post();
  EXPECT_EQ(ds.RecNo(), 1);
  EXPECT_EQ(ds.RecordCount(), 4);
  EXPECT_EQ(ds.FieldByName("id")->AsInteger(), 4);
  // Dates and booleans go back to SQLite in the forms it reads.
  EXPECT_EQ(db.Scalar("SELECT born FROM people WHERE id = 4").toString(), "2001-05-06");
  EXPECT_EQ(db.Scalar("SELECT active FROM people WHERE id = 4").toInt(), 1);
  // Editing the new record finds it by its key.
  ds.Edit();
  ds.FieldByName("name")->SetValue("Browne");
  ds.Post();
  EXPECT_EQ(db.Scalar("SELECT name FROM people WHERE id = 4").toString(), "Browne");
}

// An empty result sets Bof and Eof together, with a record count of 0.
TEST_P(DataSetTest, EmptySetAndDeleteAtTheEnd) {
  db.Exec("DELETE FROM people");
  DataSet ds;
  OpenPeople(ds);
  EXPECT_TRUE(ds.Bof());
  EXPECT_TRUE(ds.Eof());
  EXPECT_EQ(ds.RecordCount(), 0);
  // With no record to delete, Delete raises instead of doing nothing.
  EXPECT_THROW(ds.Delete(), DataSetError);
  ds.Edit();  // on an empty set, editing inserts
  EXPECT_EQ(ds.State(), DataSetState::Insert);
  ds.FieldByName("name")->SetValue("Only");
  ds.Next();  // scrolling away posts
  EXPECT_EQ(ds.State(), DataSetState::Browse);
  EXPECT_EQ(ds.RecordCount(), 1);
  EXPECT_EQ(db.Scalar("SELECT name FROM people").toString(), "Only");
  ds.Delete();
  EXPECT_TRUE(ds.Bof() && ds.Eof());

  // The same dataset object is opened again over the three recreated rows.
  Reset();
  OpenPeople(ds);
  ds.Last();
  // Moving past the last record sets Eof but leaves the cursor on record 2, as NavigationFlags
  // also checks.
  ds.Next();
  EXPECT_TRUE(ds.Eof());
  ds.Delete();  // at the end: the last record goes, the cursor stays on the new last
  EXPECT_EQ(ds.RecordCount(), 2);
  EXPECT_EQ(ds.FieldByName("name")->AsString(), "Jones");
  EXPECT_EQ(db.Scalar("SELECT COUNT(*) FROM people WHERE id = 3").toInt(), 0);
}

// Prior on the first record and Next on the last do not move the cursor; they only set Bof or Eof.
// The loop therefore visits each of the three records exactly once.
TEST_P(DataSetTest, NavigationFlags) {
  DataSet ds;
  OpenPeople(ds);
  EXPECT_TRUE(ds.Bof());
  EXPECT_FALSE(ds.Eof());
  ds.Prior();
  EXPECT_TRUE(ds.Bof());
  EXPECT_EQ(ds.RecNo(), 0);
  ds.Next();
  EXPECT_FALSE(ds.Bof());
  ds.Next();
  EXPECT_FALSE(ds.Eof());
  ds.Next();
  EXPECT_TRUE(ds.Eof());
  EXPECT_EQ(ds.RecNo(), 2);
  int n = 0;
  for (ds.First(); !ds.Eof(); ds.Next()) ++n;
  EXPECT_EQ(n, 3);
}

// Without a key, a row is found by all of its old values. Ordering by a puts the unique (1, 'x')
// first, so its update touches one row. The duplicate (2, 'y') would match two rows, so both Post
// and Delete refuse it.
TEST_P(DataSetTest, TableWithoutKeyPostsByAllValuesAndRefusesAmbiguity) {
  db.Exec("CREATE TABLE loose (a INTEGER, b TEXT)");
  db.Exec("INSERT INTO loose VALUES (1, 'x'), (2, 'y'), (2, 'y')");
  DataSet ds(db.Name());
  ds.SetDirectSqlite(GetParam());
  ds.SetTableName("loose");
  ds.SetIndexFieldNames("a");
  ds.Open();
  ds.Edit();
  ds.FieldByName("b")->SetValue("z");
  ds.Post();
  EXPECT_EQ(db.Scalar("SELECT b FROM loose WHERE a = 1").toString(), "z");
  ds.Next();
  ds.Edit();
  ds.FieldByName("b")->SetValue("w");
  EXPECT_THROW(ds.Post(), DataSetError);  // two rows hold (2, 'y')
  ds.Cancel();
  EXPECT_EQ(db.Scalar("SELECT COUNT(*) FROM loose WHERE b = 'y'").toInt(), 2);
  EXPECT_THROW(ds.Delete(), DataSetError);
  EXPECT_EQ(db.Scalar("SELECT COUNT(*) FROM loose").toInt(), 3);
}

// A failed Post keeps the Edit state, so the buffered change is not lost and can be cancelled or
// tried again.
TEST_P(DataSetTest, PostFailsWhenTheRowWasDeletedElsewhere) {
  DataSet ds;
  OpenPeople(ds);
  db.Exec("DELETE FROM people WHERE id = 1");
  ds.Edit();
  ds.FieldByName("name")->SetValue("Gone");
  EXPECT_THROW(ds.Post(), DataSetError);
  EXPECT_EQ(ds.State(), DataSetState::Edit);
}

// The cases show the options: the first flag allows a prefix match and the second ignores case.
// Finding Smith (id 1) from record 1 shows that the search starts at the first record, not at the
// cursor. A miss leaves RecNo where it was.
TEST_P(DataSetTest, LocateExactAndPartial) {
  struct Case {
    QVariant key;
    LocateOptions options;
    bool found;
    int id;
  };
  const Case cases[] = {
      {"Smi", {}, true, 3},
      {"Smi", {true, false}, true, 1},
      {"smi", {true, false}, false, 0},
      {"smi", {true, true}, true, 1},
      {"JONES", {false, true}, true, 2},
      {"Jon", {}, false, 0},
  };
  for (const Case& c : cases) {
    DataSet ds;
    OpenPeople(ds);
    ds.Next();
    const int before = ds.RecNo();
    EXPECT_EQ(ds.Locate("name", c.key, c.options), c.found) << c.key.toString().toStdString();
    if (c.found) {
      EXPECT_EQ(ds.FieldByName("id")->AsInteger(), c.id);
    } else {
      EXPECT_EQ(ds.RecNo(), before);
    }
  }
  DataSet ds;
  OpenPeople(ds);
  // Locate compares typed values as well, here an integer key and a QDate.
  EXPECT_TRUE(ds.Locate("id", 3));
  EXPECT_TRUE(ds.Locate("born", QDate(1975, 11, 30)));
  EXPECT_EQ(ds.FieldByName("name")->AsString(), "Jones");
}

// Ordering by name gives Jones, Smi, Smith. In the filter, * is the LIKE wildcard and 'sm*'
// matches both capitalised names, so the match ignores case. Smith's 70.5 > 70 and Smi's NULL
// weight give 2. Dates are written between # signs.
TEST_P(DataSetTest, FilterAndIndexOrder) {
  DataSet ds;
  OpenPeople(ds);
  ds.SetIndexFieldNames("name");
  std::vector<QString> names;
  for (ds.First(); !ds.Eof(); ds.Next()) names.push_back(ds.FieldByName("name")->AsString());
  EXPECT_EQ(names, (std::vector<QString>{"Jones", "Smi", "Smith"}));
  ds.SetFilter("name LIKE 'sm*' AND (weight > 70 OR weight IS NULL)");
  ds.SetFiltered(true);
  EXPECT_EQ(ds.RecordCount(), 2);
  ds.SetFilter("born < #1979-01-01#");
  EXPECT_EQ(ds.RecordCount(), 1);
  EXPECT_EQ(ds.FieldByName("name")->AsString(), "Jones");
  // Both the syntax error and the unknown field are rejected before anything is replaced, so the
  // earlier date filter still gives 1.
  EXPECT_THROW(ds.SetFilter("name = 'unterminated"), FilterError);
  EXPECT_THROW(ds.SetFilter("nosuch = 1"), DataSetError);
  EXPECT_EQ(ds.RecordCount(), 1);  // the old filter stays
  ds.SetFiltered(false);
  EXPECT_EQ(ds.RecordCount(), 3);
}

// Person 1 has items a and c, person 2 has b, and person 3 has none. The detail therefore shows 2,
// then 1, then 0 as the master moves.
TEST_P(DataSetTest, MasterDetailFollowsTheMaster) {
  db.Exec("CREATE TABLE orders (id INTEGER PRIMARY KEY, person INTEGER, item TEXT)");
  db.Exec("INSERT INTO orders (person, item) VALUES (1, 'a'), (2, 'b'), (1, 'c')");
  DataSet master;
  OpenPeople(master);
  DataSet detail(db.Name());
  detail.SetDirectSqlite(GetParam());
  detail.SetTableName("orders");
  detail.Open();
  int scrolls = 0;
  detail.AfterScroll = [&](DataSet&) { ++scrolls; };
  detail.SetMaster(&master, "id", "person");
  EXPECT_EQ(detail.RecordCount(), 2);
  master.Next();
  EXPECT_EQ(detail.RecordCount(), 1);
  EXPECT_EQ(detail.FieldByName("item")->AsString(), "b");
  master.Next();
  EXPECT_EQ(detail.RecordCount(), 0);
  EXPECT_TRUE(detail.Eof());
  // A new detail record takes the master's key.
  master.First();
  // The appended detail record gets person 1 from the master's current id, so it joins a and c,
  // making 3.
  detail.Append();
  detail.FieldByName("item")->SetValue("d");
  detail.Post();
  EXPECT_EQ(detail.RecordCount(), 3);
  EXPECT_EQ(db.Scalar("SELECT person FROM orders WHERE item = 'd'").toInt(), 1);
  // With no master the detail shows all four orders again.
  detail.SetMaster(nullptr, {}, {});
  EXPECT_EQ(detail.RecordCount(), 4);
  {
    // While this master is on Smith, the detail shows a, c and d; destroying it must unlink the
    // detail.
    DataSet shortLived;
    OpenPeople(shortLived);
    detail.SetMaster(&shortLived, "id", "person");
    EXPECT_EQ(detail.RecordCount(), 3);
  }
  detail.Refresh();  // the master is gone: every row again, nothing dangling
  EXPECT_EQ(detail.RecordCount(), 4);
}

// The lookup maps items.person to people.id and shows people.name. Person 9 has no match and reads
// as an empty string.
TEST_P(DataSetTest, LookupAndCalculatedFields) {
  db.Exec("CREATE TABLE items (id INTEGER PRIMARY KEY, person INTEGER, price NUMERIC(10,2), "
          "qty INTEGER, discount REAL, divisor INTEGER)");
  db.Exec("INSERT INTO items (person, price, qty, discount, divisor) VALUES "
          "(1, 2.5, 4, 1, 2), (2, 10, 3, 0.5, 0), (9, 1, 1, 0, NULL)");
  DataSet people;
  OpenPeople(people);
  DataSet items(db.Name());
  items.SetDirectSqlite(GetParam());
  items.SetSql("SELECT * FROM items ORDER BY id");
  // The lookup field is named "PersonName" and found below as "personname", so lookup fields also
  // match without case.
  items.SetLookupFields({{"PersonName", FieldType::String, 20, "person", &people, "id", "name"}});
  // Each term multiplies its first two entries and divides by its third. Terms in the second list
  // are subtracted, and an empty entry is left out. Row 1: Total = 4 × 2.5 − 1 = 9 and Halved = 4
  // / 2 = 2. Money = 1 / 3 as Currency, which the expected rows give as 0.3333.
  items.SetCalcFields({
      {"Total", FieldType::Float, 0, {{"qty", "price", ""}}, {{"discount", "", ""}}},
      {"Halved", FieldType::Float, 0, {{"qty", "", "divisor"}}, {}},
      {"Rounded", FieldType::Integer, 0, {{"price", "", ""}}, {}},
      {"Money", FieldType::Currency, 0, {{"1", "", "3"}}, {}},
      {"AsText", FieldType::String, 10, {{"qty", "0.5", ""}}, {}},
  });
  int calcEvents = 0;
  items.OnCalcFields = [&](DataSet&) { ++calcEvents; };
  items.Open();
  // Opening calculates every row, so the event fires at least once for each of the three items.
  EXPECT_GE(calcEvents, 3);
  struct Row {
    QString person;
    double total, halved;
    qint64 rounded;
    double money;
    QString text;
  };
  const Row expected[] = {
      {"Smith", 9.0, 2.0, 2, 0.3333, "2"},   // 2.5 rounds half to even
      {"Jones", 29.5, 0.0, 10, 0.3333, "1.5"},  // a divisor of 0 makes the term 0
      {"", 1.0, 0.0, 1, 0.3333, "0.5"},       // no such person; a null divisor reads 0
  };
  int i = 0;
  for (items.First(); !items.Eof(); items.Next(), ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(items.FieldByName("personname")->AsString(), expected[i].person);
    EXPECT_DOUBLE_EQ(items.FieldByName("Total")->AsFloat(), expected[i].total);
    EXPECT_DOUBLE_EQ(items.FieldByName("Halved")->AsFloat(), expected[i].halved);
    EXPECT_EQ(items.FieldByName("Rounded")->AsInteger(), expected[i].rounded);
    EXPECT_DOUBLE_EQ(items.FieldByName("Money")->AsFloat(), expected[i].money);
    EXPECT_EQ(items.FieldByName("AsText")->AsString(), expected[i].text);
  }
  // Editing recomputes at once.
  items.First();
  items.Edit();
  // Total recalculates at once from the buffer: 10 × 2.5 − 1 = 24.
  items.FieldByName("qty")->SetValue(10);
  EXPECT_DOUBLE_EQ(items.FieldByName("Total")->AsFloat(), 24.0);
  // A calculated field accepts a value only while it is being calculated; a direct set raises.
  EXPECT_THROW(items.FieldByName("Total")->SetValue(1), DataSetError);  // only while calculating
  // Only the stored column qty reaches the table.
  items.Post();
  EXPECT_EQ(db.Scalar("SELECT qty FROM items WHERE id = 1").toInt(), 10);
}

// Format keys match field names without case. In "~ kg", ~ stands for the value; "0.00" gives two
// decimals; the date pattern reorders the parts; an empty format leaves the plain text. Formats
// set before Open apply to the fields it creates, and AsString ignores them.
TEST_P(DataSetTest, DisplayFormatsMatchFieldNamesWithoutCase) {
  DataSet ds;
  ds.SetFieldFormats({{"NAME", "~ kg"}, {"Weight", "0.00"}, {"born", "yyyy/mm/dd"}, {"id", ""}});
  OpenPeople(ds);
  EXPECT_EQ(ds.FieldByName("name")->DisplayText(), "Smith kg");
  EXPECT_EQ(ds.FieldByName("weight")->DisplayText(), "70.50");
  EXPECT_EQ(ds.FieldByName("born")->DisplayText(), "1980/02/03");
  EXPECT_EQ(ds.FieldByName("id")->DisplayText(), "1");
  EXPECT_EQ(ds.FieldByName("weight")->AsString(), "70.5");
  db.Exec("CREATE TABLE w (v TEXT)");
  db.Exec("INSERT INTO w VALUES ('12')");
  // The ~ format also works on a text column, with "12" shown as "12 kg".
  DataSet w(db.Name());
  w.SetDirectSqlite(GetParam());
  w.SetFieldFormats({{"v", "~ kg"}});
  w.SetTableName("w");
  w.Open();
  EXPECT_EQ(w.FieldByName("v")->DisplayText(), "12 kg");
}

// Each observer callback is logged by name, with the field's name for a record change.
TEST_P(DataSetTest, ObserversAndEvents) {
  struct Recorder : DataSetObserver {
    std::vector<std::string> log;
    void RecordChanged(Field* f) override { log.push_back("record " + f->Name().toStdString()); }
    void DataSetChanged() override { log.push_back("data"); }
    void StateChanged() override { log.push_back("state"); }
    void Scrolled() override { log.push_back("scroll"); }
  } recorder;
  DataSet ds;
  std::vector<std::string> events;
  // The events are hooked before Open, so the scroll on opening is the first event.
  ds.AfterScroll = [&](DataSet&) { events.push_back("scroll"); };
  ds.AfterInsert = [&](DataSet&) { events.push_back("insert"); };
  ds.AfterPost = [&](DataSet&) { events.push_back("post"); };
  ds.AfterDelete = [&](DataSet&) { events.push_back("delete"); };
  OpenPeople(ds);
  // The observer joins after Open and leaves before First, so only the calls between them reach
  // its log, while the events log also records the First.
  ds.AddObserver(&recorder);
  ds.Next();
  ds.Edit();
  ds.FieldByName("name")->SetValue("X");
  ds.Post();
  ds.Append();
  ds.Cancel();
  ds.Last();
  ds.Delete();
  ds.RemoveObserver(&recorder);
  ds.First();
  EXPECT_EQ(recorder.log,
            (std::vector<std::string>{"scroll", "state", "record name", "state", "data", "state",
                                      "data", "state", "data", "scroll", "data", "scroll"}));
  EXPECT_EQ(events, (std::vector<std::string>{"scroll", "scroll", "post", "insert", "scroll", "scroll",
                                              "delete", "scroll"}));
}

// Field objects survive closing and reopening with a different column list, so the same pointer
// now reads column 0.
TEST_P(DataSetTest, RefreshKeepsTheCurrentKey) {
  DataSet ds;
  OpenPeople(ds);
  // Fields live on through closing and reopening, so the controls' links to them hold.
  const Field* name = ds.FieldByName("name");
  ds.Close();
  ds.SetSql("SELECT name, id FROM people ORDER BY id");
  ds.Open();
  EXPECT_EQ(ds.FieldByName("name"), name);
  EXPECT_EQ(name->Column(), 0);
  EXPECT_EQ(name->AsString(), "Smith");
  ds.Locate("id", 2);
  // Id 0 sorts before Jones and moves it from position 1 to 2. Refresh still returns to id 2 by
  // its key and shows the new name from the table.
  db.Exec("INSERT INTO people (id, name) VALUES (0, 'First')");
  db.Exec("UPDATE people SET name = 'Jonas' WHERE id = 2");
  ds.Refresh();
  EXPECT_EQ(ds.RecordCount(), 4);
  EXPECT_EQ(ds.FieldByName("name")->AsString(), "Jonas");
}

// A failed Open leaves the dataset inactive.
TEST_P(DataSetTest, ErrorsOfTheDatabaseLayerRaise) {
  DataSet ds(db.Name());
  ds.SetDirectSqlite(GetParam());
  ds.SetSql("SELECT * FROM nosuch");
  EXPECT_THROW(ds.Open(), DataSetError);
  EXPECT_FALSE(ds.IsActive());
  // An unknown connection name makes Open raise, and the still-closed dataset also refuses Next.
  DataSet closed(QStringLiteral("no connection"));
  closed.SetTableName("people");
  EXPECT_THROW(closed.Open(), DataSetError);
  EXPECT_THROW(closed.Next(), DataSetError);
  // A query over two tables reads but does not write.
  DataSet joined(db.Name());
  joined.SetDirectSqlite(GetParam());
  joined.SetSql("SELECT p.id, q.name, q.born, p.id * 2 AS twice FROM people p "
                "JOIN people q ON q.id = p.id ORDER BY p.id");
  joined.Open();
  // Declared types reach through the join when SQLite is read directly; an expression takes
  // its values' type.
  if (GetParam()) {
    EXPECT_EQ(joined.FieldByName("born")->Type(), FieldType::Date);
    EXPECT_EQ(joined.FieldByName("born")->Value().toDate(), QDate(1980, 2, 3));
  }
  // Either integer type is accepted, because the expression's type comes from its values.
  EXPECT_TRUE(joined.FieldByName("twice")->Type() == FieldType::Integer ||
              joined.FieldByName("twice")->Type() == FieldType::LargeInt);
  EXPECT_EQ(joined.FieldByName("twice")->AsInteger(), 2);
  // Edit is allowed on the joined rows, but Post raises because the rows cannot be written back to
  // one table.
  joined.Edit();
  joined.FieldByName("name")->SetValue("x");
  EXPECT_THROW(joined.Post(), DataSetError);
}

}  // namespace
}  // namespace ks::db

namespace ks::db {
namespace {

// Every DataSetTest runs twice, with true reading SQLite directly and false using the Qt driver;
// the generator puts the reader's name into each test name.
INSTANTIATE_TEST_SUITE_P(Readers, DataSetTest, ::testing::Values(true, false),
                         [](const ::testing::TestParamInfo<bool>& info) {
                           return info.param ? "SqliteDirect" : "QtDriver";
                         });

// Buffered rows are packed; every kind of value comes back as it went in.
TEST(RowCodec, RoundTrip) {
  // The values cover null, a 64-bit integer, a double, a bool, a date, a time with milliseconds,
  // local and UTC date-times, non-ASCII text, an empty string, bytes containing zeros, empty bytes
  // and a plain int.
  const QVariant values[] = {
      QVariant(),
      QVariant(qint64(-1234567890123)),
      QVariant(2.5),
      QVariant(true),
      QVariant(QDate(1899, 12, 30)),
      QVariant(QTime(23, 59, 58, 999)),
      QVariant(QDateTime(QDate(2024, 2, 29), QTime(12, 0))),
      QVariant(QDateTime(QDate(2024, 2, 29), QTime(12, 0), Qt::UTC)),
      QVariant(QString("Smith é")),
      QVariant(QString::fromUtf8("Ωmega ✓")),
      QVariant(QString("")),
      QVariant(QByteArray("\0\1\2", 3)),
      QVariant(QByteArray()),
      QVariant(42),  // another type: through its stream form
  };
  const int count = static_cast<int>(std::size(values));
  // The whole array is packed into one buffer, and each cell is then read back by its index.
  const PackedRow row = PackRow(values, count);
  for (int c = 0; c < count; ++c) {
    const QVariant back = UnpackCell(row.get(), c);
    EXPECT_EQ(back, values[c]) << c;
    // The type is checked as well as equality, so that for example 42 must come back as int and
    // not as qint64.
    EXPECT_EQ(back.metaType(), values[c].metaType()) << c;
    // The null flag of each packed cell must agree with isNull of the value it came from.
    EXPECT_EQ(CellIsNull(row.get(), c), values[c].isNull()) << c;
  }
}

}  // namespace
}  // namespace ks::db
