#pragma once
// The version-information block of the executable: a VS_VERSIONINFO tree of nodes, each made of
// wLength (bytes of the node with its children), wValueLength, wType (1 text, 0 binary), a
// NUL-terminated UTF-16 key, padding to 32 bits, the value, padding, and the child nodes:
//
//   "VS_VERSION_INFO"  value: VS_FIXEDFILEINFO (52 bytes, signature 0xFEEF04BD)
//     "StringFileInfo"
//       "040904E4"     (language 0x0409, code page 0x04E4)
//         String nodes: CompanyName, FileDescription, FileVersion, LegalCopyright, ...
//     "VarFileInfo"
//       "Translation"  value: 0x0409, 0x04E4
//
// The designer carries the block with values of fixed lengths, its slots: a built application's
// texts are written over them in place, so the block and the file never change size. A text slot
// holds as many UTF-16 units as its value has before the terminating NUL.
//
// Every reader here takes any bytes: offsets and lengths are checked against the bytes held.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "core/platform/ElfSections.h"

namespace ks {

inline constexpr std::uint32_t kFixedFileInfoSignature = 0xFEEF04BD;
inline constexpr std::size_t kFixedFileInfoBytes = 52;
inline constexpr std::u16string_view kVersionStringTable = u"040904E4";

// Slot lengths of the designer's block, in UTF-16 units.
inline constexpr std::size_t kVersionTextSlot = 99;  // CompanyName, FileDescription, LegalCopyright
inline constexpr std::size_t kFileVersionSlot = 10;

// The four numbers of a version: the fixed file info holds major<<16|minor and release<<16|build.
struct TVersionNumbers {
  std::uint16_t Major = 0, Minor = 0, Release = 0, Build = 0;
  bool operator==(const TVersionNumbers&) const = default;
};

// What a block is made of: the string table entries in order and the fixed version numbers.
struct TVersionBlockContent {
  std::vector<std::pair<std::u16string, std::u16string>> Strings;  // key, value
  TVersionNumbers FileVersion;
  TVersionNumbers ProductVersion;
};

// Lays out a block of `content`. Every string value gets a NUL terminator after it.
std::vector<std::uint8_t> BuildVersionBlock(const TVersionBlockContent& content);

// The designer's own block: its texts padded with blanks to their slot lengths, FileVersion the
// four numbers joined by "." in a 10-unit slot, OriginalFilename exactly `originalFilename`.
TVersionBlockContent DesignerVersionContent(TVersionNumbers version,
                                            std::u16string_view originalFilename);

// A text slot inside a block: where its first unit is (byte offset from the block's start) and
// how many units it holds.
struct TVersionSlot {
  std::size_t Offset = 0;
  std::size_t Length = 0;
};

// The value of `key` in the "040904E4" string table (table name and key compared without regard
// to case), or nullopt when the block holds no such entry or is malformed on the way to it.
std::optional<TVersionSlot> FindVersionString(std::span<const std::uint8_t> block,
                                              std::u16string_view key);
std::optional<std::u16string> ReadVersionString(std::span<const std::uint8_t> block,
                                                std::u16string_view key);
// Byte offset of the VS_FIXEDFILEINFO value (its signature checked), or nullopt.
std::optional<std::size_t> FindFixedFileInfo(std::span<const std::uint8_t> block);

struct TFixedVersions {
  TVersionNumbers File;
  TVersionNumbers Product;
};
std::optional<TFixedVersions> ReadFixedVersions(std::span<const std::uint8_t> block);

// Writes `text` over the slot of `key`: at most the slot's length; units of the old value past the
// end of `text` stay as they were. A NUL in `text` is written as a blank, so the slot keeps its
// length. False when the slot is missing.
bool PatchVersionString(std::span<std::uint8_t> block, std::u16string_view key,
                        std::u16string_view text);
// Writes the file and product version numbers into the fixed file info. False when it is missing.
bool PatchFixedVersions(std::span<std::uint8_t> block, TVersionNumbers version);

// `text` cut to `length` units, or padded with blanks up to it: written over a slot of that
// length it leaves no trace of the slot's earlier value.
std::u16string FitToSlot(std::u16string_view text, std::size_t length);
// The four numbers in decimal joined by "." ("10.20.300.4000").
std::u16string VersionText(std::int32_t major, std::int32_t minor, std::int32_t release,
                           std::int32_t build);

// ---- The block inside an executable -------------------------------------------------------------

// The ELF section that holds the block.
inline constexpr std::string_view kVersionSectionName = ".ksversion";

// Where the block lies in the executable at `path`, found through its section headers.
std::optional<TFileRange> FindVersionBlock(const std::string& path);
// The block's bytes, or nullopt.
std::optional<std::vector<std::uint8_t>> ReadVersionBlock(const std::string& path);
// The OriginalFilename of the executable's block as stored (a blanked name is all blanks), or
// empty when the file has no readable block.
std::u16string GetOriginalFilename(const std::string& path);

// What a build writes into the copy's block. Texts are fitted to their slots (cut, or padded
// with blanks); the FileVersion text is VersionText of the numbers fitted to its slot, so
// 10.20.300.4000 gives "10.20.300.", while the fixed numbers keep every digit (each number is
// kept to its low 16 bits there).
struct TExecutableResources {
  std::u16string CompanyName;
  std::u16string FileDescription;
  std::u16string LegalCopyright;
  std::int32_t VersionMajor = 1, VersionMinor = 0, VersionRelease = 0, VersionBuild = 0;
  bool BlankOriginalFilename = true;  // a built copy must not pass for the designer
};

// Why patching failed.
enum class TPatchResult { Ok, NoBlock, MissingSlot, FileError };

// Patches the block of `target` in place: the file's size and every byte outside the block stay.
// The file is opened again while it is busy (ETXTBSY, EBUSY), up to `attempts` times
// `retryDelayMs` apart. The slots that exist are patched even when another is missing
// (MissingSlot); nothing is written without a block. `errnum` receives the error of FileError.
TPatchResult UpdateExecutableResources(const std::string& target,
                                       const TExecutableResources& resources, int* errnum = nullptr,
                                       int attempts = 6, int retryDelayMs = 500);

}  // namespace ks
