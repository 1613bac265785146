/*
 * Places a window of a given size inside a reference rectangle chosen by the position type. All
 * candidate coordinates (near, middle and far) and the stretched sizes are computed up front in
 * 64-bit; the position then picks among them, and the results are saturated to int32.
 */
#include "core/layout/FormPlacement.h"

#include <algorithm>

namespace ks {

namespace {
using Wide = std::int64_t;
}  // namespace

TRect ReferenceRect(const TScreenRects& screens, TFormPositionType type) {
  switch (type) {
    case fptWorkArea: return screens.WorkArea;
    // With no monitors listed, the whole screen stands in for the bounding rectangle of all
    // monitors.
    case fptDesktop: return screens.Monitors.empty() ? screens.Screen : BoundingRect(screens.Monitors);
    default: return screens.Screen;
  }
}

TRect PlaceWindow(const TScreenRects& screens, const TPlacement& placement, std::int32_t width,
                  std::int32_t height) {
  const TRect r = ReferenceRect(screens, placement.PositionType);
  const Wide m = placement.Margin;
  Wide w = width, h = height;
  const Wide nearLeft = Wide{r.Left} + m;
  const Wide nearTop = Wide{r.Top} + m;
  // The far edge keeps the margin: with reference width 1920, window width 800, margin 10 and left
  // 0, the window's left is 1110.
  const Wide farLeft = Wide{r.Left} + r.Width - w - m;
  const Wide farTop = Wide{r.Top} + r.Height - h - m;
  // C++ division truncates toward zero, as the placement rules require.
  const Wide midLeft = Wide{r.Left} + (Wide{r.Width} - w) / 2;
  const Wide midTop = Wide{r.Top} + (Wide{r.Height} - h) / 2;
  // Edge-stretched sizes fill the reference minus the margin on both sides, never below zero.
  const Wide stretchedWidth = std::max<Wide>(Wide{r.Width} - 2 * m, 0);
  const Wide stretchedHeight = std::max<Wide>(Wide{r.Height} - 2 * m, 0);

  Wide left = nearLeft, top = nearTop;
  switch (placement.Position) {
    case fpDesigned:
      // Designed offsets count from the margin-inset top-left corner.
      left = nearLeft + placement.DesignedX;
      top = nearTop + placement.DesignedY;
      break;
    case fpCenter: left = midLeft; top = midTop; break;
    case fpLeftCenter: top = midTop; break;
    case fpTopCenter: left = midLeft; break;
    case fpRightCenter: left = farLeft; top = midTop; break;
    case fpBottomCenter: left = midLeft; top = farTop; break;
    // Edge positions keep the window's own size across the edge and stretch it along the edge.
    case fpLeft: h = stretchedHeight; break;
    case fpTop: w = stretchedWidth; break;
    case fpRight: left = farLeft; h = stretchedHeight; break;
    case fpBottom: top = farTop; w = stretchedWidth; break;
    case fpLeftTopCorner: break;
    case fpTopRightCorner: left = farLeft; break;
    case fpRightBottomCorner: left = farLeft; top = farTop; break;
    case fpBottomLeftCorner: top = farTop; break;
  }
  return {SaturateToInt32(left), SaturateToInt32(top), SaturateToInt32(w), SaturateToInt32(h)};
}

}  // namespace ks
