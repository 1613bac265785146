#pragma once
// Shared by the RTF reader and writer: code page 1252, which both use without a converter, and
// the units RTF measures in.
#include <QChar>
#include <array>
#include <cmath>
#include <optional>

namespace ks::rtf {

// Code page 1252 bytes 0x80..0x9f; the five bytes the code page leaves undefined stand for the
// control characters of the same value, as Windows maps them.
inline constexpr std::array<char16_t, 32> kCp1252High = {
    0x20ac, 0x0081, 0x201a, 0x0192, 0x201e, 0x2026, 0x2020, 0x2021,
    0x02c6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008d, 0x017d, 0x008f,
    0x0090, 0x2018, 0x2019, 0x201c, 0x201d, 0x2022, 0x2013, 0x2014,
    0x02dc, 0x2122, 0x0161, 0x203a, 0x0153, 0x009d, 0x017e, 0x0178};

inline char16_t Cp1252ToUnicode(unsigned char byte) {
  return byte >= 0x80 && byte < 0xa0 ? kCp1252High[byte - 0x80] : char16_t(byte);
}

// The code page 1252 byte of `c`, if it has one.
inline std::optional<unsigned char> UnicodeToCp1252(char16_t c) {
  if (c < 0x80 || (c >= 0xa0 && c <= 0xff)) return static_cast<unsigned char>(c);
  for (std::size_t i = 0; i < kCp1252High.size(); ++i)
    if (kCp1252High[i] == c) return static_cast<unsigned char>(0x80 + i);
  return std::nullopt;
}

// RTF measures lengths in twips (1/1440 inch); QTextDocument in pixels of a 96 dpi device.
inline constexpr double kTwipsPerPixel = 15.0;
inline double TwipsToPixels(int twips) { return twips / kTwipsPerPixel; }
inline int PixelsToTwips(double pixels) {
  const double twips = std::round(pixels * kTwipsPerPixel);
  return twips > 1e9 ? 1000000000 : twips < -1e9 ? -1000000000 : static_cast<int>(twips);
}

}  // namespace ks::rtf
