#pragma once
// Plain integer rectangles in pixels, shared by the layout, placement and designer code.
#include <cstdint>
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

// The smallest rectangle that holds every given one; an empty rectangle at the origin for none.
TRect BoundingRect(std::span<const TRect> rects);

}  // namespace ks
