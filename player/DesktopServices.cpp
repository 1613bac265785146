/*
 * Answers the interpreter's desktop requests: it starts programs and opens documents through the
 * desktop's MIME handlers, finds and raises this application's top-level windows by numbers it
 * hands out, runs Qt's standard dialogs, and reports facts about the machine. Sound goes to the
 * plugged ISoundServices. Object commands and live values go to each IObjectServices in the order
 * added, and the first that takes the request wins. The free functions convert stored dialog
 * filters, colours, fonts and kernel release strings into their Qt or numeric forms. Whatever is
 * unavailable is noted on stderr rather than shown to the user.
 */
#include "player/DesktopServices.h"

#include <pwd.h>
#include <sys/utsname.h>
#include <unistd.h>

#include <QApplication>
#include <QColorDialog>
#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QFontDialog>
#include <QProcess>
#include <QStandardPaths>
#include <QSysInfo>
#include <QUrl>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <utility>

#include "core/model/Clock.h"
#include "render/Color.h"
#include "render/Font.h"

namespace ks {
namespace {

QString Text(std::u16string_view s) {
  // The explicit length means the view needs no terminating null.
  return QString::fromUtf16(s.data(), static_cast<qsizetype>(s.size()));
}

std::u16string Stored(const QString& s) { return s.toStdU16String(); }

// An address for the desktop's handler ("https://...", "mailto:..."): a scheme of two letters or
// more, and no local file of that name.
bool IsAddress(const QString& name) {
  const QUrl url(name);
  // A one-letter scheme, as in the drive path "C:/x", is not an address. An existing file whose
  // name parses as a URL is treated as a file.
  return url.isValid() && url.scheme().size() > 1 && !QFileInfo::exists(name);
}

QFileInfo Resolve(const QString& name, const QString& folder) {
  // A relative name is taken against the folder. An absolute name, or any name when no folder is
  // given, is used as it stands.
  if (QDir::isRelativePath(name) && !folder.isEmpty()) return QFileInfo(QDir(folder), name);
  return QFileInfo(name);
}

// A file that runs by itself: executable, and a binary or a script. Files on drives that mark
// everything executable (a published USB stick) are documents when they are neither.
bool IsProgram(const QFileInfo& info) {
  if (!info.isFile() || !info.isExecutable()) return false;
  QFile file(info.absoluteFilePath());
  if (!file.open(QIODevice::ReadOnly)) return false;
  // Reads the first four bytes and checks them for the ELF magic or a "#!" script line. A shorter
  // file can only match "#!".
  const QByteArray head = file.read(4);
  return head.startsWith("\x7f" "ELF") || head.startsWith("#!");
}

bool OpenWithDesktop(const QUrl& url) { return QDesktopServices::openUrl(url); }

}  // namespace

TDesktopServices::TDesktopServices(const TKsContext& context)
    : context_(context),
      random_(static_cast<std::uint64_t>(
          std::chrono::steady_clock::now().time_since_epoch().count())) {}

TDesktopServices::~TDesktopServices() = default;

void TDesktopServices::NotAvailable(const QString& what) {
  // Goes to stderr only; the user sees nothing.
  std::fprintf(stderr, "%s is not available in this player.\n", qPrintable(what));
}

// ---- programs and documents

std::int32_t TDesktopServices::ShellExecute(std::u16string_view verb, std::u16string_view file,
                                            std::u16string_view parameters,
                                            std::u16string_view folder, std::int32_t /*showCode*/,
                                            bool wait) {
  const QString how = Text(verb).trimmed().toLower();
  const QString name = Text(file);
  const QString dir = Text(folder);
  // The code returned when nothing can open the target differs when the caller waits.
  const std::int32_t noAssociation = wait ? kShellWaitNoAssociation : kShellNoAssociation;
  // An empty name fails before any verb is examined.
  if (name.isEmpty()) return kShellFileNotFound;
  // What the desktop's associations name for a file, folder or address; without one, an address
  // or folder not waited for still goes to the desktop's own opener.
  auto openWithHandler = [&](const QString& handler, const QString& target, bool isUrl) {
    const QStringList command =
        handler.isEmpty() ? QStringList() : DesktopEntryCommand(handler, {target});
    if (!command.isEmpty()) return StartCommand(command, dir, wait);
    // With no command, a file, or any target that is waited for, reports no association. Only an
    // address that is not waited for falls back to QDesktopServices.
    if (wait || !isUrl) return noAssociation;
    return OpenWithDesktop(QUrl(target)) ? kShellOk : noAssociation;
  };
  // An empty verb means "open". "explore" shares this branch, but only "open" searches the path
  // and opens files.
  const bool open = how.isEmpty() || how == QStringLiteral("open");
  if (open || how == QStringLiteral("explore")) {
    if (IsAddress(name)) return openWithHandler(DesktopEntryForAddress(name), name, true);
    const QFileInfo info = Resolve(name, dir);
    if (!info.exists()) {
      // A program named without a folder is looked for on the search path.
      const QString program =
          open && !name.contains(u'/') ? QStandardPaths::findExecutable(name) : QString();
      // StartFailureCode chooses the error from the missing path.
      if (program.isEmpty()) return StartFailureCode(info.absoluteFilePath());
      return StartCommand(QStringList{program} + QProcess::splitCommand(Text(parameters)), dir,
                          wait);
    }
    if (info.isDir()) {
      const QString path = info.absoluteFilePath();
      const QString handler = DesktopEntryForFile(path);
      if (!handler.isEmpty()) return openWithHandler(handler, path, false);
      // A folder without a handler is not opened when the caller waits.
      if (wait) return noAssociation;
      return OpenWithDesktop(QUrl::fromLocalFile(path)) ? kShellOk : noAssociation;
    }
    // "explore" opens nothing but folders and addresses.
    if (!open) return noAssociation;
    if (IsProgram(info))
      return StartCommand(
          QStringList{info.absoluteFilePath()} + QProcess::splitCommand(Text(parameters)),
          dir.isEmpty() ? info.absolutePath() : dir, wait);
    // Any other file goes to the handler of its type.
    return openWithHandler(DesktopEntryForFile(info.absoluteFilePath()), info.absoluteFilePath(),
                           false);
  }
  if (how == QStringLiteral("print")) {
    const QFileInfo info = Resolve(name, dir);
    if (!info.isFile()) return StartFailureCode(info.absoluteFilePath());
    // lp is looked up on PATH and given only the file's absolute path.
    const QString lp = QStandardPaths::findExecutable(QStringLiteral("lp"));
    if (lp.isEmpty()) return noAssociation;
    return StartCommand({lp, info.absoluteFilePath()}, dir, wait);
  }
  // Any other verb has no association.
  return noAssociation;
}

std::u16string TDesktopServices::FindExecutable(std::u16string_view file,
                                                std::u16string_view folder) {
  const QFileInfo info = Resolve(Text(file), Text(folder));
  if (!info.isFile()) return {};
  const QString handler = DesktopEntryForFile(info.absoluteFilePath());
  // The handler's command is built with no target; its first element is the program. The answer is
  // empty when the file is missing or has no handler.
  const QStringList command = handler.isEmpty() ? QStringList() : DesktopEntryCommand(handler, {});
  return command.isEmpty() ? std::u16string() : Stored(command.front());
}

// ---- windows

std::int32_t TDesktopServices::FindWindow(std::u16string_view caption) {
  const QString title = Text(caption);
  // Takes the first visible top-level widget whose title matches exactly.
  for (QWidget* w : QApplication::topLevelWidgets()) {
    if (!w->isVisible() || w->windowTitle() != title) continue;
    // A window found before keeps its number. A new one is appended, so numbers start at 1: the
    // first window found is 1, the next distinct one 2.
    for (std::size_t i = 0; i < handles_.size(); ++i)
      if (handles_[i] == w) return static_cast<std::int32_t>(i + 1);
    handles_.emplace_back(w);
    return static_cast<std::int32_t>(handles_.size());
  }
  return 0;
}

void TDesktopServices::SetForegroundWindow(std::int32_t handle) {
  // Numbers out of range are ignored, and so are windows since destroyed, whose QPointer reads
  // null.
  if (handle < 1 || static_cast<std::size_t>(handle) > handles_.size()) return;
  QWidget* w = handles_[static_cast<std::size_t>(handle - 1)];
  if (!w) return;
  // Only the minimized flag is cleared; a maximized state survives.
  w->setWindowState(w->windowState() & ~Qt::WindowMinimized);
  w->show();
  w->raise();
  w->activateWindow();
}

void TDesktopServices::MinimizeApplication() {
  for (QWidget* w : QApplication::topLevelWidgets())
    if (w->isVisible()) w->setWindowState(w->windowState() | Qt::WindowMinimized);
}

void TDesktopServices::RestoreApplication() {
  for (QWidget* w : QApplication::topLevelWidgets())
    if (w->isVisible() && w->isMinimized()) w->setWindowState(w->windowState() & ~Qt::WindowMinimized);
}

// ---- sound and object services

void TDesktopServices::AddObjectServices(IObjectServices* services) {
  // Null providers are skipped.
  if (services) objectServices_.push_back(services);
}

void TDesktopServices::PlaySound(int channel, std::u16string_view file, bool loop) {
  if (sound_) {
    sound_->PlaySound(channel, file, loop);
    return;
  }
  // Sound fails silently in the player; the missing layer is noted once for whoever looks.
  if (!std::exchange(soundNoted_, true)) NotAvailable(QStringLiteral("Sound"));
}

void TDesktopServices::StopSound(int channel) {
  // Without sound services, stopping does nothing.
  if (sound_) sound_->StopSound(channel);
}

bool TDesktopServices::ObjectCommand(TCommandType command, TKsObject& object,
                                     std::int32_t operation) {
  for (IObjectServices* services : objectServices_)
    if (services->ObjectCommand(command, object, operation)) return true;
  // The note gives the command as a number and names the object.
  NotAvailable(QStringLiteral("The service of command %1 for \"%2\"")
                   .arg(int(command))
                   .arg(Text(object.ObjectName)));
  return false;
}

std::optional<TKsValue> TDesktopServices::ReadLiveValue(TKsObject& object,
                                                         std::u16string_view property,
                                                         TValueKind wanted) {
  for (IObjectServices* services : objectServices_)
    if (std::optional<TKsValue> value = services->ReadLiveValue(object, property, wanted))
      return value;
  return std::nullopt;
}

bool TDesktopServices::WriteLiveValue(TKsObject& object, std::u16string_view property,
                                      const TKsValue& value) {
  for (IObjectServices* services : objectServices_)
    if (services->WriteLiveValue(object, property, value)) return true;
  return false;
}

// ---- dialogs

bool TDesktopServices::FileDialog(TFileDialogKind kind, std::u16string_view filter,
                                  std::u16string& fileName) {
  const QString qtFilter = QtFileFilter(filter, kind);
  // The current file name seeds the dialog's starting path.
  const QString start = Text(fileName);
  const bool opening = kind == TFileDialogKind::Open || kind == TFileDialogKind::OpenPicture;
  const QString chosen = opening ? QFileDialog::getOpenFileName(nullptr, {}, start, qtFilter)
                                 : QFileDialog::getSaveFileName(nullptr, {}, start, qtFilter);
  // A cancelled dialog returns an empty name, so false comes back and fileName is unchanged.
  if (chosen.isEmpty()) return false;
  fileName = Stored(chosen);
  return true;
}

bool TDesktopServices::ColorDialog(TColor& color) {
  const QColor chosen = QColorDialog::getColor(ToQColor(color));
  // A cancelled colour dialog returns an invalid colour.
  if (!chosen.isValid()) return false;
  color = ToStoredColor(chosen);
  return true;
}

bool TDesktopServices::FontDialog(TFont& font) {
  bool ok = false;
  const QFont chosen = QFontDialog::getFont(&ok, ToQFont(font));
  if (!ok) return false;
  // The previous font is passed so the fields the dialog does not set carry over.
  font = ToStoredFont(chosen, font);
  return true;
}

bool TDesktopServices::SelectDirectory(std::u16string& folder, bool /*offerNewFolder*/) {
  // Qt's folder dialog always offers a new folder.
  const QString chosen = QFileDialog::getExistingDirectory(nullptr, {}, Text(folder));
  if (chosen.isEmpty()) return false;
  // On this platform the native separator is '/', so the path is unchanged.
  folder = Stored(QDir::toNativeSeparators(chosen));
  return true;
}

// ---- facts

TDateTime TDesktopServices::Now() { return NowDateTime(); }

double TDesktopServices::Random() {
  // Uniform in [0, 1).
  return std::uniform_real_distribution<double>(0.0, 1.0)(random_);
}

std::u16string TDesktopServices::UserName() {
  // $USER comes first. When it is unset the password entry of the real user id is used, and the
  // result is empty when neither is found.
  const QString user = qEnvironmentVariable("USER");
  if (!user.isEmpty()) return Stored(user);
  if (const passwd* pw = getpwuid(getuid())) return Stored(QString::fromLocal8Bit(pw->pw_name));
  return {};
}

void TDesktopServices::OsVersion(std::int32_t& major, std::int32_t& minor, std::int32_t& build) {
  utsname name{};
  // If uname fails, an empty release is parsed and all three numbers are 0.
  ParseKernelRelease(uname(&name) == 0 ? name.release : "", major, minor, build);
}

bool TDesktopServices::Is64Bit() {
  // True for names such as "x86_64" or "arm64".
  return QSysInfo::currentCpuArchitecture().contains(QStringLiteral("64"));
}

std::vector<std::u16string> TDesktopServices::CommandLine() {
  std::vector<std::u16string> line;
  // Without a Qt application instance, only the project file name is returned.
  if (!QCoreApplication::instance()) {
    line.push_back(Stored(QString::fromStdString(context_.ProjectFileName)));
    return line;
  }
  const QStringList args = QCoreApplication::arguments();
  // The absolute application path replaces argv[0], followed by the remaining arguments.
  line.push_back(Stored(QCoreApplication::applicationFilePath()));
  for (qsizetype i = 1; i < args.size(); ++i) line.push_back(Stored(args[i]));
  return line;
}

// ---- conversions

QString QtFileFilter(std::u16string_view filter, TFileDialogKind kind) {
  if (filter.empty()) {
    const QString all = QStringLiteral("All files (*)");
    if (kind == TFileDialogKind::OpenPicture || kind == TFileDialogKind::SavePicture)
      return QStringLiteral("Pictures (*.bmp *.jpg *.jpeg *.png *.gif *.ico);;") + all;
    return all;
  }
  // The stored filter alternates description and patterns separated by '|', so it is read in
  // pairs.
  const QStringList parts = Text(filter).split(u'|');
  QStringList entries;
  for (qsizetype i = 0; i < parts.size(); i += 2) {
    QString description = parts[i].trimmed();
    QStringList patterns;
    // A trailing description with no pattern part gets "*" below.
    if (i + 1 < parts.size())
      for (const QString& p : parts[i + 1].split(u';', Qt::SkipEmptyParts))
        patterns << (p.trimmed() == QStringLiteral("*.*") ? QStringLiteral("*") : p.trimmed());
    if (patterns.isEmpty()) patterns << QStringLiteral("*");
    // A parenthesised part that ends the description is dropped, because Qt reads patterns from
    // there. For example, "Images|*.png;*.jpg" becomes "Images (*.png *.jpg)".
    if (description.endsWith(u')')) {
      const qsizetype open = description.lastIndexOf(u'(');
      if (open >= 0) description = description.left(open).trimmed();
    }
    // Trimming turns an empty description's " (*)" into "(*)".
    entries << (description + QStringLiteral(" (") + patterns.join(u' ') + u')').trimmed();
  }
  return entries.join(QStringLiteral(";;"));
}

TColor ToStoredColor(const QColor& color) {
  const QColor rgb = color.toRgb();
  // Red goes in the low byte, then green, then blue. For example, QColor(255, 128, 0) gives 255 +
  // 128*256 = 33023. toRgb first converts colours given in other specs.
  return static_cast<TColor>(rgb.red() | (rgb.green() << 8) | (rgb.blue() << 16));
}

TFont ToStoredFont(const QFont& font, const TFont& previous) {
  TFont stored = previous;
  stored.Name = Stored(font.family());
  // The point size is preferred. A pixel size is converted at 96 dpi: 16 px gives 16*72/96 = 12
  // points. When neither is positive, the previous size stays.
  if (font.pointSizeF() > 0)
    stored.Size = static_cast<std::int32_t>(std::lround(font.pointSizeF()));
  else if (font.pixelSize() > 0)
    stored.Size = static_cast<std::int32_t>(std::lround(font.pixelSize() * 72.0 / 96.0));
  // The style is rebuilt from scratch, so flags from `previous` do not carry over.
  TFontStyles style;
  if (font.bold()) style.Include(fsBold);
  if (font.italic()) style.Include(fsItalic);
  if (font.underline()) style.Include(fsUnderline);
  if (font.strikeOut()) style.Include(fsStrikeOut);
  stored.Style = style;
  return stored;
}

void ParseKernelRelease(const std::string& release, std::int32_t& major, std::int32_t& minor,
                        std::int32_t& build) {
  major = minor = build = 0;
  int parts[3] = {0, 0, 0};
  // %9d caps each field at nine digits so it fits an int. Reading stops at the first mismatch:
  // "5.15" gives 5, 15, 0. An empty text makes sscanf return EOF, so all three stay 0.
  const int read = std::sscanf(release.c_str(), "%9d.%9d.%9d", &parts[0], &parts[1], &parts[2]);
  if (read >= 1) major = parts[0];
  if (read >= 2) minor = parts[1];
  if (read >= 3) build = parts[2];
}

}  // namespace ks
