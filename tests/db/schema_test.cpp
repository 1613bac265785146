// The schema helpers of the database tools: the CREATE TABLE text, the SQL type profiles, the
// tables, columns and indexes read back from real SQLite and PostgreSQL databases, dropping by
// quoted name, scripts run statement by statement and the files new connections start from.
#include <QDir>
#include <QFile>
#include <QSqlQuery>
#include <QTemporaryDir>

#include "db/Connection.h"
#include "db/ConnectionString.h"
#include "db/Schema.h"
#include "tests/db/DbFixture.h"
#include "tests/db/PgCluster.h"

namespace ks::db {
namespace {

using T = TTableDataType;

// The parameters come in the order name, type, key, required, unique, size, but the braces fill
// the aggregate as name, type, size, key, required, unique.
TTableColumn Col(const char* name, T type, bool key = false, bool required = false,
                 bool unique = false, int size = 10) {
  return {QString::fromLatin1(name), type, size, key, required, unique};
}

TEST(Schema, CreateTableStatement) {
  // Every case is rendered with the Jet names, which is why Integer prints as SMALLINT and
  // AutoNumber as COUNTER.
  const QStringList jet = DefaultSqlTypes(TSqlDialect::Jet);
  struct Case {
    const char* what;
    std::vector<TTableColumn> columns;
    const char* sql;
  };
  // Only Text columns take a size in parentheses. A column neither required nor a key gets an
  // explicit NULL. Composite key columns get no NULL even when optional, as A and B show.
  const Case cases[] = {
      {"text key and required integer",
       {Col("Code", T::Text, true, false, false, 50), Col("Qty", T::Integer, false, true)},
       "CREATE TABLE Items(Code VARCHAR(50) PRIMARY KEY,Qty SMALLINT NOT NULL)"},
      // A key never gets NULL, NOT NULL or UNIQUE, nor do memo, auto number and blob columns.
      {"flags that do not apply",
       {Col("K", T::LongInteger, true, true, true), Col("M", T::Memo, false, true, true),
        Col("A", T::AutoNumber, false, true, true), Col("B", T::Blob, false, true, true)},
       "CREATE TABLE Items(K INTEGER PRIMARY KEY,M MEMO,A COUNTER,B IMAGE)"},
      {"optional and unique",
       {Col("N", T::Text, false, false, true, 8), Col("D", T::DateTime),
        Col("F", T::Bit, false, true)},
       "CREATE TABLE Items(N VARCHAR(8) NULL UNIQUE,D DATETIME NULL,F BIT NOT NULL)"},
      // More than one key column is one table constraint: no engine takes the clause twice.
      {"composite key",
       {Col("A", T::Integer, true), Col("B", T::Text, true, false, false, 4),
        Col("C", T::Double)},
       "CREATE TABLE Items(A SMALLINT,B VARCHAR(4),C DOUBLE NULL,PRIMARY KEY(A,B))"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // SCOPED_TRACE tags every failure inside this loop with the case's description.
    EXPECT_EQ(CreateTableSql(QStringLiteral("Items"), c.columns, jet), QString::fromLatin1(c.sql));
  }
}

TEST(Schema, ProfilesPerEngine) {
  // The desktop database's names are the dialog's classic defaults.
  EXPECT_EQ(DefaultSqlTypes(TSqlDialect::Jet),
            QStringList({"VARCHAR", "MEMO", "BYTE", "SMALLINT", "INTEGER", "REAL", "DOUBLE",
                         "CURRENCY", "COUNTER", "DATETIME", "BIT", "IMAGE"}));
  // Only the two drivers shown map to SQLite and PostgreSQL; QODBC falls to Jet.
  EXPECT_EQ(DialectOfDriver(QStringLiteral("QSQLITE")), TSqlDialect::SQLite);
  EXPECT_EQ(DialectOfDriver(QStringLiteral("QPSQL")), TSqlDialect::PostgreSQL);
  EXPECT_EQ(DialectOfDriver(QStringLiteral("QODBC")), TSqlDialect::Jet);
  // Each profile holds one SQL name per TTableDataType, indexed by the enum's value.
  for (TSqlDialect d : {TSqlDialect::SQLite, TSqlDialect::PostgreSQL})
    EXPECT_EQ(DefaultSqlTypes(d).size(), kTableDataTypeCount);
  // In SQLite an INTEGER PRIMARY KEY column aliases the rowid, so the auto number column numbers
  // itself, as the SQLite table test checks.
  EXPECT_EQ(DefaultSqlTypes(TSqlDialect::SQLite)[static_cast<int>(T::AutoNumber)], "INTEGER");
}

// One column of every data type, the auto number as the key.
std::vector<TTableColumn> EveryType() {
  std::vector<TTableColumn> columns;
  // Index i is cast straight to the type enum, so column c8 is AutoNumber and the only key. Every
  // column gets size 20, which only Text uses.
  for (int i = 0; i < kTableDataTypeCount; ++i) {
    TTableColumn c;
    c.FieldName = QStringLiteral("c%1").arg(i);
    c.DataType = static_cast<T>(i);
    c.FieldSize = 20;
    c.PrimaryKey = c.DataType == T::AutoNumber;
    columns.push_back(c);
  }
  return columns;
}

// The field types the datasets see for EveryType's columns, in order.
const QStringList kEveryTypeSQLite = {"String", "Memo",    "Integer",  "Integer",
                                      "Integer", "Float",  "Float",    "Currency",
                                      "Integer", "DateTime", "Boolean", "Blob"};

TEST(Schema, SqliteTableOfEveryTypeReadsBackAndNumbersItself) {
  test::SqliteDb db;
  // The type profile is chosen from the fixture connection's own driver name, not fixed to SQLite.
  const QString sql =
      CreateTableSql("shop", EveryType(), DefaultSqlTypes(DialectOfDriver(db.Db().driverName())));
  QString error;
  ASSERT_TRUE(ExecSql(db.Db(), sql, &error)) << error.toStdString() << sql.toStdString();
  EXPECT_EQ(TableNames(db.Db()), QStringList{"shop"});
  QStringList types;
  // TypeName is the field type the datasets see, not the declared SQL type. BYTE, SMALLINT,
  // INTEGER and the counter all read back as Integer.
  for (const TColumnInfo& c : TableColumns(db.Db(), "shop")) types << c.TypeName;
  EXPECT_EQ(types, kEveryTypeSQLite);
  db.Exec("INSERT INTO shop(c0) VALUES ('a')");
  db.Exec("INSERT INTO shop(c0) VALUES ('b')");
  // Both inserts name only c0, so c8, the auto number key, receives 1 and 2.
  EXPECT_EQ(db.Scalar("SELECT max(c8) FROM shop").toInt(), 2);
  // The table gets one named index, plus the index SQLite creates for the UNIQUE column. Only
  // t2_a's name is fixed by this test, so the other is counted but not named.
  db.Exec("CREATE TABLE t2(a INTEGER, b TEXT UNIQUE)");
  db.Exec("CREATE INDEX t2_a ON t2(a)");
  QStringList indexes = TableIndexes(db.Db(), "t2");
  indexes.sort();
  EXPECT_EQ(indexes.size(), 2);
  EXPECT_TRUE(indexes.contains("t2_a"));
}

TEST(Schema, DropQuotesTheName) {
  test::SqliteDb db;
  db.Exec("CREATE TABLE \"Order Details\"(a)");
  db.Exec("CREATE TABLE keep(a)");
  // The name holds a semicolon and a second statement. The table keep surviving shows the whole
  // name is run as one quoted identifier.
  db.Exec("CREATE TABLE \"x; DROP TABLE keep\"(a)");
  EXPECT_EQ(DropTableSql(db.Db(), "Order Details"), "DROP TABLE \"Order Details\"");
  for (const char* name : {"Order Details", "x; DROP TABLE keep"}) {
    QString error;
    EXPECT_TRUE(ExecSql(db.Db(), DropTableSql(db.Db(), name), &error)) << error.toStdString();
  }
  EXPECT_EQ(TableNames(db.Db()), QStringList{"keep"});
}

TEST(Schema, ScriptRunsEveryStatementAndReportsEach) {
  test::SqliteDb db;
  // The script holds five statements; the trailing comment alone adds no result. The failing
  // second statement does not stop the ones after it.
  const std::vector<TStatementResult> r = RunSqlStatements(
      db.Db(),
      "CREATE TABLE a(x); INSERT INTO nosuch VALUES(1);\n"
      "INSERT INTO a VALUES(1); INSERT INTO a VALUES(2); SELECT * FROM a; -- done");
  ASSERT_EQ(r.size(), 5u);
  EXPECT_TRUE(r[0].Ok);
  // The CREATE statement affects no rows and reports -1. Each INSERT reports 1, and the SELECT
  // returns the two rows inserted before it.
  EXPECT_EQ(r[0].RowsAffected, -1);
  EXPECT_FALSE(r[1].Ok);
  EXPECT_TRUE(r[1].Error.contains("nosuch")) << r[1].Error.toStdString();
  EXPECT_TRUE(r[2].Ok && r[3].Ok);
  EXPECT_EQ(r[3].RowsAffected, 1);
  EXPECT_EQ(r[4].RowsReturned, 2);
  EXPECT_EQ(db.Scalar("SELECT count(*) FROM a").toInt(), 2);
}

TEST(Schema, NewConnectionFiles) {
  QTemporaryDir dir;
  const QString path = dir.filePath("new.db");
  QFile old(path);
  ASSERT_TRUE(old.open(QIODevice::WriteOnly));
  // A non-database file already sits at the path. Creation must replace it and, per the entry list
  // below, leave no other file in the folder.
  old.write("not a database");
  old.close();
  QString error;
  ASSERT_TRUE(CreateSQLiteDatabase(path, &error)) << error.toStdString();
  const auto header = ReadFileHeader(path.toStdString());
  ASSERT_TRUE(header);
  EXPECT_EQ(DetectDatabaseFile(*header), TDatabaseFileFormat::SQLite);
  EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{"new.db"});
  // A path whose folder does not exist fails instead of creating the folders.
  EXPECT_FALSE(CreateSQLiteDatabase(dir.filePath("no/such/folder/x.db"), &error));

  const QString text = QStringLiteral("Provider=SQLite;Data Source=\u00e9t\u00e9.db");
  const QByteArray bytes = DataLinkFileBytes(text);
  // The file's bytes start with the FF FE byte order mark of little-endian UTF-16. Parsing them
  // back returns the same text, including the non-ASCII é characters.
  EXPECT_TRUE(bytes.startsWith("\xFF\xFE[\0o\0l\0"));
  EXPECT_EQ(ParseDataLinkFile(std::string_view(bytes.constData(), bytes.size())),
            text.toStdU16String());
  // An empty connection text does not round-trip: parsing it gives nullopt, not an empty string.
  EXPECT_EQ(ParseDataLinkFile(DataLinkFileBytes({}).toStdString()), std::nullopt);
}

TEST(Schema, PostgreSqlTableOfEveryType) {
  const ks::test::PgCluster& cluster = ks::test::PgCluster::Get();
  KS_REQUIRE_PG_CLUSTER(cluster);
  std::string out;
  ASSERT_TRUE(cluster.CreateDatabase("schema", &out)) << out;
  TConnectionHost host;
  TKsDBConnectionProps props;
  props.DBConnectionName = u"Pg";
  props.DBConnectionType = dctString;
  props.DBConnectionString = cluster.ConnectionString("schema");
  TDBConnection connection(props);
  ASSERT_TRUE(connection.DoOpen(0, host)) << connection.LastError().toStdString();
  const QSqlDatabase db = connection.Database();
  std::vector<TTableColumn> columns = EveryType();
  // Column 0 (Text) becomes NOT NULL and column 4 (LongInteger) gets UNIQUE. The insert without c0
  // must fail, and the unique column's index is counted alongside the key's.
  columns[0].Required = true;
  columns[4].Unique = true;
  QString error;
  const QString sql =
      CreateTableSql("Shop", columns, DefaultSqlTypes(DialectOfDriver(db.driverName())));
  ASSERT_TRUE(ExecSql(db, sql, &error)) << error.toStdString() << "\n" << sql.toStdString();
  // Created without quotes, the server folds the name.
  EXPECT_EQ(TableNames(db), QStringList{"shop"});
  QStringList types;
  for (const TColumnInfo& c : TableColumns(db, "shop")) types << c.TypeName;
  // Unlike SQLite, PostgreSQL reads memo back as String and currency as Float.
  EXPECT_EQ(types, QStringList({"String", "String", "Integer", "Integer", "Integer", "Float",
                                "Float", "Float", "Integer", "DateTime", "Boolean", "Blob"}));
  // A trailing semicolon and space after the one statement are accepted by ExecSql.
  ASSERT_TRUE(ExecSql(db, "INSERT INTO shop(c0) VALUES ('a'); ", &error)) << error.toStdString();
  ASSERT_TRUE(ExecSql(db, "INSERT INTO shop(c0) VALUES ('b')", &error)) << error.toStdString();
  QSqlQuery q(db);
  ASSERT_TRUE(q.exec("SELECT max(c8) FROM shop") && q.next());
  EXPECT_EQ(q.value(0).toInt(), 2);
  EXPECT_FALSE(ExecSql(db, "INSERT INTO shop(c1) VALUES ('no c0')"));  // NOT NULL
  const QStringList indexes = TableIndexes(db, "shop");
  // Two indexes are expected: the primary key's and the one behind the UNIQUE column.
  EXPECT_EQ(indexes.size(), 2) << indexes.join(",").toStdString();  // key and unique

  // A quoted name keeps its case. Listing, index lookup and the quoted DROP must all handle "Mixed
  // Case" as written.
  ASSERT_TRUE(ExecSql(db, "CREATE TABLE \"Mixed Case\"(a int)", &error)) << error.toStdString();
  EXPECT_TRUE(TableNames(db).contains("Mixed Case"));
  EXPECT_TRUE(TableIndexes(db, "Mixed Case").isEmpty());
  ASSERT_TRUE(ExecSql(db, DropTableSql(db, "Mixed Case"), &error)) << error.toStdString();
  EXPECT_EQ(TableNames(db), QStringList{"shop"});
}

}  // namespace
}  // namespace ks::db
