/*
 * Maps declared type text and Qt meta types to FieldType, and coerces any QVariant into the form a
 * FieldType holds. Dates, times and date-times move to and from a day number counted from 30
 * December 1899, and the conversion, the accessors and the text methods all use it. A Field keeps
 * no value of its own: Value and SetValue go through the owning DataSet at the field's column, and
 * SetValue converts before storing. The As* accessors and the text methods convert the current
 * value again on each call, and display text goes through the shared number and date-time
 * formatting functions.
 */
#include "db/Field.h"

#include <QDate>
#include <QDateTime>
#include <QTime>
#include <cmath>

#include "core/text/Format.h"
#include "db/DataSet.h"

namespace ks::db {

namespace {

// Day 0 of the date-time numbers, so 31 December 1899 is 1 and 1 January 1900 is 2.
const QDate kDayZero(1899, 12, 30);

// Adapters between QString and the std::u16string that the formatting functions take and return.
std::u16string U16(const QString& text) { return text.toStdU16String(); }
QString Q(const std::u16string& text) { return QString::fromStdU16String(text); }

// The number in the first parentheses of a declared type: "VARCHAR(40)" gives 40.
int DeclaredSize(const QString& declared) {
  // Reads only digits right after the first '(': "NUMERIC(10,2)" gives 10, while "VARCHAR" or
  // "CHAR( 40)" give 0.
  const qsizetype open = declared.indexOf(u'(');
  if (open < 0) return 0;
  int size = 0;
  for (qsizetype i = open + 1; i < declared.size() && declared[i].isDigit(); ++i) {
    size = size * 10 + declared[i].digitValue();
    // A size past one billion is dropped as 0, which keeps the int from overflowing on a long run
    // of digits.
    if (size > 1'000'000'000) return 0;
  }
  return size;
}

int DefaultDisplayWidth(FieldType type, int size) {
  switch (type) {
    // The Field constructor passes size 0, so a new string field starts at 20; setting its size
    // later does not change the width.
    case FieldType::String: return size > 0 ? size : 20;
    case FieldType::Integer: return 10;
    case FieldType::LargeInt: return 15;
    case FieldType::Boolean: return 5;
    case FieldType::Float:
    case FieldType::Currency: return 10;
    case FieldType::Date: return 10;
    case FieldType::Time: return 10;
    case FieldType::DateTime: return 18;
    default: return 10;
  }
}

// "YYYY-MM-DD", the form SQLite keeps dates in, read without the general parser.
QDate IsoDate(QStringView text) {
  // Any other length or separator gives an invalid date, and so does an impossible one such as
  // "2024-13-01", because QDate rejects it; ConvertValue then tries the general ISO parser.
  if (text.size() != 10 || text[4] != u'-' || text[7] != u'-') return QDate();
  int parts[3] = {0, 0, 0};
  const int starts[3] = {0, 5, 8}, lengths[3] = {4, 2, 2};
  for (int k = 0; k < 3; ++k) {
    for (int i = 0; i < lengths[k]; ++i) {
      const char16_t c = text[starts[k] + i].unicode();
      if (c < u'0' || c > u'9') return QDate();
      parts[k] = parts[k] * 10 + (c - u'0');
    }
  }
  return QDate(parts[0], parts[1], parts[2]);
}

QDateTime DateTimeFromText(const QString& text) {
  // Forms are tried from strictest to loosest: ISO with milliseconds, plain ISO, ISO with the
  // blank swapped for 'T', and finally the first ten characters as a date at midnight, so
  // "2024-01-02 junk" still gives 2 January 2024 00:00.
  QDateTime value = QDateTime::fromString(text, Qt::ISODateWithMs);
  if (!value.isValid()) value = QDateTime::fromString(text, Qt::ISODate);
  if (!value.isValid()) {
    // "2024-01-02 10:20:30": SQLite's own date-time text has a blank for the 'T'.
    QString t = text;
    if (t.size() > 10 && t[10] == u' ') t[10] = u'T';
    value = QDateTime::fromString(t, Qt::ISODateWithMs);
  }
  if (!value.isValid()) {
    const QDate date = QDate::fromString(text.left(10), Qt::ISODate);
    if (date.isValid()) value = QDateTime(date, QTime(0, 0));
  }
  return value;
}

}  // namespace

FieldType FieldTypeFromDeclared(const QString& declared, int* size) {
  // Upper-cased and trimmed first, so " varchar(40)" and "VARCHAR(40)" read alike. The size is
  // filled in even when the type turns out Unknown.
  const QString d = declared.trimmed().toUpper();
  if (size) *size = DeclaredSize(d);
  if (d.isEmpty()) return FieldType::Unknown;
  // Order matters: BIGINT is tested before the broader "INT" substring, and DATETIME/TIMESTAMP
  // before DATE and TIME, since "DATETIME" also starts with "DATE".
  if (d.startsWith(u"BIGINT") || d.startsWith(u"INT8") || d.startsWith(u"BIGSERIAL"))
    return FieldType::LargeInt;
  if (d.contains(u"INT") || d.contains(u"SERIAL")) return FieldType::Integer;
  if (d.startsWith(u"BOOL") || d == u"BIT") return FieldType::Boolean;
  if (d.startsWith(u"DATETIME") || d.startsWith(u"TIMESTAMP")) return FieldType::DateTime;
  if (d.startsWith(u"DATE")) return FieldType::Date;
  if (d.startsWith(u"TIME")) return FieldType::Time;
  // "CHARACTER VARYING" contains "CHAR" and so is a string, while "TEXT" falls to Memo below.
  if (d.contains(u"CHAR") || d.startsWith(u"STRING") || d.startsWith(u"NCHAR"))
    return FieldType::String;
  if (d.contains(u"CLOB") || d.startsWith(u"TEXT") || d.startsWith(u"MEMO"))
    return FieldType::Memo;
  if (d.contains(u"BLOB") || d.startsWith(u"BYTEA") || d.contains(u"BINARY") ||
      d.startsWith(u"IMAGE"))
    return FieldType::Blob;
  if (d.startsWith(u"MONEY") || d.startsWith(u"CURRENCY")) return FieldType::Currency;
  // Substring tests, so "DOUBLE PRECISION" and "FLOAT8" both give Float.
  if (d.contains(u"REAL") || d.contains(u"FLOA") || d.contains(u"DOUB") ||
      d.startsWith(u"NUMERIC") || d.startsWith(u"DECIMAL"))
    return FieldType::Float;
  return FieldType::Unknown;
}

FieldType FieldTypeFromMeta(QMetaType type) {
  switch (type.id()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Char:
    case QMetaType::UChar: return FieldType::Integer;
    case QMetaType::LongLong:
    case QMetaType::ULongLong: return FieldType::LargeInt;
    case QMetaType::Bool: return FieldType::Boolean;
    case QMetaType::Double:
    case QMetaType::Float: return FieldType::Float;
    case QMetaType::QDate: return FieldType::Date;
    case QMetaType::QTime: return FieldType::Time;
    case QMetaType::QDateTime: return FieldType::DateTime;
    case QMetaType::QByteArray: return FieldType::Blob;
    // Any meta type not listed, such as QString, is treated as text.
    default: return FieldType::String;
  }
}

bool IsNumericType(FieldType type) {
  return type == FieldType::Integer || type == FieldType::LargeInt || type == FieldType::Float ||
         type == FieldType::Currency;
}

QVariant ConvertValue(const QVariant& value, FieldType type) {
  // A null or invalid input gives a null result for every type, so conversions never invent a
  // value from nothing.
  if (value.isNull() || !value.isValid()) return QVariant();
  const int id = value.metaType().id();
  switch (type) {
    case FieldType::Integer:
    case FieldType::LargeInt: {
      // Integers already held as Int or LongLong skip parsing. Other input tries an integer first
      // and then a double rounded to nearest, e.g. "3.6" gives 4, and text that is neither, such
      // as "abc", gives null.
      if (id == QMetaType::LongLong || id == QMetaType::Int) return value.toLongLong();
      bool ok = false;
      const qint64 n = value.toLongLong(&ok);
      if (ok) return n;
      const double d = value.toDouble(&ok);
      return ok ? QVariant(static_cast<qint64>(std::llround(d))) : QVariant();
    }
    case FieldType::Float:
    case FieldType::Currency: {
      bool ok = false;
      const double d = value.toDouble(&ok);
      return ok ? QVariant(d) : QVariant();
    }
    case FieldType::Boolean: {
      // Text is matched against the word forms and then read as a number, so "2.5" is true and
      // "maybe" is null. Any other type is true when its number is non-zero, and a type with no
      // number conversion gives false.
      if (id == QMetaType::Bool) return value;
      if (id == QMetaType::QString) {
        const QString t = value.toString().trimmed().toLower();
        if (t == u"true" || t == u"t" || t == u"yes" || t == u"1") return true;
        if (t == u"false" || t == u"f" || t == u"no" || t == u"0") return false;
        bool ok = false;
        const double d = t.toDouble(&ok);
        return ok ? QVariant(d != 0) : QVariant();
      }
      return value.toDouble() != 0;
    }
    case FieldType::Date:
    case FieldType::Time:
    case FieldType::DateTime: {
      // A value already of the wanted kind is returned unchanged. Other date kinds pass through
      // the day number, so a QDateTime made a Date loses its time, and a QDate made a Time gives
      // midnight.
      if (id == QMetaType::QDateTime || id == QMetaType::QDate || id == QMetaType::QTime) {
        if (type == FieldType::Date && id == QMetaType::QDate) return value;
        if (type == FieldType::Time && id == QMetaType::QTime) return value;
        if (type == FieldType::DateTime && id == QMetaType::QDateTime) return value;
        return FromDateTimeNumber(ToDateTimeNumber(value), type);
      }
      if (id == QMetaType::QString) {
        const QString text = value.toString();
        // A date is read from its first ten characters when the strict form fails, so
        // "2024-01-02T10:00" gives 2 January 2024.
        if (type == FieldType::Date) {
          QDate date = IsoDate(text);
          if (!date.isValid()) date = QDate::fromString(QStringView(text).left(10), Qt::ISODate);
          if (date.isValid()) return date;
        }
        if (type == FieldType::Time) {
          QTime time = QTime::fromString(text, Qt::ISODateWithMs);
          if (!time.isValid()) time = QTime::fromString(text, Qt::ISODate);
          if (time.isValid()) return time;
        }
        // Reached by all three types when the forms above fail, so "2024-01-02 10:20:30" asked for
        // as a Time gives 10:20:30.
        const QDateTime dt = DateTimeFromText(text);
        if (dt.isValid()) return FromDateTimeNumber(ToDateTimeNumber(dt), type);
      }
      // Text that is no date at all, such as "45000", is taken as a stored day number.
      bool ok = false;
      const double number = value.toDouble(&ok);
      return ok ? FromDateTimeNumber(number, type) : QVariant();
    }
    case FieldType::String:
    case FieldType::Memo:
      return id == QMetaType::QString ? value : QVariant(value.toString());
    case FieldType::Blob:
      return id == QMetaType::QByteArray ? value : QVariant(value.toByteArray());
    case FieldType::Unknown: return value;
  }
  return value;
}

double ToDateTimeNumber(const QVariant& value) {
  switch (value.metaType().id()) {
    case QMetaType::QDate: return static_cast<double>(kDayZero.daysTo(value.toDate()));
    // The time of day as a fraction of 86,400,000 ms: 06:00 gives 0.25, and 12:00 on 1 January
    // 1900 gives 2.5.
    case QMetaType::QTime: return value.toTime().msecsSinceStartOfDay() / 86'400'000.0;
    case QMetaType::QDateTime: {
      const QDateTime dt = value.toDateTime();
      const double days = static_cast<double>(kDayZero.daysTo(dt.date()));
      const double fraction = dt.time().msecsSinceStartOfDay() / 86'400'000.0;
      // Before the day zero the fraction counts away from it, as the stored numbers do.
      return days < 0 ? days - fraction : days + fraction;
    }
    case QMetaType::QString: {
      const QVariant converted = ConvertValue(value, FieldType::DateTime);
      // Text is parsed as a date-time first, and text that does not parse counts as 0.0, which is
      // day zero itself.
      return converted.isNull() ? 0.0 : ToDateTimeNumber(converted);
    }
    // Numbers are already day numbers. Types with no number conversion give 0.
    default: return value.toDouble();
  }
}

QVariant FromDateTimeNumber(double number, FieldType type) {
  // NaN, infinities and numbers outside kMinDateTime up to kEndDateTime give null.
  if (!std::isfinite(number) || number < kMinDateTime || number >= kEndDateTime) return QVariant();
  // trunc rounds toward zero and the fraction is taken as an absolute value, mirroring
  // ToDateTimeNumber: -1.25 gives day -1 (29 December 1899) at 06:00.
  const double whole = std::trunc(number);
  const QDate date = kDayZero.addDays(static_cast<qint64>(whole));
  const int ms = static_cast<int>(std::llround(std::fabs(number - whole) * 86'400'000.0));
  // Rounding a fraction just under 1 can yield 86,400,000 ms, which is past the last valid time of
  // day, so it is capped at 23:59:59.999.
  const QTime time = QTime::fromMSecsSinceStartOfDay(std::min(ms, 86'399'999));
  if (type == FieldType::Date) return date;
  if (type == FieldType::Time) return time;
  return QDateTime(date, time);
}

Field::Field(DataSet* owner, QString name, FieldType type, FieldKind kind, int column)
    : owner_(owner), name_(std::move(name)), type_(type), kind_(kind), column_(column) {
  displayWidth_ = DefaultDisplayWidth(type, 0);
}

QVariant Field::Value() const { return owner_->ValueAt(column_); }

// The value is converted to the field's type first, so input that does not convert is stored as
// null.
void Field::SetValue(const QVariant& value) { owner_->SetValueAt(this, ConvertValue(value, type_)); }

bool Field::IsNull() const { return Value().isNull(); }

QString Field::AsString() const { return TextOf(Value()); }

qint64 Field::AsInteger() const {
  const QVariant v = Value();
  // Date-type fields give the whole day number, truncated: 2.5 (noon, 1 January 1900) gives 2.
  if (type_ == FieldType::Date || type_ == FieldType::Time || type_ == FieldType::DateTime)
    return static_cast<qint64>(ToDateTimeNumber(v));
  // A null or unconvertible value gives 0, because the null result of ConvertValue reads as 0.
  return ConvertValue(v, FieldType::LargeInt).toLongLong();
}

double Field::AsFloat() const {
  const QVariant v = Value();
  // Null gives 0.0 explicitly, ahead of both conversion paths.
  if (v.isNull()) return 0.0;
  if (type_ == FieldType::Date || type_ == FieldType::Time || type_ == FieldType::DateTime)
    return ToDateTimeNumber(v);
  return ConvertValue(v, FieldType::Float).toDouble();
}

// Null or unconvertible values read as false.
bool Field::AsBoolean() const { return ConvertValue(Value(), FieldType::Boolean).toBool(); }

QString Field::TextOf(const QVariant& value) const {
  if (value.isNull()) return QString();
  switch (type_) {
    case FieldType::Float:
    // Numbers and dates are written through the shared formatting functions; dates go through
    // their day number first.
    case FieldType::Currency: return Q(FloatToStr(value.toDouble()));
    case FieldType::Boolean: return value.toBool() ? QStringLiteral("True") : QStringLiteral("False");
    case FieldType::Date: return Q(DateToStr(ToDateTimeNumber(value)));
    case FieldType::Time: return Q(TimeToStr(ToDateTimeNumber(value)));
    case FieldType::DateTime: return Q(DateTimeToStr(ToDateTimeNumber(value)));
    case FieldType::Blob: return QStringLiteral("(BLOB)");
    default: return value.toString();
  }
}

QString Field::DisplayText() const { return DisplayTextOf(Value()); }

QString Field::DisplayTextOf(const QVariant& value) const {
  // With no format set, or for a null value, the plain text is used.
  if (displayFormat_.isEmpty() || value.isNull()) return TextOf(value);
  if (IsNumeric())
    return Q(FormatFloat(U16(displayFormat_), ConvertValue(value, FieldType::Float).toDouble()));
  if (type_ == FieldType::Date || type_ == FieldType::Time || type_ == FieldType::DateTime)
    return Q(FormatDateTime(U16(displayFormat_), ToDateTimeNumber(value)));
  // For other types each '~' in the format becomes the plain text: format "Qty: ~" with value 5
  // gives "Qty: 5".
  QString text = displayFormat_;
  return text.replace(u'~', TextOf(value), Qt::CaseInsensitive);
}

void Field::SetLookup(DataSet* dataset, QString keyFields, QString lookupKeyFields,
                      QString resultField) {
  // The settings are only stored; nothing here checks the dataset or the field lists.
  lookupDataSet_ = dataset;
  keyFields_ = std::move(keyFields);
  lookupKeyFields_ = std::move(lookupKeyFields);
  lookupResultField_ = std::move(resultField);
}

}  // namespace ks::db
