/*
 * Turns a stored connection into TConnectionParams in stages. TranslateConnection decides whether
 * the record names a database file (Access type), a data-link file (other non-string types, or a
 * string holding only "File Name=") or a connection string. Strings go through
 * ParseConnectionString and TranslateConnectionString, which choose PostgreSQL, ODBC pass-through
 * or a file path. A file path goes to TranslateFile, whose header bytes choose SQLite or the
 * MDBTools ODBC driver. Each failure sets a TTranslateError with the path looked at; a success
 * gets a time-out option appended.
 */
#include "db/ConnectionString.h"

#include <QUrl>
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "core/platform/ProjectPaths.h"
#include "core/text/Utf.h"

namespace ks {

namespace {

// Only space, tab, CR and LF count as blanks.
bool IsBlank(char16_t c) { return c == u' ' || c == u'\t' || c == u'\r' || c == u'\n'; }

std::u16string Trim(std::u16string_view s) {
  std::size_t b = 0, e = s.size();
  while (b < e && IsBlank(s[b])) ++b;
  while (e > b && IsBlank(s[e - 1])) --e;
  return std::u16string(s.substr(b, e - b));
}

// The caller passes text already lower-cased and a lower-case part, so the match ignores case.
bool Contains(std::u16string_view lowerText, std::u16string_view part) {
  return lowerText.find(part) != std::u16string_view::npos;
}

QString Q(std::u16string_view s) {
  return QString::fromUtf16(s.data(), static_cast<qsizetype>(s.size()));
}

// An empty option adds nothing, so a zero time-out leaves the options unchanged; "a" plus "b"
// gives "a;b".
void AddOption(QString& options, const QString& option) {
  if (option.isEmpty()) return;
  if (!options.isEmpty()) options += u';';
  options += option;
}

// A value as an ODBC connection string writes it: in braces when it holds a separator.
std::u16string OdbcValue(std::u16string_view value) {
  // Braces are used when the value holds ";", "{", "}" or "=", or has blanks at either end that
  // parsing would trim. Each "}" is doubled: "a;b}" becomes "{a;b}}}".
  if (value.find_first_of(u";{}=") == std::u16string_view::npos && Trim(value) == value) {
    return std::u16string(value);
  }
  std::u16string out(1, u'{');
  for (char16_t c : value) {
    out += c;
    if (c == u'}') out += u'}';
  }
  out += u'}';
  return out;
}

// Reads at most limit bytes, cutting longer files short. Hitting end of file early is not an
// error; only an open failure or a hard read error gives nothing.
std::optional<std::string> ReadWholeFile(const std::string& path, std::size_t limit) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  std::string bytes(limit, '\0');
  in.read(bytes.data(), static_cast<std::streamsize>(limit));
  if (in.bad()) return std::nullopt;
  bytes.resize(static_cast<std::size_t>(in.gcount()));
  return bytes;
}

bool IsRegularFile(const std::string& path) {
  std::error_code ec;
  // The error_code overload returns false for a missing or unreadable path instead of throwing.
  return std::filesystem::is_regular_file(path, ec);
}

// A database file: the driver its first bytes call for.
TTranslation TranslateFile(const std::string& path, const TTranslateEnvironment& env) {
  TTranslation t;
  t.Path = path;
  // A directory and a missing file both end as FileNotFound.
  const std::optional<std::string> header =
      IsRegularFile(path) ? ReadFileHeader(path) : std::nullopt;
  if (!header) {
    t.Error = TTranslateError::FileNotFound;
    return t;
  }
  switch (DetectDatabaseFile(*header)) {
    case TDatabaseFileFormat::SQLite:
      // Opened through a URI with mode=rw: a file that vanished meanwhile is an error instead of
      // a new empty database.
      t.Params.Driver = QStringLiteral("QSQLITE");
      t.Params.DatabaseName =
          QUrl::fromLocalFile(QString::fromStdString(path)).toString(QUrl::FullyEncoded) +
          QStringLiteral("?mode=rw");
      t.Params.ConnectOptions = QStringLiteral("QSQLITE_OPEN_URI");
      return t;
    case TDatabaseFileFormat::Jet: {
      // The driver list is read up to 1 MiB; a missing or unreadable list counts the same as a
      // missing driver.
      const std::optional<std::string> ini = ReadWholeFile(env.OdbcInstIni, 1 << 20);
      if (!ini || !OdbcIniHasDriver(*ini, "MDBTools")) {
        t.Error = TTranslateError::NoDesktopDriver;
        return t;
      }
      t.Params.Driver = QStringLiteral("QODBC");
      // The path goes through OdbcValue, so a path holding ";" or "}" is braced and escaped.
      t.Params.DatabaseName = QStringLiteral("DRIVER={MDBTools};DBQ=") +
                              Q(OdbcValue(FromUtf8(path))) + QStringLiteral(";");
      // Desktop databases are opened read-only.
      t.Params.ConnectOptions = QStringLiteral("SQL_ATTR_ACCESS_MODE=SQL_MODE_READ_ONLY");
      return t;
    }
    case TDatabaseFileFormat::Unknown:
      break;
  }
  // Unknown leaves the switch and reaches here.
  t.Error = TTranslateError::UnknownFileFormat;
  return t;
}

}  // namespace

