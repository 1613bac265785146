/*
 * Reads and writes the start files at a medium's root. autorun.inf goes through TIniFile in the
 * section "autorun", autorun.sh is written atomically with mode 0755, and the icon is copied into
 * place. After a build, WriteMediumStartFiles writes "open" only when the build did not, and then
 * writes the script. Failures are reported through errno so callers can show the system's reason.
 */
#include "publish/AutorunFiles.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "core/platform/FileIo.h"
#include "core/platform/IniFile.h"
#include "core/text/Utf.h"

namespace ks {

TAutorunInfo ReadAutorun(const std::string& folder) {
  const TIniFile ini(PathBelow(folder, kAutorunInf));
  // A missing file or missing key gives the empty default.
  return {ini.ReadString(u"autorun", u"label", u""), ini.ReadString(u"autorun", u"icon", u"")};
}

bool WriteAutorunValue(const std::string& folder, std::u16string_view key,
                       std::u16string_view value) {
  // Each call opens the file anew, so writing several keys means one read and write per key.
  TIniFile ini(PathBelow(folder, kAutorunInf));
  return ini.WriteString(u"autorun", key, value);
}

// For the program it's.bin the script runs exec ./'it'\''s.bin "$@". The dirname step makes it
// work from any current folder, and "$@" passes the script's arguments on.
std::string AutostartScriptText(const std::string& program) {
  // Single quotes keep every byte but the quote itself, which closes, is escaped and reopens.
  std::string quoted = "'";
  for (char c : program) {
    if (c == '\'')
      quoted += "'\\''";
    else
      quoted += c;
  }
  quoted += "'";
  return "#!/bin/sh\n"
         "# Offered by the desktop when this medium is inserted: starts the program beside it.\n"
         "cd \"$(dirname \"$0\")\" && exec ./" +
         quoted + " \"$@\"\n";
}

bool WriteAutostartScript(const std::string& folder, const std::string& program) {
  return WriteFileAtomically(PathBelow(folder, kAutostartScript), AutostartScriptText(program),
                             0755);
}

bool WriteMediumStartFiles(const std::string& folder, const std::string& program,
                           bool openWritten) {
  if (!openWritten) {
    // errno is cleared first so that a failure which sets no errno is reported as EINVAL rather
    // than a stale value. This keeps the promise that errno is set on failure.
    errno = 0;
    if (!WriteAutorunValue(folder, u"open", FromUtf8(program))) {
      if (errno == 0) errno = EINVAL;
      return false;
    }
  }
  return WriteAutostartScript(folder, program);
}

bool CopyAutorunIcon(const std::string& icon, const std::string& folder) {
  const std::string target = PathBelow(folder, kAutorunIcon);
  const int from = ::open(icon.c_str(), O_RDONLY | O_CLOEXEC);
  if (from < 0) return false;
  struct stat source {}, existing {};
  // A source that is not a regular file, such as a folder or a device, is refused with EINVAL. The
  // error is saved before close so that close cannot overwrite it.
  if (::fstat(from, &source) != 0 || !S_ISREG(source.st_mode)) {
    const int error = S_ISREG(source.st_mode) ? errno : EINVAL;
    ::close(from);
    errno = error;
    return false;
  }
  // stat follows symbolic links, and the same device and inode mean the same file. A link to the
  // icon, or the icon itself, is therefore left alone instead of being copied onto itself.
  if (::stat(target.c_str(), &existing) == 0 && existing.st_dev == source.st_dev &&
      existing.st_ino == source.st_ino) {
    ::close(from);
    return true;
  }
  TReplacementFile out(target, 0644);
  bool readFailed = false;
  // If the target could not be opened, no copy is made and the opening error is kept.
  int error = out.Ok() ? CopyFileContents(from, out.Fd(), readFailed) : out.Errno();
  ::close(from);
  // The error is set after Discard so that its calls cannot replace the error that is reported.
  if (error == 0 && !out.Commit()) error = out.Errno();
  if (error != 0) {
    out.Discard();
    errno = error;
    return false;
  }
  return true;
}

}  // namespace ks
