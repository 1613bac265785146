#include "core/platform/ElfSections.h"

#include <array>
#include <cstring>

#include "core/stream/StreamError.h"

namespace ks {

namespace {

constexpr std::uint64_t kElfHeaderBytes = 64;
constexpr std::uint64_t kSectionHeaderBytes = 64;
constexpr std::uint32_t kSectionNoBits = 8;     // SHT_NOBITS: occupies no file bytes
constexpr std::uint16_t kSectionIndexEscape = 0xFFFF;  // SHN_XINDEX: the index is in section 0

std::uint64_t LittleEndian(const std::uint8_t* bytes, int count) {
  std::uint64_t value = 0;
  for (int i = count - 1; i >= 0; --i) value = (value << 8) | bytes[i];
  return value;
}

struct TSectionHeader {
  std::uint32_t Name = 0;
  std::uint32_t Type = 0;
  std::uint64_t Offset = 0;
  std::uint64_t Size = 0;
  std::uint32_t Link = 0;
};

class TElfReader {
 public:
  explicit TElfReader(TStreamReader& reader) : reader_(reader) {}

  std::uint64_t Size() const { return reader_.Size(); }

  // Throws TStreamError when the bytes are not there.
  void ReadAt(std::uint64_t offset, void* target, std::size_t count) {
    reader_.Seek(offset);
    reader_.Read(target, count);
  }

  TSectionHeader Section(std::uint64_t tableOffset, std::uint64_t entrySize, std::uint64_t index) {
    std::array<std::uint8_t, kSectionHeaderBytes> h{};
    ReadAt(tableOffset + index * entrySize, h.data(), h.size());
    TSectionHeader s;
    s.Name = static_cast<std::uint32_t>(LittleEndian(&h[0], 4));
    s.Type = static_cast<std::uint32_t>(LittleEndian(&h[4], 4));
    s.Offset = LittleEndian(&h[24], 8);
    s.Size = LittleEndian(&h[32], 8);
    s.Link = static_cast<std::uint32_t>(LittleEndian(&h[40], 4));
    return s;
  }

  // Whether the section's bytes lie inside the file.
  bool InFile(const TSectionHeader& s) const {
    return s.Type != kSectionNoBits && s.Offset <= Size() && s.Size <= Size() - s.Offset;
  }

 private:
  TStreamReader& reader_;
};

std::optional<TFileRange> Find(TStreamReader& stream, std::string_view name) {
  TElfReader elf(stream);
  if (elf.Size() < kElfHeaderBytes || name.empty()) return std::nullopt;
  std::array<std::uint8_t, kElfHeaderBytes> header{};
  elf.ReadAt(0, header.data(), header.size());
  static constexpr std::uint8_t kMagic[4] = {0x7F, 'E', 'L', 'F'};
  if (std::memcmp(header.data(), kMagic, 4) != 0) return std::nullopt;
  if (header[4] != 2 || header[5] != 1) return std::nullopt;  // ELFCLASS64, little-endian

  const std::uint64_t tableOffset = LittleEndian(&header[0x28], 8);
  const std::uint64_t entrySize = LittleEndian(&header[0x3A], 2);
  std::uint64_t count = LittleEndian(&header[0x3C], 2);
  std::uint64_t namesIndex = LittleEndian(&header[0x3E], 2);
  if (tableOffset == 0 || entrySize < kSectionHeaderBytes || tableOffset > elf.Size())
    return std::nullopt;
  // The table must lie inside the file: this also bounds the loop below.
  const std::uint64_t fits = (elf.Size() - tableOffset) / entrySize;
  if (fits == 0) return std::nullopt;
  if (count == 0 || namesIndex == kSectionIndexEscape) {
    // More sections than 16 bits hold: section 0 holds the count and the names' index.
    const TSectionHeader first = elf.Section(tableOffset, entrySize, 0);
    if (count == 0) count = first.Size;
    if (namesIndex == kSectionIndexEscape) namesIndex = first.Link;
  }
  if (count > fits || namesIndex >= count) return std::nullopt;

  const TSectionHeader names = elf.Section(tableOffset, entrySize, namesIndex);
  if (!elf.InFile(names)) return std::nullopt;
  std::string wanted(name);
  wanted.push_back('\0');
  std::string candidate(wanted.size(), '\0');
  for (std::uint64_t i = 0; i < count; ++i) {
    const TSectionHeader s = elf.Section(tableOffset, entrySize, i);
    if (s.Name >= names.Size || names.Size - s.Name < wanted.size()) continue;
    elf.ReadAt(names.Offset + s.Name, candidate.data(), candidate.size());
    if (candidate == wanted && elf.InFile(s)) return TFileRange{s.Offset, s.Size};
  }
  return std::nullopt;
}

}  // namespace

std::optional<TFileRange> FindElfSection(TStreamReader& reader, std::string_view name) noexcept {
  try {
    return Find(reader, name);
  } catch (...) {
    // A read past the end of the bytes (or a failing file read) means no such section.
    return std::nullopt;
  }
}

}  // namespace ks
