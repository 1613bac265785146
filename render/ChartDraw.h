#pragma once
// The pieces the chart picture is drawn from: the series as drawn (points, colours, stacking),
// the frame (background, titles, legend, walls, axes) and the series shapes and marks.
#include <QColor>
#include <QFont>
#include <QMargins>
#include <QPen>
#include <QRect>
#include <QString>
#include <QTransform>
#include <algorithm>
#include <cstdint>
#include <utility>
#include <vector>

#include "core/objects/kinds/DataKinds.h"
#include "render/ChartRenderer.h"

class QPainter;

namespace ks::chart {

// A stored length in pixels kept within what the dialogs allow (0 to 10,000), and the same for a
// length that may point either way.
inline int Length(std::int32_t value) {
  return std::clamp(value, 0, 10000);
}
inline int SignedLength(std::int32_t value) {
  return std::clamp(value, -10000, 10000);
}

// Pen and brush records as Qt pens and brushes; a hidden or clear pen is no pen.
QPen PenOf(const TChartPen& pen, const QColor& color);
QPen PenOf(const TChartPen& pen);
Qt::BrushStyle BrushStyleOf(std::uint8_t style);
QString ToQString(const std::u16string& text);
// A value as an axis label or mark shows it: through `format`, or "#,##0.###" when it is empty.
QString ValueText(const std::u16string& format, double value);

// Where an axis lies: left, right, top, bottom (the order of the chart's axes).
enum TAxisSide { asLeft, asRight, asTop, asBottom };

// Values to pixels along one axis.
struct TAxisMap {
  double Min = 0;
  double Max = 1;
  bool Log = false;
  double P0 = 0;  // the pixel of Min
  double P1 = 1;  // the pixel of Max
  double Pos(double value) const;
};

// The plot's front rectangle and the depth of the 3-D view (0 when flat).
struct TPlot {
  QRect Front;
  int Dx = 0;
  int Dy = 0;
  QRect Back() const { return Front.translated(Dx, -Dy); }
};

struct TAxisLook {
  const TChartAxis* Axis = nullptr;
  TAxisSide Side = asLeft;
  bool Shown = false;  // labels, ticks, line and title drawn
  bool Used = false;   // some series is on it
  bool DateTime = false;
  std::vector<std::pair<double, QString>> Texts;  // point labels by value
  double DataMin = 0;
  double DataMax = 0;
  TChartAxisScale Scale;
  TAxisMap Map;
  bool Vertical() const { return Side == asLeft || Side == asRight; }
  // The labels at their values, as the axis' label style picks them.
  std::vector<std::pair<double, QString>> Labels() const;
};

using TBarFields = TChartBarFields;

// One active series as it is drawn.
struct TSeriesView {
  const TDBChartSeries* Series = nullptr;
  TChartSeriesKind Kind = skLine;
  int Index = 0;  // among all the chart's series
  std::vector<TChartPoint> Points;
  QColor Color;
  // Stacked bars: the value each point's bar starts from and ends at; empty when not stacked.
  std::vector<double> Base;
  std::vector<double> Top;
  int SideIndex = 0;
  int SideCount = 1;

  bool IsBar() const { return Kind == skBar || Kind == skHorizBar; }
  const TBarFields& Bar() const;
  double StackTop(std::size_t i) const { return Top.empty() ? Points[i].Y : Top[i]; }
  double StackBase(std::size_t i) const { return Base.empty() ? Points[i].Y : Base[i]; }
  // The smallest distance between two different X values (1 when there are none), found once.
  double Step = 1;
  double MinStep() const { return Step; }
  QColor PointColor(std::size_t i) const;
};

std::vector<TSeriesView> ViewSeries(const TKsDBChartProps& chart);

// The depth of the 3-D view as it shows on the picture, for a plot `depth` pixels deep: the same
// across and up in the orthogonal view, after the rotation and elevation otherwise; none when flat.
QPoint DepthOffsets(const TKsDBChartProps& chart, int depth);
// How the 3-D view shows the plot drawn face-on about the centre of `around`: moved by the
// offsets, turned by the tilt, scaled by the zoom, and in the rotated view turned by the rotation
// and elevation and seen in perspective. The identity for a flat chart.
QTransform ViewTransform(const TKsDBChartProps& chart, const QRectF& around);

// Text of a point's mark (and of value legends) in the mark style `style`.
QString MarkText(const TSeriesView& view, std::size_t i, int style);
// The sum of the absolute values of a series' points.
double TotalOf(const TSeriesView& view);

void DrawBackground(const TKsDBChartProps& chart, QPainter& painter, const QRect& area);
// Draws a title at the top (or the foot at the bottom) of `inner` and takes its room from it.
void DrawTitle(const TChartTitle& title, QPainter& painter, QRect& inner, bool top);
// Draws the legend at its side of `inner`; takes its room when it resizes the chart.
void DrawLegend(const TKsDBChartProps& chart, const std::vector<TSeriesView>& series,
                QPainter& painter, QRect& inner);
// Fits the plot into `inner` with room for the shown axes and `marks` (the room marks need past
// the plot's edges), and sets each axis' scale and map.
TPlot LayOutPlot(const TKsDBChartProps& chart, std::vector<TAxisLook>& looks, const QMargins& marks,
                 const QRect& inner);
void DrawWalls(const TKsDBChartProps& chart, const TPlot& plot, QPainter& painter);
void DrawAxisGrid(const TAxisLook& look, const TPlot& plot, QPainter& painter);
void DrawAxisLine(const TAxisLook& look, const TPlot& plot, QPainter& painter);
void DrawSeries(const TSeriesView& view, const TAxisMap& xMap, const TAxisMap& yMap,
                const TPlot& plot, QPainter& painter);
void DrawSeriesMarks(const TSeriesView& view, const TAxisMap& xMap, const TAxisMap& yMap,
                     QPainter& painter);
void DrawPie(const TKsDBChartProps& chart, const TSeriesView& view, QPainter& painter,
             const QRect& inner);

}  // namespace ks::chart
