/*
 * Reads and writes INI files while keeping every line's bytes. TIniDocument splits the bytes into
 * lines, each with its own ending, and marks section headers and key lines with their names and
 * the value's position. Lookups and edits work on that line list, and Text() joins the lines back
 * together. TIniFile holds no lasting copy: each call rereads the file through ReadWholeFile into
 * document_. Writes apply the edit to a copy, and only a changed result goes to disk through
 * WriteFileAtomically.
 */
#include "core/platform/IniFile.h"

#include <algorithm>

#include "core/platform/FileIo.h"
#include "core/text/Utf.h"

namespace ks {

namespace {

// Stripped from the front in the constructor and put back by Text() when bom_ is set.
constexpr std::string_view kBom = "\xEF\xBB\xBF";

// Blanks are the control characters and the space, as the classic Trim has them.
bool IsBlank(char c) { return static_cast<unsigned char>(c) <= 0x20; }

// Used both on raw lines and on parsed names, so "  [ A ]  " yields the section name "A".
std::string_view Trim(std::string_view s) {
  while (!s.empty() && IsBlank(s.front())) s.remove_prefix(1);
  while (!s.empty() && IsBlank(s.back())) s.remove_suffix(1);
  return s;
}

// Compares UTF-16 code units against the same bound as IsBlank, so names passed by callers are
// trimmed the same way as names read from the file.
std::u16string_view Trim(std::u16string_view s) {
  while (!s.empty() && s.front() <= 0x20) s.remove_prefix(1);
  while (!s.empty() && s.back() <= 0x20) s.remove_suffix(1);
  return s;
}

// A line of only blanks counts as blank here; EraseSection tells blanks and comments apart by
// trimming again.
bool IsBlankOrComment(std::string_view text) {
  const std::string_view t = Trim(text);
  return t.empty() || t.front() == ';' || t.front() == '#';
}

bool HasLineBreak(std::u16string_view s) {
  return s.find_first_of(u"\r\n") != std::u16string_view::npos;
}

// A linear, case-insensitive search, so the first spelling of a name is the one kept in Keys() and
// Sections().
bool ContainsName(const std::vector<std::u16string>& names, std::u16string_view name) {
  return std::any_of(names.begin(), names.end(),
                     [&](const std::u16string& n) { return SameText(n, name); });
}

}  // namespace

// --- TIniDocument ---------------------------------------------------------------------------

TIniDocument::TIniDocument(std::string_view bytes) {
  if (bytes.substr(0, kBom.size()) == kBom) {
    bom_ = true;
    bytes.remove_prefix(kBom.size());
  }
  // Key lines before the first header stay Other, so they can never be found, changed or deleted.
  bool inSection = false;
  while (!bytes.empty()) {
    // Example: "a\r\nb" gives "a" with ending "\r\n", then "b" with an empty ending, because the
    // last line has no line feed.
    const std::size_t lf = bytes.find('\n');
    std::string_view text = bytes.substr(0, lf);
    std::string_view ending;
    if (lf != std::string_view::npos) {
      // Only a carriage return directly before the line feed is taken as part of the ending; any
      // other one stays in the text.
      const bool crlf = !text.empty() && text.back() == '\r';
      if (crlf) text.remove_suffix(1);
      ending = crlf ? "\r\n" : "\n";
    }
    bytes.remove_prefix(text.size() + ending.size());
    lines_.push_back(ParseLine(std::string(text), std::string(ending), inSection));
    // An unclosed "[" line is Other and does not start a section.
    if (lines_.back().kind == TLineKind::Section) inSection = true;
  }
}

TIniDocument::TLine TIniDocument::ParseLine(std::string text, std::string ending, bool inSection) {
  TLine line;
  line.text = std::move(text);
  line.ending = std::move(ending);
  const std::string_view t = Trim(line.text);
  // The text is trimmed before these tests, so an indented ";" or "#" line is still a comment.
  if (t.empty() || t.front() == ';' || t.front() == '#') return line;
  // Text after "]" is ignored: "[A] x" names section "A". A "[" line without "]" stays Other even
  // if it holds "=".
  if (t.front() == '[') {
    const std::size_t close = t.find(']');
    if (close != std::string_view::npos) {
      line.kind = TLineKind::Section;
      line.name = FromUtf8(Trim(t.substr(1, close - 1)));
    }
    return line;
  }
  // The "=" is searched in the untrimmed text so that valueBegin and valueEnd index line.text
  // directly. Only the first "=" splits the line, so a value may contain "=".
  const std::size_t eq = line.text.find('=');
  if (!inSection || eq == std::string::npos) return line;
  const std::string_view key = Trim(std::string_view(line.text).substr(0, eq));
  if (key.empty()) return line;
  line.kind = TLineKind::Key;
  line.name = FromUtf8(key);
  // Example: "k = v " gives eq 2, begin 4 and end 5, so the value is "v". An empty value gives
  // begin equal to end.
  std::size_t begin = eq + 1;
  while (begin < line.text.size() && IsBlank(line.text[begin])) ++begin;
  std::size_t end = line.text.size();
  while (end > begin && IsBlank(line.text[end - 1])) --end;
  line.valueBegin = begin;
  line.valueEnd = end;
  return line;
}

std::string TIniDocument::Text() const {
  std::size_t size = bom_ ? kBom.size() : 0;
  for (const TLine& line : lines_) size += line.text.size() + line.ending.size();
  std::string out;
  out.reserve(size);
  if (bom_) out += kBom;
  for (const TLine& line : lines_) {
    out += line.text;
    out += line.ending;
  }
  return out;
}

std::vector<TIniDocument::TSpan> TIniDocument::SectionSpans(std::u16string_view section) const {
  section = Trim(section);
  std::vector<TSpan> spans;
  for (std::size_t i = 0; i < lines_.size(); ++i) {
    if (lines_[i].kind != TLineKind::Section) continue;
    if (!spans.empty() && spans.back().end == lines_.size()) spans.back().end = i;
    if (SameText(lines_[i].name, section)) spans.push_back({i, lines_.size()});
  }
  return spans;
}

// Spans are searched in file order, so the first key line wins even across a repeated section.
std::optional<std::size_t> TIniDocument::FindKey(std::u16string_view section,
                                                 std::u16string_view key) const {
  key = Trim(key);
  for (const TSpan& span : SectionSpans(section)) {
    for (std::size_t i = span.header + 1; i < span.end; ++i) {
      if (lines_[i].kind == TLineKind::Key && SameText(lines_[i].name, key)) return i;
    }
  }
  return std::nullopt;
}

std::optional<std::u16string> TIniDocument::Value(std::u16string_view section,
                                                  std::u16string_view key) const {
  const auto index = FindKey(section, key);
  if (!index) return std::nullopt;
  const TLine& line = lines_[*index];
  return FromUtf8(std::string_view(line.text).substr(line.valueBegin,
                                                     line.valueEnd - line.valueBegin));
}

std::vector<std::u16string> TIniDocument::Keys(std::u16string_view section) const {
  std::vector<std::u16string> keys;
  for (const TSpan& span : SectionSpans(section)) {
    for (std::size_t i = span.header + 1; i < span.end; ++i) {
      if (lines_[i].kind == TLineKind::Key && !ContainsName(keys, lines_[i].name)) {
        keys.push_back(lines_[i].name);
      }
    }
  }
  return keys;
}

std::vector<std::u16string> TIniDocument::Sections() const {
  std::vector<std::u16string> sections;
  for (const TLine& line : lines_) {
    if (line.kind == TLineKind::Section && !ContainsName(sections, line.name)) {
      sections.push_back(line.name);
    }
  }
  return sections;
}

bool TIniDocument::HasSection(std::u16string_view section) const {
  return !SectionSpans(section).empty();
}

// A file of one unterminated line, or an empty document, gets "\n".
std::string TIniDocument::NewLineEnding() const {
  for (const TLine& line : lines_) {
    if (!line.ending.empty()) return line.ending;
  }
  return "\n";
}

// An unterminated last line gets an ending first; without it, Text() would join the new line onto
// it.
void TIniDocument::InsertLine(std::size_t at, std::string text, bool inSection) {
  std::string ending = NewLineEnding();
  if (at > 0 && lines_[at - 1].ending.empty()) lines_[at - 1].ending = ending;
  lines_.insert(lines_.begin() + static_cast<std::ptrdiff_t>(at),
                ParseLine(std::move(text), std::move(ending), inSection));
}

bool TIniDocument::SetValue(std::u16string_view section, std::u16string_view key,
                            std::u16string_view value) {
  section = Trim(section);
  key = Trim(key);
  // A value may hold "=", because reading splits at the first one.
  if (section.empty() || section.find(u']') != std::u16string_view::npos ||
      HasLineBreak(section) || key.empty() || key.find(u'=') != std::u16string_view::npos ||
      key.front() == u'[' || key.front() == u';' || key.front() == u'#' || HasLineBreak(key) ||
      HasLineBreak(value)) {
    return false;
  }
  const std::string value8 = ToUtf8(value);
  if (const auto index = FindKey(section, key)) {
    TLine& line = lines_[*index];
    // Only the value's span is replaced, so the spacing around "=" and any blanks after the value
    // stay.
    line.text.replace(line.valueBegin, line.valueEnd - line.valueBegin, value8);
    line.valueEnd = line.valueBegin + value8.size();
    return true;
  }
  std::string keyLine = ToUtf8(key) + "=" + value8;
  const auto spans = SectionSpans(section);
  if (!spans.empty()) {
    // A new key goes only into the first span of a repeated section. It lands after that span's
    // last key line, or right after the header, so trailing comments and blank lines stay below
    // it.
    std::size_t after = spans.front().header;
    for (std::size_t i = after + 1; i < spans.front().end; ++i) {
      if (lines_[i].kind == TLineKind::Key) after = i;
    }
    InsertLine(after + 1, std::move(keyLine), true);
    return true;
  }
  // Keeps one blank line between the last non-blank line and the new section.
  if (!lines_.empty() && !Trim(lines_.back().text).empty()) InsertLine(lines_.size(), "", true);
  std::string header = "[";
  header += ToUtf8(section);
  header += ']';
  InsertLine(lines_.size(), std::move(header), true);
  InsertLine(lines_.size(), std::move(keyLine), true);
  return true;
}

bool TIniDocument::DeleteKey(std::u16string_view section, std::u16string_view key) {
  bool removed = false;
  // Searches again after each erase, because indices shift. The loop ends once no span of the
  // section holds the key.
  while (const auto index = FindKey(section, key)) {
    lines_.erase(lines_.begin() + static_cast<std::ptrdiff_t>(*index));
    removed = true;
  }
  return removed;
}

bool TIniDocument::EraseSection(std::u16string_view section) {
  const auto spans = SectionSpans(section);
  // Works backwards, so erasing a later span leaves the indices of earlier spans valid.
  for (auto span = spans.rbegin(); span != spans.rend(); ++span) {
    std::size_t end = span->end;
    // The last span, which ends at the end of the file, keeps nothing, so comments at the file's
    // end are erased with it.
    if (end < lines_.size()) {
      // The comment block above the next header, and the blank lines before it, belong there.
      const auto keep = [&](bool blank) {
        while (end > span->header + 1 && lines_[end - 1].kind == TLineKind::Other &&
               IsBlankOrComment(lines_[end - 1].text) &&
               Trim(lines_[end - 1].text).empty() == blank) {
          --end;
        }
      };
      keep(false);
      keep(true);
    }
    lines_.erase(lines_.begin() + static_cast<std::ptrdiff_t>(span->header),
                 lines_.begin() + static_cast<std::ptrdiff_t>(end));
  }
  return !spans.empty();
}

// --- integers --------------------------------------------------------------------------------

std::optional<std::int32_t> ParseIniInteger(std::u16string_view text) {
  bool negative = false;
  // The sign comes before the "$" or "0x" prefix. Blanks are not skipped, so " 5" gives nullopt.
  if (!text.empty() && (text.front() == u'+' || text.front() == u'-')) {
    negative = text.front() == u'-';
    text.remove_prefix(1);
  }
  unsigned base = 10;
  if (!text.empty() && text.front() == u'$') {
    base = 16;
    text.remove_prefix(1);
  } else if (text.size() >= 2 && text[0] == u'0' && (text[1] == u'x' || text[1] == u'X')) {
    base = 16;
    text.remove_prefix(2);
  }
  if (text.empty()) return std::nullopt;
  std::uint64_t magnitude = 0;
  for (const char16_t c : text) {
    unsigned digit;
    if (c >= u'0' && c <= u'9') {
      digit = c - u'0';
    } else if (base == 16 && c >= u'a' && c <= u'f') {
      digit = c - u'a' + 10;
    } else if (base == 16 && c >= u'A' && c <= u'F') {
      digit = c - u'A' + 10;
    } else {
      return std::nullopt;
    }
    magnitude = magnitude * base + digit;
    // Checked after every digit, so the magnitude stays at most 2^32-1 and the next multiplication
    // cannot overflow 64 bits.
    if (magnitude > 0xFFFFFFFFull) return std::nullopt;
  }
  if (base == 16) {
    // Hexadecimal is a bit pattern: "$FFFFFFFF" is -1.
    const auto bits = static_cast<std::uint32_t>(negative ? 0u - magnitude : magnitude);
    return static_cast<std::int32_t>(bits);
  }
  if (negative) {
    // One more than the positive limit is allowed, so "-2147483648" gives INT32_MIN.
    if (magnitude > 0x80000000ull) return std::nullopt;
    return static_cast<std::int32_t>(-static_cast<std::int64_t>(magnitude));
  }
  if (magnitude > 0x7FFFFFFFull) return std::nullopt;
  return static_cast<std::int32_t>(magnitude);
}

// --- TIniFile --------------------------------------------------------------------------------

TIniFile::TIniFile(std::string fileName, std::size_t maxBytes)
    : fileName_(std::move(fileName)), maxBytes_(maxBytes) {}

bool TIniFile::Refresh() const {
  // The file is read again for every call, as the profile functions do: another program (or
  // another TIniFile) may have changed it, and a stale copy must never be written back.
  std::string bytes;
  // TooLarge and Failed both fall through to Unreadable with an empty document.
  switch (ReadWholeFile(fileName_, maxBytes_, bytes)) {
    case TReadFileResult::Ok:
      document_ = TIniDocument(bytes);
      state_ = TState::Loaded;
      return true;
    case TReadFileResult::Missing:
      document_ = TIniDocument();
      state_ = TState::Missing;
      return true;
    case TReadFileResult::TooLarge:
    case TReadFileResult::Failed:
      break;
  }
  document_ = TIniDocument();
  state_ = TState::Unreadable;
  return false;
}

template <typename Edit>
bool TIniFile::Change(Edit edit) {
  if (!Refresh()) return false;
  // The edit works on a copy, so a refused SetValue leaves document_ equal to the file.
  TIniDocument edited = document_;
  if (!edit(edited)) return false;
  const std::string before = document_.Text();
  std::string after = edited.Text();
  // An unchanged loaded file is not rewritten. An edit of a missing file that still yields
  // nothing, such as DeleteKey, does not create it.
  if (state_ == TState::Loaded ? after == before : after.empty()) return true;
  // Keeps the written file within the bound, so a later Refresh can still read it.
  if (after.size() > maxBytes_) return false;
  return WriteFileAtomically(fileName_, after);
}

std::u16string TIniFile::ReadString(std::u16string_view section, std::u16string_view key,
                                    std::u16string_view defaultValue) const {
  if (Refresh()) {
    if (auto value = document_.Value(section, key)) return std::move(*value);
  }
  return std::u16string(defaultValue);
}

std::int32_t TIniFile::ReadInteger(std::u16string_view section, std::u16string_view key,
                                   std::int32_t defaultValue) const {
  if (!Refresh()) return defaultValue;
  const auto value = document_.Value(section, key);
  if (!value) return defaultValue;
  // A value that is not an integer gives the default, the same as a missing key or an unreadable
  // file.
  return ParseIniInteger(*value).value_or(defaultValue);
}

bool TIniFile::ReadBool(std::u16string_view section, std::u16string_view key,
                        bool defaultValue) const {
  // "0x0" reads as false, and a value that is not an integer returns defaultValue unchanged.
  return ReadInteger(section, key, defaultValue ? 1 : 0) != 0;
}

std::vector<std::u16string> TIniFile::ReadSection(std::u16string_view section) const {
  if (!Refresh()) return {};
  return document_.Keys(section);
}

std::vector<std::u16string> TIniFile::ReadSections() const {
  if (!Refresh()) return {};
  return document_.Sections();
}

bool TIniFile::SectionExists(std::u16string_view section) const {
  return Refresh() && document_.HasSection(section);
}

bool TIniFile::ValueExists(std::u16string_view section, std::u16string_view key) const {
  return Refresh() && document_.Value(section, key).has_value();
}

bool TIniFile::WriteString(std::u16string_view section, std::u16string_view key,
                           std::u16string_view value) {
  // Change runs the lambda before returning, so capturing the views by reference is enough.
  return Change([&](TIniDocument& d) { return d.SetValue(section, key, value); });
}

bool TIniFile::WriteInteger(std::u16string_view section, std::u16string_view key,
                            std::int32_t value) {
  // Written in decimal, which ParseIniInteger reads back.
  return WriteString(section, key, FromUtf8(std::to_string(value)));
}

bool TIniFile::WriteBool(std::u16string_view section, std::u16string_view key, bool value) {
  return WriteString(section, key, value ? u"1" : u"0");
}

bool TIniFile::DeleteKey(std::u16string_view section, std::u16string_view key) {
  return Change([&](TIniDocument& d) {
    // An absent key still returns true; Change then sees the same text and writes nothing.
    d.DeleteKey(section, key);
    return true;
  });
}

bool TIniFile::EraseSection(std::u16string_view section) {
  return Change([&](TIniDocument& d) {
    d.EraseSection(section);
    return true;
  });
}

}  // namespace ks
