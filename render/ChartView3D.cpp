// The 3-D view of the chart's plot: how deep it looks and from where it is seen.
#include <QTransform>
#include <algorithm>
#include <cmath>
#include <numbers>

#include "render/ChartDraw.h"

namespace ks::chart {

namespace {

// A stored view angle (the dialogs offer 270 to 360, 360 facing the chart) as the turn away from
// facing it, in radians; kept short of edge-on, where the plot would vanish.
double TurnOf(std::int32_t stored) {
  double turn = std::fmod(360.0 - static_cast<double>(stored), 360.0);
  if (turn > 180) turn -= 360;
  if (turn <= -180) turn += 360;
  return std::clamp(turn, -80.0, 80.0) * std::numbers::pi / 180;
}

bool Rotated(const TKsDBChartProps& chart) {
  return chart.View3D && !chart.Orthogonal;
}

}  // namespace

QPoint DepthOffsets(const TKsDBChartProps& chart, int depth) {
  if (!chart.View3D) return {0, 0};
  if (!Rotated(chart)) return {depth, depth};
  // The depth seen from the side and from above: as deep as the orthogonal view at 45 degrees.
  const double scale = depth * std::numbers::sqrt2;
  return {static_cast<int>(std::lround(std::abs(std::sin(TurnOf(chart.Rotation))) * scale)),
          static_cast<int>(std::lround(std::abs(std::sin(TurnOf(chart.Elevation))) * scale))};
}

QTransform ViewTransform(const TKsDBChartProps& chart, const QRectF& around) {
  if (!chart.View3D) return {};
  const QPointF center = around.center();
  QTransform view;
  if (Rotated(chart)) {
    // The plane turned by the rotation about the upright axis through the centre, then tipped
    // by the elevation about the level one, seen from a distance that shrinks as the
    // perspective grows (none: seen from infinitely far, without foreshortening).
    const double a = TurnOf(chart.Rotation);
    const double b = TurnOf(chart.Elevation);
    const double size = std::max({around.width(), around.height(), 1.0});
    const int perspective = std::clamp(chart.Perspective, 0, 100);
    const double inverseDistance = perspective == 0 ? 0.0 : perspective / (100.0 * size);
    // Each row: what x, then y, then 1 adds to the picture's x, y and divisor.
    view = QTransform(std::cos(a), -std::sin(a) * std::sin(b),
                      std::sin(a) * std::cos(b) * inverseDistance,  //
                      0.0, std::cos(b), std::sin(b) * inverseDistance,  //
                      0.0, 0.0, 1.0);
  }
  QTransform after;
  after.translate(center.x() + SignedLength(chart.HorizOffset),
                  center.y() + SignedLength(chart.VertOffset));
  after.rotate(static_cast<double>(chart.Tilt % 360));
  const double zoom = std::clamp(chart.Zoom, 1, 1000) / 100.0;
  after.scale(zoom, zoom);
  return QTransform::fromTranslate(-center.x(), -center.y()) * view * after;
}

}  // namespace ks::chart
