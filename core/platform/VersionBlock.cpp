/*
 * Reads, builds and patches a version block: a tree of little-endian nodes, each a 6-byte header
 * (total length, value length, type), a NUL-terminated UTF-16 key, then a value and child nodes,
 * each aligned to 4 bytes. The block sits in an ELF section of an executable; FindBlockIn locates
 * it, and ReadAt and WriteAt move its bytes. BuildVersionBlock writes a new block whose patchable
 * strings are padded to fixed slots. PatchBlockIn later overwrites those slots and the fixed
 * version numbers in place, so no node changes length and the section keeps its size and place in
 * the file. Lookups walk VS_VERSION_INFO, StringFileInfo, the string table and then an entry,
 * matching keys without regard to case.
 */
#include "core/platform/VersionBlock.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <stdexcept>
#include <thread>

#include "core/project/ReadOnlyFile.h"
#include "core/text/Utf.h"

namespace ks {

namespace {

constexpr std::size_t kNodeHeaderBytes = 6;  // wLength, wValueLength, wType
// These are the header's type values: a text node's value length counts UTF-16 units, a binary
// node's counts bytes.
constexpr std::uint16_t kTextNode = 1;
constexpr std::uint16_t kBinaryNode = 0;
// A block's length is a 16-bit wLength; a section far larger than that is not a version block.
constexpr std::uint64_t kMaxVersionSection = 1 << 20;

// Rounds up to a multiple of 4: Align4(30) is 32, and Align4(32) stays 32.
constexpr std::size_t Align4(std::size_t n) { return (n + 3) & ~std::size_t{3}; }

// Little-endian access; the caller must keep at+1 (at+3 for 32 bits) inside the span.
std::uint16_t Get16(std::span<const std::uint8_t> b, std::size_t at) {
  return static_cast<std::uint16_t>(b[at] | (b[at + 1] << 8));
}
std::uint32_t Get32(std::span<const std::uint8_t> b, std::size_t at) {
  return static_cast<std::uint32_t>(Get16(b, at)) |
         (static_cast<std::uint32_t>(Get16(b, at + 2)) << 16);
}
void Put16(std::span<std::uint8_t> b, std::size_t at, std::uint16_t v) {
  b[at] = static_cast<std::uint8_t>(v);
  b[at + 1] = static_cast<std::uint8_t>(v >> 8);
}
void Put32(std::span<std::uint8_t> b, std::size_t at, std::uint32_t v) {
  Put16(b, at, static_cast<std::uint16_t>(v));
  Put16(b, at + 2, static_cast<std::uint16_t>(v >> 16));
}

// ---- Reading --------------------------------------------------------------------------------

// One node, its parts as byte offsets from the block's start.
struct TNode {
  std::size_t End = 0;  // one past the node's last byte (start + wLength)
  std::uint16_t Type = 0;
  std::u16string Key;
  // ValueOffset and ValueBytes give the value's byte range; ChildrenOffset is where the first
  // child would begin, never past End.
  std::size_t ValueOffset = 0;
  std::size_t ValueBytes = 0;
  std::size_t ChildrenOffset = 0;
};

// The node at `at`, which must lie wholly before `limit`.
std::optional<TNode> ParseNode(std::span<const std::uint8_t> block, std::size_t at,
                               std::size_t limit) {
  // Clamping to the block keeps a parent's End from letting reads pass the buffer; the next checks
  // ensure the header lies inside the limit.
  limit = std::min(limit, block.size());
  if (at > limit || limit - at < kNodeHeaderBytes) return std::nullopt;
  const std::size_t length = Get16(block, at);
  // A length under 6 cannot hold the header, and a length past the limit would reach beyond the
  // parent or the block.
  if (length < kNodeHeaderBytes || length > limit - at) return std::nullopt;
  TNode node;
  node.End = at + length;
  const std::size_t valueLength = Get16(block, at + 2);
  node.Type = Get16(block, at + 4);
  // The key is read unit by unit up to its NUL, which must lie inside the node.
  std::size_t p = at + kNodeHeaderBytes;
  for (;;) {
    if (node.End - p < 2) return std::nullopt;  // the key runs past the node
    const char16_t unit = Get16(block, p);
    p += 2;
    if (unit == 0) break;
    node.Key.push_back(unit);
  }
  // Example: a node at 0 keyed "Translation" (11 units and a NUL) ends its key at 30, so its value
  // starts at 32; the clamp stops padding from pointing past End.
  node.ValueOffset = std::min(Align4(p), node.End);
  // A text value length is in units, so 8 units give 16 bytes; a value that would run past End
  // rejects the node.
  node.ValueBytes = node.Type == kTextNode ? valueLength * 2 : valueLength;
  if (node.ValueBytes > node.End - node.ValueOffset) return std::nullopt;
  node.ChildrenOffset = std::min(Align4(node.ValueOffset + node.ValueBytes), node.End);
  return node;
}

// The first child of `parent` whose key equals `key` without regard to case.
std::optional<TNode> FindChild(std::span<const std::uint8_t> block, const TNode& parent,
                               std::u16string_view key) {
  // Children are walked from ChildrenOffset, each starting at the 4-aligned end of the one before;
  // a damaged child ends the search with nullopt instead of skipping ahead.
  std::size_t at = parent.ChildrenOffset;
  while (at < parent.End && parent.End - at >= kNodeHeaderBytes) {
    const auto child = ParseNode(block, at, parent.End);
    if (!child) return std::nullopt;
    if (SameText(child->Key, key)) return child;
    at = Align4(child->End);  // a node is at least 6 bytes long, so this moves on
  }
  return std::nullopt;
}

std::optional<TNode> RootNode(std::span<const std::uint8_t> block) {
  auto root = ParseNode(block, 0, block.size());
  // Only a block whose top node is keyed VS_VERSION_INFO, compared exactly with case, is accepted.
  if (!root || root->Key != u"VS_VERSION_INFO") return std::nullopt;
  return root;
}

// ---- Building -------------------------------------------------------------------------------

struct TBuildNode {
  std::u16string Key;
  std::uint16_t Type = kTextNode;
  std::uint16_t ValueLength = 0;  // units for text, bytes for binary
  // Value holds the raw bytes written after the key's padding; for text it is the UTF-16 string
  // with its NUL.
  std::vector<std::uint8_t> Value;
  std::vector<TBuildNode> Children;
};

// Appends zero bytes until the size is a multiple of 4, the alignment ParseNode expects.
void Pad4(std::vector<std::uint8_t>& out) {
  while (out.size() % 4 != 0) out.push_back(0);
}

// Writes each UTF-16 unit as two bytes, low byte first.
void AppendUnits(std::vector<std::uint8_t>& out, std::u16string_view text) {
  for (char16_t c : text) {
    out.push_back(static_cast<std::uint8_t>(c));
    out.push_back(static_cast<std::uint8_t>(c >> 8));
  }
}

void Emit(std::vector<std::uint8_t>& out, const TBuildNode& node) {
  // The header is reserved and filled in last, because the length includes the children and is
  // known only after they are emitted.
  const std::size_t start = out.size();
  out.resize(start + kNodeHeaderBytes);
  AppendUnits(out, node.Key);
  AppendUnits(out, std::u16string_view(u"\0", 1));
  Pad4(out);
  out.insert(out.end(), node.Value.begin(), node.Value.end());
  // Each child starts on a 4-byte boundary; nothing is padded after the last one, so the length
  // ends where the last child ends.
  for (const TBuildNode& child : node.Children) {
    Pad4(out);
    Emit(out, child);
  }
  const std::size_t length = out.size() - start;
  // Each enclosing node's length includes this one, so the check at the root limits the whole
  // block to 65535 bytes.
  if (length > 0xFFFF) throw std::length_error("version block node longer than 65535 bytes");
  std::span<std::uint8_t> bytes(out);
  Put16(bytes, start, static_cast<std::uint16_t>(length));
  Put16(bytes, start + 2, node.ValueLength);
  Put16(bytes, start + 4, node.Type);
}

TBuildNode TextNode(std::u16string key, std::u16string_view value) {
  TBuildNode node;
  node.Key = std::move(key);
  node.Type = kTextNode;
  AppendUnits(node.Value, value);
  AppendUnits(node.Value, std::u16string_view(u"\0", 1));
  if (value.size() + 1 > 0x7FFF) throw std::length_error("version string too long");
  node.ValueLength = static_cast<std::uint16_t>(value.size() + 1);
  return node;
}

std::uint32_t HighPair(TVersionNumbers v) { return (std::uint32_t{v.Major} << 16) | v.Minor; }
std::uint32_t LowPair(TVersionNumbers v) { return (std::uint32_t{v.Release} << 16) | v.Build; }

}  // namespace

// The root's value is the fixed file information: a signature, a structure version, the file
// version at 8 and 12 and the product version at 16 and 20, with unset fields left zero. Its
// children are StringFileInfo, holding the string table, and VarFileInfo, holding Translation;
// both containers are text nodes with no value.
std::vector<std::uint8_t> BuildVersionBlock(const TVersionBlockContent& content) {
  TBuildNode root;
  root.Key = u"VS_VERSION_INFO";
  root.Type = kBinaryNode;
  root.Value.resize(kFixedFileInfoBytes);
  std::span<std::uint8_t> fixed(root.Value);
  Put32(fixed, 0, kFixedFileInfoSignature);
  Put32(fixed, 4, 0x00010000);  // structure version 1.0
  Put32(fixed, 8, HighPair(content.FileVersion));
  Put32(fixed, 12, LowPair(content.FileVersion));
  Put32(fixed, 16, HighPair(content.ProductVersion));
  Put32(fixed, 20, LowPair(content.ProductVersion));
  Put32(fixed, 24, 0x3F);     // file flags mask
  Put32(fixed, 32, 0x40004);  // 32-bit NT
  Put32(fixed, 36, 1);        // an application
  root.ValueLength = static_cast<std::uint16_t>(kFixedFileInfoBytes);

  TBuildNode table;
  table.Key = std::u16string(kVersionStringTable);
  // Strings are emitted in the order of content.Strings, one text node each.
  for (const auto& [key, value] : content.Strings) table.Children.push_back(TextNode(key, value));
  TBuildNode stringInfo;
  stringInfo.Key = u"StringFileInfo";
  stringInfo.Children.push_back(std::move(table));

  TBuildNode translation;
  translation.Key = u"Translation";
  translation.Type = kBinaryNode;
  translation.Value = {0x09, 0x04, 0xE4, 0x04};  // language 0x0409, code page 0x04E4
  translation.ValueLength = 4;
  TBuildNode varInfo;
  varInfo.Key = u"VarFileInfo";
  varInfo.Children.push_back(std::move(translation));

  root.Children.push_back(std::move(stringInfo));
  root.Children.push_back(std::move(varInfo));
  std::vector<std::uint8_t> out;
  Emit(out, root);
  return out;
}

TVersionBlockContent DesignerVersionContent(TVersionNumbers version,
                                            std::u16string_view originalFilename) {
  const std::u16string versionText =
      VersionText(version.Major, version.Minor, version.Release, version.Build);
  // Four of the five strings that PatchBlockIn rewrites are padded here to fixed slots, because a
  // patch can only overwrite a slot and never grow it. OriginalFilename is only blanked there, so
  // its given length is enough.
  TVersionBlockContent c;
  c.FileVersion = version;
  c.ProductVersion = version;
  c.Strings = {
      {u"CompanyName", FitToSlot(u"Corvell Software", kVersionTextSlot)},
      {u"FileDescription", FitToSlot(u"Kestrel Studio", kVersionTextSlot)},
      {u"FileVersion", FitToSlot(versionText, kFileVersionSlot)},
      {u"InternalName", u"KestrelStudio"},
      {u"LegalCopyright", FitToSlot(u"Copyright (C) Corvell Software", kVersionTextSlot)},
      {u"OriginalFilename", std::u16string(originalFilename)},
      {u"ProductName", u"Kestrel Studio"},
      {u"ProductVersion", versionText},
  };
  return c;
}

std::optional<TVersionSlot> FindVersionString(std::span<const std::uint8_t> block,
                                              std::u16string_view key) {
  // Each step takes the first child whose key matches without regard to case; a missing or damaged
  // node anywhere gives nullopt.
  const auto root = RootNode(block);
  if (!root) return std::nullopt;
  const auto info = FindChild(block, *root, u"StringFileInfo");
  if (!info) return std::nullopt;
  const auto table = FindChild(block, *info, kVersionStringTable);
  if (!table) return std::nullopt;
  const auto entry = FindChild(block, *table, key);
  if (!entry) return std::nullopt;
  TVersionSlot slot{entry->ValueOffset, 0};
  const std::size_t units = entry->ValueBytes / 2;
  while (slot.Length < units && Get16(block, slot.Offset + 2 * slot.Length) != 0) ++slot.Length;
  return slot;
}

std::optional<std::u16string> ReadVersionString(std::span<const std::uint8_t> block,
                                                std::u16string_view key) {
  const auto slot = FindVersionString(block, key);
  if (!slot) return std::nullopt;
  std::u16string text;
  // The text ends at the slot's end, so padding blanks are kept and the NUL is not.
  for (std::size_t i = 0; i < slot->Length; ++i) text.push_back(Get16(block, slot->Offset + 2 * i));
  return text;
}

std::optional<std::size_t> FindFixedFileInfo(std::span<const std::uint8_t> block) {
  const auto root = RootNode(block);
  // The root's value must be large enough for the fixed information and must begin with its
  // signature; the result is that value's offset.
  if (!root || root->ValueBytes < kFixedFileInfoBytes) return std::nullopt;
  if (Get32(block, root->ValueOffset) != kFixedFileInfoSignature) return std::nullopt;
  return root->ValueOffset;
}

std::optional<TFixedVersions> ReadFixedVersions(std::span<const std::uint8_t> block) {
  const auto at = FindFixedFileInfo(block);
  if (!at) return std::nullopt;
  // Each version is two 32-bit words: a high word of 0x00020005 and a low word of 0x00010003 read
  // as 2.5.1.3.
  const auto numbers = [&](std::size_t offset) {
    const std::uint32_t high = Get32(block, *at + offset);
    const std::uint32_t low = Get32(block, *at + offset + 4);
    return TVersionNumbers{static_cast<std::uint16_t>(high >> 16),
                           static_cast<std::uint16_t>(high),
                           static_cast<std::uint16_t>(low >> 16), static_cast<std::uint16_t>(low)};
  };
  // The file version sits at offset 8 and the product version at 16.
  return TFixedVersions{numbers(8), numbers(16)};
}

bool PatchVersionString(std::span<std::uint8_t> block, std::u16string_view key,
                        std::u16string_view text) {
  const auto slot = FindVersionString(block, key);
  if (!slot) return false;
  // A NUL would end the value early and shrink the slot for every later patch: it becomes a blank.
  const std::size_t count = std::min(slot->Length, text.size());
  for (std::size_t i = 0; i < count; ++i)
    Put16(block, slot->Offset + 2 * i, text[i] == 0 ? u' ' : text[i]);
  return true;
}

bool PatchFixedVersions(std::span<std::uint8_t> block, TVersionNumbers version) {
  const auto at = FindFixedFileInfo(block);
  if (!at) return false;
  // The file version and the product version both receive the same numbers.
  Put32(block, *at + 8, HighPair(version));
  Put32(block, *at + 12, LowPair(version));
  Put32(block, *at + 16, HighPair(version));
  Put32(block, *at + 20, LowPair(version));
  return true;
}

std::u16string FitToSlot(std::u16string_view text, std::size_t length) {
  // Longer text is cut and shorter text padded with blanks, so the result is exactly length units:
  // FitToSlot(u"Acme", 6) gives "Acme  ".
  std::u16string out(text.substr(0, length));
  out.resize(length, u' ');
  return out;
}

std::u16string VersionText(std::int32_t major, std::int32_t minor, std::int32_t release,
                           std::int32_t build) {
  // Decimal numbers joined by dots; a negative number keeps its sign, so 1, 2, -1, 0 gives
  // "1.2.-1.0".
  return FromUtf8(std::to_string(major) + "." + std::to_string(minor) + "." +
                  std::to_string(release) + "." + std::to_string(build));
}

// ---- The block inside an executable -------------------------------------------------------------

namespace {

std::optional<TFileRange> FindBlockIn(int fd, std::uint64_t size) {
  TStreamReader reader(fd, size);
  // The block is the ELF section named kVersionSectionName; a section that is empty or larger than
  // 1 MiB is treated as absent.
  auto range = FindElfSection(reader, kVersionSectionName);
  if (!range || range->Size == 0 || range->Size > kMaxVersionSection) return std::nullopt;
  return range;
}

bool ReadAt(int fd, std::uint64_t offset, std::uint8_t* target, std::size_t count) {
  while (count > 0) {
    // pread may return fewer bytes than asked, so the loop resumes where it stopped; EINTR is
    // retried, and end of file or an error fails.
    const ssize_t n = ::pread(fd, target, count, static_cast<off_t>(offset));
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    target += n;
    count -= static_cast<std::size_t>(n);
    offset += static_cast<std::uint64_t>(n);
  }
  return true;
}

bool WriteAt(int fd, std::uint64_t offset, const std::uint8_t* source, std::size_t count) {
  while (count > 0) {
    const ssize_t n = ::pwrite(fd, source, count, static_cast<off_t>(offset));
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      // A write of zero bytes sets no errno, so EIO is set for callers that report errno.
      if (n == 0) errno = EIO;
      return false;
    }
    source += n;
    count -= static_cast<std::size_t>(n);
    offset += static_cast<std::uint64_t>(n);
  }
  return true;
}

// Errors that may pass when the file is tried again a moment later.
bool IsTransient(int errnum) {
  return errnum == ETXTBSY || errnum == EBUSY || errnum == EAGAIN || errnum == EINTR;
}

}  // namespace

