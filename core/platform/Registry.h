#pragma once
// The registry that built applications read and write: a tree of keys holding typed values,
// kept for each user in text files below the configuration home.
//
// Roots. The seven predefined roots have the handle values 0x80000000 (HKEY_CLASSES_ROOT) to
// 0x80000006 (HKEY_DYN_DATA). Each root is a tree of its own in a file of its own; no root is a
// view of another. The machine-wide roots (HKEY_LOCAL_MACHINE, HKEY_USERS, HKEY_CURRENT_CONFIG,
// ...) are kept per user too: a user cannot write settings for the whole machine, and an
// application that keeps its settings there finds them again at its next start.
// A registry on any other handle value has no keys: nothing exists, nothing can be created.
//
// Files. <config>/Corvell/Kestrel Studio/registry/<root name>.reg, where <config> is
// $XDG_CONFIG_HOME, else ~/.config. The registry folder is created with mode 0700 at the first
// write. A missing file is an empty tree.
//
// Keys and values. A key path is a list of key names joined by backslashes; one leading and one
// trailing backslash are ignored, and the empty path is the root itself. A key name is 1 to 255
// UTF-16 code units without a backslash; a path has at most 512 names. Key names and value names
// are compared without regard to case (ASCII and Latin-1 letters) and keep the spelling they
// were created with. A value name is 0 to 16383 code units of any kind (the empty name is the
// key's default value). Values are typed:
//   REG_SZ     a string; its UTF-16 code units are kept exactly (NULs and lone surrogates too);
//   REG_DWORD  a 32-bit integer; Booleans are kept as 1 or 0;
//   REG_BINARY bytes; floats and date-times are their 8 bytes, least significant first.
// Sub-keys are listed in case-insensitive order, values in the order they were first written.
// Deleting a key deletes everything below it.
//
// File format. ASCII text, one item a line (a CR before the LF is accepted):
//   kestrel-registry 1                  first line; an empty file is an empty tree
//   # comment                           comment and blank lines are skipped
//   "Name"=sz:"text"                    values before the first key line belong to the root
//   ["Software\\Corvell"]               a key, by its whole path; its parent must come before it
//   "Count"=dword:-42                   a REG_DWORD in decimal
//   "Data"=binary:00ff10                a REG_BINARY in hexadecimal, two digits a byte
// Quoted text holds the printable ASCII characters except '"' and '\' as they are, and every
// other code unit as \" or \\ or \u followed by four hexadecimal digits, so any UTF-16 text is
// kept exactly. A key or value that appears twice, a key before its parent, or anything else
// out of place makes the whole file damaged: it is reported, never guessed at or overwritten.
// Files larger than kMaxRegistryFileBytes are refused unread.
//
// Processes. A write locks <file>.lock beside the file (flock, exclusive; the lock file is kept),
// reads the file, changes it and replaces it atomically (a new file flushed to the disk, then
// renamed over the old one) before it unlocks. A second writer waits for the lock and then
// changes the file that holds the first writer's change. Reads take no lock: a reader sees the
// file before or after a write, never a part of one.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "core/platform/Environment.h"

namespace ks {

inline constexpr std::uint32_t kHKeyClassesRoot = 0x80000000u;
inline constexpr std::uint32_t kHKeyCurrentUser = 0x80000001u;
inline constexpr std::uint32_t kHKeyLocalMachine = 0x80000002u;
inline constexpr std::uint32_t kHKeyUsers = 0x80000003u;
inline constexpr std::uint32_t kHKeyPerformanceData = 0x80000004u;
inline constexpr std::uint32_t kHKeyCurrentConfig = 0x80000005u;
inline constexpr std::uint32_t kHKeyDynData = 0x80000006u;

inline constexpr std::size_t kMaxRegistryFileBytes = 16 * 1024 * 1024;
inline constexpr std::size_t kMaxRegistryKeyNameLength = 255;
inline constexpr std::size_t kMaxRegistryKeyDepth = 512;
inline constexpr std::size_t kMaxRegistryValueNameLength = 16383;

// The root's name ("HKEY_CURRENT_USER"), or empty for a value that is not a root.
std::u16string_view RegistryRootName(std::uint32_t root);
// The root named by `name`, upper-cased (ASCII) before it is compared; nullopt for other names.
std::optional<std::uint32_t> RegistryRootFromName(std::u16string_view name);

// A root and a key path, as an action names them.
struct TRegistryPath {
  std::uint32_t Root = 0;
  std::u16string Key;  // begins with the backslash
  bool operator==(const TRegistryPath&) const = default;
};

// Splits "ROOT\key\path" at its first backslash. The part before it selects the root by name;
// when the text begins with the backslash, the root is `rootNumber` (a handle value, any
// number). The key is the rest from the backslash on with characters up to the space trimmed
// from both ends. nullopt, meaning the action does nothing, when there is no backslash, the
// name is not a root's, or the key is shorter than 2 characters.
std::optional<TRegistryPath> SplitRegistryPath(std::u16string_view text, std::int32_t rootNumber);

// Raised by reads of a missing value or of a value of another type, and by a registry file that
// cannot be read, parsed or written. Message() is the text users see, e.g.
// "Invalid data type for 'Width'".
class TRegistryError : public std::runtime_error {
 public:
  explicit TRegistryError(std::u16string message);
  const std::u16string& Message() const noexcept { return message_; }

