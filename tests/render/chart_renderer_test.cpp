/*
 * Tests the chart renderer in two ways: axis scales and labels are computed directly, and whole
 * charts are rendered to images whose pixels are then examined by colour. PlainChart gives each
 * chart a white background and an aqua back wall with its pens, grids and axis lines hidden, so
 * the bounding box of the aqua pixels is the plot rectangle. Each test builds a fresh
 * TKsDBChartProps, adds series through AddSeries, adjusts each series' Part variant with std::get
 * or std::visit, and calls RenderChartImage. Expected positions are derived from axis fractions of
 * that rectangle and checked with Near, PixelsOf or CountOf. Later groups compare renders made on
 * a second thread, feed extreme stored values, and measure the back wall under 3-D rotation,
 * perspective, zoom and tilt.
 */
#include <gtest/gtest.h>

#include <QPainter>
#include <cmath>
#include <limits>
#include <numbers>
#include <thread>

#include "GuiApp.h"
#include "core/objects/kinds/DataKinds.h"
#include "core/text/DateFormat.h"
#include "render/ChartDraw.h"
#include "render/ChartRenderer.h"

namespace ks {
namespace {

// TColor holds its bytes blue-green-red, so 0xFFFF00 is the opaque QRgb 0xFF00FFFF kept in
// kWallRgb; the two constants must change together. No series in these tests uses aqua, so its
// pixels belong to the wall alone.
constexpr TColor kWall = 0xFFFF00;  // aqua: the plot's back wall
constexpr QRgb kWallRgb = 0xFF00FFFF;

// A flat chart on plain white with the plot shown by its back wall, no legend, no title, pens of
// the walls and grid hidden.
TKsDBChartProps PlainChart() {
  // Hiding the wall pen, grids and axis lines keeps every pixel inside the plot the wall colour,
  // so wall bounds, column heights and row widths measure the plot and nothing drawn over it.
  TKsDBChartProps chart;
  chart.GradientVisible = false;
  chart.Color = 0xFFFFFF;
  chart.BorderStyle = 0;
  chart.View3D = false;
  chart.Title.Visible = false;
  chart.Foot.Visible = false;
  chart.Legend.Visible = false;
  chart.BackWall.Color = kWall;
  chart.BackWall.Pen.Visible = false;
  for (TChartAxis* axis : {&chart.LeftAxis, &chart.RightAxis, &chart.TopAxis, &chart.BottomAxis}) {
    axis->Grid.Visible = false;
    axis->MinorGrid.Visible = false;
    axis->Axis.Visible = false;
  }
  return chart;
}

// Clearing all three automatic flags keeps the renderer from taking either end from the data; the
// tests then derive pixel positions from these exact ends.
void FixAxis(TChartAxis& axis, double minimum, double maximum) {
  axis.Automatic = false;
  axis.AutomaticMinimum = false;
  axis.AutomaticMaximum = false;
  axis.Minimum = minimum;
  axis.Maximum = maximum;
}

TDBChartSeries& AddSeries(TKsDBChartProps& chart, TChartSeriesKind kind, TColor color,
                          std::vector<TChartPoint> points) {
  // The returned reference points into chart.Series, so a later AddSeries on the same chart may
  // reallocate the vector; callers finish with it before adding another series.
  TDBChartSeries& s = chart.Series.emplace_back();
  s.Part = NewChartSeriesPart(kind);
  s.Common.SeriesColor = color;
  s.Common.HorizAxis = 1;  // bottom
  // The digit comes from the count after emplace_back, so the first series is titled "Series 1".
  s.Common.Title =
      u"Series " + std::u16string(1, static_cast<char16_t>(u'0' + chart.Series.size()));
  s.Points = std::move(points);
  return s;
}

// Unites 1x1 rectangles of matching pixels into a bounding box, gaps included; with no match the
// QRect stays invalid, which the tests' ASSERT_TRUE(isValid()) catches.
QRect PixelsOf(const QImage& image, QRgb rgb) {
  QRect bounds;
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x)
      if (image.pixel(x, y) == rgb) bounds |= QRect(x, y, 1, 1);
  return bounds;
}

// Matches the full ARGB value, so an antialiased or half-transparent edge pixel is not counted.
int CountOf(const QImage& image, QRgb rgb) {
  int n = 0;
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x) n += image.pixel(x, y) == rgb;
  return n;
}

// Whether a pixel of `rgb` lies within `reach` pixels of `at`.
bool Near(const QImage& image, QPointF at, QRgb rgb, int reach = 1) {
  // The point is rounded to the nearest pixel; reach 1 searches a 3x3 window and image.valid skips
  // pixels off the image.
  const int cx = static_cast<int>(std::lround(at.x()));
  const int cy = static_cast<int>(std::lround(at.y()));
  for (int y = cy - reach; y <= cy + reach; ++y)
    for (int x = cx - reach; x <= cx + reach; ++x)
      if (image.valid(x, y) && image.pixel(x, y) == rgb) return true;
  return false;
}

// Rendering tests use this fixture, while the pure scale and label calculations below use plain
// TEST.
class ChartRendererTest : public test::GuiTest {};

