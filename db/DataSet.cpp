/*
 * Runs a SQL text or a whole table over a named Qt SQL connection and copies the result into
 * packed in-memory rows, with one Field per column plus lookup and calculated fields after them.
 * Open fetches the rows, through SQLite's own interface when that path is on and the handle is
 * available, else through QSqlQuery, then builds the fields and calculates each row. RebuildView
 * then derives view_, the list of visible row indexes after the master/detail match, the filter
 * and the index order, and every navigation method moves pos_ within that list. Editing goes
 * through buffer_: Edit, Insert or Append fill it, SetValueAt changes it, and Post writes it to
 * the single target table before storing it in rows_. Observers hear of state, data, scroll and
 * record changes, and a MasterLink lets a detail dataset follow its master.
 */
#include "db/DataSet.h"

#include <QDate>
#include <QDateTime>
#include <QRegularExpression>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlField>
#include <QSqlIndex>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTime>
#include <algorithm>
#include <map>

#include <sqlite3.h>

namespace ks::db {

namespace {

// Every failure in this file leaves through this throw, so the steps after a Fail call in the same
// method do not run.
[[noreturn]] void Fail(const QString& message) { throw DataSetError(message.toStdString()); }

// Example: " A; B;;C " gives "A", "B" and "C". Empty parts and parts made only of spaces are
// dropped, and each name is trimmed.
QStringList SplitNames(const QString& names) {
  QStringList list;
  for (const QString& part : names.split(u';', Qt::SkipEmptyParts)) {
    const QString name = part.trimmed();
    if (!name.isEmpty()) list.append(name);
  }
  return list;
}

// Order of two values of one column: nulls first, then by the value's own order; texts
// without regard to case first.
int CompareForSort(const QVariant& a, const QVariant& b) {
  // Both null gives 0. Only a null gives 0 - 1 = -1, so nulls sort first. Only b null gives 1.
  if (a.isNull() || b.isNull()) return static_cast<int>(b.isNull()) - static_cast<int>(a.isNull());
  switch (a.metaType().id()) {
    case QMetaType::LongLong:
    case QMetaType::Int:
    case QMetaType::Bool: {
      const qint64 x = a.toLongLong(), y = b.toLongLong();
      return x < y ? -1 : x > y ? 1 : 0;
    }
    case QMetaType::Double: {
      const double x = a.toDouble(), y = b.toDouble();
      return x < y ? -1 : x > y ? 1 : 0;
    }
    case QMetaType::QDate:
    case QMetaType::QTime:
    case QMetaType::QDateTime: {
      const double x = ToDateTimeNumber(a), y = ToDateTimeNumber(b);
      return x < y ? -1 : x > y ? 1 : 0;
    }
    case QMetaType::QByteArray: {
      const int c = a.toByteArray().compare(b.toByteArray());
      return c < 0 ? -1 : c > 0 ? 1 : 0;
    }
    default: {
      const QString x = a.toString(), y = b.toString();
      // The case-sensitive compare only breaks ties, so "abc" and "ABC" still have a fixed order
      // and the sort stays total.
      int c = x.compare(y, Qt::CaseInsensitive);
      if (c == 0) c = x.compare(y, Qt::CaseSensitive);
      return c < 0 ? -1 : c > 0 ? 1 : 0;
    }
  }
}

// A null matches only a null. The key is first converted to the field's type, and a key that
// converts to null never matches. String and memo fields honour the case flag, and every other
// type compares by CompareForSort.
bool SameValue(const QVariant& stored, const QVariant& key, FieldType type, bool caseInsensitive) {
  if (stored.isNull() || key.isNull()) return stored.isNull() && key.isNull();
  const QVariant k = ConvertValue(key, type);
  if (k.isNull()) return false;
  if (type == FieldType::String || type == FieldType::Memo)
    return stored.toString().compare(k.toString(),
                                     caseInsensitive ? Qt::CaseInsensitive : Qt::CaseSensitive) == 0;
  return CompareForSort(stored, k) == 0;
}

// The value type a field of the type holds.
int NativeTypeId(FieldType type) {
  switch (type) {
    case FieldType::Integer:
    case FieldType::LargeInt: return QMetaType::LongLong;
    case FieldType::Float:
    case FieldType::Currency: return QMetaType::Double;
    case FieldType::Boolean: return QMetaType::Bool;
    case FieldType::Date: return QMetaType::QDate;
    case FieldType::Time: return QMetaType::QTime;
    case FieldType::DateTime: return QMetaType::QDateTime;
    case FieldType::Blob: return QMetaType::QByteArray;
    case FieldType::String:
    case FieldType::Memo: return QMetaType::QString;
    case FieldType::Unknown: break;
  }
  return QMetaType::UnknownType;
}

// Gives the raw handle only for the QSQLITE driver whose handle variant is typed "sqlite3*".
// Otherwise it gives null, and Fetch falls back to QSqlQuery.
sqlite3* SqliteHandle(const QSqlDatabase& db) {
  if (db.driverName() != u"QSQLITE") return nullptr;
  const QVariant v = db.driver()->handle();
  if (!v.isValid() || qstrcmp(v.typeName(), "sqlite3*") != 0) return nullptr;
  return *static_cast<sqlite3* const*>(v.constData());
}

// The index is 1-based, so FetchSqlite passes i + 1. SQLITE_TRANSIENT makes SQLite copy the bytes,
// which is needed because `bytes` and `utf8` are locals that are gone once this returns.
void BindSqlite(sqlite3_stmt* statement, int index, const QVariant& v) {
  if (v.isNull()) {
    sqlite3_bind_null(statement, index);
    return;
  }
  switch (v.metaType().id()) {
    case QMetaType::Bool:
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
      sqlite3_bind_int64(statement, index, v.toLongLong());
      return;
    case QMetaType::Double:
    case QMetaType::Float:
      sqlite3_bind_double(statement, index, v.toDouble());
      return;
    case QMetaType::QByteArray: {
      const QByteArray bytes = v.toByteArray();
      sqlite3_bind_blob64(statement, index, bytes.constData(),
                          static_cast<sqlite3_uint64>(bytes.size()), SQLITE_TRANSIENT);
      return;
    }
    default: {
      QString text;
      // Dates are bound as ISO text and date-times with milliseconds, the same text forms ToStored
      // writes for SQLite.
      if (v.metaType().id() == QMetaType::QDate)
        text = v.toDate().toString(Qt::ISODate);
      else if (v.metaType().id() == QMetaType::QDateTime)
        text = v.toDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss.zzz"));
      else
        text = v.toString();
      const QByteArray utf8 = text.toUtf8();
      sqlite3_bind_text64(statement, index, utf8.constData(), static_cast<sqlite3_uint64>(utf8.size()),
                          SQLITE_TRANSIENT, SQLITE_UTF8);
    }
  }
}

// The cell is read by the storage class SQLite holds and returned as it is when that already suits
// the field's type. Otherwise it goes through ConvertValue: for example, INTEGER 1 in a Boolean
// field is converted, while INTEGER 1 in a LargeInt field is returned as is. A NULL cell, or any
// other class, gives a null variant.
QVariant ReadSqliteCell(sqlite3_stmt* statement, int column, FieldType type) {
  switch (sqlite3_column_type(statement, column)) {
    case SQLITE_INTEGER: {
      const qint64 value = sqlite3_column_int64(statement, column);
      if (type == FieldType::Integer || type == FieldType::LargeInt) return value;
      return ConvertValue(value, type);
    }
    case SQLITE_FLOAT: {
      const double value = sqlite3_column_double(statement, column);
      if (type == FieldType::Float || type == FieldType::Currency) return value;
      return ConvertValue(value, type);
    }
    case SQLITE_TEXT: {
      const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, column));
      const QString value = QString::fromUtf8(text, sqlite3_column_bytes(statement, column));
      if (type == FieldType::String || type == FieldType::Memo) return value;
      return ConvertValue(value, type);
    }
    case SQLITE_BLOB: {
      const auto* data = static_cast<const char*>(sqlite3_column_blob(statement, column));
      const QByteArray value(data, sqlite3_column_bytes(statement, column));
      if (type == FieldType::Blob) return value;
      return ConvertValue(value, type);
    }
    default: return QVariant();
  }
}

}  // namespace