// Walks the text once, a key then a value per item. For example, `A=1; B="x;y" junk ;C` gives A=1
// and B=x;y, and drops C because it has no "=".
std::vector<TConnectionStringItem> ParseConnectionString(std::u16string_view text) {
  std::vector<TConnectionStringItem> items;
  std::size_t i = 0;
  const std::size_t n = text.size();
  while (i < n) {
    // The key, up to a single "=" ("==" is a literal "=").
    std::u16string key;
    bool hasValue = false;
    while (i < n && text[i] != u';') {
      if (text[i] == u'=') {
        if (i + 1 < n && text[i + 1] == u'=') {
          key += u'=';
          i += 2;
          continue;
        }
        hasValue = true;
        ++i;
        break;
      }
      key += text[i++];
    }
    if (!hasValue) {
      // At the end of the text this moves i past n, which ends the loop.
      ++i;  // past the ";" of an item without "="
      continue;
    }
    while (i < n && IsBlank(text[i])) ++i;
    std::u16string value;
    if (i < n && (text[i] == u'"' || text[i] == u'\'' || text[i] == u'{')) {
      // Braces close with "}", and a quote closes with the same quote.
      const char16_t close = text[i] == u'{' ? u'}' : text[i];
      ++i;
      while (i < n) {
        // An unterminated quote takes the rest of the text as the value.
        if (text[i] == close) {
          if (i + 1 < n && text[i + 1] == close) {
            value += close;
            i += 2;
            continue;
          }
          ++i;
          break;
        }
        value += text[i++];
      }
      // Anything between the closing quote and the next ";" is dropped.
      while (i < n && text[i] != u';') ++i;
    } else {
      while (i < n && text[i] != u';') value += text[i++];
      // Only unquoted values are trimmed; quoted ones keep their blanks.
      value = Trim(value);
    }
    ++i;  // past the ";"
    key = Trim(key);
    // A key that is empty after trimming, as in "=x", is dropped.
    if (!key.empty()) items.push_back({std::move(key), std::move(value)});
  }
  return items;
}

std::optional<std::u16string> FindConnectionValue(const std::vector<TConnectionStringItem>& items,
                                                  std::initializer_list<std::u16string_view> keys) {
  // Scanning backwards makes the last matching item win: with keys {Server, Host},
  // "Server=a;Host=b" gives b.
  for (auto it = items.rbegin(); it != items.rend(); ++it) {
    for (std::u16string_view key : keys) {
      if (SameText(it->Key, key)) return it->Value;
    }
  }
  return std::nullopt;
}