TEST(ChartAxisScaleTest, RangesAndIncrements) {
  // The first eight fields are inputs to ChartAxisScale; min, max and step are the expected
  // results.
  struct Case {
    bool automatic;
    double fixedMin, fixedMax, increment, dataMin, dataMax;
    int length, labelPixels;
    double min, max, step;
  };
  const Case cases[] = {
      // Automatic ends from the data, the smallest nice step that keeps 10 labels apart.
      {true, 0, 0, 0, 3, 87, 200, 20, 3, 87, 10},
      {true, 0, 0, 0, 0, 1, 100, 20, 0, 1, 0.2},
      // Fixed ends; the axis' own increment when it is the larger.
      {false, 0, 50, 0, 3, 87, 500, 50, 0, 50, 5},
      {false, 0, 50, 25, 3, 87, 500, 50, 0, 50, 25},
      // A flat range widens by one each side.
      {true, 0, 0, 0, 7, 7, 100, 50, 6, 8, 1},
  };
  // Worked case: data 3..87 on 200 pixels with 20-pixel labels leaves room for 200 / 20 = 10
  // labels, and the test expects step 10; 0..1 on 100 pixels allows 5, so 0.2. Fixed 0..50 on 500
  // pixels gives 5 unless the axis' increment, 25, is larger.
  for (const Case& c : cases) {
    TChartAxis axis;
    // Automatic cases keep the default axis; only fixed cases set their ends, while the increment
    // is set in every case.
    if (!c.automatic) FixAxis(axis, c.fixedMin, c.fixedMax);
    axis.Increment = c.increment;
    const TChartAxisScale s = ChartAxisScale(axis, c.dataMin, c.dataMax, c.length, c.labelPixels);
    EXPECT_DOUBLE_EQ(s.Minimum, c.min);
    EXPECT_DOUBLE_EQ(s.Maximum, c.max);
    EXPECT_NEAR(s.Increment, c.step, 1e-12) << c.dataMin << ".." << c.dataMax;
  }
  // With step 10 over 3..87 the labels are the multiples of the step inside the range, so 0 and 90
  // are left out.
  TChartAxisScale s{3, 87, 10, false};
  EXPECT_EQ(s.LabelValues(), (std::vector<double>{10, 20, 30, 40, 50, 60, 70, 80}));
}

TEST(ChartAxisLabelsTest, LabelsFollowTheStyleAndFormat) {
  // Dates are numbers counted in days, so base + 1 and base + 2 are the next two days, which the
  // date case expects as its labels.
  TDateTime newYear = 0;
  ASSERT_TRUE(TryEncodeDate(2020, 1, 1, newYear));
  struct Case {
    std::uint8_t style;  // auto, none, value, mark, text
    std::u16string valuesFormat;
    bool dateTime;
    bool withTexts;
    std::vector<QString> expected;
  };
  const Case cases[] = {
      {0, u"", false, false, {"0", "5", "10"}},
      {2, u"0.0", false, true, {"0.0", "5.0", "10.0"}},
      {1, u"", false, false, {}},
      // Point labels where there are some, and only those within the range.
      {0, u"", false, true, {"first", "second"}},
      {4, u"", false, true, {"first", "second"}},
      {0, u"", true, false, {"2020-01-01", "2020-01-02", "2020-01-03"}},
  };
  for (const Case& c : cases) {
    TChartAxis axis;
    axis.LabelStyle = c.style;
    axis.AxisValuesFormat = c.valuesFormat;
    axis.DateTimeFormat = u"yyyy-mm-dd";
    chart::TAxisLook look;
    look.Axis = &axis;
    look.DateTime = c.dateTime;
    // Number cases start at 0; date cases start at 2020-01-01 so the day labels can be checked.
    const double base = c.dateTime ? newYear : 0;
    look.Scale =
        c.dateTime ? TChartAxisScale{base, base + 2, 1, false} : TChartAxisScale{0, 10, 5, false};
    if (c.withTexts)
      look.Texts = {{base + 1, "first"}, {base + 9, "second"}, {base + 11, "outside"}};
    std::vector<QString> texts;
    // Labels yields value-text pairs; only the texts are compared, in their order.
    for (const auto& [value, text] : look.Labels()) texts.push_back(text);
    EXPECT_EQ(texts, c.expected) << int(c.style);
  }
}

