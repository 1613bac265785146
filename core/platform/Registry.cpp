/*
 * Keeps a registry-like tree of keys and typed values in one text file per root under the user's
 * configuration folder. TRegistryDocument holds the tree in memory; Parse reads the line format
 * and Text writes it back, with TLineParser and AppendQuoted handling the quoting of a single
 * line. TRegistry reloads the file through Load for every query. Every change goes through Change,
 * which takes a lock file, loads, edits, and rewrites the whole text only when it differs. Key and
 * value names match without regard to case but keep the case they were first given.
 */
#include "core/platform/Registry.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <bit>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <map>
#include <set>
#include <system_error>
#include <utility>

#include "core/platform/FileIo.h"
#include "core/text/Utf.h"

namespace ks {

namespace {

// Indexed by root minus kHKeyClassesRoot, so the root constants must run consecutively in this
// order.
constexpr std::array<std::u16string_view, 7> kRootNames = {
    u"HKEY_CLASSES_ROOT",     u"HKEY_CURRENT_USER",   u"HKEY_LOCAL_MACHINE", u"HKEY_USERS",
    u"HKEY_PERFORMANCE_DATA", u"HKEY_CURRENT_CONFIG", u"HKEY_DYN_DATA"};

constexpr std::string_view kMagicLine = "kestrel-registry 1";
constexpr std::string_view kRegistryFolder = "Corvell/Kestrel Studio/registry";

// The key names of a path; nullopt when it cannot name a key.
std::optional<std::vector<std::u16string_view>> SplitKeyPath(std::u16string_view path) {
  // Only one leading and one trailing backslash are dropped: "\Software\App\" gives {"Software",
  // "App"}, while "a\\b" has an empty name and gives nullopt. An empty path gives an empty list,
  // which stands for the root key.
  if (!path.empty() && path.front() == u'\\') path.remove_prefix(1);
  if (!path.empty() && path.back() == u'\\') path.remove_suffix(1);
  std::vector<std::u16string_view> names;
  if (path.empty()) return names;
  for (;;) {
    const std::size_t end = path.find(u'\\');
    const std::u16string_view name = path.substr(0, end);
    // The depth test runs before the push, so a path may have at most kMaxRegistryKeyDepth names.
    if (name.empty() || name.size() > kMaxRegistryKeyNameLength ||
        names.size() == kMaxRegistryKeyDepth) {
      return std::nullopt;
    }
    names.push_back(name);
    if (end == std::u16string_view::npos) return names;
    path.remove_prefix(end + 1);
  }
}

std::u16string Quoted(std::u16string_view name) { return u"'" + std::u16string(name) + u"'"; }

[[noreturn]] void ThrowGetData(std::u16string_view name) {
  throw TRegistryError(u"Failed to get data for " + Quoted(name));
}

[[noreturn]] void ThrowInvalidType(std::u16string_view name) {
  throw TRegistryError(u"Invalid data type for " + Quoted(name));
}

void AppendQuoted(std::string& out, std::u16string_view text) {
  static constexpr char kHex[] = "0123456789abcdef";
  out += '"';
  for (const char16_t c : text) {
    if (c == u'"' || c == u'\\') {
      out += '\\';
      out += static_cast<char>(c);
    } else if (c >= 0x20 && c < 0x7F) {
      out += static_cast<char>(c);
    } else {
      out += "\\u";
      for (int shift = 12; shift >= 0; shift -= 4) out += kHex[(c >> shift) & 0xF];
    }
  }
  out += '"';
}

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// Reads the items of one line, throwing TRegistryError "line N: ..." at the first thing out of
// place.
class TLineParser {
 public:
  TLineParser(std::string_view line, std::size_t number) : line_(line), number_(number) {}

  [[noreturn]] void Fail(std::string_view what) const {
    throw TRegistryError(u"line " + FromUtf8(std::to_string(number_)) + u": " + FromUtf8(what));
  }
  bool AtEnd() const { return pos_ == line_.size(); }
  void Expect(std::string_view text, std::string_view what) {
    if (line_.substr(pos_, text.size()) != text) Fail(what);
    pos_ += text.size();
  }
  std::string_view Rest() {
    const std::string_view rest = line_.substr(pos_);
    pos_ = line_.size();
    return rest;
  }
  // Consumes the text up to stop and the stop character itself, and throws when stop does not
  // appear on the rest of the line.
  std::string_view Until(char stop, std::string_view what) {
    const std::size_t end = line_.find(stop, pos_);
    if (end == std::string_view::npos) Fail(what);
    const std::string_view part = line_.substr(pos_, end - pos_);
    pos_ = end + 1;
    return part;
  }

