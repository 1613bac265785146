// DBChart: series bound to datasets by name follow their records (scrolls, posts, closing, the
// dataset going away); while designing the chart draws stored points or sample values. With
// KS_SCREENSHOT_DIR set, a form with a chart of each series kind over SQLite data is saved there
// as player-charts.png.
#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <map>
#include <memory>
#include <string>

#include "ViewFixture.h"
#include "core/objects/kinds/DataKinds.h"
#include "db/DataSet.h"
#include "objects/DBChartControl.h"
#include "tests/db/DbFixture.h"

namespace ks {
namespace {

using test::ViewForm;

// Sales of four customers over some months, in an in-memory SQLite database.
struct ChartForm {
  explicit ChartForm(bool running = true, int width = 400, int height = 300)
      : form(running, width, height) {
    db.Exec("CREATE TABLE sales (id INTEGER PRIMARY KEY, customer VARCHAR(20), amount REAL, "
            "qty INTEGER, day DATE)");
    db.Exec("INSERT INTO sales VALUES (1, 'Avery', 120, 3, '2024-01-15'), "
            "(2, 'Brook', 80, 2, '2024-02-03'), (3, 'Avery', 60, 5, '2024-02-20'), "
            "(4, 'Cole', 150, 1, '2024-03-08'), (5, 'Dane', 40, 4, '2024-03-30'), "
            "(6, 'Brook', 95, 6, '2024-04-12'), (7, 'Cole', 70, 2, '2024-05-02')");
    sales->SetConnectionName(db.Name());
    sales->SetSql("SELECT * FROM sales ORDER BY id");
    sales->Open();
  }
  ~ChartForm() { form.Root.reset(); }  // the controls before their dataset

  TKsDBChartProps& AddChart(std::u16string name, QRect bounds) {
    return ViewForm::PropsOf<TKsDBChartProps>(form.Add(otDBChart, std::move(name), bounds));
  }
  // Builds the form and hands every chart the dataset "Sales" by name.
  void BuildAndBind() {
    ASSERT_TRUE(form.Build());
    for (const auto& child : form.Root->Objects)
      if (TKsControl* control = ControlOf(*child))
        control->BindChartDataSets([this](std::u16string_view name) {
          return name == u"Sales" ? sales.get() : nullptr;
        });
  }

