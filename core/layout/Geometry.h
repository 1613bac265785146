#pragma once
// Plain integer rectangles in pixels, shared by the layout, placement and designer code.
#include <algorithm>
#include <cstdint>
#include <limits>
#include <span>

namespace ks {

struct TRect {
  std::int32_t Left = 0;
  std::int32_t Top = 0;
  std::int32_t Width = 0;
  std::int32_t Height = 0;

  constexpr std::int32_t Right() const { return Left + Width; }
  constexpr std::int32_t Bottom() const { return Top + Height; }
  constexpr bool operator==(const TRect&) const = default;
};

// Edges and sizes are worked out in 64 bits, so that values read from a file cannot overflow,
// and saturate when they are stored back.
constexpr std::int32_t SaturateToInt32(std::int64_t v) {
  return static_cast<std::int32_t>(std::clamp<std::int64_t>(
      v, std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::max()));
}

// The smallest rectangle that holds every given one; an empty rectangle at the origin for none.
TRect BoundingRect(std::span<const TRect> rects);

}  // namespace ks