  std::u16string QuotedText() {
    Expect("\"", "a quoted text is expected");
    std::u16string text;
    for (;;) {
      if (AtEnd()) Fail("a quoted text is not closed");
      const char c = line_[pos_++];
      if (c == '"') return text;
      if (c == '\\') {
        if (AtEnd()) Fail("a quoted text is not closed");
        const char e = line_[pos_++];
        if (e == '"' || e == '\\') {
          text += static_cast<char16_t>(e);
        } else if (e == 'u') {
          // Exactly four digits are read, so a unit above 0xFFFF cannot be written and surrogate
          // halves pass through unchecked as single units.
          if (line_.size() - pos_ < 4) Fail("\\u needs four hexadecimal digits");
          unsigned unit = 0;
          for (int i = 0; i < 4; ++i) {
            const int d = HexDigit(line_[pos_++]);
            if (d < 0) Fail("\\u needs four hexadecimal digits");
            unit = unit * 16 + static_cast<unsigned>(d);
          }
          text += static_cast<char16_t>(unit);
        } else {
          Fail("unknown escape in a quoted text");
        }
      } else if (c >= 0x20 && c < 0x7F) {
        text += static_cast<char16_t>(c);
      } else {
        Fail("a quoted text holds a character that must be escaped");
      }
    }
  }

  std::int32_t Integer() {
    // A dword takes the rest of the line, so nothing may follow its digits.
    std::string_view digits = Rest();
    const bool negative = !digits.empty() && digits.front() == '-';
    if (negative) digits.remove_prefix(1);
    // Ten digits at most keep the int64 accumulator far from overflow, and the range test
    // afterwards lets "-2147483648" pass while refusing "2147483648".
    if (digits.empty() || digits.size() > 10) Fail("a dword is a decimal 32-bit integer");
    std::int64_t value = 0;
    for (const char c : digits) {
      if (c < '0' || c > '9') Fail("a dword is a decimal 32-bit integer");
      value = value * 10 + (c - '0');
    }
    if (negative) value = -value;
    if (value < INT32_MIN || value > INT32_MAX) Fail("a dword is outside the 32-bit range");
    return static_cast<std::int32_t>(value);
  }

  std::vector<std::uint8_t> Bytes() {
    // An empty rest is valid and gives no bytes. "0aff" gives {0x0a, 0xff}, and either case of
    // letter is read.
    const std::string_view hex = Rest();
    if (hex.size() % 2 != 0) Fail("binary data needs two hexadecimal digits a byte");
    std::vector<std::uint8_t> bytes(hex.size() / 2);
    for (std::size_t i = 0; i < bytes.size(); ++i) {
      const int high = HexDigit(hex[2 * i]);
      const int low = HexDigit(hex[2 * i + 1]);
      if (high < 0 || low < 0) Fail("binary data needs two hexadecimal digits a byte");
      bytes[i] = static_cast<std::uint8_t>(high * 16 + low);
    }
    return bytes;
  }

 private:
  std::string_view line_;
  std::size_t number_;
  std::size_t pos_ = 0;
};

// The lock that serializes the writers of one file: held from construction to destruction.
class TWriteLock {
 public:
  // The lock lives on its own file next to the registry file, not on the data file, and EINTR is
  // retried on both open and flock.
  explicit TWriteLock(const std::string& path) {
    do {
      fd_ = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    } while (fd_ < 0 && errno == EINTR);
    if (fd_ < 0) Fail(path);
    // LOCK_EX blocks until other writers release their lock. The lock ends when the descriptor is
    // closed in the destructor.
    while (::flock(fd_, LOCK_EX) != 0) {
      if (errno != EINTR) {
        ::close(fd_);
        Fail(path);
      }
    }
  }
  ~TWriteLock() { ::close(fd_); }
  TWriteLock(const TWriteLock&) = delete;
  TWriteLock& operator=(const TWriteLock&) = delete;

