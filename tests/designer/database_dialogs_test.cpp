// The database dialogs driven as a user drives them: connections added, named, locked while
// open, deleted (with whatever reads through them let go), new database and data-link files,
// and through the tables browser tables created with every data type, dropped and changed by
// free SQL, on SQLite and on the temporary PostgreSQL server.
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QSqlQuery>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTreeWidget>
#include <cstdlib>
#include <functional>

#include "DialogScript.h"
#include "db/ConnectionString.h"
#include "db/Schema.h"
#include "designer/database/ConnectionStringDialog.h"
#include "designer/database/ConnectionsDialog.h"
#include "designer/database/CreateTableDialog.h"
#include "designer/database/DataTypeSqlDialog.h"
#include "designer/database/SqlCommandDialog.h"
#include "designer/database/TablesDialog.h"
#include "shell_fixture.h"
#include "tests/db/PgCluster.h"

namespace ks {
namespace {

using db::TTableDataType;
using test::WhenShown;

// Gathers the text of one column from each top-level item, top to bottom, ignoring child items.
// The tests compare the connections list, the create-table field list and the browser's field list
// against whole expected rows this way.
QStringList Column(QTreeWidget* list, int column) {
  QStringList texts;
  for (int i = 0; i < list->topLevelItemCount(); ++i) texts << list->topLevelItem(i)->text(column);
  return texts;
}

// Returns each row's text in display order, so an empty list widget gives an empty QStringList and
// a test can compare it with QStringList{}.
QStringList Items(QListWidget* list) {
  QStringList texts;
  for (int i = 0; i < list->count(); ++i) texts << list->item(i)->text();
  return texts;
}

// Selects by making the row's top-level item current, the same change a click on that row makes,
// so the form's editors and buttons follow the chosen row.
void SelectRow(QTreeWidget* list, int row) { list->setCurrentItem(list->topLevelItem(row)); }

// Each test gets its own temporary directory, scripted prompts, database tools built on those
// prompts and an empty connection list. The prompts record each question in Asked and take replies
// from Answers and FileNames, in order.
class DatabaseDialogs : public ::testing::Test {
 protected:
  // Makes sure a Qt application exists before any test body builds or shows a widget.
  DatabaseDialogs() { test::EnsureQtApp(); }

  // Runs the connections dialog with `script`; its result.
  bool Connections(std::function<void(TDBConnectionsForm&)> script) {
    // The script is registered before the call because EditDBConnections shows the dialog and
    // returns only when it is done. The script then acts on the live form as a user would.
    WhenShown<TDBConnectionsForm>(std::move(script));
    // Returns whether the dialog changed the list; a visit that only selects a row gives false, as
    // the first test checks.
    return EditDBConnections(list, tools);
  }

  // An SQLite connection named Main to a new database file, open.
  TDBConnection& OpenSqlite() {
    // The database file goes into the per-test temporary directory, so every test starts from a
    // new, empty database named shop.db.
    const QString file = dir.filePath("shop.db");
    EXPECT_TRUE(db::CreateSQLiteDatabase(file));
    TKsDBConnectionProps props;
    props.DBConnectionName = u"Main";
    // The connection string is the bare file path, with no provider prefix, and the type is left
    // at its default.
    props.DBConnectionString = file.toStdU16String();
    TDBConnection& c = list.Add(props);
    // EXPECT rather than ASSERT is used because the helper returns a reference; a failed open
    // still prints the connection's own error text.
    EXPECT_TRUE(c.DoOpen(0, tools.Host)) << c.LastError().toStdString();
    return c;
  }

