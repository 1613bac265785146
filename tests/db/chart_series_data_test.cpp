// Chart series points from a dataset: records, the current record, and calculated summaries
// grouped by a field or a date part, over a small SQLite table of orders.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "DbFixture.h"
#include "core/records/ChartValueSource.h"
#include "db/ChartSeriesData.h"
#include "db/DataSet.h"

namespace ks::db {
namespace {

using test::SqliteDb;

class ChartSeriesDataTest : public testing::Test {
 protected:
  void SetUp() override {
    db_.Exec("CREATE TABLE orders (id INTEGER PRIMARY KEY, customer VARCHAR(20), amount REAL, "
             "day DATE)");
    db_.Exec("INSERT INTO orders VALUES (1, 'Cole', 10, '2024-03-05'), "
             "(2, 'Abel', 5, '2024-01-10'), (3, 'Cole', 7.5, '2024-03-20'), "
             "(4, 'Baker', 20, '2023-01-02'), "
             "(5, 'Abel', NULL, '2024-02-29'), (6, 'Baker', 2, '2024-01-31')");
    orders_.SetConnectionName(db_.Name());
    orders_.SetSql("SELECT * FROM orders ORDER BY id");
    orders_.Open();
  }

  static TDBChartSeries Series(TDataSourceType type, std::u16string y, std::u16string labels = {},
                               std::u16string x = {}) {
    TDBChartSeries s;
    s.DataSourceType = type;
    s.DataSetName = u"Orders";
    s.Common.YValues.ValueSource = std::move(y);
    s.Common.XLabelsSource = std::move(labels);
    s.Common.XValues.ValueSource = std::move(x);
    return s;
  }