TDatabaseFileFormat DetectDatabaseFile(std::string_view header) {
  using namespace std::string_view_literals;
  // The compare covers 16 bytes including the trailing NUL; a shorter header gives a shorter
  // substring and never matches.
  if (header.substr(0, 16) == "SQLite format 3\0"sv) return TDatabaseFileFormat::SQLite;
  // A header under 19 bytes yields an empty view, which never matches either Jet name.
  const std::string_view jet = header.size() >= 19 ? header.substr(4, 15) : std::string_view();
  if (header.substr(0, 4) == "\0\1\0\0"sv && (jet == "Standard Jet DB" || jet == "Standard ACE DB")) {
    return TDatabaseFileFormat::Jet;
  }
  return TDatabaseFileFormat::Unknown;
}

std::optional<std::string> ReadFileHeader(const std::string& path) {
  return ReadWholeFile(path, 32);
}

// Checks line by line. Leading and trailing spaces and tabs, and a trailing CR, are dropped, and
// only a line that is wholly "[name]" counts. "[mdbtools]" matches MDBTools, but "[MDBTools] x"
// does not.
bool OdbcIniHasDriver(std::string_view iniText, std::string_view driver) {
  std::size_t pos = 0;
  while (pos < iniText.size()) {
    std::size_t end = iniText.find('\n', pos);
    if (end == std::string_view::npos) end = iniText.size();
    std::string_view line = iniText.substr(pos, end - pos);
    pos = end + 1;
    while (!line.empty() && (line.front() == ' ' || line.front() == '\t')) line.remove_prefix(1);
    while (!line.empty() && (line.back() == ' ' || line.back() == '\t' || line.back() == '\r')) {
      line.remove_suffix(1);
    }
    if (line.size() >= 2 && line.front() == '[' && line.back() == ']' &&
        SameText(line.substr(1, line.size() - 2), driver)) {
      return true;
    }
  }
  return false;
}

std::string ResolveDatabasePath(std::u16string_view stored, const std::string& projectFolder) {
  // Only a leading backslash or dot makes a path relative; any other path is returned unchanged as
  // UTF-8.
  if (stored.empty() || (stored.front() != u'\\' && stored.front() != u'.')) {
    return ToUtf8(stored);
  }
  if (projectFolder.empty()) return {};
  // A dot-relative path is joined below the folder like a backslash one, never glued to the
  // folder's name.
  std::u16string relative;
  // ".\data\a.db" becomes "\.\data\a.db", which normalisation then treats like "\data\a.db".
  if (stored.front() != u'\\') relative = u"\\";
  relative.append(stored);
  std::string path =
      std::filesystem::path(ResolveStoredPath(projectFolder, relative)).lexically_normal().string();
  while (path.size() > 1 && path.back() == '/') path.pop_back();
  return path;
}

std::optional<std::u16string> ParseDataLinkFile(std::string_view bytes) {
  std::u16string text;
  // After an FF FE mark, each pair of bytes is one little-endian UTF-16 unit; an odd last byte is
  // ignored.
  if (bytes.size() >= 2 && static_cast<unsigned char>(bytes[0]) == 0xFF &&
      static_cast<unsigned char>(bytes[1]) == 0xFE) {
    for (std::size_t i = 2; i + 1 < bytes.size(); i += 2) {
      text += static_cast<char16_t>(static_cast<unsigned char>(bytes[i]) |
                                    (static_cast<unsigned char>(bytes[i + 1]) << 8));
    }
  } else {
    // A UTF-8 byte-order mark is skipped before decoding.
    if (bytes.substr(0, 3) == "\xEF\xBB\xBF") bytes.remove_prefix(3);
    text = FromUtf8(bytes);
  }
  std::size_t pos = 0;
  while (pos < text.size()) {
    std::size_t end = text.find_first_of(u"\r\n", pos);
    if (end == std::u16string::npos) end = text.size();
    const std::u16string line = Trim(std::u16string_view(text).substr(pos, end - pos));
    pos = end + 1;
    // The first line that is not blank, a section header or a comment is the result. For
    // "[oledb]", "; note", "Provider=x" that gives "Provider=x".
    if (line.empty() || line.front() == u'[' || line.front() == u';') continue;
    return line;
  }
  return std::nullopt;
}

