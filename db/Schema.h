#pragma once
// What the designer's database tools ask of a connection's schema: its tables, a table's columns
// and indexes, the statements that create and drop a table, running a script statement by
// statement, and the files a new connection starts from (an SQLite database, a data-link file).
#include <QByteArray>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <array>
#include <vector>

namespace ks::db {

// The column data types a new table offers, in the order the create-table dialog lists them.
enum class TTableDataType {
  Text,
  Memo,
  Byte,
  Integer,
  LongInteger,
  Single,
  Double,
  Currency,
  AutoNumber,
  DateTime,
  Bit,
  Blob
};
inline constexpr int kTableDataTypeCount = 12;
// "Text", "Memo", ... as the dialog shows them.
extern const std::array<const char*, kTableDataTypeCount> kTableDataTypeNames;

// The SQL type names each engine understands for the data types above.
enum class TSqlDialect {
  Jet,         // the Windows desktop database's own names (VARCHAR, MEMO, COUNTER, ...)
  SQLite,      // names whose affinity and declared type read back as the intended field type
  PostgreSQL,  // the server's own types; an auto number is an identity column
};
// The dialect of a Qt SQL driver name ("QSQLITE", "QPSQL"; anything else writes Jet's names).
TSqlDialect DialectOfDriver(const QString& driver);
// The default SQL type of every data type, in list order.
QStringList DefaultSqlTypes(TSqlDialect dialect);

// One column of a table to create.
struct TTableColumn {
  QString FieldName;
  TTableDataType DataType = TTableDataType::Text;
  int FieldSize = 10;  // characters, for Text only
  bool PrimaryKey = false;
  bool Required = false;
  bool Unique = false;

  bool operator==(const TTableColumn&) const = default;
};

// Only Text columns have a size.
bool SizeApplies(TTableDataType type);
// Memo and Blob columns cannot be keys.
bool KeyAllowed(TTableDataType type);
// NOT NULL / NULL and UNIQUE are written only for a column that is no key and neither a Memo, an
// Auto Number nor a Blob.
bool RequiredApplies(const TTableColumn& column);

// "CREATE TABLE name(col type[(size)] [PRIMARY KEY] [NOT NULL|NULL] [UNIQUE],...)" with the
// names as typed and `sqlTypes` in data type order. A single key column carries PRIMARY KEY
// itself; several key columns are one table constraint "PRIMARY KEY(a,b)" at the end, since no
// engine accepts the clause on more than one column.
QString CreateTableSql(const QString& table, const std::vector<TTableColumn>& columns,
                       const QStringList& sqlTypes);
// "DROP TABLE " and the name quoted as an identifier of the connection's driver, so that a name
// with blanks, capitals or punctuation names exactly that table and nothing more.
QString DropTableSql(const QSqlDatabase& db, const QString& table);

// The user tables of the connection, sorted without regard to case.
QStringList TableNames(const QSqlDatabase& db);
struct TColumnInfo {
  QString Name;
  QString TypeName;  // the field type the datasets give it ("String", "Integer", ...)
};
std::vector<TColumnInfo> TableColumns(const QSqlDatabase& db, const QString& table);
// The names of the table's indexes (those the engine makes for keys and unique columns too).
QStringList TableIndexes(const QSqlDatabase& db, const QString& table);

// Runs one statement; false with the driver's message in `error`.
bool ExecSql(const QSqlDatabase& db, const QString& sql, QString* error = nullptr);

// What one statement of a script did.
struct TStatementResult {
  QString Statement;
  bool Ok = false;
  QString Error;
  int RowsAffected = -1;  // for an INSERT, UPDATE or DELETE; -1 otherwise or when unknown
  int RowsReturned = -1;  // for a statement that returns rows, -1 otherwise
};
// Runs every statement of a script (split as SplitSqlStatements splits it) one by one, each on
// its own, and goes on after a failing one: each statement's outcome is reported.
std::vector<TStatementResult> RunSqlStatements(const QSqlDatabase& db, const QString& script);

// Creates an empty SQLite database at `path`, replacing a file of that name only once the new
// one is complete. False with the reason in `error`.
bool CreateSQLiteDatabase(const QString& path, QString* error = nullptr);
// A data-link file holding `connectionString`: UTF-16LE with a byte-order mark, the "[oledb]"
// section, the comment line and the string.
QByteArray DataLinkFileBytes(const QString& connectionString);
// Writes DataLinkFileBytes atomically.
bool WriteDataLinkFile(const QString& path, const QString& connectionString,
                       QString* error = nullptr);

}  // namespace ks::db