std::optional<TFileRange> FindVersionBlock(const std::string& path) {
  TReadOnlyFile file(path);
  if (!file.Ok()) return std::nullopt;
  return FindBlockIn(file.Fd(), file.Size());
}

std::optional<std::vector<std::uint8_t>> ReadVersionBlock(const std::string& path) {
  TReadOnlyFile file(path);
  if (!file.Ok()) return std::nullopt;
  const auto range = FindBlockIn(file.Fd(), file.Size());
  if (!range) return std::nullopt;
  // FindBlockIn capped the section at 1 MiB, so this buffer stays bounded.
  std::vector<std::uint8_t> block(static_cast<std::size_t>(range->Size));
  if (!ReadAt(file.Fd(), range->Offset, block.data(), block.size())) return std::nullopt;
  return block;
}

std::u16string GetOriginalFilename(const std::string& path) {
  const auto block = ReadVersionBlock(path);
  if (!block) return {};
  // The result is empty when the file, the block or the entry is missing; DecideIsDesigner never
  // matches an empty name.
  return ReadVersionString(*block, u"OriginalFilename").value_or(std::u16string());
}

namespace {

// Patches the block of the open file; `error` receives the errno of a FileError.
TPatchResult PatchBlockIn(int fd, const TExecutableResources& resources, int& error) {
  struct stat st {};
  // Only a regular file is patched; its size from fstat bounds the section search.
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    error = S_ISREG(st.st_mode) ? errno : EINVAL;
    return TPatchResult::FileError;
  }
  const auto range = FindBlockIn(fd, static_cast<std::uint64_t>(st.st_size));
  if (!range) return TPatchResult::NoBlock;
  std::vector<std::uint8_t> block(static_cast<std::size_t>(range->Size));
  if (!ReadAt(fd, range->Offset, block.data(), block.size())) {
    error = errno ? errno : EIO;
    return TPatchResult::FileError;
  }
  // The copy lets an unchanged block skip both the write and the fsync.
  const std::vector<std::uint8_t> before = block;

