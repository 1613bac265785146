#include "publish/FolderPublish.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <filesystem>
#include <system_error>

#include "core/platform/FileIo.h"
#include "core/text/Utf.h"

namespace ks {
namespace {

namespace fs = std::filesystem;

// Whether `inner` is `outer` or lies below it, by path components.
bool IsSameOrInside(const fs::path& outer, const fs::path& inner) {
  auto o = outer.begin(), i = inner.begin();
  for (; o != outer.end(); ++o, ++i) {
    if (o->empty()) continue;  // a trailing separator
    if (i == inner.end() || *o != *i) return false;
  }
  return true;
}

// One entry of the copy, found before anything is written so that progress knows the total.
struct TEntry {
  fs::path Source;
  fs::path Relative;
  bool Folder = false;
  std::uint64_t Size = 0;
};

class TFolderCopy {
 public:
  TFolderCopy(const fs::path& source, const fs::path& target, const std::string& projectFile,
              const std::vector<std::string>& excluded, const TPublishProgress& progress,
              TFolderPublishResult& result)
      : source_(source), target_(target), projectFile_(projectFile), progress_(progress),
        result_(result) {
    std::error_code ec;
    for (const std::string& path : excluded) {
      const fs::path canonical = fs::weakly_canonical(path, ec);
      if (!ec) excluded_.push_back(canonical);
    }
  }

  bool Run() {
    if (!List(source_, {})) return false;
    for (const TEntry& entry : entries_) {
      if (!(entry.Folder ? MakeFolder(entry) : CopyFile(entry))) return false;
      if (progress_ && !entry.Folder && !progress_(result_.Bytes, total_)) {
        result_.Cancelled = true;
        return false;
      }
    }
    // Folders take their modes last: a read-only folder must still take its files.
    for (const TEntry& entry : entries_)
      if (entry.Folder) KeepTimesAndMode(target_ / entry.Relative, entry.Source);
    return Sync();
  }

 private:
  bool Fail(const fs::path& path, int errnum) {
    result_.FailedPath = path.string();
    result_.Errno = errnum;
    return false;
  }

  // The folder's entries, folders before their content; the project file only at the top.
  bool List(const fs::path& folder, const fs::path& relative) {
    std::error_code ec;
    fs::directory_iterator it(folder, ec), end;
    if (ec) return Fail(folder, ec.value());
    for (; it != end; it.increment(ec)) {
      const fs::path path = it->path();
      const fs::path name = path.filename();
      if (relative.empty() && SameText(name.string(), projectFile_)) continue;
      if (IsExcluded(path)) continue;
      const fs::file_status link = it->symlink_status(ec);
      if (ec) return Fail(path, ec.value());
      const fs::file_status status = fs::is_symlink(link) ? fs::status(path, ec) : link;
      // A link to a folder is not followed (it may lead back into the project or anywhere);
      // a link to a file is copied as the file; a broken link and special files are left out.
      if (fs::is_directory(status) && !fs::is_symlink(link)) {
        entries_.push_back({path, relative / name, true, 0});
        if (!List(path, relative / name)) return false;
      } else if (fs::is_regular_file(status)) {
        const std::uint64_t size = fs::file_size(path, ec);
        if (ec) return Fail(path, ec.value());
        entries_.push_back({path, relative / name, false, size});
        total_ += size;
      } else {
        result_.Skipped.push_back(path.string());
      }
    }
    if (ec) return Fail(folder, ec.value());
    return true;
  }

  bool IsExcluded(const fs::path& path) const {
    if (excluded_.empty()) return false;
    std::error_code ec;
    const fs::path canonical = fs::weakly_canonical(path, ec);
    for (const fs::path& e : excluded_)
      if (!ec && canonical == e) return true;
    return false;
  }

  bool MakeFolder(const TEntry& entry) {
    const fs::path to = target_ / entry.Relative;
    if (::mkdir(to.c_str(), 0700) == 0) return true;
    struct stat st {};
    if (errno == EEXIST && ::stat(to.c_str(), &st) == 0 && S_ISDIR(st.st_mode)) return true;
    return Fail(to, errno == EEXIST ? ENOTDIR : errno);
  }

