#pragma once
// The picture of a chart: background, title and foot, legend, walls, axes and the series (bar,
// horizontal bar, line, area, point, pie) with their marks, flat or in the orthogonal 3-D view.
// Pure QPainter on any paint device: no widgets and no shared mutable state, so charts can be
// drawn from any thread at once.
//
// Conventions the picture follows:
// - A series draws the points it holds; a series without points whose source is its data text
//   draws the points parsed from that text.
// - A series without its own colour (clNone) takes the palette colour of its index; a pie, and a
//   series that colours each point, takes the palette colour of each point's index.
// - Pie slices start at RotationAngle degrees counter-clockwise from three o'clock and follow
//   each other counter-clockwise in the order of the points.
#include <QImage>
#include <QRect>
#include <QSize>
#include <vector>

#include "core/model/Colors.h"

class QPainter;

namespace ks {

struct TKsDBChartProps;
struct TChartAxis;

// The colour series and points take when they have none of their own, by index (it wraps round).
TColor ChartPaletteColor(int index);

// The range an axis shows and the values its labels stand at.
struct TChartAxisScale {
  double Minimum = 0;
  double Maximum = 1;
  double Increment = 1;
  bool Logarithmic = false;
  // The label values from the first to the last, ascending, within the range.
  std::vector<double> LabelValues() const;
};

// The scale of `axis` over data from `dataMin` to `dataMax` on an axis `lengthPixels` long whose
// labels need `labelPixels` each: automatic ends come from the data (a flat range widens by 1 each
// side), fixed ends from the axis; the increment is the axis' own when set and at least the
// smallest "nice" step (1, 2 or 5 times a power of ten) that keeps the labels apart.
TChartAxisScale ChartAxisScale(const TChartAxis& axis, double dataMin, double dataMax,
                               int lengthPixels, int labelPixels);

// Draws `chart` into `area` of the painter's device. The painter's state is restored afterwards.
void RenderChart(const TKsDBChartProps& chart, QPainter& painter, const QRect& area);

// The chart drawn into a new image of `size` (ARGB32 premultiplied).
QImage RenderChartImage(const TKsDBChartProps& chart, QSize size);

}  // namespace ks