// Follows the master's scrolling and changes.
class DataSet::MasterLink : public DataSetObserver {
 public:
  explicit MasterLink(DataSet& detail) : detail_(detail) {}
  void Scrolled() override { Follow(); }
  void DataSetChanged() override { Follow(); }
  // Once the master is destroyed, the detail drops its pointer and both column lists, so
  // RowVisible stops matching against a freed object and shows all rows again.
  void DataSetDestroyed() override {
    detail_.master_ = nullptr;
    detail_.masterColumns_.clear();
    detail_.detailColumns_.clear();
  }

 private:
  // Skipped while the detail is closed. A pending edit is posted or cancelled before the view
  // changes. pos_ is reset to -1 first so that First's MoveTo(0) counts as a move and sends
  // Scrolled. An empty view moves to -1 and sends none.
  void Follow() {
    if (!detail_.IsActive()) return;
    detail_.AutoPost();
    detail_.RebuildView();
    detail_.pos_ = -1;
    detail_.First();
    detail_.NotifyChanged();
  }
  DataSet& detail_;
};

// Only the connection name is kept. The QSqlDatabase is looked up again in Database whenever the
// cached handle no longer fits.
DataSet::DataSet(QString connectionName) : connectionName_(std::move(connectionName)) {}

// The link is detached from the master first. Observers are told through a copy of the list,
// because one may remove itself inside DataSetDestroyed.
DataSet::~DataSet() {
  if (master_) master_->RemoveObserver(masterLink_.get());
  for (DataSetObserver* o : std::vector<DataSetObserver*>(observers_)) o->DataSetDestroyed();
}

// Setting SQL clears the table name, and SetTableName clears the SQL and binds, so Open and
// Refresh only ever see one source.
void DataSet::SetSql(const QString& sql, const QVariantList& binds) {
  sql_ = sql;
  binds_ = binds;
  tableName_.clear();
}

void DataSet::SetTableName(const QString& table) {
  tableName_ = table;
  sql_.clear();
  binds_.clear();
}

void DataSet::SetLookupFields(std::vector<LookupFieldDef> defs) { lookupDefs_ = std::move(defs); }
void DataSet::SetCalcFields(std::vector<CalcFieldDef> defs) { calcDefs_ = std::move(defs); }

// For each field the first entry with a non-empty format and a case-insensitively equal name wins.
// A field without such an entry gets an empty format, which clears an earlier one. The list is
// kept in formats_ so BuildFields can apply it again after reopening.
void DataSet::SetFieldFormats(std::vector<FieldFormat> formats) {
  formats_ = std::move(formats);
  for (const auto& field : fields_) {
    QString format;
    for (const FieldFormat& f : formats_) {
      if (!f.format.isEmpty() && f.fieldName.compare(field->Name(), Qt::CaseInsensitive) == 0) {
        format = f.format;
        break;
      }
    }
    field->SetDisplayFormat(format);
  }
}

// The named connection is looked up without opening it (the false argument). A connection that is
// not open fails, and the handle found is cached for the next call.
QSqlDatabase DataSet::Database() const {
  // The handle of the last opening, while it is still open under the same name.
  if (db_.isValid() && db_.isOpen() && db_.connectionName() == connectionName_) return db_;
  QSqlDatabase db = QSqlDatabase::database(connectionName_, false);
  if (!db.isValid() || !db.isOpen())
    Fail(QStringLiteral("The database connection \"%1\" is not open.").arg(connectionName_));
  db_ = db;
  return db;
}

// Uses the driver's own identifier quoting. When no valid connection has the name, the name is
// returned unquoted.
QString DataSet::QuoteName(const QString& name) const {
  QSqlDatabase db = QSqlDatabase::database(connectionName_, false);
  if (!db.isValid()) return name;
  return db.driver()->escapeIdentifier(name, QSqlDriver::FieldName);
}

// The table written by Post and Delete is updateTable_ if set, then the table name, and otherwise
// the one table found in the SQL text. An empty result makes every write fail.
QString DataSet::TargetTable() const {
  if (!updateTable_.isEmpty()) return updateTable_;
  if (!tableName_.isEmpty()) return tableName_;
  // "SELECT ... FROM name [alias] [WHERE|ORDER|GROUP|LIMIT ...]" over one table only.
  static const QRegularExpression from(
      QStringLiteral(R"(^\s*SELECT\b.*?\bFROM\s+("[^"]+"|[A-Za-z_][\w.]*)(?:\s+(?:AS\s+)?)"
                     R"((?!WHERE\b|ORDER\b|GROUP\b|LIMIT\b)[A-Za-z_]\w*)?\s*)"
                     R"((?:WHERE\b.*|ORDER\b.*|GROUP\b.*|LIMIT\b.*)?;?\s*$)"),
      QRegularExpression::CaseInsensitiveOption | QRegularExpression::DotMatchesEverythingOption);
  // Rejects any JOIN or UNION, and a comma after FROM with no parenthesis in between (a list of
  // tables), so a multi-table query yields no target.
  static const QRegularExpression joins(QStringLiteral(R"(\bJOIN\b|\bUNION\b|\bFROM\b[^()]*?,)"),
                                        QRegularExpression::CaseInsensitiveOption);
  const QRegularExpressionMatch m = from.match(sql_);
  if (!m.hasMatch() || joins.match(sql_).hasMatch()) return QString();
  QString table = m.captured(1);
  // A double-quoted table name has its quotes stripped here, because callers quote it again
  // through QuoteName.
  if (table.startsWith(u'"')) table = table.mid(1, table.size() - 2);
  return table;
}

std::map<QString, DataSet::Declared> DataSet::TableInfo() const {
  QSqlDatabase db = Database();
  const QString table = TargetTable();
  std::map<QString, Declared> declared;
  if (table.isEmpty()) return declared;
  if (db.driverName() == u"QSQLITE") {
    QSqlQuery info(db);
    if (info.exec(QStringLiteral("PRAGMA table_info(%1)").arg(QuoteName(table)))) {
      while (info.next())
        declared[info.value(1).toString().toLower()] = {info.value(2).toString(),
                                                        info.value(5).toInt() > 0};
    }
  } else {
    const QSqlIndex primary = db.primaryIndex(table);
    for (int i = 0; i < primary.count(); ++i) declared[primary.fieldName(i).toLower()].key = true;
  }
  return declared;
}