 private:
  std::u16string message_;
};

enum class TRegistryType : std::uint8_t { String = 1, Binary = 3, Integer = 4 };  // REG_* numbers

// A typed value: the alternative held is its type.
using TRegistryData = std::variant<std::u16string, std::int32_t, std::vector<std::uint8_t>>;
TRegistryType RegistryTypeOf(const TRegistryData& data);

// One root's tree in memory, with the file format above. The path operations below are those
// of TRegistry, without typing, files or locks.
class TRegistryDocument {
 public:
  TRegistryDocument();
  ~TRegistryDocument();
  TRegistryDocument(TRegistryDocument&&) noexcept;
  TRegistryDocument& operator=(TRegistryDocument&&) noexcept;

  // Parses a file's bytes. Throws TRegistryError ("line 7: ...") for anything out of place,
  // and for more than kMaxRegistryFileBytes.
  static TRegistryDocument Parse(std::string_view bytes);
  // The file's bytes: the same tree gives the same text.
  std::string Text() const;

  bool KeyExists(std::u16string_view key) const;
  // Creates the key and the keys above it. False when the path cannot name a key.
  bool CreateKey(std::u16string_view key);
  // Deletes the key with everything below it. False when it does not exist or is the root.
  bool DeleteKey(std::u16string_view key);
  // Names of the key's sub-keys and values, in the orders given above; empty for a missing key.
  std::vector<std::u16string> KeyNames(std::u16string_view key) const;
  std::vector<std::u16string> ValueNames(std::u16string_view key) const;

  // The value, or nullptr when the key or the value does not exist.
  const TRegistryData* FindValue(std::u16string_view key, std::u16string_view name) const;
  // Sets the value, keeping the spelling and place of a value already there. False when the key
  // does not exist or the name is too long.
  bool SetValue(std::u16string_view key, std::u16string_view name, TRegistryData data);
  // False when the key or the value does not exist.
  bool DeleteValue(std::u16string_view key, std::u16string_view name);

 private:
  struct TKey;
  std::unique_ptr<TKey> root_;
};

// One root of the registry on disk. Every call looks at the file as it is now. Calls that
// return bool give false for a key that does not exist (a write does not create its key; see
// CreateKey) and for a path or name outside the limits above. A file that cannot be read
// (damaged, too large, not permitted) makes every call throw TRegistryError naming the file,
// and so does a write that cannot be made (no configuration home, a full disk).
class TRegistry {
 public:
  TRegistry(std::uint32_t root, const TEnvironment& env);
  // A root by name, as RegistryRootFromName; another name gives a registry without keys.
  TRegistry(std::u16string_view rootName, const TEnvironment& env);

  std::uint32_t Root() const { return root_; }
  bool IsRoot() const { return !RegistryRootName(root_).empty(); }
  // The file that holds the root; empty when the root is not one or there is no configuration home.
  const std::string& FileName() const { return fileName_; }

  bool KeyExists(std::u16string_view key) const;
  bool CreateKey(std::u16string_view key);
  bool DeleteKey(std::u16string_view key);
  std::vector<std::u16string> KeyNames(std::u16string_view key) const;
  std::vector<std::u16string> ValueNames(std::u16string_view key) const;
  bool ValueExists(std::u16string_view key, std::u16string_view name) const;
  bool DeleteValue(std::u16string_view key, std::u16string_view name);

  // Reads throw TRegistryError "Failed to get data for 'Name'" for a missing key or value and
  // "Invalid data type for 'Name'" for a value of another type (a binary value that is not 8
  // bytes long, for floats and date-times).
  std::u16string ReadString(std::u16string_view key, std::u16string_view name) const;
  std::int32_t ReadInteger(std::u16string_view key, std::u16string_view name) const;
  bool ReadBool(std::u16string_view key, std::u16string_view name) const;  // not 0
  std::vector<std::uint8_t> ReadBinary(std::u16string_view key, std::u16string_view name) const;
  double ReadFloat(std::u16string_view key, std::u16string_view name) const;
  double ReadDateTime(std::u16string_view key, std::u16string_view name) const;

  bool WriteString(std::u16string_view key, std::u16string_view name, std::u16string_view value);
  bool WriteInteger(std::u16string_view key, std::u16string_view name, std::int32_t value);
  bool WriteBool(std::u16string_view key, std::u16string_view name, bool value);
  bool WriteBinary(std::u16string_view key, std::u16string_view name,
                   std::span<const std::uint8_t> value);
  bool WriteFloat(std::u16string_view key, std::u16string_view name, double value);
  bool WriteDateTime(std::u16string_view key, std::u16string_view name, double value);

 private:
  TRegistryDocument Load(std::string* bytes = nullptr) const;
  TRegistryData Find(std::u16string_view key, std::u16string_view name) const;
  template <typename Edit>
  bool Change(Edit edit);
  bool Write(std::u16string_view key, std::u16string_view name, TRegistryData data);

  std::uint32_t root_;
  std::string fileName_;
};

}  // namespace ks