  bool CopyFile(const TEntry& entry) {
    const fs::path to = target_ / entry.Relative;
    const int from = ::open(entry.Source.c_str(), O_RDONLY | O_CLOEXEC);
    if (from < 0) return Fail(entry.Source, errno);
    struct stat source {}, existing {};
    if (::fstat(from, &source) != 0) {
      const int error = errno;
      ::close(from);
      return Fail(entry.Source, error);
    }
    // The source itself (the target reached the project through a link): nothing to copy.
    if (::stat(to.c_str(), &existing) == 0 && existing.st_dev == source.st_dev &&
        existing.st_ino == source.st_ino) {
      ::close(from);
      ++result_.Files;
      result_.Bytes += entry.Size;
      return true;
    }
    // Beside the target, under a name no one else uses, and renamed over it when whole.
    static std::atomic<unsigned> counter{0};
    std::string name = ".";
    name.append(to.filename().string())
        .append(".publish-")
        .append(std::to_string(::getpid()))
        .append("-")
        .append(std::to_string(++counter));
    const fs::path temporary = to.parent_path() / name;
    const int out = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (out < 0) {
      const int error = errno;
      ::close(from);
      return Fail(to, error);
    }
    bool readFailed = false;
    int error = CopyFileContents(from, out, readFailed);
    ::close(from);
    if (error == 0) {
      // A file system without modes (a FAT drive) refuses them; the copy stands all the same.
      (void)::fchmod(out, source.st_mode & 07777);
      const struct timespec times[2] = {source.st_atim, source.st_mtim};
      (void)::futimens(out, times);
    }
    if (::close(out) != 0 && error == 0) error = errno;
    if (error == 0 && ::rename(temporary.c_str(), to.c_str()) != 0) error = errno;
    if (error != 0) {
      ::unlink(temporary.c_str());
      return Fail(readFailed ? entry.Source : to, error);
    }
    ++result_.Files;
    result_.Bytes += entry.Size;
    return true;
  }

  static void KeepTimesAndMode(const fs::path& to, const fs::path& from) {
    struct stat st {};
    if (::stat(from.c_str(), &st) != 0) return;
    (void)::chmod(to.c_str(), st.st_mode & 07777);
    const struct timespec times[2] = {st.st_atim, st.st_mtim};
    (void)::utimensat(AT_FDCWD, to.c_str(), times, 0);
  }

  // What was written reaches the drive before success is reported (a USB drive may be pulled).
  bool Sync() {
    const int fd = ::open(target_.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return Fail(target_, errno);
    const int error = ::syncfs(fd) == 0 ? 0 : errno;
    ::close(fd);
    return error == 0 || Fail(target_, error);
  }

  fs::path source_;
  fs::path target_;
  std::string projectFile_;
  const TPublishProgress& progress_;
  TFolderPublishResult& result_;
  std::vector<fs::path> excluded_;
  std::vector<TEntry> entries_;
  std::uint64_t total_ = 0;
};

}  // namespace

TPublishTargetCheck CheckPublishTarget(const std::string& projectFolder,
                                       const std::string& target) {
  std::error_code ec;
  if (target.empty() || !fs::is_directory(target, ec)) return TPublishTargetCheck::Missing;
  const fs::path project = fs::canonical(projectFolder, ec);
  if (ec) return TPublishTargetCheck::Missing;
  const fs::path to = fs::canonical(target, ec);
  if (ec) return TPublishTargetCheck::Missing;
  return IsSameOrInside(project, to) ? TPublishTargetCheck::InsideProject
                                     : TPublishTargetCheck::Ok;
}

TFolderPublishResult PublishToFolder(const std::string& projectFolder,
                                     const std::string& projectFileName,
                                     const std::string& target,
                                     const std::vector<std::string>& excluded,
                                     const TPublishProgress& progress) {
  TFolderPublishResult result;
  switch (CheckPublishTarget(projectFolder, target)) {
    case TPublishTargetCheck::Missing:
      result.FailedPath = target;
      result.Errno = ENOENT;
      return result;
    case TPublishTargetCheck::InsideProject:
      result.FailedPath = target;
      result.Errno = EINVAL;
      return result;
    case TPublishTargetCheck::Ok:
      break;
  }
  std::error_code ec;
  TFolderCopy copy(fs::canonical(projectFolder, ec), fs::canonical(target, ec), projectFileName,
                   excluded, progress, result);
  result.Ok = copy.Run();
  return result;
}

}  // namespace ks
