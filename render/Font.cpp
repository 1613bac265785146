#include "render/Font.h"

#include <algorithm>

#include "render/Color.h"

namespace ks {

int FontPixelSize(std::int32_t storedSize) {
  constexpr std::int64_t kDefaultPoints = 8;
  const std::int64_t size = storedSize == 0 ? kDefaultPoints : storedSize;
  // Points to pixels at 96 per inch, size * 4 / 3 rounded to the nearest (thirds never tie).
  const std::int64_t pixels = size < 0 ? -size : (size * 4 + 1) / 3;
  return static_cast<int>(std::clamp<std::int64_t>(pixels, kMinFontPixels, kMaxFontPixels));
}

QFont ToQFont(const TFont& font) {
  QFont result(QString::fromStdU16String(font.Name));
  result.setPixelSize(FontPixelSize(font.Size));
  result.setBold(font.Style.Contains(fsBold));
  result.setItalic(font.Style.Contains(fsItalic));
  result.setUnderline(font.Style.Contains(fsUnderline));
  result.setStrikeOut(font.Style.Contains(fsStrikeOut));
  result.setStyleStrategy(QFont::PreferAntialias);
  return result;
}

QColor FontColor(const TFont& font) { return ToQColor(font.Color); }

}  // namespace ks
