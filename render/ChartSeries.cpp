// The chart's series: the points each draws, their colours and stacking, their shapes and marks.
#include <QFontMetrics>
#include <QLinearGradient>
#include <QPainter>
#include <QPolygonF>
#include <algorithm>
#include <cmath>
#include <numbers>

#include "core/records/ChartData.h"
#include "render/ChartDraw.h"
#include "render/Color.h"
#include "render/Font.h"

namespace ks::chart {

// Only valid when the series part is a bar or a horizontal bar. For any other part, `std::get`
// throws `std::bad_variant_access`.
const TBarFields& TSeriesView::Bar() const {
  if (const auto* bar = std::get_if<TChartBarSeries>(&Series->Part)) return *bar;
  return std::get<TChartHorizBarSeries>(Series->Part);
}

namespace {

// Smallest positive gap between the sorted finite X values. Duplicates give a gap of 0 and are
// skipped, and with fewer than two distinct values the step is 1. Example: X 3, 1, 1, 4 sorts to
// 1, 1, 3, 4 with gaps 0, 2, 1, so the step is 1.
double SmallestStep(const std::vector<TChartPoint>& points) {
  std::vector<double> xs;
  xs.reserve(points.size());
  for (const TChartPoint& p : points)
    if (std::isfinite(p.X)) xs.push_back(p.X);
  std::sort(xs.begin(), xs.end());
  double step = 0;
  for (std::size_t i = 1; i < xs.size(); ++i) {
    const double d = xs[i] - xs[i - 1];
    if (d > 0 && (step == 0 || d < step)) step = d;
  }
  return step > 0 ? step : 1;
}

}  // namespace

// Pies and series that colour each point take the palette by point index, which wraps every 16
// points. Every other series uses its one colour.
QColor TSeriesView::PointColor(std::size_t i) const {
  if (Kind == skPie || Series->Common.ColorEachPoint)
    return ToQColor(ChartPaletteColor(static_cast<int>(i)));
  return Color;
}

// Sums absolute Y values, so a negative point counts by its size. With no points the total is 0,
// which callers test before dividing.
double TotalOf(const TSeriesView& view) {
  double total = 0;
  for (const TChartPoint& p : view.Points) total += std::abs(p.Y);
  return total;
}

namespace {

// A pie's small slices gathered into its "other" slice, placed last: below a percent of the total
// (style 1) or below a value (style 2).
void GatherOtherSlice(TSeriesView& view) {
  // Only called for pie views, so the `std::get` finds a pie part.
  const TChartOtherSlice& other = std::get<TChartPieSeries>(view.Series->Part).OtherSlice;
  // Any other style leaves the points untouched.
  if (other.Style != 1 && other.Style != 2) return;
  const double total = TotalOf(view);
  std::vector<TChartPoint> kept;
  TChartPoint gathered;
  gathered.Label = other.Text;
  int count = 0;
  for (const TChartPoint& p : view.Points) {
    // Style 1 compares each point's share in percent, style 2 its absolute value. Example: Y 50,
    // 30, 15, 5 under style 1 with Value 10 gathers the 5 (5 %) and keeps the other three.
    const double size =
        other.Style == 1 ? (total > 0 ? std::abs(p.Y) * 100 / total : 0) : std::abs(p.Y);
    if (size < other.Value) {
      gathered.Y += std::abs(p.Y);
      ++count;
    } else {
      kept.push_back(p);
    }
  }
  // With nothing gathered, no empty "other" slice is added.
  if (count == 0) return;
  // The gathered slice's X is the number of kept points, its position once appended after them.
  gathered.X = static_cast<double>(kept.size());
  kept.push_back(gathered);
  view.Points = std::move(kept);
}

// Side-by-side places and stacks of the bars (or areas) of one kind, as the first of them says.
void ArrangeBars(std::vector<TSeriesView>& views, TChartSeriesKind kind) {
  // Pointers into `views`, which is not resized while they are used.
  std::vector<TSeriesView*> bars;
  for (TSeriesView& v : views)
    if (v.Kind == kind) bars.push_back(&v);
  if (bars.empty()) return;
  // None, side by side, stacked, stacked to 100 %; areas have no side by side.
  std::uint8_t mode = 0;
  // Area MultiArea 1 and 2 map to modes 2 (stacked) and 3 (stacked to 100 %); any other value
  // means no arrangement.
  if (kind == skArea) {
    const std::uint8_t multi = std::get<TChartAreaSeries>(bars.front()->Series->Part).MultiArea;
    mode = multi == 1 || multi == 2 ? static_cast<std::uint8_t>(multi + 1) : 0;
  } else {
    // Only the first bar series of the kind decides; the others' MultiBar is ignored.
    mode = bars.front()->Bar().MultiBar;
  }
  // Side by side: each series gets its slot and the slot count, which BarBox uses to split the bar
  // width.
  if (mode == 1) {
    for (std::size_t k = 0; k < bars.size(); ++k) {
      bars[k]->SideIndex = static_cast<int>(k);
      bars[k]->SideCount = static_cast<int>(bars.size());
    }
  } else if (mode == 2 || mode == 3) {
    // Per-index totals of absolute values, sized to the longest series. A shorter series adds
    // nothing past its own points.
    std::vector<double> totals;
    for (const TSeriesView* v : bars) {
      // Only ever grows, so earlier sums stay.
      if (totals.size() < v->Points.size()) totals.resize(v->Points.size());
      for (std::size_t i = 0; i < v->Points.size(); ++i) totals[i] += std::abs(v->Points[i].Y);
    }
    std::vector<double> running(totals.size(), 0.0);
    // `running` holds the stack height reached at each index, in series order; the first series
    // stands on 0.
    for (TSeriesView* v : bars) {
      v->Base.resize(v->Points.size());
      v->Top.resize(v->Points.size());
      for (std::size_t i = 0; i < v->Points.size(); ++i) {
        double y = v->Points[i].Y;
        // In 100 % mode each value becomes its share of the index total. Example: 30 and 10 at one
        // index give 75 and 25, so the stacks are 0–75 and 75–100. In plain stacking the signed Y
        // is added, so a negative value lowers the running top.
        if (mode == 3) y = totals[i] > 0 ? std::abs(y) * 100 / totals[i] : 0;
        v->Base[i] = running[i];
        running[i] += y;
        v->Top[i] = running[i];
      }
    }
  }
}

}  // namespace

// Inactive series are skipped, but Index keeps the series' position in `chart.Series`. Example:
// with series 0 hidden, series 1 still takes palette colour 1.
std::vector<TSeriesView> ViewSeries(const TKsDBChartProps& chart) {
  std::vector<TSeriesView> views;
  for (std::size_t i = 0; i < chart.Series.size(); ++i) {
    const TDBChartSeries& s = chart.Series[i];
    if (!s.Common.Active) continue;
    TSeriesView view;
    // Points back into `chart`, so the views are usable only while `chart` and its series list
    // stay unchanged.
    view.Series = &s;
    view.Kind = s.Kind();
    view.Index = static_cast<int>(i);
    // A copy, so gathering and stacking below never change the chart's own points.
    view.Points = s.Points;
    // Parsed only when the series holds no points and its source is a non-empty data text.
    if (view.Points.empty() && s.DataSourceType == dstDataString && !s.DataString.empty())
      view.Points = ParseChartData(s.DataString, false).Points;
    view.Color = ToQColor(s.Common.SeriesColor == clNone ? ChartPaletteColor(view.Index)
                                                         : s.Common.SeriesColor);
    // Gathering runs before the step is taken, so the step includes the "other" slice.
    if (view.Kind == skPie) GatherOtherSlice(view);
    view.Step = SmallestStep(view.Points);
    views.push_back(std::move(view));
  }
  // Arrangement needs every view collected first. Each kind stacks only with its own kind.
  ArrangeBars(views, skBar);
  ArrangeBars(views, skHorizBar);
  ArrangeBars(views, skArea);
  return views;
}

// Builds every text part for one point, then picks by style. The total is recomputed on each call.
QString MarkText(const TSeriesView& view, std::size_t i, int style) {
  const TChartSeriesCommon& c = view.Series->Common;
  const TChartPoint& p = view.Points[i];
  const QString value = ValueText(c.ValueFormat, p.Y);
  // A point without a label shows its value text instead.
  const QString label = p.Label.empty() ? value : ToQString(p.Label);
  const double total = TotalOf(view);
  const std::u16string percentFormat =
      c.PercentFormat.empty() ? std::u16string(u"##0.## %") : c.PercentFormat;
  // A zero total shows 0 percent rather than dividing by zero.
  const QString percent = ValueText(percentFormat, total > 0 ? std::abs(p.Y) * 100 / total : 0);
  const QString ofTotal = percent + QStringLiteral(" of ") + ValueText(c.ValueFormat, total);
  // Value, percent, label, label and percent, label and value, legend, percent of the total,
  // label and percent of the total, X value.
  switch (style) {
    case 1: return percent;
    case 2: return label;
    case 3: return label + u' ' + percent;
    case 4: return label + u' ' + value;
    // The legend style shows the same text as the label style.
    case 5: return label;
    case 6: return ofTotal;
    case 7: return label + u' ' + ofTotal;
    case 8: return ValueText(c.ValueFormat, p.X);
    // Style 0 and any unknown style show the value.
    default: return value;
  }
}

namespace {

// A bar's box: `c0` to `c1` across the categories, `v0` (its base) to `v1` (its value) along the
// values, as pixel positions.
struct TBarBox {
  // Pixel positions: C across the categories, V along the values, with V0 at the base.
  double C0, C1, V0, V1;
  bool Horizontal;
  // The min/max makes the rectangle positive in size for negative bars or reversed axes.
  QRectF Rect() const {
    return Horizontal ? QRectF(QPointF(std::min(V0, V1), C0), QPointF(std::max(V0, V1), C1))
                      : QRectF(QPointF(C0, std::min(V0, V1)), QPointF(C1, std::max(V0, V1)));
  }
  // A point given across (0 at c0, 1 at c1) and along (0 at the base, 1 at the value).
  QPointF At(double across, double along) const {
    // Example: At(0.5, 1) is the middle of the value's end, where a bar's mark is anchored.
    const double c = C0 + (C1 - C0) * across;
    const double v = V0 + (V1 - V0) * along;
    return Horizontal ? QPointF(v, c) : QPointF(c, v);
  }
};

// The category width comes from the pixel distance of one minimum step at this point's X.
TBarBox BarBox(const TSeriesView& view, std::size_t i, const TAxisMap& xMap, const TAxisMap& yMap) {
  const TBarFields& bar = view.Bar();
  const double x = view.Points[i].X;
  const double center = xMap.Pos(x);
  // Example: with a step 40 px wide and BarWidthPercent 70, `total` below is 28 px.
  const double stepPixels = std::abs(xMap.Pos(x + view.MinStep()) - center);
  // The percent is clamped to 1–100 so the bar never exceeds its step.
  double total = stepPixels * std::clamp(bar.BarWidthPercent, 1, 100) / 100.0;
  if (view.Kind == skBar) {
    const auto& own = std::get<TChartBarSeries>(view.Series->Part);
    // A custom width applies only to vertical bars and overrides the percent.
    if (own.CustomBarWidth > 0) total = Length(own.CustomBarWidth);
  }
  // At least one pixel, so a bar never vanishes.
  total = std::max(total, 1.0);
  // Side by side, the width is split. Example: total 30 with three series gives width 10, and
  // SideIndex 1 starts 5 px left of the centre.
  const double width = total / view.SideCount;
  const double c0 =
      center - total / 2 + view.SideIndex * width + width * SignedLength(bar.OffsetPercent) / 100.0;
  // The base is the stack's base if stacked, else the Y origin if used, else the axis position P0.
  double base = yMap.P0;
  if (!view.Base.empty())
    base = yMap.Pos(view.Base[i]);
  else if (bar.UseYOrigin)
    base = yMap.Pos(bar.YOrigin);
  // The value end is the stack top, so stacked bars sit on each other.
  return {c0, c0 + width, base, yMap.Pos(view.StackTop(i)), view.Kind == skHorizBar};
}

// A brush style mapping to no brush yields an empty brush; otherwise the colour is filled in that
// pattern.
QBrush FillBrush(const QColor& color, std::uint8_t style) {
  const Qt::BrushStyle s = BrushStyleOf(style);
  return s == Qt::NoBrush ? QBrush(Qt::NoBrush) : QBrush(color, s);
}

void DrawBar(const TSeriesView& view, std::size_t i, const TBarBox& box, const TPlot& plot,
             QPainter& painter) {
  const TBarFields& bar = view.Bar();
  const QColor color = view.PointColor(i);
  const QPen pen = PenOf(bar.BarPen);
  const QRectF r = box.Rect();
  // Depth faces are drawn only in 3-D. Their Y offset is negated because screen Y grows downward,
  // so the block recedes up and right.
  if (plot.Dx > 0 || plot.Dy > 0) {
    // The top (or, for horizontal bars, the end) face and the right face of the bar's block.
    const QPointF d(plot.Dx, -plot.Dy);
    // Dark3D shades the top lighter than the side; otherwise both use the bar colour.
    const QColor top = bar.Dark3D ? color.darker(115) : color;
    const QColor side = bar.Dark3D ? color.darker(135) : color;
    painter.setPen(pen);
    painter.setBrush(top);
    // Both depth faces are painted before the front face, which then covers their shared edge.
    painter.drawPolygon(QPolygonF({r.topLeft(), r.topRight(), r.topRight() + d, r.topLeft() + d}));
    painter.setBrush(side);
    painter.drawPolygon(
        QPolygonF({r.topRight(), r.bottomRight(), r.bottomRight() + d, r.topRight() + d}));
  }
  painter.setPen(pen);
  // Rectangle, rectangle with a gradient, pyramid, inverted pyramid, cylinder, ellipse, arrow.
  switch (bar.BarStyle) {
    case 1: {
      // The gradient runs from white at the value's end to the bar colour at its base.
      QLinearGradient g(box.At(0.5, 1), box.At(0.5, 0));
      g.setColorAt(0, Qt::white);
      g.setColorAt(1, color);
      painter.setBrush(g);
      painter.drawRect(r);
      break;
    }
    case 2:
      painter.setBrush(FillBrush(color, bar.BarBrush.Style));
      // Pyramid: full width at the base, apex at the value's end.
      painter.drawPolygon(QPolygonF({box.At(0, 0), box.At(1, 0), box.At(0.5, 1)}));
      break;
    case 3:
      painter.setBrush(FillBrush(color, bar.BarBrush.Style));
      // Inverted pyramid: full width at the value's end, apex at the base.
      painter.drawPolygon(QPolygonF({box.At(0, 1), box.At(1, 1), box.At(0.5, 0)}));
      break;
    case 4: {
      // A body with an elliptic cap at each end, the one at the value's end lighter.
      const double across = std::abs(box.C1 - box.C0);
      // Each cap is a third as deep as the bar is wide.
      const double cap = across / 3;
      const auto capAt = [&](double along) {
        const QPointF c = box.At(0.5, along);
        return box.Horizontal ? QRectF(c.x() - cap / 2, std::min(box.C0, box.C1), cap, across)
                              : QRectF(std::min(box.C0, box.C1), c.y() - cap / 2, across, cap);
      };
      painter.setBrush(FillBrush(color, bar.BarBrush.Style));
      // Base cap, then body, then the lighter value cap, so the body hides the base cap's inner
      // half.
      painter.drawEllipse(capAt(0));
      painter.drawRect(r);
      painter.setBrush(FillBrush(color.lighter(130), bar.BarBrush.Style));
      painter.drawEllipse(capAt(1));
      break;
    }
    case 5:
      painter.setBrush(FillBrush(color, bar.BarBrush.Style));
      // The ellipse is inscribed in the bar's rectangle.
      painter.drawEllipse(r);
      break;
    case 6: {
      painter.setBrush(FillBrush(color, bar.BarBrush.Style));
      // The head starts at 80 % along; the shaft spans the middle half of the width.
      const double head = 0.8;
      painter.drawPolygon(
          QPolygonF({box.At(0.25, 0), box.At(0.75, 0), box.At(0.75, head), box.At(1, head),
                     box.At(0.5, 1), box.At(0, head), box.At(0.25, head)}));
      break;
    }
    default:
      painter.setBrush(FillBrush(color, bar.BarBrush.Style));
      painter.drawRect(r);
      break;
  }
}

void DrawPointer(const TChartPointer& pointer, const QColor& color, const QPointF& at,
                 QPainter& painter) {
  // Sizes are half-extents clamped to 1–9999, so the marker box is 2w by 2h around `at`.
  const double w = std::clamp(pointer.HorizSize, 1, 9999);
  const double h = std::clamp(pointer.VertSize, 1, 9999);
  painter.setPen(PenOf(pointer.Pen));
  painter.setBrush(FillBrush(color, pointer.Brush.Style));
  const QRectF box(at.x() - w, at.y() - h, 2 * w, 2 * h);
  // Square, circle, triangle, down triangle, cross, diagonal cross, star, diamond, small dot.
  switch (pointer.Style) {
    case 1: painter.drawEllipse(box); break;
    case 2:
      painter.drawPolygon(
          QPolygonF({QPointF(at.x(), box.top()), box.bottomRight(), box.bottomLeft()}));
      break;
    case 3:
      painter.drawPolygon(
          QPolygonF({box.topLeft(), box.topRight(), QPointF(at.x(), box.bottom())}));
      break;
    case 4:
    case 6:
      // Crosses are lines only; without a pen they would not show, so they take the point colour.
      if (painter.pen().style() == Qt::NoPen) painter.setPen(color);
      painter.drawLine(QPointF(box.left(), at.y()), QPointF(box.right(), at.y()));
      painter.drawLine(QPointF(at.x(), box.top()), QPointF(at.x(), box.bottom()));
      // Style 4 stops here; style 6 falls through to add the diagonals, giving a four-line star.
      if (pointer.Style == 4) break;
      [[fallthrough]];
    case 5:
      if (painter.pen().style() == Qt::NoPen) painter.setPen(color);
      painter.drawLine(box.topLeft(), box.bottomRight());
      painter.drawLine(box.bottomLeft(), box.topRight());
      break;
    case 7:
      painter.drawPolygon(QPolygonF({QPointF(at.x(), box.top()), QPointF(box.right(), at.y()),
                                     QPointF(at.x(), box.bottom()), QPointF(box.left(), at.y())}));
      break;
    case 8:
      // The small dot is one point in the point colour, whatever the pointer's pen.
      painter.setPen(color);
      painter.drawPoint(at);
      break;
    default: painter.drawRect(box); break;
  }
}

// The line through points, straight or in stairs (level first, or with inverted stairs upright
// first).
QPolygonF LinePath(const std::vector<QPointF>& points, bool stairs, bool inverted) {
  // With stairs, each point after the first gets a corner point first. Example: (0,0) to (1,2)
  // adds (1,0), level first, or inverted adds (0,2), upright first.
  QPolygonF path;
  path.reserve(static_cast<qsizetype>(stairs ? points.size() * 2 : points.size()));
  for (std::size_t i = 0; i < points.size(); ++i) {
    if (stairs && i > 0)
      path << (inverted ? QPointF(points[i - 1].x(), points[i].y())
                        : QPointF(points[i].x(), points[i - 1].y()));
    path << points[i];
  }
  return path;
}

// The points of each run of points in one pixel column reduced to its first, lowest, highest and
// last, in their order.
QPolygonF ThinToColumns(const QPolygonF& path) {
  // Only consecutive points in the same rounded column form a run. The lowest point has the
  // largest screen Y, the highest the smallest.
  QPolygonF few;
  qsizetype start = 0;
  while (start < path.size()) {
    const long column = std::lround(path[start].x());
    qsizetype end = start + 1;
    qsizetype low = start;
    qsizetype high = start;
    while (end < path.size() && std::lround(path[end].x()) == column) {
      if (path[end].y() > path[low].y()) low = end;
      if (path[end].y() < path[high].y()) high = end;
      ++end;
    }
    // Example: a run of six points with y 5, 9, 1, 7, 3, 4 keeps indices 0, 1, 2 and 5, in that
    // order.
    qsizetype keep[] = {start, std::min(low, high), std::max(low, high), end - 1};
    // Adjacent repeated indices are dropped so a point is not added twice.
    for (std::size_t k = 0; k < std::size(keep); ++k)
      if (k == 0 || keep[k] != keep[k - 1]) few << path[keep[k]];
    start = end;
  }
  return few;
}

void DrawLineSeries(const TSeriesView& view, const std::vector<QPointF>& points, const TPlot& plot,
                    QPainter& painter) {
  const auto& line = std::get<TChartLineSeries>(view.Series->Part);
  const QPolygonF path = LinePath(points, line.Stairs, line.InvertedStairs);
  // Thinning applies only in 3-D, with more than two path points per pixel across and no per-point
  // colours, because thinned faces no longer match single points.
  if ((plot.Dx > 0 || plot.Dy > 0) && path.size() > 2 * plot.Front.width() &&
      !view.Series->Common.ColorEachPoint) {
    // More segments than pixels across: the ribbon through each pixel column's first, lowest,
    // highest and last point looks the same with far fewer faces.
    const QPointF d(plot.Dx, -plot.Dy);
    const QPolygonF few = ThinToColumns(path);
    painter.setPen(PenOf(line.LinePen));
    for (qsizetype k = 1; k < few.size(); ++k) {
      // With Dark3D, faces of segments going down on screen are darker.
      painter.setBrush(line.Dark3D && few[k].y() > few[k - 1].y() ? view.Color.darker(125)
                                                                  : view.Color);
      painter.drawPolygon(QPolygonF({few[k - 1], few[k], few[k] + d, few[k - 1] + d}));
    }
  } else if (plot.Dx > 0 || plot.Dy > 0) {
    // A ribbon back into the depth, one face a segment.
    const QPointF d(plot.Dx, -plot.Dy);
    painter.setPen(PenOf(line.LinePen));
    for (qsizetype k = 1; k < path.size(); ++k) {
      // The path index is clamped to the last point's index for the face colour.
      const QColor face = view.Series->Common.ColorEachPoint
                              ? view.PointColor(static_cast<std::size_t>(
                                    std::min<qsizetype>(k, qsizetype(points.size()) - 1)))
                              : view.Color;
      painter.setBrush(line.Dark3D && path[k].y() > path[k - 1].y() ? face.darker(125) : face);
      painter.drawPolygon(QPolygonF({path[k - 1], path[k], path[k] + d, path[k - 1] + d}));
    }
  } else {
    QPen pen = PenOf(line.LinePen, view.Color);
    // A line pen with no style would draw nothing flat, so a solid pen in the series colour, at
    // least 1 px wide, replaces it.
    if (pen.style() == Qt::NoPen) pen = QPen(view.Color, std::max(1, line.LinePen.Width));
    painter.setPen(pen);
    if (view.Series->Common.ColorEachPoint) {
      for (qsizetype k = 1; k < path.size(); ++k) {
        // Each segment takes the colour of the point at its end, clamped to the last point.
        pen.setColor(view.PointColor(
            static_cast<std::size_t>(std::min<qsizetype>(k, qsizetype(points.size()) - 1))));
        painter.setPen(pen);
        painter.drawLine(path[k - 1], path[k]);
      }
    } else {
      painter.drawPolyline(path);
    }
  }
  // Pointers are drawn after the line so they sit on top.
  if (line.Pointer.Visible)
    for (std::size_t i = 0; i < points.size(); ++i)
      DrawPointer(line.Pointer, view.PointColor(i), points[i], painter);
}

void DrawAreaSeries(const TSeriesView& view, const std::vector<QPointF>& points,
                    const TAxisMap& yMap, QPainter& painter) {
  const auto& area = std::get<TChartAreaSeries>(view.Series->Part);
  // Returning here keeps `path.back()` below from being reached on an empty path.
  if (points.empty()) return;
  const QPolygonF path = LinePath(points, area.Stairs, area.InvertedStairs);
  // The area reaches down to zero, or to the axis' nearer end when zero is off the axis.
  const double zero =
      yMap.Pos(std::clamp(0.0, std::min(yMap.Min, yMap.Max), std::max(yMap.Min, yMap.Max)));
  if (area.DrawArea) {
    QPolygonF shape = path;
    if (view.Base.empty()) {
      // An unstacked area closes straight down to the zero line and back.
      shape << QPointF(path.back().x(), zero) << QPointF(path.front().x(), zero);
    } else {
      // A stacked area stands on the one below it.
      std::vector<QPointF> below;
      for (std::size_t i = 0; i < points.size(); ++i)
        below.emplace_back(points[i].x(), yMap.Pos(view.Base[i]));
      const QPolygonF base = LinePath(below, area.Stairs, area.InvertedStairs);
      // The lower edge is walked backwards so the outline stays one continuous ring.
      for (qsizetype k = base.size() - 1; k >= 0; --k) shape << base[k];
    }
    // clNone means the area takes the series colour.
    const QColor color = area.AreaColor == clNone ? view.Color : ToQColor(area.AreaColor);
    painter.setPen(Qt::NoPen);
    painter.setBrush(FillBrush(color, area.AreaBrush));
    painter.drawPolygon(shape);
  }
  const QPen lines = PenOf(area.AreaLinesPen);
  if (lines.style() != Qt::NoPen) {
    painter.setPen(lines);
    // Drop lines from each point to its base, or to zero when unstacked.
    for (std::size_t i = 0; i < points.size(); ++i)
      painter.drawLine(points[i],
                       QPointF(points[i].x(), view.Base.empty() ? zero : yMap.Pos(view.Base[i])));
  }
  // The outline is drawn after the fill so the fill does not cover it.
  painter.setPen(PenOf(area.LinePen));
  painter.drawPolyline(path);
  if (area.Pointer.Visible)
    for (std::size_t i = 0; i < points.size(); ++i)
      DrawPointer(area.Pointer, view.PointColor(i), points[i], painter);
}

// Draws a mark box with `text` `length` pixels from `anchor` in the direction `dir` (a unit
// vector), with the arrow from the anchor to the box.
void DrawMark(const TChartMarks& marks, const QPointF& anchor, QPointF dir, const QString& text,
              QPainter& painter) {
  // Measures with the painter's current font, which callers set to the marks font first.
  const QFontMetrics fm(painter.font());
  const double w = fm.horizontalAdvance(text) + 6;
  const double h = fm.height() + 2;
  const QPointF end = anchor + dir * static_cast<double>(SignedLength(marks.ArrowLength));
  // The box's nearer side touches the arrow's end.
  const QPointF center(end.x() + dir.x() * w / 2, end.y() + dir.y() * h / 2);
  const QRectF box(center.x() - w / 2, center.y() - h / 2, w, h);
  // A zero arrow length draws no arrow.
  if (marks.ArrowLength != 0) {
    painter.setPen(PenOf(marks.Arrow));
    painter.drawLine(anchor, end);
  }
  // Transparent marks get neither frame nor background.
  if (!marks.Transparent) {
    painter.setPen(PenOf(marks.Frame));
    painter.setBrush(ToQColor(marks.BackColor));
    painter.drawRect(box);
  }
  painter.setPen(FontColor(marks.Font));
  // The text starts 3 px inside the box and is centred vertically by its ascent and descent.
  painter.drawText(
      QPointF(center.x() - (w - 6) / 2, center.y() + (fm.ascent() - fm.descent()) / 2.0), text);
}

// Y comes from the stack top, so stacked series are drawn at their cumulative height.
std::vector<QPointF> MappedPoints(const TSeriesView& view, const TAxisMap& xMap,
                                  const TAxisMap& yMap) {
  std::vector<QPointF> points;
  points.reserve(view.Points.size());
  for (std::size_t i = 0; i < view.Points.size(); ++i)
    points.emplace_back(xMap.Pos(view.Points[i].X), yMap.Pos(view.StackTop(i)));
  return points;
}

}  // namespace

void DrawSeries(const TSeriesView& view, const TAxisMap& xMap, const TAxisMap& yMap,
                const TPlot& plot, QPainter& painter) {
  // Pies are drawn by DrawPie, not here.
  switch (view.Kind) {
    case skBar:
    case skHorizBar:
      for (std::size_t i = 0; i < view.Points.size(); ++i)
        DrawBar(view, i, BarBox(view, i, xMap, yMap), plot, painter);
      break;
    case skLine: DrawLineSeries(view, MappedPoints(view, xMap, yMap), plot, painter); break;
    case skArea: DrawAreaSeries(view, MappedPoints(view, xMap, yMap), yMap, painter); break;
    case skPoint: {
      // A point series is its pointers.
      const auto& pointer = std::get<TChartPointSeries>(view.Series->Part).Pointer;
      const std::vector<QPointF> points = MappedPoints(view, xMap, yMap);
      for (std::size_t i = 0; i < points.size(); ++i)
        DrawPointer(pointer, view.PointColor(i), points[i], painter);
      break;
    }
    case skPie: break;
  }
}

void DrawSeriesMarks(const TSeriesView& view, const TAxisMap& xMap, const TAxisMap& yMap,
                     QPainter& painter) {
  // The caller runs this only when marks are visible. The font is set once for every mark.
  const TChartMarks& marks = view.Series->Common.Marks;
  painter.setFont(ToQFont(marks.Font));
  for (std::size_t i = 0; i < view.Points.size(); ++i) {
    const QString text = MarkText(view, i, marks.Style);
    if (view.IsBar()) {
      const TBarBox box = BarBox(view, i, xMap, yMap);
      // Away from the base, past the value's end.
      const double sign = box.V1 < box.V0 ? -1 : 1;
      DrawMark(marks, box.At(0.5, 1), box.Horizontal ? QPointF(sign, 0) : QPointF(0, sign), text,
               painter);
    } else {
      const QPointF at(xMap.Pos(view.Points[i].X), yMap.Pos(view.StackTop(i)));
      // When the axis rises on screen (P1 above P0), non-negative values put the mark above;
      // otherwise the direction flips. The test uses the raw Y, not the stack top.
      const bool up = yMap.P1 < yMap.P0 ? view.Points[i].Y >= 0 : view.Points[i].Y < 0;
      DrawMark(marks, at, QPointF(0, up ? -1 : 1), text, painter);
    }
  }
}

void DrawPie(const TKsDBChartProps& chart, const TSeriesView& view, QPainter& painter,
             const QRect& inner) {
  const auto& pie = std::get<TChartPieSeries>(view.Series->Part);
  const TChartMarks& marks = view.Series->Common.Marks;
  QRectF room(inner);
  painter.setFont(ToQFont(marks.Font));
  if (marks.Visible) {
    const QFontMetrics fm(painter.font());
    // The vertical margin leaves room for a mark and its arrow. The side margin is capped at a
    // quarter of the width.
    const double margin = fm.height() + 4 + Length(marks.ArrowLength);
    const double across =
        std::min(room.width() / 4, margin + fm.horizontalAdvance(QStringLiteral("0000000")));
    room.adjust(across, margin, -across, -margin);
  }
  const double thickness =
      chart.View3D ? room.height() * std::clamp(chart.Chart3DPercent, 1, 100) / 200.0 : 0;
  // The height shrinks so the lowered bottom layer still fits, keeping at least 2 px.
  room.setHeight(std::max(2.0, room.height() - thickness));
  double rx = room.width() / 2;
  double ry = room.height() / 2;
  // A circled pie uses the smaller radius on both axes.
  if (pie.Circled) rx = ry = std::min(rx, ry);
  // Custom radii override the fitted ones, and the circled setting too.
  if (pie.CustomXRadius > 0) rx = Length(pie.CustomXRadius);
  if (pie.CustomYRadius > 0) ry = Length(pie.CustomYRadius);
  const QPointF center = room.center();
  const double total = TotalOf(view);
  // A zero or NaN total draws nothing, since `!(total > 0)` also catches NaN.
  if (!(total > 0)) return;
  std::size_t biggest = 0;
  for (std::size_t i = 1; i < view.Points.size(); ++i)
    if (std::abs(view.Points[i].Y) > std::abs(view.Points[biggest].Y)) biggest = i;
  const auto sliceCenter = [&](std::size_t i, double middle) {
    // Only the biggest slice moves out, by the explode percent of the radii along its middle
    // angle. Example: 20 % at 90 degrees moves it up by 0.2 of the Y radius.
    if (i != biggest || pie.ExplodeBiggest <= 0) return center;
    const double rad = middle * std::numbers::pi / 180;
    const double f = std::clamp(pie.ExplodeBiggest, 0, 100) / 100.0;
    return center + QPointF(std::cos(rad) * rx * f, -std::sin(rad) * ry * f);
  };
  painter.setPen(PenOf(pie.PiePen));
  // Layer 0 is the copy shifted down by the thickness, painted first as the pie's side. A flat pie
  // paints only layer 1, the top.
  for (int layer = thickness > 0 ? 0 : 1; layer < 2; ++layer) {
    // The integer remainder keeps the sign, which `drawPie` accepts.
    double start = pie.RotationAngle % 360;
    for (std::size_t i = 0; i < view.Points.size(); ++i) {
      const double span = std::abs(view.Points[i].Y) * 360 / total;
      const QPointF c = sliceCenter(i, start + span / 2) + QPointF(0, layer == 0 ? thickness : 0);
      const QColor color = view.PointColor(i);
      painter.setBrush(layer == 0 ? (pie.Dark3D ? color.darker(140) : color) : FillBrush(color, 0));
      // QPainter takes angles in sixteenths of a degree, counter-clockwise from three o'clock.
      painter.drawPie(QRectF(c.x() - rx, c.y() - ry, 2 * rx, 2 * ry),
                      static_cast<int>(std::lround(start * 16)),
                      static_cast<int>(std::lround(span * 16)));
      start += span;
    }
  }
  if (!marks.Visible) return;
  // The marks pass repeats the slice angles the same way as the drawing passes.
  double start = pie.RotationAngle % 360;
  for (std::size_t i = 0; i < view.Points.size(); ++i) {
    const double span = std::abs(view.Points[i].Y) * 360 / total;
    const double middle = (start + span / 2) * std::numbers::pi / 180;
    const QPointF dir(std::cos(middle), -std::sin(middle));
    const QPointF c = sliceCenter(i, start + span / 2);
    // Each mark is anchored on the ellipse edge at its slice's middle angle and points outward.
    DrawMark(marks, c + QPointF(dir.x() * rx, dir.y() * ry), dir, MarkText(view, i, marks.Style),
             painter);
    start += span;
  }
}

}  // namespace ks::chart
