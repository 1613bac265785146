// Evaluating operands (GetKsObjectValue), assigning values (SetPropertyValue), the
// ctSetPropertyValue command and the editor's name lists. What each property of each kind does is
// in the vocabulary (PropertyTable.cpp); this file only looks rows up. Every evaluation goes
// through compiled operands (TCompiledOperand): kept per action for ctSetPropertyValue and
// ctIfThenElse, compiled for the one call otherwise.
#include <array>
#include <climits>
#include <cstdint>
#include <initializer_list>
#include <memory>

#include "core/interpreter/Interpreter.h"
#include "core/interpreter/Properties.h"
#include "core/platform/ProjectPaths.h"
#include "core/text/Format.h"
#include "core/text/Utf.h"

namespace ks {

// ---- Arithmetic ---------------------------------------------------------------------------------

std::int32_t WrapAdd(std::int32_t a, std::int32_t b) {
  return static_cast<std::int32_t>(static_cast<std::uint32_t>(a) + static_cast<std::uint32_t>(b));
}
std::int32_t WrapSub(std::int32_t a, std::int32_t b) {
  return static_cast<std::int32_t>(static_cast<std::uint32_t>(a) - static_cast<std::uint32_t>(b));
}
std::int32_t WrapMul(std::int32_t a, std::int32_t b) {
  return static_cast<std::int32_t>(static_cast<std::uint32_t>(a) * static_cast<std::uint32_t>(b));
}

namespace {
[[noreturn]] void ThrowDivisionByZero() { throw TActionError(u"Division by zero"); }
}  // namespace

std::int32_t IntDiv(std::int32_t a, std::int32_t b) {
  if (b == 0) ThrowDivisionByZero();
  // The one quotient that does not fit: -2147483648 / -1.
  if (a == INT32_MIN && b == -1) throw TActionError(u"Integer overflow");
  return a / b;
}
double FloatDiv(double a, double b) {
  if (b == 0) ThrowDivisionByZero();
  return a / b;
}

std::u16string_view TrimBlanks(std::u16string_view text) {
  std::size_t begin = 0, end = text.size();
  while (begin < end && text[begin] <= u' ') ++begin;
  while (end > begin && text[end - 1] <= u' ') --end;
  return text.substr(begin, end - begin);
}

namespace {

constexpr std::u16string_view kMainForm = u"[MainForm]";
constexpr std::u16string_view kParentForm = u"[ParentForm]";

bool IsDataSet(TObjectType kind) { return kind == otDBQuery || kind == otDBTable; }

// Whether the current runtime offers a row.
bool Offered(const TPropertyInfo& row, TRunMode mode) {
  return mode == TRunMode::Web ? row.Web : row.Desktop;
}

// "[MainForm]" and "[ParentForm]" reach other windows only while the application runs.
bool ReachesOtherWindows(TRunMode mode) { return mode == TRunMode::Player || mode == TRunMode::Web; }

// ---- Steps 1 to 5: the system values and the plain constants ---------------------------------

std::optional<bool> ConstantBoolean(std::u16string_view text) {
  const std::u16string_view t = TrimBlanks(text);
  if (t == u"1" || SameText(t, u"true")) return true;
  if (t == u"0" || SameText(t, u"false")) return false;
  return std::nullopt;
}

std::optional<TKsValue> GlobalValue(TInterpreter& in, std::u16string_view property) {
  IRunServices& services = in.Host().Services();
  if (property == u"[DateTime Now]") return TKsValue::OfFloat(services.Now(), vkDateTime);
  if (property == u"[Random]") return TKsValue::OfFloat(services.Random(), vkDateTime);
  if (in.Host().RunMode() == TRunMode::Web) return std::nullopt;
  if (property == u"[Application Folder]") {
    const TKsContext& context = in.Context();
    const TProjectFolderSource source{context.Run.IsDesigner, context.ProjectFileName,
                                      context.ProjectFileName};
    return TKsValue::OfString(FromUtf8(GetProjectFolder(source, /*quiet=*/true)));
  }
  if (property == u"[User Name]") return TKsValue::OfString(services.UserName());
  if (property == u"[Is 64-bit Windows]") return TKsValue::OfBoolean(services.Is64Bit());
  std::int32_t major = 0, minor = 0, build = 0;
  if (property == u"[Windows Version]") {
    services.OsVersion(major, minor, build);
    return TKsValue::OfString(IntToStr(major) + u"." + IntToStr(minor) + u"." + IntToStr(build));
  }
  const bool isMajor = property == u"[Windows Major Version Number]";
  const bool isMinor = property == u"[Windows Minor Version Number]";
  if (isMajor || isMinor || property == u"[Windows Build Number]") {
    services.OsVersion(major, minor, build);
    return TKsValue::OfInteger(isMajor ? major : isMinor ? minor : build);
  }
  return std::nullopt;
}

// ---- Step 7: constants relative to the other side ----------------------------------------------

// "[Constant]": the text read in the other side's kind.
std::optional<TKsValue> ConstantOfKind(std::u16string_view text, TValueKind kind) {
  const std::u16string_view t = TrimBlanks(text);
  if (kind == vkString || kind > vkField) return TKsValue::OfString(std::u16string(text));
  if (IsIntegerLike(kind)) {
    TKsValue v = TKsValue::OfInteger(StrToInt(t));
    v.Kind = kind;
    return v;
  }
  if (kind == vkFloat) return TKsValue::OfFloat(StrToFloat(t));
  if (kind == vkBoolean) {
    if (const std::optional<bool> b = ConstantBoolean(t)) return TKsValue::OfBoolean(*b);
    return std::nullopt;
  }
  if (kind == vkField) {
    if (SameText(t, u"null")) return TKsValue::Null();
    return TKsValue::OfString(std::u16string(text));
  }
  // Date-time, date or time: a date-time text, else the date-time number.
  double value = 0;
  if (!TryStrToDateTime(t, value) && !TryStrToFloat(t, value)) value = StrToDateTime(t);
  return TKsValue::OfFloat(value, kind);
}

enum TOp { opAdd, opSub, opMul, opDiv };

// "[Constant Integer + ]" and its kin: the operator between "[Constant Integer " and "]".
std::optional<TOp> RelativeOperator(std::u16string_view object, std::u16string_view head) {
  if (object.size() != head.size() + 3 || object.substr(0, head.size()) != head ||
      object[head.size() + 1] != u' ' || object.back() != u']') {
    return std::nullopt;
  }
  switch (object[head.size()]) {
    case u'+': return opAdd;
    case u'-': return opSub;
    case u'*': return opMul;
    case u'/': return opDiv;
    default: return std::nullopt;
  }
}

// ---- Step 8: object paths ----------------------------------------------------------------------

// "Panel1 . Edit1.[Text]" split at its last ".": the object path with its segments trimmed and
// the trimmed property. False when a part is missing.
bool SplitObjectProperty(std::u16string_view text, std::u16string& object,
                         std::u16string& property) {
  const std::size_t dot = text.rfind(u'.');
  if (dot == std::u16string_view::npos) return false;
  property = TrimBlanks(text.substr(dot + 1));
  object.clear();
  std::u16string_view rest = text.substr(0, dot);
  for (;;) {
    const std::size_t next = rest.find(u'.');
    object += TrimBlanks(rest.substr(0, next));
    if (next == std::u16string_view::npos) break;
    object += u'.';
    rest.remove_prefix(next + 1);
  }
  return !object.empty() && !property.empty();
}

// The window that "[MainForm]" or "[ParentForm]" names, seen from `window`; null when there is
// none or the runtime does not reach other windows.
IRunWindow* OtherWindow(TInterpreter& in, IRunWindow* window, std::u16string_view name) {
  if (!ReachesOtherWindows(in.Host().RunMode())) return nullptr;
  if (name == kMainForm) return in.Host().MainWindow();
  return window ? window->ParentForm() : nullptr;
}

// Reads `property` of `object` through its row (null when the kind has no such row).
std::optional<TKsValue> ReadRow(TInterpreter& in, IRunWindow* window, TKsObject& object,
                                const TPropertyInfo* row, std::u16string_view property,
                                const TKsValue* other) {
  if (!row) {
    // A dataset's field, read in the other side's kind when that is a plain one.
    if (!IsDataSet(object.ObjectType)) return std::nullopt;
    ILiveValues* live = LiveValues(in.Host());
    if (!live) return std::nullopt;
    const TValueKind wanted = other && other->Kind <= vkBoolean ? other->Kind : vkField;
    return live->ReadLiveValue(object, property, wanted);
  }
  if (!Offered(*row, in.Host().RunMode()) || !row->Read) return std::nullopt;
  if (row->Relative && !other) return std::nullopt;
  TPropertyCall call{in, window, object, *row, other};
  return row->Read(call);
}

void ReportTypeMismatch(TInterpreter& in) {
  if (in.Host().RunMode() == TRunMode::Web) throw TActionError(u"The value types are not matched.");
  in.Host().MessageBox(u"Information", u"The value types are not matched", msInformation);
}

}  // namespace

namespace {

// Assigns through the row of `property` (null when the kind has no such row).
void WriteRow(TInterpreter& interpreter, IRunWindow* window, TKsObject& object,
              const TPropertyInfo* row, std::u16string_view property, const TKsValue& value) {
  const TRunMode mode = interpreter.Host().RunMode();
  if (!row) {
    if (!IsDataSet(object.ObjectType)) return;
    // A dataset's field takes a value of any kind; the data layer converts or raises.
    ILiveValues* live = LiveValues(interpreter.Host());
    if (!live) {
      throw TActionError(u"The field \"" + std::u16string(property) + u"\" of \"" +
                         object.ObjectName + u"\" can not be set here: no database service.");
    }
    if (!live->WriteLiveValue(object, property, value)) return;
  } else {
    if (!(mode == TRunMode::Web ? row->Web && row->WebWrite : row->Desktop) || !row->Write) return;
    if (!AcceptsKind(row->Accepts, value.Kind)) {
      ReportTypeMismatch(interpreter);
      return;
    }
    if (value.Kind == vkField) {
      // A picture or rich text loaded from a field's content: the data layer reads it.
      ILiveValues* live = LiveValues(interpreter.Host());
      if (!live || !live->WriteLiveValue(object, property, value)) {
        throw TActionError(u"\"" + std::u16string(property) + u"\" of \"" + object.ObjectName +
                           u"\" can not be loaded from a field here: no database service.");
      }
    } else {
      if (value.Kind == vkString) interpreter.CheckTextLength(value.String.size());
      TPropertyCall call{interpreter, window, object, *row};
      row->Write(call, value);
    }
  }
  if (window) window->ObjectChanged(object);
}

}  // namespace

void SetPropertyValue(TInterpreter& interpreter, IRunWindow* window, TKsObject& object,
                      std::u16string_view property, const TKsValue& value) {
  WriteRow(interpreter, window, object, FindProperty(object.ObjectType, property), property,
           value);
}

// ---- Compiled operands -------------------------------------------------------------------------

namespace {

void CompileOperand(TCompiledOperand& op, std::u16string_view object,
                    std::u16string_view property) {
  op = TCompiledOperand{};
  op.Object = object;
  op.Property = property;
  op.Trimmed = TrimBlanks(property);
  using S = TCompiledOperand;
  // Steps 1 to 5, as EvaluateFixed tells them apart.
  if (object.size() >= 8 && object.front() == u'[') {
    if (object == u"[Global]") {
      op.Step = S::Global;
    } else if (object == u"[Constant String]") {
      op.Step = S::ConstString;
      op.Value = TKsValue::OfString(std::u16string(property));
    } else if (object == u"[Constant Integer]") {
      op.Step = S::ConstInteger;
      op.IntegerParsed = TryStrToInt(op.Trimmed, op.Integer);
    } else if (object == u"[Constant Float]") {
      op.Step = S::ConstFloat;
      op.FloatParsed = TryStrToFloat(op.Trimmed, op.Float);
    } else if (object == u"[Constant Boolean]") {
      op.Step = S::ConstBoolean;
      op.Boolean = ConstantBoolean(property);
    }
  }
  // Step 7, as EvaluateRelativeConstant tells them apart.
  if (op.Step == S::Path) {
    if (object == u"[Constant]") {
      op.Step = S::Constant;
      op.IntegerParsed = TryStrToInt(op.Trimmed, op.Integer);
      op.FloatParsed = TryStrToFloat(op.Trimmed, op.Float);
      op.Boolean = ConstantBoolean(op.Trimmed);
    } else if (object == u"[Constant String + ]") {
      op.Step = S::ConstantAppend;
    } else if (const std::optional<TOp> i = RelativeOperator(object, u"[Constant Integer ")) {
      op.Step = S::ConstantInteger;
      op.Operator = u"+-*/"[*i];
      op.IntegerParsed = TryStrToInt(op.Trimmed, op.Integer);
    } else if (const std::optional<TOp> f = RelativeOperator(object, u"[Constant Float ")) {
      op.Step = S::ConstantFloat;
      op.Operator = u"+-*/"[*f];
      op.FloatParsed = TryStrToFloat(op.Trimmed, op.Float);
    }
  }
  // Step 8's window references.
  op.WindowReference = object == kMainForm || object == kParentForm;
  if (op.WindowReference && !op.Trimmed.empty()) {
    std::u16string name;
    op.Split = SplitObjectProperty(property, op.WindowPath, name);
    // The property part is the text after the last '.', trimmed: a view of the action's text.
    if (op.Split) op.WindowProperty = TrimBlanks(property.substr(property.rfind(u'.') + 1));
  }
}

std::int32_t IntegerOf(const TCompiledOperand& op) {
  return op.IntegerParsed ? op.Integer : StrToInt(op.Trimmed);
}
double FloatOf(const TCompiledOperand& op) {
  return op.FloatParsed ? op.Float : StrToFloat(op.Trimmed);
}

bool IsFixed(const TCompiledOperand& op) {
  return op.Step >= TCompiledOperand::Global && op.Step <= TCompiledOperand::ConstBoolean;
}
bool IsRelative(const TCompiledOperand& op) { return op.Step >= TCompiledOperand::Constant; }

// Steps 1 to 5, for an operand that IsFixed.
std::optional<TKsValue> FixedValue(TInterpreter& in, const TCompiledOperand& op) {
  std::optional<TKsValue> result;
  switch (op.Step) {
    case TCompiledOperand::Global: result = GlobalValue(in, op.Property); break;
    case TCompiledOperand::ConstString: result = op.Value; break;
    case TCompiledOperand::ConstInteger: result = TKsValue::OfInteger(IntegerOf(op)); break;
    case TCompiledOperand::ConstFloat: result = TKsValue::OfFloat(FloatOf(op)); break;
    case TCompiledOperand::ConstBoolean:
      if (op.Boolean) result = TKsValue::OfBoolean(*op.Boolean);
      break;
    default: break;
  }
  return result;
}

// Step 7, as EvaluateRelativeConstant, for an operand that IsRelative: `value` holds the other
// side's value and is turned into the result in place (reset when there is none).
void ApplyRelative(const TCompiledOperand& op, std::optional<TKsValue>& value) {
  TKsValue& other = *value;
  const char16_t o = op.Operator;
  switch (op.Step) {
    case TCompiledOperand::Constant: {
      const TValueKind kind = other.Kind;
      if (IsIntegerLike(kind)) {
        TKsValue v = TKsValue::OfInteger(IntegerOf(op));
        v.Kind = kind;
        value = std::move(v);
      } else if (kind == vkFloat) {
        value = TKsValue::OfFloat(FloatOf(op));
      } else if (kind == vkBoolean) {
        if (op.Boolean) {
          value = TKsValue::OfBoolean(*op.Boolean);
        } else {
          value.reset();
        }
      } else {
        value = ConstantOfKind(op.Property, kind);
      }
      return;
    }
    case TCompiledOperand::ConstantAppend:
      if (other.Kind == vkString) {
        other.String += op.Property;
        other = TKsValue::OfString(std::move(other.String));
      } else {
        value.reset();
      }
      return;
    case TCompiledOperand::ConstantInteger:
      if (IsIntegerLike(other.Kind)) {
        const std::int32_t c = IntegerOf(op), v = other.Integer;
        other.Integer = o == u'+'   ? WrapAdd(v, c)
                        : o == u'-' ? WrapSub(v, c)
                        : o == u'*' ? WrapMul(c, v)
                                    : IntDiv(v, c);
      } else if (IsFloatLike(other.Kind)) {
        const double c = IntegerOf(op), v = other.Float;
        other.Float = o == u'+' ? v + c : o == u'-' ? v - c : o == u'*' ? c * v : FloatDiv(v, c);
      } else {
        value.reset();
      }
      return;
    case TCompiledOperand::ConstantFloat:
      if (IsFloatLike(other.Kind)) {
        const double c = FloatOf(op), v = other.Float;
        other.Float = o == u'+' ? c + v : o == u'-' ? v - c : o == u'*' ? c * v : FloatDiv(v, c);
      } else {
        value.reset();
      }
      return;
    default:
      return;
  }
}

// What an operand's path names, seen from `window`: the window the object lives in, the object,
// its row and the property's name. No object when there is none.
struct TResolvedPath {
  IRunWindow* Window = nullptr;
  TKsObject* Object = nullptr;
  const TPropertyInfo* Row = nullptr;
  std::u16string_view Property;
};

TResolvedPath ResolvePath(TInterpreter& in, IRunWindow* window, TCompiledOperand& op) {
  IRunWindow* where = window;
  std::u16string_view path = op.Object, property = op.Trimmed;
  if (op.WindowReference) {
    if (!op.Split) return {};
    where = OtherWindow(in, window, op.Object);
    path = op.WindowPath;
    property = op.WindowProperty;
  }
  if (!where) return {};
  const TKsObject* root = &where->Root();
  if (op.Root != root || op.Generation != in.Generation()) {
    op.Target = GetKsObjectFromName(where->Root(), path);
    op.Row = op.Target ? FindProperty(op.Target->ObjectType, property) : nullptr;
    op.Root = root;
    op.Generation = in.Generation();
  }
  return {where, op.Target, op.Row, property};
}

std::optional<TKsValue> ReadPath(TInterpreter& in, IRunWindow* window, TCompiledOperand& op,
                                 const TKsValue* other) {
  const TResolvedPath p = ResolvePath(in, window, op);
  if (!p.Object) return std::nullopt;
  return ReadRow(in, p.Window, *p.Object, p.Row, p.Property, other);
}

// One side with no other side of its own, as EvaluateAlone.
std::optional<TKsValue> ValueAlone(TInterpreter& in, IRunWindow* window, TCompiledOperand& op) {
  if (IsFixed(op)) return FixedValue(in, op);
  return ReadPath(in, window, op, nullptr);
}

// A relative constant against the other side, or the path when the other side has no value.
// Every way out returns `value`, so that it is built in place.
std::optional<TKsValue> RelativeOrPath(TInterpreter& in, IRunWindow* window,
                                       TCompiledOperand& self, TCompiledOperand& other) {
  std::optional<TKsValue> value = ValueAlone(in, window, other);
  if (value) {
    ApplyRelative(self, value);
  } else {
    value = ReadPath(in, window, self, nullptr);
  }
  return value;
}

}  // namespace

TCompiledOperands& CompiledOperandsOf(TInterpreter& interpreter, const TKsAction& action,
                                      std::unique_ptr<TCompiledOperands>& local) {
  TCompiledOperands* kept = nullptr;
  if (interpreter.Depth() > 0) {
    kept = interpreter.CompiledOperands(action);
    if (kept && kept->Generation == interpreter.Generation()) return *kept;
    if (!kept) kept = &interpreter.KeepCompiledOperands(action, std::make_unique<TCompiledOperands>());
  }
  if (!kept) local = std::make_unique<TCompiledOperands>();
  TCompiledOperands& c = kept ? *kept : *local;
  c.Generation = interpreter.Generation();
  CompileOperand(c.First, action.Param1, action.Param3);
  CompileOperand(c.Second, action.Param2, action.Param4);
  return c;
}

std::optional<TKsValue> EvaluateOperand(TInterpreter& interpreter, IRunWindow* window,
                                        TCompiledOperand& self, TCompiledOperand* other) {
  // Values are returned, never assigned, so that each is built where it ends up.
  if (IsFixed(self)) return FixedValue(interpreter, self);
  if (!other || other->Property.empty() || other->Object.empty()) {
    return ReadPath(interpreter, window, self, nullptr);
  }
  if (IsRelative(self)) return RelativeOrPath(interpreter, window, self, *other);
  const std::optional<TKsValue> otherValue = ValueAlone(interpreter, window, *other);
  return ReadPath(interpreter, window, self, otherValue ? &*otherValue : nullptr);
}

std::optional<TKsValue> GetKsObjectValue(TInterpreter& interpreter, IRunWindow* window,
                                         std::u16string_view object, std::u16string_view property,
                                         std::u16string_view otherProperty,
                                         std::u16string_view otherObject) {
  // Compiled for this evaluation only: one way of evaluating, kept or not.
  TCompiledOperand self, other;
  CompileOperand(self, object, property);
  if (IsFixed(self)) return FixedValue(interpreter, self);
  CompileOperand(other, otherObject, otherProperty);
  return EvaluateOperand(interpreter, window, self, &other);
}

void DoSetPropertyValueAction(TInterpreter& interpreter, IRunWindow* window,
                              const TKsAction& action) {
  std::unique_ptr<TCompiledOperands> local;
  TCompiledOperands& c = CompiledOperandsOf(interpreter, action, local);
  const std::optional<TKsValue> value = EvaluateOperand(interpreter, window, c.Second, &c.First);
  if (!value) return;
  // Resolved after the value: evaluating it may have changed the object tree.
  const TResolvedPath target = ResolvePath(interpreter, window, c.First);
  if (target.Object) {
    WriteRow(interpreter, target.Window, *target.Object, target.Row, target.Property, *value);
  }
}

// ---- Name lists ------------------------------------------------------------------------------

namespace {

struct TKindSet {
  std::uint64_t Bits[2] = {0, 0};
  constexpr TKindSet(std::initializer_list<TObjectType> kinds) {
    for (TObjectType k : kinds) Bits[k / 64] |= std::uint64_t{1} << (k % 64);
  }
  static constexpr TKindSet AllBut(std::initializer_list<TObjectType> kinds) {
    TKindSet set{};
    for (int k = 0; k < kObjectTypeCount; ++k) set.Bits[k / 64] |= std::uint64_t{1} << (k % 64);
    for (TObjectType k : kinds) set.Bits[k / 64] &= ~(std::uint64_t{1} << (k % 64));
    return set;
  }
  constexpr bool Has(TObjectType k) const {
    return k < kObjectTypeCount && (Bits[k / 64] >> (k % 64)) & 1;
  }
};

constexpr TKindSet kLoadObjectKinds{
    otPanel, otGroupBox, otScrollBox, otImage, otListBox, otComboBox, otMemo, otRichText,
    otDBQuery, otDBTable, otDBMemo, otDBListBox, otDBComboBox, otDBRadioGroup, otDBRichText,
    otDBImage, otRepMemo, otRepRichText, otMultilineText};

constexpr TKindSet WithKind(TKindSet set, TObjectType kind) {
  set.Bits[kind / 64] |= std::uint64_t{1} << (kind % 64);
  return set;
}

// By TNameList.
constexpr TKindSet kNameLists[] = {
    {otDBGrid},
    {otDBQuery},
    {otDBQuery, otDBTable},
    {otListView},
    {otSlideShow},
    {otMediaPlayer},
    {otReport},
    {otPanel, otGroupBox, otScrollBox},
    {otPanel, otDBChart},
    kLoadObjectKinds,
    WithKind(kLoadObjectKinds, otReport),
    {otEdit, otCheckBox, otRadioButton, otListBox, otComboBox, otMemo, otMaskEdit, otSpinEdit,
     otDateTimePicker, otDBQuery, otDBTable},
    {otStandardButton, otEdit, otCheckBox, otRadioButton, otListBox, otComboBox, otMemo,
     otMaskEdit, otSpinEdit, otDateTimePicker, otRichText, otDBNavigator, otDBGrid, otDBEdit,
     otDBMemo, otDBListBox, otDBComboBox, otDBRadioGroup, otDBCheckBox, otDBLookupListBox,
     otDBLookupComboBox, otDBRichText, otDBImage, otScrollBar, otTrackBar, otMonthCalendar,
     otColorBox},
    {otSimpleText},
    {otSimpleText},
    TKindSet::AllBut({otTabSheet, otSplitter, otDBNavigator, otReport, otRepBand,
                      otRepSubDetailBand, otRepDBText, otRepDBRichText, otRepDBImage, otRepExpr,
                      otRepSysData, otRepImage, otRepShape, otRepContainer}),
};
static_assert(std::size(kNameLists) == static_cast<std::size_t>(TNameList::SetValue) + 1);

void CollectNames(const TKsObject& parent, const TKindSet& kinds,
                  std::vector<std::u16string>& names) {
  for (const auto& child : parent.Objects) {
    if (kinds.Has(child->ObjectType)) names.push_back(QualifiedObjectName(*child));
    CollectNames(*child, kinds, names);
  }
}

}  // namespace

std::vector<std::u16string> ObjectNames(const TKsObject& root, TNameList list) {
  std::vector<std::u16string> names;
  const auto index = static_cast<std::size_t>(list);
  if (index < std::size(kNameLists)) CollectNames(root, kNameLists[index], names);
  return names;
}

}  // namespace ks
