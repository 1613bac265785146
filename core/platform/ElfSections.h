#pragma once
// Finding a named section of an ELF64 little-endian file through its section header table and the
// section-name string table. Stripping keeps the headers of the sections a program loads, so a
// stripped executable still has them. Every offset, count and length read from the file is
// checked against the file's size before it is used: any bytes are safe.
#include <cstdint>
#include <optional>
#include <string_view>

#include "core/stream/StreamReader.h"

namespace ks {

struct TFileRange {
  std::uint64_t Offset = 0;
  std::uint64_t Size = 0;
};

// The file range of the first section called `name` that has bytes in the file, or nullopt when
// the reader does not hold an ELF64 little-endian file with such a section.
std::optional<TFileRange> FindElfSection(TStreamReader& reader, std::string_view name) noexcept;

}  // namespace ks
