/*
 * Blends two colours channel by channel over the low three bytes, moving each one by the fraction
 * index / count.
 */
#include "core/animation/Blend.h"

#include <algorithm>
#include <cmath>

namespace ks {

TColor BlendColor(TColor from, TColor to, std::int32_t count, std::int32_t index) {
  const std::uint32_t a = static_cast<std::uint32_t>(ResolveColor(from));
  const std::uint32_t b = static_cast<std::uint32_t>(ResolveColor(to));
  // A count of 0 or less divides by 1, so count 0 with index 1 gives `to` itself.
  const double fraction = static_cast<double>(index) / std::max(count, 1);
  std::uint32_t result = 0;
  // The shifts 0, 8 and 16 cover three channels, and the top byte of the result stays 0.
  for (int shift = 0; shift <= 16; shift += 8) {
    const int ca = static_cast<int>((a >> shift) & 0xFF);
    const int cb = static_cast<int>((b >> shift) & 0xFF);
    const long channel = ca + std::lround((cb - ca) * fraction);
    result |= static_cast<std::uint32_t>(std::clamp(channel, 0L, 255L)) << shift;
  }
  return static_cast<TColor>(result);
}

}  // namespace ks
