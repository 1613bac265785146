#pragma once
// Reading and writing the state of objects through the bracketed property vocabulary
// ("[Caption]", "[VariableInteger]", "[Constant Integer + ]" ...). One declarative table holds,
// for every object kind, the properties it has, the kind of value each reads as, which kinds it
// accepts when written, and whether the desktop and the web runtime offer it; the action editor's
// property lists come from the same table.
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "core/interpreter/Host.h"
#include "core/interpreter/Value.h"

namespace ks {

class TInterpreter;

// What a property accepts when written.
enum class TWriteAccepts : std::uint8_t {
  None,     // read only
  String,   // "str": strings only
  Integer,  // "int": integer or colour
  Numeric,  // "num": any numeric kind
  Boolean,  // "bool"
  Font,     // "font"
  Picture,  // "pic": picture or field
  RichText  // "rich": any rich-text kind or field
};

// One row of the vocabulary.
struct TPropertyInfo {
  std::u16string_view Name;  // "[Caption]"
  TValueKind ReadKind;       // what reading gives; vkNull when it cannot be read
  TWriteAccepts Accepts;
  bool Desktop = true;       // offered by the desktop player
  bool Web = false;          // offered by the web runtime
};

// The properties of a kind, in the order the action editor lists them (the generic ones
// "[Visible]", "[Enabled]" and the bounds included where the kind has them).
std::span<const TPropertyInfo> KindProperties(TObjectType kind);
const TPropertyInfo* FindProperty(TObjectType kind, std::u16string_view name);

// An operand's evaluation: the window and the pair (object, property) from the action's
// parameters, and the other side of the operation (the target of an assignment, the opposite
// operand of a comparison) when a constant takes its kind from it. Nothing when the evaluation
// fails; conversion errors raise TActionError.
std::optional<TKsValue> GetKsObjectValue(TInterpreter& interpreter, IRunWindow* window,
                                         std::u16string_view object, std::u16string_view property,
                                         std::u16string_view otherProperty = {},
                                         std::u16string_view otherObject = {});

// Assigns `value` to a property of `object`; a value of a kind the property does not accept
// shows "The value types are not matched" (caption "Information") and changes nothing. The
// window hears that the object changed.
void SetPropertyValue(TInterpreter& interpreter, IRunWindow* window, TKsObject& object,
                      std::u16string_view property, const TKsValue& value);

// The ctSetPropertyValue command.
void DoSetPropertyValueAction(TInterpreter& interpreter, IRunWindow* window,
                              const TKsAction& action);

// The editor's name lists: qualified names of the window's objects of the kinds a command offers,
// depth first in list order (GetLabelObjectNames, GetSetValueObjectNames, ...).
enum class TNameList : std::uint8_t {
  DBGrid, DBQuery, DataSet, ListView, SlideShow, MediaPlayer, Report, LoadObjectsParent,
  RepContainerSource, LoadObject, SaveObject, SQLParam, SetFocus, Label, LoopCounter, SetValue
};
std::vector<std::u16string> ObjectNames(const TKsObject& root, TNameList list);

}  // namespace ks