TEST_F(ChartRendererTest, BarsStandAtTheirValuesOnAFixedAxis) {
  // A bar chart takes its values on the left axis and its categories on the bottom; the horizontal
  // kind swaps the two.
  for (TChartSeriesKind kind : {skBar, skHorizBar}) {
    SCOPED_TRACE(kind);
    TKsDBChartProps chart = PlainChart();
    const bool horiz = kind == skHorizBar;
    FixAxis(horiz ? chart.BottomAxis : chart.LeftAxis, 0, 50);
    // Categories from -0.5 to 2.5 give each of the three points a third of the plot, centred at (i
    // + 0.5) thirds.
    FixAxis(horiz ? chart.LeftAxis : chart.BottomAxis, -0.5, 2.5);
    TDBChartSeries& s =
        AddSeries(chart, kind, 0x0000FF, {{0, 10, u""}, {1, 20, u""}, {2, 40, u""}});
    // Only part types with a BarPen compile the assignment; hiding it leaves no outline whose
    // colour could hide where the bar ends.
    std::visit(
        [](auto& part) {
          if constexpr (requires { part.BarPen; }) part.BarPen.Visible = false;
        },
        s.Part);
    const QImage image = RenderChartImage(chart, QSize(400, 300));
    const QRect plot = PixelsOf(image, kWallRgb);
    ASSERT_TRUE(plot.isValid());
    for (int i = 0; i < 3; ++i) {
      const double value = s.Points[static_cast<std::size_t>(i)].Y;
      // The category's middle and the value's end, in pixels.
      if (!horiz) {
        // Worked: with a 200-pixel-high plot, value 10 of 50 puts the bar top 160 pixels below
        // plot.top(). Probing 2 pixels inside and 3 outside, with reach 1, keeps each probe clear
        // of the edge.
        const double x = plot.left() + (i + 0.5) * (plot.width() / 3.0);
        const double top = plot.top() + plot.height() * (1 - value / 50);
        EXPECT_TRUE(Near(image, {x, top + 2}, 0xFFFF0000)) << i;
        EXPECT_FALSE(Near(image, {x, top - 3}, 0xFFFF0000)) << i;
        // Red a pixel above the plot's bottom shows that the bar reaches down to the value 0.
        EXPECT_TRUE(Near(image, {x, plot.bottom() - 1.0}, 0xFFFF0000)) << i;
      } else {
        // Horizontal categories count upward from the plot's bottom, so point 0 is the lowest bar.
        const double y = plot.top() + plot.height() - (i + 0.5) * (plot.height() / 3.0);
        const double end = plot.left() + plot.width() * value / 50;
        EXPECT_TRUE(Near(image, {end - 2, y}, 0xFFFF0000)) << i;
        EXPECT_FALSE(Near(image, {end + 3, y}, 0xFFFF0000)) << i;
        EXPECT_TRUE(Near(image, {plot.left() + 1.0, y}, 0xFFFF0000)) << i;
      }
    }
  }
}

TEST_F(ChartRendererTest, MultipleBarsStandSideBySideOrStacked) {
  for (std::uint8_t mode : {1, 2, 3}) {  // side, stacked, stacked to 100 %
    SCOPED_TRACE(int(mode));
    TKsDBChartProps chart = PlainChart();
    // At 100 % the values 10 and 30 become 25 and 75 percent, so the axis is fixed to 0..100;
    // otherwise 0..40 holds their sum.
    FixAxis(chart.LeftAxis, 0, mode == 3 ? 100 : 40);
    // A single category filling the plot's width.
    FixAxis(chart.BottomAxis, -0.5, 0.5);
    // Series colour 0x0000FF shows as red pixels and 0xFF0000 as blue, so red is the first series
    // and blue the second.
    AddSeries(chart, skBar, 0x0000FF, {{0, 10, u""}});
    AddSeries(chart, skBar, 0xFF0000, {{0, 30, u""}});
    for (TDBChartSeries& s : chart.Series) {
      std::get<TChartBarSeries>(s.Part).MultiBar = mode;
      std::get<TChartBarSeries>(s.Part).BarPen.Visible = false;
    }
    const QImage image = RenderChartImage(chart, QSize(300, 200));
    const QRect plot = PixelsOf(image, kWallRgb);
    const QRect red = PixelsOf(image, 0xFFFF0000);
    const QRect blue = PixelsOf(image, 0xFF0000FF);
    ASSERT_TRUE(red.isValid() && blue.isValid());
    if (mode == 1) {
      // Side by side, the first bar ends one pixel before the second begins, equally wide, and 30
      // against 10 makes the second three times as tall.
      EXPECT_EQ(red.right() + 1, blue.left());
      EXPECT_NEAR(red.width(), blue.width(), 1);
      EXPECT_NEAR(blue.height(), 3 * red.height(), 3);
    } else {
      // The second series' bar starts where the first one's ends; together they fill the
      // axis (40 of 40, or 100 %).
      EXPECT_EQ(red.left(), blue.left());
      // Stacked, the second series sits on top of the first; together they span the plot from its
      // bottom to its top.
      EXPECT_EQ(blue.bottom() + 1, red.top());
      EXPECT_NEAR(blue.height(), 3 * red.height(), 3);
      EXPECT_NEAR(blue.top(), plot.top(), 1);
      EXPECT_NEAR(red.bottom(), plot.bottom(), 1);
    }
  }
}

