#pragma once
// Conversions between the UTF-16 text that records keep and the UTF-8 of files, terminals and Qt
// boundaries, and case-insensitive comparison of names.
#include <string>
#include <string_view>

namespace ks {

// UTF-16 to UTF-8. A lone surrogate becomes U+FFFD: the stored UTF-16 itself is never changed.
std::string ToUtf8(std::u16string_view text);
// UTF-8 to UTF-16. Invalid bytes become U+FFFD.
std::u16string FromUtf8(std::string_view text);

// Letter case folded for comparisons of names: ASCII and the Latin-1 letters.
char16_t FoldCase(char16_t c);
// Compares two texts without regard to case (names of folders, classes, INI sections and keys).
bool SameText(std::u16string_view a, std::u16string_view b);
bool SameText(std::string_view a, std::string_view b);
// Lower-cased copy, with the same folding as SameText.
std::u16string LowerCase(std::u16string_view text);

}  // namespace ks
