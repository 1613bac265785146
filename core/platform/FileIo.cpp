#include "core/platform/FileIo.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <vector>
#include <atomic>
#include <cerrno>
#include <cstdint>
#include <filesystem>
#include <random>
#include <system_error>

namespace ks {

namespace {

namespace fs = std::filesystem;

class TFd {
 public:
  explicit TFd(int fd) : fd_(fd) {}
  ~TFd() {
    if (fd_ >= 0) ::close(fd_);
  }
  TFd(const TFd&) = delete;
  TFd& operator=(const TFd&) = delete;
  int get() const { return fd_; }

 private:
  int fd_;
};

// A name for the temporary file beside the target that no one else is using.
std::string TemporaryName(const fs::path& target) {
  static std::atomic<unsigned> counter{0};
  thread_local std::mt19937 random(std::random_device{}());
  std::string name = ".";
  name += target.filename().string();
  name += ".tmp-" + std::to_string(::getpid()) + "-" + std::to_string(counter++) + "-" +
          std::to_string(random());
  return (target.parent_path() / name).string();
}

}  // namespace

bool WriteFully(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t n = ::write(fd, bytes.data(), bytes.size());
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    bytes.remove_prefix(static_cast<std::size_t>(n));
  }
  return true;
}

TReadFileResult ReadWholeFile(const std::string& path, std::size_t maxBytes, std::string& bytes) {
  bytes.clear();
  int fd;
  do {
    // Non-blocking, so that a named pipe in place of the file cannot hang the caller; it is
    // refused below like every other file that is not a regular one.
    fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  } while (fd < 0 && errno == EINTR);
  if (fd < 0) {
    return (errno == ENOENT || errno == ENOTDIR) ? TReadFileResult::Missing
                                                 : TReadFileResult::Failed;
  }
  TFd file(fd);
  struct stat st {};
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) return TReadFileResult::Failed;
  if (static_cast<std::uintmax_t>(st.st_size) > maxBytes) return TReadFileResult::TooLarge;
  bytes.resize(static_cast<std::size_t>(st.st_size));
  std::size_t done = 0;
  // The file may grow while it is read: read at most one byte past the bound to notice.
  for (;;) {
    if (done == bytes.size()) {
      if (bytes.size() > maxBytes) break;
      bytes.resize(std::min(maxBytes + 1, bytes.size() + 4096));
    }
    const ssize_t n = ::read(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0) {
      if (errno == EINTR) continue;
      bytes.clear();
      return TReadFileResult::Failed;
    }
    if (n == 0) break;
    done += static_cast<std::size_t>(n);
  }
  bytes.resize(done);
  if (done > maxBytes) {
    bytes.clear();
    return TReadFileResult::TooLarge;
  }
  return TReadFileResult::Ok;
}

TReplacementFile::TReplacementFile(const std::string& path, int mode) : mode_(mode) {
  const int error = Open(path);
  if (error != 0) Fail(error);
}

int TReplacementFile::Open(const std::string& path) {
  if (path.empty()) return ENOENT;
  std::error_code ec;
  fs::path target(path);
  if (fs::is_symlink(fs::symlink_status(target, ec))) {
    target = fs::weakly_canonical(target, ec);
    if (ec) return ec.value();
  }
  if (target.filename().empty()) return EISDIR;
  struct stat old {};
  if (::stat(target.c_str(), &old) == 0) {
    if (S_ISDIR(old.st_mode)) return EISDIR;
    if (!S_ISREG(old.st_mode)) return EINVAL;
    if (mode_ < 0) mode_ = static_cast<int>(old.st_mode & 07777);
  } else if (errno != ENOENT) {
    return errno;
  }
  target_ = target.string();
  // A file whose bits are known starts private and gets them at the commit; a new one takes the
  // umask's choice as any created file does.
  const mode_t createMode = mode_ < 0 ? 0666 : 0600;
  for (unsigned attempt = 0; attempt < 100; ++attempt) {
    temporary_ = TemporaryName(target);
    fd_ = ::open(temporary_.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, createMode);
    if (fd_ >= 0) return 0;
    if (errno != EEXIST && errno != EINTR) break;
  }
  const int error = errno;
  temporary_.clear();
  return error;
}

TReplacementFile::~TReplacementFile() { Discard(); }

void TReplacementFile::Fail(int errnum) { errno_ = errnum != 0 ? errnum : EIO; }

void TReplacementFile::Discard() {
  if (fd_ >= 0) ::close(fd_);
  fd_ = -1;
  if (!temporary_.empty()) ::unlink(temporary_.c_str());
  temporary_.clear();
}

bool TReplacementFile::Commit() {
  if (fd_ < 0) return false;
  int error = 0;
  if (mode_ >= 0 && ::fchmod(fd_, static_cast<mode_t>(mode_)) != 0) error = errno;
  if (error == 0 && ::fsync(fd_) != 0) error = errno;
  // A late write error shows up at the close.
  if (::close(fd_) != 0 && error == 0) error = errno;
  fd_ = -1;
  if (error == 0 && ::rename(temporary_.c_str(), target_.c_str()) != 0) error = errno;
  if (error != 0) {
    Discard();
    Fail(error);
    return false;
  }
  temporary_.clear();
  // Make the rename itself durable; the file is already in place if this fails.
  const fs::path folder = fs::path(target_).parent_path().empty() ? fs::path(".")
                                                                   : fs::path(target_).parent_path();
  const int dirFd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dirFd >= 0) {
    ::fsync(dirFd);
    ::close(dirFd);
  }
  return true;
}

bool WriteFileAtomically(const std::string& path, std::string_view bytes, int mode) {
  TReplacementFile file(path, mode);
  if (file.Ok() && !WriteFully(file.Fd(), bytes)) {
    const int error = errno;
    file.Discard();
    errno = error;
    return false;
  }
  if (!file.Commit()) {
    errno = file.Errno();
    return false;
  }
  return true;
}

std::string PathBelow(std::string_view folder, std::string_view child) {
  if (folder.empty()) return {};
  std::string path(folder);
  if (path.back() != '/') path += '/';
  path += child;
  return path;
}

int CopyFileContents(int from, int to, bool& readFailed) {
  readFailed = false;
  // In the kernel first: no copy through this process, and reflinks or server-side copies where
  // the file system offers them. Whatever it refuses (other file systems on older kernels,
  // special files, a failing disk) goes on through the buffer from where it stopped (the
  // descriptors' offsets moved with what was copied), which also tells whose failure it was.
  // A file that tells no size (of /proc) copies nothing this way: the buffer reads it.
  for (bool copiedAny = false;;) {
    const ssize_t n = ::copy_file_range(from, nullptr, to, nullptr, std::size_t{1} << 30, 0);
    if (n > 0) {
      copiedAny = true;
      continue;
    }
    if (n == 0 && copiedAny) return 0;
    if (n == 0 || errno != EINTR) break;
  }
  std::vector<char> buffer(1 << 20);
  for (;;) {
    const ssize_t n = ::read(from, buffer.data(), buffer.size());
    if (n < 0 && errno == EINTR) continue;
    readFailed = n < 0;
    if (n < 0) return errno;
    if (n == 0) return 0;
    for (ssize_t done = 0; done < n;) {
      const ssize_t w = ::write(to, buffer.data() + done, static_cast<std::size_t>(n - done));
      if (w < 0 && errno == EINTR) continue;
      if (w <= 0) return w == 0 ? EIO : errno;
      done += w;
    }
  }
}

}  // namespace ks