  // A missing slot does not stop the other patches: each one runs, and MissingSlot is returned
  // only after any changes have been written.
  bool allSlots = true;
  if (resources.BlankOriginalFilename) {
    // Spaces cover the whole slot, so its length is kept and later reads return blanks instead of
    // the designer's name.
    const auto slot = FindVersionString(block, u"OriginalFilename");
    allSlots &= slot && PatchVersionString(block, u"OriginalFilename",
                                           std::u16string(slot->Length, u' '));
  }
  const auto patchText = [&](std::u16string_view key, std::u16string_view text) {
    const auto slot = FindVersionString(block, key);
    allSlots &= slot && PatchVersionString(block, key, FitToSlot(text, slot->Length));
  };
  patchText(u"CompanyName", resources.CompanyName);
  patchText(u"FileDescription", resources.FileDescription);
  patchText(u"LegalCopyright", resources.LegalCopyright);
  patchText(u"FileVersion", VersionText(resources.VersionMajor, resources.VersionMinor,
                                        resources.VersionRelease, resources.VersionBuild));
  // The fixed numbers keep only the low 16 bits of each int32, so 70000 becomes 4464.
  allSlots &= PatchFixedVersions(
      block, {static_cast<std::uint16_t>(resources.VersionMajor),
              static_cast<std::uint16_t>(resources.VersionMinor),
              static_cast<std::uint16_t>(resources.VersionRelease),
              static_cast<std::uint16_t>(resources.VersionBuild)});

