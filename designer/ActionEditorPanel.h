#pragma once
// The settings panel of the action editor as data: for the selected action, what each of the
// five field rows shows (its label, the kind of field, the items it offers) and which field of
// the action it writes. The dialog builds its widgets from this; tests check it without them.
#include <array>
#include <optional>
#include <string>
#include <vector>

#include "core/interpreter/Properties.h"
#include "core/model/Actions.h"

namespace ks {

enum class TFieldTarget : std::uint8_t { None, Param1, Param2, Param3, Param4, OptionInt, OptionBool };

enum class TFieldKind : std::uint8_t {
  Unused,    // "-- -- -- --", disabled
  Text,      // free text
  Names,     // names of the edited form's objects (or forms, connections) to pick, or typed text
  Property,  // the property names of the object another parameter names, filled when dropped
  Choice,    // a fixed list; its item's value (or position) goes into OptionInt
  TextChoice,  // a fixed list whose text goes into the parameter
  Check      // the check box (row 5)
};

enum class TNameSource : std::uint8_t { None, Objects, Forms, Connections };

struct TPanelField {
  std::u16string Label = u"-- -- -- --";
  TFieldKind Kind = TFieldKind::Unused;
  TFieldTarget Target = TFieldTarget::None;
  // Names: the source, the object list and bracketed names offered before the objects.
  TNameSource Source = TNameSource::None;
  TNameList List = TNameList::SetValue;
  std::vector<std::u16string> Items;  // Choice, TextChoice and the bracketed names of Names
  std::vector<std::int32_t> Values;   // Choice: the OptionInt of each item (empty: its position)
  TFieldTarget ObjectOf = TFieldTarget::None;  // Property: the parameter naming the object
  bool SaveTarget = false;  // Property: the object is saved to (a report offers its exports)
  bool Select = false;      // "Select..." beside row 1 (a file picker)
  bool SelectFolder = false;  // "Select..." picks a folder
};

using TPanelLayout = std::array<TPanelField, 5>;

// The rows the panel shows for `action` (its command and, for the variable commands, its
// operation).
TPanelLayout PanelLayout(const TKsAction& action);

// The text a field shows and writes.
std::u16string FieldText(const TKsAction& action, TFieldTarget target);
void SetFieldText(TKsAction& action, TFieldTarget target, std::u16string text);

// The properties offered for `object` (a qualified name in `root`, or a constant): the kind's
// vocabulary (web or desktop rows), then its bracketed load and save properties.
std::vector<std::u16string> PropertyNames(const TKsObject* root, std::u16string_view object,
                                          bool saveTarget, bool web);

}  // namespace ks