  ViewForm form;
  db::test::SqliteDb db;
  std::unique_ptr<db::DataSet> sales = std::make_unique<db::DataSet>(db.Name());
};

TDBChartSeries& AddSeries(TKsDBChartProps& chart, TChartSeriesKind kind, TDataSourceType type,
                          std::u16string y, std::u16string labels = {}) {
  TDBChartSeries& s = AddChartSeries(chart, kind, [](int) { return 1; });
  s.DataSourceType = type;
  s.DataSetName = u"Sales";
  s.Common.YValues.ValueSource = std::move(y);
  s.Common.XLabelsSource = std::move(labels);
  return s;
}

std::vector<double> Ys(const TDBChartSeries& series) {
  std::vector<double> out;
  for (const TChartPoint& p : series.Points) out.push_back(p.Y);
  return out;
}

int RedPixels(const QImage& image) {
  int red = 0;
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x) red += image.pixel(x, y) == 0xFFFF0000;
  return red;
}

TEST(DBChartTest, SeriesFollowTheirDataSet) {
  ChartForm f;
  TKsDBChartProps& chart = f.AddChart(u"Chart", {});
  AddSeries(chart, skBar, dstDataSet, u"amount", u"customer");
  AddSeries(chart, skBar, dstSingleRecord, u"amount;qty");
  AddSeries(chart, skLine, dstCalculated, u"#SUM#amount", u"#SORTASC#customer");
  TDBChartSeries& text = AddSeries(chart, skLine, dstDataString, u"");
  text.DataString = u"1,5\r\n2,6";
  TDBChartSeries& elsewhere = AddSeries(chart, skPoint, dstDataSet, u"amount");
  elsewhere.DataSetName = u"Label1";
  f.BuildAndBind();
  const auto& s = chart.Series;
  EXPECT_EQ(Ys(s[0]), (std::vector<double>{120, 80, 60, 150, 40, 95, 70}));
  EXPECT_EQ(Ys(s[1]), (std::vector<double>{120, 3}));
  EXPECT_EQ(Ys(s[2]), (std::vector<double>{180, 175, 220, 40}));
  EXPECT_EQ(Ys(s[3]), (std::vector<double>{5, 6}));
  EXPECT_TRUE(s[4].Points.empty());  // its name finds no dataset

  // A scroll moves the single-record series to the new record; the others stay.
  f.sales->Next();
  EXPECT_EQ(Ys(s[1]), (std::vector<double>{80, 2}));
  EXPECT_EQ(s[0].Points.size(), 7u);

  // A post reaches every series of the dataset.
  f.sales->Edit();
  f.sales->FieldByName("amount")->SetValue(100.0);
  f.sales->Post();
  EXPECT_EQ(s[0].Points[1].Y, 100);
  EXPECT_EQ(Ys(s[1]), (std::vector<double>{100, 2}));
  EXPECT_EQ(Ys(s[2]), (std::vector<double>{180, 195, 220, 40}));

  // Closed, the series are empty; reopened they load again; gone, they stay empty.
  f.sales->Close();
  EXPECT_TRUE(s[0].Points.empty());
  f.sales->Open();
  EXPECT_EQ(s[0].Points.size(), 7u);
  f.sales.reset();
  EXPECT_TRUE(s[0].Points.empty());
  EXPECT_EQ(Ys(s[3]), (std::vector<double>{5, 6}));
}

TEST(DBChartTest, DesignerDrawsStoredPointsOrSampleValues) {
  ChartForm f(false);
  TKsDBChartProps& chart = f.AddChart(u"Chart", {});
  AddSeries(chart, skBar, dstDataSet, u"amount").Points.clear();
  AddSeries(chart, skLine, dstCalculated, u"#SUM#amount").Points = {{0, 42, u"kept"}};
  ASSERT_TRUE(f.form.Build());
  const auto& view = ViewForm::ViewOf<TKsDBChart>(*f.form.Root->Objects[0]);
  const TKsDBChartProps shown = view.ShownChart();
  ASSERT_EQ(shown.Series[0].Points.size(), 7u);  // the sample values
  EXPECT_EQ(shown.Series[0].Points[3].Label, u"Label3");
  EXPECT_EQ(shown.Series[1].Points, (std::vector<TChartPoint>{{0, 42, u"kept"}}));
  EXPECT_TRUE(chart.Series[0].Points.empty());  // the record keeps no samples
  // The same samples at every repaint.
  EXPECT_EQ(view.ShownChart().Series[0].Points, shown.Series[0].Points);
  // The sample bars are painted in the first series' colour (red).
  const QImage image = WidgetOf(*f.form.Root->Objects[0])->grab().toImage();
  EXPECT_GT(RedPixels(image), 300);
  if (!qEnvironmentVariableIsEmpty("KS_SCREENSHOT_DIR"))
    image.save(qEnvironmentVariable("KS_SCREENSHOT_DIR") + "/designer-chart.png");
}

TEST(DBChartTest, PictureOfEachSeriesKind) {
  ChartForm f(true, 960, 560);
  const int w = 320, h = 280;
  struct Chart {
    const char16_t* title;
    TChartSeriesKind kind;
    TDataSourceType type;
    const char16_t* y;
    const char16_t* labels;
  };
  const Chart charts[] = {
      {u"Sum by customer", skBar, dstCalculated, u"#SUM#amount", u"#SORTASC#customer"},
      {u"Orders by month", skHorizBar, dstCalculated, u"#COUNT#amount", u"#MONTH#day"},
      {u"Amounts", skLine, dstDataSet, u"amount", u"customer"},
      {u"Quantities", skArea, dstDataSet, u"qty", u"customer"},
      {u"Largest by customer", skPoint, dstCalculated, u"#HIGH#amount", u"#SORTDES#customer"},
      {u"Share by customer", skPie, dstCalculated, u"#SUM#amount", u"customer"},
  };
  for (int i = 0; i < 6; ++i) {
    const Chart& c = charts[i];
    TKsDBChartProps& chart = f.AddChart(u"Chart" + std::u16string(1, char16_t(u'1' + i)),
                                        QRect(i % 3 * w, i / 3 * h, w, h));
    chart.Title.Text = c.title;
    chart.Legend.Visible = c.kind == skPie;
    chart.View3D = c.kind == skBar || c.kind == skPie;
    if (c.kind == skBar) {  // the turned view
      chart.Orthogonal = false;
      chart.Rotation = 340;
      chart.Elevation = 350;
      chart.Perspective = 40;
    }
    for (TChartAxis* axis : {&chart.LeftAxis, &chart.BottomAxis}) axis->MinorGrid.Visible = false;
    TDBChartSeries& s = AddSeries(chart, c.kind, c.type, c.y, c.labels);
    s.Common.Marks.Visible = c.kind == skBar;
    s.Common.HorizAxis = 1;  // bottom
  }
  f.BuildAndBind();
  for (const auto& child : f.form.Root->Objects)
    EXPECT_FALSE(ViewForm::PropsOf<TKsDBChartProps>(*child).Series[0].Points.empty());
  f.form.Window->resize(3 * w, 2 * h);
  const QImage image = f.form.Window->grab().toImage();
  ASSERT_EQ(image.size(), QSize(3 * w, 2 * h));
  // The first chart's bars are drawn in their palette colour (red).
  EXPECT_GT(RedPixels(WidgetOf(*f.form.Root->Objects[0])->grab().toImage()), 500);
  if (!qEnvironmentVariableIsEmpty("KS_SCREENSHOT_DIR"))
    image.save(qEnvironmentVariable("KS_SCREENSHOT_DIR") + "/player-charts.png");
}

}  // namespace
}  // namespace ks