// `declared`: the declared types and key columns of the table the rows come from, read before
// the rows (a server may allow no other statement while a result is being read).
void DataSet::BuildFields(const std::vector<ColumnInfo>& columns,
                          const std::map<QString, Declared>& declared) {
  // The old fields are moved out so that `make` can reuse a matching Field object and point it at
  // its new column. Pointers other code holds to that field stay valid. Unmatched old fields are
  // destroyed when `old` goes out of scope.
  std::vector<std::unique_ptr<Field>> old = std::move(fields_);
  fields_.clear();
  // A field of the same name, kind and type survives reopening, so links to it stay valid.
  const auto make = [&](const QString& name, FieldType type, FieldKind kind, int column) {
    for (auto& f : old) {
      if (f && f->Name() == name && f->Type() == type && f->Kind() == kind) {
        auto kept = std::move(f);
        kept->column_ = column;
        return kept;
      }
    }
    return std::make_unique<Field>(this, name, type, kind, column);
  };
  dataColumns_ = static_cast<int>(columns.size());
  for (int i = 0; i < dataColumns_; ++i) {
    const ColumnInfo& column = columns[static_cast<std::size_t>(i)];
    const auto it = declared.find(column.name.toLower());
    int size = 0;
    // The type comes from the column's own declared type, then the table's declared type, then the
    // driver's fallback, in that order. A string or memo field without a size from its declaration
    // takes the length the driver reports.
    FieldType type = FieldTypeFromDeclared(column.declared, &size);
    if (type == FieldType::Unknown && it != declared.end() && !it->second.type.isEmpty())
      type = FieldTypeFromDeclared(it->second.type, &size);
    if (type == FieldType::Unknown) type = column.fallback;
    if (size == 0 && column.length > 0 && (type == FieldType::String || type == FieldType::Memo))
      size = column.length;
    auto field = make(column.name, type, FieldKind::Data, i);
    field->SetSize(size);
    if (type == FieldType::String && size > 0) field->SetDisplayWidth(size);
    field->SetPrimaryKey(it != declared.end() && it->second.key);
    fields_.push_back(std::move(field));
  }
  // Lookup fields and then calculated fields take the columns after the data columns, in
  // definition order. Example: 3 data columns, 2 lookups and 1 calculated field use columns 3, 4
  // and 5. Definitions of Unknown type are skipped and take no column.
  int column = dataColumns_;
  for (const LookupFieldDef& def : lookupDefs_) {
    if (def.type == FieldType::Unknown) continue;
    auto field = make(def.fieldName, def.type, FieldKind::Lookup, column++);
    field->SetDisplayWidth(def.size);
    if (def.type == FieldType::String) field->SetSize(def.size);
    field->SetLookup(def.lookupDataSet, def.keyFields, def.lookupKeyFields, def.lookupResultField);
    fields_.push_back(std::move(field));
  }
  for (const CalcFieldDef& def : calcDefs_) {
    if (def.type == FieldType::Unknown) continue;
    auto field = make(def.fieldName, def.type, FieldKind::Calculated, column++);
    field->SetDisplayWidth(def.size);
    if (def.type == FieldType::String) field->SetSize(def.size);
    fields_.push_back(std::move(field));
  }
  SetFieldFormats(formats_);
}

// The row is sized by the current field count, so a row made before BuildFields must not be used
// after it.
DataSet::Row DataSet::NewRow() const { return Row(new QVariant[fields_.size()]); }

// One scratch row is reused for every record. PackRow stores a compact copy of it in rows_.
void DataSet::ReadRows(QSqlQuery& query) {
  rows_.clear();
  const int columns = dataColumns_;
  std::vector<FieldType> types;
  for (int c = 0; c < columns; ++c) types.push_back(fields_[static_cast<std::size_t>(c)]->Type());
  // Rows are calculated when lookup or calculated fields exist, or when an OnCalcFields handler is
  // set.
  const bool calculated = fields_.size() > static_cast<std::size_t>(columns) || OnCalcFields;
  // Values the driver already hands over in the field's type are moved in as they are.
  std::vector<int> native;
  for (const FieldType type : types) native.push_back(NativeTypeId(type));
  const int count = static_cast<int>(fields_.size());
  Row row = NewRow();
  while (query.next()) {
    // The non-data columns are cleared for each record so that the previous record's lookup or
    // calculated values do not reach CalculateRow.
    for (int c = columns; c < count; ++c) row[c] = QVariant();
    for (int c = 0; c < columns; ++c) {
      QVariant value = query.value(c);
      if (value.metaType().id() == native[static_cast<std::size_t>(c)])
        row[c] = std::move(value);  // a null of the type packs as null
      else
        row[c] = ConvertValue(value, types[static_cast<std::size_t>(c)]);
    }
    if (calculated) CalculateRow(row.get());
    rows_.push_back(PackRow(row.get(), count));
  }
}

// buildFields is true from Open, which rebuilds the fields, and false from Refresh, which keeps
// them and requires the same number of columns.
void DataSet::Fetch(QSqlDatabase db, const QString& sql, bool buildFields) {
  if (sqlite3* handle = directSqlite_ ? SqliteHandle(db) : nullptr) {
    FetchSqlite(handle, sql, buildFields);
    return;
  }
  if (PGconn* handle = directSqlite_ ? PostgresHandle(db) : nullptr) {
    FetchPostgres(handle, sql, buildFields);
    return;
  }
  const std::map<QString, Declared> declared = buildFields ? TableInfo()
                                                           : std::map<QString, Declared>();
  QSqlQuery query(db);
  // Forward-only spares the driver from caching rows, since every row is copied into rows_ anyway.
  query.setForwardOnly(true);
  if (!query.prepare(sql)) Fail(query.lastError().text());
  for (const QVariant& bind : binds_) query.addBindValue(bind);
  if (!query.exec()) Fail(query.lastError().text());
  if (!query.isSelect()) Fail(QStringLiteral("The SQL text returns no rows."));
  const QSqlRecord record = query.record();
  if (buildFields) {
    std::vector<ColumnInfo> columns;
    for (int i = 0; i < record.count(); ++i)
      columns.push_back({record.fieldName(i), QString(), FieldTypeFromMeta(record.field(i).metaType()),
                         record.field(i).length()});
    BuildFields(columns, declared);
  } else if (record.count() != dataColumns_) {
    Fail(QStringLiteral("The columns changed; reopen."));
  }
  ReadRows(query);
}