TEST_F(ChartRendererTest, StackedAreaStandsOnTheOneBelow) {
  for (std::uint8_t multi : {0, 1}) {  // none, stacked
    SCOPED_TRACE(int(multi));
    TKsDBChartProps chart = PlainChart();
    FixAxis(chart.LeftAxis, 0, 40);
    FixAxis(chart.BottomAxis, -1, 11);  // the wall shows left and right of the areas
    // The first series shows red and the second blue.
    AddSeries(chart, skArea, 0x0000FF, {{0, 10, u""}, {10, 10, u""}});
    AddSeries(chart, skArea, 0xFF0000, {{0, 30, u""}, {10, 30, u""}});
    for (TDBChartSeries& s : chart.Series) {
      auto& area = std::get<TChartAreaSeries>(s.Part);
      area.MultiArea = multi;
      area.LinePen.Visible = false;
      // With both pens hidden the probed pixels carry only fill colours.
      area.AreaLinesPen.Visible = false;
    }
    const QImage image = RenderChartImage(chart, QSize(300, 200));
    const QRect plot = PixelsOf(image, kWallRgb);
    ASSERT_TRUE(plot.isValid());
    // Maps a value on the 0..40 axis to a pixel row of the plot's middle column.
    const auto at = [&](double y) {
      return QPoint(plot.center().x(), static_cast<int>(plot.top() + plot.height() * (1 - y / 40)));
    };
    // Stacked, the second area reaches 10 + 30; drawn over the first, only 30.
    EXPECT_EQ(image.pixel(at(5)), multi ? 0xFFFF0000 : 0xFF0000FF);
    // At 35: stacked, the second area covers 10..40 and shows blue; unstacked, it stops at 30,
    // leaving the wall.
    EXPECT_EQ(image.pixel(at(35)), multi ? 0xFF0000FF : kWallRgb);
  }
}

TEST_F(ChartRendererTest, PieSlicesFollowTheirValues) {
  struct Case {
    int rotation;
    // The colour at 45, 135, 225 and 315 degrees counter-clockwise from three o'clock.
    QRgb at[4];
  };
  // With clNone the expected colours of the points a, b and c, in that order, are red, green and
  // yellow.
  constexpr QRgb kRed = 0xFFFF0000, kGreen = 0xFF008000, kYellow = 0xFFFFFF00;
  // Values 1, 1 and 2 make slices of 90, 90 and 180 degrees, laid counter-clockwise from the
  // rotation angle. At 0, a covers 0..90 (red at 45) and c covers 180..360; at 90, a covers
  // 90..180 and c wraps through 270..450, so 45 and 315 are yellow.
  const Case cases[] = {
      {0, {kRed, kGreen, kYellow, kYellow}},
      {90, {kYellow, kRed, kGreen, kYellow}},
      {180, {kYellow, kYellow, kRed, kGreen}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.rotation);
    TKsDBChartProps chart = PlainChart();
    TDBChartSeries& s = AddSeries(chart, skPie, clNone, {{0, 1, u"a"}, {1, 1, u"b"}, {2, 2, u"c"}});
    auto& pie = std::get<TChartPieSeries>(s.Part);
    // A circled pie is round, so half the non-white bounds' width serves as its radius.
    pie.Circled = true;
    pie.PiePen.Visible = false;
    pie.RotationAngle = c.rotation;
    const QImage image = RenderChartImage(chart, QSize(300, 300));
    const QRect disc = test::InkBounds(image, 0xFFFFFFFF);
    ASSERT_TRUE(disc.isValid());
    const QPointF center = QRectF(disc).center();
    // Probing at 0.6 of the radius keeps clear of the disc's edge and of the slice boundaries
    // meeting at the centre.
    const double r = disc.width() / 2.0 * 0.6;
    for (int k = 0; k < 4; ++k) {
      const double a = (45 + 90 * k) * std::numbers::pi / 180;
      // Image rows grow downward, so the sine is subtracted to count angles counter-clockwise.
      const QPoint probe(static_cast<int>(center.x() + r * std::cos(a)),
                         static_cast<int>(center.y() - r * std::sin(a)));
      EXPECT_EQ(image.pixel(probe), c.at[k]) << "angle " << 45 + 90 * k;
    }
  }
}

TEST_F(ChartRendererTest, PieGathersSmallSlicesIntoTheOtherSlice) {
  TKsDBChartProps chart = PlainChart();
  TDBChartSeries& s = AddSeries(chart, skPie, clNone, {{0, 2, u"a"}, {1, 96, u"b"}, {2, 2, u"c"}});
  auto& pie = std::get<TChartPieSeries>(s.Part);
  pie.PiePen.Visible = false;
  // Values 2, 96 and 2 total 100, so a and c are 2 % each, below the 5 % limit, and join one slice
  // of 4 %.
  pie.OtherSlice.Style = 1;  // below a percent
  pie.OtherSlice.Value = 5;
  const QImage image = RenderChartImage(chart, QSize(300, 300));
  // "b" takes the first colour; "a" and "c" go together into one slice of the second colour.
  EXPECT_GT(CountOf(image, 0xFFFF0000), 1000);
  EXPECT_GT(CountOf(image, 0xFF008000), 20);
  // No yellow means the third colour is never used: only two slices are drawn.
  EXPECT_EQ(CountOf(image, 0xFFFFFF00), 0);
}