TTranslation TranslateConnectionString(std::u16string_view text, const TTranslateEnvironment& env) {
  const std::vector<TConnectionStringItem> items = ParseConnectionString(text);
  auto value = [&](std::initializer_list<std::u16string_view> keys) {
    return FindConnectionValue(items, keys).value_or(std::u16string());
  };
  // Provider and driver are lower-cased once, for the Contains tests below.
  const std::u16string provider = LowerCase(value({u"Provider"}));
  const std::u16string driver = LowerCase(value({u"Driver"}));
  const bool hasDsn = FindConnectionValue(items, {u"DSN"}).has_value();
  TTranslation t;

  // PostgreSQL is tested before ODBC, so "Driver={PostgreSQL Unicode}" goes to QPSQL rather than
  // through the ODBC manager.
  const bool postgres = Contains(driver, u"postgres") || Contains(provider, u"postgres") ||
                        Contains(provider, u"pgnp") || Contains(provider, u"pgoledb");
  if (postgres) {
    TConnectionParams& p = t.Params;
    p.Driver = QStringLiteral("QPSQL");
    p.HostName = Q(value({u"Data Source", u"Server", u"Host", u"Servername"}));
    bool ok = false;
    const int port = Q(value({u"Port"})).trimmed().toInt(&ok);
    // A port that is not a number, or is outside 1 to 65535, becomes -1, the unset value.
    p.Port = ok && port > 0 && port < 65536 ? port : -1;
    p.DatabaseName = Q(value({u"Initial Catalog", u"Database", u"Location", u"DBName"}));
    p.UserName = Q(value({u"User ID", u"UID", u"User", u"Username", u"User Name"}));
    p.Password = Q(value({u"Password", u"PWD"}));
    return t;
  }
  // Any Driver or DSN item makes this an ODBC string.
  if (!driver.empty() || hasDsn) {
    // Handed to the ODBC driver manager as it is, less the item that only chose the provider.
    std::u16string odbc;
    for (const TConnectionStringItem& item : items) {
      if (SameText(item.Key, u"Provider")) continue;
      // Rebuilt from the parsed items, each re-quoted and ended by ";": DSN=x and PWD=a;b give
      // "DSN=x;PWD={a;b};".
      odbc.append(item.Key).append(1, u'=').append(OdbcValue(item.Value)).append(1, u';');
    }
    t.Params.Driver = QStringLiteral("QODBC");
    t.Params.DatabaseName = Q(odbc);
    return t;
  }
  const std::optional<std::u16string> source = FindConnectionValue(items, {u"Data Source"});
  // A file is assumed with no provider, or with a provider mentioning jet, ace or sqlite.
  const bool fileProvider = provider.empty() || Contains(provider, u"jet") ||
                            Contains(provider, u"ace") || Contains(provider, u"sqlite");
  if (source && !source->empty() && fileProvider) {
    t.Path = ResolveDatabasePath(*source, env.ProjectFolder);
    // An empty result from ResolveDatabasePath means a relative path met a project without a
    // folder.
    if (t.Path.empty()) {
      t.Path = ToUtf8(*source);
      t.Error = TTranslateError::NoProjectFolder;
    }
    return t;  // no driver yet: the file's bytes choose it
  }
  // Anything else, such as a provider without a Data Source, cannot be opened.
  t.Error = TTranslateError::UnknownProvider;
  return t;
}