// SQLite is read through its own interface on the connection's handle: values come in the
// storage class SQLite holds, without a variant per value, and the declared types with them.
void DataSet::FetchSqlite(sqlite3* handle, const QString& sql, bool buildFields) {
  // When preparation fails, any partial statement is finalized and SQLite's own message is raised.
  sqlite3_stmt* statement = nullptr;
  const QByteArray text = sql.toUtf8();
  if (sqlite3_prepare_v2(handle, text.constData(), static_cast<int>(text.size()), &statement,
                         nullptr) != SQLITE_OK) {
    sqlite3_finalize(statement);
    Fail(QString::fromUtf8(sqlite3_errmsg(handle)));
  }
  // From here on the statement is finalized on every exit, including each Fail throw.
  const std::unique_ptr<sqlite3_stmt, int (*)(sqlite3_stmt*)> guard(statement, sqlite3_finalize);
  const std::map<QString, Declared> declared = buildFields ? TableInfo()
                                                           : std::map<QString, Declared>();
  // The statement is null for SQL text with no statement in it. A statement with no result columns
  // also fails here, before any step runs.
  const int count = statement ? sqlite3_column_count(statement) : 0;
  if (count == 0) Fail(QStringLiteral("The SQL text returns no rows."));
  for (int i = 0; i < static_cast<int>(binds_.size()); ++i) BindSqlite(statement, i + 1, binds_[i]);
  // The first step runs before the fields are built, so the first row's storage classes can act as
  // fallback types for columns without a declared type. On an empty result the fallback stays
  // String.
  int rc = sqlite3_step(statement);
  if (rc != SQLITE_ROW && rc != SQLITE_DONE) Fail(QString::fromUtf8(sqlite3_errmsg(handle)));
  if (buildFields) {
    std::vector<ColumnInfo> columns;
    for (int i = 0; i < count; ++i) {
      const char* type = sqlite3_column_decltype(statement, i);
      FieldType fallback = FieldType::String;
      if (rc == SQLITE_ROW) {
        switch (sqlite3_column_type(statement, i)) {
          case SQLITE_INTEGER: fallback = FieldType::LargeInt; break;
          case SQLITE_FLOAT: fallback = FieldType::Float; break;
          case SQLITE_BLOB: fallback = FieldType::Blob; break;
          default: break;
        }
      }
      columns.push_back({QString::fromUtf8(sqlite3_column_name(statement, i)),
                         type ? QString::fromUtf8(type) : QString(), fallback, 0});
    }
    BuildFields(columns, declared);
  } else if (count != dataColumns_) {
    Fail(QStringLiteral("The columns changed; reopen."));
  }
  // The loop starts with the row already stepped above and takes each later row from sqlite3_step.
  rows_.clear();
  const int all = static_cast<int>(fields_.size());
  const bool calculated = all > dataColumns_ || OnCalcFields;
  Row row = NewRow();
  for (; rc == SQLITE_ROW; rc = sqlite3_step(statement)) {
    for (int c = dataColumns_; c < all; ++c) row[c] = QVariant();
    for (int c = 0; c < dataColumns_; ++c)
      row[c] = ReadSqliteCell(statement, c, fields_[static_cast<std::size_t>(c)]->Type());
    if (calculated) CalculateRow(row.get());
    rows_.push_back(PackRow(row.get(), all));
  }
  // An error in the middle of reading drops the rows already read, so no partial result stays
  // behind.
  if (rc != SQLITE_DONE) {
    rows_.clear();
    Fail(QString::fromUtf8(sqlite3_errmsg(handle)));
  }
}

// The fields are rebuilt, the filter's field names are resolved, and only then do the state and
// view change. An unknown filter field clears the rows and fields and fails with the dataset still
// inactive.
void DataSet::Open() {
  if (IsActive()) Close();
  QSqlDatabase db = Database();
  QString sql = sql_;
  if (!tableName_.isEmpty()) sql = QStringLiteral("SELECT * FROM ") + QuoteName(tableName_);
  if (sql.trimmed().isEmpty()) Fail(QStringLiteral("The dataset has no SQL text or table name."));
  Fetch(db, sql, true);
  filterColumns_.clear();
  if (filtered_) {
    for (const QString& name : filter_.FieldNames()) {
      Field* field = FindField(name);
      if (!field) {
        rows_.clear();
        fields_.clear();
        Fail(QStringLiteral("Field '%1' not found").arg(name));
      }
      filterColumns_.push_back(field->Column());
    }
  }
  // state_ is set directly rather than through SetState, so StateChanged goes out only after the
  // view and position are ready.
  state_ = DataSetState::Browse;
  RebuildView();
  pos_ = -1;
  First();
  NotifyChanged();
  for (DataSetObserver* o : std::vector<DataSetObserver*>(observers_)) o->StateChanged();
}

// A pending edit buffer is dropped without posting. The cached insert statement and database
// handle go too, but the fields stay so that BuildFields can reuse them on the next Open.
void DataSet::Close() {
  if (!IsActive()) return;
  buffer_.reset();
  rows_.clear();
  view_.clear();
  pos_ = -1;
  bof_ = eof_ = true;
  modified_ = false;
  insertQuery_.reset();
  insertMask_.clear();
  db_ = QSqlDatabase();
  SetState(DataSetState::Inactive);
  NotifyChanged();
}

// Rows are read again without rebuilding the fields. The values of the current record's primary
// key are saved first so the dataset can come back to that record.
void DataSet::Refresh() {
  CheckActive();
  AutoPost();
  // The key of the current record, to come back to it.
  QVariantList key;
  QString keyNames;
  if (const int current = CurrentIndex(); current >= 0) {
    for (const auto& f : fields_) {
      if (f->IsPrimaryKey()) {
        key.append(Cell(current, f->Column()));
        keyNames += (keyNames.isEmpty() ? QString() : QStringLiteral(";")) + f->Name();
      }
    }
  }
  const int oldPos = pos_;
  QSqlDatabase db = Database();
  QString sql = tableName_.isEmpty() ? sql_ : QStringLiteral("SELECT * FROM ") + QuoteName(tableName_);
  Fetch(db, sql, false);
  RebuildView();
  pos_ = -1;
  // pos_ is -1 here, so a successful Locate counts as a move and notifies Scrolled.
  if (!keyNames.isEmpty() && Locate(keyNames, key)) {
    NotifyChanged();
    return;
  }
  if (view_.empty()) {
    bof_ = eof_ = true;
  } else {
    // Without a key, or when the record is gone, the old position is kept within range. Example:
    // at position 7 with 5 rows left, the new position is 4.
    pos_ = std::clamp(oldPos, 0, static_cast<int>(view_.size()) - 1);
    bof_ = eof_ = false;
  }
  NotifyChanged();
}

// Names are compared without regard to case, and the first match wins. FieldByName below fails
// instead of returning null.
Field* DataSet::FindField(const QString& name) const {
  for (const auto& f : fields_)
    if (f->Name().compare(name, Qt::CaseInsensitive) == 0) return f.get();
  return nullptr;
}

Field* DataSet::FieldByName(const QString& name) const {
  Field* field = FindField(name);
  if (!field) Fail(QStringLiteral("Field '%1' not found").arg(name));
  return field;
}

// Gives one column per listed name, in list order. Any unknown name fails through FieldByName.
std::vector<int> DataSet::FieldIndexes(const QString& names) const {
  std::vector<int> columns;
  for (const QString& name : SplitNames(names)) columns.push_back(FieldByName(name)->Column());
  return columns;
}

// ----- view: filter, master/detail, order ---------------------------------------------------

bool DataSet::RowVisible(int index) const {
  if (master_) {
    if (!master_->IsActive()) return false;
    const int masterRow = master_->CurrentIndex();
    if (masterRow < 0) return false;
    for (std::size_t i = 0; i < masterColumns_.size() && i < detailColumns_.size(); ++i) {
      const Field* detail = fields_[static_cast<std::size_t>(detailColumns_[i])].get();
      if (!SameValue(Cell(index, detailColumns_[i]), master_->Cell(masterRow, masterColumns_[i]),
                     detail->Type(), false))
        return false;
    }
  }
  if (filtered_ && !filter_.IsEmpty())
    return filter_.Matches(
        [&](int i) { return Cell(index, filterColumns_[static_cast<std::size_t>(i)]); });
  return true;
}

// Maps the view position to an index into rows_, or gives -1 when no record is current.
int DataSet::CurrentIndex() const {
  if (pos_ < 0 || pos_ >= static_cast<int>(view_.size())) return -1;
  return view_[static_cast<std::size_t>(pos_)];
}

