#include "tools/json/NamedJson.h"

#include <bit>
#include <cmath>
#include <cstdio>
#include <limits>

#include "core/text/Utf.h"

namespace ks {

namespace {

constexpr const char* kDoubleTag = "@double";
constexpr const char* kUtf16Tag = "@utf16";
constexpr const char* kBase64Tag = "@base64";

constexpr std::uint64_t kQuietNaNBits = 0x7FF8000000000000;

bool IsHighSurrogate(char16_t c) { return c >= 0xD800 && c <= 0xDBFF; }
bool IsLowSurrogate(char16_t c) { return c >= 0xDC00 && c <= 0xDFFF; }

// True when every surrogate of `text` is half of a pair, so that UTF-8 carries it exactly.
bool IsWellFormed(std::u16string_view text) {
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (IsHighSurrogate(text[i]) && i + 1 < text.size() && IsLowSurrogate(text[i + 1])) {
      ++i;
    } else if (IsHighSurrogate(text[i]) || IsLowSurrogate(text[i])) {
      return false;
    }
  }
  return true;
}

TJson Tagged(const char* tag, TJson value) {
  TJson object = TJson::object();
  object[tag] = std::move(value);
  return object;
}

TJson DoubleToJson(double d) {
  if (std::isfinite(d)) return TJson(d);
  const auto bits = std::bit_cast<std::uint64_t>(d);
  if (std::isinf(d)) return Tagged(kDoubleTag, d > 0 ? "Infinity" : "-Infinity");
  if (bits == kQuietNaNBits) return Tagged(kDoubleTag, "NaN");
  char text[24];
  std::snprintf(text, sizeof text, "0x%016llX", static_cast<unsigned long long>(bits));
  return Tagged(kDoubleTag, text);
}

TJson StringToJson(const std::u16string& s) {
  if (IsWellFormed(s)) return TJson(ToUtf8(s));
  TJson units = TJson::array();
  for (char16_t c : s) units.push_back(static_cast<unsigned>(c));
  return Tagged(kUtf16Tag, std::move(units));
}

constexpr std::size_t kQuotedChars = 40;

// A member name as messages show it.
std::string ShownName(std::string_view name) {
  return name.size() <= kQuotedChars ? std::string(name)
                                     : std::string(name.substr(0, kQuotedChars)) + "...";
}

// Appends one step of a member path: ".name" (no dot at the start) or "[index]".
void AppendStep(std::string& path, std::string_view name, std::size_t index, bool element) {
  if (element) {
    path += '[';
    path += std::to_string(index);
    path += ']';
    return;
  }
  if (!path.empty()) path += '.';
  path += ShownName(name);
}

// Where in the document a value stands, for messages.
struct TPlace {
  const TPlace* Up = nullptr;
  std::string_view Name;  // a member name, or empty for an array element
  std::size_t Index = 0;

  int Depth() const { return Up ? Up->Depth() + 1 : 0; }

  std::string Text() const {
    std::string text = Up ? Up->Text() : std::string();
    if (Up) AppendStep(text, Name, Index, Name.empty());
    return text;
  }
};

// Counts nesting while the parser runs, and knows the member path of the open containers.
class TDepthCounter {
 public:
  bool operator()(int depth, nlohmann::detail::parse_event_t event, TJson& parsed) {
    using nlohmann::detail::parse_event_t;
    switch (event) {
      case parse_event_t::object_start:
      case parse_event_t::array_start:
        if (depth >= kMaxJsonDepth) {
          const std::string where = Path();
          throw TJsonFormatError((where.empty() ? std::string() : where + ": ") + "nested more than " +
                                 std::to_string(kMaxJsonDepth) + " deep");
        }
        open_.push_back({event == parse_event_t::array_start, 0, {}});
        break;
      case parse_event_t::key:
        if (!open_.empty() && parsed.is_string()) open_.back().Key = parsed.get<std::string>();
        break;
      case parse_event_t::object_end:
      case parse_event_t::array_end:
        if (!open_.empty()) open_.pop_back();
        Completed();
        break;
      case parse_event_t::value:
        Completed();
        break;
    }
    return true;
  }

 private:
  struct TOpen {
    bool Array;
    std::size_t Index;
    std::string Key;
  };

