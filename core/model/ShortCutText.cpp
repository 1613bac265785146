/*
 * Converts between stored 16-bit short-cuts and their text. Both directions use the same key
 * rules: letters and digits stand for themselves, F1 to F24 and the numpad digits are computed,
 * and all other keys come from kKeyNames. For each key the first row in the table gives the shown
 * name, and later rows only add accepted spellings. All name comparisons ignore ASCII case.
 */
#include "core/model/ShortCutText.h"

#include <array>

namespace ks {
namespace {

// One row of the name table: the virtual key in the low byte and one spelling for it.
struct TKeyName {
  std::uint8_t Key;
  std::u16string_view Name;
};

// Named keys besides letters, digits and function keys. The first name of a key is the one its
// text shows; later rows of the same key are other spellings that typed text may use.
constexpr std::array<TKeyName, 42> kKeyNames{{
    {0x08, u"BkSp"},  {0x09, u"Tab"},    {0x0D, u"Enter"}, {0x13, u"Pause"},  {0x1B, u"Esc"},
    {0x20, u"Space"}, {0x21, u"PgUp"},   {0x22, u"PgDn"},  {0x23, u"End"},    {0x24, u"Home"},
    {0x25, u"Left"},  {0x26, u"Up"},     {0x27, u"Right"}, {0x28, u"Down"},   {0x2D, u"Ins"},
    {0x2E, u"Del"},   {0x6A, u"Num *"},  {0x6B, u"Num +"}, {0x6D, u"Num -"},  {0x6E, u"Num ."},
    {0x6F, u"Num /"}, {0xBA, u";"},      {0xBB, u"="},     {0xBC, u","},      {0xBD, u"-"},
    {0xBE, u"."},     {0xBF, u"/"},      {0xC0, u"`"},     {0xDB, u"["},      {0xDC, u"\\"},
    {0xDD, u"]"},     {0xDE, u"'"},
    // Other spellings.
    {0x08, u"Backspace"}, {0x0D, u"Return"}, {0x1B, u"Escape"}, {0x21, u"PageUp"},
    {0x21, u"Page Up"},   {0x22, u"PageDown"}, {0x22, u"Page Down"}, {0x22, u"PgDown"},
    {0x2D, u"Insert"},    {0x2E, u"Delete"},
}};

// F1 to F24 are the consecutive codes 0x70 to 0x87.
constexpr int kFirstFunctionKey = 0x70;  // F1
constexpr int kFunctionKeys = 24;        // F1 to F24
// Num 0 to Num 9 are the codes 0x60 to 0x69.
constexpr int kFirstNumPadDigit = 0x60;  // Num 0

// ASCII-only case folding; other characters pass through unchanged.
char16_t Lower(char16_t c) { return c >= u'A' && c <= u'Z' ? char16_t(c - u'A' + u'a') : c; }

bool SameText(std::u16string_view a, std::u16string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i)
    if (Lower(a[i]) != Lower(b[i])) return false;
  return true;
}

// Strips only spaces and tabs.
std::u16string_view Trimmed(std::u16string_view text) {
  while (!text.empty() && (text.front() == u' ' || text.front() == u'\t')) text.remove_prefix(1);
  while (!text.empty() && (text.back() == u' ' || text.back() == u'\t')) text.remove_suffix(1);
  return text;
}

std::u16string Number(int n) {
  const std::string digits = std::to_string(n);
  return std::u16string(digits.begin(), digits.end());
}

// Example: 0x71 gives "F2" and 0x65 gives "Num 5". A key with no rule or row, such as 0, gives the
// empty string.
std::u16string KeyName(int key) {
  if ((key >= '0' && key <= '9') || (key >= 'A' && key <= 'Z'))
    return std::u16string(1, char16_t(key));
  if (key >= kFirstFunctionKey && key < kFirstFunctionKey + kFunctionKeys)
    return std::u16string(u"F") + Number(key - kFirstFunctionKey + 1);
  if (key >= kFirstNumPadDigit && key <= kFirstNumPadDigit + 9)
    return std::u16string(u"Num ") + Number(key - kFirstNumPadDigit);
  for (const TKeyName& k : kKeyNames)
    if (k.Key == key) return std::u16string(k.Name);
  return {};
}

// The virtual key a name stands for; 0 for none.
int KeyOfName(std::u16string_view name) {
  // A single letter or digit in any case maps to its upper-case code, so "q" gives 0x51. Single
  // punctuation characters fall through to the table.
  if (name.size() == 1) {
    const char16_t c = Lower(name[0]);
    if (c >= u'0' && c <= u'9') return c;
    if (c >= u'a' && c <= u'z') return c - u'a' + 'A';
  }
  if (name.size() >= 2 && Lower(name[0]) == u'f') {
    int n = 0;
    // Only "F" plus one or two digits without a leading zero counts. "F05" and "F25" are not
    // function keys and go on to the table search.
    bool digits = name.size() <= 3 && name[1] != u'0';
    for (std::size_t i = 1; digits && i < name.size(); ++i) {
      if (name[i] < u'0' || name[i] > u'9') digits = false;
      else n = n * 10 + (name[i] - u'0');
    }
    if (digits && n >= 1 && n <= kFunctionKeys) return kFirstFunctionKey + n - 1;
  }
  // "num 7" gives 0x67. "Num +" is five characters too, but it is not a digit and is found in the
  // table.
  if (name.size() == 5 && SameText(name.substr(0, 4), u"Num ") && name[4] >= u'0' &&
      name[4] <= u'9')
    return kFirstNumPadDigit + (name[4] - u'0');
  // The first row whose name matches in any case wins.
  for (const TKeyName& k : kKeyNames)
    if (SameText(k.Name, name)) return k.Key;
  return 0;
}

std::uint16_t ModifierOfName(std::u16string_view name) {
  if (SameText(name, u"Shift")) return kShortCutShift;
  if (SameText(name, u"Ctrl") || SameText(name, u"Control")) return kShortCutCtrl;
  if (SameText(name, u"Alt")) return kShortCutAlt;
  return 0;
}

}  // namespace

