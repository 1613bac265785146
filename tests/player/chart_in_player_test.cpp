// A DBChart in a player window: when the window's datasets are prepared, the desktop host hands
// the chart the window's datasets by name and its series load their points.
#include <gtest/gtest.h>

#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>

#include "core/objects/NewObject.h"
#include "core/objects/kinds/DBConnection.h"
#include "core/objects/kinds/DataKinds.h"
#include "db/Connection.h"
#include "objects/ObjectControl.h"
#include "player/PlayerProject.h"

namespace ks {
namespace {

class ChartInPlayerTest : public test::PlayerTest {};

TEST_F(ChartInPlayerTest, ChartSeriesLoadFromTheWindowsDataSets) {
  QTemporaryDir dir;
  const QString file = dir.filePath("sales.db");
  {
    // A named connection leaves Qt's default one alone; `db` and `q` end with the block, before
    // removeDatabase, because Qt wants no QSqlDatabase object still using a connection it removes.
    QSqlDatabase db = QSqlDatabase::addDatabase("QSQLITE", "chart_setup");
    db.setDatabaseName(file);
    ASSERT_TRUE(db.open());
    QSqlQuery q(db);
    ASSERT_TRUE(q.exec("CREATE TABLE sales (id INTEGER PRIMARY KEY, customer VARCHAR(20), "
                       "amount REAL)"));
    // Avery has rows of 10 and 5 and Brook one row of 20, so the sums per customer are 15 and 20.
    ASSERT_TRUE(q.exec("INSERT INTO sales VALUES (1, 'Avery', 10), (2, 'Brook', 20), "
                       "(3, 'Avery', 5)"));
  }
  QSqlDatabase::removeDatabase("chart_setup");
  TKsDBConnectionProps connection;
  connection.DBConnectionName = u"Shop";
  connection.DBConnectionType = dctString;
  connection.DBConnectionString = u"Data Source=" + file.toStdU16String();
  // The connection "Shop" is opened on the host before the window loads, so the query below, which
  // names it, can find it.
  ASSERT_TRUE(Host().Connections().Add(connection).DoOpen(0, MakeConnectionHost(context)));

  // Adds an object of `kind` with its new property record and gives back that record for the casts
  // below.
  const auto add = [](TKsObject& root, std::u16string name, TObjectType kind) -> TPropertyRecord& {
    TKsObject& o = AddNewObject(root, kind);
    o.ObjectName = std::move(name);
    return *o.Props;
  };
  const int main = AddForm(u"Main", [&](TFormRecord& f) {
    auto& query = static_cast<TKsDBQueryProps&>(add(*f.Root, u"Sales", otDBQuery));
    query.DatabaseName = u"Shop";
    query.SQLText = u"SELECT * FROM sales ORDER BY id";
    query.Active = true;
    auto& chart = static_cast<TKsDBChartProps&>(add(*f.Root, u"Chart", otDBChart));
    // Both series are the same except for their dataset: the first names the query, the second
    // names the chart itself.
    for (const char16_t* dataset : {u"Sales", u"Chart"}) {  // a chart is no dataset
      TDBChartSeries& s = AddChartSeries(chart, skBar);
      s.DataSourceType = dstCalculated;
      s.DataSetName = dataset;
      // "#SUM#amount" adds up amount for each customer label: Avery 10 + 5 = 15, Brook 20.
      s.Common.YValues.ValueSource = u"#SUM#amount";
      s.Common.XLabelsSource = u"customer";
    }
  });
  // Loading the window prepares its datasets and hands them to the chart, so the points are read
  // right after this call with no event loop run.
  TKestrelForm& w = Window(main);
  TKsObject* chart = GetKsObjectFromName(w.Root(), u"Chart");
  ASSERT_TRUE(chart && ControlOf(*chart));
  const auto& series = static_cast<const TKsDBChartProps&>(*chart->Props).Series;
  ASSERT_EQ(series.size(), 2u);
  // Each point is index, value and label, so the two labels give points 0 and 1.
  EXPECT_EQ(series[0].Points,
            (std::vector<TChartPoint>{{0, 15, u"Avery"}, {1, 20, u"Brook"}}));
  // The second series names the chart, which is no dataset, so it gets no points.
  EXPECT_TRUE(series[1].Points.empty());
}

}  // namespace
}  // namespace ks
