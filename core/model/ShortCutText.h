#pragma once
// Menu short-cuts as text and back. A stored short-cut is the platform's virtual key in the low
// byte with Shift 0x2000, Ctrl 0x4000 and Alt 0x8000 added; its text is the modifiers in the
// order "Shift+", "Ctrl+", "Alt+" followed by the key's name ("Shift+Ctrl+F1", "Alt+BkSp").
// Both directions read one table of key names.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace ks {

inline constexpr std::uint16_t kShortCutShift = 0x2000;
inline constexpr std::uint16_t kShortCutCtrl = 0x4000;
inline constexpr std::uint16_t kShortCutAlt = 0x8000;

// The text of a stored short-cut; empty for 0 and for a key that has no name.
std::u16string ShortCutToText(std::int16_t shortCut);

// The stored short-cut a text names; 0 for an empty or unknown text. Modifiers may come in any
// order and case ("ctrl+shift+f5"); besides the names ShortCutToText gives, the usual long names
// are understood ("Control", "Backspace", "Delete", "Insert", "Escape", "PageUp", "Return").
std::int16_t TextToShortCut(std::u16string_view text);

// The menu editor's fixed list of short-cut texts, in the order it offers them.
const std::vector<std::u16string>& FixedShortCutTexts();

}  // namespace ks