// Nothing is checked here: the index must name a live entry of rows_, because deleted rows are
// null.
QVariant DataSet::Cell(int index, int column) const {
  return UnpackCell(rows_[static_cast<std::size_t>(index)].get(), column);
}

DataSet::Row DataSet::Unpack(int index) const {
  Row row = NewRow();
  for (int c = 0; c < static_cast<int>(fields_.size()); ++c) row[c] = Cell(index, c);
  return row;
}

// view_ lists the indexes of live, visible entries of rows_, in rows_ order unless index fields
// are set.
void DataSet::RebuildView() {
  view_.clear();
  view_.reserve(rows_.size());
  for (std::size_t i = 0; i < rows_.size(); ++i)
    if (rows_[i] && RowVisible(static_cast<int>(i))) view_.push_back(static_cast<int>(i));
  if (indexFieldNames_.isEmpty()) return;
  // The sort keys are unpacked once, not at every comparison.
  std::vector<std::vector<QVariant>> keys;
  for (const QString& name : SplitNames(indexFieldNames_)) {
    const Field* f = FindField(name);
    if (!f) continue;
    std::vector<QVariant>& column = keys.emplace_back(rows_.size());
    for (const int i : view_) column[static_cast<std::size_t>(i)] = Cell(i, f->Column());
  }
  std::stable_sort(view_.begin(), view_.end(), [&](int a, int b) {
    for (const std::vector<QVariant>& column : keys) {
      const int order = CompareForSort(column[static_cast<std::size_t>(a)],
                                       column[static_cast<std::size_t>(b)]);
      if (order != 0) return order < 0;
    }
    return false;
  });
}

// The text is parsed and the columns resolved before anything changes, so a bad field name on an
// active dataset leaves the old filter in place. The view is rebuilt only while the dataset is
// active and filtered.
void DataSet::SetFilter(const QString& filter) {
  FilterExpression parsed = FilterExpression::Parse(filter);
  std::vector<int> columns;
  if (IsActive()) {
    for (const QString& name : parsed.FieldNames()) columns.push_back(FieldByName(name)->Column());
  }
  filterText_ = filter;
  filter_ = std::move(parsed);
  filterColumns_ = std::move(columns);
  if (IsActive() && filtered_) {
    AutoPost();
    RebuildView();
    pos_ = -1;
    First();
    NotifyChanged();
  }
}

void DataSet::SetFiltered(bool filtered) {
  if (filtered_ == filtered) return;
  // A pending edit is posted or cancelled before the flag changes, because the rebuilt view may no
  // longer hold the edited record.
  if (IsActive()) AutoPost();
  filtered_ = filtered;
  if (IsActive()) {
    filterColumns_.clear();
    if (filtered)
      for (const QString& name : filter_.FieldNames())
        filterColumns_.push_back(FieldByName(name)->Column());
    RebuildView();
    pos_ = -1;
    First();
    NotifyChanged();
  }
}

// On an active dataset every name is checked before anything changes. After the new sort the
// current record stays current when it is still in the view, else the first record becomes
// current.
void DataSet::SetIndexFieldNames(const QString& names) {
  if (IsActive()) {
    for (const QString& name : SplitNames(names)) FieldByName(name);
    AutoPost();
  }
  indexFieldNames_ = names;
  if (IsActive()) {
    const int current = CurrentIndex();
    RebuildView();
    pos_ = -1;
    for (std::size_t i = 0; current >= 0 && i < view_.size(); ++i)
      if (view_[i] == current) pos_ = static_cast<int>(i);
    if (pos_ < 0) First();
    NotifyChanged();
  }
}

// The previous master is detached first. Columns are resolved only for the sides that are active,
// and the lengths are compared only when both are. The link object is made once and reused for
// every later master.
void DataSet::SetMaster(DataSet* master, const QString& masterFields, const QString& detailFields) {
  if (master_) master_->RemoveObserver(masterLink_.get());
  master_ = nullptr;
  masterColumns_.clear();
  detailColumns_.clear();
  if (master) {
    if (!masterLink_) masterLink_ = std::make_unique<MasterLink>(*this);
    master_ = master;
    if (master->IsActive()) masterColumns_ = master->FieldIndexes(masterFields);
    if (IsActive()) detailColumns_ = FieldIndexes(detailFields);
    if (masterColumns_.size() != detailColumns_.size() && IsActive() && master->IsActive()) {
      master_ = nullptr;
      Fail(QStringLiteral("The master and detail field lists differ in length."));
    }
    master->AddObserver(masterLink_.get());
  }
  if (IsActive()) {
    RebuildView();
    pos_ = -1;
    First();
    NotifyChanged();
  }
}

// ----- navigation --------------------------------------------------------------------------

void DataSet::CheckActive() const {
  if (!IsActive()) Fail(QStringLiteral("Cannot perform this operation on a closed dataset"));
}

// Every navigation calls this first. A pending edit or insert is posted when something changed and
// dropped otherwise.
void DataSet::AutoPost() {
  if (state_ == DataSetState::Edit || state_ == DataSetState::Insert) {
    if (modified_)
      Post();
    else
      Cancel();
  }
}

// Scrolled goes out only on a real change of position, and only when notify is set.
void DataSet::MoveTo(int pos, bool notify) {
  const bool moved = pos != pos_;
  pos_ = pos;
  if (moved && notify) NotifyScrolled();
}

// On an empty view, bof and eof are both true and the position is -1.
void DataSet::First() {
  CheckActive();
  AutoPost();
  bof_ = true;
  eof_ = view_.empty();
  MoveTo(view_.empty() ? -1 : 0);
}

void DataSet::Last() {
  CheckActive();
  AutoPost();
  eof_ = true;
  bof_ = view_.empty();
  MoveTo(static_cast<int>(view_.size()) - 1);
}

void DataSet::Next() { MoveBy(1); }
void DataSet::Prior() { MoveBy(-1); }

// The target is computed in 64 bits so that pos_ plus a large distance cannot overflow. Example: 5
// rows at position 3, MoveBy(4) gives target 7, above the last index 4, so eof is set and the
// position becomes 4.
void DataSet::MoveBy(int distance) {
  CheckActive();
  AutoPost();
  if (view_.empty()) {
    bof_ = eof_ = true;
    return;
  }
  const int last = static_cast<int>(view_.size()) - 1;
  const qint64 target = static_cast<qint64>(pos_) + distance;
  bof_ = eof_ = false;
  if (distance > 0 && target > last) eof_ = true;
  if (distance < 0 && target < 0) bof_ = true;
  MoveTo(static_cast<int>(std::clamp<qint64>(target, 0, last)));
}

// The index is a view position. An index out of range is ignored, and the position and the flags
// stay as they were.
void DataSet::SetRecNo(int index) {
  CheckActive();
  AutoPost();
  if (index < 0 || index >= static_cast<int>(view_.size())) return;
  bof_ = eof_ = false;
  MoveTo(index);
}

bool DataSet::Locate(const QString& fieldNames, const QVariant& value, LocateOptions options) {
  return Locate(fieldNames, QVariantList{value}, options);
}

