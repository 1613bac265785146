// Connections: the translator from stored type and string to Qt SQL settings, the data-link file,
// opening SQLite files and a PostgreSQL server, the messages of each error level, and the list.
#include <gtest/gtest.h>

#include <QSqlError>
#include <QSqlQuery>
#include <filesystem>
#include <fstream>
#include <thread>

#include "db/ConnectionList.h"
#include "db/ConnectionString.h"
#include "support/RecordingSink.h"
#include "support/TempFolder.h"
#include "tests/db/PgCluster.h"

namespace ks {
namespace {

using test::RecordingSink;
using test::TempFolder;

// Builds the bytes of a UTF-16 little-endian text file: the byte order mark FF FE, then each code
// unit low byte first, so u"A" becomes FF FE 41 00. Characters outside the basic plane are already
// two code units in the u16string and come out as two pairs.
std::string Utf16LeFile(std::u16string_view text) {
  std::string bytes = "\xFF\xFE";
  for (char16_t c : text) {
    bytes += static_cast<char>(c & 0xFF);
    bytes += static_cast<char>(c >> 8);
  }
  return bytes;
}

// Binary mode keeps CR LF and embedded NUL bytes exactly as given; the temporary stream is flushed
// and closed when the statement ends, so the file is complete before the next line reads it.
void WriteText(const std::string& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary) << bytes;
}

// An SQLite file holding table t (id, name) with one row.
void MakeSqliteFile(const std::string& path) {
  {
    // The named connection "maker" stays apart from any connection the code under test creates;
    // the inner block destroys this handle before removeDatabase, which Qt needs in order to drop
    // a connection that is no longer in use.
    QSqlDatabase db = QSqlDatabase::addDatabase("QSQLITE", "maker");
    db.setDatabaseName(QString::fromStdString(path));
    // An ASSERT failing here returns only from this helper, not from the calling test, which then
    // goes on with a missing or partial file.
    ASSERT_TRUE(db.open());
    QSqlQuery q(db);
    ASSERT_TRUE(q.exec("CREATE TABLE t (id INTEGER PRIMARY KEY, name TEXT)"));
    ASSERT_TRUE(q.exec("INSERT INTO t VALUES (1, 'Smith')"));
    db.close();
  }
  QSqlDatabase::removeDatabase("maker");
}

// A project folder holding one SQLite file, and the host that finds it.
struct SqliteProject {
  // dir is declared before host, so the folder exists before the body writes the file into it and
  // points the host at it.
  SqliteProject(std::string_view prefix, std::string_view file) : dir(prefix) {
    MakeSqliteFile(dir.Path(file));
    // Stored relative paths such as "\\a.db" and ".\\a.db" are resolved against this folder when a
    // connection opens.
    host.Files.ProjectFolder = dir.Dir().string();
  }
  TempFolder dir;
  TConnectionHost host;
};

// Only name, type and string are set; every other field, such as DBConnected and
// ConnectionTimeout, keeps the default that TKsDBConnectionProps gives it.
TKsDBConnectionProps Record(std::u16string name, TDBConnectionType type, std::u16string text) {
  TKsDBConnectionProps p;
  p.DBConnectionName = std::move(name);
  p.DBConnectionType = type;
  p.DBConnectionString = std::move(text);
  return p;
}

// Reads the name of the lowest-id row of table t through the connection's own database handle.
QString FirstName(const TDBConnection& c) {
  QSqlQuery q(c.Database());
  // On a failed query or an empty table the SQL error text comes back in angle brackets, so a
  // failing comparison prints why instead of an empty string.
  if (!q.exec("SELECT name FROM t ORDER BY id") || !q.next()) return "<" + q.lastError().text() + ">";
  return q.value(0).toString();
}

TEST(ConnectionString, Parsing) {
  struct Case {
    std::u16string text;
    std::vector<std::pair<std::u16string, std::u16string>> items;
  };
  // Each text must parse to exactly these pairs in order: spaces around keys and values are
  // trimmed; a double-quoted value may hold ";" and writes a quote as two quotes, single quotes
  // likewise; a braced value ends at a lone "}", writes "}" as "}}", and text after it is dropped;
  // "==" in a key is one literal "="; pieces without "=" or with an empty key are dropped; a quote
  // at the start of a key is an ordinary character; an unclosed quoted value runs to the end.
  const Case cases[] = {
      {u"Provider=X; Data Source = a b ;", {{u"Provider", u"X"}, {u"Data Source", u"a b"}}},
      {u"Password=\"a;b\"\"c\";User=u", {{u"Password", u"a;b\"c"}, {u"User", u"u"}}},
      {u"pwd='it''s';x=1", {{u"pwd", u"it's"}, {u"x", u"1"}}},
      {u"Driver={a;{b}}c} x;DSN=d", {{u"Driver", u"a;{b}c"}, {u"DSN", u"d"}}},
      {u"a==b=c", {{u"a=b", u"c"}}},
      {u";junk;=v;k=;\"unclosed=1", {{u"k", u""}, {u"\"unclosed", u"1"}}},
      {u"k=\"open;x=1", {{u"k", u"open;x=1"}}},
  };
  for (const Case& c : cases) {
    std::vector<std::pair<std::u16string, std::u16string>> got;
    for (const TConnectionStringItem& i : ParseConnectionString(c.text)) got.push_back({i.Key, i.Value});
    // The streamed label is the input text, so a failing case names itself.
    EXPECT_EQ(got, c.items) << QString::fromStdU16String(c.text).toStdString();
  }
  // Keys without regard to case; the last of several wins.
  const auto items = ParseConnectionString(u"USER ID=a;user id=b");
  // FindConnectionValue takes a list of alternative key names; "USER ID" and "user id" both match
  // "User Id", and the later one, "b", is returned.
  EXPECT_EQ(FindConnectionValue(items, {u"User Id"}), u"b");
  // An absent key gives std::nullopt, which keeps it apart from a key present with an empty value
  // such as "k=".
  EXPECT_EQ(FindConnectionValue(items, {u"uid"}), std::nullopt);
}

TEST(ConnectionString, Translation) {
  // "/proj" is the folder relative file paths resolve against; the odbcinst.ini path does not
  // exist, so no ODBC driver counts as installed.
  const TTranslateEnvironment env{"/proj", "/nonexistent/odbcinst.ini"};
  struct Case {
    std::u16string text;
    TTranslateError error;
    TConnectionParams params;
    std::string path;  // a file left for the file's bytes to choose the driver
  };
  // The PostgreSQL OLE DB names become host, database, port, user and password; a Port that is not
  // a number gives -1; ODBC text is rebuilt as each item followed by ";", Provider and braces
  // removed, and the unquoted ";" cuts "PWD=a;b" to "a", dropping "b" as a piece without "="; a
  // file source yields only a resolved Path and empty Params, since the driver is chosen later
  // from the file's bytes; SQLOLEDB and empty text are unknown.
  const Case cases[] = {
      {u"Provider=PostgreSQL OLE DB Provider;Data Source=/run/pg;Port=5433;"
       u"Initial Catalog=shop;User ID=ann;Password=\"p;w\"",
       TTranslateError::None, {"QPSQL", "shop", "/run/pg", 5433, "ann", "p;w", ""}, ""},
      {u"Driver={PostgreSQL Unicode};Server=db.local;Port=x;Database=d;UID=u;PWD=p",
       TTranslateError::None, {"QPSQL", "d", "db.local", -1, "u", "p", ""}, ""},
      {u"Provider=MSDASQL;DSN=sales;UID=u;PWD=a;b", TTranslateError::None,
       {"QODBC", "DSN=sales;UID=u;PWD=a;", "", -1, "", "", ""}, ""},
      {u"Driver={SQL Server};Server=s", TTranslateError::None,
       {"QODBC", "Driver=SQL Server;Server=s;", "", -1, "", "", ""}, ""},
      {u"Provider=Microsoft.Jet.OLEDB.4.0;Data Source=\\data\\a.mdb", TTranslateError::None, {},
       "/proj/data/a.mdb"},
      {u"Data Source=.\\b.db", TTranslateError::None, {}, "/proj/b.db"},
      {u"Provider=SQLOLEDB;Data Source=srv", TTranslateError::UnknownProvider, {}, ""},
      {u"", TTranslateError::UnknownProvider, {}, ""},
  };
  for (const Case& c : cases) {
    const TTranslation t = TranslateConnectionString(c.text, env);
    const std::string label = QString::fromStdU16String(c.text).toStdString();
    EXPECT_EQ(t.Error, c.error) << label;
    // On a mismatch the database name is printed too, since the ODBC cases carry their rebuilt
    // text there.
    EXPECT_EQ(t.Params, c.params) << label << " -> " << t.Params.DatabaseName.toStdString();
    EXPECT_EQ(t.Path, c.path) << label;
  }
  // With an empty project folder a project-relative Data Source can't be resolved and fails as
  // NoProjectFolder rather than as a file not found.
  EXPECT_EQ(TranslateConnectionString(u"Data Source=\\a.db", {"", ""}).Error,
            TTranslateError::NoProjectFolder);

  // PostgreSQL takes the timeout in seconds as is; SQLite's busy timeout is in milliseconds, so 3
  // becomes 3000.
  EXPECT_EQ(TimeoutOption("QPSQL", 15), "connect_timeout=15");
  EXPECT_EQ(TimeoutOption("QSQLITE", 3), "QSQLITE_BUSY_TIMEOUT=3000");
  // 0x7FFFFFFF seconds times 1000 would overflow a 32-bit int; the result stays at 2147483647.
  EXPECT_EQ(TimeoutOption("QSQLITE", 0x7FFFFFFF), "QSQLITE_BUSY_TIMEOUT=2147483647");
  // ODBC at 0 produces no option text at all, not an empty assignment.
  EXPECT_EQ(TimeoutOption("QODBC", 0), "");
}

TEST(ConnectionString, ProjectRelativePaths) {
  TempFolder dir("ks_dbpath");
  const std::string folder = dir.Dir().string();
  // The folder is named "Data" with a capital letter so that a lower-case stored path has to be
  // matched against what is on disk.
  std::filesystem::create_directory(dir.Path("Data"));
  // An empty file suffices: only its existence and the letter case of its path matter here.
  WriteText(dir.Path("Data/a.db"), "");
  // A leading backslash means the project folder; backslashes become slashes; ".." climbs out of
  // the folder; absolute POSIX paths and drive-letter paths come back unchanged, the latter with
  // its backslash kept; ".hidden.db" starts with a dot but no separator follows, so it is a plain
  // file name in the folder.
  const std::pair<std::u16string, std::string> cases[] = {
      {u"\\Data\\a.db", folder + "/Data/a.db"},
      {u"\\data\\a.db", folder + "/Data/a.db"},  // letter case found on disk
      // A dot-relative path is a path below the folder, not a suffix of the folder's name.
      {u".\\Data\\a.db", folder + "/Data/a.db"},
      {u".hidden.db", folder + "/.hidden.db"},
      {u"..\\x.db", dir.Dir().parent_path().string() + "/x.db"},
      {u"/abs/x.db", "/abs/x.db"},
      {u"C:\\x.mdb", "C:\\x.mdb"},
  };
  for (const auto& [stored, path] : cases) {
    EXPECT_EQ(ResolveDatabasePath(stored, folder), path) << QString::fromStdU16String(stored).toStdString();
  }
  // With no project folder a relative path resolves to an empty string.
  EXPECT_EQ(ResolveDatabasePath(u".\\a.db", ""), "");
}

TEST(ConnectionString, FileFormatsAndDataLinks) {
  using namespace std::string_view_literals;
  // The sv literals keep the embedded NULs, where a plain char literal would end at the first one;
  // SQLite needs its header text plus the NUL ending it, so the same text without the NUL is
  // Unknown.
  EXPECT_EQ(DetectDatabaseFile("SQLite format 3\0\x10\0"sv), TDatabaseFileFormat::SQLite);
  EXPECT_EQ(DetectDatabaseFile("SQLite format 3"sv), TDatabaseFileFormat::Unknown);
  // A Jet file is four leading bytes then "Standard Jet DB" or "Standard ACE DB"; a signature cut
  // short is Unknown.
  EXPECT_EQ(DetectDatabaseFile("\0\1\0\0Standard Jet DB\0"sv), TDatabaseFileFormat::Jet);
  EXPECT_EQ(DetectDatabaseFile("\0\1\0\0Standard ACE DB"sv), TDatabaseFileFormat::Jet);
  EXPECT_EQ(DetectDatabaseFile("\0\1\0\0Standard Jet"sv), TDatabaseFileFormat::Unknown);

  // Section headers match without regard to case, with surrounding spaces and a trailing CR
  // ignored.
  EXPECT_TRUE(OdbcIniHasDriver("[ODBC]\nTrace=No\n  [mdbtools] \r\nDriver=x\n", "MDBTools"));
  // Brackets inside a value line don't make a section, and a section whose name only begins with
  // the driver's name doesn't match.
  EXPECT_FALSE(OdbcIniHasDriver("Description=[MDBTools]\n[MDBTools2]\n", "MDBTools"));

  // The byte order mark selects UTF-16LE decoding; the "[oledb]" header and ";" comment lines are
  // skipped and the next line, without its CR LF, is the string, non-ASCII characters included.
  EXPECT_EQ(ParseDataLinkFile(Utf16LeFile(
                u"[oledb]\r\n; Everything after this line is an OLE DB initstring\r\n"
                u"Provider=X;Data Source=d\u00e9\r\n")),
            u"Provider=X;Data Source=d\u00e9");
  // Without a byte order mark the file is read as 8-bit text.
  EXPECT_EQ(ParseDataLinkFile("[oledb]\n;c\nData Source=a\n"), u"Data Source=a");
  // A file with nothing after its comments gives std::nullopt, not an empty string.
  EXPECT_EQ(ParseDataLinkFile(Utf16LeFile(u"[oledb]\r\n; only a comment\r\n")), std::nullopt);
  EXPECT_EQ(ParseDataLinkFile("\xFF\xFE\x41"), std::nullopt);  // an odd last byte is dropped
}

TEST(Connection, OpensSqliteFileReadWriteAndNeverCreatesOne) {
  // "#", " " and "%" carry meaning in a URI, and the options checked below include
  // QSQLITE_OPEN_URI; the open still has to reach this exact file.
  SqliteProject project("ks_dbsqlite", "shop #1 50%.db");
  const TempFolder& dir = project.dir;
  const TConnectionHost& host = project.host;
  // Collects the messages shown while it lives; it is checked after the missing file below.
  RecordingSink sink;

  TDBConnection c(Record(u"Shop", dctAccess, u".\\shop #1 50%.db"));
  // Two seconds become the SQLite busy timeout of 2000 ms seen below.
  c.Props().ConnectionTimeout = 2;
  ASSERT_TRUE(c.DoOpen(1, host)) << c.LastError().toStdString();
  EXPECT_TRUE(c.IsConnected());
  EXPECT_TRUE(c.Props().DBConnected);
  EXPECT_EQ(c.Params().ConnectOptions, "QSQLITE_OPEN_URI;QSQLITE_BUSY_TIMEOUT=2000");
  // An open connection makes DoOpen return false without closing it, so the query on the next line
  // still works.
  EXPECT_FALSE(c.DoOpen(1, host));  // already open: this call opened nothing
  EXPECT_EQ(FirstName(c), "Smith");
  EXPECT_TRUE(QSqlQuery(c.Database()).exec("UPDATE t SET name = 'Smyth'"));
  // Reopening closes and opens the file again; reading the changed name afterwards shows the
  // update reached the file.
  c.DoReopen(1, host);
  EXPECT_EQ(FirstName(c), "Smyth");
  c.DoClose();
  EXPECT_FALSE(c.IsConnected());
  EXPECT_FALSE(c.Props().DBConnected);

  // The settings open the file read-write but never create it: gone meanwhile, it stays gone.
  const TTranslation t = TranslateConnection(c.Props(), host.Files);
  ASSERT_EQ(t.Error, TTranslateError::None);
  std::filesystem::remove(t.Path);
  {
    QSqlDatabase db = QSqlDatabase::addDatabase(t.Params.Driver, "vanished");
    db.setDatabaseName(t.Params.DatabaseName);
    db.setConnectOptions(t.Params.ConnectOptions);
    EXPECT_FALSE(db.open());
  }
  // removeDatabase runs only after the block has destroyed db, so no handle still uses the
  // connection.
  QSqlDatabase::removeDatabase("vanished");
  EXPECT_FALSE(std::filesystem::exists(t.Path));

  // A wrong path is refused with the message naming the file, and no file appears.
  // Another thread may not touch it.
  bool openedElsewhere = true;
  // The connection is closed at this point; DoOpen on another thread is refused, at level 0 so
  // nothing is shown, and the reason goes to LastError.
  std::thread([&] { openedElsewhere = c.DoOpen(0, host); }).join();
  EXPECT_FALSE(openedElsewhere);
  EXPECT_FALSE(c.IsConnected());
  EXPECT_TRUE(c.LastError().contains("thread"));

  TDBConnection missing(Record(u"Gone", dctAccess, u"\\nothing.db"));
  // Level 1 shows one message naming the resolved absolute path, and nothing is created there.
  EXPECT_FALSE(missing.DoOpen(1, host));
  EXPECT_FALSE(std::filesystem::exists(dir.Path("nothing.db")));
  // Exactly one message: the refused open from the other thread was at level 0 and showed none.
  ASSERT_EQ(sink.messages.size(), 1u);
  EXPECT_EQ(sink.messages[0].title, u"Database Connection");
  EXPECT_EQ(sink.messages[0].text, u"Database connection file \"" +
                                       QString::fromStdString(dir.Path("nothing.db")).toStdU16String() +
                                       u"\" can not be found.");
}

TEST(Connection, OpensThroughDataLinkFileAndConnectionString) {
  SqliteProject project("ks_dblink", "a.db");
  const TempFolder& dir = project.dir;
  const TConnectionHost& host = project.host;
  // The data-link file names the Jet provider but points at an SQLite file; the opens below
  // succeed because the file's bytes, not the provider, pick the driver.
  WriteText(dir.Path("a.udl"),
            Utf16LeFile(u"[oledb]\r\n; Everything after this line is an OLE DB initstring\r\n"
                        u"Provider=Microsoft.Jet.OLEDB.4.0;Data Source=\\a.db\r\n"));
  // dctFile reads the connection string out of the .udl file at the project-relative path.
  TDBConnection link(Record(u"Link", dctFile, u"\\a.udl"));
  ASSERT_TRUE(link.DoOpen(2, host)) << link.LastError().toStdString();
  EXPECT_EQ(FirstName(link), "Smith");
  // dctString with an absolute Data Source needs no project folder to resolve it.
  TDBConnection text(Record(u"Text", dctString, u"Data Source=" +
                                                    QString::fromStdString(dir.Path("a.db")).toStdU16String()));
  ASSERT_TRUE(text.DoOpen(2, host)) << text.LastError().toStdString();
  EXPECT_EQ(FirstName(text), "Smith");
  // "File Name=" in a connection string points at the same data-link file and is followed through
  // it.
  TDBConnection named(Record(u"Named", dctString, u"File Name=\\a.udl"));
  ASSERT_TRUE(named.DoOpen(2, host)) << named.LastError().toStdString();
  EXPECT_EQ(FirstName(named), "Smith");
  // Each connection carries its own Qt connection name, so several stay open on the same file at
  // once.
  EXPECT_NE(link.ConnectionName(), text.ConnectionName());
}

TEST(Connection, FailureMessagesByLevelAndHost) {
  TempFolder dir("ks_dbfail");
  WriteText(dir.Path("notes.txt"), "not a database");
  // The explicit length of 20 keeps the embedded NULs; built from the pointer alone the string
  // would be empty.
  WriteText(dir.Path("old.mdb"), std::string("\0\1\0\0Standard Jet DB\0", 20));
  // Only a PostgreSQL driver is declared, so the .mdb file has no ODBC driver to read it yet.
  WriteText(dir.Path("odbcinst.ini"), "[PostgreSQL Unicode]\nDriver=psqlodbcw.so\n");
  TConnectionHost host;
  host.Files.ProjectFolder = dir.Dir().string();
  host.Files.OdbcInstIni = dir.Path("odbcinst.ini");
  // web stands for a host that must show no messages; unsaved has no project folder, as for a
  // project never saved.
  TConnectionHost web = host;
  web.ShowMessages = false;
  TConnectionHost unsaved = host;
  unsaved.Files.ProjectFolder.clear();

  const std::u16string failed = u"Failed to connect database \"Db\".";
  struct Case {
    TDBConnectionType type;
    std::u16string text;
    std::int32_t level;
    const TConnectionHost* host;
    std::u16string message;  // empty: none
    bool throws;
  };
  // Level 0 shows nothing, level 1 one message, level 2 throws TDBError; web shows nothing at any
  // level; an empty string reports a missing property; a non-database file, an unknown provider or
  // driver, a .mdb without its driver, or a data-link file without a string all report the generic
  // failure; a dot-relative path with no project folder reports the path.
  const Case cases[] = {
      {dctAccess, u"", 1, &host, u"Database connection property is missing \"Db\".", false},
      {dctAccess, u"", 0, &host, u"", false},
      {dctAccess, u"", 1, &web, u"", false},
      {dctAccess, u"\\notes.txt", 1, &host, failed, false},
      {dctAccess, u"\\notes.txt", 0, &host, u"", false},
      {dctAccess, u"\\notes.txt", 2, &host, u"", true},
      {dctAccess, u"\\old.mdb", 1, &host, failed, false},
      {dctAccess, u".\\a.db", 1, &unsaved,
       u"The project has never be saved. Relative directory \".\\a.db\" can not work.", false},
      {dctAccess, u".\\a.db", 1, &web, u"", false},
      {dctFile, u"\\notes.txt", 1, &host, failed, false},  // a data-link file without a string
      {dctString, u"Provider=SQLOLEDB;Data Source=srv", 1, &host, failed, false},
      {dctString, u"Driver={No Such Driver};Server=x", 1, &host, failed, false},
  };
  for (const Case& c : cases) {
    RecordingSink sink;
    TDBConnection conn(Record(u"Db", c.type, c.text));
    const std::string label = QString::fromStdU16String(c.text).toStdString() + " level " +
                              std::to_string(c.level);
    if (c.throws) {
      EXPECT_THROW(conn.DoOpen(c.level, *c.host), TDBError) << label;
    } else {
      EXPECT_FALSE(conn.DoOpen(c.level, *c.host)) << label;
    }
    // Every failure leaves the connection closed and a reason in LastError, even when nothing was
    // shown.
    EXPECT_FALSE(conn.IsConnected()) << label;
    EXPECT_FALSE(conn.LastError().isEmpty()) << label;
    if (c.message.empty()) {
      EXPECT_TRUE(sink.messages.empty()) << label;
    } else {
      ASSERT_EQ(sink.messages.size(), 1u) << label;
      EXPECT_EQ(sink.messages[0].text, c.message) << label;
    }
  }
  // The desktop database names its file and the package that reads it.
  TDBConnection mdb(Record(u"Db", dctAccess, u"\\old.mdb"));
  // At level 0 nothing is shown, but LastError still names the file and the package that provides
  // the driver.
  EXPECT_FALSE(mdb.DoOpen(0, host));
  EXPECT_TRUE(mdb.LastError().contains("old.mdb")) << mdb.LastError().toStdString();
  EXPECT_TRUE(mdb.LastError().contains("odbc-mdbtools"));
  // With that driver declared it is read through ODBC, read-only.
  WriteText(dir.Path("odbcinst.ini"), "[MDBTools]\nDriver=libmdbodbc.so\n");
  // The .mdb is then reached through QODBC with the absolute path as DBQ, in read-only mode, with
  // the login timeout at 15 while Record left the record's timeout as its default.
  const TTranslation odbc = TranslateConnection(mdb.Props(), host.Files);
  EXPECT_EQ(odbc.Error, TTranslateError::None);
  EXPECT_EQ(odbc.Params.Driver, "QODBC");
  EXPECT_EQ(odbc.Params.DatabaseName,
            QString::fromStdString("DRIVER={MDBTools};DBQ=" + dir.Path("old.mdb") + ";"));
  EXPECT_EQ(odbc.Params.ConnectOptions,
            "SQL_ATTR_ACCESS_MODE=SQL_MODE_READ_ONLY;SQL_ATTR_LOGIN_TIMEOUT=15");
}

// Records what it is told and, like a dataset, lets go when the connection closes.
struct DetachingObserver : IConnectionObserver {
  // The notifications in the order they arrived, each with the connection's name.
  std::vector<std::string> calls;
  bool openWhenTold = false;
  void ConnectionClosing(TDBConnection& c) override {
    calls.push_back("closing " + QString::fromStdU16String(c.Props().DBConnectionName).toStdString());
    // Records whether the connection was still open when told it is closing, so the test can check
    // the notice comes before the close.
    openWhenTold = c.IsConnected();
  }
  void ConnectionDestroying(TDBConnection& c) override {
    calls.push_back("destroying " +
                    QString::fromStdU16String(c.Props().DBConnectionName).toStdString());
    // The connection's observer list changes while it is notifying; the test passing shows the
    // connection copes with that.
    c.RemoveObserver(this);
  }
};

TEST(ConnectionList, FindsByExactNameAndDetachesBeforeClosing) {
  SqliteProject project("ks_dblist", "a.db");
  const TConnectionHost& host = project.host;

  TConnectionList list;
  // Assign below replaces everything, so this record is gone afterwards.
  list.Add(Record(u"Replaced", dctAccess, u"\\a.db"));
  TKsDBConnectionProps first = Record(u"Main", dctAccess, u"\\a.db");
  first.DBConnected = true;
  // Names may repeat and differ only in case; all three are kept, in order.
  list.Assign({first, Record(u"main", dctAccess, u"\\a.db"),
               Record(u"Main", dctAccess, u"\\other.db")});
  EXPECT_EQ(list.Names(), (std::vector<std::u16string>{u"Main", u"main", u"Main"}));
  // Lookup is exact and case-sensitive, and the first of two equal names wins.
  EXPECT_EQ(list.FindDBConnection(u"Main"), &list[0]);
  EXPECT_EQ(list.FindDBConnection(u"main"), &list[1]);
  EXPECT_EQ(list.FindDBConnection(u"MAIN"), nullptr);

  // Only records stored with DBConnected true are opened; "main" and the second "Main" stay
  // closed.
  list.OpenConnected(0, host);
  EXPECT_TRUE(list[0].IsConnected());
  EXPECT_FALSE(list[1].IsConnected());
  // StoredRecords reports the live connected state of each connection.
  const auto records = list.StoredRecords();
  EXPECT_TRUE(records[0].DBConnected);
  EXPECT_FALSE(records[1].DBConnected);

  DetachingObserver observer;
  list[0].AddObserver(&observer);
  // The first close notifies while still open; the second finds nothing open and notifies nobody.
  list[0].DoClose();
  list[0].DoClose();  // closed already: nobody is told again
  EXPECT_TRUE(observer.openWhenTold);  // told while still open
  ASSERT_TRUE(list[0].DoOpen(0, host));
  // Removing an open connection closes it first, telling observers, then tells them it is being
  // destroyed; the observer detaches there.
  EXPECT_TRUE(list.Remove(&list[0]));
  EXPECT_EQ(observer.calls,
            (std::vector<std::string>{"closing Main", "closing Main", "destroying Main"}));
  // The removal shifts indexes: the remaining "Main", the one on other.db, is now at index 1.
  EXPECT_EQ(list.FindDBConnection(u"Main"), &list[1]);
  // A null pointer matches no entry and is refused.
  EXPECT_FALSE(list.Remove(nullptr));
}

TEST(Connection, PostgreSqlThroughTemporaryCluster) {
  const test::PgCluster& cluster = test::PgCluster::Get();
  KS_REQUIRE_PG_CLUSTER(cluster);
  std::string error;
  // A fresh database "shop" holding table t with one row, created through psql on the temporary
  // cluster.
  ASSERT_TRUE(cluster.CreateDatabase("shop", &error)) << error;
  ASSERT_TRUE(cluster.Psql("shop",
                           "CREATE TABLE t (id integer PRIMARY KEY, name text);"
                           "INSERT INTO t VALUES (1, 'Smith');",
                           &error))
      << error;

  // The socket directory serves as the host: libpq treats a host starting with "/" as a Unix
  // socket directory.
  const std::u16string socket = QString::fromStdString(cluster.SocketDir()).toStdU16String();
  TConnectionHost host;
  TDBConnection c(Record(u"Pg", dctString,
                         u"Provider=PostgreSQL OLE DB Provider;Data Source=" + socket +
                             u";Initial Catalog=shop;User ID=postgres;Password=\"\""));
  // Five seconds reach libpq unchanged as connect_timeout=5.
  c.Props().ConnectionTimeout = 5;
  ASSERT_TRUE(c.DoOpen(2, host)) << c.LastError().toStdString();
  EXPECT_EQ(c.Params().ConnectOptions, "connect_timeout=5");
  EXPECT_EQ(FirstName(c), "Smith");

  // A database that does not exist: the message at level 1, the server's error at level 2.
  RecordingSink sink;
  TDBConnection wrong(Record(u"Wrong", dctString,
                             u"Driver={PostgreSQL Unicode};Server=" + socket +
                                 u";Database=nosuch;UID=postgres"));
  // Level 1 shows one error message naming the connection, not the server's reason.
  EXPECT_FALSE(wrong.DoOpen(1, host));
  ASSERT_EQ(sink.messages.size(), 1u);
  EXPECT_EQ(sink.messages[0].text, u"Failed to connect database \"Wrong\".");
  EXPECT_EQ(sink.messages[0].icon, TMessageIcon::Error);
  // Level 2 throws TDBError whose text carries the server's error, which names the missing
  // database; ADD_FAILURE catches the case where nothing is thrown.
  try {
    wrong.DoOpen(2, host);
    ADD_FAILURE() << "no error";
  } catch (const TDBError& e) {
    EXPECT_NE(std::string(e.what()).find("nosuch"), std::string::npos) << e.what();
  }
}

}  // namespace
}  // namespace ks
