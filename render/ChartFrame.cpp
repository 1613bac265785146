// The chart's frame: background, titles, legend, walls and axes.
#include <QFontMetrics>
#include <QLinearGradient>
#include <QPainter>
#include <QPolygon>
#include <QRadialGradient>
#include <algorithm>
#include <cmath>

#include "core/objects/kinds/PlatformBytes.h"
#include "core/text/DateFormat.h"
#include "core/text/NumberFormat.h"
#include "render/ChartDraw.h"
#include "render/Color.h"
#include "render/Font.h"
#include "render/Gradient.h"

namespace ks::chart {

QPen PenOf(const TChartPen& pen, const QColor& color) {
  // Solid, dash, dot, dash-dot, dash-dot-dot, clear, inside frame.
  if (!pen.Visible || pen.Style == 5) return Qt::NoPen;
  static constexpr Qt::PenStyle kStyles[] = {Qt::SolidLine, Qt::DashLine, Qt::DotLine,
                                             Qt::DashDotLine, Qt::DashDotDotLine};
  // A stored width of 0 or less still draws a 1-pixel line; anything over 100 is drawn 100 wide.
  QPen result(color, std::clamp(pen.Width, 1, 100));
  // Styles 0 to 4 index the table directly; 6 (inside frame) and any higher value draw solid.
  result.setStyle(pen.Style < 5 ? kStyles[pen.Style] : Qt::SolidLine);
  return result;
}

QPen PenOf(const TChartPen& pen) {
  return PenOf(pen, ToQColor(pen.Color));
}

Qt::BrushStyle BrushStyleOf(std::uint8_t style) {
  // Solid, clear, horizontal, vertical, forward diagonal, backward diagonal, cross, diagonal cross.
  static constexpr Qt::BrushStyle kStyles[] = {
      Qt::SolidPattern, Qt::NoBrush,      Qt::HorPattern,   Qt::VerPattern,
      Qt::FDiagPattern, Qt::BDiagPattern, Qt::CrossPattern, Qt::DiagCrossPattern};
  // Any style of 8 or above falls back to a solid fill.
  return style < std::size(kStyles) ? kStyles[style] : Qt::SolidPattern;
}

QString ToQString(const std::u16string& text) {
  return QString::fromUtf16(text.data(), static_cast<qsizetype>(text.size()));
}

QString ValueText(const std::u16string& format, double value) {
  // The default format is applied here, so every caller without its own format shows values the
  // same way.
  return ToQString(FormatFloat(format.empty() ? std::u16string_view(u"#,##0.###") : format, value));
}

double TAxisMap::Pos(double value) const {
  double t;
  // On a log axis t is the fraction of the decades from Min to Max. A value of 0 or below gets -1,
  // one whole axis length before the Min end.
  if (Log) {
    t = value > 0 ? (std::log10(value) - std::log10(Min)) / (std::log10(Max) - std::log10(Min))
                  : -1;
  } else {
    // Linear example: Min 0, Max 10, P0 300, P1 100, value 5 gives t 0.5 and pixel 200.
    t = (value - Min) / (Max - Min);
  }
  // A zero-length range, or a log range whose Min is 0 or below, gives an infinite or undefined t;
  // such values land on P0.
  if (!std::isfinite(t)) t = 0;
  // Far-away values stay within what a painter can take.
  t = std::clamp(t, -100.0, 100.0);
  return P0 + t * (P1 - P0);
}

std::vector<std::pair<double, QString>> TAxisLook::Labels() const {
  std::vector<std::pair<double, QString>> labels;
  // Axis must be set. Labels switched off, or style 1, give no labels at all.
  if (!Axis->Labels) return labels;
  const std::uint8_t style = Axis->LabelStyle;  // auto, none, value, mark, text
  if (style == 1) return labels;
  // Styles 3 and 4 always use the point labels, and style 0 uses them whenever any exist. Only
  // those inside the scale's current range are kept.
  const bool useTexts = style == 3 || style == 4 || (style == 0 && !Texts.empty());
  if (useTexts) {
    for (const auto& [value, text] : Texts)
      if (value >= Scale.Minimum && value <= Scale.Maximum) labels.emplace_back(value, text);
    return labels;
  }
  for (double v : Scale.LabelValues()) {
    QString text;
    if (DateTime) {
      // A date-time format that cannot be applied throws, and the value is then shown as a plain
      // number rather than losing its label.
      try {
        text = ToQString(FormatDateTime(Axis->DateTimeFormat, v));
      } catch (...) {
        text = ValueText(Axis->AxisValuesFormat, v);
      }
    } else {
      text = ValueText(Axis->AxisValuesFormat, v);
    }
    labels.emplace_back(v, text);
  }
  return labels;
}

namespace {

// Fills `rect` with a colour and an optional hatch of a brush record over it.
void FillWithBrush(QPainter& painter, const QRect& rect, TColor color, const TChartBrush& brush) {
  // The colour is laid down first, and a hatch is drawn over it in the brush's colour. With no
  // colour and a solid brush, the brush's colour fills instead. With no colour and a clear brush,
  // nothing is painted.
  if (color != clNone) painter.fillRect(rect, ToQColor(color));
  const Qt::BrushStyle style = BrushStyleOf(brush.Style);
  if (style != Qt::SolidPattern && style != Qt::NoBrush)
    painter.fillRect(rect, QBrush(ToQColor(brush.Color), style));
  else if (color == clNone && style == Qt::SolidPattern)
    painter.fillRect(rect, ToQColor(brush.Color));
}

void FillPolygon(QPainter& painter, const QPolygon& polygon, const QBrush& brush, const QPen& pen) {
  painter.setBrush(brush);
  painter.setPen(pen);
  painter.drawPolygon(polygon);
}

QStringList TitleLines(const std::u16string& text) {
  QString all = ToQString(text);
  // Windows line ends become one break, so splitting on LF leaves no stray CR at line ends.
  all.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  return all.split(u'\n');
}

// Draws `text` with its middle at `center`, turned `angle` degrees counter-clockwise.
void DrawTurnedText(QPainter& painter, const QPointF& center, int angle, const QString& text) {
  // Drawn at its baseline: much cheaper than laying the text out in a box.
  const QFontMetrics fm(painter.font());
  // The offset puts the text's middle on the origin: half its advance to the left, and half of
  // ascent minus descent downward from the baseline. Example: advance 40, ascent 10, descent 2
  // gives (-20, 4).
  const QPointF start(-fm.horizontalAdvance(text) / 2.0, (fm.ascent() - fm.descent()) / 2.0);
  // Any multiple of 360, negative ones included, skips the save, translate and rotate.
  if (angle % 360 == 0) {
    painter.drawText(start + center, text);
    return;
  }
  painter.save();
  painter.translate(center);
  // Positive angles in Qt turn clockwise on the y-down picture, so the angle is negated to turn
  // the text counter-clockwise.
  painter.rotate(-angle);
  painter.drawText(start, text);
  painter.restore();
}

}  // namespace

void DrawBackground(const TKsDBChartProps& chart, QPainter& painter, const QRect& area) {
  if (chart.GradientVisible) {
    const TColor a = chart.GradientStartColor;
    const TColor b = chart.GradientEndColor;
    // Top-bottom, bottom-top, left-right, right-left, from the centre, from the top left, from
    // the bottom left.
    switch (chart.GradientDirection) {
      // Directions 0 to 3 map in order to FillGradient's kinds 1 to 4.
      case 0: FillGradient(painter, 1, a, area, b); break;
      case 1: FillGradient(painter, 2, a, area, b); break;
      case 2: FillGradient(painter, 3, a, area, b); break;
      case 3: FillGradient(painter, 4, a, area, b); break;
      case 4: {
        // A radius of half the diagonal lets the end colour reach exactly the corners.
        QRadialGradient g(QRectF(area).center(), std::hypot(area.width(), area.height()) / 2);
        g.setColorAt(0, ToQColor(a));
        g.setColorAt(1, ToQColor(b));
        painter.fillRect(area, g);
        break;
      }
      default: {
        // Direction 5 runs from the top left to the bottom right. Direction 6, and any other
        // value, runs from the bottom left to the top right.
        const bool fromTop = chart.GradientDirection == 5;
        QLinearGradient g(fromTop ? area.topLeft() : area.bottomLeft(),
                          fromTop ? area.bottomRight() : area.topRight());
        g.setColorAt(0, ToQColor(a));
        g.setColorAt(1, ToQColor(b));
        painter.fillRect(area, g);
        break;
      }
    }
  } else {
    painter.fillRect(area, ToQColor(chart.Color));
  }
  if (chart.BorderStyle == kBorderSingle) {
    painter.setPen(QPen(Qt::black, 1));
    painter.setBrush(Qt::NoBrush);
    // The rectangle is pulled in by one pixel on the right and bottom so the 1-pixel outline stays
    // inside the area.
    painter.drawRect(area.adjusted(0, 0, -1, -1));
  }
}

void DrawTitle(const TChartTitle& title, QPainter& painter, QRect& inner, bool top) {
  if (!title.Visible || title.Text.empty()) return;
  const QStringList lines = TitleLines(title.Text);
  painter.setFont(ToQFont(title.Font));
  const QFontMetrics fm(painter.font());
  int textWidth = 0;
  for (const QString& line : lines) textWidth = std::max(textWidth, fm.horizontalAdvance(line));
  // Each line takes one font height, with 2 pixels of padding above and below the block. Two
  // 15-pixel lines make a 34-pixel box.
  const int height = static_cast<int>(lines.size()) * fm.height() + 4;
  // With AdjustFrame the box hugs the widest line plus 4 pixels on each side, but never gets wider
  // than inner.
  const int width = title.AdjustFrame ? std::min(inner.width(), textWidth + 8) : inner.width();
  int left = inner.left();
  if (title.Alignment == kAlignRight) left = inner.right() + 1 - width;
  if (title.Alignment == kAlignCenter) left = inner.left() + (inner.width() - width) / 2;
  const QRect box(left, top ? inner.top() : inner.bottom() + 1 - height, width, height);
  // A transparent title draws no shadow, fill or frame, yet still takes its room at the end.
  if (!title.Transparent) {
    if (const int shadow = Length(title.Shadow.Size); shadow > 0)
      painter.fillRect(box.translated(shadow, shadow), ToQColor(title.Shadow.Color));
    FillWithBrush(painter, box, title.Color, title.Brush);
    painter.setPen(PenOf(title.Frame));
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(box.adjusted(0, 0, -1, -1));
  }
  painter.setPen(FontColor(title.Font));
  const int align = title.Alignment == kAlignRight    ? Qt::AlignRight
                    : title.Alignment == kAlignCenter ? Qt::AlignHCenter
                                                      : Qt::AlignLeft;
  // Each line gets its own row, inset 4 pixels from the box's sides and 2 from its top.
  for (qsizetype i = 0; i < lines.size(); ++i)
    painter.drawText(QRect(box.left() + 4, box.top() + 2 + static_cast<int>(i) * fm.height(),
                           box.width() - 8, fm.height()),
                     align | Qt::AlignVCenter, lines[i]);
  // Inner loses the box plus a 4-pixel gap. Example: a 34-pixel box at top 10 ends at 43, so
  // inner's top becomes 48.
  if (top)
    inner.setTop(box.bottom() + 1 + 4);
  else
    inner.setBottom(box.top() - 1 - 4);
}

namespace {

struct TLegendEntry {
  QString Text;
  QColor Color;
};

QString LegendValueText(const TSeriesView& view, std::size_t i, std::uint8_t textStyle,
                        double total) {
  const TChartSeriesCommon& c = view.Series->Common;
  const TChartPoint& p = view.Points[i];
  const QString label = ToQString(p.Label);
  const QString value = ValueText(c.ValueFormat, p.Y);
  // The percent is the point's share of the absolute total, and 0 when the total is 0. Example:
  // total 200 and Y of -50 give 25.
  const QString percent =
      ValueText(c.PercentFormat.empty() ? std::u16string(u"##0.## %") : c.PercentFormat,
                total > 0 ? std::abs(p.Y) * 100 / total : 0);
  // Plain, left value, right value, left percent, right percent, X value.
  switch (textStyle) {
    case 1: return value + u' ' + label;
    case 2: return label + u' ' + value;
    case 3: return percent + u' ' + label;
    case 4: return label + u' ' + percent;
    case 5: return ValueText(c.ValueFormat, p.X) + u' ' + label;
    // Plain text is the point's label, or its value when the label is empty.
    default: return label.isEmpty() ? value : label;
  }
}

// The legend's entries in order, at most `limit` of them.
std::vector<TLegendEntry> LegendEntries(const TKsDBChartProps& chart,
                                        const std::vector<TSeriesView>& series, std::size_t limit) {
  std::vector<TLegendEntry> entries;
  std::vector<const TSeriesView*> shown;
  for (const TSeriesView& view : series)
    if (view.Series->Common.ShowInLegend) shown.push_back(&view);
  if (shown.empty()) return entries;
  const TChartLegend& legend = chart.Legend;
  // Automatic, series names, series values, last values.
  int style = legend.LegendStyle;
  // Automatic shows values when only one series is shown or the first shown series is a pie;
  // otherwise it shows series names.
  if (style == 0) style = shown.size() == 1 || shown.front()->Kind == skPie ? 2 : 1;
  if (style == 2) {
    const TSeriesView& view = *shown.front();
    const double total = TotalOf(view);
    // A negative FirstValue counts as 0. A first point past the last one leaves the legend empty.
    std::size_t first = static_cast<std::size_t>(std::max(0, legend.FirstValue));
    std::size_t end = view.Points.size();
    // An inverted legend lists from the last point back.
    if (legend.Inverted)
      first = std::max(first, end > limit ? end - limit : 0);
    else
      end = std::min(end, first + limit);
    for (std::size_t i = first; i < end; ++i)
      entries.push_back({LegendValueText(view, i, legend.TextStyle, total), view.PointColor(i)});
  } else {
    for (const TSeriesView* view : shown) {
      QString text = ToQString(view->Series->Common.Title);
      if (style == 3 && !view->Points.empty()) {
        const TChartPoint& last = view->Points.back();
        const QString value = ValueText(view->Series->Common.ValueFormat, last.Y);
        // Text styles 2 and 4 put the last value after the title; every other style puts it
        // before.
        text = legend.TextStyle == 2 || legend.TextStyle == 4 ? text + u' ' + value
                                                              : value + u' ' + text;
      }
      entries.push_back({text, view->Color});
    }
  }
  if (legend.Inverted) std::reverse(entries.begin(), entries.end());
  // Series entries are not limited in the loop, so they are cut here. After inverting, the cut
  // keeps the last series.
  if (entries.size() > limit) entries.resize(limit);
  return entries;
}

}  // namespace

void DrawLegend(const TKsDBChartProps& chart, const std::vector<TSeriesView>& series,
                QPainter& painter, QRect& inner) {
  const TChartLegend& legend = chart.Legend;
  if (!legend.Visible) return;
  painter.setFont(ToQFont(legend.Font));
  const QFontMetrics fm(painter.font());
  // No more entries than rows fit (or, side by side, than the narrowest entries fit).
  const std::size_t limit = static_cast<std::size_t>(
      std::max(1, legend.Alignment < 2 ? (inner.height() - 4) / (fm.height() + 2)
                                       : inner.width() / (2 * fm.height())));
  std::vector<TLegendEntry> entries = LegendEntries(chart, series, limit);
  if (entries.empty()) return;
  int textWidth = 0;
  for (const TLegendEntry& e : entries)
    textWidth = std::max(textWidth, fm.horizontalAdvance(e.Text));
  const int rowHeight = fm.height() + 2;
  // The colour swatch is ColorWidth percent of the widest text, but never narrower than one line
  // height.
  const int symbolWidth =
      std::max(fm.height(), std::clamp(legend.ColorWidth, 0, 100) * textWidth / 100);
  // Each entry is swatch plus text, with 4 pixels before, between and after them.
  const int entryWidth = 4 + symbolWidth + 4 + textWidth + 4;
  const bool vertical = legend.Alignment < 2;  // left, right, top, bottom
  const int gap = 6 + Length(legend.HorizMargin);
  QRect box;
  if (vertical) {
    const int rows =
        std::min(static_cast<int>(entries.size()), std::max(1, (inner.height() - 4) / rowHeight));
    entries.resize(static_cast<std::size_t>(rows));
    // A side legend never takes more than half of inner's width, so long texts are clipped in
    // their cells.
    const int width = std::min(entryWidth, inner.width() / 2);
    const int height = rows * rowHeight + 4;
    // TopPos slides the box down by that percent of the height left over: 0 at the top, 100 at the
    // bottom.
    const int top = inner.top() +
                    std::clamp(legend.TopPos, 0, 100) * std::max(0, inner.height() - height) / 100;
    box =
        QRect(legend.Alignment == 0 ? inner.left() : inner.right() + 1 - width, top, width, height);
  } else {
    // Entries that do not fit side by side are dropped, and the row is centred across inner.
    const int fit = std::max(1, inner.width() / std::max(1, entryWidth));
    if (static_cast<int>(entries.size()) > fit) entries.resize(static_cast<std::size_t>(fit));
    const int width = static_cast<int>(entries.size()) * entryWidth + 4;
    const int height = rowHeight + 4;
    box = QRect(inner.left() + (inner.width() - width) / 2,
                legend.Alignment == 2 ? inner.top() : inner.bottom() + 1 - height, width, height);
  }
  if (const int shadow = Length(legend.ShadowSize); shadow > 0)
    painter.fillRect(box.translated(shadow, shadow), ToQColor(legend.ShadowColor));
  painter.fillRect(box, ToQColor(legend.Color));
  // No brush, so the swatch outlines and the frame drawn below are outlines only.
  painter.setBrush(Qt::NoBrush);
  for (std::size_t i = 0; i < entries.size(); ++i) {
    const int n = static_cast<int>(i);
    // Cells are 2 pixels inside the box, stacked for a side legend and laid side by side
    // otherwise.
    const QRect cell =
        vertical ? QRect(box.left() + 2, box.top() + 2 + n * rowHeight, box.width() - 4, rowHeight)
                 : QRect(box.left() + 2 + n * entryWidth, box.top() + 2, entryWidth, rowHeight);
    const QRect symbol(cell.left() + 2, cell.top() + 2, symbolWidth, rowHeight - 4);
    painter.fillRect(symbol, entries[i].Color);
    painter.setPen(QPen(Qt::black, 1));
    painter.drawRect(symbol.adjusted(0, 0, -1, -1));
    painter.setPen(FontColor(legend.Font));
    painter.drawText(
        QRect(symbol.right() + 5, cell.top(), cell.right() - symbol.right() - 5, rowHeight),
        Qt::AlignLeft | Qt::AlignVCenter, entries[i].Text);
    // A dividing line goes before every entry but the first, along its cell's top edge or left
    // edge.
    if (i > 0) {
      painter.setPen(PenOf(legend.DividingLines));
      if (vertical)
        painter.drawLine(box.left(), cell.top(), box.right(), cell.top());
      else
        painter.drawLine(cell.left(), box.top(), cell.left(), box.bottom());
    }
  }
  painter.setPen(PenOf(legend.Frame));
  painter.drawRect(box.adjusted(0, 0, -1, -1));
  // Without ResizeChart the legend is drawn over the chart and inner keeps its size.
  if (!legend.ResizeChart) return;
  switch (legend.Alignment) {
    // Inner loses the box and a gap of 6 pixels plus HorizMargin, on the legend's side.
    case 0: inner.setLeft(box.right() + 1 + gap); break;
    case 1: inner.setRight(box.left() - 1 - gap); break;
    case 2: inner.setTop(box.bottom() + 1 + gap); break;
    default: inner.setBottom(box.top() - 1 - gap); break;
  }
}

namespace {

// The widest label text an axis would show over its data, without knowing its increment yet.
int WidestLabel(const TAxisLook& look, const QFontMetrics& fm) {
  // The width of one "0" is the floor, so an axis with no labels still reserves some room.
  int widest = fm.horizontalAdvance(QStringLiteral("0"));
  if (!look.Texts.empty()) {
    for (const auto& [value, text] : look.Texts)
      widest = std::max(widest, fm.horizontalAdvance(text));
    return widest;
  }
  // The probe scale is worked out as if the axis were 1 pixel long with 1-pixel labels. Its
  // increment is then forced to an eighth of the range, so the labels sample the whole range
  // whatever the final size turns out to be.
  TAxisLook probe = look;
  probe.Scale = ChartAxisScale(*look.Axis, look.DataMin, look.DataMax, 1, 1);
  probe.Scale.Increment = (probe.Scale.Maximum - probe.Scale.Minimum) / 8;
  for (const auto& [value, text] : probe.Labels())
    widest = std::max(widest, fm.horizontalAdvance(text));
  return widest;
}

// The part of the plot's length an axis spans: from its start to its end position (percent of
// the plot from the axis' origin), at least one percent long.
std::pair<double, double> AxisSpan(const TChartAxis& axis) {
  const double start =
      std::isfinite(axis.StartPosition) ? std::clamp(axis.StartPosition, 0.0, 99.0) : 0.0;
  const double end =
      std::isfinite(axis.EndPosition) ? std::clamp(axis.EndPosition, start + 1, 100.0) : 100.0;
  return {start / 100, end / 100};
}

int TitleRoom(const TChartAxis& axis, bool vertical) {
  if (axis.Title.Caption.empty()) return 0;
  // An explicit TitleSize wins over any measurement.
  if (axis.TitleSize > 0) return Length(axis.TitleSize);
  const QFontMetrics fm(ToQFont(axis.Title.Font));
  // Across is true when the title's text runs along the axis, such as an unturned title under a
  // horizontal axis or one turned 90 degrees beside a vertical axis. It then needs only one line
  // height; otherwise it needs its whole width. Either way 4 pixels are added.
  const bool across = (axis.Title.Angle % 180 != 0) == vertical;
  return (across ? fm.height() : fm.horizontalAdvance(ToQString(axis.Title.Caption))) + 4;
}

}  // namespace

TPlot LayOutPlot(const TKsDBChartProps& chart, std::vector<TAxisLook>& looks, const QMargins& marks,
                 const QRect& inner) {
  // Both arrays are indexed by TAxisSide, so looks must hold the four axes in left, right, top,
  // bottom order.
  std::array<int, 4> room{};  // left, right, top, bottom
  std::array<int, 4> widest{};
  for (std::size_t a = 0; a < looks.size(); ++a) {
    const TAxisLook& look = looks[a];
    if (!look.Used) continue;
    const QFontMetrics fm(ToQFont(look.Axis->LabelsFont));
    widest[a] = WidestLabel(look, fm);
    // The widest label is found for hidden but used axes too, because it drives the label spacing
    // below, and for the bottom axis the right margin as well.
    if (!look.Shown) continue;
    int labels = 0;
    if (look.Axis->Labels && look.Axis->LabelStyle != 1)
      labels = look.Axis->LabelsSize > 0 ? Length(look.Axis->LabelsSize)
                                         : (look.Vertical() ? widest[a] : fm.height());
    // Room across an axis is tick length, a 3-pixel gap, labels, title and 2 more pixels.
    // DrawAxisLine places its labels and title on the same sums.
    room[a] =
        Length(look.Axis->TickLength) + 3 + labels + TitleRoom(*look.Axis, look.Vertical()) + 2;
  }
  const int smallFont = QFontMetrics(ToQFont(looks[asBottom].Axis->LabelsFont)).height();
  // A side with no room still gets a margin: half a bottom-label line at the top and bottom, and
  // at the right at least 8 pixels or half the widest bottom label, so the last label's half past
  // the plot is not cut. The left side gets none.
  QRect plot = inner.adjusted(room[asLeft], room[asTop] ? room[asTop] : smallFont / 2,
                              -(room[asRight] ? room[asRight] : std::max(8, widest[asBottom] / 2)),
                              -(room[asBottom] ? room[asBottom] : smallFont / 2));
  plot = plot.marginsRemoved(marks);
  // The plot is kept at least 2 by 2 pixels, so an axis length never drops to 0.
  if (plot.width() < 2) plot.setWidth(2);
  if (plot.height() < 2) plot.setHeight(2);
  TPlot result;
  result.Front = plot;
  if (chart.View3D) {
    // The depth is Chart3DPercent of half the plot's shorter side. Example: a 400 by 300 plot at
    // 50 percent gets 75 pixels.
    const int depth =
        std::clamp(chart.Chart3DPercent, 1, 100) * std::min(plot.width(), plot.height()) / 200;
    const QPoint offsets = DepthOffsets(chart, depth);
    result.Dx = offsets.x();
    result.Dy = offsets.y();
    // The front shrinks by Dy at the top and Dx at the right, so the back rectangle, moved up and
    // right, stays within the plot.
    result.Front = plot.adjusted(0, result.Dy, -result.Dx, 0);
  }
  const QRect& f = result.Front;
  for (std::size_t a = 0; a < looks.size(); ++a) {
    TAxisLook& look = looks[a];
    const QFontMetrics fm(ToQFont(look.Axis->LabelsFont));
    // Labels need their own height (vertical axes) or the widest label plus 4 (horizontal axes),
    // stretched by LabelsSeparation percent. Example: a 14-pixel font with a separation of 50
    // needs 21 pixels.
    const int separation = 100 + std::clamp(look.Axis->LabelsSeparation, 0, 1000);
    const int labelPixels =
        look.Vertical() ? fm.height() * separation / 100 : widest[a] * separation / 100 + 4;
    const auto [start, end] = AxisSpan(*look.Axis);
    const int length =
        std::max(1, static_cast<int>((look.Vertical() ? f.height() : f.width()) * (end - start)));
    look.Scale = ChartAxisScale(*look.Axis, look.DataMin, look.DataMax, length, labelPixels);
    look.Map.Min = look.Scale.Minimum;
    look.Map.Max = look.Scale.Maximum;
    look.Map.Log = look.Scale.Logarithmic;
    // Vertical axes run upward from the front's bottom edge, so their span is negative. Example:
    // top 50, height 200 and a span of 0.25 to 1 map Min to 200 and Max to 50.
    const double origin = look.Vertical() ? f.top() + f.height() : f.left();
    const double span = look.Vertical() ? -f.height() : f.width();
    const double low = origin + span * start;
    const double high = origin + span * end;
    // An inverted axis swaps the pixel ends, so Min lands at the far end.
    look.Map.P0 = look.Axis->Inverted ? high : low;
    look.Map.P1 = look.Axis->Inverted ? low : high;
  }
  return result;
}

void DrawWalls(const TKsDBChartProps& chart, const TPlot& plot, QPainter& painter) {
  const QRect back = plot.Back();
  // The darken percent goes to QColor::darker: 100 leaves the colour as it is. Only Dark3D walls
  // are darkened, with the left wall at 115 and the bottom at 130.
  const auto paintWall = [&](const TChartWall& wall, const QPolygon& shape, int darken) {
    if (wall.Transparent) return;
    QBrush brush(Qt::NoBrush);
    if (wall.Color != clNone) {
      QColor color = ToQColor(wall.Color);
      if (wall.Dark3D && darken > 100) color = color.darker(darken);
      brush = QBrush(color);
    }
    // The fill, the hatch and the outline are drawn as three passes over the same polygon, so the
    // hatch lies over the colour and the pen over both.
    FillPolygon(painter, shape, brush, Qt::NoPen);
    const Qt::BrushStyle hatch = BrushStyleOf(wall.Brush.Style);
    if (hatch != Qt::SolidPattern && hatch != Qt::NoBrush)
      FillPolygon(painter, shape, QBrush(ToQColor(wall.Brush.Color), hatch), Qt::NoPen);
    FillPolygon(painter, shape, Qt::NoBrush, PenOf(wall.Pen));
  };
  const auto rectShape = [](const QRect& r) {
    // The right and bottom edges are taken one pixel out, so the polygon covers the whole
    // inclusive rectangle.
    return QPolygon({r.topLeft(), QPoint(r.right() + 1, r.top()),
                     QPoint(r.right() + 1, r.bottom() + 1), QPoint(r.left(), r.bottom() + 1)});
  };
  // A flat chart has just the back wall, painted on the front rectangle.
  if (plot.Dx == 0 && plot.Dy == 0) {
    paintWall(chart.BackWall, rectShape(plot.Front), 100);
    return;
  }
  // In 3-D, switching the walls off hides all three walls, the back wall too.
  if (!chart.View3DWalls) return;
  const QRect& f = plot.Front;
  const QPoint fBottomLeft(f.left(), f.bottom() + 1);
  const QPoint fBottomRight(f.right() + 1, f.bottom() + 1);
  const QPoint bBottomLeft(back.left(), back.bottom() + 1);
  const QPoint bBottomRight(back.right() + 1, back.bottom() + 1);
  paintWall(chart.BackWall, rectShape(back), 100);
  // The left wall joins the front's left edge to the back's left edge, and the bottom wall joins
  // the two bottom edges.
  paintWall(chart.LeftWall, QPolygon({f.topLeft(), back.topLeft(), bBottomLeft, fBottomLeft}), 115);
  paintWall(chart.BottomWall, QPolygon({fBottomLeft, bBottomLeft, bBottomRight, fBottomRight}),
            130);
}

void DrawAxisGrid(const TAxisLook& look, const TPlot& plot, QPainter& painter) {
  const QRect& f = plot.Front;
  const QRect back = plot.Back();
  // One grid line at pixel `p` along the axis: across the back wall, and in 3-D over the left or
  // bottom wall from the front.
  const auto gridLine = [&](int p) {
    // A vertical axis' grid lines run across: one horizontal line on the back wall, raised by Dy,
    // and in 3-D a slanted line over the left wall. A horizontal axis draws the matching vertical
    // lines, shifted by Dx, with slanted lines over the bottom wall.
    if (look.Vertical()) {
      if (plot.Dx) painter.drawLine(f.left(), p, f.left() + plot.Dx, p - plot.Dy);
      painter.drawLine(back.left(), p - plot.Dy, back.right(), p - plot.Dy);
    } else {
      if (plot.Dy) painter.drawLine(p, f.bottom(), p + plot.Dx, f.bottom() - plot.Dy);
      painter.drawLine(p + plot.Dx, back.top(), p + plot.Dx, back.bottom());
    }
  };
  std::vector<int> positions;
  for (const auto& label : look.Labels())
    positions.push_back(static_cast<int>(std::lround(look.Map.Pos(label.first))));
  // The minor grid between the labels, under the major grid.
  const QPen minor = PenOf(look.Axis->MinorGrid);
  const int minorCount = std::clamp(look.Axis->MinorTickCount, 0, 100);
  // Minor lines are evenly spaced in pixels between neighbouring labels, so a log axis gets none.
  // Example: labels at 100 and 200 with 4 minor lines put them at 120, 140, 160 and 180.
  if (minor.style() != Qt::NoPen && minorCount > 0 && !look.Scale.Logarithmic) {
    painter.setPen(minor);
    for (std::size_t i = 0; i + 1 < positions.size(); ++i)
      for (int k = 1; k <= minorCount; ++k)
        gridLine(positions[i] + (positions[i + 1] - positions[i]) * k / (minorCount + 1));
  }
  const QPen pen = PenOf(look.Axis->Grid);
  // A hidden major grid still leaves the minor grid already drawn.
  if (pen.style() == Qt::NoPen) return;
  painter.setPen(pen);
  for (int p : positions) gridLine(p);
}

void DrawAxisLine(const TAxisLook& look, const TPlot& plot, QPainter& painter) {
  const TChartAxis& axis = *look.Axis;
  const QRect& f = plot.Front;
  // The axis' line and which way is out of the plot.
  const bool before = look.Side == asLeft || look.Side == asTop;
  // Out is -1 for left and top axes, so ticks and labels go away from the plot on every side.
  const int out = before ? -1 : 1;
  // The position moves the axis into the plot, in percent of the plot's size across the axis.
  const double position =
      std::isfinite(axis.PositionPercent) ? std::clamp(axis.PositionPercent, -100.0, 100.0) : 0.0;
  // PositionPercent moves the axis into the plot by that share of the plot's size across it.
  // Example: a left axis at 25 percent on a 400-pixel-wide plot moves 100 pixels to the right.
  const int shift =
      static_cast<int>(std::lround(position * (look.Vertical() ? f.width() : f.height()) / 100));
  // Right and bottom axes sit one pixel past the front, just outside its inclusive edge.
  const int at = (look.Vertical() ? (before ? f.left() : f.right() + 1)
                                  : (before ? f.top() : f.bottom() + 1)) -
                 out * shift;
  const bool vertical = look.Vertical();
  // Along is the coordinate along the axis and across the one perpendicular to it, so one set of
  // calls serves both orientations.
  const auto line = [&](int along0, int along1, int across0, int across1) {
    if (vertical)
      painter.drawLine(across0, along0, across1, along1);
    else
      painter.drawLine(along0, across0, along1, across1);
  };
  const int start = static_cast<int>(std::lround(look.Map.P0));
  const int end = static_cast<int>(std::lround(look.Map.P1));
  painter.setPen(PenOf(axis.Axis));
  line(start, end, at, at);

  const std::vector<std::pair<double, QString>> labels = look.Labels();
  std::vector<int> positions;
  for (const auto& label : labels)
    positions.push_back(static_cast<int>(std::lround(look.Map.Pos(label.first))));
  painter.setPen(PenOf(axis.Ticks));
  // Outer ticks point away from the plot; inner ticks, drawn only when they have a length, point
  // into it.
  for (int p : positions) line(p, p, at, at + out * Length(axis.TickLength));
  if (Length(axis.TickInnerLength) > 0) {
    painter.setPen(PenOf(axis.TicksInner));
    for (int p : positions) line(p, p, at, at - out * Length(axis.TickInnerLength));
  }
  const int minorCount = std::clamp(axis.MinorTickCount, 0, 100);
  // Minor ticks need at least two labels to lie between.
  if (minorCount > 0 && Length(axis.MinorTickLength) > 0 && positions.size() > 1 &&
      !look.Scale.Logarithmic) {
    painter.setPen(PenOf(axis.MinorTicks));
    for (std::size_t i = 0; i + 1 < positions.size(); ++i)
      for (int k = 1; k <= minorCount; ++k) {
        const int p = positions[i] + (positions[i + 1] - positions[i]) * k / (minorCount + 1);
        line(p, p, at, at + out * Length(axis.MinorTickLength));
      }
  }

  painter.setFont(ToQFont(axis.LabelsFont));
  const QFontMetrics fm(painter.font());
  painter.setPen(FontColor(axis.LabelsFont));
  // The gap of tick length plus 3 matches the room LayOutPlot set aside, so labels start just past
  // the ticks.
  const int labelGap = Length(axis.TickLength) + 3;
  int labelRoom = 0;
  for (std::size_t i = 0; i < labels.size(); ++i) {
    const QString& text = labels[i].second;
    const int w = fm.horizontalAdvance(text);
    labelRoom = std::max(labelRoom, vertical ? w : fm.height());
    QPointF center;
    if (vertical)
      center = QPointF(at + out * (labelGap + w / 2.0), positions[i]);
    else
      center = QPointF(positions[i], at + out * (labelGap + fm.height() / 2.0));
    DrawTurnedText(painter, center, axis.LabelsAngle, text);
  }
  // An explicit LabelsSize overrides the measured label room, as it does in LayOutPlot, so the
  // title lands where room was made for it.
  if (axis.LabelsSize > 0) labelRoom = Length(axis.LabelsSize);
  if (!axis.Title.Caption.empty()) {
    painter.setFont(ToQFont(axis.Title.Font));
    painter.setPen(FontColor(axis.Title.Font));
    const QFontMetrics tfm(painter.font());
    const QString caption = ToQString(axis.Title.Caption);
    const int room = TitleRoom(axis, vertical);
    const double middle = (look.Map.P0 + look.Map.P1) / 2;
    // The title is centred along the middle of the axis' pixel span, and across in its own room
    // past the labels plus 2 pixels.
    const double away = at + out * (labelGap + labelRoom + 2 + room / 2.0);
    DrawTurnedText(painter, vertical ? QPointF(away, middle) : QPointF(middle, away),
                   axis.Title.Angle, caption);
  }
}

}  // namespace ks::chart