// The view is searched in order and the first match becomes current. A count of names that differs
// from the count of values gives false, and when nothing matches the position is unchanged. With
// partialKey, a non-null key matches as a prefix of the field's text, while a null key still needs
// an exact null.
bool DataSet::Locate(const QString& fieldNames, const QVariantList& values, LocateOptions options) {
  CheckActive();
  AutoPost();
  const std::vector<int> columns = FieldIndexes(fieldNames);
  if (columns.empty() || static_cast<qsizetype>(columns.size()) != values.size()) return false;
  const Qt::CaseSensitivity cs = options.caseInsensitive ? Qt::CaseInsensitive : Qt::CaseSensitive;
  for (std::size_t i = 0; i < view_.size(); ++i) {
    const int row = view_[i];
    bool match = true;
    for (std::size_t k = 0; k < columns.size() && match; ++k) {
      const Field* field = fields_[static_cast<std::size_t>(columns[k])].get();
      const QVariant stored = Cell(row, columns[k]);
      const QVariant& key = values[static_cast<qsizetype>(k)];
      if (options.partialKey && !key.isNull()) {
        match = !stored.isNull() && field->TextOf(stored).startsWith(key.toString(), cs);
      } else {
        match = SameValue(stored, key, field->Type(), options.caseInsensitive);
      }
    }
    if (match) {
      bof_ = eof_ = false;
      MoveTo(static_cast<int>(i));
      return true;
    }
  }
  return false;
}

// All live rows are searched, whatever the filter or the master, and the result cell of the first
// match is returned. A closed dataset, an unknown name or a count mismatch gives null.
QVariant DataSet::Lookup(const QString& keyFields, const QVariantList& keys,
                         const QString& resultField) {
  if (!IsActive()) return QVariant();
  const Field* result = FindField(resultField);
  if (!result) return QVariant();
  std::vector<int> columns;
  for (const QString& name : SplitNames(keyFields)) {
    const Field* f = FindField(name);
    if (!f) return QVariant();
    columns.push_back(f->Column());
  }
  if (columns.empty() || static_cast<qsizetype>(columns.size()) != keys.size()) return QVariant();
  for (std::size_t i = 0; i < rows_.size(); ++i) {
    if (!rows_[i]) continue;
    const int row = static_cast<int>(i);
    bool match = true;
    for (std::size_t k = 0; k < columns.size() && match; ++k)
      match = SameValue(Cell(row, columns[k]), keys[static_cast<qsizetype>(k)],
                        fields_[static_cast<std::size_t>(columns[k])]->Type(), false);
    if (match) return Cell(row, result->Column());
  }
  return QVariant();
}

// ----- values ------------------------------------------------------------------------------

QVariant DataSet::ValueAt(int column) const {
  if (calculating_ && calcRow_) return calcRow_[column];
  if ((state_ == DataSetState::Edit || state_ == DataSetState::Insert) && buffer_)
    return buffer_[column];
  const int current = CurrentIndex();
  return current >= 0 ? Cell(current, column) : QVariant();
}

// During a calculation only non-data fields may be set, and they are written into the row being
// calculated. Otherwise the dataset must be editing and the field must be a data field. Lookup and
// calculated fields are recalculated when any exist, and then observers hear RecordChanged.
void DataSet::SetValueAt(Field* field, const QVariant& value) {
  if (calculating_) {
    if (field->Kind() == FieldKind::Data)
      Fail(QStringLiteral("Field '%1' cannot be modified while calculating").arg(field->Name()));
    calcRow_[field->Column()] = value;
    return;
  }
  if (state_ != DataSetState::Edit && state_ != DataSetState::Insert)
    Fail(QStringLiteral("Dataset not in edit or insert mode"));
  if (field->Kind() != FieldKind::Data)
    Fail(QStringLiteral("Field '%1' cannot be modified").arg(field->Name()));
  buffer_[field->Column()] = value;
  modified_ = true;
  if (field->Kind() == FieldKind::Data && fields_.size() > static_cast<std::size_t>(dataColumns_))
    CalculateRow(buffer_.get());
  for (DataSetObserver* o : std::vector<DataSetObserver*>(observers_)) o->RecordChanged(field);
}

// The flags, row and state are saved and restored, also when an exception passes, so nested calls
// give back the outer values. Lookup fields are filled before calculated fields, so a calculated
// field can use a numeric lookup value. A null counts as 0, and an unknown or non-numeric name
// gives no value.
void DataSet::CalculateRow(QVariant* row) {
  const bool wasCalculating = calculating_;
  QVariant* const wasRow = calcRow_;
  calculating_ = true;
  calcRow_ = row;
  const DataSetState before = state_;
  state_ = DataSetState::Calculating;
  const auto restore = [&] {
    state_ = before;
    calculating_ = wasCalculating;
    calcRow_ = wasRow;
  };
  try {
    for (const auto& f : fields_) {
      if (f->Kind() != FieldKind::Lookup || !f->LookupDataSet()) continue;
      QVariantList keys;
      for (const QString& name : SplitNames(f->KeyFields())) {
        const Field* key = FindField(name);
        keys.append(key ? row[key->Column()] : QVariant());
      }
      row[f->Column()] = ConvertValue(
          f->LookupDataSet()->Lookup(f->LookupKeyFields(), keys, f->LookupResultField()), f->Type());
    }
    const CalcFieldValue fieldValue = [&](const QString& name) -> std::optional<double> {
      const Field* f = FindField(name.trimmed());
      if (!f || !f->IsNumeric()) return std::nullopt;
      const QVariant& v = row[f->Column()];
      return v.isNull() ? 0.0 : v.toDouble();
    };
    for (const CalcFieldDef& def : calcDefs_) {
      const Field* f = FindField(def.fieldName);
      if (!f || f->Kind() != FieldKind::Calculated) continue;
      row[f->Column()] = StoreCalcValue(CalcValue(def.plus, def.minus, fieldValue), f->Type());
    }
    if (OnCalcFields) OnCalcFields(*this);
  } catch (...) {
    restore();
    throw;
  }
  restore();
}

// ----- editing -----------------------------------------------------------------------------

void DataSet::SetState(DataSetState state) {
  if (state_ == state) return;
  state_ = state;
  for (DataSetObserver* o : std::vector<DataSetObserver*>(observers_)) o->StateChanged();
}

// Does nothing while already editing. An empty view starts an insert instead. The buffer is a full
// copy of the current record.
void DataSet::Edit() {
  CheckActive();
  if (state_ == DataSetState::Edit || state_ == DataSetState::Insert) return;
  if (view_.empty()) {
    Insert();
    return;
  }
  buffer_ = Unpack(CurrentIndex());
  modified_ = false;
  SetState(DataSetState::Edit);
}

void DataSet::Insert() {
  CheckActive();
  AutoPost();
  InsertAt(std::max(pos_, 0));
}

// The detail's key fields are filled from the master's current record, so the new record matches
// that record. Example: master id 5 gives the new detail a master-id field of 5.
void DataSet::InsertAt(int at) {
  insertAt_ = at;
  buffer_ = NewRow();
  modified_ = false;
  if (master_ && master_->IsActive()) {
    const int masterRow = master_->CurrentIndex();
    for (std::size_t i = 0; masterRow >= 0 && i < masterColumns_.size() && i < detailColumns_.size();
         ++i)
      buffer_[detailColumns_[i]] = ConvertValue(master_->Cell(masterRow, masterColumns_[i]),
                                                fields_[static_cast<std::size_t>(detailColumns_[i])]->Type());
  }
  if (fields_.size() > static_cast<std::size_t>(dataColumns_) || OnCalcFields)
    CalculateRow(buffer_.get());
  SetState(DataSetState::Insert);
  NotifyChanged();
  if (AfterInsert) AfterInsert(*this);
}

