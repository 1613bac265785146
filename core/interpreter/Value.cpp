/*
 * Builds typed values, compares two of them and turns one into message text. Each factory starts
 * from a null value, sets the kind and fills only the slot that kind reads. CompareValues first
 * replaces a database field by its converted value, unless the other side is null, and then picks
 * a comparison by the pair of kinds. ValueToText formats by kind, using the settings it is given.
 */
#include "core/interpreter/Value.h"

#include "core/text/DateFormat.h"
#include "core/text/NumberFormat.h"

namespace ks {

TKsValue TKsValue::OfString(std::u16string text) {
  TKsValue v;
  v.Kind = vkString;
  v.String = std::move(text);
  return v;
}

TKsValue TKsValue::OfInteger(std::int32_t value) {
  TKsValue v;
  v.Kind = vkInteger;
  v.Integer = value;
  return v;
}

TKsValue TKsValue::OfColor(TColor value) {
  TKsValue v;
  v.Kind = vkColor;
  v.Integer = value;
  return v;
}

TKsValue TKsValue::OfFloat(double value, TValueKind kind) {
  TKsValue v;
  // A kind that is not float-like falls back to vkFloat. For example, OfFloat(2.5, vkInteger)
  // gives a vkFloat, so a value holding Float never carries a kind that reads another slot.
  v.Kind = IsFloatLike(kind) ? kind : vkFloat;
  v.Float = value;
  return v;
}

TKsValue TKsValue::OfBoolean(bool value) {
  TKsValue v;
  v.Kind = vkBoolean;
  v.Boolean = value;
  return v;
}

TKsValue TKsValue::OfField(const IDataField& field) { return OfReference(vkField, &field); }

TKsValue TKsValue::OfReference(TValueKind kind, const void* object) {
  TKsValue v;
  v.Kind = kind;
  v.Reference = object;
  return v;
}

namespace {

// Maps the comparison code to the operator; an unknown code gives no answer.
template <class T>
std::optional<bool> Compare(const T& a, const T& b, std::int32_t comparison) {
  switch (comparison) {
    case cmpEqual: return a == b;
    case cmpGreater: return a > b;
    case cmpGreaterEqual: return a >= b;
    case cmpLess: return a < b;
    case cmpLessEqual: return a <= b;
    case cmpNotEqual: return a != b;
    default: return std::nullopt;
  }
}

double AsDouble(const TKsValue& v) {
  // Widens integers and colours so mixed pairs compare numerically: integer 3 against float 2.5
  // with cmpGreater gives true.
  return IsIntegerLike(v.Kind) ? static_cast<double>(v.Integer) : v.Float;
}

// A field against null: "=" holds when the field is null, "<>" when it is not.
std::optional<bool> CompareFieldWithNull(const IDataField* field, std::int32_t comparison) {
  // A null field pointer, or any comparison other than "=" and "<>", gives no answer.
  if (!field) return std::nullopt;
  if (comparison == cmpEqual) return field->IsNull();
  if (comparison == cmpNotEqual) return !field->IsNull();
  return std::nullopt;
}

}  // namespace

std::optional<bool> CompareValues(const TKsValue& left, const TKsValue& right,
                                  std::int32_t comparison) {
  // A field against anything but null compares as its data type's value.
  if (left.Kind == vkField && right.Kind != vkNull) {
    // A field whose conversion yields nothing gives no answer. A result that is itself a field is
    // refused, so the recursive call always reaches the kind dispatch below.
    const std::optional<TKsValue> value = left.Field() ? left.Field()->Converted() : std::nullopt;
    if (!value || value->Kind == vkField) return std::nullopt;
    return CompareValues(*value, right, comparison);
  }
  if (right.Kind == vkField && left.Kind != vkNull) {
    const std::optional<TKsValue> value = right.Field() ? right.Field()->Converted() : std::nullopt;
    if (!value || value->Kind == vkField) return std::nullopt;
    return CompareValues(left, *value, comparison);
  }
  const TValueKind l = left.Kind, r = right.Kind;
  // Uses the std::u16string operators, so u"B" < u"a" holds because 'B' has the smaller code unit.
  if (l == vkString && r == vkString) return Compare(left.String, right.String, comparison);
  // Integer-like pairs, including a colour against an integer, compare exactly as int32; only a
  // mix with a float-like kind goes through double.
  if (IsIntegerLike(l) && IsIntegerLike(r)) return Compare(left.Integer, right.Integer, comparison);
  if (IsNumeric(l) && IsNumeric(r)) return Compare(AsDouble(left), AsDouble(right), comparison);
  if (l == vkBoolean && r == vkBoolean) return Compare(left.Boolean, right.Boolean, comparison);
  // Reached only with null on the other side, because the branches above took every field paired
  // with a non-null kind. Two nulls fall through to no answer.
  if (l == vkField && r == vkNull) return CompareFieldWithNull(left.Field(), comparison);
  if (l == vkNull && r == vkField) return CompareFieldWithNull(right.Field(), comparison);
  return std::nullopt;
}

std::u16string ValueToText(const TKsValue& value, const TFormatSettings& settings) {
  switch (value.Kind) {
    case vkString: return value.String;
    case vkInteger:
    case vkColor: return IntToStr(value.Integer);
    case vkFloat: return FloatToStr(value.Float, settings);
    case vkDateTime: return DateTimeToStr(value.Float, settings);
    case vkDate: return DateToStr(value.Float, settings);
    case vkTime: return TimeToStr(value.Float, settings);
    case vkBoolean: return value.Boolean ? u"True" : u"False";
    // A field value whose reference is null shows as empty text.
    case vkField: return value.Field() ? value.Field()->Text() : std::u16string();
    default: return {};
  }
}

}  // namespace ks
