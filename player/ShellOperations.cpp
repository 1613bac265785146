/*
 * Finds which desktop entry opens a MIME type, a file or an address scheme, turns that entry's
 * Exec line into a command, and starts a command either detached or while a wait window shows.
 * Lookups read mimeapps.list files, applications folders and mimeinfo.cache under the XDG roots,
 * which come from the environment on each call unless OverrideXdgRoots has set them.
 * HandlerOfExactType walks the defaults, removed and added associations, then the cache, and
 * accepts only entries whose command resolves to an executable. StartCommand checks the program
 * and folder first and returns one of the shell result codes.
 */
#include "player/ShellOperations.h"

#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QLabel>
#include <QMimeDatabase>
#include <QPointer>
#include <QProcess>
#include <QScreen>
#include <QSet>
#include <QStandardPaths>
#include <QTextStream>
#include <QTimer>
#include <QUrl>
#include <QVBoxLayout>
#include <QWidget>

namespace ks {
namespace {

// ---- the XDG locations

std::optional<TXdgRoots>& Override() {
  // One set of roots for the whole process; an empty optional means the environment is read again
  // on each lookup.
  static std::optional<TXdgRoots> roots;
  return roots;
}

TXdgRoots Roots() { return Override() ? *Override() : XdgRootsFromEnvironment(); }

// The folders of applications' desktop entries, most important first.
QStringList ApplicationDirs() {
  QStringList dirs;
  for (const QString& d : Roots().DataDirs) dirs.push_back(d + "/applications");
  return dirs;
}

// The mimeapps.list files, most important first.
QStringList MimeAppsLists() {
  QStringList lists;
  for (const QString& d : Roots().ConfigDirs) lists.push_back(d + "/mimeapps.list");
  // Config dirs come before the applications folders, and the user's own dirs come first in each
  // group.
  for (const QString& d : ApplicationDirs()) lists.push_back(d + "/mimeapps.list");
  return lists;
}

// The desktop ids a key=value line of `section` lists for `mimeType` in an INI-like file.
QStringList IdsInSection(const QString& path, const QString& section, const QString& mimeType) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) return {};
  QTextStream in(&file);
  bool inSection = false;
  QStringList ids;
  while (!in.atEnd()) {
    const QString line = in.readLine().trimmed();
    if (line.isEmpty() || line.startsWith(u'#')) continue;
    if (line.startsWith(u'[')) {
      // Any section header ends the previous section; the match is exact, so "[Default
      // Applications]" matches but "[default applications]" does not.
      inSection = line == QLatin1Char('[') + section + QLatin1Char(']');
      continue;
    }
    if (!inSection) continue;
    const qsizetype eq = line.indexOf(u'=');
    if (eq < 0 || line.left(eq).trimmed() != mimeType) continue;
    // A value such as "a.desktop;b.desktop;" gives two ids, since empty parts are skipped.
    for (const QString& id : line.mid(eq + 1).split(u';', Qt::SkipEmptyParts))
      ids.push_back(id.trimmed());
  }
  return ids;
}

// The file of a desktop id: "foo.desktop" in an applications folder, or a prefix as a subfolder
// ("kde4-foo.desktop" as "kde4/foo.desktop").
QString DesktopEntryFile(const QString& id) {
  for (const QString& dir : ApplicationDirs()) {
    const QString direct = dir + QLatin1Char('/') + id;
    if (QFileInfo(direct).isFile()) return direct;
    QString nested = id;
    // Each dash is turned into a slash in turn, keeping earlier ones: "kde4-foo-bar.desktop" tries
    // "kde4/foo-bar.desktop", then "kde4/foo/bar.desktop". A leading dash is never replaced.
    for (qsizetype dash = nested.indexOf(u'-'); dash > 0; dash = nested.indexOf(u'-', dash + 1)) {
      nested[dash] = u'/';
      if (QFileInfo(dir + QLatin1Char('/') + nested).isFile())
        return dir + QLatin1Char('/') + nested;
    }
  }
  return {};
}

