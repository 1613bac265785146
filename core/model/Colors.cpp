#include "core/model/Colors.h"

#include <array>

namespace ks {

namespace {

constexpr TColor Rgb(unsigned r, unsigned g, unsigned b) {
  return static_cast<TColor>(r | (g << 8) | (b << 16));
}

// The platform's default value of each system colour, by colour index.
constexpr std::array<TColor, 31> kSystemColors = {
    Rgb(0xC8, 0xC8, 0xC8),  // 0 scroll bar
    Rgb(0x00, 0x00, 0x00),  // 1 desktop background
    Rgb(0x99, 0xB4, 0xD1),  // 2 active caption
    Rgb(0xBF, 0xCD, 0xDB),  // 3 inactive caption
    Rgb(0xF0, 0xF0, 0xF0),  // 4 menu
    Rgb(0xFF, 0xFF, 0xFF),  // 5 window
    Rgb(0x64, 0x64, 0x64),  // 6 window frame
    Rgb(0x00, 0x00, 0x00),  // 7 menu text
    Rgb(0x00, 0x00, 0x00),  // 8 window text
    Rgb(0x00, 0x00, 0x00),  // 9 caption text
    Rgb(0xB4, 0xB4, 0xB4),  // 10 active border
    Rgb(0xF4, 0xF7, 0xFC),  // 11 inactive border
    Rgb(0xAB, 0xAB, 0xAB),  // 12 application workspace
    Rgb(0x33, 0x99, 0xFF),  // 13 highlight
    Rgb(0xFF, 0xFF, 0xFF),  // 14 highlight text
    Rgb(0xF0, 0xF0, 0xF0),  // 15 button face
    Rgb(0xA0, 0xA0, 0xA0),  // 16 button shadow
    Rgb(0x6D, 0x6D, 0x6D),  // 17 grey text
    Rgb(0x00, 0x00, 0x00),  // 18 button text
    Rgb(0x43, 0x4E, 0x54),  // 19 inactive caption text
    Rgb(0xFF, 0xFF, 0xFF),  // 20 button highlight
    Rgb(0x69, 0x69, 0x69),  // 21 3-D dark shadow
    Rgb(0xE3, 0xE3, 0xE3),  // 22 3-D light
    Rgb(0x00, 0x00, 0x00),  // 23 tooltip text
    Rgb(0xFF, 0xFF, 0xE1),  // 24 tooltip background
    Rgb(0x00, 0x00, 0x00),  // 25 not used
    Rgb(0x00, 0x66, 0xCC),  // 26 hot-tracked item
    Rgb(0xB9, 0xD1, 0xEA),  // 27 active caption gradient
    Rgb(0xD7, 0xE4, 0xF2),  // 28 inactive caption gradient
    Rgb(0x33, 0x99, 0xFF),  // 29 menu highlight
    Rgb(0xF0, 0xF0, 0xF0),  // 30 menu bar
};

}  // namespace

TColor ResolveColor(TColor color) {
  if (color == clNone) return clBlack;
  if (IsSystemColor(color)) {
    const unsigned index = static_cast<unsigned>(color) & 0xFFFFFFu;
    return index < kSystemColors.size() ? kSystemColors[index] : clBlack;
  }
  return color & 0xFFFFFF;
}

}  // namespace ks
