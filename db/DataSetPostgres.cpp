// PostgreSQL is read through libpq on the Qt connection's own handle, as SQLite is read through
// its own interface: the rows come as the server's text and are parsed straight into the field
// types, without a variant per value made by the driver first. Everything else (posting, keys,
// transactions) still goes through Qt SQL on the same connection.
#include <libpq-fe.h>

#include <QDate>
#include <QDateTime>
#include <QSqlDriver>
#include <charconv>
#include <memory>

#include "db/DataSet.h"

namespace ks::db {
namespace {

// Every failure in this file surfaces as a DataSetError carrying the message, whether the SQL
// text, the server or a change in the columns is at fault.
[[noreturn]] void Fail(const QString& message) { throw DataSetError(message.toStdString()); }

// Type OIDs of the server's built-in types (pg_type.h).
enum : Oid {
  // Only the OIDs this file branches on are listed. Any other type, such as text or uuid, falls to
  // String in TypeOfOid.
  kBool = 16, kBytea = 17, kInt8 = 20, kInt2 = 21, kInt4 = 23, kOid = 26, kFloat4 = 700,
  kFloat8 = 701, kBpchar = 1042, kVarchar = 1043, kDate = 1082, kTime = 1083, kTimestamp = 1114,
  kTimestampTz = 1184, kNumeric = 1700
};

// The field type of a column, as the Qt driver would have typed its values.
FieldType TypeOfOid(Oid oid) {
  // Maps by OID alone, with no type modifier: numeric of any scale becomes Float, and both
  // timestamp kinds become DateTime.
  switch (oid) {
    case kBool: return FieldType::Boolean;
    case kBytea: return FieldType::Blob;
    case kInt2:
    case kInt4:
    case kOid: return FieldType::Integer;
    case kInt8: return FieldType::LargeInt;
    case kFloat4:
    case kFloat8:
    case kNumeric: return FieldType::Float;
    case kDate: return FieldType::Date;
    case kTime: return FieldType::Time;
    case kTimestamp:
    case kTimestampTz: return FieldType::DateTime;
    default: return FieldType::String;
  }
}

// Reads exactly n ASCII digits from p into value: "0207" with n 4 gives 207. Any other character,
// a sign included, returns false, so the caller must make sure n characters are there.
bool Digits(const char* p, int n, int& value) {
  value = 0;
  for (int i = 0; i < n; ++i) {
    if (p[i] < '0' || p[i] > '9') return false;
    value = value * 10 + (p[i] - '0');
  }
  return true;
}

// One cell from the server's text form.
QVariant ReadCell(const PGresult* result, int row, int column, FieldType type) {
  // Null is tested first, because PQgetvalue gives an empty string for a null cell, which the
  // parsers below would read as empty text or a failed number.
  if (PQgetisnull(result, row, column)) return QVariant();
  const char* text = PQgetvalue(result, row, column);
  const int length = PQgetlength(result, row, column);
  // Each fast path returns only when the whole text parses. On any mismatch it breaks to the
  // general ConvertValue at the end, so unusual forms are still converted there and do not raise
  // an error.
  switch (type) {
    case FieldType::String:
    case FieldType::Memo:
      return QString::fromUtf8(text, length);
    case FieldType::Integer:
    case FieldType::LargeInt: {
      qint64 value = 0;
      // All of the text must be consumed: "42" gives 42, while "42.0" stops at the dot and a value
      // past the qint64 range reports an error, so both fall through to ConvertValue.
      const auto [end, ec] = std::from_chars(text, text + length, value);
      if (ec == std::errc() && end == text + length) return value;
      break;
    }
    case FieldType::Float:
    case FieldType::Currency: {
      double value = 0;
      const auto [end, ec] = std::from_chars(text, text + length, value);
      if (ec == std::errc() && end == text + length) return value;
      break;
    }
    case FieldType::Boolean:
      // The server writes booleans as a single 't' or 'f'.
      if (length == 1 && (text[0] == 't' || text[0] == 'f')) return text[0] == 't';
      break;
    case FieldType::Date: {
      int y = 0, m = 0, d = 0;
      // Only the plain "YYYY-MM-DD" form is read here. Other lengths, or an impossible date such
      // as month 13, which makes an invalid QDate, go to ConvertValue.
      if (length == 10 && text[4] == '-' && text[7] == '-' && Digits(text, 4, y) &&
          Digits(text + 5, 2, m) && Digits(text + 8, 2, d)) {
        const QDate date(y, m, d);
        if (date.isValid()) return date;
      }
      break;
    }
    case FieldType::Blob: {
      std::size_t size = 0;
      // PQunescapeBytea decodes the text form into a new buffer owned by libpq, so the bytes are
      // copied into the QByteArray and the buffer is released with PQfreemem. A null return gives
      // a null value.
      unsigned char* bytes =
          PQunescapeBytea(reinterpret_cast<const unsigned char*>(text), &size);
      if (!bytes) return QVariant();
      QByteArray value(reinterpret_cast<const char*>(bytes), static_cast<qsizetype>(size));
      PQfreemem(bytes);
      return value;
    }
    default:
      break;
  }
  // Times, time stamps with their zones, and anything unusual: through the general conversion.
  return ConvertValue(QString::fromUtf8(text, length), type);
}

// '?' placeholders outside quotes and comments become $1, $2, ... as libpq numbers them.
QByteArray NumberPlaceholders(const QByteArray& sql) {
  // Example: "WHERE a = ? AND b = '?'" becomes "WHERE a = $1 AND b = '?'", numbered in order of
  // appearance.
  QByteArray out;
  out.reserve(sql.size() + 8);
  int n = 0;
  for (qsizetype i = 0; i < sql.size(); ++i) {
    const char c = sql[i];
    // A quoted span is copied verbatim up to the next matching quote. A doubled quote, as in
    // 'it''s', closes one span and opens the next at once, so the contents stay untouched. A quote
    // with no partner copies the rest of the text.
    if (c == '\'' || c == '"') {
      qsizetype j = i + 1;
      while (j < sql.size() && sql[j] != c) ++j;
      out.append(sql.mid(i, j - i + 1));
      i = j;
    } else if (c == '-' && i + 1 < sql.size() && sql[i + 1] == '-') {
      // A line comment is copied through its newline, or to the end when there is none.
      qsizetype j = sql.indexOf('\n', i);
      if (j < 0) j = sql.size() - 1;
      out.append(sql.mid(i, j - i + 1));
      i = j;
    } else if (c == '/' && i + 1 < sql.size() && sql[i + 1] == '*') {
      qsizetype j = sql.indexOf("*/", i + 2);
      j = j < 0 ? sql.size() - 1 : j + 1;
      out.append(sql.mid(i, j - i + 1));
      i = j;
    } else if (c == '?') {
      out.append('$').append(QByteArray::number(++n));
    } else {
      out.append(c);
    }
  }
  return out;
}

// A bound value as libpq takes it: text, or bytes for a blob.
struct Param {
  QByteArray data;
  bool null = false;
  bool binary = false;
};

Param ParamOf(const QVariant& v) {
  Param p;
  // A null or invalid variant binds SQL NULL.
  if (v.isNull() || !v.isValid()) {
    p.null = true;
    return p;
  }
  switch (v.metaType().id()) {
    case QMetaType::QByteArray:
      p.data = v.toByteArray();
      p.binary = true;
      break;
    case QMetaType::Bool:
      // Other values are sent as text in forms the server parses: ISO dates, ISO date-times with
      // milliseconds, and toString for numbers, so qint64 42 gives "42".
      p.data = v.toBool() ? "true" : "false";
      break;
    case QMetaType::QDate:
      p.data = v.toDate().toString(Qt::ISODate).toUtf8();
      break;
    case QMetaType::QDateTime:
      p.data = v.toDateTime().toString(Qt::ISODateWithMs).toUtf8();
      break;
    default:
      p.data = v.toString().toUtf8();
      break;
  }
  return p;
}

}  // namespace

PGconn* DataSet::PostgresHandle(const QSqlDatabase& db) {
  // Returns nullptr when the connection is not QPSQL or its handle is not a PGconn*.
  if (db.driverName() != u"QPSQL") return nullptr;
  const QVariant v = db.driver()->handle();
  // The type name is checked before the stored pointer is read, since the handle variant could
  // hold another type.
  if (!v.isValid() || qstrcmp(v.typeName(), "PGconn*") != 0) return nullptr;
  return *static_cast<PGconn* const*>(v.constData());
}

void DataSet::FetchPostgres(PGconn* connection, const QString& sql, bool buildFields) {
  // Declared column information is fetched only when the fields are being built, since only
  // BuildFields uses it.
  const std::map<QString, Declared> declared = buildFields ? TableInfo()
                                                           : std::map<QString, Declared>();
  // Without binds the SQL is sent unchanged, so a '?' in it reaches the server as it is.
  const QByteArray text = binds_.isEmpty() ? sql.toUtf8() : NumberPlaceholders(sql.toUtf8());
  std::vector<Param> params;
  for (const QVariant& bind : binds_) params.push_back(ParamOf(bind));
  std::vector<const char*> values;
  std::vector<int> lengths, formats;
  for (const Param& p : params) {
    // A null pointer binds NULL. Lengths matter only for binary parameters, and format 1 marks the
    // blob bytes as binary.
    values.push_back(p.null ? nullptr : p.data.constData());
    lengths.push_back(static_cast<int>(p.data.size()));
    formats.push_back(p.binary ? 1 : 0);
  }
  // With no parameter types, the server infers each type from its use. The final 0 asks for
  // results as text, which ReadCell parses. The unique_ptr releases the result with PQclear on
  // every exit, including the throws below.
  const std::unique_ptr<PGresult, void (*)(PGresult*)> result(
      PQexecParams(connection, text.constData(), static_cast<int>(params.size()), nullptr,
                   values.data(), lengths.data(), formats.data(), 0),
      PQclear);
  // A null result is treated as a fatal error, and its message then comes from the connection.
  const ExecStatusType status = result ? PQresultStatus(result.get()) : PGRES_FATAL_ERROR;
  // The statement has already run on the server by this point; it is refused only because it gives
  // no result set to buffer.
  if (status == PGRES_COMMAND_OK) Fail(QStringLiteral("The SQL text returns no rows."));
  if (status != PGRES_TUPLES_OK) {
    Fail(QString::fromUtf8(result ? PQresultErrorMessage(result.get())
                                  : PQerrorMessage(connection)).trimmed());
  }
  const PGresult* r = result.get();
  const int count = PQnfields(r);
  if (buildFields) {
    std::vector<ColumnInfo> columns;
    for (int i = 0; i < count; ++i) {
      const Oid oid = PQftype(r, i);
      // A character column's declared length is its type modifier less the header's 4 bytes.
      const int modifier = PQfmod(r, i);
      // For varchar(40) the modifier is 44, giving length 40. Without a declared length the
      // modifier is -1, and every other type gets length 0.
      const int length = (oid == kVarchar || oid == kBpchar) && modifier > 4 ? modifier - 4 : 0;
      columns.push_back({QString::fromUtf8(PQfname(r, i)), QString(), TypeOfOid(oid), length});
    }
    BuildFields(columns, declared);
  } else if (count != dataColumns_) {
    Fail(QStringLiteral("The columns changed; reopen."));
  }
  rows_.clear();
  const int rows = PQntuples(r);
  rows_.reserve(static_cast<std::size_t>(rows));
  const int all = static_cast<int>(fields_.size());
  // The calculation pass runs when there are columns beyond the data columns or an OnCalcFields
  // handler is set.
  const bool calculated = all > dataColumns_ || OnCalcFields;
  std::vector<FieldType> types;
  // Types come from the fields that BuildFields made, which may differ from the OID mapping, and
  // are cached once so no per-cell lookup is needed.
  for (int c = 0; c < dataColumns_; ++c) types.push_back(fields_[static_cast<std::size_t>(c)]->Type());
  Row row = NewRow();
  for (int i = 0; i < rows; ++i) {
    // The one buffer from NewRow is refilled for every result row, so the columns beyond the data
    // are reset to null first and the previous row's calculated values do not reach CalculateRow.
    for (int c = dataColumns_; c < all; ++c) row[c] = QVariant();
    for (int c = 0; c < dataColumns_; ++c)
      row[c] = ReadCell(r, i, c, types[static_cast<std::size_t>(c)]);
    if (calculated) CalculateRow(row.get());
    rows_.push_back(PackRow(row.get(), all));
  }
}

}  // namespace ks::db
