#pragma once
// The dataset engine: the rows of a query or a table buffered in memory with a cursor over
// them, field objects typed from the declared column types, editing through an edit buffer and
// posting back as UPDATE, INSERT or DELETE, filters, sorting, master/detail, locate, lookup and
// calculated fields, display formats, and the observers and events the player connects to.
// A dataset works on an open QSqlDatabase named by its connection name and belongs to the
// thread that made it.
#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <functional>
#include <map>
#include <memory>
#include <stdexcept>
#include <vector>

#include "db/CalcFields.h"
#include "db/Field.h"
#include "db/Filter.h"
#include "db/RowCodec.h"

class QSqlQuery;
struct sqlite3;
struct pg_conn;
typedef struct pg_conn PGconn;

namespace ks::db {

// Failures of the database layer: opening, posting, navigating in a wrong state. The runtime
// decides by the error level whether to show, swallow or pass them on.
class DataSetError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

enum class DataSetState { Inactive, Browse, Edit, Insert, Calculating };

// A data link: controls, charts and reports listen through one.
class DataSetObserver {
 public:
  virtual ~DataSetObserver() = default;
  // A value of the current record changed while editing (field null: the whole record).
  virtual void RecordChanged(Field* /*field*/) {}
  // The rows changed: opened, closed, refreshed, filtered, sorted, posted, deleted.
  virtual void DataSetChanged() {}
  virtual void StateChanged() {}
  // The cursor moved to another record.
  virtual void Scrolled() {}
  // The dataset is being destroyed; the observer must drop it.
  virtual void DataSetDestroyed() {}
};

struct FieldFormat {
  QString fieldName;
  QString format;
};

struct LookupFieldDef {
  QString fieldName;
  FieldType type = FieldType::String;
  int size = 0;
  QString keyFields;
  DataSet* lookupDataSet = nullptr;
  QString lookupKeyFields;
  QString lookupResultField;
};

struct CalcFieldDef {
  QString fieldName;
  FieldType type = FieldType::Float;
  int size = 0;
  std::vector<CalcTerm> plus, minus;
};

struct LocateOptions {
  bool partialKey = false;
  bool caseInsensitive = false;
};

class DataSet {
 public:
  explicit DataSet(QString connectionName = QString());
  ~DataSet();
  DataSet(const DataSet&) = delete;
  DataSet& operator=(const DataSet&) = delete;

  // --- what to open -------------------------------------------------------------------
  void SetConnectionName(const QString& name) { connectionName_ = name; }
  const QString& ConnectionName() const { return connectionName_; }
  // A query's SQL, with values to bind to its '?'s.
  void SetSql(const QString& sql, const QVariantList& binds = {});
  const QString& Sql() const { return sql_; }
  // A table: every row of it. For a query the table that posts go to is found from the SQL
  // ("SELECT ... FROM name"); SetUpdateTable overrides it.
  void SetTableName(const QString& table);
  const QString& TableName() const { return tableName_; }
  void SetUpdateTable(const QString& table) { updateTable_ = table; }
  // SQLite and PostgreSQL are read through their own interfaces on the connection's handle
  // (faster; SQLite with declared types through joins); off: through the Qt driver as every
  // other database.
  void SetDirectSqlite(bool direct) { directSqlite_ = direct; }

  // --- persistent fields: lookup and calculated definitions, display formats -----------
  void SetLookupFields(std::vector<LookupFieldDef> defs);
  void SetCalcFields(std::vector<CalcFieldDef> defs);
  // The format of a field whose name equals the entry's without regard to case (the first
  // non-empty one).
  void SetFieldFormats(std::vector<FieldFormat> formats);

  // --- opening ------------------------------------------------------------------------
  void Open();
  void Close();
  bool IsActive() const { return state_ != DataSetState::Inactive; }
  // Reads the rows again, keeping the cursor on the same key when it is still there.
  void Refresh();
  DataSetState State() const { return state_; }

  // --- fields -------------------------------------------------------------------------
  int FieldCount() const { return static_cast<int>(fields_.size()); }
  Field* FieldAt(int index) const { return fields_[static_cast<std::size_t>(index)].get(); }
  // Without regard to case; null when there is none.
  Field* FindField(const QString& name) const;
  // Raises DataSetError when there is none.
  Field* FieldByName(const QString& name) const;

  // --- navigation ---------------------------------------------------------------------
  void First();
  void Last();
  void Next();
  void Prior();
  void MoveBy(int distance);
  bool Bof() const { return bof_; }
  bool Eof() const { return eof_; }
  bool IsEmpty() const { return view_.empty(); }
  // Rows after filtering and master/detail.
  int RecordCount() const { return static_cast<int>(view_.size()); }
  // 0-based position of the current record, -1 when there is none.
  int RecNo() const { return pos_; }
  void SetRecNo(int index);
  // Moves to the first record (in the current order) whose field matches; false leaves the
  // cursor where it was. Several fields may be given separated by ';' with a list of values.
  bool Locate(const QString& fieldNames, const QVariant& value, LocateOptions options = {});
  bool Locate(const QString& fieldNames, const QVariantList& values, LocateOptions options = {});
  // The value of a field in the first matching record without moving, null when none matches.
  QVariant Lookup(const QString& keyFields, const QVariantList& keys, const QString& resultField);

  // --- editing ------------------------------------------------------------------------
  void Edit();
  // A new record before the current one; Append puts it at the end.
  void Insert();
  void Append();
  void Post();
  void Cancel();
  void Delete();
  bool IsModified() const { return modified_; }

