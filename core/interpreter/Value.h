#pragma once
// The typed value that evaluating an operand gives: a kind and one slot per representation.
// Values are typed: an assignment between kinds that do not fit is refused, never converted, and
// comparisons are defined only between kinds that fit (strings with strings, numbers with numbers,
// flags with flags, a database field with null).
#include <cstdint>
#include <optional>
#include <string>

#include "core/model/Enums.h"
#include "core/text/FormatSettings.h"

namespace ks {

enum TValueKind : std::uint8_t {
  vkString, vkInteger, vkFloat, vkDateTime, vkDate, vkTime, vkBoolean, vkColor, vkField, vkFont,
  vkPicture, vkRichText, vkReportRichText, vkDBRichText, vkNull
};
inline constexpr int kValueKindCount = 15;

struct TKsValue;

// A database field as values see it; the data layer gives the real one.
class IDataField {
 public:
  virtual ~IDataField() = default;
  virtual bool IsNull() const = 0;
  // The field's text, as the dataset shows it.
  virtual std::u16string Text() const = 0;
  // The field's value in the kind of its data type: strings and memos as vkString, the integer
  // types as vkInteger, Booleans, the float and currency types as vkFloat, dates as vkDate,
  // times as vkTime, date-times and time stamps as vkDateTime; nothing for the types that have no
  // such kind (binary, blobs, fixed-length characters, objects).
  virtual std::optional<TKsValue> Converted() const = 0;
};

struct TKsValue {
  TValueKind Kind = vkNull;
  std::u16string String;
  std::int32_t Integer = 0;  // integer and colour
  double Float = 0;          // float, date-time, date and time
  bool Boolean = false;
  // Field, font, picture and rich-text values refer to live objects; a value is used at once
  // and never kept.
  const void* Reference = nullptr;

  static TKsValue OfString(std::u16string text);
  static TKsValue OfInteger(std::int32_t value);
  static TKsValue OfColor(TColor value);
  static TKsValue OfFloat(double value, TValueKind kind = vkFloat);
  static TKsValue OfBoolean(bool value);
  static TKsValue OfField(const IDataField& field);
  static TKsValue OfReference(TValueKind kind, const void* object);
  static TKsValue Null() { return {}; }

  const IDataField* Field() const {
    return Kind == vkField ? static_cast<const IDataField*>(Reference) : nullptr;
  }
};

constexpr bool IsIntegerLike(TValueKind k) { return k == vkInteger || k == vkColor; }
constexpr bool IsFloatLike(TValueKind k) {
  return k == vkFloat || k == vkDateTime || k == vkDate || k == vkTime;
}
constexpr bool IsNumeric(TValueKind k) { return IsIntegerLike(k) || IsFloatLike(k); }

// The comparisons of a branch, by the branch's option.
enum TComparison : std::int32_t {
  cmpEqual, cmpGreater, cmpGreaterEqual, cmpLess, cmpLessEqual, cmpNotEqual
};

// Whether `left comparison right` holds; no answer when the kinds do not pair (a string and a
// number, say) or the comparison is unknown, and then neither branch runs. Strings compare by
// UTF-16 code units with letter case; numbers numerically (integers widened); flags with false
// before true; a field with null by whether the field is null ("=" and "<>" only). A field
// compared with anything but null is first converted to the kind of its data type; a field whose
// type has no such kind gives no answer.
std::optional<bool> CompareValues(const TKsValue& left, const TKsValue& right,
                                  std::int32_t comparison);

// The text of a value as a message shows it: strings as they are, floats in the default float
// form, date-times, dates and times in their default forms, flags as "True"/"False", fields by
// their text, integers and colours in decimal; other kinds as empty text.
std::u16string ValueToText(const TKsValue& value,
                           const TFormatSettings& settings = *CurrentFormatSettings());

}  // namespace ks