QString HandlerOfExactType(const QString& mimeType) {
  QSet<QString> removed;
  const QStringList lists = MimeAppsLists();
  auto firstUsable = [&removed](const QStringList& ids) -> QString {
    for (const QString& id : ids) {
      if (removed.contains(id)) continue;
      const QString file = DesktopEntryFile(id);
      // Usable means the entry file exists and has a runnable command, so hidden entries and
      // entries whose program cannot be found are passed over.
      if (!file.isEmpty() && !DesktopEntryCommand(file, {}).isEmpty()) return file;
    }
    return {};
  };
  for (const QString& list : lists) {
    const QString found =
        firstUsable(IdsInSection(list, QStringLiteral("Default Applications"), mimeType));
    if (!found.isEmpty()) return found;
    // Removals are gathered only after that list's defaults have been tried, so they hide ids in
    // later lists' defaults and in every added association and cache entry, but never in the same
    // list's defaults.
    for (const QString& id : IdsInSection(list, QStringLiteral("Removed Associations"), mimeType))
      removed.insert(id);
  }
  for (const QString& list : lists) {
    const QString found =
        firstUsable(IdsInSection(list, QStringLiteral("Added Associations"), mimeType));
    if (!found.isEmpty()) return found;
  }
  // The cache is the last resort, consulted folder by folder in the same order.
  for (const QString& dir : ApplicationDirs()) {
    const QString found =
        firstUsable(IdsInSection(dir + "/mimeinfo.cache", QStringLiteral("MIME Cache"), mimeType));
    if (!found.isEmpty()) return found;
  }
  return {};
}

// ---- the Exec= line

// The value of a key of the [Desktop Entry] group, with the string escapes undone.
QString EntryValue(const QString& desktopEntry, const QString& key) {
  QFile file(desktopEntry);
  if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) return {};
  QTextStream in(&file);
  bool mainGroup = false;
  while (!in.atEnd()) {
    const QString line = in.readLine();
    const QString trimmed = line.trimmed();
    if (trimmed.startsWith(u'[')) {
      mainGroup = trimmed == QStringLiteral("[Desktop Entry]");
      continue;
    }
    const qsizetype eq = line.indexOf(u'=');
    if (!mainGroup || eq < 0 || line.left(eq).trimmed() != key) continue;
    const QString raw = line.mid(eq + 1).trimmed();
    QString value;
    for (qsizetype i = 0; i < raw.size(); ++i) {
      // A backslash at the very end of the value is kept as it is.
      if (raw[i] != u'\\' || i + 1 == raw.size()) {
        value += raw[i];
        continue;
      }
      const QChar next = raw[++i];
      if (next == u's')
        value += u' ';
      else if (next == u'n')
        value += u'\n';
      else if (next == u't')
        value += u'\t';
      else if (next == u'r')
        value += u'\r';
      else if (next == u'\\')
        value += u'\\';
      else
        value += QString(u'\\') + next;  // kept for the quoting rules of Exec
    }
    // The first matching key of the group wins; later duplicates are ignored.
    return value;
  }
  return {};
}

// Exec's arguments: separated by spaces, double quotes group, and inside quotes a backslash
// makes the next ", `, $ or \ literal. False for an unterminated quote.
bool SplitExec(const QString& exec, QStringList& arguments) {
  QString current;
  bool inArgument = false;
  bool quoted = false;
  for (qsizetype i = 0; i < exec.size(); ++i) {
    const QChar c = exec[i];
    if (quoted) {
      if (c == u'\\' && i + 1 < exec.size() && QStringLiteral("\"`$\\").contains(exec[i + 1])) {
        current += exec[++i];
      } else if (c == u'"') {
        quoted = false;
      } else {
        current += c;
      }
    } else if (c == u'"') {
      // Opening a quote starts an argument, so "" yields an empty argument rather than nothing.
      quoted = true;
      inArgument = true;
    } else if (c == u' ' || c == u'\t') {
      if (inArgument) arguments.push_back(current);
      current.clear();
      inArgument = false;
    } else {
      current += c;
      inArgument = true;
    }
  }
  // An unterminated quote rejects the whole line, which DesktopEntryCommand turns into no command.
  if (quoted) return false;
  if (inArgument) arguments.push_back(current);
  return true;
}