TEST_F(ChartRendererTest, LegendListsEntriesInOrder) {
  struct Case {
    // Alignment indexes onItsSide: 0 left, 1 right, 2 top, 3 bottom; 0 and 1 stack entries
    // vertically.
    std::uint8_t alignment;
    bool inverted;
  };
  // The series colours 0x0000FF, 0xFF0000 and 0x00FF00, as they show in the image, in series
  // order.
  const QRgb colours[] = {0xFFFF0000, 0xFF0000FF, 0xFF00FF00};
  for (const Case& c :
       {Case{1, false}, Case{1, true}, Case{0, false}, Case{3, false}, Case{2, true}}) {
    SCOPED_TRACE(testing::Message() << int(c.alignment) << c.inverted);
    TKsDBChartProps chart = PlainChart();
    chart.Legend.Visible = true;
    chart.Legend.Alignment = c.alignment;
    chart.Legend.Inverted = c.inverted;
    chart.Legend.LegendStyle = 1;  // series names
    // Series without points: only the legend shows their colours.
    AddSeries(chart, skLine, 0x0000FF, {});
    AddSeries(chart, skLine, 0xFF0000, {});
    AddSeries(chart, skLine, 0x00FF00, {});
    const QImage image = RenderChartImage(chart, QSize(400, 300));
    std::vector<QRect> symbols;
    for (QRgb rgb : colours) symbols.push_back(PixelsOf(image, rgb));
    const bool vertical = c.alignment < 2;
    for (int i = 0; i < 2; ++i) {
      // Inverted, each later series must come before the one added ahead of it.
      const QRect& a = symbols[static_cast<std::size_t>(c.inverted ? i + 1 : i)];
      const QRect& b = symbols[static_cast<std::size_t>(c.inverted ? i : i + 1)];
      ASSERT_TRUE(a.isValid() && b.isValid());
      if (vertical)
        EXPECT_LT(a.bottom(), b.top());
      else
        EXPECT_LT(a.right(), b.left());
    }
    const QRect all = symbols[0] | symbols[1] | symbols[2];
    // Its side of the picture: left, right, top, bottom.
    const QPoint middle = all.center();
    // 200 and 150 are the middle of the 400 x 300 image.
    const bool onItsSide[] = {middle.x() < 200, middle.x() > 200, middle.y() < 150,
                              middle.y() > 150};
    EXPECT_TRUE(onItsSide[c.alignment]);
  }
}

TEST_F(ChartRendererTest, LineGoesThroughItsPoints) {
  for (bool stairs : {false, true}) {
    SCOPED_TRACE(stairs);
    TKsDBChartProps chart = PlainChart();
    FixAxis(chart.LeftAxis, 0, 10);
    FixAxis(chart.BottomAxis, 0, 10);
    TDBChartSeries& s =
        AddSeries(chart, skLine, 0x0000FF, {{0, 2, u""}, {5, 8, u""}, {10, 4, u""}});
    std::get<TChartLineSeries>(s.Part).Stairs = stairs;
    const QImage image = RenderChartImage(chart, QSize(400, 300));
    const QRect plot = PixelsOf(image, kWallRgb);
    ASSERT_TRUE(plot.isValid());
    const auto at = [&](double x, double y) {
      return QPointF(plot.left() + plot.width() * x / 10,
                     plot.top() + plot.height() * (1 - y / 10));
    };
    for (const TChartPoint& p : s.Points) EXPECT_TRUE(Near(image, at(p.X, p.Y), 0xFFFF0000)) << p.X;
    // Half-way along the first segment: on the slope, or on the step's level part.
    const QPointF middle = stairs ? at(2.5, 2) : at(2.5, 5);
    EXPECT_TRUE(Near(image, middle, 0xFFFF0000));
    // Reach 3 makes sure the other shape's spot is clear by a margin, not just missing by a pixel.
    EXPECT_FALSE(Near(image, stairs ? at(2.5, 5) : at(2.5, 2), 0xFFFF0000, 3));
  }
}

TEST_F(ChartRendererTest, MarksShowTheirTextInTheirBox) {
  TKsDBChartProps chart = PlainChart();
  FixAxis(chart.LeftAxis, 0, 100);
  // Bar at 40 of 100, with the text "Label" on its point for the mark.
  TDBChartSeries& s = AddSeries(chart, skBar, 0x0000FF, {{0, 40, u"Label"}});
  TChartMarks& marks = s.Common.Marks;
  marks.Visible = true;
  marks.BackColor = 0x00FFFF;  // yellow
  marks.Frame.Visible = false;
  marks.Font.Color = 0xFF0000;  // blue
  const QImage image = RenderChartImage(chart, QSize(400, 300));
  // The box shows as yellow pixels and the bar as red ones.
  const QRect box = PixelsOf(image, 0xFFFFFF00);
  const QRect bar = PixelsOf(image, 0xFFFF0000);
  ASSERT_TRUE(box.isValid() && bar.isValid());
  EXPECT_LT(box.bottom(), bar.top());  // above the bar
  // Text is antialiased, so any clearly blue pixel inside the box counts rather than one exact
  // colour.
  bool text = false;
  for (int y = box.top(); y <= box.bottom() && !text; ++y)
    for (int x = box.left(); x <= box.right() && !text; ++x) {
      const QColor c = image.pixelColor(x, y);
      text = c.blue() > 128 && c.red() < 128 && c.green() < 128;
    }
  EXPECT_TRUE(text);
}