 private:
  [[noreturn]] static void Fail(const std::string& path) {
    throw TRegistryError(u"The registry lock file '" + FromUtf8(path) +
                         u"' cannot be locked: " + FromUtf8(std::strerror(errno)));
  }
  int fd_ = -1;
};

[[noreturn]] void ThrowFileError(const std::string& fileName, std::u16string_view what) {
  throw TRegistryError(u"The registry file '" + FromUtf8(fileName) + u"' " + std::u16string(what));
}

std::u16string SizeText(std::size_t bytes) { return FromUtf8(std::to_string(bytes)) + u" bytes"; }

std::vector<std::uint8_t> DoubleBytes(double value) {
  // The IEEE bits are stored low byte first whatever the host order, so 1.0 becomes 00 00 00 00 00
  // 00 f0 3f. ReadFloat reverses this.
  const auto bits = std::bit_cast<std::uint64_t>(value);
  std::vector<std::uint8_t> bytes(8);
  for (std::size_t i = 0; i < 8; ++i) bytes[i] = static_cast<std::uint8_t>(bits >> (8 * i));
  return bytes;
}

}  // namespace

std::u16string_view RegistryRootName(std::uint32_t root) {
  // Any number outside the known roots gives an empty name, and TRegistry then has no file.
  if (root < kHKeyClassesRoot || root > kHKeyDynData) return {};
  return kRootNames[root - kHKeyClassesRoot];
}

std::optional<std::uint32_t> RegistryRootFromName(std::u16string_view name) {
  std::u16string upper(name);
  for (char16_t& c : upper) {
    // Only ASCII letters are folded, so "hkey_current_user" matches HKEY_CURRENT_USER.
    if (c >= u'a' && c <= u'z') c = static_cast<char16_t>(c - 32);
  }
  for (std::size_t i = 0; i < kRootNames.size(); ++i) {
    if (upper == kRootNames[i]) return kHKeyClassesRoot + static_cast<std::uint32_t>(i);
  }
  return std::nullopt;
}

std::optional<TRegistryPath> SplitRegistryPath(std::u16string_view text, std::int32_t rootNumber) {
  const std::size_t slash = text.find(u'\\');
  if (slash == std::u16string_view::npos) return std::nullopt;
  TRegistryPath path;
  // A text that starts with a backslash, as in "\Software", has no root name and takes rootNumber.
  // A text with no backslash at all cannot be split.
  if (slash == 0) {
    path.Root = static_cast<std::uint32_t>(rootNumber);
  } else {
    const auto root = RegistryRootFromName(text.substr(0, slash));
    if (!root) return std::nullopt;
    path.Root = *root;
  }
  // The key keeps its leading backslash and loses trailing spaces and control characters.
  // "HKEY_CURRENT_USER\" leaves just "\" and is refused by the size test.
  std::u16string_view key = text.substr(slash);
  while (!key.empty() && key.back() <= u' ') key.remove_suffix(1);
  if (key.size() < 2) return std::nullopt;
  path.Key = key;
  return path;
}

TRegistryError::TRegistryError(std::u16string message)
    : std::runtime_error(ToUtf8(message)), message_(std::move(message)) {}

TRegistryType RegistryTypeOf(const TRegistryData& data) {
  static constexpr TRegistryType kTypes[] = {TRegistryType::String, TRegistryType::Integer,
                                             TRegistryType::Binary};
  // Relies on the variant's alternatives being in the order string, 32-bit integer, bytes.
  return kTypes[data.index()];
}

// ---------------------------------------------------------------------------------------------
// TRegistryDocument

struct TRegistryDocument::TKey {
  std::u16string name;
  // Values keep the order they were added in, which ValueNames and Text preserve, and they are
  // matched with SameText.
  std::vector<std::pair<std::u16string, TRegistryData>> values;
  // Each key owns its subtree. Because the map is keyed by the folded name, lookups ignore case
  // and Text writes subkeys in folded-name order, while name keeps the case given at creation.
  std::map<std::u16string, std::unique_ptr<TKey>> subkeys;  // by LowerCase(name)