// One argument with its field codes: %F and %U alone become all files; %f and %u the first
// file, %% a percent sign, the other codes nothing. An argument of codes that stand for nothing
// is left out.
void ExpandArgument(const QString& argument, const QStringList& files, QStringList& out) {
  // Only an argument that is exactly %F or %U expands to several arguments; "--x=%F" does not.
  if (argument == QStringLiteral("%F") || argument == QStringLiteral("%U")) {
    out += files;
    return;
  }
  QString expanded;
  bool onlyCodes = true;
  for (qsizetype i = 0; i < argument.size(); ++i) {
    if (argument[i] != u'%' || i + 1 == argument.size()) {
      expanded += argument[i];
      onlyCodes = false;
      continue;
    }
    const QChar code = argument[++i];
    if (code == u'%') {
      expanded += u'%';
      onlyCodes = false;
    } else if ((code == u'f' || code == u'u') && !files.isEmpty()) {
      expanded += files.front();
      onlyCodes = false;
    }
  }
  if (!onlyCodes) out.push_back(expanded);
}

// ---- the wait window

// "Please Wait..." while a started program runs: borderless, partly see-through, centred.
class TWaitWindow final : public QWidget {
 public:
  TWaitWindow() : QWidget(nullptr, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint) {
    // The fixed 207 x 30 size is what the centring below uses; the opacity is 200/255, about 78
    // percent.
    setFixedSize(207, 30);
    setWindowOpacity(200.0 / 255.0);
    auto* label = new QLabel(QStringLiteral("Please Wait..."), this);
    QFont font = label->font();
    font.setBold(true);
    label->setFont(font);
    label->setAlignment(Qt::AlignCenter);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(label);
    if (QScreen* screen = QGuiApplication::primaryScreen()) {
      const QRect r = screen->geometry();
      move(r.x() + (r.width() - width()) / 2, r.y() + (r.height() - height()) / 2);
    }
  }
};

}  // namespace

TXdgRoots XdgRootsFromEnvironment() {
  auto env = [](const char* name, const QString& fallback) {
    const QString value = qEnvironmentVariable(name);
    // An unset or empty variable takes the standard default; the home dir is always put ahead of
    // the system dirs.
    return value.isEmpty() ? fallback : value;
  };
  TXdgRoots roots;
  roots.ConfigDirs =
      QStringList{env("XDG_CONFIG_HOME", QDir::homePath() + "/.config")} +
      env("XDG_CONFIG_DIRS", QStringLiteral("/etc/xdg")).split(u':', Qt::SkipEmptyParts);
  roots.DataDirs = QStringList{env("XDG_DATA_HOME", QDir::homePath() + "/.local/share")} +
                   env("XDG_DATA_DIRS", QStringLiteral("/usr/local/share:/usr/share"))
                       .split(u':', Qt::SkipEmptyParts);
  return roots;
}

void OverrideXdgRoots(std::optional<TXdgRoots> roots) { Override() = std::move(roots); }

QString DesktopEntryForType(const QString& mimeType) {
  const QMimeDatabase db;
  QStringList types{mimeType};
  const QMimeType type = db.mimeTypeForName(mimeType);
  if (type.isValid()) {
    // For an alias, the canonical name is tried right after the given one, then every ancestor, so
    // a type with no handler of its own can use its parent's, for example text/plain.
    if (type.name() != mimeType) types.push_back(type.name());  // an alias
    types += type.allAncestors();
  }
  for (const QString& t : types) {
    const QString entry = HandlerOfExactType(t);
    if (!entry.isEmpty()) return entry;
  }
  return {};
}

