#include "core/layout/Geometry.h"

#include <algorithm>
#include <limits>

namespace ks {

TRect BoundingRect(std::span<const TRect> rects) {
  if (rects.empty()) return {};
  std::int64_t left = rects[0].Left, top = rects[0].Top;
  std::int64_t right = left + rects[0].Width, bottom = top + rects[0].Height;
  for (const TRect& r : rects.subspan(1)) {
    left = std::min<std::int64_t>(left, r.Left);
    top = std::min<std::int64_t>(top, r.Top);
    right = std::max<std::int64_t>(right, std::int64_t{r.Left} + r.Width);
    bottom = std::max<std::int64_t>(bottom, std::int64_t{r.Top} + r.Height);
  }
  constexpr std::int64_t kMax = std::numeric_limits<std::int32_t>::max();
  return {static_cast<std::int32_t>(left), static_cast<std::int32_t>(top),
          static_cast<std::int32_t>(std::min(right - left, kMax)),
          static_cast<std::int32_t>(std::min(bottom - top, kMax))};
}

}  // namespace ks