TEST_F(ChartRendererTest, WallColourPaintsTheWall) {
  struct Case {
    bool view3D;
    // A pointer to member selects which wall each case recolours.
    TChartWall TKsDBChartProps::*wall;
  };
  for (const Case& c :
       {Case{false, &TKsDBChartProps::BackWall}, Case{true, &TKsDBChartProps::BackWall},
        Case{true, &TKsDBChartProps::LeftWall}, Case{true, &TKsDBChartProps::BottomWall}}) {
    TKsDBChartProps chart = PlainChart();
    chart.View3D = c.view3D;
    AddSeries(chart, skLine, 0x000000, {{0, 1, u""}, {1, 2, u""}});
    (chart.*c.wall).Dark3D = false;
    (chart.*c.wall).Color = 0x808000;  // teal
    const QImage before = RenderChartImage(chart, QSize(400, 300));
    (chart.*c.wall).Color = 0x800080;  // purple
    const QImage after = RenderChartImage(chart, QSize(400, 300));
    // Teal 0x808000 shows as 0xFF008080; purple reads the same in either byte order. Equal counts
    // before and after show that only the wall's pixels changed.
    EXPECT_GT(CountOf(before, 0xFF008080), 200);
    EXPECT_EQ(CountOf(after, 0xFF008080), 0);
    EXPECT_EQ(CountOf(after, 0xFF800080), CountOf(before, 0xFF008080));
  }
}

// A chart with every part shown, for comparing renders.
TKsDBChartProps BusyChart(int seed) {
  // Starts from the default properties rather than PlainChart, so title, foot, legend, walls and
  // grids appear.
  TKsDBChartProps chart;
  chart.Title.Text = u"Sales " + std::u16string(1, static_cast<char16_t>(u'0' + seed));
  chart.Foot.Text = u"Foot";
  chart.LeftAxis.Title.Caption = u"Amount";
  chart.LeftAxis.Title.Angle = 90;
  std::vector<TChartPoint> points;
  for (int i = 0; i < 12; ++i)
    points.push_back({double(i), double((i * 37 + seed * 11) % 90),
                      u"M" + std::u16string(1, char16_t(u'a' + i))});
  AddSeries(chart, skBar, clNone, points).Common.Marks.Visible = true;
  AddSeries(chart, skLine, clNone, points);
  AddSeries(chart, skArea, clNone, points);
  return chart;
}

TEST_F(ChartRendererTest, SecondThreadDrawsTheSamePixels) {
  for (bool rotated : {false, true}) {
    SCOPED_TRACE(rotated);
    TKsDBChartProps chart = BusyChart(1);
    TKsDBChartProps other = BusyChart(2);
    for (TKsDBChartProps* c : {&chart, &other}) {
      // Both charts share the same view, so the only difference between them is their data and
      // title.
      c->Orthogonal = !rotated;
      c->Rotation = 330;
      c->Perspective = 60;
    }
    const QImage alone = RenderChartImage(chart, QSize(500, 400));
    QImage fromThread;
    QImage otherHere;
    // The worker renders chart while the main thread renders other at the same time; each reads
    // only its own properties.
    std::thread worker([&] {
      for (int i = 0; i < 5; ++i) fromThread = RenderChartImage(chart, QSize(500, 400));
    });
    for (int i = 0; i < 5; ++i) otherHere = RenderChartImage(other, QSize(500, 400));
    worker.join();
    // The worker's render must equal the one made before any thread started, and other must
    // differ, so the equality is not a trivial one.
    EXPECT_TRUE(fromThread == alone);
    EXPECT_FALSE(otherHere == alone);
  }
}

}  // namespace
}  // namespace ks

