/*
 * Copying, hint packing and stream entry points for menu items. Item trees are owned through
 * unique_ptr, so copies rebuild every sub-item. A hint keeps its visible text and a packed action
 * list in one string. PackActions writes the actions through a binary archive and spreads the
 * bytes over characters after the U+0001 mark. UnpackActions reverses that step. VisibleHint,
 * Actions and SetHint are thin views over the two.
 */
#include "core/model/MenuItem.h"

#include "core/model/ActionsStream.h"

namespace ks {

namespace {

// Separates the visible hint from the packed payload; only its first occurrence counts.
constexpr char16_t kActionsMark = u'\u0001';

// Deep copy of a whole sub-tree. `to` is cleared first, so its old items are freed, and each child
// is copied through the recursive copy constructor.
void CopyItems(const TKsMenuItems& from, TKsMenuItems& to) {
  to.clear();
  to.reserve(from.size());
  for (const auto& item : from) to.push_back(std::make_unique<TKsMenuItem>(*item));
}

}  // namespace

// Needed because Items holds unique_ptr, which cannot be copied member by member.
TKsMenuItem::TKsMenuItem(const TKsMenuItem& other)
    : Caption(other.Caption),
      Hint(other.Hint),
      ShortCut(other.ShortCut),
      RadioItem(other.RadioItem),
      GroupIndex(other.GroupIndex),
      Enabled(other.Enabled),
      Default(other.Default),
      Checked(other.Checked),
      AutoCheck(other.AutoCheck),
      Visible(other.Visible),
      Glyph(other.Glyph) {
  CopyItems(other.Items, Items);
}

// Copy first, then move-assign: if copying throws, *this keeps its old state. The self check
// avoids a needless full copy.
TKsMenuItem& TKsMenuItem::operator=(const TKsMenuItem& other) {
  if (this != &other) {
    TKsMenuItem copy(other);
    *this = std::move(copy);
  }
  return *this;
}

std::u16string TKsMenuItem::VisibleHint() const {
  const auto mark = Hint.find(kActionsMark);
  // A hint with no mark gives an empty result even when it has text.
  return mark == std::u16string::npos ? std::u16string() : Hint.substr(0, mark);
}

bool TKsMenuItem::Actions(TKsActions& actions) const { return UnpackActions(Hint, actions); }

bool TKsMenuItem::SetHint(std::u16string_view visibleHint, const TKsActions& actions) {
  bool ok = false;
  std::u16string packed = PackActions(visibleHint, actions, &ok);
  // On failure Hint keeps its previous value.
  if (ok) Hint = std::move(packed);
  return ok;
}

std::u16string PackActions(std::u16string_view visibleHint, const TKsActions& actions, bool* ok) {
  TStreamWriter writer;
  const bool written = GuardStream(kPackActionsCodes.Write, [&] {
    TBinaryWriteArchive ar(writer);
    // The write archive takes a mutable reference but only reads the list.
    ar("Actions", const_cast<TKsActions&>(actions));
  });
  if (ok) *ok = written;
  // A failed write leaves `ok` false and returns an empty string rather than a hint without
  // actions.
  if (!written) return {};
  const std::vector<std::uint8_t>& bytes = writer.Bytes();
  // n bytes become n characters: the first ones carry the bytes in pairs, the rest are zero.
  std::u16string packed(visibleHint);
  packed += kActionsMark;
  const std::size_t start = packed.size();
  // Example with 3 bytes b0 b1 b2: the characters become b0|b1<<8, b2 and 0, giving three
  // characters for three bytes.
  packed.resize(start + bytes.size(), u'\0');
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    char16_t& c = packed[start + i / 2];
    c = static_cast<char16_t>(c | (bytes[i] << (8 * (i % 2))));
  }
  return packed;
}

bool UnpackActions(std::u16string_view hint, TKsActions& actions) {
  // Clearing happens first, so on every path `actions` holds only what this hint yields.
  ClearActionList(actions);
  const auto mark = hint.find(kActionsMark);
  if (mark == std::u16string_view::npos) return true;
  const std::u16string_view payload = hint.substr(mark + 1);
  // As many bytes as the payload has characters, taken from its first half.
  std::vector<std::uint8_t> bytes(payload.size());
  for (std::size_t i = 0; i < bytes.size(); ++i)
    bytes[i] = static_cast<std::uint8_t>(payload[i / 2] >> (8 * (i % 2)));
  TStreamReader reader(bytes);
  return GuardStream(kPackActionsCodes.Read, [&] {
    TBinaryReadArchive ar(reader);
    ar("Actions", actions);
  });
}

bool WriteMenuItem(TStreamWriter& writer, const TKsMenuItem& item) {
  return WriteRecord(writer, item);
}

bool ReadMenuItem(TStreamReader& reader, TKsMenuItem& item) { return ReadRecord(reader, item); }

}  // namespace ks