std::u16string ShortCutToText(std::int16_t shortCut) {
  const auto code = static_cast<std::uint16_t>(shortCut);
  // Bits 0x0100 to 0x1FFF are ignored, so only the low byte chooses the key.
  std::u16string key = KeyName(code & 0xFF);
  // A key without a name gives no text even when modifiers are set.
  if (key.empty()) return {};
  std::u16string text;
  if (code & kShortCutShift) text += u"Shift+";
  if (code & kShortCutCtrl) text += u"Ctrl+";
  if (code & kShortCutAlt) text += u"Alt+";
  // Example: 0x6070 is Shift and Ctrl with F1, giving "Shift+Ctrl+F1".
  return text + key;
}

std::int16_t TextToShortCut(std::u16string_view text) {
  text = Trimmed(text);
  std::uint16_t modifiers = 0;
  // Leading parts that name a modifier; what follows the last of them is the key ("Num +" keeps
  // its plus sign, since "Num" is no modifier).
  for (std::size_t plus = text.find(u'+'); plus != std::u16string_view::npos && plus > 0;
       plus = text.find(u'+')) {
    // Example "ctrl + shift+f5": "ctrl" and then "shift" are taken as modifiers, and "f5" is left
    // as the key, giving 0x6074. Repeating a modifier changes nothing.
    const std::uint16_t modifier = ModifierOfName(Trimmed(text.substr(0, plus)));
    if (modifier == 0) break;
    modifiers |= modifier;
    text = Trimmed(text.substr(plus + 1));
  }
  const int key = KeyOfName(text);
  // Text that names modifiers but no key, such as "Ctrl+", gives 0.
  if (key == 0) return 0;
  // With Alt set, the value is negative as int16_t.
  return static_cast<std::int16_t>(modifiers | key);
}

const std::vector<std::u16string>& FixedShortCutTexts() {
  // Built once on first call. It holds 108 texts: 52 letter combinations, 48 function-key
  // combinations and 8 editing keys.
  static const std::vector<std::u16string> texts = [] {
    std::vector<std::u16string> list;
    for (const char16_t* prefix : {u"Ctrl+", u"Ctrl+Alt+"})
      for (char16_t c = u'A'; c <= u'Z'; ++c) list.push_back(std::u16string(prefix) + c);
    for (const char16_t* prefix : {u"", u"Ctrl+", u"Shift+", u"Shift+Ctrl+"})
      for (int n = 1; n <= 12; ++n) list.push_back(std::u16string(prefix) + u"F" + Number(n));
    for (const char16_t* text :
         {u"Ins", u"Shift+Ins", u"Ctrl+Ins", u"Del", u"Shift+Del", u"Ctrl+Del", u"Alt+BkSp",
          u"Shift+Alt+BkSp"})
      list.emplace_back(text);
    return list;
  }();
  return texts;
}

}  // namespace ks