namespace ks {
namespace {

// Stored values at their extremes draw something and neither crash nor hang.
TEST_F(ChartRendererTest, ExtremeSettingsStillDraw) {
  // Close to the int32 maximum, and its negation still fits.
  constexpr std::int32_t kBig = 2'000'000'000;
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const double inf = std::numeric_limits<double>::infinity();
  for (TChartSeriesKind kind : {skBar, skHorizBar, skLine, skArea, skPoint, skPie}) {
    for (bool view3D : {false, true}) {
      SCOPED_TRACE(testing::Message() << kind << view3D);
      TKsDBChartProps chart = BusyChart(3);
      chart.View3D = view3D;
      chart.Chart3DPercent = kBig;
      // Orthogonal follows the parity of the kind's enum value.
      chart.Orthogonal = kind % 2 == 0;
      chart.Rotation = -kBig;
      chart.Elevation = kBig;
      chart.Perspective = kBig;
      chart.Zoom = kBig;
      chart.Tilt = -kBig;
      chart.HorizOffset = kBig;
      chart.Title.Shadow.Size = kBig;
      chart.Title.Transparent = false;
      chart.Legend.ShadowSize = kBig;
      chart.Legend.HorizMargin = kBig;
      chart.Legend.TopPos = -kBig;
      chart.Legend.FirstValue = kBig;
      for (TChartAxis* axis : {&chart.LeftAxis, &chart.BottomAxis}) {
        axis->TickLength = kBig;
        axis->TickInnerLength = kBig;
        axis->MinorTickLength = kBig;
        axis->MinorTickCount = kBig;
        axis->LabelsSize = -kBig;
        axis->TitleSize = kBig;
        axis->LabelsSeparation = kBig;
        // A tiny increment on logarithmic axes, combined with ends of -1e308 and NaN below, probes
        // the scale's limits.
        axis->Increment = 1e-300;
        axis->Logarithmic = true;
        axis->Axis.Width = kBig;
        axis->PositionPercent = nan;
        axis->StartPosition = inf;
        axis->EndPosition = -inf;
      }
      chart.BottomAxis.Automatic = false;
      chart.BottomAxis.AutomaticMinimum = false;
      chart.BottomAxis.Minimum = -1e308;
      chart.BottomAxis.Maximum = nan;
      // BusyChart's series are replaced by one of the current kind whose points mix NaN,
      // infinities and ±1e308 in both coordinates with finite ones.
      chart.Series.clear();
      TDBChartSeries& s = AddSeries(
          chart, kind, clNone,
          {{0, 1e308, u"a"}, {nan, -1e308, u""}, {inf, nan, u"c"}, {1, -inf, u""}, {1, 5, u""}});
      s.Common.Marks.Visible = true;
      s.Common.Marks.ArrowLength = -kBig;
      s.Common.Marks.Style = 255;
      // Each requires-clause compiles its block only for parts having those fields: bar fields,
      // pie fields or the pointer.
      std::visit(
          [&](auto& part) {
            if constexpr (requires { part.BarWidthPercent; }) {
              part.BarWidthPercent = kBig;
              part.OffsetPercent = kBig;
              part.BarStyle = 255;
              part.MultiBar = 3;
            }
            if constexpr (requires { part.CustomXRadius; }) {
              part.CustomXRadius = kBig;
              part.CustomYRadius = -kBig;
              part.ExplodeBiggest = kBig;
              part.RotationAngle = -kBig;
              part.OtherSlice.Style = 2;
              part.OtherSlice.Value = nan;
            }
            if constexpr (requires { part.Pointer; }) {
              part.Pointer.Visible = true;
              part.Pointer.HorizSize = kBig;
              part.Pointer.Style = 255;
            }
          },
          s.Part);
      const QImage image = RenderChartImage(chart, QSize(200, 150));
      // Only a non-null image is required; returning at all shows there was no crash or hang.
      EXPECT_FALSE(image.isNull());
    }
  }
}

}  // namespace
}  // namespace ks