  void Completed() {
    if (!open_.empty() && open_.back().Array) ++open_.back().Index;
  }

  std::string Path() const {
    std::string path;
    for (const TOpen& o : open_) AppendStep(path, o.Key, o.Index, o.Array);
    return path;
  }

  std::vector<TOpen> open_;
};

[[noreturn]] void Fail(const TPlace& place, const std::string& what) {
  const std::string where = place.Text();
  throw TJsonFormatError(where.empty() ? what : where + ": " + what);
}

double JsonToDouble(const TJson& tag, const TPlace& place) {
  if (!tag.is_string()) Fail(place, "\"@double\" takes a string");
  const auto& text = tag.get_ref<const std::string&>();
  if (text == "NaN") return std::bit_cast<double>(kQuietNaNBits);
  if (text == "Infinity") return std::numeric_limits<double>::infinity();
  if (text == "-Infinity") return -std::numeric_limits<double>::infinity();
  if (text.size() == 18 && text.starts_with("0x")) {
    std::uint64_t bits = 0;
    bool ok = true;
    for (char c : std::string_view(text).substr(2)) {
      int digit = c >= '0' && c <= '9' ? c - '0'
                  : c >= 'A' && c <= 'F' ? c - 'A' + 10
                  : c >= 'a' && c <= 'f' ? c - 'a' + 10
                                         : -1;
      ok = ok && digit >= 0;
      bits = (bits << 4) | static_cast<unsigned>(digit < 0 ? 0 : digit);
    }
    if (ok) return std::bit_cast<double>(bits);
  }
  Fail(place, "\"@double\" is \"NaN\", \"Infinity\", \"-Infinity\" or 0x and 16 hex digits");
}

std::u16string JsonToUtf16(const TJson& tag, const TPlace& place) {
  if (!tag.is_array()) Fail(place, "\"@utf16\" takes an array of code units");
  std::u16string text;
  for (const auto& unit : tag) {
    if (!unit.is_number_unsigned() || unit.get<std::uint64_t>() > 0xFFFF)
      Fail(place, "a UTF-16 code unit is an integer from 0 to 65535");
    text.push_back(static_cast<char16_t>(unit.get<std::uint64_t>()));
  }
  return text;
}

TNamedValue FromJson(const TJson& json, const TPlace& place) {
  if ((json.is_array() || json.is_object()) && place.Depth() > kMaxJsonDepth)
    Fail(place, "nested more than " + std::to_string(kMaxJsonDepth) + " deep");
  switch (json.type()) {
    case TJson::value_t::null:
      return {};
    case TJson::value_t::boolean:
      return {json.get<bool>()};
    case TJson::value_t::number_integer:
      return {json.get<std::int64_t>()};
    case TJson::value_t::number_unsigned: {
      const auto n = json.get<std::uint64_t>();
      if (n > static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max()))
        Fail(place, "integer out of range");
      return {static_cast<std::int64_t>(n)};
    }
    case TJson::value_t::number_float:
      return {json.get<double>()};
    case TJson::value_t::string:
      return {FromUtf8(json.get_ref<const std::string&>())};
    case TJson::value_t::array: {
      TNamedArray array;
      array.reserve(json.size());
      for (std::size_t i = 0; i < json.size(); ++i)
        array.push_back(FromJson(json[i], TPlace{&place, {}, i}));
      return {std::move(array)};
    }
    case TJson::value_t::object: {
      if (json.size() == 1) {
        const auto first = json.begin();
        const std::string& name = first.key();
        const TJson& tag = first.value();
        if (name == kDoubleTag) return {JsonToDouble(tag, place)};
        if (name == kUtf16Tag) return {JsonToUtf16(tag, place)};
        if (name == kBase64Tag) {
          if (!tag.is_string()) Fail(place, "\"@base64\" takes a string");
          try {
            return {DecodeBase64(tag.get_ref<const std::string&>())};
          } catch (const TJsonFormatError& e) {
            Fail(place, e.what());
          }
        }
      }
      TNamedObject object;
      object.reserve(json.size());
      for (const auto& [name, member] : json.items())
        object.push_back({name, FromJson(member, TPlace{&place, name})});
      return {std::move(object)};
    }
    case TJson::value_t::binary:
    case TJson::value_t::discarded:
      break;
  }
  Fail(place, "unexpected value");
}