  // Its contents are removed when the fixture is destroyed, together with the database and
  // data-link files the tests create in it.
  QTemporaryDir dir;
  TScriptedPrompts prompts;
  // Declared after prompts so that prompts is constructed first; every question a dialog asks
  // through these tools then lands in the scripted prompts.
  TDatabaseTools tools{prompts, {}, QString()};
  TConnectionList list;
};

// Adds a column of `type` named `name` in the create-table dialog and leaves it selected.
void AddColumn(TCreateTableForm& form, const QString& name, TTableDataType type) {
  // The new column becomes the selected row, so the name edit and data-type combo write into that
  // column.
  form.AddFieldButton()->click();
  form.FieldNameEdit()->setText(name);
  // The combo index is taken straight from the enum value, so the combo's entries must stay in
  // TTableDataType order.
  form.DataTypeCombo()->setCurrentIndex(static_cast<int>(type));
}

// Fills the create-table dialog with one column of every data type, the auto number as the key,
// a required text of size 40 and a unique long integer.
void EveryTypeColumns(TCreateTableForm& form) {
  // Column i is named f<i> and has type i, so a column's row index equals its type value. That
  // lets the lines below select a column with static_cast<int>(type), and the schema checks read
  // f8 as the auto number.
  for (int i = 0; i < db::kTableDataTypeCount; ++i)
    AddColumn(form, QStringLiteral("f%1").arg(i), static_cast<TTableDataType>(i));
  // Row 0 receives the size and required settings; the SQLite schema check later reads it back as
  // "f0 VARCHAR(40) 1 0".
  SelectRow(form.List(), 0);
  form.FieldSizeSpin()->setValue(40);
  form.RequiredCheck()->setChecked(true);
  SelectRow(form.List(), static_cast<int>(TTableDataType::LongInteger));
  form.UniqueCheck()->setChecked(true);
  // Clearing first leaves the auto-number row as the only selected one when Primary Key is
  // clicked, and the later checks expect exactly one key column.
  form.List()->clearSelection();
  SelectRow(form.List(), static_cast<int>(TTableDataType::AutoNumber));
  form.PrimaryKeyButton()->click();
}

// Three adds give Database1 to Database3. Deleting Database2 frees the number 2, so the next add
// reuses it and the new row goes last.
TEST_F(DatabaseDialogs, ConnectionsAreNamedWithTheSmallestFreeNumber) {
  EXPECT_TRUE(Connections([this](TDBConnectionsForm& form) {
    EXPECT_EQ(form.windowTitle(), QStringLiteral("Database Connections"));
    for (int i = 0; i < 3; ++i) form.AddButton()->click();
    EXPECT_EQ(Column(form.List(), 0), QStringList({"Database1", "Database2", "Database3"}));
    // Column 1 is the connected flag; new connections start closed.
    EXPECT_EQ(Column(form.List(), 1), QStringList({"False", "False", "False"}));
    EXPECT_EQ(Column(form.List(), 2).front(), QStringLiteral("MS Jet OLE DB (Access)"));
    EXPECT_EQ(form.List()->currentItem(), form.List()->topLevelItem(2));  // the new one
    SelectRow(form.List(), 1);
    // Answers are used in order: the first delete gets No and keeps Database2, the second gets
    // Yes. Both questions therefore carry the same text, as checked after the dialog closes.
    prompts.Answers = {TMessageAnswer::No, TMessageAnswer::Yes};
    form.DeleteButton()->click();  // declined
    form.DeleteButton()->click();
    form.AddButton()->click();
    EXPECT_EQ(Column(form.List(), 0), QStringList({"Database1", "Database3", "Database2"}));
    // The editors write through at once.
    form.NameEdit()->setText(QStringLiteral("Sales"));
    // With the string type the Create button is off. In the next test it is on for a new
    // connection of the default type.
    form.TypeCombo()->setCurrentIndex(dctString);
    EXPECT_FALSE(form.CreateButton()->isEnabled());
    // The edits apply to the current row, the re-added Database2 at index 2, which is why list[2]
    // carries them once the dialog is closed.
    form.ConnectionEdit()->setText(QStringLiteral("Provider=SQLite;Data Source=\\a.db"));
  }));
  EXPECT_EQ(prompts.Asked,
            std::vector<QString>(2, QStringLiteral("Confirm: Are you sure you want to delete the "
                                                   "database connection \"Database2\"?")));
  ASSERT_EQ(list.size(), 3u);
  EXPECT_EQ(list[2].Props().DBConnectionName, u"Sales");
  EXPECT_EQ(list[2].Props().DBConnectionType, dctString);
  EXPECT_EQ(list[2].Props().DBConnectionString, u"Provider=SQLite;Data Source=\\a.db");

  // Looking without touching changes nothing; clearing asks first.
  EXPECT_FALSE(Connections([](TDBConnectionsForm& form) { SelectRow(form.List(), 1); }));
  prompts.Answers = {TMessageAnswer::Yes};
  // Clear asks once, and the single Yes answer lets it empty the list.
  EXPECT_TRUE(Connections([](TDBConnectionsForm& form) { form.ClearButton()->click(); }));
  EXPECT_EQ(list.size(), 0u);
  EXPECT_EQ(prompts.Asked.back(),
            "Confirm: Are you sure you want to delete all the database connections?");
}

TEST_F(DatabaseDialogs, CreateConnectLockAndBrowseAnSqliteDatabase) {
  const QString file = dir.filePath("made.db");
  // Create asks for a file name, and this queued name answers it, so the new database is written
  // inside the temporary directory.
  prompts.FileNames = {file};
  EXPECT_TRUE(Connections([&](TDBConnectionsForm& form) {
    form.AddButton()->click();
    EXPECT_TRUE(form.CreateButton()->isEnabled());
    form.CreateButton()->click();
    EXPECT_EQ(form.ConnectionEdit()->text(), file);
    form.TestButton()->click();
    EXPECT_EQ(prompts.Asked.back(), "Test Connection: Test connection succeeded.");
    // Not connected yet: the tables wait.
    form.TablesButton()->click();
    EXPECT_EQ(prompts.Asked.back(), "Information: The connection is not connected.");
    form.ConnectButton()->click();
    // Once connected, the flag column reads True and the name and connection edits are locked. The
    // active panel shows and Connect is disabled until Disconnect.
    EXPECT_EQ(Column(form.List(), 1), QStringList{"True"});
    EXPECT_FALSE(form.NameEdit()->isEnabled());
    EXPECT_FALSE(form.ConnectionEdit()->isEnabled());
    EXPECT_FALSE(form.ActivePanel()->isHidden());
    EXPECT_FALSE(form.ConnectButton()->isEnabled());

    // The browser script is registered before the Tables click that opens it; a newly created
    // SQLite file has no tables to list.
    WhenShown<TDBTablesForm>([](TDBTablesForm& tables) {
      EXPECT_EQ(tables.windowTitle(), QStringLiteral("Database Tables"));
      EXPECT_EQ(tables.Tables()->count(), 0);
    });
    form.TablesButton()->click();

    // Disconnecting unlocks the editors and hides the active panel, and the connection is stored
    // closed, as the checks after the dialog confirm.
    form.DisconnectButton()->click();
    EXPECT_TRUE(form.NameEdit()->isEnabled());
    EXPECT_TRUE(form.ActivePanel()->isHidden());
  }));
  // The file Create wrote is checked by its header, so a wrong format fails here even if the
  // connection had opened.
  const auto header = ReadFileHeader(file.toStdString());
  ASSERT_TRUE(header);
  EXPECT_EQ(DetectDatabaseFile(*header), TDatabaseFileFormat::SQLite);
  EXPECT_EQ(list[0].Props().DBConnectionString, file.toStdU16String());
  EXPECT_FALSE(list[0].IsConnected());

  // A failing open reaches the default error box and leaves the connection closed.
  QFile::remove(file);
  EXPECT_FALSE(Connections([&](TDBConnectionsForm& form) {
    form.TestButton()->click();
    EXPECT_EQ(prompts.Asked.back(),
              "Test Connection: Test connection failed: The file \"" + file + "\" does not exist.");
    // A failed Connect leaves the report to the default error box, titled "Database Connection",
    // which is the last question recorded.
    form.ConnectButton()->click();
  }));
  EXPECT_TRUE(prompts.Asked.back().startsWith("Database Connection: Database connection file"))
      << prompts.Asked.back().toStdString();
}

// Stands in for a reader of the connection: it records the order of the close and destroy
// notifications and removes itself from the connection while that connection is being destroyed.
struct RecordingObserver : IConnectionObserver {
  std::vector<std::string> calls;
  void ConnectionClosing(TDBConnection&) override { calls.push_back("closing"); }
  void ConnectionDestroying(TDBConnection& c) override {
    calls.push_back("destroying");
    c.RemoveObserver(this);
  }
};

TEST_F(DatabaseDialogs, DeletingAUsedConnectionAsksAndLetsItsReadersGo) {
  TDBConnection& c = OpenSqlite();
  RecordingObserver reader;
  // A registered observer is what makes the connection count as having associated dataset objects,
  // so Disconnect and Delete both ask before going on.
  c.AddObserver(&reader);
  prompts.Answers = {TMessageAnswer::No};
  // Declining the disconnect keeps the connection open, sends no notice to the reader and leaves
  // the list unchanged, so the result is false.
  EXPECT_FALSE(Connections([](TDBConnectionsForm& form) {
    form.DisconnectButton()->click();  // declined
    EXPECT_EQ(Column(form.List(), 1), QStringList{"True"});
  }));
  EXPECT_EQ(prompts.Asked.back(),
            "Close Connection: There are dataset objects associated with the connection. "
            "Continue?");
  EXPECT_TRUE(reader.calls.empty());

  prompts.Answers = {TMessageAnswer::Yes};
  // With Yes, Delete closes the connection and then destroys it, telling the reader both in that
  // order, and the list ends empty.
  EXPECT_TRUE(Connections([](TDBConnectionsForm& form) { form.DeleteButton()->click(); }));
  EXPECT_EQ(prompts.Asked.back(),
            "Delete Connection: There are dataset objects associated with the connection. "
            "Continue?");
  EXPECT_EQ(list.size(), 0u);
  EXPECT_EQ(reader.calls, (std::vector<std::string>{"closing", "destroying"}));
}

TEST_F(DatabaseDialogs, DataLinkFileIsWrittenWithTheEditedString) {
  const QString database = dir.filePath("linked.db");
  ASSERT_TRUE(db::CreateSQLiteDatabase(database));
  const QString link = dir.filePath("shop.udl");
  // The queued file name answers the save prompt that Create shows for a file-type connection, so
  // the data-link file lands in the temporary directory.
  prompts.FileNames = {link};
  EXPECT_TRUE(Connections([&](TDBConnectionsForm& form) {
    form.AddButton()->click();
    form.TypeCombo()->setCurrentIndex(dctFile);
    // Registered before Create is clicked, because for the file type Create first opens the
    // connection-string editor and writes the file only after OK.
    WhenShown<TConnectionStringForm>([&](TConnectionStringForm& editor) {
      EXPECT_EQ(editor.StringEdit()->text(), QString());
      editor.EngineCombo()->setCurrentIndex(TConnectionStringForm::PostgreSQL);
      // The editor rebuilds the string after each field change. A value holding a semicolon is
      // quoted, as the expected text shows.
      editor.ServerEdit()->setText(QStringLiteral("db;host"));
      EXPECT_EQ(editor.StringEdit()->text(),
                QStringLiteral("Provider=PostgreSQL;Data Source=\"db;host\""));
      // Switching to SQLite and setting the file replaces the PostgreSQL string, and that is the
      // one written to the data-link file.
      editor.EngineCombo()->setCurrentIndex(TConnectionStringForm::SQLite);
      editor.FileEdit()->setText(database);
      editor.TestButton()->click();
      editor.OkButton()->click();
    });
    form.CreateButton()->click();
    EXPECT_EQ(form.ConnectionEdit()->text(), link);
    form.ConnectButton()->click();
    EXPECT_EQ(Column(form.List(), 1), QStringList{"True"});
  }));
  // std::count is used as a truth value here: at least one success prompt, from the editor's Test
  // button, must have been recorded.
  EXPECT_TRUE(std::count(prompts.Asked.begin(), prompts.Asked.end(),
                         "Test Connection: Test connection succeeded."));
  QFile file(link);
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  const QByteArray bytes = file.readAll();
  // The data-link file begins with the UTF-16 little-endian byte-order mark, and parsing it gives
  // back the edited string unchanged.
  EXPECT_TRUE(bytes.startsWith("\xFF\xFE"));
  EXPECT_EQ(ParseDataLinkFile(bytes.toStdString()),
            (u"Provider=SQLite;Data Source=" + database.toStdU16String()));
  EXPECT_TRUE(list[0].IsConnected());
}

// The table the every-type columns make, as SQLite declares it: name, type, not null, key.
QStringList SqliteSchema(const QSqlDatabase& db, const QString& table) {
  QStringList rows;
  QSqlQuery q(db);
  EXPECT_TRUE(q.exec(QStringLiteral("PRAGMA table_info(\"%1\")").arg(table)));
  while (q.next())
    rows << QStringLiteral("%1 %2 %3 %4")
                .arg(q.value(1).toString(), q.value(2).toString(), q.value(3).toString(),
                     q.value(5).toString());
  return rows;
}

TEST_F(DatabaseDialogs, TablesBrowserCreatesDropsAndRunsSql) {
  TDBConnection& c = OpenSqlite();
  // A table named NewTable1 exists before the browser opens, so the create dialog must propose a
  // different name.
  ASSERT_TRUE(db::ExecSql(c.Database(), "CREATE TABLE NewTable1(a)"));
  WhenShown<TDBTablesForm>([&](TDBTablesForm& tables) {
    // The proposed name skips the names in use, whatever their case; Cancel creates nothing.
    WhenShown<TCreateTableForm>([](TCreateTableForm& form) {
      // The proposal compares names without regard to case, so the existing NewTable1 pushes it on
      // to newtable2.
      EXPECT_EQ(form.TableNameEdit()->text(), QStringLiteral("newtable2"));
      AddColumn(form, QStringLiteral("a"), TTableDataType::Text);
      form.CancelButton()->click();
    });
    tables.CreateTableButton()->click();
    EXPECT_EQ(Items(tables.Tables()), QStringList{"NewTable1"});

    WhenShown<TCreateTableForm>([this](TCreateTableForm& form) {
      EXPECT_EQ(form.windowTitle(), QStringLiteral("Create Table"));
      // OK with no columns is refused with a prompt and the dialog stays open, so the same form is
      // filled and submitted next.
      form.OkButton()->click();
      EXPECT_EQ(prompts.Asked.back(), "Information: There is no table field.");
      EveryTypeColumns(form);
      // Column 3 of the field list marks the key, and only the auto-number row is marked.
      EXPECT_EQ(Column(form.List(), 3).count("Yes"), 1);
      // A memo can be no key, and has no required or unique setting.
      SelectRow(form.List(), static_cast<int>(TTableDataType::Memo));
      EXPECT_FALSE(form.PrimaryKeyButton()->isEnabled());
      EXPECT_FALSE(form.RequiredCheck()->isEnabled());
      EXPECT_FALSE(form.FieldSizeSpin()->isEnabled());
      form.TableNameEdit()->setText(QStringLiteral("Items"));
      // No "no primary key" question is queued because the table has a key.
      form.OkButton()->click();
    });
    tables.CreateTableButton()->click();
    // The table list is sorted and the new table is made current, so the field list below shows
    // its twelve columns.
    EXPECT_EQ(Items(tables.Tables()), QStringList({"Items", "NewTable1"}));
    EXPECT_EQ(tables.Tables()->currentItem()->text(), QStringLiteral("Items"));
    EXPECT_EQ(Column(tables.Fields(), 0).size(), db::kTableDataTypeCount);
    EXPECT_EQ(Column(tables.Fields(), 1).first(), QStringLiteral("String"));
    EXPECT_EQ(tables.Indexes()->count(), 1);  // the unique column's

    // Two statements, both run.
    WhenShown<TDBSQLCommandForm>([](TDBSQLCommandForm& sql) {
      // A memo holding only whitespace runs nothing, and CommandRan stays false.
      sql.Memo()->setPlainText(QStringLiteral("  \n"));
      sql.ExecuteButton()->click();
      EXPECT_FALSE(sql.CommandRan());
      sql.Memo()->setPlainText(
          QStringLiteral("INSERT INTO Items(f0, f4) VALUES ('a', 1);\n"
                         "CREATE TABLE \"Order Details\"(x INTEGER)"));
      sql.ExecuteButton()->click();
      EXPECT_TRUE(sql.CommandRan());
      // After a fully successful run the memo is replaced by one report line per statement, with
      // the affected-row count where the statement gives one.
      EXPECT_EQ(sql.Memo()->toPlainText(),
                QStringLiteral("Statement 1: OK, 1 rows affected\nStatement 2: OK"));
      sql.CloseButton()->click();
    });
    tables.SqlCommandButton()->click();
    // The browser reloads its list after the SQL dialog closes, so the table made by free SQL
    // shows up in sorted order.
    EXPECT_EQ(Items(tables.Tables()), QStringList({"Items", "NewTable1", "Order Details"}));

    // Row 2 is "Order Details"; the Yes answer confirms its delete.
    tables.Tables()->setCurrentRow(2);
    prompts.Answers = {TMessageAnswer::Yes};
    tables.DeleteTableButton()->click();
    EXPECT_EQ(prompts.Asked.back(),
              "Delete Table: Are you sure you want to delete the table \"Order Details\"?");
    EXPECT_EQ(Items(tables.Tables()), QStringList({"Items", "NewTable1"}));
  });
  EditDBTables(c, tools);

  // f8, the auto number, is the one key column, and f0 is the only required column; the rest are
  // nullable and not keyed.
  EXPECT_EQ(SqliteSchema(c.Database(), "Items"),
            QStringList({"f0 VARCHAR(40) 1 0", "f1 TEXT 0 0", "f2 TINYINT 0 0",
                         "f3 SMALLINT 0 0", "f4 INTEGER 0 0", "f5 REAL 0 0", "f6 DOUBLE 0 0",
                         "f7 CURRENCY 0 0", "f8 INTEGER 0 1", "f9 DATETIME 0 0",
                         "f10 BOOLEAN 0 0", "f11 BLOB 0 0"}));
  QSqlQuery q(c.Database());
  // An INTEGER PRIMARY KEY column in SQLite takes the rowid, so the first inserted row gets 1
  // without naming f8 in the insert.
  ASSERT_TRUE(q.exec("SELECT f8, f0 FROM Items") && q.next());
  EXPECT_EQ(q.value(0).toInt(), 1);  // the auto number numbered the row
}

TEST_F(DatabaseDialogs, FailuresKeepTheDialogsOpen) {
  TDBConnection& c = OpenSqlite();
  // Table t exists beforehand, so the create below fails in the database itself, not in the
  // dialog's own checks.
  ASSERT_TRUE(db::ExecSql(c.Database(), "CREATE TABLE t(a)"));
  // A failing CREATE TABLE stays in its dialog; declining a table without key stays too.
  WhenShown<TCreateTableForm>([this](TCreateTableForm& form) {
    // The name passed to CreateTable fills the name edit, so it is cleared to reach the
    // missing-name check.
    form.TableNameEdit()->clear();
    form.OkButton()->click();
    EXPECT_EQ(prompts.Asked.back(), "Information: Table name is missing.");
    form.TableNameEdit()->setText(QStringLiteral("t"));
    AddColumn(form, QStringLiteral("a"), TTableDataType::Integer);
    prompts.Answers = {TMessageAnswer::No};
    // Answering No to the no-key question returns to the form without running any SQL.
    form.OkButton()->click();
    EXPECT_EQ(prompts.Asked.back(),
              "Create Table: There is no primary key defined. Continue?");
    EXPECT_TRUE(form.isVisible());
    prompts.Answers = {TMessageAnswer::Yes};
    // With Yes, the CREATE TABLE clashes with the existing t; the error box is shown and the form
    // stays open for correction.
    form.OkButton()->click();
    EXPECT_TRUE(prompts.Asked.back().startsWith("Error: ")) << prompts.Asked.back().toStdString();
    EXPECT_TRUE(form.isVisible());
  });
  // Returns false because no table was created.
  EXPECT_FALSE(CreateTable(c, QStringLiteral("t"), tools));

  // A script with a failing statement: the others still run, each outcome is reported and the
  // script stays to be put right.
  WhenShown<TDBSQLCommandForm>([this](TDBSQLCommandForm& sql) {
    const QString script = QStringLiteral(
        "INSERT INTO t VALUES (1); INSERT INTO nosuch VALUES (2); INSERT INTO t VALUES (3)");
    // Statements are split on semicolons, so the failing middle insert does not stop the third.
    sql.Memo()->setPlainText(script);
    sql.ExecuteButton()->click();
    // Unlike a full success, the memo keeps the script, and the per-statement report goes to an
    // error box instead.
    EXPECT_EQ(sql.Memo()->toPlainText(), script);
    const QString& report = prompts.Asked.back();
    EXPECT_TRUE(report.startsWith("Error: Statement 1: OK, 1 rows affected\nStatement 2: Error: "))
        << report.toStdString();
    EXPECT_TRUE(report.endsWith("\nStatement 3: OK, 1 rows affected")) << report.toStdString();
  });
  // Returns true because statements did run; t ends with the rows from statements 1 and 3.
  EXPECT_TRUE(DoSQLCommand(c, tools));
  QSqlQuery q(c.Database());
  ASSERT_TRUE(q.exec("SELECT count(*) FROM t") && q.next());
  EXPECT_EQ(q.value(0).toInt(), 2);
}

TEST_F(DatabaseDialogs, DataTypesInSqlReplaceTheNamesForThisTableOnly) {
  TDBConnection& c = OpenSqlite();
  WhenShown<TCreateTableForm>([this](TCreateTableForm& form) {
    AddColumn(form, QStringLiteral("n"), TTableDataType::Memo);
    WhenShown<TDataTypeSQLForm>([](TDataTypeSQLForm& types) {
      // The grid has one row per data type in enum order, so row 1 is Memo and column 1 holds its
      // SQL name.
      EXPECT_EQ(types.Grid()->rowCount(), db::kTableDataTypeCount);
      EXPECT_EQ(types.Grid()->item(1, 0)->text(), QStringLiteral("Memo"));
      types.Grid()->item(1, 1)->setText(QStringLiteral("CLOB"));
      types.OkButton()->click();
    });
    form.DataTypesButton()->click();
    // OK copies the grid into the form's SqlTypes, and it is these names that the CREATE TABLE
    // will use.
    EXPECT_EQ(form.SqlTypes()[1], QStringLiteral("CLOB"));
    // "Set Default" then OK gives back the engine's names.
    WhenShown<TDataTypeSQLForm>([](TDataTypeSQLForm& types) {
      // Set Default puts back the engine's names (TEXT for a memo on SQLite). Cancel then drops
      // both that and NCLOB, so CLOB stays.
      types.SetDefaultButton()->click();
      EXPECT_EQ(types.Grid()->item(1, 1)->text(), QStringLiteral("TEXT"));
      types.Grid()->item(1, 1)->setText(QStringLiteral("NCLOB"));
      types.CancelButton()->click();
    });
    form.DataTypesButton()->click();
    EXPECT_EQ(form.SqlTypes()[1], QStringLiteral("CLOB"));
    form.TableNameEdit()->setText(QStringLiteral("notes"));
    // The table has no key, so the Yes answers the no-key question and lets the create go ahead.
    prompts.Answers = {TMessageAnswer::Yes};  // no key
    form.OkButton()->click();
  });
  // The proposed name is replaced by "notes" inside the script, and that is the table whose column
  // type is read back.
  ASSERT_TRUE(CreateTable(c, QStringLiteral("newtable1"), tools));
  QSqlQuery q(c.Database());
  ASSERT_TRUE(q.exec("SELECT type FROM pragma_table_info('notes')") && q.next());
  EXPECT_EQ(q.value(0).toString(), QStringLiteral("CLOB"));
}

TEST_F(DatabaseDialogs, CreateTableOnPostgreSql) {
  const test::PgCluster& cluster = test::PgCluster::Get();
  // The test needs the temporary PostgreSQL server and its own database, created here under the
  // name "dialogs".
  KS_REQUIRE_PG_CLUSTER(cluster);
  std::string out;
  ASSERT_TRUE(cluster.CreateDatabase("dialogs", &out)) << out;
  TKsDBConnectionProps props;
  props.DBConnectionName = u"Pg";
  props.DBConnectionType = dctString;
  props.DBConnectionString = cluster.ConnectionString("dialogs");
  TDBConnection& c = list.Add(props);
  // Opened with the string type, the connection uses the server's connection string as given.
  ASSERT_TRUE(c.DoOpen(0, tools.Host)) << c.LastError().toStdString();

  WhenShown<TDBTablesForm>([](TDBTablesForm& tables) {
    WhenShown<TCreateTableForm>([](TCreateTableForm& form) {
      EveryTypeColumns(form);
      form.TableNameEdit()->setText(QStringLiteral("items"));
      form.OkButton()->click();
    });
    tables.CreateTableButton()->click();
    EXPECT_EQ(Items(tables.Tables()), QStringList{"items"});
    // PostgreSQL lists an index for the primary key as well as the unique column's, where SQLite
    // listed only one.
    EXPECT_EQ(tables.Indexes()->count(), 2);  // the key's and the unique column's
  });
  EditDBTables(c, tools);

  QSqlQuery q(c.Database());
  // information_schema reports the engine's own type names, so tiny integers come back as smallint
  // and currency as numeric. The auto number is an identity column.
  ASSERT_TRUE(q.exec("SELECT column_name, data_type, is_nullable, is_identity "
                     "FROM information_schema.columns WHERE table_name = 'items' "
                     "ORDER BY ordinal_position"));
  QStringList columns;
  while (q.next())
    columns << QStringLiteral("%1 %2 %3 %4")
                   .arg(q.value(0).toString(), q.value(1).toString(), q.value(2).toString(),
                        q.value(3).toString());
  EXPECT_EQ(columns,
            QStringList({"f0 character varying NO NO", "f1 text YES NO", "f2 smallint YES NO",
                         "f3 smallint YES NO", "f4 integer YES NO", "f5 real YES NO",
                         "f6 double precision YES NO", "f7 numeric YES NO", "f8 integer NO YES",
                         "f9 timestamp without time zone YES NO", "f10 boolean YES NO",
                         "f11 bytea YES NO"}));
  // Only f0 is given; the identity column numbers the first row 1.
  ASSERT_TRUE(db::ExecSql(c.Database(), "INSERT INTO items(f0) VALUES ('a')"));
  ASSERT_TRUE(q.exec("SELECT f8 FROM items") && q.next());
  EXPECT_EQ(q.value(0).toInt(), 1);
}

// The "Database..." command of the main window edits the project's live connections and writes
// their records back into the project.
class DatabaseCommand : public test::ShellFixture {};

TEST_F(DatabaseCommand, ConnectionsGoBackIntoTheProject) {
  // DBAndRep is switched on before the command is triggered, and the dialog script then adds one
  // connection with a path as its string.
  context.AppDef.DBAndRep = true;
  WhenShown<TDBConnectionsForm>([](TDBConnectionsForm& form) {
    form.AddButton()->click();
    form.ConnectionEdit()->setText(QStringLiteral("\\data.db"));
  });
  main->Action(QStringLiteral("Database..."))->trigger();
  // The edited connection is written back to the project's records with its generated name, and
  // the project is marked modified.
  ASSERT_EQ(context.Project.DBConnections.size(), 1u);
  EXPECT_EQ(context.Project.DBConnections[0].DBConnectionName, u"Database1");
  EXPECT_EQ(context.Project.DBConnections[0].DBConnectionString, u"\\data.db");
  EXPECT_TRUE(context.ProjectModified);
  EXPECT_EQ(main->Connections().size(), 1u);
  // Undo and redo take the live connections along.
  main->Checkpoint();
  ASSERT_TRUE(main->Undo());
  EXPECT_EQ(main->Connections().size(), 0u);
  ASSERT_TRUE(main->Redo());
  ASSERT_EQ(main->Connections().size(), 1u);
  EXPECT_EQ(main->Connections()[0].Props().DBConnectionString, u"\\data.db");

  // Closing without a change leaves the project as it was.
  context.ProjectModified = false;
  WhenShown<TDBConnectionsForm>([](TDBConnectionsForm&) {});
  EXPECT_FALSE(main->EditDatabaseConnections());
  EXPECT_FALSE(context.ProjectModified);

  // A project's records become live connections when it is loaded.
  context.Project.DBConnections.push_back(context.Project.DBConnections[0]);
  context.Project.DBConnections[1].DBConnectionName = u"Second";
  main->ProjectLoaded();
  ASSERT_EQ(main->Connections().size(), 2u);
  EXPECT_EQ(main->Connections()[1].Props().DBConnectionName, u"Second");
}

// Pictures of the connections dialog and the tables browser, with KS_SCREENSHOT_DIR set.
TEST_F(DatabaseDialogs, Screenshots) {
  // An unset KS_SCREENSHOT_DIR leaves the folder empty and the test is skipped; otherwise the
  // folder is created if missing.
  const QString folder = QString::fromLocal8Bit(std::getenv("KS_SCREENSHOT_DIR"));
  if (folder.isEmpty()) GTEST_SKIP() << "KS_SCREENSHOT_DIR is not set";
  QDir().mkpath(folder);
  TDBConnection& c = OpenSqlite();
  // The tables, the index and the second connection exist only to fill the pictures with sample
  // content.
  ASSERT_TRUE(db::ExecSql(c.Database(),
                          "CREATE TABLE customers(id INTEGER PRIMARY KEY, name VARCHAR(40) "
                          "NOT NULL, city VARCHAR(30) NULL, since DATETIME NULL, vip BOOLEAN)"));
  ASSERT_TRUE(db::ExecSql(c.Database(), "CREATE INDEX customers_city ON customers(city)"));
  ASSERT_TRUE(db::ExecSql(c.Database(), "CREATE TABLE orders(id INTEGER PRIMARY KEY, total "
                                        "CURRENCY)"));
  TKsDBConnectionProps other;
  other.DBConnectionName = u"Reports";
  other.DBConnectionType = dctString;
  other.DBConnectionString = u"Provider=PostgreSQL;Data Source=db.example;Initial Catalog=sales";
  list.Add(other);
  {
    // Built and shown directly, not modally, so grab can capture the form. The block ends its life
    // before the next pictures are taken.
    TDBConnectionsForm form(list, tools);
    form.show();
    EXPECT_TRUE(form.grab().save(folder + QStringLiteral("/db-connections-active.png")));
    // Row 1 is the closed Reports connection, so the second picture shows the editors unlocked.
    SelectRow(form.List(), 1);
    EXPECT_TRUE(form.grab().save(folder + QStringLiteral("/db-connections.png")));
  }
  // The editor opens on a full PostgreSQL string so that its fields are filled in the picture.
  TConnectionStringForm editor(QStringLiteral("Provider=PostgreSQL;Data Source=db.example;"
                                             "Port=5432;Initial Catalog=sales;User ID=clerk"),
                               tools);
  editor.show();
  EXPECT_TRUE(editor.grab().save(folder + QStringLiteral("/db-connection-string.png")));
  TDBTablesForm tables(c, tools);
  tables.show();
  EXPECT_TRUE(tables.grab().save(folder + QStringLiteral("/db-tables.png")));
  // The create dialog is modal, so its picture is taken from inside the script. CreateTable's
  // result is ignored, since only the picture matters.
  WhenShown<TCreateTableForm>([&](TCreateTableForm& form) {
    EveryTypeColumns(form);
    EXPECT_TRUE(form.grab().save(folder + QStringLiteral("/db-create-table.png")));
  });
  CreateTable(c, QStringLiteral("newtable1"), tools);
}

}  // namespace
}  // namespace ks
