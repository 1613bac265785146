#pragma once
// Field objects of a dataset: a column of the buffered rows (a data field), or a value the
// dataset works out per row (a lookup field through another dataset, a calculated field). Each
// field has one data type, taken from the column's declared type, and reads and writes the
// current record of its dataset.
#include <QString>
#include <QVariant>

namespace ks::db {

class DataSet;

enum class FieldType {
  Unknown,
  String,
  Integer,
  LargeInt,
  Boolean,
  Float,
  Currency,
  Date,
  Time,
  DateTime,
  Memo,
  Blob,
};

enum class FieldKind { Data, Lookup, Calculated };

// The data type of a column from its declared type ("VARCHAR(40)", "INTEGER", "DATE",
// "BOOLEAN", "NUMERIC(10,2)", ...), and the size it declares ("(40)"), 0 when none. SQLite
// keeps any declared type and hands back dates and booleans as text, so the declaration decides.
FieldType FieldTypeFromDeclared(const QString& declared, int* size = nullptr);
// The data type of a value the driver already typed (PostgreSQL, or SQLite without a declared
// type).
FieldType FieldTypeFromMeta(QMetaType type);
// Integer, large integer, float and currency.
bool IsNumericType(FieldType type);
// The value as the field type holds it: dates, times and date-times from text (ISO forms) or a
// stored number, booleans from "true"/"false"/"1"/"0", numbers from text. A value that does not
// convert is null.
QVariant ConvertValue(const QVariant& value, FieldType type);
// The number of days since 30 December 1899 with the time as the fraction, and back.
double ToDateTimeNumber(const QVariant& value);
QVariant FromDateTimeNumber(double number, FieldType type);

class Field {
 public:
  Field(DataSet* owner, QString name, FieldType type, FieldKind kind, int column);

  DataSet* Owner() const { return owner_; }
  const QString& Name() const { return name_; }
  FieldType Type() const { return type_; }
  FieldKind Kind() const { return kind_; }
  // The column of the row buffer that holds the value.
  int Column() const { return column_; }
  int Size() const { return size_; }
  void SetSize(int size) { size_ = size; }
  // Characters a control shows by default: the size for texts, a width per type otherwise.
  int DisplayWidth() const { return displayWidth_; }
  void SetDisplayWidth(int width) { displayWidth_ = width; }
  bool IsPrimaryKey() const { return primaryKey_; }
  void SetPrimaryKey(bool key) { primaryKey_ = key; }
  bool IsNumeric() const { return IsNumericType(type_); }

  // The value of the current record (the edit buffer while editing or inserting).
  QVariant Value() const;
  // Writes the current record; the dataset must be editing, inserting or calculating.
  void SetValue(const QVariant& value);
  void Clear() { SetValue(QVariant()); }
  bool IsNull() const;
  QString AsString() const;
  qint64 AsInteger() const;
  double AsFloat() const;
  bool AsBoolean() const;
  // The plain text of a value of this field's type.
  QString TextOf(const QVariant& value) const;
  // The text a control shows: through the display format when one is set (a number format for
  // numbers, a date-time format for dates and times, "~" replaced by the plain text otherwise).
  QString DisplayText() const;
  // The text a control shows for `value` as a value of this field (of any record).
  QString DisplayTextOf(const QVariant& value) const;
  const QString& DisplayFormat() const { return displayFormat_; }
  void SetDisplayFormat(const QString& format) { displayFormat_ = format; }

  // Lookup settings: the value is the result field of the first record of the lookup dataset
  // whose lookup key fields equal this dataset's key fields (';'-separated lists).
  DataSet* LookupDataSet() const { return lookupDataSet_; }
  const QString& KeyFields() const { return keyFields_; }
  const QString& LookupKeyFields() const { return lookupKeyFields_; }
  const QString& LookupResultField() const { return lookupResultField_; }
  void SetLookup(DataSet* dataset, QString keyFields, QString lookupKeyFields,
                 QString resultField);

 private:
  friend class DataSet;  // moves a kept field to its column when the dataset reopens
  DataSet* owner_;
  QString name_;
  FieldType type_;
  FieldKind kind_;
  int column_;
  int size_ = 0;
  int displayWidth_ = 0;
  bool primaryKey_ = false;
  QString displayFormat_;
  DataSet* lookupDataSet_ = nullptr;
  QString keyFields_, lookupKeyFields_, lookupResultField_;
};

}  // namespace ks::db
