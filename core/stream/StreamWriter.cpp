/*
 * Writes little-endian values into a growing memory buffer or, given a descriptor, into a file.
 * For a file, Write gathers bytes that continue one another into a pending run starting at
 * pendingStart_. A write elsewhere, a run that would pass 64 KiB, or Flush hands the run to
 * pwrite, and writes of 64 KiB or more skip the buffer. Size combines the file's known length with
 * the end of the pending run.
 */
#include "core/stream/StreamWriter.h"

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <limits>

#include "core/stream/StreamError.h"

namespace ks {

namespace {

constexpr std::size_t kFileBufferBytes = 64 * 1024;

template <class T>
void ToLittleEndian(T value, std::uint8_t* bytes) {
  std::uint64_t bits = 0;
  if constexpr (sizeof(T) == 8) {
    std::memcpy(&bits, &value, sizeof value);
  } else {
    bits = static_cast<std::make_unsigned_t<T>>(value);
  }
  for (std::size_t i = 0; i < sizeof(T); ++i) bytes[i] = static_cast<std::uint8_t>(bits >> (8 * i));
}

void PwriteAll(int fd, const std::uint8_t* source, std::size_t count, std::uint64_t offset) {
  while (count > 0) {
    ssize_t put = ::pwrite(fd, source, count, static_cast<off_t>(offset));
    if (put < 0) {
      if (errno == EINTR) continue;
      throw TStreamError(errno);
    }
    // A pwrite that writes nothing would make this loop spin forever, so it fails with EIO.
    if (put == 0) throw TStreamError(EIO);
    source += put;
    count -= static_cast<std::size_t>(put);
    offset += static_cast<std::uint64_t>(put);
  }
}

}  // namespace

TStreamWriter::TStreamWriter(int fd, std::uint64_t size) : fd_(fd), fileSize_(size) {}

TStreamWriter::~TStreamWriter() {
  try {
    // A destructor must not throw, so a failure here is lost; only Flush reports one.
    FlushPending();
  } catch (...) {
  }
}

std::uint64_t TStreamWriter::Size() const {
  if (fd_ < 0) return memory_.size();
  // Pending bytes past the file's end count as written, so Seek may move to the end of a run that
  // is not yet in the file.
  return std::max(fileSize_, pendingStart_ + pending_.size());
}

void TStreamWriter::Seek(std::uint64_t position) {
  if (position > Size()) throw TStreamError(EINVAL);
  position_ = position;
}

void TStreamWriter::Flush() { FlushPending(); }

void TStreamWriter::FlushPending() {
  if (fd_ < 0 || pending_.empty()) return;
  PwriteAll(fd_, pending_.data(), pending_.size(), pendingStart_);
  fileSize_ = std::max(fileSize_, pendingStart_ + pending_.size());
  pending_.clear();
}

void TStreamWriter::Write(const void* source, std::size_t count) {
  if (count == 0) return;
  const auto* bytes = static_cast<const std::uint8_t*>(source);
  if (fd_ < 0) {
    const auto at = static_cast<std::size_t>(position_);
    // Writing past the end grows the buffer; after a Seek back, a rewrite overwrites in place
    // without growing it.
    if (at + count > memory_.size()) memory_.resize(at + count);
    std::memcpy(memory_.data() + at, bytes, count);
  } else {
    // Gather writes that continue the pending run; anything else goes through the file.
    if (!pending_.empty() && position_ != pendingStart_ + pending_.size()) FlushPending();
    if (pending_.empty()) pendingStart_ = position_;
    // Example: 65530 pending bytes plus a 10-byte write exceed 65536, so the run is flushed and
    // the 10 bytes start a new run at position_.
    if (pending_.size() + count > kFileBufferBytes) {
      FlushPending();
      if (count >= kFileBufferBytes) {
        PwriteAll(fd_, bytes, count, position_);
        fileSize_ = std::max(fileSize_, position_ + count);
        position_ += count;
        return;
      }
      pendingStart_ = position_;
    }
    pending_.insert(pending_.end(), bytes, bytes + count);
  }
  position_ += count;
}

void TStreamWriter::WriteInt32(std::int32_t value) {
  std::uint8_t bytes[4];
  ToLittleEndian(value, bytes);
  Write(bytes, sizeof bytes);
}

void TStreamWriter::WriteUInt32(std::uint32_t value) {
  std::uint8_t bytes[4];
  ToLittleEndian(value, bytes);
  Write(bytes, sizeof bytes);
}

void TStreamWriter::WriteInt16(std::int16_t value) {
  std::uint8_t bytes[2];
  ToLittleEndian(value, bytes);
  Write(bytes, sizeof bytes);
}

void TStreamWriter::WriteDouble(double value) {
  std::uint8_t bytes[8];
  ToLittleEndian(value, bytes);
  Write(bytes, sizeof bytes);
}

void TStreamWriter::WriteCount(std::size_t count) {
  // Above 2147483647 the count would read back as negative, which the reader rejects with EBADMSG.
  if (count > static_cast<std::size_t>(std::numeric_limits<std::int32_t>::max()))
    throw TStreamError(EOVERFLOW);
  WriteInt32(static_cast<std::int32_t>(count));
}

void TStreamWriter::WriteString(std::u16string_view text) {
  WriteCount(text.size());
  std::vector<std::uint8_t> bytes(text.size() * 2);
  for (std::size_t i = 0; i < text.size(); ++i) {
    // Low byte first, whatever the host's byte order, matching ReadString.
    bytes[2 * i] = static_cast<std::uint8_t>(text[i] & 0xFF);
    bytes[2 * i + 1] = static_cast<std::uint8_t>(text[i] >> 8);
  }
  Write(bytes.data(), bytes.size());
}

std::vector<std::uint8_t> TStreamWriter::TakeBytes() {
  std::vector<std::uint8_t> bytes = std::move(memory_);
  // The state of a moved-from vector is unspecified, so clearing it gives a known empty buffer for
  // any further writes.
  memory_.clear();
  position_ = 0;
  return bytes;
}

}  // namespace ks
