#pragma once
// Calculated fields made of terms: value = sum of the plus terms - sum of the minus terms. Each
// term names a field, a multiplier and a divisor, each either a numeric field of the row or a
// number written as text (or nothing).
#include <QString>
#include <QVariant>
#include <functional>
#include <optional>
#include <vector>

#include "db/Field.h"

namespace ks::db {

struct CalcTerm {
  QString field;
  QString multiply;
  QString divide;
};

// The number a term's text stands for: the value of the numeric field of that name (given by
// `fieldValue`, nullopt when there is no such numeric field), else the number the text denotes,
// else nothing.
using CalcFieldValue = std::function<std::optional<double>(const QString& name)>;

// Term: field value (or, without one, the multiplier, or 0 when both are missing) times the
// multiplier when both are there, divided by the divisor when there is one; a divisor of 0 makes
// the term 0.
double CalcTermValue(const CalcTerm& term, const CalcFieldValue& fieldValue);
double CalcValue(const std::vector<CalcTerm>& plus, const std::vector<CalcTerm>& minus,
                 const CalcFieldValue& fieldValue);
// The value stored by the field's type: integer rounded, Boolean for any value but 0, float as
// it is, currency rounded to 4 decimals, dates and times as the date-time number, text as the
// number's text.
QVariant StoreCalcValue(double value, FieldType type);

}  // namespace ks::db
