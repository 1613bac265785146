#pragma once
// The translator from a stored connection (its type and string) to what Qt SQL opens: a driver,
// a database name, host, port, user, password and the driver's connect options. Everything here
// is a pure function of its arguments except ReadFileHeader and TranslateConnection, which look
// at the files the connection names.
#include <QString>
#include <cstdint>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/objects/kinds/DBConnection.h"

namespace ks {

// One "key=value" item of a connection string, the key trimmed and the value unquoted.
struct TConnectionStringItem {
  std::u16string Key;
  std::u16string Value;
};

// Splits a connection string at the semicolons outside quoted values. A value may be enclosed in
// double or single quotes (the quote doubled inside stands for itself) or in braces (a "}}"
// inside stands for "}"); blanks around keys and unquoted values are dropped; a key written as
// "==" in the key stands for "="; an item without "=" or with an empty key is skipped.
std::vector<TConnectionStringItem> ParseConnectionString(std::u16string_view text);

// The value of the last item whose key equals one of keys without regard to case.
std::optional<std::u16string> FindConnectionValue(const std::vector<TConnectionStringItem>& items,
                                                  std::initializer_list<std::u16string_view> keys);

// What a database file's first bytes say it is.
enum class TDatabaseFileFormat { Unknown, SQLite, Jet };
TDatabaseFileFormat DetectDatabaseFile(std::string_view header);
// The first bytes of a file (at most 32), or nothing when it cannot be read.
std::optional<std::string> ReadFileHeader(const std::string& path);

// Whether an odbcinst.ini text declares the driver section name (without regard to case).
bool OdbcIniHasDriver(std::string_view iniText, std::string_view driver);

// A connection ready for QSqlDatabase.
struct TConnectionParams {
  QString Driver;  // "QSQLITE", "QPSQL" or "QODBC"
  QString DatabaseName;
  QString HostName;
  int Port = -1;
  QString UserName;
  QString Password;
  QString ConnectOptions;  // "NAME=value;NAME=value"

  bool operator==(const TConnectionParams&) const = default;
};

enum class TTranslateError {
  None,
  NoProjectFolder,     // a relative path while the project has no folder
  FileNotFound,        // the named database or data-link file does not exist
  UnknownFileFormat,   // a file that is neither an SQLite nor a Windows desktop database
  NoDesktopDriver,     // a Windows desktop database without the ODBC driver that reads it
  BadDataLinkFile,     // a data-link file without a connection string
  UnknownProvider      // a connection string that names nothing this system can open
};

struct TTranslation {
  TTranslateError Error = TTranslateError::None;
  std::string Path;  // the file that was looked at, for the messages
  TConnectionParams Params;
};

// Where files are looked for.
struct TTranslateEnvironment {
  std::string ProjectFolder;  // without trailing separator; empty while the project has none
  std::string OdbcInstIni = "/etc/odbcinst.ini";
};

// The file a stored path names: a path that begins with a backslash or a dot is relative to the
// project folder (joined with one separator and normalised, so ".\data\a.db" and "\data\a.db"
// name the same file); any other path is used as it is. Empty when a relative path meets an
// empty folder.
std::string ResolveDatabasePath(std::u16string_view stored, const std::string& projectFolder);

// The data-link file's connection string: UTF-16LE with a byte-order mark (UTF-8 is accepted
// too), a "[oledb]" section line, comment lines beginning with ";", then the string.
std::optional<std::u16string> ParseDataLinkFile(std::string_view bytes);

// Translates a connection string (type 2, or the string of a data-link file). Files it names
// are resolved but not looked at: see TranslateConnection.
TTranslation TranslateConnectionString(std::u16string_view text, const TTranslateEnvironment& env);

// Connection options for the time-out in seconds (0 waits without limit and adds nothing).
QString TimeoutOption(const QString& driver, std::int32_t seconds);

// The whole translation of a stored connection, reading the files it names.
TTranslation TranslateConnection(const TKsDBConnectionProps& props,
                                 const TTranslateEnvironment& env);

}  // namespace ks
