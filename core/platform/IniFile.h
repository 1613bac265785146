#pragma once
// INI files with the behaviour of the classic profile functions: sections and keys are found
// without regard to case, values are trimmed, the first of duplicate keys wins, and a missing
// file, section or key gives the caller's default. Every line that an edit does not touch
// (comments, blank lines, text of unknown syntax, other sections) stays in its place byte for byte,
// with its own line ending. There is no quoting or escaping: a value is the text after the first
// "=" of its line.
//
// Files are UTF-8; a byte order mark is accepted and kept, and CRLF and LF endings are both read.
// New lines take the ending of the file's first line (LF in a new file).
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace ks {

// The text of an INI file in memory.
class TIniDocument {
 public:
  TIniDocument() = default;
  // Parses any bytes; nothing is refused.
  explicit TIniDocument(std::string_view bytes);

  // The file's bytes: unchanged lines exactly as read.
  std::string Text() const;

  // The trimmed value of the first line of the key in the section, or nullopt.
  std::optional<std::u16string> Value(std::u16string_view section,
                                      std::u16string_view key) const;
  // Key names of the section in file order, each once (first spelling).
  std::vector<std::u16string> Keys(std::u16string_view section) const;
  // Section names in file order, each once (first spelling).
  std::vector<std::u16string> Sections() const;
  bool HasSection(std::u16string_view section) const;

  // Sets the value of a key: the key's first line is rewritten in place (its spacing kept), a new
  // key goes after the last key of its section, and a new section is appended at the end.
  // Returns false, changing nothing, when the file's syntax cannot hold the names or the value:
  // an empty section or key, a section with "]", a key with "=" or beginning with "[", ";" or
  // "#", or a line break in any of them.
  bool SetValue(std::u16string_view section, std::u16string_view key, std::u16string_view value);
  // Removes every line of the key in the section. Returns whether anything was removed.
  bool DeleteKey(std::u16string_view section, std::u16string_view key);
  // Removes the section's header and lines. The comment block directly above the next section's
  // header, and the blank lines before it, stay with that section. Returns whether anything was removed.
  bool EraseSection(std::u16string_view section);

 private:
  enum class TLineKind : std::uint8_t { Other, Section, Key };
  struct TLine {
    std::string text;    // without its line ending
    std::string ending;  // "\n", "\r\n", or empty for an unterminated last line
    TLineKind kind = TLineKind::Other;
    std::u16string name;  // section or key name, trimmed
    std::size_t valueBegin = 0;
    std::size_t valueEnd = 0;
  };
  struct TSpan {
    std::size_t header;
    std::size_t end;  // the next section's header, or the number of lines
  };

  static TLine ParseLine(std::string text, std::string ending, bool inSection);
  std::vector<TSpan> SectionSpans(std::u16string_view section) const;
  std::optional<std::size_t> FindKey(std::u16string_view section, std::u16string_view key) const;
  std::string NewLineEnding() const;
  void InsertLine(std::size_t at, std::string text, bool inSection);

  bool bom_ = false;
  std::vector<TLine> lines_;
};

// Files above this size are not read; reads then give defaults and writes fail.
inline constexpr std::size_t kMaxIniFileBytes = 16 * 1024 * 1024;

// Parses an integer as INI values hold them: an optional sign, then decimal digits or hexadecimal
// digits after "$", "0x" or "0X". Hexadecimal covers 32 bits ("$FFFFFFFF" is -1); anything else,
// or a decimal number outside the 32-bit range, gives nullopt.
std::optional<std::int32_t> ParseIniInteger(std::u16string_view text);

// An INI file on disk. Every call looks at the file as it is now, and every write goes to the
// disk at once and atomically. An object is for one thread at a time. A file that exists but cannot be
// read (no permission, too large, not a file) gives defaults to reads and makes writes fail, so it
// is never replaced by a file holding only the new key.
class TIniFile {
 public:
  explicit TIniFile(std::string fileName, std::size_t maxBytes = kMaxIniFileBytes);

  const std::string& FileName() const { return fileName_; }

  std::u16string ReadString(std::u16string_view section, std::u16string_view key,
                            std::u16string_view defaultValue) const;
  std::int32_t ReadInteger(std::u16string_view section, std::u16string_view key,
                           std::int32_t defaultValue) const;
  // Any integer other than 0 is true; a value that is not an integer gives the default.
  bool ReadBool(std::u16string_view section, std::u16string_view key, bool defaultValue) const;
  std::vector<std::u16string> ReadSection(std::u16string_view section) const;
  std::vector<std::u16string> ReadSections() const;
  bool SectionExists(std::u16string_view section) const;
  bool ValueExists(std::u16string_view section, std::u16string_view key) const;

  // Writes return true when the file holds the change (or needed none), false when the names or
  // value cannot be written (see TIniDocument::SetValue) or the file could not be read or written.
  bool WriteString(std::u16string_view section, std::u16string_view key,
                   std::u16string_view value);
  bool WriteInteger(std::u16string_view section, std::u16string_view key, std::int32_t value);
  bool WriteBool(std::u16string_view section, std::u16string_view key, bool value);  // "1"/"0"
  bool DeleteKey(std::u16string_view section, std::u16string_view key);
  bool EraseSection(std::u16string_view section);

 private:
  enum class TState : std::uint8_t { Missing, Loaded, Unreadable };

  // Reads the file into document_; false when it exists but cannot be read.
  bool Refresh() const;
  template <typename Edit>
  bool Change(Edit edit);

  std::string fileName_;
  std::size_t maxBytes_;
  mutable TIniDocument document_;
  mutable TState state_ = TState::Missing;
};

}  // namespace ks
