#include "core/project/Executable.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <filesystem>
#include <limits>
#include <system_error>
#include <thread>
#include <vector>

#include "core/model/Clock.h"
#include "core/platform/FileIo.h"
#include "core/platform/IniFile.h"
#include "core/platform/ProjectPaths.h"
#include "core/platform/VersionBlock.h"
#include "core/report/Messages.h"
#include "core/stream/StreamError.h"
#include "core/stream/StreamWriter.h"
#include "core/text/Utf.h"

namespace ks {

namespace {

constexpr std::uint64_t kTrailerHeadBytes = 16;  // magic, reserved, build time
constexpr std::uint64_t kMaxPosition = std::numeric_limits<std::int32_t>::max();
constexpr std::u16string_view kBuildTitle = u"Build Application";

bool IsTransient(int errnum) {
  return errnum == ETXTBSY || errnum == EBUSY || errnum == EAGAIN || errnum == EINTR;
}

// Opens with retries while the error can pass; -1 with errno set when it does not.
int OpenWithRetry(const std::string& path, int flags, TFileRetry retry) {
  int error = 0;
  for (int attempt = 0; attempt < std::max(retry.Attempts, 1); ++attempt) {
    if (attempt > 0) std::this_thread::sleep_for(std::chrono::milliseconds(retry.DelayMs));
    const int fd = ::open(path.c_str(), flags | O_CLOEXEC);
    if (fd >= 0) return fd;
    error = errno;
    if (!IsTransient(error)) break;
  }
  errno = error;
  return -1;
}

std::u16string SystemText(int errnum) {
  return FromUtf8(std::generic_category().message(errnum > 0 ? errnum : EIO));
}

void InvalidFormat() {
  ShowMessageBox(u"File Format", u"Invalid file format.", TMessageIcon::Information);
}

bool SameFile(const std::string& a, const std::string& b) {
  struct stat sa {}, sb {};
  return !a.empty() && !b.empty() && ::stat(a.c_str(), &sa) == 0 && ::stat(b.c_str(), &sb) == 0 &&
         sa.st_dev == sb.st_dev && sa.st_ino == sb.st_ino;
}

std::u16string TrimBlanks(std::u16string_view s) {
  const auto blank = [](char16_t c) { return c == u' ' || c == u'\t'; };
  while (!s.empty() && blank(s.front())) s.remove_prefix(1);
  while (!s.empty() && blank(s.back())) s.remove_suffix(1);
  return std::u16string(s);
}

void ShowBuildMessage(const std::u16string& text) {
  ShowMessageBox(kBuildTitle, text, TMessageIcon::Information);
}

// "\"PATH\" could not be read: ERROR" (or written).
void ShowFileMessage(const std::string& path, std::u16string_view what, int errnum) {
  std::u16string text = u"\"";
  text += FromUtf8(path);
  text += u"\" could not be ";
  text += what;
  text += u": ";
  text += SystemText(errnum);
  ShowBuildMessage(text);
}

// Whether the application at `target` may be replaced: a target that is running (or that cannot
// be written at all, such as a folder) is kept, with the "running" message. The replacement itself
// happens by a rename, which would succeed even then.
bool TargetIsFree(const std::string& target) {
  struct stat st {};
  if (::stat(target.c_str(), &st) != 0) return true;  // nothing there yet (or refused later)
  // Non-blocking: a named pipe without a reader fails instead of waiting for one.
  const int fd = ::open(target.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
  int error = fd < 0 ? errno : 0;
  if (fd >= 0) {
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) error = EINVAL;
    ::close(fd);
  }
  if (error == 0) return true;
  std::u16string text = u"The application is running. You need close it first. \nFile name: \"";
  text += FromUtf8(target);
  text += u"\".\nMessage: ";
  text += error == EINVAL ? u"not a regular file" : SystemText(error);
  ShowBuildMessage(text);
  return false;
}

// Copies the player into the new application's file; false (reported) on failure.
bool CopyPlayer(const std::string& playerPath, int to, const std::string& target) {
  const int from = ::open(playerPath.c_str(), O_RDONLY | O_CLOEXEC);
  struct stat st {};
  int error = from < 0 ? errno : 0;
  if (error == 0 && (::fstat(from, &st) != 0 || !S_ISREG(st.st_mode)))
    error = S_ISDIR(st.st_mode) ? EISDIR : EINVAL;
  bool readFailed = true;
  if (error == 0) error = CopyFileContents(from, to, readFailed);
  if (from >= 0) ::close(from);
  if (error == 0) return true;
  ShowFileMessage(readFailed ? playerPath : target, readFailed ? u"read" : u"written", error);
  return false;
}

// The extension modules beside the player (libks_web.so, ...) go beside the application too:
// the player loads them from its own folder when a form needs them. Each is replaced whole or
// not at all; a failure is reported and leaves the build a success (the objects that need the
// module then say that it is missing).
void CopyExtensionModules(const std::string& playerPath, const std::string& target) {
  namespace fs = std::filesystem;
  std::error_code ec;
  const fs::path from = fs::absolute(playerPath, ec).parent_path();
  const fs::path to = fs::absolute(target, ec).parent_path();
  if (ec || fs::equivalent(from, to, ec)) return;
  for (const auto& entry : fs::directory_iterator(from, ec)) {
    const std::string name = entry.path().filename().string();
    if (!name.starts_with("libks_") || !name.ends_with(".so") || !entry.is_regular_file(ec))
      continue;
    const std::string destination = (to / name).string();
    TReplacementFile out(destination, 0755);
    const int in = ::open(entry.path().c_str(), O_RDONLY | O_CLOEXEC);
    bool readFailed = false;
    int error = !out.Ok() ? out.Errno() : in < 0 ? errno : CopyFileContents(in, out.Fd(), readFailed);
    if (in >= 0) ::close(in);
    if (error == 0 && !out.Commit()) error = out.Errno();
    if (error != 0)
      ShowFileMessage(readFailed ? entry.path().string() : destination,
                      readFailed ? u"read" : u"written", error);
  }
}

// Appends the trailer and the project to the open file; false (reported with `name`) on failure,
// when the file is cut back to its size before.
bool AppendProjectToFd(int fd, const std::string& name, const TKsContext& context,
                       TStreamReader* source, const TProgressCallback& progress) {
  struct stat st {};
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    ReportFileError(kAppendProjectCode, FromUtf8(name), S_ISREG(st.st_mode) ? errno : EINVAL);
    return false;
  }
  const std::uint64_t start = static_cast<std::uint64_t>(st.st_size);
  bool ok;
  {
    TStreamWriter writer(fd, start);
    ok = WriteExeTrailer(writer, context, source, progress) &&
         GuardStream(kAppendProjectCode, [&] {
           writer.Flush();
           if (::fsync(fd) != 0) throw TStreamError(errno);
         });
  }
  if (!ok && ::ftruncate(fd, static_cast<off_t>(start)) != 0) {
    // No half trailer should stay behind; without its final offset the copy fails to load.
  }
  return ok;
}

// Whether the open file ends in a whole trailer: its final offset is `start`, where the magic is.
bool EndsInTrailer(int fd, std::uint64_t start) {
  struct stat st {};
  std::int32_t last = 0;
  std::int32_t magic = 0;
  return ::fstat(fd, &st) == 0 && static_cast<std::uint64_t>(st.st_size) >= start + 20 &&
         ::pread(fd, &last, 4, st.st_size - 4) == 4 &&
         static_cast<std::uint64_t>(last) == start &&
         ::pread(fd, &magic, 4, static_cast<off_t>(start)) == 4 && magic == kExeTrailerMagic;
}

// False when the file cannot be written (reported).
bool WriteAutorun(const std::string& target) {
  const std::filesystem::path path(target);
  const std::string folder = path.has_parent_path() ? path.parent_path().string() : ".";
  TIniFile ini(PathBelow(folder, "autorun.inf"));
  if (!ini.WriteString(u"autorun", u"open", FromUtf8(path.filename().string()))) {
    std::u16string text = u"\"";
    text += FromUtf8(ini.FileName());
    text += u"\" could not be written.";
    ShowMessageBox(kBuildTitle, text, TMessageIcon::Information);
    return false;
  }
  return true;
}

}  // namespace

