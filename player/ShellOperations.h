#pragma once
// What the desktop does with a program, a document, a folder or an address: the handler of a
// file's type from the XDG MIME associations (mimeapps.list and the applications' desktop
// entries), its Exec= line turned into an argument list (no shell ever runs), the result codes of
// the original platform emulated from what the file system says, and starting a program with the
// wait window while the application's windows stay responsive.
#include <QString>
#include <QStringList>
#include <cstdint>
#include <optional>

namespace ks {

// Result codes of the shell operations (above 32 is success).
inline constexpr std::int32_t kShellOk = 42;
inline constexpr std::int32_t kShellFileNotFound = 2;
inline constexpr std::int32_t kShellPathNotFound = 3;
inline constexpr std::int32_t kShellAccessDenied = 5;
inline constexpr std::int32_t kShellNoAssociation = 31;
// Waiting for a document that no program opens.
inline constexpr std::int32_t kShellWaitNoAssociation = 1155;
// A waited program ran and ended.
inline constexpr std::int32_t kShellWaitedOk = 33;

// Where the associations and desktop entries are looked for, most important first: the user's
// folder, then the system's ones (XDG_CONFIG_HOME then XDG_CONFIG_DIRS; XDG_DATA_HOME then
// XDG_DATA_DIRS).
struct TXdgRoots {
  QStringList ConfigDirs;
  QStringList DataDirs;
};
// From the environment, with the standard defaults.
TXdgRoots XdgRootsFromEnvironment();
// Points the lookups at other folders (a test's own desktop); nullopt goes back to the
// environment, read at each call.
void OverrideXdgRoots(std::optional<TXdgRoots> roots);

// The desktop entry (.desktop file) of the default handler of a MIME type, or empty:
// mimeapps.list's default
// applications first, then its added associations, then the installed applications' cache
// (mimeinfo.cache), skipping removed associations and entries that do not exist; a type without
// a handler takes its parent type's (a shell script's is text's).
QString DesktopEntryForType(const QString& mimeType);
// The same for a file, by its content and name, or for an address ("x-scheme-handler/https").
QString DesktopEntryForFile(const QString& path);
QString DesktopEntryForAddress(const QString& address);

// The argument list (program first) of a desktop entry's Exec= line for the given files or
// addresses: quoting as the desktop entry format has it, %f and %u the first file, %F and %U all
// of them, %% a percent sign, %i, %c and %k and the deprecated codes dropped; without a file
// code the files are not passed. The program is looked up on the search path when it is a bare
// name. Empty when the entry has no usable Exec= line or its program is missing.
QStringList DesktopEntryCommand(const QString& desktopEntry, const QStringList& files);

// Why a program cannot start, as the original platform's code: the file missing (2), its folder
// missing (3), or not allowed to run (5); 0 when nothing stands in the way.
std::int32_t StartFailureCode(const QString& program);

// Starts `command` (program first) in `folder`: without waiting, detached; with waiting, shows
// the "Please Wait..." window, starts the program 10 ms after the window shows and returns when
// the program has ended, with the application's windows answering meanwhile (a second wait may
// run inside the first). kShellOk or kShellWaitedOk, or the code of StartFailureCode (5 when the
// program would not start for another reason).
std::int32_t StartCommand(const QStringList& command, const QString& folder, bool wait);

}  // namespace ks