namespace ks {
namespace {

// The back wall alone (the side and bottom walls clear, hardly any depth) of a chart in the
// turned 3-D view.
TKsDBChartProps WallIn3D(std::int32_t rotation, std::int32_t elevation, std::int32_t perspective) {
  // Chart3DPercent 1 gives hardly any depth, and the transparent side and bottom walls leave the
  // back wall as the only aqua; the bar gives the chart data.
  TKsDBChartProps chart = PlainChart();
  chart.View3D = true;
  chart.Orthogonal = false;
  chart.Rotation = rotation;
  chart.Elevation = elevation;
  chart.Perspective = perspective;
  chart.Chart3DPercent = 1;
  chart.LeftWall.Transparent = true;
  chart.BottomWall.Transparent = true;
  AddSeries(chart, skBar, 0x0000FF, {{0, 10, u""}});
  return chart;
}

// The height of the wall's column of pixels at `x`, and the width of its row at `y`.
int ColumnHeight(const QImage& image, int x) {
  // Counts wall pixels in the column rather than measuring one span.
  int n = 0;
  for (int y = 0; y < image.height(); ++y) n += image.pixel(x, y) == kWallRgb;
  return n;
}
int RowWidth(const QImage& image, int y) {
  int n = 0;
  for (int x = 0; x < image.width(); ++x) n += image.pixel(x, y) == kWallRgb;
  return n;
}

TEST_F(ChartRendererTest, RotatedViewFacingTheChartIsTheFlatPicture) {
  // Rotation and elevation of 360 face the chart head on; even with perspective 50 the image must
  // equal the flat render.
  TKsDBChartProps flat = WallIn3D(360, 360, 50);
  flat.View3D = false;
  EXPECT_TRUE(RenderChartImage(WallIn3D(360, 360, 50), QSize(400, 300)) ==
              RenderChartImage(flat, QSize(400, 300)));
}

TEST_F(ChartRendererTest, RotationNarrowsTheWallAndPerspectiveShrinksItsFarSide) {
  const QSize size(400, 300);
  const QRect facing = PixelsOf(RenderChartImage(WallIn3D(360, 360, 0), size), kWallRgb);
  ASSERT_TRUE(facing.isValid());

  // Turned 40 degrees about the upright axis and seen from far: narrower by the cosine, as high,
  // its near and far sides alike.
  const QImage turned = RenderChartImage(WallIn3D(320, 360, 0), size);
  const QRect t = PixelsOf(turned, kWallRgb);
  ASSERT_TRUE(t.isValid());
  // Worked: cos 40° is about 0.766, so a 300-pixel-wide facing wall should come out near 230
  // pixels, within 4.
  EXPECT_NEAR(t.width(), facing.width() * std::cos(40 * std::numbers::pi / 180), 4);
  EXPECT_NEAR(t.height(), facing.height(), 2);
  // Columns 2 pixels in from each edge avoid antialiased border pixels.
  EXPECT_NEAR(ColumnHeight(turned, t.left() + 2), ColumnHeight(turned, t.right() - 2), 1);

  // In perspective the side turned away (the right one) is shorter than the near one.
  const QImage near = RenderChartImage(WallIn3D(320, 360, 100), size);
  const QRect n = PixelsOf(near, kWallRgb);
  ASSERT_TRUE(n.isValid());
  // Perspective 100 makes the far side more than 10 pixels shorter than the near one.
  EXPECT_GT(ColumnHeight(near, n.left() + 2), ColumnHeight(near, n.right() - 2) + 10);

  // Seen from above in perspective the bottom edge is further off, so narrower than the top.
  const QImage above = RenderChartImage(WallIn3D(360, 320, 100), size);
  const QRect a = PixelsOf(above, kWallRgb);
  ASSERT_TRUE(a.isValid());
  EXPECT_LT(a.height(), facing.height() - 10);
  EXPECT_GT(RowWidth(above, a.top() + 2), RowWidth(above, a.bottom() - 2) + 10);
}

TEST_F(ChartRendererTest, ZoomOffsetsAndTiltMoveThePlot) {
  const QSize size(400, 300);
  const QRect plain = PixelsOf(RenderChartImage(WallIn3D(360, 360, 0), size), kWallRgb);
  ASSERT_TRUE(plain.isValid());
  const QPoint c = plain.center();
  const int w = plain.width(), h = plain.height();
  struct Case {
    const char* name;
    void (*set)(TKsDBChartProps&);
    QRect expected;
  };
  // Zoom 50 halves both sides about the centre; the offsets move the plot 30 pixels right and 20
  // up.
  const Case cases[] = {
      {"zoom 50", [](TKsDBChartProps& ch) { ch.Zoom = 50; },
       QRect(c.x() - w / 4, c.y() - h / 4, w / 2, h / 2)},
      {"offsets",
       [](TKsDBChartProps& ch) {
         ch.HorizOffset = 30;
         ch.VertOffset = -20;
       },
       plain.translated(30, -20)},
      {"tilt 90 at zoom 60",
       [](TKsDBChartProps& ch) {
         ch.Tilt = 90;
         ch.Zoom = 60;
       },
       QRect(c.x() - h * 3 / 10, c.y() - w * 3 / 10, h * 6 / 10, w * 6 / 10)},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    TKsDBChartProps chart = WallIn3D(360, 360, 0);
    k.set(chart);
    const QRect got = PixelsOf(RenderChartImage(chart, size), kWallRgb);
    EXPECT_NEAR(got.left(), k.expected.left(), 3);
    EXPECT_NEAR(got.top(), k.expected.top(), 3);
    EXPECT_NEAR(got.width(), k.expected.width(), 3);
    EXPECT_NEAR(got.height(), k.expected.height(), 3);
  }
}

TEST_F(ChartRendererTest, AxisPositionsInPercent) {
  // The left axis spans the lower half of the plot: a bar at the axis' maximum reaches halfway.
  TKsDBChartProps chart = PlainChart();
  FixAxis(chart.LeftAxis, 0, 50);
  FixAxis(chart.BottomAxis, -0.5, 1.5);
  // End position 50 percent puts the axis' maximum, 50, at half the plot's height, and 25 at a
  // quarter.
  chart.LeftAxis.EndPosition = 50;
  TDBChartSeries& s = AddSeries(chart, skBar, 0x0000FF, {{0, 50, u""}, {1, 25, u""}});
  std::get<TChartBarSeries>(s.Part).BarPen.Visible = false;
  const QImage image = RenderChartImage(chart, QSize(400, 300));
  const QRect plot = PixelsOf(image, kWallRgb);
  ASSERT_TRUE(plot.isValid());
  // Categories -0.5..1.5 put the two bars' centres at a quarter and three quarters of the plot's
  // width.
  const double x0 = plot.left() + plot.width() / 4.0;
  const double x1 = plot.left() + plot.width() * 3 / 4.0;
  const double half = plot.bottom() - plot.height() / 2.0;
  const double quarter = plot.bottom() - plot.height() / 4.0;
  EXPECT_TRUE(Near(image, {x0, half + 3}, 0xFFFF0000));
  EXPECT_FALSE(Near(image, {x0, half - 4}, 0xFFFF0000));
  EXPECT_TRUE(Near(image, {x1, quarter + 3}, 0xFFFF0000));
  EXPECT_FALSE(Near(image, {x1, quarter - 4}, 0xFFFF0000));

  // The position moves the axis line into the plot: half way across it.
  TKsDBChartProps moved = PlainChart();
  AddSeries(moved, skBar, 0x0000FF, {{0, 10, u""}});
  // 0x00FF00 is green in either byte order, matched below by 0xFF00FF00.
  moved.LeftAxis.Axis = {0x00FF00, 0, 0, true, 1};  // green
  moved.LeftAxis.PositionPercent = 50;
  const QImage m = RenderChartImage(moved, QSize(400, 300));
  const QRect wall = PixelsOf(m, kWallRgb);
  const QRect line = PixelsOf(m, 0xFF00FF00);
  ASSERT_TRUE(wall.isValid());
  ASSERT_TRUE(line.isValid());
  // The green axis line must be thin and stand at the wall's middle.
  EXPECT_NEAR(line.center().x(), wall.left() + wall.width() / 2, 2);
  EXPECT_LE(line.width(), 2);
}

}  // namespace
}  // namespace ks