  // --- filtering, sorting, master/detail ----------------------------------------------
  // Raises FilterError for a malformed filter (when filtering is on).
  void SetFilter(const QString& filter);
  const QString& Filter() const { return filterText_; }
  void SetFiltered(bool filtered);
  bool Filtered() const { return filtered_; }
  // ';'-separated field names; empty: the order the rows were read in.
  void SetIndexFieldNames(const QString& names);
  const QString& IndexFieldNames() const { return indexFieldNames_; }
  // Shows only rows whose `detailFields` equal the master's current `masterFields`
  // (';'-separated, same count); follows the master's scrolling, and a new record takes the
  // master's values in those fields. Null master: all rows.
  void SetMaster(DataSet* master, const QString& masterFields, const QString& detailFields);

  // --- reading any record (grids) ----------------------------------------------------
  // A grid shows every record in order and, while inserting, the new record at the place it
  // will take when posted. These read any shown row without moving the cursor or copying rows;
  // the record being edited or inserted reads from its edit buffer.
  // Rows shown: the records, and one more while inserting.
  int GridRowCount() const;
  // The shown row of the current record (the new one while inserting), -1 when there is none.
  int GridCurrentRow() const;
  // The shown row of the record being inserted, -1 when not inserting.
  int GridInsertRow() const;
  // The RecNo of a shown row; -1 for the inserted row and for a row outside the grid.
  int GridRecNo(int row) const;
  // The value of field `column` (its FieldAt index) in a shown row; null outside the grid.
  QVariant GridValue(int row, int column) const;

  // --- observers and events -----------------------------------------------------------
  void AddObserver(DataSetObserver* observer);
  void RemoveObserver(DataSetObserver* observer);
  std::function<void(DataSet&)> AfterScroll, AfterInsert, AfterPost, AfterDelete, OnCalcFields;

  // --- used by Field ------------------------------------------------------------------
  QVariant ValueAt(int column) const;
  void SetValueAt(Field* field, const QVariant& value);

 private:
  class MasterLink;
  using Row = std::unique_ptr<QVariant[]>;

  QSqlDatabase Database() const;
  void ReadRows(QSqlQuery& query);
  struct ColumnInfo {
    QString name;
    QString declared;   // the declared type when the driver tells it
    FieldType fallback;  // the type of the driver's values otherwise
    int length;
  };
  struct Declared {
    QString type;
    bool key = false;
  };
  // By lower-case column name.
  std::map<QString, Declared> TableInfo() const;
  void BuildFields(const std::vector<ColumnInfo>& columns,
                   const std::map<QString, Declared>& declared);
  // Runs the SQL and buffers its rows (building the fields first when asked).
  void Fetch(QSqlDatabase db, const QString& sql, bool buildFields);
  void FetchSqlite(sqlite3* handle, const QString& sql, bool buildFields);
  // PostgreSQL through libpq on the Qt connection's handle (DataSetPostgres.cpp).
  static PGconn* PostgresHandle(const QSqlDatabase& db);
  void FetchPostgres(PGconn* connection, const QString& sql, bool buildFields);
  void RebuildView();
  bool RowVisible(int index) const;
  // The index into rows_ of the current record, -1 when there is none.
  int CurrentIndex() const;
  QVariant Cell(int index, int column) const;
  Row Unpack(int index) const;
  void CalculateRow(QVariant* row);
  void CheckBrowse(const char* operation) const;
  // Starts inserting a new record that is to take view position `at`.
  void InsertAt(int at);
  void CheckActive() const;
  void AutoPost();
  void MoveTo(int pos, bool notify = true);
  void WriteInsert(QVariant* buffer);
  void WriteUpdate(const QVariant* before, QVariant* after);
  void WriteDelete(const QVariant* row);
  void CheckSingleRow(QSqlDatabase db, const QString& table, const QString& where,
                      const QVariantList& binds) const;
  QString WhereClause(const QVariant* row, QVariantList& binds, bool& byKey) const;
  QString TargetTable() const;
  QString QuoteName(const QString& name) const;
  void SetState(DataSetState state);
  void NotifyChanged();
  void NotifyScrolled();
  Row NewRow() const;
  std::vector<int> FieldIndexes(const QString& names) const;

  QString connectionName_;
  QString sql_;
  QVariantList binds_;
  QString tableName_, updateTable_;
  std::vector<LookupFieldDef> lookupDefs_;
  std::vector<CalcFieldDef> calcDefs_;
  std::vector<FieldFormat> formats_;

  DataSetState state_ = DataSetState::Inactive;
  std::vector<std::unique_ptr<Field>> fields_;
  int dataColumns_ = 0;  // columns read from the database; lookups and calculated follow
  std::vector<PackedRow> rows_;  // null where a row was deleted
  std::vector<int> view_;  // indexes into rows_, in the shown order
  int pos_ = -1;
  bool bof_ = true, eof_ = true;
  Row buffer_;  // the record being edited or inserted
  int insertAt_ = -1;
  bool modified_ = false;
  bool calculating_ = false;
  QVariant* calcRow_ = nullptr;

  QString filterText_;
  bool filtered_ = false;
  FilterExpression filter_;
  std::vector<int> filterColumns_;
  QString indexFieldNames_;

  DataSet* master_ = nullptr;
  std::vector<int> masterColumns_, detailColumns_;
  std::unique_ptr<MasterLink> masterLink_;

  std::vector<DataSetObserver*> observers_;
  std::unique_ptr<QSqlQuery> insertQuery_;
  std::vector<bool> insertMask_;  // the columns the prepared insert writes
  std::vector<const Field*> insertFields_;
  mutable QSqlDatabase db_;
  bool directSqlite_ = true;
};

}  // namespace ks::db
