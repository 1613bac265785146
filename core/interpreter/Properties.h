#pragma once
// Reading and writing the state of objects through the bracketed property vocabulary
// ("[Caption]", "[VariableInteger]", "[Constant Integer + ]" ...). One declarative table holds,
// for every object kind, the properties it has, the kind of value each reads as, which kinds it
// accepts when written, whether the desktop and the web runtime offer it, and how it reads and
// writes the kind's property record; the action editor's property lists come from the same table.
#include <cstdint>
#include <memory>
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
  None,      // read only
  String,    // "str": strings only
  Integer,   // "int": integer or colour
  Numeric,   // "num": any numeric kind
  Boolean,   // "bool"
  Font,      // "font"
  Picture,   // "pic": picture or field
  RichText,  // "rich": any rich-text kind or field
  StringOrNumeric  // a chart's "[Add Value]": a label or a value
};

// Whether a value of kind `kind` may be written to a property that accepts `accepts`.
bool AcceptsKind(TWriteAccepts accepts, TValueKind kind);

// One reading or writing of a row: the object, the window it lives in and, for the relative
// properties ("[VariableInteger + ]"), the other side's value.
struct TPropertyCall;
using TPropertyRead = std::optional<TKsValue> (*)(TPropertyCall& call);
using TPropertyWrite = void (*)(TPropertyCall& call, const TKsValue& value);

// One row of the vocabulary.
struct TPropertyInfo {
  std::u16string_view Name;  // "[Caption]"
  TValueKind ReadKind;       // what reading gives
  TWriteAccepts Accepts;
  bool Desktop = true;       // offered by the desktop player
  bool Web = false;          // offered by the web runtime
  bool WebWrite = false;     // writable in the web runtime (a web memo reads "[Add Line]" only)
  // Reads only against an evaluated other side and then gives that side's kind; ReadKind is
  // the kind the row computes with ("[VariableInteger + ]": integer).
  bool Relative = false;
  // The value lives in the layers above core (a dataset's state, a slide show's picture list):
  // it is read and written through the host's ILiveValues, and fails without one.
  bool NeedsService = false;
  TPropertyRead Read = nullptr;    // write-only rows ("[Add Item]") read as empty text
  TPropertyWrite Write = nullptr;  // null exactly when Accepts is None
};

// What a row's reader and writer get.
struct TPropertyCall {
  TInterpreter& Interpreter;
  IRunWindow* Window;  // where the object lives
  TKsObject& Object;
  const TPropertyInfo& Row;
  const TKsValue* Other = nullptr;  // the evaluated other side, for relative rows
};

// The properties of a kind, in the order the action editor lists them (the generic ones
// "[Visible]", "[Enabled]" and the bounds included where the kind has them).
std::span<const TPropertyInfo> KindProperties(TObjectType kind);
const TPropertyInfo* FindProperty(TObjectType kind, std::u16string_view name);

// Values that live above core: a dataset's fields and state, a data-aware control's content
// (DBEdit, DBMemo, DBRichText, DBImage), a slide show's picture list, pictures and rich text
// loaded from a field. A host whose services can reach them implements this interface on the
// same object as its IRunServices; without it those properties fail to read, and writing them
// raises an error saying so.
class ILiveValues {
 public:
  virtual ~ILiveValues() = default;
  // The value of `property` of `object`; for a dataset field `wanted` is the kind to read it in
  // (vkField for the field itself). Nothing when there is no such value; may raise.
  virtual std::optional<TKsValue> ReadLiveValue(TKsObject& object, std::u16string_view property,
                                                TValueKind wanted) = 0;
  // Writes a value; false when the object has no such property. May raise (a dataset not in
  // edit state, say).
  virtual bool WriteLiveValue(TKsObject& object, std::u16string_view property,
                              const TKsValue& value) = 0;
};
// The host's live values, or null.
ILiveValues* LiveValues(IRunHost& host);

// Picture values refer to a TPicture, font values to a TFont, and the three rich-text kinds to
// the document's bytes in rich-text format (a std::vector<std::uint8_t>).

// An operand's evaluation: the window and the pair (object, property) from the action's
// parameters, and the other side of the operation (the target of an assignment, the opposite
// operand of a comparison) when a constant takes its kind from it. Nothing when the evaluation
// fails; conversion errors raise TConvertError, arithmetic errors TActionError.
std::optional<TKsValue> GetKsObjectValue(TInterpreter& interpreter, IRunWindow* window,
                                         std::u16string_view object, std::u16string_view property,
                                         std::u16string_view otherProperty = {},
                                         std::u16string_view otherObject = {});