// The insert position is one past the last record in the view.
void DataSet::Append() {
  CheckActive();
  AutoPost();
  // The place is known before the observers and AfterInsert hear of the new record.
  InsertAt(static_cast<int>(view_.size()));
}

// An edit sends an UPDATE only when something changed, but the packed row is always replaced by
// the buffer. When the database write throws, the buffer and state stay as they are, so the caller
// can change values or Cancel.
void DataSet::Post() {
  CheckActive();
  if (state_ == DataSetState::Edit) {
    const int current = CurrentIndex();
    if (modified_) WriteUpdate(Unpack(current).get(), buffer_.get());
    rows_[static_cast<std::size_t>(current)] =
        PackRow(buffer_.get(), static_cast<int>(fields_.size()));
  } else if (state_ == DataSetState::Insert) {
    WriteInsert(buffer_.get());
    // The new row is appended to rows_ and placed into the view at the insert position, whatever
    // the filter or sort, until the next RebuildView.
    rows_.push_back(PackRow(buffer_.get(), static_cast<int>(fields_.size())));
    const int at = std::clamp(insertAt_, 0, static_cast<int>(view_.size()));
    view_.insert(view_.begin() + at, static_cast<int>(rows_.size()) - 1);
    pos_ = at;
    bof_ = eof_ = false;
  } else {
    return;
  }
  buffer_.reset();
  modified_ = false;
  SetState(DataSetState::Browse);
  NotifyChanged();
  if (AfterPost) AfterPost(*this);
}

// Discards the buffer. Nothing is written to the database.
void DataSet::Cancel() {
  if (state_ != DataSetState::Edit && state_ != DataSetState::Insert) return;
  buffer_.reset();
  modified_ = false;
  SetState(DataSetState::Browse);
  NotifyChanged();
}

// During an insert, only the buffer is dropped. Otherwise the database row is deleted first, and
// the entry in rows_ is then set to null rather than erased, so the other row indexes in view_
// stay valid. The position stays where it was, or moves to the new last record.
void DataSet::Delete() {
  CheckActive();
  if (state_ == DataSetState::Insert) {
    Cancel();
    return;
  }
  if (state_ == DataSetState::Edit) Cancel();
  if (view_.empty()) Fail(QStringLiteral("Cannot perform this operation on an empty dataset"));
  const std::size_t index = static_cast<std::size_t>(view_[static_cast<std::size_t>(pos_)]);
  WriteDelete(Unpack(static_cast<int>(index)).get());
  rows_[index].reset();
  view_.erase(view_.begin() + pos_);
  if (view_.empty()) {
    pos_ = -1;
    bof_ = eof_ = true;
  } else {
    pos_ = std::min(pos_, static_cast<int>(view_.size()) - 1);
    bof_ = eof_ = false;
  }
  NotifyChanged();
  NotifyScrolled();
  if (AfterDelete) AfterDelete(*this);
}

// ----- writing to the database -------------------------------------------------------------

namespace {

// The value as the database keeps it: SQLite stores dates and booleans as text and numbers.
QVariant ToStored(const QVariant& value, FieldType type, bool sqlite) {
  if (value.isNull()) return value;
  if (sqlite) {
    switch (type) {
      case FieldType::Date: return value.toDate().toString(Qt::ISODate);
      case FieldType::Time: return value.toTime().toString(Qt::ISODateWithMs);
      case FieldType::DateTime:
        return value.toDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss.zzz"));
      case FieldType::Boolean: return value.toBool() ? 1 : 0;
      default: break;
    }
  }
  return value;
}

}  // namespace


// Uses the primary key columns when all of them hold a value. When any key value is null, it falls
// back to every data column, with nulls written as IS NULL and no bind. byKey tells the caller
// whether the match still has to be checked for a single row.
QString DataSet::WhereClause(const QVariant* row, QVariantList& binds, bool& byKey) const {
  const bool sqlite = Database().driverName() == u"QSQLITE";
  QStringList terms;
  byKey = false;
  for (const auto& f : fields_) {
    if (f->Kind() == FieldKind::Data && f->IsPrimaryKey()) {
      if (row[f->Column()].isNull()) {
        terms.clear();
        binds.clear();
        break;
      }
      terms.append(QuoteName(f->Name()) + QStringLiteral(" = ?"));
      binds.append(ToStored(row[f->Column()], f->Type(), sqlite));
    }
  }
  if (!terms.isEmpty()) {
    byKey = true;
    return terms.join(QStringLiteral(" AND "));
  }
  for (const auto& f : fields_) {
    if (f->Kind() != FieldKind::Data) continue;
    const QVariant& v = row[f->Column()];
    if (v.isNull()) {
      terms.append(QuoteName(f->Name()) + QStringLiteral(" IS NULL"));
    } else {
      terms.append(QuoteName(f->Name()) + QStringLiteral(" = ?"));
      binds.append(ToStored(v, f->Type(), sqlite));
    }
  }
  return terms.join(QStringLiteral(" AND "));
}


