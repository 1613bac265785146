#pragma once
// A file opened for reading, closed when the holder goes. Readers of stored files read it through
// a bounded TStreamReader over the descriptor, which never moves the file offset.
#include <cstdint>
#include <string>

namespace ks {

class TReadOnlyFile {
 public:
  // Opens `path`; on failure Ok() is false and Errno() tells why.
  explicit TReadOnlyFile(const std::string& path);
  ~TReadOnlyFile();
  TReadOnlyFile(const TReadOnlyFile&) = delete;
  TReadOnlyFile& operator=(const TReadOnlyFile&) = delete;

  bool Ok() const { return fd_ >= 0; }
  int Errno() const { return errno_; }
  int Fd() const { return fd_; }
  std::uint64_t Size() const { return size_; }

 private:
  int fd_ = -1;
  int errno_ = 0;
  std::uint64_t size_ = 0;
};

}  // namespace ks