// ---- Compiled operands ----------------------------------------------------------------------
//
// An operand's texts read once: which step of the evaluation applies, a constant's parsed value,
// the operator of a relative constant, a window reference's path split from its property. What
// the path names (object and vocabulary row) is resolved on first use in a window and kept for
// that window's root. The values of objects, the other side, the window that "[MainForm]" and
// "[ParentForm]" name and the run mode are read on every run. The interpreter keeps the compiled
// operands of an action while lists run (TInterpreter::CompiledOperands); a change of the object
// tree (the interpreter's generation) compiles them again, in place.
struct TCompiledOperand {
  enum TStep : std::uint8_t {
    Path,             // an object's property (step 8), or "[MainForm]"/"[ParentForm]"
    Global,           // "[Global]": a system value
    ConstString,      // the plain constants
    ConstInteger,
    ConstFloat,
    ConstBoolean,
    Constant,         // "[Constant]": the text read in the other side's kind
    ConstantAppend,   // "[Constant String + ]"
    ConstantInteger,  // "[Constant Integer + ]" and its kin
    ConstantFloat     // "[Constant Float + ]" and its kin
  };
  TStep Step = Path;
  char16_t Operator = 0;  // '+', '-', '*' or '/' of the relative constants
  std::u16string_view Object, Property;  // views of the action's texts
  std::u16string_view Trimmed;           // Property without the blanks around it
  // The parsed constant. A text that does not read as the step's kind (IntegerParsed,
  // FloatParsed false) is parsed again whenever it is used, so the same error is raised on every
  // run. "[Constant]" keeps both readings.
  TKsValue Value;
  std::int32_t Integer = 0;
  bool IntegerParsed = false;
  double Float = 0;
  bool FloatParsed = false;
  std::optional<bool> Boolean;
  // "[MainForm]" and "[ParentForm]": the path and property split from Property (Split false when
  // a part is missing).
  bool WindowReference = false;
  bool Split = false;
  std::u16string WindowPath;
  std::u16string_view WindowProperty;
  // What the path names, in the root it was resolved in.
  const TKsObject* Root = nullptr;
  std::uint64_t Generation = 0;
  TKsObject* Target = nullptr;
  const TPropertyInfo* Row = nullptr;
};

// The operands of ctSetPropertyValue (First the target, Second the source) and of ctIfThenElse
// (First the left side, Second the right side): (Param1, Param3) and (Param2, Param4).
struct TCompiledOperands {
  std::uint64_t Generation = 0;  // the interpreter's generation they were compiled in
  TCompiledOperand First, Second;
};

// The compiled operands of `action`: those the interpreter keeps, compiled on first use and
// again after a change of the object tree. Outside any run (a direct call, whose action may not
// outlive it) nothing is kept: they are compiled into a new `local`.
TCompiledOperands& CompiledOperandsOf(TInterpreter& interpreter, const TKsAction& action,
                                      std::unique_ptr<TCompiledOperands>& local);

// GetKsObjectValue over compiled operands: `self` evaluated against `other` (null for none).
std::optional<TKsValue> EvaluateOperand(TInterpreter& interpreter, IRunWindow* window,
                                        TCompiledOperand& self, TCompiledOperand* other);

// Assigns `value` to a property of `object`; a value of a kind the property does not accept
// shows "The value types are not matched" (caption "Information") and changes nothing (the web
// runtime raises it instead). The window hears that the object changed.
void SetPropertyValue(TInterpreter& interpreter, IRunWindow* window, TKsObject& object,
                      std::u16string_view property, const TKsValue& value);

// The ctSetPropertyValue command.
void DoSetPropertyValueAction(TInterpreter& interpreter, IRunWindow* window,
                              const TKsAction& action);

// The arithmetic of the relative properties. Integers wrap at 32 bits; integer division
// truncates toward zero and raises "Division by zero" (TActionError) for a zero divisor and for
// the one quotient that does not fit (INT_MIN div -1); a float division by zero raises the same.
std::int32_t WrapAdd(std::int32_t a, std::int32_t b);
std::int32_t WrapSub(std::int32_t a, std::int32_t b);
std::int32_t WrapMul(std::int32_t a, std::int32_t b);
std::int32_t IntDiv(std::int32_t a, std::int32_t b);
double FloatDiv(double a, double b);

// Text without the blanks and control characters around it.
std::u16string_view TrimBlanks(std::u16string_view text);

// The editor's name lists: qualified names of the window's objects of the kinds a command offers,
// depth first in list order (GetLabelObjectNames, GetSetValueObjectNames, ...).
enum class TNameList : std::uint8_t {
  DBGrid, DBQuery, DataSet, ListView, SlideShow, MediaPlayer, Report, LoadObjectsParent,
  RepContainerSource, LoadObject, SaveObject, SQLParam, SetFocus, Label, LoopCounter, SetValue
};
std::vector<std::u16string> ObjectNames(const TKsObject& root, TNameList list);

}  // namespace ks