namespace {

// A connection string, then the file it leaves for its bytes to choose the driver.
TTranslation TranslateStringAndFile(std::u16string_view text, const TTranslateEnvironment& env) {
  TTranslation t = TranslateConnectionString(text, env);
  // Only a string that resolved to a file path leaves the driver empty; those are then read for
  // their header.
  if (t.Error == TTranslateError::None && t.Params.Driver.isEmpty()) t = TranslateFile(t.Path, env);
  return t;
}

// The connection string of a data-link file. Its own "File Name=" is not followed.
TTranslation TranslateDataLink(const std::string& path, const TTranslateEnvironment& env) {
  TTranslation t;
  t.Path = path;
  const std::optional<std::string> bytes =
      IsRegularFile(path) ? ReadWholeFile(path, 1 << 20) : std::nullopt;
  if (!bytes) {
    t.Error = TTranslateError::FileNotFound;
    return t;
  }
  const std::optional<std::u16string> text = ParseDataLinkFile(*bytes);
  if (!text) {
    t.Error = TTranslateError::BadDataLinkFile;
    return t;
  }
  t = TranslateStringAndFile(*text, env);
  // UnknownProvider carries no path of its own, so the data-link file's path is put back for the
  // message.
  if (t.Error == TTranslateError::UnknownProvider) t.Path = path;
  return t;
}

}  // namespace

QString TimeoutOption(const QString& driver, std::int32_t seconds) {
  // Zero or a negative time-out adds nothing.
  if (seconds <= 0) return {};
  if (driver == u"QPSQL") return QStringLiteral("connect_timeout=%1").arg(seconds);
  if (driver == u"QSQLITE") {
    // SQLite wants milliseconds, capped at the largest 32-bit int: 30 seconds give
    // QSQLITE_BUSY_TIMEOUT=30000.
    const std::int64_t ms = std::min<std::int64_t>(std::int64_t{seconds} * 1000, 0x7FFFFFFF);
    return QStringLiteral("QSQLITE_BUSY_TIMEOUT=%1").arg(ms);
  }
  if (driver == u"QODBC") return QStringLiteral("SQL_ATTR_LOGIN_TIMEOUT=%1").arg(seconds);
  // Other drivers get no time-out option.
  return {};
}

TTranslation TranslateConnection(const TKsDBConnectionProps& props,
                                 const TTranslateEnvironment& env) {
  TTranslation t;
  std::u16string_view linkName;  // the data-link file named, if any
  std::optional<std::u16string> fileName;
  if (props.DBConnectionType == dctString) {
    // "File Name=" alone names a data-link file, as a stored data-link connection does.
    const auto items = ParseConnectionString(props.DBConnectionString);
    // "File Name" names a data-link file only when no Provider, Driver or DSN item is present as
    // well.
    fileName = FindConnectionValue(items, {u"File Name"});
    if (fileName && FindConnectionValue(items, {u"Provider", u"Driver", u"DSN"})) fileName.reset();
    if (fileName) {
      linkName = *fileName;
    } else {
      t = TranslateStringAndFile(props.DBConnectionString, env);
    }
  } else {
    linkName = props.DBConnectionString;
  }
  // This branch handles every non-string type, and strings that only name a data-link file.
  if (props.DBConnectionType != dctString || fileName) {
    t.Path = ResolveDatabasePath(linkName, env.ProjectFolder);
    if (t.Path.empty()) {
      t.Path = ToUtf8(linkName);
      t.Error = TTranslateError::NoProjectFolder;
      return t;
    }
    // The Access type reads the database file itself; every other file case reads it as a
    // data-link file.
    t = props.DBConnectionType == dctAccess ? TranslateFile(t.Path, env)
                                             : TranslateDataLink(t.Path, env);
  }
  if (t.Error == TTranslateError::None) {
    // The time-out is added only after a successful translation, with the driver now known.
    AddOption(t.Params.ConnectOptions, TimeoutOption(t.Params.Driver, props.ConnectionTimeout));
  }
  return t;
}

}  // namespace ks