constexpr char kBase64Alphabet[] =
    "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

}  // namespace

TJson ParseJson(std::string_view text) {
  try {
    return TJson::parse(text, TDepthCounter{});
  } catch (const TJson::exception& e) {
    throw TJsonFormatError(CutQuotes(e.what()));
  }
}

std::string CutQuotes(std::string_view text) {
  std::string cut;
  std::size_t i = 0;
  while (i < text.size()) {
    const char c = text[i];
    const std::size_t close = (c == '\'' || c == '"') ? text.find(c, i + 1) : std::string_view::npos;
    // An unclosed quote runs to the end.
    const std::size_t end = c == '\'' || c == '"' ? (close == std::string_view::npos ? text.size() : close) : i;
    if (end > i + 1 + kQuotedChars) {
      cut += text.substr(i, 1 + kQuotedChars);
      cut += "...";
      if (close != std::string_view::npos) cut += c;
      i = end + 1;
    } else {
      const std::size_t next = end == i ? i + 1 : std::min(end + 1, text.size());
      cut += text.substr(i, next - i);
      i = next;
    }
  }
  return cut;
}

TJson NamedToJson(const TNamedValue& value) {
  struct TVisitor {
    TJson operator()(std::monostate) const { return nullptr; }
    TJson operator()(bool b) const { return b; }
    TJson operator()(std::int64_t i) const { return i; }
    TJson operator()(double d) const { return DoubleToJson(d); }
    TJson operator()(const std::u16string& s) const { return StringToJson(s); }
    TJson operator()(const TNamedValue::TBytes& b) const { return Tagged(kBase64Tag, EncodeBase64(b)); }
    TJson operator()(const TNamedArray& a) const {
      TJson array = TJson::array();
      for (const auto& element : a) array.push_back(NamedToJson(element));
      return array;
    }
    TJson operator()(const TNamedObject& o) const {
      TJson object = TJson::object();
      for (const auto& [name, member] : o) object[name] = NamedToJson(member);
      return object;
    }
  };
  return std::visit(TVisitor{}, value.Value);
}

TNamedValue JsonToNamed(const TJson& json) { return FromJson(json, TPlace{}); }

std::string EncodeBase64(const std::vector<std::uint8_t>& bytes) {
  std::string text;
  text.reserve((bytes.size() + 2) / 3 * 4);
  for (std::size_t i = 0; i < bytes.size(); i += 3) {
    const std::size_t n = std::min<std::size_t>(3, bytes.size() - i);
    std::uint32_t group = std::uint32_t{bytes[i]} << 16;
    if (n > 1) group |= std::uint32_t{bytes[i + 1]} << 8;
    if (n > 2) group |= bytes[i + 2];
    for (std::size_t k = 0; k < 4; ++k)
      text.push_back(k <= n ? kBase64Alphabet[(group >> (18 - 6 * k)) & 0x3F] : '=');
  }
  return text;
}

std::vector<std::uint8_t> DecodeBase64(std::string_view text) {
  if (text.size() % 4 != 0) throw TJsonFormatError("base64 text is not a multiple of 4 long");
  std::vector<std::uint8_t> bytes;
  bytes.reserve(text.size() / 4 * 3);
  for (std::size_t i = 0; i < text.size(); i += 4) {
    std::uint32_t group = 0;
    int padding = 0;
    for (std::size_t k = 0; k < 4; ++k) {
      const char c = text[i + k];
      int sextet;
      if (c == '=' && i + 4 == text.size() && k >= 2) {
        sextet = 0;
        ++padding;
      } else {
        const char* at = padding ? nullptr : std::char_traits<char>::find(kBase64Alphabet, 64, c);
        if (!at) throw TJsonFormatError("invalid base64 text");
        sextet = static_cast<int>(at - kBase64Alphabet);
      }
      group = (group << 6) | static_cast<std::uint32_t>(sextet);
    }
    bytes.push_back(static_cast<std::uint8_t>(group >> 16));
    if (padding < 2) bytes.push_back(static_cast<std::uint8_t>(group >> 8));
    if (padding < 1) bytes.push_back(static_cast<std::uint8_t>(group));
  }
  return bytes;
}

}  // namespace ks