  template <typename Self>
  static auto* Find(Self* root, std::u16string_view path) {
    const auto names = SplitKeyPath(path);
    if (!names) return static_cast<Self*>(nullptr);
    Self* key = root;
    for (const std::u16string_view name : *names) {
      const auto it = key->subkeys.find(LowerCase(name));
      if (it == key->subkeys.end()) return static_cast<Self*>(nullptr);
      key = it->second.get();
    }
    return key;
  }

  template <typename Self>
  static auto FindValue(Self& key, std::u16string_view name) {
    return std::find_if(key.values.begin(), key.values.end(),
                        [&](const auto& value) { return SameText(value.first, name); });
  }

  // path is one buffer shared down the recursion. Each level appends a backslash and its name and
  // then resizes back, so the key B under A is written as ["A\\B"]. The values of a key come
  // before its subkeys, so every key line follows its parent's line, as Parse requires.
  void Write(std::string& out, std::u16string& path) const {
    for (const auto& [valueName, data] : values) {
      AppendQuoted(out, valueName);
      if (const auto* text = std::get_if<std::u16string>(&data)) {
        out += "=sz:";
        AppendQuoted(out, *text);
      } else if (const auto* integer = std::get_if<std::int32_t>(&data)) {
        out += "=dword:" + std::to_string(*integer);
      } else {
        static constexpr char kHex[] = "0123456789abcdef";
        out += "=binary:";
        for (const std::uint8_t b : std::get<std::vector<std::uint8_t>>(data)) {
          out += kHex[b >> 4];
          out += kHex[b & 0xF];
        }
      }
      out += '\n';
    }
    for (const auto& entry : subkeys) {
      const TKey& sub = *entry.second;
      const std::size_t length = path.size();
      if (!path.empty()) path += u'\\';
      path += sub.name;
      out += "\n[";
      AppendQuoted(out, path);
      out += "]\n";
      sub.Write(out, path);
      path.resize(length);
    }
  }
};

TRegistryDocument::TRegistryDocument() : root_(std::make_unique<TKey>()) {}
TRegistryDocument::~TRegistryDocument() = default;
TRegistryDocument::TRegistryDocument(TRegistryDocument&&) noexcept = default;
TRegistryDocument& TRegistryDocument::operator=(TRegistryDocument&&) noexcept = default;

TRegistryDocument TRegistryDocument::Parse(std::string_view bytes) {
  // An empty input has no lines and parses as an empty document without needing the header line.
  if (bytes.size() > kMaxRegistryFileBytes) {
    throw TRegistryError(u"the file is larger than " + SizeText(kMaxRegistryFileBytes));
  }
  TRegistryDocument doc;
  TKey* current = doc.root_.get();
  std::set<std::u16string> currentValues;  // folded names of the current key's values
  std::size_t number = 0;
  while (!bytes.empty()) {
    const std::size_t end = bytes.find('\n');
    std::string_view line = bytes.substr(0, end);
    bytes.remove_prefix(end == std::string_view::npos ? bytes.size() : end + 1);
    // A CR before the LF is dropped, so files with CRLF line ends read the same.
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    TLineParser parser(line, ++number);
    if (number == 1) {
      if (line != kMagicLine) parser.Fail("this is not a registry file");
      continue;
    }
    // Blank lines and lines starting with # are skipped, and Text does not write them back.
    if (line.empty() || line.front() == '#') continue;

    if (line.front() == '[') {
      parser.Expect("[", "");
      const std::u16string path = parser.QuotedText();
      parser.Expect("]", "a key line ends with ']'");
      if (!parser.AtEnd()) parser.Fail("a key line ends with ']'");
      const auto names = SplitKeyPath(path);
      if (!names || names->empty()) parser.Fail("the key path cannot name a key");
      TKey* parent = doc.root_.get();
      // Every key above the last must already have been defined by an earlier key line, so a file
      // needs its parents first; Text always writes them that way.
      for (std::size_t i = 0; i + 1 < names->size(); ++i) {
        const auto it = parent->subkeys.find(LowerCase((*names)[i]));
        if (it == parent->subkeys.end()) parser.Fail("a key comes before its parent");
        parent = it->second.get();
      }
      auto& slot = parent->subkeys[LowerCase(names->back())];
      if (slot) parser.Fail("the key appears twice");
      slot = std::make_unique<TKey>();
      slot->name = names->back();
      current = slot.get();
      // Value lines before the first key line belong to the root key. Duplicate value names are
      // checked per key, ignoring case.
      currentValues.clear();
      continue;
    }

    std::u16string name = parser.QuotedText();
    if (name.size() > kMaxRegistryValueNameLength) parser.Fail("the value name is too long");
    if (!currentValues.insert(LowerCase(name)).second) parser.Fail("the value appears twice");
    parser.Expect("=", "a value line is \"name\"=type:data");
    const std::string_view type = parser.Until(':', "a value line is \"name\"=type:data");
    TRegistryData data;
    if (type == "sz") {
      data = parser.QuotedText();
      // A string must end the line, while dword and binary read everything to the end themselves.
      if (!parser.AtEnd()) parser.Fail("text after the end of a string");
    } else if (type == "dword") {
      data = parser.Integer();
    } else if (type == "binary") {
      data = parser.Bytes();
    } else {
      parser.Fail("unknown value type");
    }
    current->values.emplace_back(std::move(name), std::move(data));
  }
  return doc;
}

std::string TRegistryDocument::Text() const {
  std::string out(kMagicLine);
  out += '\n';
  std::u16string path;
  root_->Write(out, path);
  return out;
}

bool TRegistryDocument::KeyExists(std::u16string_view key) const {
  return TKey::Find(root_.get(), key) != nullptr;
}

bool TRegistryDocument::CreateKey(std::u16string_view key) {
  const auto names = SplitKeyPath(key);
  if (!names) return false;
  TKey* at = root_.get();
  for (const std::u16string_view name : *names) {
    // Missing levels are created and existing ones keep their name's case. An empty path names the
    // root and returns true, and creating an existing key also returns true.
    auto& slot = at->subkeys[LowerCase(name)];
    if (!slot) {
      slot = std::make_unique<TKey>();
      slot->name = name;
    }
    at = slot.get();
  }
  return true;
}

bool TRegistryDocument::DeleteKey(std::u16string_view key) {
  auto names = SplitKeyPath(key);
  if (!names || names->empty()) return false;
  const std::u16string_view last = names->back();
  names->pop_back();
  TKey* parent = root_.get();
  for (const std::u16string_view name : *names) {
    const auto it = parent->subkeys.find(LowerCase(name));
    if (it == parent->subkeys.end()) return false;
    parent = it->second.get();
  }
  // Erasing the slot destroys the whole subtree. The root itself cannot be deleted because an
  // empty path is refused.
  return parent->subkeys.erase(LowerCase(last)) != 0;
}

std::vector<std::u16string> TRegistryDocument::KeyNames(std::u16string_view key) const {
  std::vector<std::u16string> names;
  if (const TKey* at = TKey::Find(root_.get(), key)) {
    for (const auto& entry : at->subkeys) names.push_back(entry.second->name);
  }
  return names;
}

std::vector<std::u16string> TRegistryDocument::ValueNames(std::u16string_view key) const {
  std::vector<std::u16string> names;
  if (const TKey* at = TKey::Find(root_.get(), key)) {
    for (const auto& value : at->values) names.push_back(value.first);
  }
  return names;
}

const TRegistryData* TRegistryDocument::FindValue(std::u16string_view key,
                                                  std::u16string_view name) const {
  const TKey* at = TKey::Find(root_.get(), key);
  if (at == nullptr) return nullptr;
  const auto it = TKey::FindValue(*at, name);
  return it == at->values.end() ? nullptr : &it->second;
}

bool TRegistryDocument::SetValue(std::u16string_view key, std::u16string_view name,
                                 TRegistryData data) {
  TKey* at = TKey::Find(root_.get(), key);
  if (at == nullptr || name.size() > kMaxRegistryValueNameLength) return false;
  const auto it = TKey::FindValue(*at, name);
  // Replacing only changes the data, so the value keeps the name's case from when it was first
  // stored.
  if (it != at->values.end()) {
    it->second = std::move(data);
  } else {
    at->values.emplace_back(std::u16string(name), std::move(data));
  }
  return true;
}

bool TRegistryDocument::DeleteValue(std::u16string_view key, std::u16string_view name) {
  TKey* at = TKey::Find(root_.get(), key);
  if (at == nullptr) return false;
  const auto it = TKey::FindValue(*at, name);
  if (it == at->values.end()) return false;
  at->values.erase(it);
  return true;
}

// ---------------------------------------------------------------------------------------------
// TRegistry

TRegistry::TRegistry(std::uint32_t root, const TEnvironment& env) : root_(root) {
  const std::u16string_view rootName = RegistryRootName(root);
  const std::string config = XdgConfigHome(env);
  if (!rootName.empty() && !config.empty()) {
    // The root name plus ".reg" names the file, for example HKEY_CURRENT_USER.reg under the
    // registry folder of the configuration home. fileName_ stays empty when the root is unknown or
    // no configuration folder is found.
    fileName_ = PathBelow(PathBelow(config, kRegistryFolder), ToUtf8(rootName) + ".reg");
  }
}

TRegistry::TRegistry(std::u16string_view rootName, const TEnvironment& env)
    : TRegistry(RegistryRootFromName(rootName).value_or(0), env) {}

TRegistryDocument TRegistry::Load(std::string* bytesRead) const {
  // Without a file name, and likewise when the file is missing, the result is an empty document,
  // so reads find nothing instead of throwing.
  if (fileName_.empty()) return {};
  std::string bytes;
  switch (ReadWholeFile(fileName_, kMaxRegistryFileBytes, bytes)) {
    case TReadFileResult::Ok:
      break;
    case TReadFileResult::Missing:
      return {};
    case TReadFileResult::TooLarge:
      ThrowFileError(fileName_, u"is larger than " + SizeText(kMaxRegistryFileBytes));
    case TReadFileResult::Failed:
      ThrowFileError(fileName_, u"cannot be read");
  }
  try {
    TRegistryDocument doc = TRegistryDocument::Parse(bytes);
    // bytesRead receives the raw file only after a successful parse, and Change compares it with
    // the new text.
    if (bytesRead != nullptr) *bytesRead = std::move(bytes);
    return doc;
  } catch (const TRegistryError& error) {
    ThrowFileError(fileName_, u"is damaged: " + error.Message());
  }
}

template <typename Edit>
bool TRegistry::Change(Edit edit) {
  // When IsRoot is false, changes are refused without touching any file.
  if (!IsRoot()) return false;
  if (fileName_.empty()) {
    throw TRegistryError(
        u"The registry cannot be written: there is no configuration folder (XDG_CONFIG_HOME or "
        u"HOME)");
  }
  namespace fs = std::filesystem;
  const fs::path folder = fs::path(fileName_).parent_path();
  std::error_code ec;
  // Only the parent folders are made with create_directories. The registry folder itself is made
  // by mkdir with mode 0700 so that only its owner can enter it.
  fs::create_directories(folder.parent_path(), ec);
  ::mkdir(folder.c_str(), 0700);  // a failure shows as a lock file that cannot be made

  // The load, the edit and the write all happen under the lock, so two writers cannot lose each
  // other's changes. Readers call Load without the lock.
  const TWriteLock lock(fileName_ + ".lock");
  std::string before;
  // A missing file loads as empty and leaves before empty, so the first successful edit always
  // creates the file.
  TRegistryDocument doc = Load(&before);
  if (!edit(doc)) return false;
  const std::string after = doc.Text();
  // The comparison is with the raw bytes, so a file holding comments, blank lines or CRLF is
  // rewritten in Text's form by any edit that succeeds, even one that changes nothing.
  if (after == before) return true;
  if (after.size() > kMaxRegistryFileBytes) {
    ThrowFileError(fileName_, u"would grow beyond " + SizeText(kMaxRegistryFileBytes));
  }
  if (!WriteFileAtomically(fileName_, after)) ThrowFileError(fileName_, u"cannot be written");
  return true;
}

bool TRegistry::KeyExists(std::u16string_view key) const {
  return IsRoot() && Load().KeyExists(key);
}

bool TRegistry::CreateKey(std::u16string_view key) {
  // Checking the path first means an invalid path returns false before any folder or lock file is
  // made.
  if (!SplitKeyPath(key)) return false;
  return Change([&](TRegistryDocument& doc) { return doc.CreateKey(key); });
}

bool TRegistry::DeleteKey(std::u16string_view key) {
  return Change([&](TRegistryDocument& doc) { return doc.DeleteKey(key); });
}

std::vector<std::u16string> TRegistry::KeyNames(std::u16string_view key) const {
  return IsRoot() ? Load().KeyNames(key) : std::vector<std::u16string>();
}

std::vector<std::u16string> TRegistry::ValueNames(std::u16string_view key) const {
  return IsRoot() ? Load().ValueNames(key) : std::vector<std::u16string>();
}

bool TRegistry::ValueExists(std::u16string_view key, std::u16string_view name) const {
  return IsRoot() && Load().FindValue(key, name) != nullptr;
}

bool TRegistry::DeleteValue(std::u16string_view key, std::u16string_view name) {
  return Change([&](TRegistryDocument& doc) { return doc.DeleteValue(key, name); });
}

TRegistryData TRegistry::Find(std::u16string_view key, std::u16string_view name) const {
  if (!IsRoot()) ThrowGetData(name);
  // The whole file is read for every lookup, and the value is copied out of this temporary
  // document.
  const TRegistryDocument doc = Load();
  const TRegistryData* data = doc.FindValue(key, name);
  // A missing key and a missing value give the same error, which names only the value.
  if (data == nullptr) ThrowGetData(name);
  return *data;
}

std::u16string TRegistry::ReadString(std::u16string_view key, std::u16string_view name) const {
  TRegistryData data = Find(key, name);
  auto* text = std::get_if<std::u16string>(&data);
  if (text == nullptr) ThrowInvalidType(name);
  return std::move(*text);
}

std::int32_t TRegistry::ReadInteger(std::u16string_view key, std::u16string_view name) const {
  const TRegistryData data = Find(key, name);
  const auto* integer = std::get_if<std::int32_t>(&data);
  if (integer == nullptr) ThrowInvalidType(name);
  return *integer;
}

bool TRegistry::ReadBool(std::u16string_view key, std::u16string_view name) const {
  // Any nonzero dword reads as true, while WriteBool stores 1 or 0.
  return ReadInteger(key, name) != 0;
}

std::vector<std::uint8_t> TRegistry::ReadBinary(std::u16string_view key,
                                                std::u16string_view name) const {
  TRegistryData data = Find(key, name);
  auto* bytes = std::get_if<std::vector<std::uint8_t>>(&data);
  if (bytes == nullptr) ThrowInvalidType(name);
  return std::move(*bytes);
}

double TRegistry::ReadFloat(std::u16string_view key, std::u16string_view name) const {
  const std::vector<std::uint8_t> bytes = ReadBinary(key, name);
  // A float is binary data of exactly eight bytes, and any other length counts as a wrong type.
  if (bytes.size() != 8) ThrowInvalidType(name);
  std::uint64_t bits = 0;
  for (std::size_t i = 0; i < 8; ++i) bits |= std::uint64_t{bytes[i]} << (8 * i);
  return std::bit_cast<double>(bits);
}

double TRegistry::ReadDateTime(std::u16string_view key, std::u16string_view name) const {
  // Date-times are stored as plain doubles, in the same binary form as ReadFloat reads.
  return ReadFloat(key, name);
}

bool TRegistry::Write(std::u16string_view key, std::u16string_view name, TRegistryData data) {
  // Write fails when the key does not exist yet, since SetValue never creates keys, so callers
  // must call CreateKey first.
  return Change([&](TRegistryDocument& doc) { return doc.SetValue(key, name, std::move(data)); });
}

bool TRegistry::WriteString(std::u16string_view key, std::u16string_view name,
                            std::u16string_view value) {
  return Write(key, name, std::u16string(value));
}

bool TRegistry::WriteInteger(std::u16string_view key, std::u16string_view name,
                             std::int32_t value) {
  return Write(key, name, value);
}

bool TRegistry::WriteBool(std::u16string_view key, std::u16string_view name, bool value) {
  return Write(key, name, std::int32_t{value ? 1 : 0});
}

bool TRegistry::WriteBinary(std::u16string_view key, std::u16string_view name,
                            std::span<const std::uint8_t> value) {
  return Write(key, name, std::vector<std::uint8_t>(value.begin(), value.end()));
}

bool TRegistry::WriteFloat(std::u16string_view key, std::u16string_view name, double value) {
  return Write(key, name, DoubleBytes(value));
}

bool TRegistry::WriteDateTime(std::u16string_view key, std::u16string_view name, double value) {
  return WriteFloat(key, name, value);
}

}  // namespace ks
