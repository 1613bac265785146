#pragma once
// Ordinals of byte fields that many kinds' controls share, kept as stored bytes.
#include <cstdint>

namespace ks {

// Text alignment: left, right, centre.
inline constexpr std::uint8_t kAlignLeft = 0, kAlignRight = 1, kAlignCenter = 2;
// Window border of a control: none or a single line.
inline constexpr std::uint8_t kBorderNone = 0, kBorderSingle = 1;

}  // namespace ks