bool WriteExeTrailer(TStreamWriter& writer, const TKsContext& context, TStreamReader* source,
                     const TProgressCallback& progress) {
  const std::uint64_t start = writer.Size();
  if (start > kMaxPosition) {
    // Every position of the trailer and the body is an Int32.
    ShowMessageBox(u"Error", kProjectTooLarge, TMessageIcon::Error);
    return false;
  }
  if (!GuardStream(kAppendProjectCode, [&] {
        writer.Seek(start);
        writer.WriteInt32(kExeTrailerMagic);
        writer.WriteInt32(0);
        writer.WriteDateTime(NowDateTime());
      }))
    return false;
  std::vector<TFormPlacement> placements;  // a build moves no form: they are not used
  if (!WriteProjectBody(writer, context, source, u"Build", progress, placements)) return false;
  return GuardStream(kAppendProjectCode,
                     [&] { writer.WriteInt32(static_cast<std::int32_t>(start)); });
}

bool AppendProjectToExe(const std::string& target, const TKsContext& context,
                        TStreamReader* source, const TProgressCallback& progress,
                        TFileRetry retry) {
  const int fd = OpenWithRetry(target, O_WRONLY, retry);
  if (fd < 0) {
    ReportFileError(kAppendProjectCode, FromUtf8(target), errno);
    return false;
  }
  const bool ok = AppendProjectToFd(fd, target, context, source, progress);
  if (::close(fd) != 0 && ok) {
    ReportFileError(kAppendProjectCode, FromUtf8(target), errno);
    return false;
  }
  return ok;
}

