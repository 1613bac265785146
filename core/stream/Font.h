#pragma once
// The stored font: name, colour, size in points, character set and style. No version word.
#include <cstdint>
#include <string>

#include "core/model/Enums.h"
#include "core/stream/Archive.h"

namespace ks {

enum TFontStyle : std::uint8_t { fsBold, fsItalic, fsUnderline, fsStrikeOut };
template <>
struct TEnumTraits<TFontStyle> {
  static constexpr int kCount = 4;
};
using TFontStyles = TSmallSet<TFontStyle>;

// The system colour of window text, the colour of a font nobody has set.
inline constexpr TColor clWindowText = static_cast<TColor>(0xFF000008);
// The character set "default": the text's own script.
inline constexpr std::uint8_t kDefaultCharset = 1;

struct TFont {
  static constexpr TStreamCodes kStreamCodes = kFontCodes;

  std::u16string Name = u"Tahoma";
  TColor Color = clWindowText;
  std::int32_t Size = 8;
  // Kept as stored; only the platform layer interprets it.
  std::uint8_t Charset = kDefaultCharset;
  TFontStyles Style;

  bool operator==(const TFont&) const = default;
};

template <class Ar>
void visit(Ar& ar, TFont& f) {
  ar("Name", f.Name);
  ar("Color", f.Color);
  ar("Size", f.Size);
  ar("Charset", f.Charset);
  ar("Style", f.Style);
}

bool WriteStreamFont(TStreamWriter& writer, const TFont& font);
bool ReadStreamFont(TStreamReader& reader, TFont& font);

}  // namespace ks
