#pragma once
// Mixing two colours, as the gradient fills and the animated pictures do it.
#include <cstdint>

#include "core/model/Colors.h"

namespace ks {

// The colour `index` steps of `count` along the way from `from` to `to`: per channel, after
// ResolveColor, from + round((to - from) * index / max(count, 1)), rounded half away from zero.
// An index outside 0..count would leave a channel's range; each channel is kept within 0..255 so
// that it never spills into its neighbour.
TColor BlendColor(TColor from, TColor to, std::int32_t count, std::int32_t index);

}  // namespace ks
