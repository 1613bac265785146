#pragma once
// A bounded, seekable reader of little-endian stored values, over bytes in memory or over an open
// file. Every count and length is checked against the bytes that remain before anything is
// allocated; every failure throws TStreamError (see StreamError.h), which the public readers turn
// into a report and `false`.
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "core/model/Enums.h"

namespace ks {

class TStreamReader {
 public:
  // Reads `bytes`, which must outlive the reader.
  explicit TStreamReader(std::span<const std::uint8_t> bytes);
  // Reads the open file `fd` (not owned, not closed) at absolute positions 0 to `size`, with pread:
  // the file offset of `fd` is never moved, so one descriptor may serve many readers.
  TStreamReader(int fd, std::uint64_t size);

  TStreamReader(const TStreamReader&) = delete;
  TStreamReader& operator=(const TStreamReader&) = delete;

  std::uint64_t Position() const { return position_; }
  std::uint64_t Size() const { return size_; }
  std::uint64_t Remaining() const { return size_ - position_; }
  // Moves to an absolute position from 0 to Size(); anything else fails with EINVAL.
  void Seek(std::uint64_t position);

  // Copies the next `count` bytes; fails with ENODATA when fewer remain.
  void Read(void* target, std::size_t count);

  std::int32_t ReadInt32();
  std::uint32_t ReadUInt32();
  std::int16_t ReadInt16();
  std::uint8_t ReadByte();
  // A one-byte ordinal of an enumeration with `count` values; a larger one fails with EBADMSG.
  std::uint8_t ReadOrdinal(int count);
  // Any non-zero byte is true.
  bool ReadBoolean();
  TColor ReadColor() { return ReadInt32(); }
  double ReadDouble();
  TDateTime ReadDateTime() { return ReadDouble(); }
  // An Int32 count of UTF-16 code units, then the units, kept exactly (lone surrogates included).
  std::u16string ReadString();
  // `count` raw bytes.
  std::vector<std::uint8_t> ReadBytes(std::size_t count);
  // An Int32 count of items that each take at least `minItemBytes` bytes in the stream: a negative
  // count fails with EBADMSG, one that the remaining bytes cannot hold with ENODATA.
  std::size_t ReadCount(std::size_t minItemBytes);

 private:
  void ReadFromFile(std::uint8_t* target, std::size_t count);

  const std::uint8_t* memory_ = nullptr;
  int fd_ = -1;
  std::uint64_t size_ = 0;
  std::uint64_t position_ = 0;
  // File reads go through a window of the file, so small values do not each cost a system call.
  std::vector<std::uint8_t> window_;
  std::uint64_t windowStart_ = 0;
};

}  // namespace ks
