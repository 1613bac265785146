/*
 * Evaluates calculated fields: the texts of each term are resolved to numbers, the terms are
 * combined and summed, and the result is converted for the field's stored type. Resolve asks the
 * row's field lookup first and parses the text as a number only when no field matches, so a field
 * whose name reads as a number wins.
 */
#include "db/CalcFields.h"

#include <cmath>

#include "core/text/Format.h"

namespace ks::db {

namespace {

std::optional<double> Resolve(const QString& text, const CalcFieldValue& fieldValue) {
  // Blank or all-space text means this part of the term is absent, and fieldValue is not called
  // for it.
  if (text.trimmed().isEmpty()) return std::nullopt;
  if (const std::optional<double> value = fieldValue(text)) return value;
  double number = 0;
  if (TryStrToFloat(text.toStdU16String(), number)) return number;
  return std::nullopt;
}

}  // namespace

double CalcTermValue(const CalcTerm& term, const CalcFieldValue& fieldValue) {
  const std::optional<double> field = Resolve(term.field, fieldValue);
  const std::optional<double> multiply = Resolve(term.multiply, fieldValue);
  const std::optional<double> divide = Resolve(term.divide, fieldValue);
  // Example: field 6, no multiplier and divisor 3 give 2; no field, multiplier 5 and no divisor
  // give 5.
  double value = field ? *field : (multiply ? *multiply : 0.0);
  if (field && multiply) value *= *multiply;
  if (divide) value = *divide == 0 ? 0.0 : value / *divide;
  return value;
}

double CalcValue(const std::vector<CalcTerm>& plus, const std::vector<CalcTerm>& minus,
                 const CalcFieldValue& fieldValue) {
  double value = 0;
  for (const CalcTerm& term : plus) value += CalcTermValue(term, fieldValue);
  for (const CalcTerm& term : minus) value -= CalcTermValue(term, fieldValue);
  return value;
}

QVariant StoreCalcValue(double value, FieldType type) {
  switch (type) {
    case FieldType::Integer:
    case FieldType::LargeInt:
      // RoundToEven keeps halves even before the cast, so 2.5 stores 2; NaN and infinities store a
      // null QVariant.
      return std::isfinite(value) ? QVariant(static_cast<qint64>(RoundToEven(value))) : QVariant();
    case FieldType::Boolean: return value != 0;
    case FieldType::Float: return value;
    case FieldType::Currency: return std::round(value * 10000.0) / 10000.0;
    case FieldType::Date:
    case FieldType::Time:
    case FieldType::DateTime: return FromDateTimeNumber(value, type);
    default: return QString::fromStdU16String(FloatToStr(value));
  }
}

}  // namespace ks::db
