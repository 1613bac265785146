#pragma once
// A seekable writer of little-endian stored values, into a growable buffer in memory or into an
// open file. Writers seek back to rewrite a header in place and then forward again; a position
// may be anywhere from 0 to Size(). Failures throw TStreamError (see StreamError.h).
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "core/model/Enums.h"

namespace ks {

class TStreamWriter {
 public:
  // Writes into memory, starting empty.
  TStreamWriter() = default;
  // Writes into the open file `fd` (not owned, not closed) with pwrite, at absolute positions;
  // `size` is the file's current length and the position starts at 0 (Seek(Size()) appends).
  // Writes are gathered in a buffer: Flush() (or a Seek elsewhere) hands them to the file, and a
  // failure of that hand-over is only seen there, so call Flush() before closing the file.
  TStreamWriter(int fd, std::uint64_t size);
  // Flushes what is pending, ignoring failure: call Flush() to learn of one.
  ~TStreamWriter();

  TStreamWriter(const TStreamWriter&) = delete;
  TStreamWriter& operator=(const TStreamWriter&) = delete;

  std::uint64_t Position() const { return position_; }
  std::uint64_t Size() const;
  // Moves to an absolute position from 0 to Size(); anything else fails with EINVAL.
  void Seek(std::uint64_t position);
  void Flush();

  void Write(const void* source, std::size_t count);
  void Write(std::span<const std::uint8_t> bytes) { Write(bytes.data(), bytes.size()); }

  void WriteInt32(std::int32_t value);
  void WriteUInt32(std::uint32_t value);
  void WriteInt16(std::int16_t value);
  void WriteByte(std::uint8_t value) { Write(&value, 1); }
  // Written as 0 or 1.
  void WriteBoolean(bool value) { WriteByte(value ? 1 : 0); }
  void WriteColor(TColor value) { WriteInt32(value); }
  void WriteDouble(double value);
  void WriteDateTime(TDateTime value) { WriteDouble(value); }
  // An Int32 count of UTF-16 code units, then the units exactly as held.
  void WriteString(std::u16string_view text);
  // An Int32 count of items; a count beyond the Int32 range fails with EOVERFLOW.
  void WriteCount(std::size_t count);

  // The bytes written into memory (empty for a file writer).
  const std::vector<std::uint8_t>& Bytes() const { return memory_; }
  std::vector<std::uint8_t> TakeBytes();

 private:
  void FlushPending();

  int fd_ = -1;
  std::vector<std::uint8_t> memory_;
  std::uint64_t position_ = 0;
  std::uint64_t fileSize_ = 0;
  // File writer: bytes not yet written, which belong at pendingStart_ onwards.
  std::vector<std::uint8_t> pending_;
  std::uint64_t pendingStart_ = 0;
};

}  // namespace ks