// Without a key the original values must pick out exactly one row.
void DataSet::CheckSingleRow(QSqlDatabase db, const QString& table, const QString& where,
                             const QVariantList& binds) const {
  QSqlQuery count(db);
  if (!count.prepare(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE %2").arg(QuoteName(table), where)))
    Fail(count.lastError().text());
  for (const QVariant& v : binds) count.addBindValue(v);
  if (!count.exec() || !count.next()) Fail(count.lastError().text());
  const qint64 n = count.value(0).toLongLong();
  if (n != 1)
    Fail(QStringLiteral("The record cannot be identified: %1 rows hold its values.").arg(n));
}

// Only non-null data columns are listed, so the database fills the rest with its defaults. The
// prepared statement is kept for as long as the same set of columns is non-null. Example: an
// insert filling a and b, then one filling only a, prepares a new statement. With no columns,
// DEFAULT VALUES is used.
void DataSet::WriteInsert(QVariant* buffer) {
  QSqlDatabase db = Database();
  const bool sqlite = db.driverName() == u"QSQLITE";
  const bool returning = db.driverName() == u"QPSQL";
  // The prepared statement is kept while the same columns are written.
  std::vector<bool> mask(fields_.size());
  for (const auto& f : fields_)
    mask[static_cast<std::size_t>(f->Column())] =
        f->Kind() == FieldKind::Data && !buffer[f->Column()].isNull();
  if (!insertQuery_ || mask != insertMask_) {
    const QString table = TargetTable();
    if (table.isEmpty())
      Fail(QStringLiteral("The dataset cannot be updated: it reads no single table."));
    QStringList names, marks, keys;
    insertFields_.clear();
    for (const auto& f : fields_) {
      if (f->Kind() != FieldKind::Data) continue;
      if (f->IsPrimaryKey()) keys.append(QuoteName(f->Name()));
      if (!mask[static_cast<std::size_t>(f->Column())]) continue;
      names.append(QuoteName(f->Name()));
      marks.append(QStringLiteral("?"));
      insertFields_.push_back(f.get());
    }
    QString sql = names.isEmpty()
                      ? QStringLiteral("INSERT INTO %1 DEFAULT VALUES").arg(QuoteName(table))
                      : QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                            .arg(QuoteName(table), names.join(u','), marks.join(u','));
    // On PostgreSQL the key columns are returned, so a key made by the database reaches the
    // buffer.
    if (returning && !keys.isEmpty()) sql += QStringLiteral(" RETURNING ") + keys.join(u',');
    insertQuery_ = std::make_unique<QSqlQuery>(db);
    if (!insertQuery_->prepare(sql)) {
      const QString error = insertQuery_->lastError().text();
      insertQuery_.reset();
      Fail(error);
    }
    insertMask_ = std::move(mask);
  }
  // The values are bound by position in insertFields_ order, which is the order of the listed
  // names.
  const std::vector<const Field*>& written = insertFields_;
  QSqlQuery& query = *insertQuery_;
  for (int i = 0; i < static_cast<int>(written.size()); ++i)
    query.bindValue(i, ToStored(buffer[written[static_cast<std::size_t>(i)]->Column()],
                                written[static_cast<std::size_t>(i)]->Type(), sqlite));
  if (!query.exec()) Fail(query.lastError().text());
  // New keys: PostgreSQL returns them, SQLite gives the row id of an integer key.
  if (returning && query.next()) {
    int k = 0;
    // The returned key values arrive in field order, which is the order of `keys` in the RETURNING
    // list.
    for (const auto& f : fields_)
      if (f->Kind() == FieldKind::Data && f->IsPrimaryKey())
        buffer[f->Column()] = ConvertValue(query.value(k++), f->Type());
    query.finish();
  } else if (sqlite) {
    const Field* key = nullptr;
    int count = 0;
    for (const auto& f : fields_)
      if (f->Kind() == FieldKind::Data && f->IsPrimaryKey()) {
        key = f.get();
        ++count;
      }
    // Only a single integer key left null takes the last insert id.
    if (count == 1 && (key->Type() == FieldType::Integer || key->Type() == FieldType::LargeInt) &&
        buffer[key->Column()].isNull())
      buffer[key->Column()] = query.lastInsertId().toLongLong();
  }
  // Lookup and calculated fields are recalculated, because a new key may change them.
  if (fields_.size() > static_cast<std::size_t>(dataColumns_) || OnCalcFields) CalculateRow(buffer);
}

// The SET list holds only the data columns that changed, and nothing is written when none did. The
// row is found by its values from before the edit, and the update must touch exactly one row.
void DataSet::WriteUpdate(const QVariant* before, QVariant* after) {
  const QString table = TargetTable();
  if (table.isEmpty()) Fail(QStringLiteral("The dataset cannot be updated: it reads no single table."));
  QSqlDatabase db = Database();
  const bool sqlite = db.driverName() == u"QSQLITE";
  QStringList sets;
  QVariantList binds;
  for (const auto& f : fields_) {
    if (f->Kind() != FieldKind::Data) continue;
    const QVariant& a = before[f->Column()];
    const QVariant& b = after[f->Column()];
    // A value counts as unchanged when both are null, or when both compare equal and have the same
    // type. Example: LongLong 5 becoming Double 5.0 compares equal but differs in type, so it is
    // written.
    if (a.isNull() == b.isNull() && (a.isNull() || CompareForSort(a, b) == 0) &&
        a.metaType() == b.metaType())
      continue;
    sets.append(QuoteName(f->Name()) + QStringLiteral(" = ?"));
    binds.append(ToStored(b, f->Type(), sqlite));
  }
  if (sets.isEmpty()) return;
  QVariantList storedWhere;
  bool byKey = false;
  const QString where = WhereClause(before, storedWhere, byKey);
  if (!byKey) CheckSingleRow(db, table, where, storedWhere);
  QSqlQuery query(db);
  if (!query.prepare(QStringLiteral("UPDATE %1 SET %2 WHERE %3")
                         .arg(QuoteName(table), sets.join(QStringLiteral(", ")), where)))
    Fail(query.lastError().text());
  for (const QVariant& v : binds) query.addBindValue(v);
  for (const QVariant& v : storedWhere) query.addBindValue(v);
  if (!query.exec()) Fail(query.lastError().text());
  if (query.numRowsAffected() != 1)
    Fail(QStringLiteral("The record was changed or deleted by another user."));
}

// Finds the row the same way as WriteUpdate and requires exactly one affected row.
void DataSet::WriteDelete(const QVariant* row) {
  const QString table = TargetTable();
  if (table.isEmpty()) Fail(QStringLiteral("The dataset cannot be updated: it reads no single table."));
  QSqlDatabase db = Database();
  QVariantList stored;
  bool byKey = false;
  const QString where = WhereClause(row, stored, byKey);
  if (!byKey) CheckSingleRow(db, table, where, stored);
  QSqlQuery query(db);
  if (!query.prepare(QStringLiteral("DELETE FROM %1 WHERE %2").arg(QuoteName(table), where)))
    Fail(query.lastError().text());
  for (const QVariant& v : stored) query.addBindValue(v);
  if (!query.exec()) Fail(query.lastError().text());
  if (query.numRowsAffected() != 1)
    Fail(QStringLiteral("The record was changed or deleted by another user."));
}

// ----- reading any record (grids) ----------------------------------------------------------

int DataSet::GridInsertRow() const {
  if (state_ != DataSetState::Insert) return -1;
  return std::clamp(insertAt_, 0, static_cast<int>(view_.size()));
}

int DataSet::GridRowCount() const {
  return static_cast<int>(view_.size()) + (state_ == DataSetState::Insert ? 1 : 0);
}

int DataSet::GridCurrentRow() const {
  if (state_ == DataSetState::Insert) return GridInsertRow();
  return CurrentIndex() >= 0 ? pos_ : -1;
}

// Example: 3 records with an insert at 1 give 4 grid rows. Grid row 1 is the buffer (-1), grid row
// 0 is record 0, and grid row 2 is record 1.
int DataSet::GridRecNo(int row) const {
  const int inserted = GridInsertRow();
  if (row < 0 || row >= GridRowCount() || row == inserted) return -1;
  return inserted >= 0 && row > inserted ? row - 1 : row;
}

// While editing, the current grid row shows the buffer. Every other row reads its view record, and
// an out-of-range row or column gives null.
QVariant DataSet::GridValue(int row, int column) const {
  if (column < 0 || column >= static_cast<int>(fields_.size())) return QVariant();
  const bool buffered = state_ == DataSetState::Edit || state_ == DataSetState::Insert;
  if (buffered && buffer_ && row == GridCurrentRow()) return buffer_[column];
  const int recNo = GridRecNo(row);
  if (recNo < 0) return QVariant();
  return Cell(view_[static_cast<std::size_t>(recNo)], column);
}

// ----- observers ---------------------------------------------------------------------------

void DataSet::AddObserver(DataSetObserver* observer) {
  // Adding an observer twice is ignored, so each one is notified once.
  if (std::find(observers_.begin(), observers_.end(), observer) == observers_.end())
    observers_.push_back(observer);
}

void DataSet::RemoveObserver(DataSetObserver* observer) { std::erase(observers_, observer); }

// Observers are iterated over a copy, so one may add or remove observers inside its callback.
void DataSet::NotifyChanged() {
  for (DataSetObserver* o : std::vector<DataSetObserver*>(observers_)) o->DataSetChanged();
}

void DataSet::NotifyScrolled() {
  for (DataSetObserver* o : std::vector<DataSetObserver*>(observers_)) o->Scrolled();
  // AfterScroll runs after every observer has heard Scrolled.
  if (AfterScroll) AfterScroll(*this);
}

}  // namespace ks::db