bool ReadProjectFromExeStream(TStreamReader& reader, TKsContext& context,
                              std::u16string_view fileName) {
  ClearProject(context, false, false);
  enum { kOk, kInvalid, kFailed } outcome = kFailed;
  try {
    const std::uint64_t size = reader.Size();
    outcome = kInvalid;
    if (size >= 4 + kTrailerHeadBytes + 4) {
      const std::uint64_t end = size - 4;  // the final offset
      reader.Seek(end);
      const std::int32_t p = reader.ReadInt32();
      if (p >= 0 && static_cast<std::uint64_t>(p) + kTrailerHeadBytes <= end) {
        reader.Seek(static_cast<std::uint64_t>(p));
        if (reader.ReadInt32() == kExeTrailerMagic) {
          reader.ReadInt32();     // reserved
          reader.ReadDateTime();  // build time
          outcome = kFailed;
          // The player never needs the light object trees; a tool that reads as the designer
          // (to list or convert the project) does.
          if (ReadProjectBody(reader, context, context.Run.IsDesigner)) {
            // The body and every block lie between the trailer head and the final offset.
            const std::uint64_t first = static_cast<std::uint64_t>(p) + kTrailerHeadBytes;
            bool inside = reader.Position() <= end;
            for (const auto& form : context.Project.Forms) {
              const auto at = static_cast<std::uint64_t>(form->Position);
              inside = inside && at >= first &&
                       at + static_cast<std::uint64_t>(form->Length) <= end;
            }
            if (!inside) throw TStreamError(EBADMSG);
            outcome = kOk;
          }
        }
      }
    }
  } catch (const TStreamError& e) {
    ReportFileError(kReadExeCode, fileName, e.Errno());
    outcome = kFailed;
  } catch (...) {
    ReportFileError(kReadExeCode, fileName, EIO);
    outcome = kFailed;
  }
  if (outcome == kInvalid) InvalidFormat();
  if (outcome != kOk) {
    ClearProject(context, false, false);
    return false;
  }
  return true;
}

bool ReadProjectFromExe(const std::string& path, TKsContext& context, TFileRetry retry) {
  ClearProject(context, false, false);
  auto file = std::make_shared<TReadOnlyFile>(path);
  for (int attempt = 1; !file->Ok() && IsTransient(file->Errno()) && attempt < retry.Attempts;
       ++attempt) {
    std::this_thread::sleep_for(std::chrono::milliseconds(retry.DelayMs));
    file = std::make_shared<TReadOnlyFile>(path);
  }
  if (!file->Ok()) {
    ShowErrorMessage(SystemText(file->Errno()) + u" \"" + FromUtf8(path) + u"\" ");
    return false;
  }
  TStreamReader reader(file->Fd(), file->Size());
  if (!ReadProjectFromExeStream(reader, context, FromUtf8(path))) return false;
  context.ProjectFile = std::move(file);
  context.ProjectFileName = path;  // the player's project file is its own executable
  return true;
}

std::string BuiltFileName(const TKsContext& context) {
  const std::string folder = GetProjectFolder({true, context.ProjectFileName, {}}, true);
  if (folder.empty()) return {};
  std::u16string name = TrimBlanks(context.Project.AppFileName);
  const std::size_t separator = name.find_last_of(u"/\\");
  if (separator != std::u16string::npos) name.erase(0, separator + 1);
  if (name.size() >= 4 && SameText(std::u16string_view(name).substr(name.size() - 4), u".exe"))
    name.resize(name.size() - 4);
  name = TrimBlanks(name);
  if (name.empty() || name == u"." || name == u"..") {
    name = FromUtf8(std::filesystem::path(context.ProjectFileName).stem().string());
  }
  return PathBelow(folder, ToUtf8(name));
}

bool IsValidAppFileName(std::u16string_view name) {
  const std::u16string trimmed = TrimBlanks(name);
  if (trimmed.empty()) return true;
  return trimmed != u"." && trimmed != u".." &&
         trimmed.find_first_of(u"\\/:*?\"<>|") == std::u16string::npos;
}