  SqliteDb db_;
  DataSet orders_;
};

std::vector<std::u16string> Labels(const std::vector<TChartPoint>& points) {
  std::vector<std::u16string> out;
  for (const TChartPoint& p : points) out.push_back(p.Label);
  return out;
}
std::vector<double> Xs(const std::vector<TChartPoint>& points) {
  std::vector<double> out;
  for (const TChartPoint& p : points) out.push_back(p.X);
  return out;
}
std::vector<double> Ys(const std::vector<TChartPoint>& points) {
  std::vector<double> out;
  for (const TChartPoint& p : points) out.push_back(p.Y);
  return out;
}

TEST(ChartValueSourceTest, SplitsWordAndField) {
  struct Case {
    std::u16string_view source, word, field;
  };
  const Case cases[] = {
      {u"#SUM#Amount", u"SUM", u"Amount"}, {u"#sortdes#Name", u"sortdes", u"Name"},
      {u"Amount", u"", u"Amount"},         {u"##Amount", u"", u"Amount"},
      {u"#SUM#", u"SUM", u""},              {u"", u"", u""},
      // A '#' without a second one is all field name, never read past the end.
      {u"#SUM", u"", u"#SUM"},             {u"#", u"", u"#"},
  };
  for (const Case& c : cases) {
    const TChartValueSource parsed = ParseChartValueSource(c.source);
    EXPECT_EQ(parsed.Word, c.word) << std::string(c.source.begin(), c.source.end());
    EXPECT_EQ(parsed.Field, c.field) << std::string(c.source.begin(), c.source.end());
  }
  EXPECT_EQ(ChartSummaryOf(u"avg"), TChartSummary::Average);
  EXPECT_EQ(ChartDatePartOf(u"WEEKDAY"), TChartDatePart::WeekDay);
  EXPECT_EQ(ChartSortOrderOf(u"SORTASC"), TChartSortOrder::Ascending);
  EXPECT_EQ(ChartSummaryOf(u"MONTH"), TChartSummary::None);
}

TEST_F(ChartSeriesDataTest, CalculatedSeriesSummarisesGroups) {
  struct Case {
    std::u16string y, labels;
    std::vector<std::u16string> expectedLabels;
    std::vector<double> expectedValues;
  };
  const Case cases[] = {
      // By a field: the groups in the order they first appear, or sorted by the field.
      {u"#SUM#amount", u"customer", {u"Cole", u"Abel", u"Baker"}, {17.5, 5, 22}},
      {u"#SUM#amount", u"#SORTASC#customer", {u"Abel", u"Baker", u"Cole"}, {5, 22, 17.5}},
      {u"#SUM#amount", u"#SORTDES#customer", {u"Cole", u"Baker", u"Abel"}, {17.5, 22, 5}},
      {u"#COUNT#amount", u"#SORTDES#customer", {u"Cole", u"Baker", u"Abel"}, {2, 2, 2}},
      {u"#AVG#amount", u"#SORTASC#customer", {u"Abel", u"Baker", u"Cole"}, {5, 11, 8.75}},
      {u"#HIGH#amount", u"customer", {u"Cole", u"Abel", u"Baker"}, {10, 5, 20}},
      {u"#LOW#amount", u"customer", {u"Cole", u"Abel", u"Baker"}, {7.5, 5, 2}},
      // By a date part, in the part's order whatever the records' order.
      {u"#COUNT#amount", u"#MONTH#day", {u"Jan", u"Feb", u"Mar"}, {3, 1, 2}},
      {u"#SUM#amount", u"#YEAR#day", {u"2023", u"2024"}, {20, 24.5}},
      {u"#SUM#amount", u"#QUARTER#day", {u"1"}, {44.5}},
      {u"#COUNT#id", u"#WEEKDAY#day", {u"Mon", u"Tue", u"Wed", u"Thu"}, {1, 1, 3, 1}},
      // A plain value field sums; no labels source makes one group of every record.
      {u"amount", u"#YEAR#day", {u"2023", u"2024"}, {20, 24.5}},
      {u"#SUM#amount", u"", {u""}, {44.5}},
      // Fields that are not there: nothing.
      {u"#SUM#price", u"customer", {}, {}},
      {u"#SUM#amount", u"#MONTH#when", {}, {}},
      {u"#SUM", u"customer", {}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.y.begin(), c.y.end()) + " / " +
                 std::string(c.labels.begin(), c.labels.end()));
    const std::vector<TChartPoint> points =
        SeriesPointsOf(Series(dstCalculated, c.y, c.labels), orders_);
    EXPECT_EQ(Labels(points), c.expectedLabels);
    EXPECT_EQ(Ys(points), c.expectedValues);
    std::vector<double> indexes;
    for (std::size_t i = 0; i < points.size(); ++i) indexes.push_back(static_cast<double>(i));
    EXPECT_EQ(Xs(points), indexes);
  }
}

TEST_F(ChartSeriesDataTest, DataSetSeriesReadsEveryRecordWithoutMovingTheCursor) {
  orders_.SetRecNo(2);
  // Labels and Y; X is the record's index. The record whose amount is null adds no point.
  std::vector<TChartPoint> points =
      SeriesPointsOf(Series(dstDataSet, u"amount", u"customer"), orders_);
  EXPECT_EQ(Labels(points),
            (std::vector<std::u16string>{u"Cole", u"Abel", u"Cole", u"Baker", u"Baker"}));
  EXPECT_EQ(Ys(points), (std::vector<double>{10, 5, 7.5, 20, 2}));
  EXPECT_EQ(Xs(points), (std::vector<double>{0, 1, 2, 3, 5}));
  EXPECT_EQ(orders_.RecNo(), 2);

  // An X field gives X: a date as its date-time number.
  points = SeriesPointsOf(Series(dstDataSet, u"amount", {}, u"day"), orders_);
  ASSERT_EQ(points.size(), 5u);
  EXPECT_EQ(points[0].X, 45356);  // 5 March 2024
  EXPECT_EQ(points[0].Label, u"");

  // A field the series names that is not there, no Y field, a closed dataset: nothing.
  EXPECT_TRUE(SeriesPointsOf(Series(dstDataSet, u"amount", u"nosuch"), orders_).empty());
  EXPECT_TRUE(SeriesPointsOf(Series(dstDataSet, u""), orders_).empty());
  orders_.Close();
  EXPECT_TRUE(SeriesPointsOf(Series(dstDataSet, u"amount"), orders_).empty());
}

TEST_F(ChartSeriesDataTest, SingleRecordSeriesShowsTheCurrentRecordsFields) {
  const TDBChartSeries series = Series(dstSingleRecord, u"amount;;nosuch;ID");
  orders_.First();
  std::vector<TChartPoint> points = SeriesPointsOf(series, orders_);
  EXPECT_EQ(Labels(points), (std::vector<std::u16string>{u"amount", u"id"}));
  EXPECT_EQ(Ys(points), (std::vector<double>{10, 1}));
  orders_.Next();
  EXPECT_EQ(Ys(SeriesPointsOf(series, orders_)), (std::vector<double>{5, 2}));
}

TEST_F(ChartSeriesDataTest, LoadingTakesTheSeriesSource) {
  TDBChartSeries text = Series(dstDataString, u"amount");
  text.DataString = u"1,2,a\r\n3,4\r\n";
  text.Points = {{9, 9, u"old"}};
  LoadSeriesData(text, &orders_, false);
  EXPECT_EQ(text.Points, (std::vector<TChartPoint>{{1, 2, u"a"}, {3, 4, u""}}));

  TDBChartSeries bound = Series(dstDataSet, u"amount");
  LoadSeriesData(bound, &orders_, false);
  EXPECT_EQ(bound.Points.size(), 5u);
  // The name found no dataset: the series is emptied.
  LoadSeriesData(bound, nullptr, false);
  EXPECT_TRUE(bound.Points.empty());
  // An unknown source type shows nothing.
  bound.DataSourceType = static_cast<TDataSourceType>(9);
  LoadSeriesData(bound, &orders_, false);
  EXPECT_TRUE(bound.Points.empty());
}

}  // namespace
}  // namespace ks::db
