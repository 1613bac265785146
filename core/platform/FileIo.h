#pragma once
// Whole-file reading with a size bound, atomic replacement of a file, and joining paths. POSIX calls are used
// here (fsync, rename) because the standard library cannot flush a file to the disk.
#include <cstddef>
#include <string>
#include <string_view>

namespace ks {

enum class TReadFileResult { Ok, Missing, TooLarge, Failed };

// Reads the whole file into `bytes`. A file larger than maxBytes is refused (TooLarge) without
// reading it; a path that does not exist gives Missing; anything else that goes wrong (a folder,
// no permission, a read error) gives Failed. `bytes` is emptied unless the result is Ok.
TReadFileResult ReadWholeFile(const std::string& path, std::size_t maxBytes, std::string& bytes);

// A new file that takes the place of `path` only when it is committed. It is made beside the target
// (same folder, so the final rename stays on one file system) under a name no one else uses,
// ".NAME.tmp-PID-N-RANDOM" created exclusively, so a temporary file left behind by a process that
// was killed while writing can neither block nor become part of a later write. A symbolic link at
// path is followed and the file it names is replaced; a target that exists but is not a regular
// file is refused (EISDIR for a folder, EINVAL otherwise). Until Commit() succeeds the target is
// untouched, and the temporary file is removed again when the object goes without a commit.
class TReplacementFile {
 public:
  // `mode` gives the new file's permission bits; without it an existing target keeps its own and a
  // new file gets 0666 less the umask.
  explicit TReplacementFile(const std::string& path, int mode = -1);
  ~TReplacementFile();
  TReplacementFile(const TReplacementFile&) = delete;
  TReplacementFile& operator=(const TReplacementFile&) = delete;

  // Whether the temporary file is open for writing; when not, Errno() says why.
  bool Ok() const { return fd_ >= 0; }
  int Errno() const { return errno_; }
  // The temporary file, open for writing (and reading), until Commit() or Discard().
  int Fd() const { return fd_; }
  const std::string& TemporaryPath() const { return temporary_; }
  // The file that is replaced: path, or the file a symbolic link at path names.
  const std::string& Target() const { return target_; }

  // Sets the permission bits, flushes the file to the disk, closes it and renames it over the
  // target, then flushes the folder. False with Errno() set when any step before the rename fails;
  // the temporary file is then removed and the target is as it was.
  bool Commit();
  // Closes and removes the temporary file; the target stays as it was.
  void Discard();

 private:
  int Open(const std::string& path);  // 0, or the errno of the failure
  void Fail(int errnum);

  std::string target_;
  std::string temporary_;
  int fd_ = -1;
  int errno_ = 0;
  int mode_ = -1;
};

// Replaces the file at path with bytes through a TReplacementFile: a crash or a full disk at any
// moment leaves either the old or the new file. An existing target keeps its permission bits; a
// symbolic link is followed and the file it names is replaced. `mode`, when given, sets the
// permission bits. Returns false on failure with errno set to the cause, and the temporary file
// is removed again.
bool WriteFileAtomically(const std::string& path, std::string_view bytes, int mode = -1);

// Writes all of bytes to fd, again after a partial write or an interrupted call. False with errno
// set when a write fails.
bool WriteFully(int fd, std::string_view bytes);

// Copies what is left of `from` into `to` (both open file descriptors) in the kernel where it can
// (copy_file_range), else through a buffer. Returns 0, or the errno of the failure; `readFailed`
// tells whose it was.
int CopyFileContents(int from, int to, bool& readFailed);

// folder + "/" + child, without doubling the root's separator; empty when folder is empty (a
// place below a folder that is not known is not known either).
std::string PathBelow(std::string_view folder, std::string_view child);

}  // namespace ks