bool IsValidIconFile(std::span<const std::uint8_t> bytes) {
  const auto word = [&](std::size_t at) {
    return static_cast<std::uint32_t>(bytes[at] | (bytes[at + 1] << 8));
  };
  if (bytes.size() > kMaxIconBytes || bytes.size() < 6) return false;
  if (word(0) != 0 || word(2) != 1) return false;
  const std::size_t count = word(4);
  if (count == 0 || bytes.size() < 6 + 16 * count) return false;
  for (std::size_t i = 0; i < count; ++i) {
    const std::size_t entry = 6 + 16 * i;
    const std::uint64_t length = word(entry + 8) | (std::uint64_t{word(entry + 10)} << 16);
    const std::uint64_t offset = word(entry + 12) | (std::uint64_t{word(entry + 14)} << 16);
    if (length == 0 || offset < 6 + 16 * count || offset > bytes.size() ||
        length > bytes.size() - offset)
      return false;
  }
  return true;
}

bool BuildExecutable(TKsContext& context, const std::string& playerPath, const std::string& target,
                     const TProgressCallback& progress, bool* autorunWritten) {
  const auto step = [&](int position) {
    if (progress) progress(u"Build", position, 5);
  };
  auto& forms = context.Project.Forms;
  // Whatever happens below, the project is left as it was.
  const bool wasModified = context.ProjectModified;
  for (auto& form : forms) form->OldPosition = form->Position;
  struct TRestore {
    TKsContext& context;
    bool modified;
    ~TRestore() {
      for (auto& form : context.Project.Forms) form->Position = form->OldPosition;
      context.ProjectModified = modified;
    }
  } restore{context, wasModified};

  const TKestrelProject& project = context.Project;
  if (!project.AppIconFileStream.empty() && !IsValidIconFile(project.AppIconFileStream)) {
    ShowMessageBox(kBuildTitle,
                   u"The application icon is not a valid icon file (an .ico file of at most 1 MB "
                   u"whose images all lie inside it). Choose another icon, or none to keep the "
                   u"program's own.",
                   TMessageIcon::Information);
    return false;
  }
  // Copying over the player itself, or over the project file, would destroy it.
  if (SameFile(target, playerPath) || SameFile(target, context.ProjectFileName)) {
    ShowMessageBox(kBuildTitle,
                   std::u16string(u"The application cannot be built over \"") +
                       FromUtf8(target) +
                       u"\": that file is the program or the project itself. Choose another "
                       u"application file name.",
                   TMessageIcon::Information);
    return false;
  }

  step(1);
  // The application is made under a temporary name beside the target and renamed over it only
  // when it is whole: a build that fails at any point leaves an earlier application as it was.
  if (!TargetIsFree(target)) {
    step(5);
    return false;
  }
  TReplacementFile out(target, 0755);
  if (!out.Ok()) {
    ShowFileMessage(target, u"written", out.Errno());
    step(5);
    return false;
  }
  if (!CopyPlayer(playerPath, out.Fd(), target)) {
    step(5);
    return false;
  }
  struct stat player {};
  const bool copied = ::fstat(out.Fd(), &player) == 0;
  step(2);
  TExecutableResources resources;
  resources.CompanyName = project.AppCompanyName;
  resources.FileDescription = project.AppFileDescription;
  resources.LegalCopyright = project.AppLegalCopyright;
  resources.VersionMajor = project.AppFileVersionMajor;
  resources.VersionMinor = project.AppFileVersionMinor;
  resources.VersionRelease = project.AppFileVersionRelease;
  resources.VersionBuild = project.AppFileVersionBuild;
  resources.BlankOriginalFilename = true;
  step(3);
  int patchError = 0;
  const TPatchResult patched =
      copied ? UpdateExecutableResources(out.TemporaryPath(), resources, &patchError)
             : TPatchResult::FileError;
  if (patched != TPatchResult::Ok) {
    // A copy whose block still names the designer would start as the designer: it is not kept.
    std::u16string text = u"The version information of \"" + FromUtf8(target) +
                          u"\" could not be written: ";
    text += patched == TPatchResult::FileError ? SystemText(patchError)
                                               : u"the program has no complete version block.";
    ShowBuildMessage(text);
    step(5);
    return false;
  }
  step(4);

  std::unique_ptr<TStreamReader> source;
  if (context.ProjectFile && context.ProjectFile->Ok())
    source = std::make_unique<TStreamReader>(context.ProjectFile->Fd(), context.ProjectFile->Size());
  bool appended = AppendProjectToFd(out.Fd(), target, context, source.get(), progress);
  if (appended && !EndsInTrailer(out.Fd(), static_cast<std::uint64_t>(player.st_size))) {
    ReportFileError(kAppendProjectCode, FromUtf8(target), EIO);
    appended = false;
  }
  if (appended && !out.Commit()) {
    ReportFileError(kAppendProjectCode, FromUtf8(target), out.Errno());
    appended = false;
  }
  if (appended) CopyExtensionModules(playerPath, target);
  const bool autorun = !appended || !context.AppDef.CDMenu || WriteAutorun(target);
  if (autorunWritten) *autorunWritten = autorun;
  step(5);
  return appended;
}

}  // namespace ks
