// The property vocabulary: for every object kind the rows it offers, with the kind each reads as,
// the kinds each accepts, the runtimes that offer it and how it reads and writes the kind's
// property record. GetKsObjectValue and SetPropertyValue (Properties.cpp) only look rows up.
#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

#include "core/interpreter/PropertyRows.h"
#include "core/objects/kinds/AnimatedKinds.h"
#include "core/objects/kinds/ContainerKinds.h"
#include "core/objects/kinds/ControlKinds.h"
#include "core/objects/kinds/ControlKindsLists.h"
#include "core/objects/kinds/MediaKinds.h"
#include "core/objects/kinds/ReportKinds.h"
#include "core/objects/kinds/ShapeKinds.h"
#include "core/records/ChartData.h"
#include "core/text/Format.h"
#include "core/text/Utf.h"

namespace ks {

// Decides whether a value's kind fits what a row takes before its writer runs; the writers depend
// on this for which member of TKsValue they read. vkField is taken by both picture and rich text
// rows alongside their own kinds, and None rejects every kind.
bool AcceptsKind(TWriteAccepts accepts, TValueKind kind) {
  switch (accepts) {
    case TWriteAccepts::None: return false;
    case TWriteAccepts::String: return kind == vkString;
    case TWriteAccepts::Integer: return IsIntegerLike(kind);
    case TWriteAccepts::Numeric: return IsNumeric(kind);
    case TWriteAccepts::Boolean: return kind == vkBoolean;
    case TWriteAccepts::Font: return kind == vkFont;
    case TWriteAccepts::Picture: return kind == vkPicture || kind == vkField;
    case TWriteAccepts::RichText:
      return kind == vkRichText || kind == vkReportRichText || kind == vkDBRichText ||
             kind == vkField;
    case TWriteAccepts::StringOrNumeric: return kind == vkString || IsNumeric(kind);
  }
  // Reached only for a TWriteAccepts value outside the cases above.
  return false;
}

// Gives nullptr when the host's services object does not implement ILiveValues; the live readers
// and writers treat that as no service holding the value.
ILiveValues* LiveValues(IRunHost& host) { return dynamic_cast<ILiveValues*>(&host.Services()); }

namespace {

using namespace rows;

// ---- ListBox and ComboBox: items, values and the selected index ------------------------------

template <class R>
std::optional<TKsValue> ReadListText(TPropertyCall& c) {
  R* r = Rec<R>(c);
  if (!r) return std::nullopt;
  const std::vector<std::u16string_view> items = SplitLines(r->Items);
  // An ItemIndex of -1 (no selection), or one at or past the number of items, reads as empty text.
  // For example, items "a\r\nb" with index 2 give "".
  if (r->ItemIndex < 0 || r->ItemIndex >= static_cast<int>(items.size())) {
    return TKsValue::OfString({});
  }
  return TKsValue::OfString(std::u16string(items[r->ItemIndex]));
}
template <class R>
void WriteListText(TPropertyCall& c, const TKsValue& v) {
  // Selects the first item equal to the written text; text that matches no item sets -1 and so
  // clears the selection.
  if (R* r = Rec<R>(c)) r->ItemIndex = LineIndex(r->Items, v.String);
}

template <class R>
std::optional<TKsValue> ReadListValue(TPropertyCall& c) {
  R* r = Rec<R>(c);
  if (!r) return std::nullopt;
  const std::vector<std::u16string_view> items = SplitLines(r->Items);
  const std::vector<std::u16string_view> values = SplitLines(r->Values);
  const int i = r->ItemIndex;
  if (i < 0 || i >= static_cast<int>(items.size())) return TKsValue::OfString({});
  // Reads the value at the selected index, or the item itself when Values has fewer lines. For
  // example, items {a, b, c}, values {x, y} and index 2 give "c".
  return TKsValue::OfString(
      std::u16string(i < static_cast<int>(values.size()) ? values[i] : items[i]));
}
template <class R>
void WriteListValue(TPropertyCall& c, const TKsValue& v) {
  R* r = Rec<R>(c);
  if (!r) return;
  // The index is looked up in the value list but must also fall within the items. A value found at
  // index 3 with only 2 items clears the selection, and so does a value not found (-1).
  const int i = LineIndex(r->Values, v.String);
  r->ItemIndex = i < LineCount(r->Items) ? i : -1;
}

template <class R>
void WriteListIndex(TPropertyCall& c, const TKsValue& v) {
  R* r = Rec<R>(c);
  if (!r) return;
  // Indexes outside 0 to count - 1 clear the selection; for example, 5 with 3 items gives -1.
  r->ItemIndex = v.Integer >= 0 && v.Integer < LineCount(r->Items) ? v.Integer : -1;
}

// A new item list clears the selection.
template <class R>
void WriteListItems(TPropertyCall& c, const TKsValue& v) {
  R* r = Rec<R>(c);
  if (!r) return;
  r->Items = NormalLines(v.String);
  r->ItemIndex = -1;
}

// ---- Variables ---------------------------------------------------------------------------------

using TVar = TKsSimpleTextProps;

std::u16string UpperCase(std::u16string_view text) {
  std::u16string s(text);
  for (char16_t& ch : s) {
    // ASCII a to z and the Latin-1 small letters U+00E0 to U+00FE, except the division sign
    // U+00F7, become capitals by subtracting 0x20. U+00FF becomes U+0178, and all other characters
    // are kept.
    if ((ch >= u'a' && ch <= u'z') || (ch >= 0xE0 && ch <= 0xFE && ch != 0xF7)) ch -= 0x20;
    else if (ch == 0xFF) ch = 0x178;
  }
  return s;
}

// "true" in any case or "1"; "false" in any case or "0".
std::optional<bool> TextToBoolean(std::u16string_view text) {
  if (text == u"1" || SameText(text, u"true")) return true;
  if (text == u"0" || SameText(text, u"false")) return false;
  return std::nullopt;
}

// Turns a function of the variable record into a row reader; a missing or mismatched record gives
// no value.
template <std::optional<TKsValue> (*F)(TVar&)>
std::optional<TKsValue> OfVariable(TPropertyCall& c) {
  TVar* v = Rec<TVar>(c);
  if (!v) return std::nullopt;
  return F(*v);
}

// The length counts UTF-16 code units, so a character outside the basic plane counts as 2.
std::optional<TKsValue> VarLength(TVar& v) {
  return TKsValue::OfInteger(static_cast<std::int32_t>(v.StringValue.size()));
}
std::optional<TKsValue> VarLower(TVar& v) { return TKsValue::OfString(LowerCase(v.StringValue)); }
std::optional<TKsValue> VarUpper(TVar& v) { return TKsValue::OfString(UpperCase(v.StringValue)); }
std::optional<TKsValue> VarTrim(TVar& v) {
  return TKsValue::OfString(std::u16string(TrimBlanks(v.StringValue)));
}
std::optional<TKsValue> VarStringToInteger(TVar& v) {
  return TKsValue::OfInteger(StrToInt(v.StringValue));
}
std::optional<TKsValue> VarStringToFloat(TVar& v) {
  return TKsValue::OfFloat(StrToFloat(v.StringValue));
}
std::optional<TKsValue> VarStringToDateTime(TVar& v) {
  return TKsValue::OfFloat(StrToDateTime(v.StringValue), vkDateTime);
}
std::optional<TKsValue> VarStringToBoolean(TVar& v) {
  const std::optional<bool> b = TextToBoolean(v.StringValue);
  // Text other than "1", "0", "true" or "false" reads as no value rather than as false.
  if (!b) return std::nullopt;
  return TKsValue::OfBoolean(*b);
}
std::optional<TKsValue> VarIntegerToString(TVar& v) {
  return TKsValue::OfString(IntToStr(v.IntegerValue));
}
std::optional<TKsValue> VarFloatToString(TVar& v) {
  return TKsValue::OfString(FloatToStr(v.FloatValue));
}
std::optional<TKsValue> VarDateTimeToString(TVar& v) {
  return TKsValue::OfString(DateTimeToStr(v.DateTimeValue));
}
std::optional<TKsValue> VarDateTimeToDateString(TVar& v) {
  return TKsValue::OfString(DateToStr(v.DateTimeValue));
}
std::optional<TKsValue> VarDateTimeToTimeString(TVar& v) {
  return TKsValue::OfString(TimeToStr(v.DateTimeValue));
}
std::optional<TKsValue> VarBooleanToString(TVar& v) {
  return TKsValue::OfString(v.BooleanValue ? u"True" : u"False");
}

// "[VariableInteger]" takes any number: float-like values are rounded, halves to even; a value
// that does not fit raises a conversion error and leaves the variable as it was.
void WriteVarInteger(TPropertyCall& c, const TKsValue& v) {
  TVar* var = Rec<TVar>(c);
  if (!var) return;
  // Integer-like values are stored as they are; any other numeric kind is converted from its Float
  // member by FloatToInt32.
  var->IntegerValue = IsIntegerLike(v.Kind) ? v.Integer : FloatToInt32(v.Float);
}

// The relative variable properties: the other side's value combined with the variable's, in the
// other side's kind.
enum TOp { opAdd, opSub, opMul, opDiv };

template <TOp Op>
std::optional<TKsValue> VarIntegerRelative(TPropertyCall& c) {
  TVar* var = Rec<TVar>(c);
  if (!var || !c.Other) return std::nullopt;
  // The result is a copy of the other side, so it keeps that side's kind and only its number
  // changes.
  TKsValue r = *c.Other;
  const std::int32_t v = var->IntegerValue;
  if (IsIntegerLike(r.Kind)) {
    const std::int32_t o = r.Integer;
    // Subtraction and division take the other side first. With the variable at 3 and the other
    // side at 10, "-" gives 7 and "/" gives IntDiv(10, 3); addition and multiplication use the
    // wrapping helpers.
    r.Integer = Op == opAdd ? WrapAdd(v, o)
                : Op == opSub ? WrapSub(o, v)
                : Op == opMul ? WrapMul(v, o)
                              : IntDiv(o, v);
    return r;
  }
  if (IsFloatLike(r.Kind)) {
    const double o = r.Float, d = v;
    // A float-like other side is combined in double arithmetic, with the same operand order: other
    // side 10.5 and variable 3 give 7.5 for "-".
    r.Float = Op == opAdd ? d + o : Op == opSub ? o - d : Op == opMul ? d * o : FloatDiv(o, d);
    return r;
  }
  // An other side of any other kind, such as a string, gives no value.
  return std::nullopt;
}

template <TOp Op>
std::optional<TKsValue> VarFloatRelative(TPropertyCall& c) {
  TVar* var = Rec<TVar>(c);
  // Only a float-like other side is combined, so an integer other side gives no value here.
  if (!var || !c.Other || !IsFloatLike(c.Other->Kind)) return std::nullopt;
  TKsValue r = *c.Other;
  const double v = var->FloatValue, o = r.Float;
  // The other side comes first again: other side 1.0 and variable 0.25 give 0.75 for "-".
  r.Float = Op == opAdd ? o + v : Op == opSub ? o - v : Op == opMul ? o * v : FloatDiv(o, v);
  return r;
}

std::optional<TKsValue> VarStringRelative(TPropertyCall& c) {
  TVar* var = Rec<TVar>(c);
  if (!var || !c.Other || c.Other->Kind != vkString) return std::nullopt;
  // The variable's text is appended after the other side's, so "ab" on the other side and "cd" in
  // the variable give "abcd".
  return TKsValue::OfString(c.Other->String + var->StringValue);
}

std::optional<TKsValue> VarBooleanNot(TPropertyCall& c) {
  TVar* var = Rec<TVar>(c);
  if (!var || !c.Other || c.Other->Kind != vkBoolean) return std::nullopt;
  // The other side only has to be a boolean; its value is not used, and the result is the negation
  // of the variable's own BooleanValue.
  return TKsValue::OfBoolean(!var->BooleanValue);
}

// ---- Other kinds' own readers and writers -----------------------------------------------------

std::optional<TKsValue> ReadChecked(TPropertyCall& c) {
  TKsCheckBoxProps* r = Rec<TKsCheckBoxProps>(c);
  if (!r) return std::nullopt;
  // Reads and writes go through the record's Checked and SetChecked methods rather than a field.
  return TKsValue::OfBoolean(r->Checked());
}
void WriteChecked(TPropertyCall& c, const TKsValue& v) {
  if (auto* r = Rec<TKsCheckBoxProps>(c)) r->SetChecked(v.Boolean);
}

void WriteSpinValue(TPropertyCall& c, const TKsValue& v) {
  // Writes through SetValue, while the row's reader takes the Value field directly.
  if (auto* r = Rec<TKsSpinEditProps>(c)) r->SetValue(v.Integer);
}

std::optional<TKsValue> ReadPageCount(TPropertyCall& c) {
  std::int32_t n = 0;
  // Counts only the direct children that are tab sheets; each comparison adds 0 or 1.
  for (const auto& child : c.Object.Objects) n += child->ObjectType == otTabSheet;
  return TKsValue::OfInteger(n);
}

using TPicker = TKsDateTimePickerProps;
std::optional<TKsValue> ReadPickerValue(TPropertyCall& c) {
  TPicker* r = Rec<TPicker>(c);
  if (!r) return std::nullopt;
  // PickerKind 0 reads as a date, 1 as a time and any other value as a date and time, all from the
  // same DateTime number.
  const TValueKind kind = r->PickerKind == 0 ? vkDate : r->PickerKind == 1 ? vkTime : vkDateTime;
  return TKsValue::OfFloat(r->DateTime, kind);
}
template <std::u16string (*F)(TDateTime, const TFormatSettings&)>
std::optional<TKsValue> ReadPickerText(TPropertyCall& c) {
  TPicker* r = Rec<TPicker>(c);
  if (!r) return std::nullopt;
  // Formats with whatever settings CurrentFormatSettings returns at the time of the read.
  return TKsValue::OfString(F(r->DateTime, *CurrentFormatSettings()));
}
// With a value format: "float" (any case) gives the number, another format formats the value;
// without one, the long time format for a time picker and the short date format otherwise.
std::optional<TKsValue> ReadPickerFormatted(TPropertyCall& c) {
  TPicker* r = Rec<TPicker>(c);
  if (!r) return std::nullopt;
  // This test comes before the empty check, so a format of "FLOAT" never reaches FormatDateTime.
  if (SameText(r->ValueFormat, u"float")) return TKsValue::OfString(FloatToStr(r->DateTime));
  if (!r->ValueFormat.empty()) {
    return TKsValue::OfString(FormatDateTime(r->ValueFormat, r->DateTime));
  }
  // Only PickerKind 1 gives the time; kinds 0, 2 and any others give the date alone.
  return TKsValue::OfString(r->PickerKind == 1 ? TimeToStr(r->DateTime) : DateToStr(r->DateTime));
}

// A month calendar holds a day.
void WriteCalendarDate(TPropertyCall& c, const TKsValue& v) {
  auto* r = Rec<TKsMonthCalendarProps>(c);
  if (!r) return;
  // Integers are widened first, so the row takes either kind of number.
  const double d = IsIntegerLike(v.Kind) ? static_cast<double>(v.Integer) : v.Float;
  // NaN or an infinity leaves the date unchanged; other values lose their fraction toward zero, so
  // 45000.75 is stored as 45000.
  if (std::isfinite(d)) r->Date = std::trunc(d);
}

// A bar's position stays within its range.
template <class R>
void WritePosition(TPropertyCall& c, const TKsValue& v) {
  R* r = Rec<R>(c);
  if (!r) return;
  // std::clamp needs Min <= Max, so with Min above Max the written value is stored unclamped. With
  // Min 0 and Max 100, writing 150 stores 100.
  r->Position = r->Min <= r->Max ? std::clamp(v.Integer, r->Min, r->Max) : v.Integer;
}

template <class R>
void WriteAlpha(TPropertyCall& c, const TKsValue& v) {
  // Writes through the record's SetAlpha, while the paired reader takes the Alpha field directly.
  if (R* r = Rec<R>(c)) r->SetAlpha(v.Integer);
}
template <class R>
constexpr TAccess Alpha{ReadField<R, &R::Alpha>, WriteAlpha<R>};
template <class R>
constexpr TPropertyInfo AlphaRow() {
  return Row(u"[Alpha]", vkInteger, kInt, Desk, Alpha<R>);
}

// A slide show rests at its normal alpha.
std::optional<TKsValue> ReadSlideAlpha(TPropertyCall& c) {
  auto* r = Rec<TKsSlideShowProps>(c);
  if (!r) return std::nullopt;
  return TKsValue::OfInteger(r->FadeParam.NormalAlpha);
}
void WriteSlideAlpha(TPropertyCall& c, const TKsValue& v) {
  // Clamped to 0 to 100, so 150 stores 100 and -5 stores 0.
  if (auto* r = Rec<TKsSlideShowProps>(c)) r->FadeParam.NormalAlpha = std::clamp(v.Integer, 0, 100);
}

// List and tree views: the selected item, counted depth first through a tree's nodes.
template <class Items, class F>
bool ForEachItem(Items& items, int& index, F&& f) {
  // Numbers items in visit order through index, which the caller keeps across recursion. A tree
  // node gets its number before its children, so nodes A(A1, A2) and B are numbered A 0, A1 1, A2
  // 2 and B 3. Returns true as soon as f does, which stops the whole walk.
  for (auto& item : items) {
    // A tree node passes its Item to f and then walks its Nodes; plain list items go straight to
    // f.
    if constexpr (std::is_same_v<std::decay_t<decltype(item)>, TTreeViewNode>) {
      if (f(item.Item, index++) || ForEachItem(item.Nodes, index, f)) return true;
    } else {
      if (f(item, index++)) return true;
    }
  }
  return false;
}
template <class R, auto M>
std::optional<TKsValue> ReadSelectedItem(TPropertyCall& c) {
  R* r = Rec<R>(c);
  if (!r) return std::nullopt;
  int index = 0, selected = -1;
  // The walk stops at the first selected item, so with several selected items the lowest number is
  // reported; with none the result is -1.
  ForEachItem(r->*M, index, [&](TListViewItem& item, int i) {
    if (item.Selected) selected = i;
    return item.Selected;
  });
  return TKsValue::OfInteger(selected);
}
// A negative or too large index clears the selection.
template <class R, auto M>
void WriteSelectedItem(TPropertyCall& c, const TKsValue& v) {
  R* r = Rec<R>(c);
  if (!r) return;
  int index = 0;
  ForEachItem(r->*M, index, [&](TListViewItem& item, int i) {
    // Every item is visited, and Selected is set on exactly the item whose number equals the value
    // and cleared on all the others.
    item.Selected = i == v.Integer;
    return false;
  });
}
template <class R, auto M>
std::optional<TKsValue> ReadItemCount(TPropertyCall& c) {
  R* r = Rec<R>(c);
  if (!r) return std::nullopt;
  int index = 0;
  // The walk never stops early, so index ends as the total number of items, nodes at every depth
  // included.
  ForEachItem(r->*M, index, [](TListViewItem&, int) { return false; });
  return TKsValue::OfInteger(index);
}

using TPanel = TKsPanelProps;
using TTabs = TKsTabNotebookProps;
using TGroup = TKsGroupBoxProps;
using TScroll = TKsScrollBoxProps;
using TButton = TKsStandardButtonProps;
using TEdit = TKsEditProps;
using TMask = TKsMaskEditProps;
using TCheck = TKsCheckBoxProps;
using TRadio = TKsRadioButtonProps;
using TList = TKsListBoxProps;
using TCombo = TKsComboBoxProps;
using TMemo = TKsMemoProps;
using TSpin = TKsSpinEditProps;
using TRich = TKsRichTextProps;
using TTimer = TKsTimerProps;
using TRepLabel = TKsRepLabelProps;
using TRepMemo = TKsRepMemoProps;
using TRepRich = TKsRepRichTextProps;
using TBar = TKsScrollBarProps;
using TTrack = TKsTrackBarProps;
using TProgress = TKsProgressBarProps;
using TColorBoxP = TKsColorBoxProps;
using TScrollTextP = TKsScrollTextProps;
using TFade = TKsFadeButtonProps;
using TLabelP = TKsLabelProps;
using TTextP = TKsTextProps;
using TShapeP = TKsShapeProps;
using TBalloon = TKsBalloonProps;
using TNote = TKsNoteProps;
using TSlide = TKsSlideShowProps;
using TListViewP = TKsListViewProps;
using TTreeViewP = TKsTreeViewProps;
using TMulti = TKsMultilineTextProps;

// The list rows of ListBox and ComboBox.
template <class R>
constexpr std::array<TPropertyInfo, 11> kListRows{
    // [Text], [Value] and [SelectedIndex] all read and write ItemIndex, and writing [Items] resets
    // it. [Add Item] and [Add Value] append without touching the selection, and [Count] and
    // [ValueCount] are read-only, on the web as well.
    Row(u"[Text]", vkString, kStr, WebRW, {ReadListText<R>, WriteListText<R>}),
    Row(u"[SelectedIndex]", vkInteger, kInt, WebRW, {ReadField<R, &R::ItemIndex>, WriteListIndex<R>}),
    Row(u"[Value]", vkString, kStr, WebRW, {ReadListValue<R>, WriteListValue<R>}),
    Row(u"[Items]", vkString, kStr, WebRW, {ReadField<R, &R::Items>, WriteListItems<R>}),
    Row(u"[Values]", vkString, kStr, WebRW, Lines<R, &R::Values>),
    Row(u"[Add Item]", vkString, kStr, WebRW, AddLineTo<R, &R::Items>),
    Row(u"[Add Value]", vkString, kStr, WebRW, AddLineTo<R, &R::Values>),
    Row(u"[Count]", vkInteger, kRO, WebR, LinesCount<R, &R::Items>),
    Row(u"[ValueCount]", vkInteger, kRO, WebR, LinesCount<R, &R::Values>),
    FontRow<R>(WebRW),
    ColorRow<R, &R::BackColor>(u"[BackColor]", WebRW),
};

// The panel's caption is held in the record's Back member, so this row has its own lambdas instead
// of CaptionRow.
constexpr TPropertyInfo kPanelRows[] = {
    Row(u"[Caption]", vkString, kStr, Desk, {
        [](TPropertyCall& c) -> std::optional<TKsValue> {
          if (auto* r = Rec<TPanel>(c)) return TKsValue::OfString(r->Back.Caption);
          return std::nullopt;
        },
        [](TPropertyCall& c, const TKsValue& v) {
          if (auto* r = Rec<TPanel>(c)) r->Back.Caption = v.String;
        }}),
    FontRow<TPanel>(),
    BackColorRow<TPanel>(),
};
// [ActiveIndex] is a plain integer field, while [Count] counts the object's tab-sheet children
// rather than reading the record.
constexpr TPropertyInfo kTabNotebookRows[] = {
    FontRow<TTabs>(),
    BackColorRow<TTabs>(),
    IntRow<TTabs, &TTabs::ActivePageIndex>(u"[ActiveIndex]"),
    Row(u"[Count]", vkInteger, kRO, Desk, {ReadPageCount, nullptr}),
};
constexpr TPropertyInfo kGroupBoxRows[] = {CaptionRow<TGroup>(), FontRow<TGroup>(),
                                           BackColorRow<TGroup>()};
constexpr TPropertyInfo kScrollBoxRows[] = {FontRow<TScroll>(), BackColorRow<TScroll>()};
constexpr TPropertyInfo kStandardButtonRows[] = {CaptionRow<TButton>(WebRW), FontRow<TButton>(WebRW)};
constexpr TPropertyInfo kImageButtonRows[] = {CaptionRow<TKsImageButtonProps>()};

// The variable's value fields are readable and writable on the web. The conversion rows are
// read-only views computed on each read, and the relative rows combine a field with the other side
// of the call.
constexpr TPropertyInfo kSimpleTextRows[] = {
    CaptionRow<TVar>(WebRW),
    FontRow<TVar>(WebRW),
    ColorRow<TVar, &TVar::BackColor>(u"[BackColor]", WebRW),
    Row(u"[VariableString]", vkString, kStr, WebRW, Field<TVar, &TVar::StringValue>),
    Row(u"[VariableString Length]", vkInteger, kRO, WebR, {OfVariable<VarLength>, nullptr}),
    Row(u"[VariableString LowerCase]", vkString, kRO, WebR, {OfVariable<VarLower>, nullptr}),
    Row(u"[VariableString UpperCase]", vkString, kRO, WebR, {OfVariable<VarUpper>, nullptr}),
    Row(u"[VariableString Trim]", vkString, kRO, WebR, {OfVariable<VarTrim>, nullptr}),
    Row(u"[VariableInteger]", vkInteger, kNum, WebRW,
        {ReadField<TVar, &TVar::IntegerValue>, WriteVarInteger}),
    Row(u"[VariableFloat]", vkFloat, kNum, WebRW, Field<TVar, &TVar::FloatValue>),
    Row(u"[VariableDateTime]", vkDateTime, kNum, WebRW, Field<TVar, &TVar::DateTimeValue>),
    Row(u"[VariableBoolean]", vkBoolean, kBool, WebRW, Field<TVar, &TVar::BooleanValue>),
    ColorRow<TVar, &TVar::ColorValue>(u"[VariableColor]", WebRW),
    Row(u"[VariableStringToInteger]", vkInteger, kRO, WebR, {OfVariable<VarStringToInteger>, nullptr}),
    Row(u"[VariableStringToFloat]", vkFloat, kRO, WebR, {OfVariable<VarStringToFloat>, nullptr}),
    Row(u"[VariableStringToDateTime]", vkDateTime, kRO, WebR,
        {OfVariable<VarStringToDateTime>, nullptr}),
    Row(u"[VariableStringToBoolean]", vkBoolean, kRO, WebR, {OfVariable<VarStringToBoolean>, nullptr}),
    Row(u"[VariableIntegerToString]", vkString, kRO, WebR, {OfVariable<VarIntegerToString>, nullptr}),
    Row(u"[VariableFloatToString]", vkString, kRO, WebR, {OfVariable<VarFloatToString>, nullptr}),
    Row(u"[VariableDateTimeToString]", vkString, kRO, WebR,
        {OfVariable<VarDateTimeToString>, nullptr}),
    Row(u"[VariableDateTimeToDateString]", vkString, kRO, WebR,
        {OfVariable<VarDateTimeToDateString>, nullptr}),
    Row(u"[VariableDateTimeToTimeString]", vkString, kRO, WebR,
        {OfVariable<VarDateTimeToTimeString>, nullptr}),
    Row(u"[VariableBooleanToString]", vkString, kRO, WebR, {OfVariable<VarBooleanToString>, nullptr}),
    RelativeRow(u"[VariableString + ]", vkString, VarStringRelative),
    RelativeRow(u"[VariableInteger + ]", vkInteger, VarIntegerRelative<opAdd>),
    RelativeRow(u"[VariableInteger - ]", vkInteger, VarIntegerRelative<opSub>),
    RelativeRow(u"[VariableInteger * ]", vkInteger, VarIntegerRelative<opMul>),
    RelativeRow(u"[VariableInteger / ]", vkInteger, VarIntegerRelative<opDiv>),
    RelativeRow(u"[VariableFloat + ]", vkFloat, VarFloatRelative<opAdd>),
    RelativeRow(u"[VariableFloat - ]", vkFloat, VarFloatRelative<opSub>),
    RelativeRow(u"[VariableFloat * ]", vkFloat, VarFloatRelative<opMul>),
    RelativeRow(u"[VariableFloat / ]", vkFloat, VarFloatRelative<opDiv>),
    RelativeRow(u"[VariableBoolean Not]", vkBoolean, VarBooleanNot),
};

constexpr TPropertyInfo kImageRows[] = {
    Row(u"[Image]", vkPicture, kPic, WebRW, Field<TKsImageProps, &TKsImageProps::Picture>)};
constexpr TPropertyInfo kEditRows[] = {TextRow<TEdit>(WebRW), FontRow<TEdit>(WebRW),
                                       ColorRow<TEdit, &TEdit::BackColor>(u"[BackColor]", WebRW)};
constexpr TPropertyInfo kMaskEditRows[] = {TextRow<TMask>(), FontRow<TMask>(),
                                           ColorRow<TMask, &TMask::BackColor>(u"[BackColor]")};
// [Checked] goes through the record's accessors here, while the radio button's row uses the
// Checked field.
constexpr TPropertyInfo kCheckBoxRows[] = {
    CaptionRow<TCheck>(WebRW),
    Row(u"[Checked]", vkBoolean, kBool, WebRW, {ReadChecked, WriteChecked})};
constexpr TPropertyInfo kRadioButtonRows[] = {
    CaptionRow<TRadio>(WebRW),
    Row(u"[Checked]", vkBoolean, kBool, WebRW, Field<TRadio, &TRadio::Checked>)};
// [Text] stores written text as given, without the normalisation of Lines rows; [Add Line]
// rewrites the whole text when it appends, and can be written only on the desktop.
constexpr TPropertyInfo kMemoRows[] = {
    Row(u"[Text]", vkString, kStr, WebRW, Field<TMemo, &TMemo::Lines>),
    Row(u"[Add Line]", vkString, kStr, WebR, AddLineTo<TMemo, &TMemo::Lines>),
    Row(u"[LineCount]", vkInteger, kRO, WebR, LinesCount<TMemo, &TMemo::Lines>),
    FontRow<TMemo>(WebRW),
    ColorRow<TMemo, &TMemo::BackColor>(u"[BackColor]", WebRW),
};
// [AsString] reads the record's Text field; since the row is kRO, the field writer in its access
// pair is dropped.
constexpr TPropertyInfo kSpinEditRows[] = {
    Row(u"[Value]", vkInteger, kInt, Desk, {ReadField<TSpin, &TSpin::Value>, WriteSpinValue}),
    Row(u"[AsString]", vkString, kRO, Desk, Field<TSpin, &TSpin::Text>),
    FontRow<TSpin>(),
    ColorRow<TSpin, &TSpin::BackColor>(u"[BackColor]"),
};
// [DateTime] reads through ReadPickerValue so that the value takes the picker's kind, but it
// writes the DateTime field directly.
constexpr TPropertyInfo kDateTimePickerRows[] = {
    Row(u"[DateTime]", vkDateTime, kNum, Desk,
        {ReadPickerValue, WriteField<TPicker, &TPicker::DateTime>}),
    Row(u"[DateString]", vkString, kRO, Desk, {ReadPickerText<DateToStr>, nullptr}),
    Row(u"[TimeString]", vkString, kRO, Desk, {ReadPickerText<TimeToStr>, nullptr}),
    Row(u"[DateTimeString]", vkString, kRO, Desk, {ReadPickerText<DateTimeToStr>, nullptr}),
    Row(u"[FormatString]", vkString, kRO, Desk, {ReadPickerFormatted, nullptr}),
    FontRow<TPicker>(),
};
constexpr TPropertyInfo kRichTextRows[] = {
    Row(u"[RichText]", vkRichText, kRich, Desk, Field<TRich, &TRich::RichText>)};
constexpr TPropertyInfo kTimerRows[] = {
    IntRow<TTimer, &TTimer::Interval>(u"[Interval]"),
    Row(u"[Enabled]", vkBoolean, kBool, Desk, Field<TTimer, &TTimer::Enabled>),
};

constexpr TPropertyInfo kRepLabelRows[] = {CaptionRow<TRepLabel>(), FontRow<TRepLabel>(),
                                           BackColorRow<TRepLabel>()};
constexpr TPropertyInfo kRepMemoRows[] = {
    Row(u"[Text]", vkString, kStr, Desk, Field<TRepMemo, &TRepMemo::Lines>),
    FontRow<TRepMemo>(),
    BackColorRow<TRepMemo>(),
};
constexpr TPropertyInfo kRepRichTextRows[] = {
    Row(u"[RichText]", vkReportRichText, kRich, Desk, Field<TRepRich, &TRepRich::RichText>)};

template <class R>
constexpr TPropertyInfo PositionRow() {
  // Position is read as stored and written through WritePosition's clamp, while the Min and Max
  // rows are written without any check.
  return Row(u"[Position]", vkInteger, kInt, Desk, {ReadField<R, &R::Position>, WritePosition<R>});
}
constexpr TPropertyInfo kScrollBarRows[] = {
    PositionRow<TBar>(),
    IntRow<TBar, &TBar::Max>(u"[Max]"),
    IntRow<TBar, &TBar::Min>(u"[Min]"),
    IntRow<TBar, &TBar::LargeChange>(u"[LargeChange]"),
    IntRow<TBar, &TBar::SmallChange>(u"[SmallChange]"),
};
constexpr TPropertyInfo kTrackBarRows[] = {
    PositionRow<TTrack>(),
    IntRow<TTrack, &TTrack::Max>(u"[Max]"),
    IntRow<TTrack, &TTrack::Min>(u"[Min]"),
    IntRow<TTrack, &TTrack::PageSize>(u"[PageSize]"),
    IntRow<TTrack, &TTrack::LineSize>(u"[LineSize]"),
    IntRow<TTrack, &TTrack::Frequency>(u"[Frequency]"),
    IntRow<TTrack, &TTrack::ThumbLength>(u"[ThumbLength]"),
};
constexpr TPropertyInfo kProgressBarRows[] = {
    PositionRow<TProgress>(),
    IntRow<TProgress, &TProgress::Max>(u"[Max]"),
    IntRow<TProgress, &TProgress::Min>(u"[Min]"),
};
// The stored day reads as vkDate, and writes go through WriteCalendarDate, which drops the time of
// day.
constexpr TPropertyInfo kMonthCalendarRows[] = {
    Row(u"[Date]", vkDate, kNum, Desk,
        {ReadField<TKsMonthCalendarProps, &TKsMonthCalendarProps::Date>, WriteCalendarDate})};
constexpr TPropertyInfo kColorBoxRows[] = {
    ColorRow<TColorBoxP, &TColorBoxP::Selected>(u"[Color]"), FontRow<TColorBoxP>()};
constexpr TPropertyInfo kScrollTextRows[] = {
    TextRow<TScrollTextP>(),
    IntRow<TScrollTextP, &TScrollTextP::ScrollStep>(u"[ScrollStep]"),
    FontRow<TScrollTextP>(),
    ColorRow<TScrollTextP, &TScrollTextP::BackColor>(u"[BackColor]"),
};
constexpr TPropertyInfo kFadeButtonRows[] = {
    CaptionRow<TFade>(),
    FontRow<TFade>(),
    Row(u"[Image]", vkPicture, kPic, Desk, Field<TFade, &TFade::Picture>),
    AlphaRow<TFade>(),
    ColorRow<TFade, &TFade::BackColor>(u"[BackColor]"),
    ColorRow<TFade, &TFade::BorderColor>(u"[BorderColor]"),
};
constexpr TPropertyInfo kLabelRows[] = {CaptionRow<TLabelP>(), FontRow<TLabelP>(),
                                        AlphaRow<TLabelP>()};
constexpr TPropertyInfo kTextRows[] = {TextRow<TTextP>(), FontRow<TTextP>(), AlphaRow<TTextP>()};
constexpr TPropertyInfo kShapeRows[] = {
    Row(u"[Text]", vkString, kStr, Desk, Field<TShapeP, &TShapeP::Caption>),
    FontRow<TShapeP>(),
    ColorRow<TShapeP, &TShapeP::BorderColor>(u"[PenColor]"),
    IntRow<TShapeP, &TShapeP::BorderWidth>(u"[PenWidth]"),
    ColorRow<TShapeP, &TShapeP::Color>(u"[BrushColor]"),
    ColorRow<TShapeP, &TShapeP::GradientColor>(u"[GradientColor]"),
    IntRow<TShapeP, &TShapeP::Round>(u"[Round]"),
    Row(u"[Image]", vkPicture, kPic, Desk, Field<TShapeP, &TShapeP::Picture>),
    AlphaRow<TShapeP>(),
};
constexpr TPropertyInfo kBalloonRows[] = {
    Row(u"[Text]", vkString, kStr, Desk, Field<TBalloon, &TBalloon::Caption>),
    FontRow<TBalloon>(),
    BackColorRow<TBalloon>(),
    ColorRow<TBalloon, &TBalloon::BorderColor>(u"[BorderColor]"),
    AlphaRow<TBalloon>(),
};
constexpr TPropertyInfo kNoteRows[] = {
    Row(u"[Text]", vkString, kStr, Desk, Field<TNote, &TNote::Caption>),
    FontRow<TNote>(),
    ColorRow<TNote, &TNote::BackColor>(u"[BackColor]"),
    AlphaRow<TNote>(),
};
// [FileName] and [Count] come from the live-values service; [Alpha] maps to the fade parameter's
// NormalAlpha.
constexpr TPropertyInfo kSlideShowRows[] = {
    Row(u"[Folder]", vkString, kStr, Desk, Field<TSlide, &TSlide::Folder>),
    LiveRow(u"[FileName]", vkString, kRO, Desk),
    IntRow<TSlide, &TSlide::Interval>(u"[Interval]"),
    IntRow<TSlide, &TSlide::ActiveIndex>(u"[ActiveIndex]"),
    LiveRow(u"[Count]", vkInteger, kRO, Desk),
    Row(u"[Alpha]", vkInteger, kInt, Desk, {ReadSlideAlpha, WriteSlideAlpha}),
};
template <class R, auto M>
constexpr TPropertyInfo kItemViewRows[] = {
    Row(u"[SelectedIndex]", vkInteger, kInt, Desk,
        {ReadSelectedItem<R, M>, WriteSelectedItem<R, M>}),
    Row(u"[Count]", vkInteger, kRO, Desk, {ReadItemCount<R, M>, nullptr}),
    FontRow<R>(),
    ColorRow<R, &R::BackColor>(u"[BackColor]"),
};
constexpr TPropertyInfo kWebBrowserRows[] = {
    Row(u"[URL]", vkString, kStr, Desk,
        Field<TKsWebBrowserProps, &TKsWebBrowserProps::Address>)};
constexpr TPropertyInfo kMediaPlayerRows[] = {
    Row(u"[FileName]", vkString, kStr, Desk,
        Field<TKsMediaPlayerProps, &TKsMediaPlayerProps::MediaFile>)};
constexpr TPropertyInfo kFlashPlayerRows[] = {
    Row(u"[FileName]", vkString, kStr, Desk,
        Field<TKsFlashPlayerProps, &TKsFlashPlayerProps::MovieFile>)};
constexpr TPropertyInfo kPDFReaderRows[] = {
    Row(u"[FileName]", vkString, kStr, Desk,
        Field<TKsPDFReaderProps, &TKsPDFReaderProps::FileName>)};
constexpr TPropertyInfo kMultilineTextRows[] = {
    TextRow<TMulti>(), FontRow<TMulti>(), ColorRow<TMulti, &TMulti::BackColor>(u"[BackColor]")};

// The generic rows; the bounds only where the kind has them.
constexpr TPropertyInfo kGenericRows[] = {
    Row(u"[Visible]", vkBoolean, kBool, WebRW, ObjectField<&TKsObject::Visible>),
    Row(u"[Enabled]", vkBoolean, kBool, WebRW, ObjectField<&TKsObject::Enable>),
    Row(u"[Left]", vkInteger, kInt, WebRW, ObjectField<&TKsObject::Left>),
    Row(u"[Top]", vkInteger, kInt, WebRW, ObjectField<&TKsObject::Top>),
    Row(u"[Width]", vkInteger, kInt, WebRW, ObjectField<&TKsObject::Width>),
    Row(u"[Height]", vkInteger, kInt, WebRW, ObjectField<&TKsObject::Height>),
};
// The index of [Left] in kGenericRows: this row and every later one are skipped for kinds whose
// Bounds is false, so the order of the generic rows matters.
constexpr std::size_t kBoundsFrom = 2;

// A kind's entry in Kinds. The defaults give the bounds rows and no web control, and an entry with
// no rows, such as the tab sheet's, is there only to set these flags.
struct TKindRows {
  TObjectType Kind;
  std::span<const TPropertyInfo> Rows;
  bool Bounds = true;  // the kind has "[Left]", "[Top]", "[Width]" and "[Height]"
  bool Web = false;    // the web runtime has a control for the kind
};

// Kinds not listed have the generic rows alone.
std::span<const TKindRows> Kinds() {
  // Initialised on the first call, and the DataKindRows calls run at that point.
  static const TKindRows kinds[] = {
    {otPanel, kPanelRows},
    {otTabNotebook, kTabNotebookRows},
    {otTabSheet, {}, false},
    {otGroupBox, kGroupBoxRows},
    {otScrollBox, kScrollBoxRows},
    {otSplitter, {}, false},
    {otStandardButton, kStandardButtonRows, true, true},
    {otImageButton, kImageButtonRows},
    {otSimpleText, kSimpleTextRows, true, true},
    {otImage, kImageRows, true, true},
    {otBevel, {}, true, true},
    {otEdit, kEditRows, true, true},
    {otCheckBox, kCheckBoxRows, true, true},
    {otRadioButton, kRadioButtonRows, true, true},
    {otListBox, kListRows<TList>, true, true},
    {otComboBox, kListRows<TCombo>, true, true},
    {otMemo, kMemoRows, true, true},
    {otMaskEdit, kMaskEditRows},
    {otSpinEdit, kSpinEditRows},
    {otDateTimePicker, kDateTimePickerRows},
    {otRichText, kRichTextRows},
    {otTimer, kTimerRows, false},
    {otDBQuery, DataKindRows(otDBQuery), false, true},
    {otDBTable, DataKindRows(otDBTable), false, true},
    {otDBNavigator, {}, true, true},
    {otDBGrid, DataKindRows(otDBGrid), true, true},
    {otDBText, DataKindRows(otDBText), true, true},
    {otDBEdit, DataKindRows(otDBEdit), true, true},
    {otDBMemo, DataKindRows(otDBMemo), true, true},
    {otDBListBox, DataKindRows(otDBListBox), true, true},
    {otDBComboBox, DataKindRows(otDBComboBox), true, true},
    {otDBRadioGroup, DataKindRows(otDBRadioGroup), true, true},
    {otDBCheckBox, DataKindRows(otDBCheckBox), true, true},
    {otDBLookupListBox, DataKindRows(otDBLookupListBox), true, true},
    {otDBLookupComboBox, DataKindRows(otDBLookupComboBox), true, true},
    {otDBRichText, DataKindRows(otDBRichText)},
    {otDBImage, DataKindRows(otDBImage), true, true},
    {otDBChart, DataKindRows(otDBChart), true, true},
    {otReport, {}, false},
    {otRepLabel, kRepLabelRows},
    {otRepMemo, kRepMemoRows},
    {otRepRichText, kRepRichTextRows},
    {otScrollBar, kScrollBarRows},
    {otTrackBar, kTrackBarRows},
    {otProgressBar, kProgressBarRows},
    {otMonthCalendar, kMonthCalendarRows},
    {otColorBox, kColorBoxRows},
    {otScrollText, kScrollTextRows},
    {otFadeButton, kFadeButtonRows},
    {otLabel, kLabelRows},
    {otText, kTextRows},
    {otShape, kShapeRows},
    {otBalloon, kBalloonRows},
    {otNote, kNoteRows},
    {otSlideShow, kSlideShowRows},
    {otListView, kItemViewRows<TListViewP, &TListViewP::Items>},
    {otTreeView, kItemViewRows<TTreeViewP, &TTreeViewP::Nodes>},
    {otWebBrowser, kWebBrowserRows},
    {otMediaPlayer, kMediaPlayerRows},
    {otFlashPlayer, kFlashPlayerRows},
    {otPDFReader, kPDFReaderRows},
    {otMultilineText, kMultilineTextRows},
};
  return kinds;
}

// Every kind's rows: the generic ones first (a kind's own row of the same name, the timer's
// "[Enabled]", replaces it), then the kind's own; off the web for kinds without a web control.
const std::array<std::vector<TPropertyInfo>, kObjectTypeCount>& AllRows() {
  // The whole table is built once on first use, and every later call returns the same table.
  static const auto table = [] {
    std::array<std::vector<TPropertyInfo>, kObjectTypeCount> all;
    for (int k = 0; k < kObjectTypeCount; ++k) {
      TKindRows kind{static_cast<TObjectType>(k), {}};
      for (const TKindRows& entry : Kinds()) {
        // A kind with no entry keeps no own rows, the bounds rows and no web control.
        if (entry.Kind == k) kind = entry;
      }
      std::vector<TPropertyInfo>& list = all[k];
      for (std::size_t i = 0; i < std::size(kGenericRows); ++i) {
        if (i >= kBoundsFrom && !kind.Bounds) continue;
        const TPropertyInfo* own = nullptr;
        for (const TPropertyInfo& row : kind.Rows) {
          // Generic rows keep their order, but a kind's own row of the same name takes that place.
          // For example, the timer's [Enabled] is second in its list, with the timer's reader and
          // writer.
          if (row.Name == kGenericRows[i].Name) own = &row;
        }
        list.push_back(own ? *own : kGenericRows[i]);
      }
      for (const TPropertyInfo& row : kind.Rows) {
        bool generic = false;
        // Own rows that already replaced a generic row are not added a second time.
        for (const TPropertyInfo& g : kGenericRows) generic |= g.Name == row.Name;
        if (!generic) list.push_back(row);
      }
      if (!kind.Web) {
        // Without a web control, every row of the kind, the generic ones included, loses both web
        // flags whatever its Row call set.
        for (TPropertyInfo& row : list) row.Web = row.WebWrite = false;
      }
    }
    return all;
  }();
  return table;
}

}  // namespace

std::span<const TPropertyInfo> KindProperties(TObjectType kind) {
  // An out-of-range kind gives an empty list rather than indexing past the table.
  if (!IsValidOrdinal(kind, kObjectTypeCount)) return {};
  return AllRows()[kind];
}

const TPropertyInfo* FindProperty(TObjectType kind, std::u16string_view name) {
  // Names must match exactly, brackets and case included, and the first matching row in the merged
  // list is returned.
  for (const TPropertyInfo& row : KindProperties(kind)) {
    if (row.Name == name) return &row;
  }
  return nullptr;
}

}  // namespace ks
