/*
 * Finds the smallest rectangle that holds a set of rectangles. Edges are tracked in 64 bits during
 * the scan and saturated back to 32 bits at the end.
 */
#include "core/layout/Geometry.h"

#include <algorithm>

namespace ks {

TRect BoundingRect(std::span<const TRect> rects) {
  if (rects.empty()) return {};
  std::int64_t left = rects[0].Left, top = rects[0].Top;
  // Right and bottom are exclusive edges, so Left 10 with Width 5 gives a right edge of 15.
  std::int64_t right = left + rects[0].Width, bottom = top + rects[0].Height;
  for (const TRect& r : rects.subspan(1)) {
    left = std::min<std::int64_t>(left, r.Left);
    top = std::min<std::int64_t>(top, r.Top);
    right = std::max<std::int64_t>(right, std::int64_t{r.Left} + r.Width);
    bottom = std::max<std::int64_t>(bottom, std::int64_t{r.Top} + r.Height);
  }
  // Width and height are saturated after subtracting, so a spread beyond the 32-bit range keeps
  // its left edge but gets a clipped size.
  return {SaturateToInt32(left), SaturateToInt32(top), SaturateToInt32(right - left),
          SaturateToInt32(bottom - top)};
}

}  // namespace ks
