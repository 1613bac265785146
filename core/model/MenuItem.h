#pragma once
// Menu items (a form's main menu and objects' popup menus) and the status panels of a form.
// A menu item's actions travel inside its hint text: the visible hint, the character U+0001, then
// the packed action list.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/model/Actions.h"
#include "core/stream/Archive.h"
#include "core/stream/Picture.h"

namespace ks {

inline constexpr TStreamCodes kMenuItemCodes{5505, 5506};
inline constexpr TStreamCodes kStatusPanelCodes{5503, 5504};
inline constexpr TStreamCodes kPackActionsCodes{5501, 5502};

struct TKsMenuItem {
  static constexpr TStreamCodes kStreamCodes = kMenuItemCodes;
  // Version, caption, hint, short-cut, six flags, group, empty glyph and sub-item count.
  static constexpr std::size_t kMinStoredBytes = 4 + 4 + 4 + 2 + 1 + 1 + 5 + 4 + 4;

  std::u16string Caption;
  // The stored hint: visible text, U+0001 and the packed actions. Kept as stored, so an item
  // re-saves byte for byte; read and change it through VisibleHint, Actions and SetHint.
  std::u16string Hint;
  std::int16_t ShortCut = 0;  // the platform's key-and-modifier code; 0 for none
  bool RadioItem = false;
  std::uint8_t GroupIndex = 0;
  bool Enabled = true;
  bool Default = false;
  bool Checked = false;
  bool AutoCheck = false;
  bool Visible = true;
  TPicture Glyph;  // a bitmap or empty
  std::vector<std::unique_ptr<TKsMenuItem>> Items;

  TKsMenuItem() = default;
  TKsMenuItem(const TKsMenuItem& other);
  TKsMenuItem& operator=(const TKsMenuItem& other);
  TKsMenuItem(TKsMenuItem&&) noexcept = default;
  TKsMenuItem& operator=(TKsMenuItem&&) noexcept = default;

  // The hint text before the first U+0001 (a hint without one has no visible part).
  std::u16string VisibleHint() const;
  // The packed actions; false when they cannot be read (reported).
  bool Actions(TKsActions& actions) const;
  // Packs the visible text and the actions into Hint.
  bool SetHint(std::u16string_view visibleHint, const TKsActions& actions);
};

using TKsMenuItems = std::vector<std::unique_ptr<TKsMenuItem>>;

template <class Ar>
void visit(Ar& ar, TKsMenuItem& m) {
  ar.Version(0);
  ar("Caption", m.Caption);
  ar("Hint", m.Hint);
  ar("ShortCut", m.ShortCut);
  ar("RadioItem", m.RadioItem);
  ar("GroupIndex", m.GroupIndex);
  ar("Enabled", m.Enabled);
  ar("Default", m.Default);
  ar("Checked", m.Checked);
  ar("AutoCheck", m.AutoCheck);
  ar("Visible", m.Visible);
  ar("Glyph", m.Glyph);
  ar("Items", m.Items);
}

bool WriteMenuItem(TStreamWriter& writer, const TKsMenuItem& item);
bool ReadMenuItem(TStreamReader& reader, TKsMenuItem& item);

// The hint text that carries `visibleHint` and `actions`: the payload of an action list stream of
// n bytes is n characters whose first n/2 carry the bytes (little-endian pairs) and whose rest is
// zero filler. The empty string on failure (reported with the packing code).
std::u16string PackActions(std::u16string_view visibleHint, const TKsActions& actions,
                           bool* ok = nullptr);
// Reads the actions packed after the first U+0001 of `hint` into `actions` (cleared first). A
// hint without U+0001 has no actions and gives true; a payload that does not read gives false
// (reported with the packing code).
bool UnpackActions(std::u16string_view hint, TKsActions& actions);

// Alignment of a status panel's text.
enum TStatusPanelAlignment : std::uint8_t { taLeftJustify, taRightJustify, taCenter };
template <>
struct TEnumTraits<TStatusPanelAlignment> {
  static constexpr int kCount = 3;
};

struct TKsStatusPanel {
  static constexpr TStreamCodes kStreamCodes = kStatusPanelCodes;
  static constexpr std::size_t kMinStoredBytes = 4 + 1 + 4 + 4;

  TStatusPanelAlignment Alignment = taLeftJustify;
  std::u16string Text;
  std::int32_t Width = 50;

  bool operator==(const TKsStatusPanel&) const = default;
};

template <class Ar>
void visit(Ar& ar, TKsStatusPanel& p) {
  ar.Version(0);
  ar("Alignment", p.Alignment);
  ar("Text", p.Text);
  ar("Width", p.Width);
}

}  // namespace ks