QString DesktopEntryForFile(const QString& path) {
  const QFileInfo info(path);
  // Directories are looked up as inode/directory, since mimeTypeForFile could not give that type
  // for them.
  if (info.isDir()) return DesktopEntryForType(QStringLiteral("inode/directory"));
  return DesktopEntryForType(QMimeDatabase().mimeTypeForFile(info).name());
}

QString DesktopEntryForAddress(const QString& address) {
  const QString scheme = QUrl(address).scheme().toLower();
  // A string without a scheme, a plain path for example, finds no handler.
  if (scheme.isEmpty()) return {};
  return DesktopEntryForType("x-scheme-handler/" + scheme);
}

QStringList DesktopEntryCommand(const QString& desktopEntry, const QStringList& files) {
  if (EntryValue(desktopEntry, QStringLiteral("Hidden")) == QStringLiteral("true")) return {};
  QStringList split;
  if (!SplitExec(EntryValue(desktopEntry, QStringLiteral("Exec")), split) || split.isEmpty())
    return {};
  QString program = split.front();
  // A relative program name is looked up on PATH; a name that is not found becomes empty and gives
  // no command.
  if (!QDir::isAbsolutePath(program)) program = QStandardPaths::findExecutable(program);
  if (program.isEmpty() || !QFileInfo(program).isExecutable()) return {};
  QStringList command{program};
  // Field codes are expanded only in the arguments, never in the program.
  for (qsizetype i = 1; i < split.size(); ++i) ExpandArgument(split[i], files, command);
  return command;
}

std::int32_t StartFailureCode(const QString& program) {
  const QFileInfo info(program);
  // A missing program is told apart by its folder: kShellFileNotFound when the folder exists,
  // kShellPathNotFound when it does not.
  if (!info.exists()) return info.absoluteDir().exists() ? kShellFileNotFound : kShellPathNotFound;
  if (info.isDir() || !info.isExecutable()) return kShellAccessDenied;
  return 0;
}

std::int32_t StartCommand(const QStringList& command, const QString& folder, bool wait) {
  if (command.isEmpty()) return kShellFileNotFound;
  // The program is checked before the folder, so a bad program and a bad folder together report
  // the program's failure.
  if (const std::int32_t failure = StartFailureCode(command.front())) return failure;
  if (!folder.isEmpty() && !QFileInfo(folder).isDir()) return kShellPathNotFound;
  const QStringList arguments = command.mid(1);
  if (!wait)
    return QProcess::startDetached(command.front(), arguments, folder) ? kShellOk
                                                                       : kShellAccessDenied;
  QProcess process;
  process.setProgram(command.front());
  process.setArguments(arguments);
  if (!folder.isEmpty()) process.setWorkingDirectory(folder);
  // The child's output goes straight to the player's own stdout and stderr.
  process.setProcessChannelMode(QProcess::ForwardedChannels);
  std::int32_t result = kShellWaitedOk;
  TWaitWindow window;
  QEventLoop loop;
  // finished is connected before the start, so even a program that ends at once ends the loop.
  QObject::connect(&process, &QProcess::finished, &loop, &QEventLoop::quit);
  // The program starts once the window shows; the windows answer while it runs, and the loop
  // ends with it (or with the application).
  QTimer::singleShot(10, &window, [&] {
    process.start();
    // waitForStarted blocks until the process starts or fails; on a failure finished may not come,
    // so the loop is quit here.
    if (!process.waitForStarted()) {
      result = kShellAccessDenied;
      loop.quit();
    }
  });
  window.show();
  loop.exec();
  // kShellWaitedOk is returned whatever exit code the program had; only a failed start changes the
  // result.
  return result;
}

}  // namespace ks
