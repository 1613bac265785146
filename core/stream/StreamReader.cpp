/*
 * Reads little-endian values from memory or from a file, each through Read, which checks the
 * remaining bytes first. For a file, Read copies from a window of up to 64 KiB that is refilled
 * with pread at the current position; reads of a window or more go straight to the file. Counts
 * and strings are bounded by the remaining bytes before anything is allocated.
 */
#include "core/stream/StreamReader.h"

#include <unistd.h>

#include <algorithm>
#include <bit>
#include <cerrno>
#include <cstring>

#include "core/stream/StreamError.h"

namespace ks {

namespace {

constexpr std::size_t kFileWindowBytes = 64 * 1024;

template <class T>
T FromLittleEndian(const std::uint8_t* bytes) {
  // Byte 0 is the lowest, so the result is the same on any host; a double takes its bits through
  // memcpy, and narrower types are cut through their unsigned type, so bytes FF FF FF FF give -1
  // as an Int32.
  std::uint64_t value = 0;
  for (std::size_t i = 0; i < sizeof(T); ++i) value |= std::uint64_t{bytes[i]} << (8 * i);
  T result;
  if constexpr (sizeof(T) == 8) {
    std::memcpy(&result, &value, sizeof result);
  } else {
    using U = std::make_unsigned_t<T>;
    result = static_cast<T>(static_cast<U>(value));
  }
  return result;
}

// Reads exactly `count` bytes at `offset`; a file that ends early gives ENODATA.
void PreadAll(int fd, std::uint8_t* target, std::size_t count, std::uint64_t offset) {
  while (count > 0) {
    ssize_t got = ::pread(fd, target, count, static_cast<off_t>(offset));
    if (got < 0) {
      if (errno == EINTR) continue;
      throw TStreamError(errno);
    }
    // A pread that returns 0 has reached the end of the file before `count` bytes, so the size
    // given to the constructor was larger than the file.
    if (got == 0) throw TStreamError(ENODATA);
    target += got;
    count -= static_cast<std::size_t>(got);
    offset += static_cast<std::uint64_t>(got);
  }
}

}  // namespace

TStreamReader::TStreamReader(std::span<const std::uint8_t> bytes)
    : memory_(bytes.data()), size_(bytes.size()) {}

TStreamReader::TStreamReader(int fd, std::uint64_t size) : fd_(fd), size_(size) {}

void TStreamReader::Seek(std::uint64_t position) {
  if (position > size_) throw TStreamError(EINVAL);
  position_ = position;
}

void TStreamReader::Read(void* target, std::size_t count) {
  if (count > Remaining()) throw TStreamError(ENODATA);
  if (count == 0) return;
  auto* out = static_cast<std::uint8_t*>(target);
  if (memory_) {
    std::memcpy(out, memory_ + position_, count);
  } else {
    ReadFromFile(out, count);
  }
  position_ += count;
}

void TStreamReader::ReadFromFile(std::uint8_t* target, std::size_t count) {
  // Example: a 65536-byte window at 0 serves a 4-byte read at 65530, since 65534 <= 65536; the
  // same read at 65534 refills the window from 65534.
  const bool inWindow =
      position_ >= windowStart_ && position_ + count <= windowStart_ + window_.size();
  if (!inWindow) {
    if (count >= kFileWindowBytes) {
      PreadAll(fd_, target, count, position_);
      return;
    }
    // The window stops at size_, so a refill near the end never asks the file for bytes past the
    // size the reader was given.
    const auto length = static_cast<std::size_t>(std::min<std::uint64_t>(kFileWindowBytes, Remaining()));
    window_.resize(length);
    windowStart_ = position_;
    try {
      PreadAll(fd_, window_.data(), length, position_);
    } catch (...) {
      // Clearing the window keeps a partly filled one from answering later reads.
      window_.clear();
      throw;
    }
  }
  std::memcpy(target, window_.data() + (position_ - windowStart_), count);
}

std::int32_t TStreamReader::ReadInt32() {
  std::uint8_t bytes[4];
  Read(bytes, sizeof bytes);
  return FromLittleEndian<std::int32_t>(bytes);
}

std::uint32_t TStreamReader::ReadUInt32() {
  std::uint8_t bytes[4];
  Read(bytes, sizeof bytes);
  return FromLittleEndian<std::uint32_t>(bytes);
}

std::int16_t TStreamReader::ReadInt16() {
  std::uint8_t bytes[2];
  Read(bytes, sizeof bytes);
  return FromLittleEndian<std::int16_t>(bytes);
}

std::uint8_t TStreamReader::ReadByte() {
  std::uint8_t byte;
  Read(&byte, 1);
  return byte;
}

std::uint8_t TStreamReader::ReadOrdinal(int count) {
  const std::uint8_t ordinal = ReadByte();
  if (ordinal >= count) throw TStreamError(EBADMSG);
  return ordinal;
}

bool TStreamReader::ReadBoolean() { return ReadByte() != 0; }

double TStreamReader::ReadDouble() {
  std::uint8_t bytes[8];
  Read(bytes, sizeof bytes);
  return FromLittleEndian<double>(bytes);
}

std::size_t TStreamReader::ReadCount(std::size_t minItemBytes) {
  const std::int32_t count = ReadInt32();
  if (count < 0) throw TStreamError(EBADMSG);
  // Example: count 1000 with minItemBytes 2 fails when fewer than 2000 bytes remain; a
  // minItemBytes of 0 counts as 1, and the product cannot overflow because count is below 2^31.
  if (static_cast<std::uint64_t>(count) * std::max<std::size_t>(minItemBytes, 1) > Remaining())
    throw TStreamError(ENODATA);
  return static_cast<std::size_t>(count);
}

std::u16string TStreamReader::ReadString() {
  const std::size_t count = ReadCount(2);
  // Straight into the string: a form's records hold thousands of short strings.
  std::u16string text(count, u'\0');
  Read(text.data(), count * 2);
  // The units were copied as they lie in the stream, low byte first, so a big-endian host swaps
  // the two bytes of each one.
  if constexpr (std::endian::native != std::endian::little)
    for (char16_t& c : text) c = static_cast<char16_t>((c >> 8) | (c << 8));
  return text;
}

std::vector<std::uint8_t> TStreamReader::ReadBytes(std::size_t count) {
  if (count > Remaining()) throw TStreamError(ENODATA);
  std::vector<std::uint8_t> bytes(count);
  Read(bytes.data(), count);
  return bytes;
}

}  // namespace ks