  // A patch never changes the block's size, so the block goes back to the same file range; fsync
  // puts it on the disk before success is reported.
  if (block != before &&
      (!WriteAt(fd, range->Offset, block.data(), block.size()) || ::fsync(fd) != 0)) {
    error = errno;
    return TPatchResult::FileError;
  }
  return allSlots ? TPatchResult::Ok : TPatchResult::MissingSlot;
}

}  // namespace

TPatchResult UpdateExecutableResources(const std::string& target,
                                       const TExecutableResources& resources, int* errnum,
                                       int attempts, int retryDelayMs) {
  int error = 0;
  int fd = -1;
  // At least one open is tried. Transient errors, such as ETXTBSY while the executable runs, are
  // retried after retryDelayMs, and any other error stops the loop at once.
  for (int attempt = 0; attempt < std::max(attempts, 1); ++attempt) {
    if (attempt > 0) std::this_thread::sleep_for(std::chrono::milliseconds(retryDelayMs));
    fd = ::open(target.c_str(), O_RDWR | O_CLOEXEC);
    if (fd >= 0) break;
    error = errno;
    if (!IsTransient(error)) break;
  }
  // If every open failed, the result stays FileError and error holds the errno of the last open.
  TPatchResult result = TPatchResult::FileError;
  if (fd >= 0) {
    result = PatchBlockIn(fd, resources, error);
    // A late write error shows up when the file is closed.
    if (::close(fd) != 0 && result != TPatchResult::FileError) {
      error = errno;
      result = TPatchResult::FileError;
    }
  }
  // errnum is written only for FileError, and only when the caller passed one.
  if (result == TPatchResult::FileError && errnum) *errnum = error;
  return result;
}

}  // namespace ks
