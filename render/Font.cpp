#include "render/Font.h"

#include <algorithm>
#include <string>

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
  // Most objects of a form share one font: the last one made is kept (per thread, as fonts are
  // made on any thread) and shared, instead of resolving the family name again for each object.
  struct TLastFont {
    std::u16string Name;
    std::int32_t Size = 0;
    TFontStyles Style;
    QFont Font;
    bool Valid = false;
  };
  thread_local TLastFont last;
  if (last.Valid && last.Size == font.Size && last.Style == font.Style && last.Name == font.Name)
    return last.Font;
  QFont result(QString::fromStdU16String(font.Name));
  result.setPixelSize(FontPixelSize(font.Size));
  result.setBold(font.Style.Contains(fsBold));
  result.setItalic(font.Style.Contains(fsItalic));
  result.setUnderline(font.Style.Contains(fsUnderline));
  result.setStrikeOut(font.Style.Contains(fsStrikeOut));
  result.setStyleStrategy(QFont::PreferAntialias);
  last = {font.Name, font.Size, font.Style, result, true};
  return result;
}

QColor FontColor(const TFont& font) { return ToQColor(font.Color); }

}  // namespace ks
