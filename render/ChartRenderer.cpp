#include "render/ChartRenderer.h"

#include <QFontMetrics>
#include <QPainter>
#include <QString>
#include <algorithm>
#include <array>
#include <cmath>
#include <limits>

#include "core/objects/kinds/DataKinds.h"
#include "core/records/ChartData.h"
#include "render/ChartDraw.h"
#include "render/Font.h"

namespace ks {

TColor ChartPaletteColor(int index) {
  // Red, green, yellow, blue, white, gray, fuchsia, teal, navy, maroon, lime, olive, purple,
  // silver, aqua, black.
  static constexpr std::array<TColor, 16> kPalette = {
      0x0000FF, 0x008000, 0x00FFFF, 0xFF0000, 0xFFFFFF, 0x808080, 0xFF00FF, 0x808000,
      0x800000, 0x000080, 0x00FF00, 0x008080, 0x800080, 0xC0C0C0, 0xFFFF00, 0x000000};
  const int n = static_cast<int>(kPalette.size());
  return kPalette[static_cast<std::size_t>(((index % n) + n) % n)];
}

std::vector<double> TChartAxisScale::LabelValues() const {
  std::vector<double> values;
  if (!(Increment > 0) || !(Maximum >= Minimum)) return values;
  if (Logarithmic && Minimum > 0) {
    // One label at each power of ten within the range.
    for (double p = std::pow(10.0, std::ceil(std::log10(Minimum) - 1e-9));
         p <= Maximum * (1 + 1e-9) && values.size() < 1000; p *= 10)
      values.push_back(p);
    return values;
  }
  const double first = std::ceil(Minimum / Increment - 1e-9);
  for (double k = first; values.size() < 1000; ++k) {
    const double v = k * Increment;
    if (v > Maximum + Increment * 1e-9) break;
    values.push_back(std::abs(v) < Increment * 1e-9 ? 0.0 : v);
  }
  return values;
}

TChartAxisScale ChartAxisScale(const TChartAxis& axis, double dataMin, double dataMax,
                               int lengthPixels, int labelPixels) {
  TChartAxisScale scale;
  if (!std::isfinite(dataMin) || !std::isfinite(dataMax) || dataMin > dataMax) {
    dataMin = 0;
    dataMax = 0;
  }
  scale.Minimum = axis.Automatic || axis.AutomaticMinimum ? dataMin : axis.Minimum;
  scale.Maximum = axis.Automatic || axis.AutomaticMaximum ? dataMax : axis.Maximum;
  if (!std::isfinite(scale.Minimum)) scale.Minimum = 0;
  if (!std::isfinite(scale.Maximum)) scale.Maximum = scale.Minimum;
  if (scale.Maximum < scale.Minimum) std::swap(scale.Minimum, scale.Maximum);
  if (scale.Maximum == scale.Minimum) {
    scale.Minimum -= 1;
    scale.Maximum += 1;
  }
  scale.Logarithmic = axis.Logarithmic && scale.Minimum > 0;
  const double range = scale.Maximum - scale.Minimum;
  const int fits = std::max(1, lengthPixels / std::max(1, labelPixels));
  const double wanted = range / fits;
  double nice = std::pow(10.0, std::floor(std::log10(wanted)));
  for (double m : {1.0, 2.0, 5.0, 10.0}) {
    if (nice * m >= wanted * (1 - 1e-9)) {
      nice *= m;
      break;
    }
  }
  scale.Increment = std::isfinite(axis.Increment) && axis.Increment > nice ? axis.Increment : nice;
  if (!(scale.Increment > 0) || !std::isfinite(scale.Increment)) scale.Increment = range;
  return scale;
}

namespace {

using chart::TAxisMap;
using chart::TPlot;

bool IsValueKind(TChartSeriesKind kind) {
  return kind != skPie;
}

// The X and Y range one series needs on its axes.
struct TSeriesRange {
  double XMin = std::numeric_limits<double>::infinity();
  double XMax = -std::numeric_limits<double>::infinity();
  double YMin = std::numeric_limits<double>::infinity();
  double YMax = -std::numeric_limits<double>::infinity();
  void AddX(double v) {
    XMin = std::min(XMin, v);
    XMax = std::max(XMax, v);
  }
  void AddY(double v) {
    YMin = std::min(YMin, v);
    YMax = std::max(YMax, v);
  }
};

// Which of the four axes each direction of a series goes to.
bool UsesAxis(std::uint8_t choice, bool second) {
  return choice == 2 || choice == (second ? 1 : 0);
}

// Calls `draw` to paint the plot face-on within `inner` and shows it through the 3-D view about
// `around`. Moved or scaled, the view applies to the painter; turned, the plot is painted into a
// picture first that is then shown smoothly through the view, so its text takes the same pixels
// on every thread (text drawn through a turned view does not).
template <class Draw>
void ThroughView(const TKsDBChartProps& chart, const QRect& inner, const QRect& around,
                 QPainter& painter, Draw&& draw) {
  const QTransform view = chart::ViewTransform(chart, QRectF(around));
  if (view.type() <= QTransform::TxScale) {
    painter.setWorldTransform(view, true);
    draw(painter);
    return;
  }
  QImage picture(inner.size(), QImage::Format_ARGB32_Premultiplied);
  picture.fill(Qt::transparent);
  {
    QPainter face(&picture);
    face.setRenderHints(painter.renderHints());
    face.translate(-inner.topLeft());
    draw(face);
  }
  painter.setWorldTransform(view, true);
  painter.setRenderHint(QPainter::SmoothPixmapTransform, true);
  painter.setRenderHint(QPainter::Antialiasing, true);
  painter.drawImage(inner.topLeft(), picture);
}

}  // namespace

void RenderChart(const TKsDBChartProps& chart, QPainter& painter, const QRect& area) {
  if (area.isEmpty()) return;
  painter.save();
  painter.setClipRect(area, Qt::IntersectClip);
  painter.setRenderHint(QPainter::Antialiasing, false);
  painter.setRenderHint(QPainter::TextAntialiasing, true);

  chart::DrawBackground(chart, painter, area);
  QRect inner =
      area.adjusted(std::max(4, area.width() * 3 / 100), std::max(4, area.height() * 4 / 100),
                    -std::max(4, area.width() * 3 / 100), -std::max(4, area.height() * 4 / 100));
  chart::DrawTitle(chart.Title, painter, inner, true);
  chart::DrawTitle(chart.Foot, painter, inner, false);

  std::vector<chart::TSeriesView> series = chart::ViewSeries(chart);
  chart::DrawLegend(chart, series, painter, inner);
  if (inner.width() < 4 || inner.height() < 4) {
    painter.restore();
    return;
  }

  // A pie, when the first active series is one, takes the whole plot.
  const chart::TSeriesView* first = series.empty() ? nullptr : &series.front();
  if (first && first->Kind == skPie) {
    ThroughView(chart, inner, inner, painter,
                [&](QPainter& p) { chart::DrawPie(chart, *first, p, inner); });
    painter.restore();
    return;
  }

  // The data ranges of the four axes: left, right, top, bottom.
  std::array<TSeriesRange, 4> ranges;
  std::array<bool, 4> used{};
  std::array<bool, 4> dateTime{};
  std::array<std::vector<std::pair<double, QString>>, 4> texts;
  for (const chart::TSeriesView& view : series) {
    if (!IsValueKind(view.Kind)) continue;
    const TSeriesRange r = [&] {
      TSeriesRange range;
      for (std::size_t i = 0; i < view.Points.size(); ++i) {
        range.AddX(view.Points[i].X);
        range.AddY(view.StackTop(i));
        range.AddY(view.StackBase(i));
      }
      if (view.IsBar()) {
        const chart::TBarFields& bar = view.Bar();
        if (bar.UseYOrigin) range.AddY(bar.YOrigin);
        if (bar.SideMargins && range.XMax >= range.XMin) {
          const double half = view.MinStep() / 2;
          range.XMin -= half;
          range.XMax += half;
        }
      }
      return range;
    }();
    const bool horiz = view.Kind == skHorizBar;
    const TChartSeriesCommon& c = view.Series->Common;
    // Category values go on the horizontal axes, except for horizontal bars.
    for (int a = 0; a < 4; ++a) {
      const bool vertAxis = a < 2;
      const bool wanted =
          vertAxis ? UsesAxis(c.VertAxis, a == 1) : UsesAxis(c.HorizAxis, a == 2 ? false : true);
      if (!wanted) continue;
      const bool categories = vertAxis == horiz;
      used[static_cast<std::size_t>(a)] = true;
      TSeriesRange& target = ranges[static_cast<std::size_t>(a)];
      if (categories) {
        if (r.XMax >= r.XMin) {
          target.AddY(r.XMin);
          target.AddY(r.XMax);
        }
        if (c.XValues.DateTime) dateTime[static_cast<std::size_t>(a)] = true;
        for (const TChartPoint& p : view.Points)
          if (!p.Label.empty())
            texts[static_cast<std::size_t>(a)].emplace_back(
                p.X, QString::fromUtf16(p.Label.data(), static_cast<qsizetype>(p.Label.size())));
      } else {
        if (r.YMax >= r.YMin) {
          target.AddY(r.YMin);
          target.AddY(r.YMax);
        }
        if (c.YValues.DateTime) dateTime[static_cast<std::size_t>(a)] = true;
      }
    }
  }

  const std::array<const TChartAxis*, 4> axes = {&chart.LeftAxis, &chart.RightAxis, &chart.TopAxis,
                                                 &chart.BottomAxis};
  std::vector<chart::TAxisLook> looks(4);
  for (std::size_t a = 0; a < 4; ++a) {
    looks[a].Axis = axes[a];
    looks[a].Side = static_cast<chart::TAxisSide>(a);
    looks[a].Shown = used[a] && chart.AxisVisible && axes[a]->Visible;
    looks[a].Used = used[a];
    looks[a].DateTime = dateTime[a];
    looks[a].Texts = std::move(texts[a]);
    looks[a].DataMin = ranges[a].YMin;
    looks[a].DataMax = ranges[a].YMax;
  }

  // Marks stand past the values' ends: room above the plot, or right of it for horizontal bars.
  QMargins marks;
  for (const chart::TSeriesView& view : series) {
    const TChartMarks& m = view.Series->Common.Marks;
    if (!IsValueKind(view.Kind) || !m.Visible) continue;
    const QFontMetrics fm(ToQFont(m.Font));
    if (view.Kind == skHorizBar)
      marks.setRight(std::max(
          marks.right(),
          std::clamp(m.ArrowLength, 0, 200) + fm.horizontalAdvance(QStringLiteral("00000")) + 6));
    else
      marks.setTop(std::max(marks.top(), std::clamp(m.ArrowLength, 0, 200) + fm.height() + 2));
  }
  TPlot plot = chart::LayOutPlot(chart, looks, marks, inner);
  // The maps of a series' X and Y values: its horizontal axis is the top one only when chosen
  // alone, its vertical axis the right one only when chosen alone; horizontal bars swap them.
  const auto mapsOf = [&](const chart::TSeriesView& view) {
    const TChartSeriesCommon& c = view.Series->Common;
    const TAxisMap& h = looks[c.HorizAxis == 0 ? 2 : 3].Map;
    const TAxisMap& v = looks[c.VertAxis == 1 ? 1 : 0].Map;
    return view.Kind == skHorizBar ? std::pair(&v, &h) : std::pair(&h, &v);
  };
  ThroughView(chart, inner, plot.Front.united(plot.Back()), painter, [&](QPainter& p) {
    chart::DrawWalls(chart, plot, p);
    for (chart::TAxisLook& look : looks)
      if (look.Shown) chart::DrawAxisGrid(look, plot, p);
    for (const chart::TSeriesView& view : series) {
      if (!IsValueKind(view.Kind)) continue;
      const auto [xMap, yMap] = mapsOf(view);
      chart::DrawSeries(view, *xMap, *yMap, plot, p);
    }
    for (chart::TAxisLook& look : looks)
      if (look.Shown) chart::DrawAxisLine(look, plot, p);
    for (const chart::TSeriesView& view : series) {
      if (!IsValueKind(view.Kind) || !view.Series->Common.Marks.Visible) continue;
      const auto [xMap, yMap] = mapsOf(view);
      chart::DrawSeriesMarks(view, *xMap, *yMap, p);
    }
  });
  painter.restore();
}

QImage RenderChartImage(const TKsDBChartProps& chart, QSize size) {
  QImage image(size.expandedTo(QSize(1, 1)), QImage::Format_ARGB32_Premultiplied);
  image.fill(Qt::white);
  QPainter painter(&image);
  RenderChart(chart, painter, QRect(QPoint(0, 0), size));
  return image;
}

}  // namespace ks
