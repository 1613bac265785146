#pragma once
// Stored fonts as Qt fonts.
#include <QColor>
#include <QFont>
#include <cstdint>

#include "core/stream/Font.h"

namespace ks {

// The smallest and largest pixel height a stored font size turns into.
inline constexpr int kMinFontPixels = 1;
inline constexpr int kMaxFontPixels = 1000;

// The pixel height a stored size shows at. Stored sizes are points at 96 logical dots per inch,
// round(Size * 96 / 72) pixels, so forms lay out the same on every screen; a negative size is a
// pixel height of -Size; 0 is the default 8 points. The result is kept within kMinFontPixels ..
// kMaxFontPixels.
int FontPixelSize(std::int32_t storedSize);

// The font for drawing: family Name, FontPixelSize(Size) pixels, bold, italic, underline and
// strike-out from Style, antialiased where the font allows. The character set is not used.
QFont ToQFont(const TFont& font);

// The colour the font's text is drawn in.
QColor FontColor(const TFont& font);

}  // namespace ks
