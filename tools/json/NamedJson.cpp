/*
 * Converts trees of named values to JSON and back in two ways. JsonToNamed walks an already parsed
 * JSON value recursively, with a chain of TPlace records giving the path for errors.
 * ParseNamedJson feeds the library's SAX parser into TNamedSax, which builds the tree level by
 * level and can hand the elements of one root array member to a sink instead of keeping them. Both
 * ways turn the one-member objects "@double", "@utf16" and "@base64" into values through the same
 * converters, and NamedToJson writes those tags back. Nesting is limited to kMaxJsonDepth in
 * ParseJson's callback, in FromJson and in TNamedSax, and every error is a TJsonFormatError
 * prefixed with the member path.
 */
#include "tools/json/NamedJson.h"

#include <bit>
#include <cmath>
#include <cstdio>
#include <limits>
#include <optional>

#include "core/text/Utf.h"

namespace ks {

namespace {

constexpr const char* kDoubleTag = "@double";
constexpr const char* kUtf16Tag = "@utf16";
constexpr const char* kBase64Tag = "@base64";

// The one NaN written as "NaN". Reading "NaN" gives back exactly these bits; any other NaN takes
// the hex form so that its bits survive.
constexpr std::uint64_t kQuietNaNBits = 0x7FF8000000000000;

bool IsHighSurrogate(char16_t c) { return c >= 0xD800 && c <= 0xDBFF; }
bool IsLowSurrogate(char16_t c) { return c >= 0xDC00 && c <= 0xDFFF; }

// True when every surrogate of `text` is half of a pair, so that UTF-8 carries it exactly.
bool IsWellFormed(std::u16string_view text) {
  // A high surrogate directly followed by a low one is a pair, and both are skipped; any other
  // surrogate is unpaired. Example: u"\xD800A" fails at index 0 because 'A' is not a low
  // surrogate, and a lone trailing u"\xDC00" fails too.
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
  // Infinities are tested before the bit comparison, so only NaNs reach the quiet-NaN test and the
  // hex form.
  const auto bits = std::bit_cast<std::uint64_t>(d);
  if (std::isinf(d)) return Tagged(kDoubleTag, d > 0 ? "Infinity" : "-Infinity");
  if (bits == kQuietNaNBits) return Tagged(kDoubleTag, "NaN");
  char text[24];
  // Eighteen characters ("0x" and 16 uppercase digits) plus the terminator fit the 24-byte buffer;
  // JsonToDouble reads exactly this shape back.
  std::snprintf(text, sizeof text, "0x%016llX", static_cast<unsigned long long>(bits));
  return Tagged(kDoubleTag, text);
}

TJson StringToJson(const std::u16string& s) {
  // Text with an unpaired surrogate is written as its raw code units, so nothing is lost in a
  // UTF-8 conversion.
  if (IsWellFormed(s)) return TJson(ToUtf8(s));
  TJson units = TJson::array();
  for (char16_t c : s) units.push_back(static_cast<unsigned>(c));
  return Tagged(kUtf16Tag, std::move(units));
}

constexpr std::size_t kQuotedChars = 40;

// A member name as messages show it.
std::string ShownName(std::string_view name) {
  // A name longer than kQuotedChars keeps its first 40 characters and gains "...", so a
  // 100-character member name appears as 43 characters in a path.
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
  // The dot only separates steps: a path that starts with a member gives "Form", not ".Form", and
  // an element step never takes a dot, as in "Forms[0].Caption".
  if (!path.empty()) path += '.';
  path += ShownName(name);
}

// Where in the document a value stands, for messages.
struct TPlace {
  const TPlace* Up = nullptr;
  std::string_view Name;  // a member name, or empty for an array element
  std::size_t Index = 0;

  // The root place has depth 0 and a member of the root has depth 1; FromJson compares this depth
  // with kMaxJsonDepth before it descends.
  int Depth() const { return Up ? Up->Depth() + 1 : 0; }

  std::string Text() const {
    // The root place adds no step, so an error in the root value itself carries no path prefix.
    std::string text = Up ? Up->Text() : std::string();
    if (Up) AppendStep(text, Name, Index, Name.empty());
    return text;
  }
};

// Counts nesting while the parser runs, and knows the member path of the open containers.
class TDepthCounter {
 public:
  // The library calls this for every parse event, with the depth of that event; returning true
  // keeps every value. A container that opens at depth kMaxJsonDepth or deeper throws before the
  // library recurses further, and the message names the path of that container.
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
        // The new container starts at index 0 with no key; the events inside it then set its key
        // or advance its element count.
        open_.push_back({event == parse_event_t::array_start, 0, {}});
        break;
      case parse_event_t::key:
        // For a key event the library passes the key as a string. It becomes the step shown for
        // the value that follows.
        if (!open_.empty() && parsed.is_string()) open_.back().Key = parsed.get<std::string>();
        break;
      case parse_event_t::object_end:
      case parse_event_t::array_end:
        // A closed container is itself a finished value of its parent, so the parent array's index
        // moves on after the pop.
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

  // Only arrays count. After each finished element the top array's index names the next element,
  // which is what Path shows for an error inside it.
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

// Prefixes the message with the path of `place`, e.g. "Forms[0].Caption: integer out of range"; at
// the root the message stands alone.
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
  // Any 18-character "0x" text with 16 hex digits, in either letter case, is taken as raw bits. An
  // invalid digit counts as 0 while `ok` records the failure, so the text is refused after the
  // loop.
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
    // The library stores non-negative JSON integers as unsigned, so a negative unit or a fraction
    // fails is_number_unsigned, and 65536 fails the range test.
    if (!unit.is_number_unsigned() || unit.get<std::uint64_t>() > 0xFFFF)
      Fail(place, "a UTF-16 code unit is an integer from 0 to 65535");
    text.push_back(static_cast<char16_t>(unit.get<std::uint64_t>()));
  }
  return text;
}

TNamedValue FromJson(const TJson& json, const TPlace& place) {
  // A JSON value built in memory was never counted by ParseJson's callback, so nesting deeper than
  // kMaxJsonDepth is refused here, before the recursion goes into it.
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
      // An unsigned value above the int64 maximum does not fit a stored integer:
      // 9223372036854775807 is kept and 9223372036854775808 fails.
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
      // Only an object with exactly one member can be a tagged value. A one-member object with
      // some other name, or a tag name beside other members, stays an ordinary object.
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

// A tagged value's tag member back as JSON, for the converters above.
TJson TagValueToJson(const TNamedValue& value) {
  // Strings from the tree go back to UTF-8 and arrays recurse, so the converters see the same JSON
  // that FromJson would give them.
  if (const auto* text = std::get_if<std::u16string>(&value.Value)) return TJson(ToUtf8(*text));
  if (const auto* array = std::get_if<TNamedArray>(&value.Value)) {
    TJson units = TJson::array();
    for (const TNamedValue& unit : *array) units.push_back(TagValueToJson(unit));
    return units;
  }
  // Non-negative integers become unsigned JSON so that JsonToUtf16's is_number_unsigned test
  // accepts them, just as it does for parsed text; negative ones stay signed and are refused.
  if (const auto* n = std::get_if<std::int64_t>(&value.Value))
    return *n >= 0 ? TJson(static_cast<std::uint64_t>(*n)) : TJson(*n);
  return TJson(nullptr);  // anything else: the converters refuse it
}

// The value of an object whose only member is `name`, when that is a tag; nullopt otherwise.
std::optional<TNamedValue> TaggedValue(const std::string& name, const TNamedValue& member) {
  // The converters get a root place, so their messages carry no path; end_object adds the path of
  // the object.
  if (name != kDoubleTag && name != kUtf16Tag && name != kBase64Tag) return std::nullopt;
  const TJson tag = TagValueToJson(member);
  const TPlace root;
  if (name == kDoubleTag) return TNamedValue{JsonToDouble(tag, root)};
  if (name == kUtf16Tag) return TNamedValue{JsonToUtf16(tag, root)};
  if (!tag.is_string()) Fail(root, "\"@base64\" takes a string");
  return TNamedValue{DecodeBase64(tag.get_ref<const std::string&>())};
}

// Builds the tree while the parser reads, one open array or object per level.
class TNamedSax {
 public:
  // The sink is held by reference, so `element` must outlive the parse.
  TNamedSax(std::string_view streamed, const TElementSink& element)
      : streamed_(streamed), element_(element) {}

  TNamedValue TakeResult() { return std::move(result_); }

  bool null() { return Add({}); }
  bool boolean(bool b) { return Add({b}); }
  bool number_integer(std::int64_t n) { return Add({n}); }
  bool number_unsigned(std::uint64_t n) {
    if (n > static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max()))
      FailHere("integer out of range");
    return Add({static_cast<std::int64_t>(n)});
  }
  bool number_float(double d, const std::string&) { return Add({d}); }
  bool string(std::string& s) { return Add({FromUtf8(s)}); }
  bool binary(TJson::binary_t&) { FailHere("unexpected value"); }
  bool start_object(std::size_t) { return Open(TNamedValue{TNamedObject{}}); }
  bool start_array(std::size_t) { return Open(TNamedValue{TNamedArray{}}); }
  // The key becomes the pending member name of the top object, and Add files the next finished
  // value under it.
  bool key(std::string& k) {
    open_.back().Key = std::move(k);
    return true;
  }
  bool end_object() {
    TOpen& top = open_.back();
    auto& object = std::get<TNamedObject>(top.Value.Value);
    std::optional<TNamedValue> tagged;
    // A finished object with one member may be a tag. TaggedValue converts it, or returns nullopt
    // and leaves it an ordinary object.
    if (object.size() == 1) {
      try {
        tagged = TaggedValue(object[0].first, object[0].second);
      } catch (const TJsonFormatError& e) {
        // The object being closed is still on the stack. Leaving its level out makes the message
        // name the object itself rather than a member inside it.
        const std::string where = Path(open_.size() - 1);
        throw TJsonFormatError(where.empty() ? std::string(e.what()) : where + ": " + e.what());
      }
    }
    TNamedValue value = tagged ? std::move(*tagged) : std::move(top.Value);
    open_.pop_back();
    return Add(std::move(value));
  }
  bool end_array() {
    TNamedValue value = std::move(open_.back().Value);
    open_.pop_back();
    return Add(std::move(value));
  }
  // Library parse errors quote part of the input; CutQuotes shortens long quoted runs before they
  // reach the message.
  bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception& e) {
    throw TJsonFormatError(CutQuotes(e.what()));
  }

 private:
  struct TOpen {
    TNamedValue Value;
    std::string Key;        // the member being read, in an object
    bool Streamed = false;  // the root's streamed array: its elements go to the sink
    std::size_t Count = 0;  // elements so far, in an array
  };

  // For an array level the step is Count, the index of the element now being read, because Count
  // grows only once an element is complete. For an object level the step is the current key.
  std::string Path(std::size_t levels) const {
    std::string path;
    for (std::size_t i = 0; i < levels && i < open_.size(); ++i) {
      const TOpen& o = open_[i];
      if (o.Value.IsArray()) {
        AppendStep(path, {}, o.Count, true);
      } else {
        AppendStep(path, o.Key, 0, false);
      }
    }
    return path;
  }

  [[noreturn]] void FailHere(const std::string& what) const {
    const std::string where = Path(open_.size());
    throw TJsonFormatError(where.empty() ? what : where + ": " + what);
  }

  // At most kMaxJsonDepth containers can be open at once, so the 257th nested level fails before
  // it is pushed.
  bool Open(TNamedValue value) {
    if (open_.size() >= static_cast<std::size_t>(kMaxJsonDepth))
      FailHere("nested more than " + std::to_string(kMaxJsonDepth) + " deep");
    // An array is streamed only when it opens directly as a member of the root object (one level
    // open), under the name `streamed_`. A root array has an empty key, so it never matches a
    // non-empty name.
    const bool streamed = open_.size() == 1 && !streamed_.empty() && value.IsArray() &&
                          open_[0].Key == streamed_;
    // Its elements are gone once handed over: a second array of that name cannot replace them.
    if (streamed && streamedOnce_) FailHere("given twice");
    streamedOnce_ = streamedOnce_ || streamed;
    open_.push_back({std::move(value), {}, streamed, 0});
    return true;
  }

  // A value that arrives with nothing open is the root: either a scalar document, or the root
  // container once it closes.
  bool Add(TNamedValue value) {
    if (open_.empty()) {
      result_ = std::move(value);
      return true;
    }
    TOpen& top = open_.back();
    if (auto* array = std::get_if<TNamedArray>(&top.Value.Value)) {
      // Streamed elements go to the sink with their index and are not kept, so the member ends up
      // an empty array; Count still counts them for paths and indices.
      if (top.Streamed) {
        element_(top.Count, std::move(value));
      } else {
        array->push_back(std::move(value));
      }
      ++top.Count;
      return true;
    }
    // A name given twice keeps its first place and its last value, as the JSON library does.
    auto& object = std::get<TNamedObject>(top.Value.Value);
    // Each member is looked up among those already stored, so an object of n members costs about
    // n²/2 name comparisons.
    for (auto& [name, member] : object) {
      if (name == top.Key) {
        member = std::move(value);
        return true;
      }
    }
    // The key is moved out; the next key event sets it again before any further member is added.
    object.push_back({std::move(top.Key), std::move(value)});
    return true;
  }

  std::string_view streamed_;
  bool streamedOnce_ = false;
  const TElementSink& element_;
  std::vector<TOpen> open_;
  TNamedValue result_;
};

// A character's index in this string is its 6-bit value. DecodeBase64 searches only the first 64
// characters, so the terminating NUL never matches.
constexpr char kBase64Alphabet[] =
    "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

}  // namespace

// The callback keeps its stack of open containers across events. The TJsonFormatError it throws
// passes through as thrown, while the library's own exceptions are converted here with long quoted
// input cut short.
TJson ParseJson(std::string_view text) {
  try {
    return TJson::parse(text, TDepthCounter{});
  } catch (const TJson::exception& e) {
    throw TJsonFormatError(CutQuotes(e.what()));
  }
}

// A quote character opens a run up to the next quote of the same kind, or to the end of the text
// if none follows.
std::string CutQuotes(std::string_view text) {
  std::string cut;
  std::size_t i = 0;
  while (i < text.size()) {
    const char c = text[i];
    const std::size_t close = (c == '\'' || c == '"') ? text.find(c, i + 1) : std::string_view::npos;
    // An unclosed quote runs to the end.
    const std::size_t end = c == '\'' || c == '"' ? (close == std::string_view::npos ? text.size() : close) : i;
    // More than kQuotedChars characters inside the quotes: the opening quote, 40 characters, "..."
    // and the closing quote (if any) are kept. Example: a quote, 50 letters and a quote become a
    // quote, 40 letters, "..." and a quote.
    if (end > i + 1 + kQuotedChars) {
      cut += text.substr(i, 1 + kQuotedChars);
      cut += "...";
      if (close != std::string_view::npos) cut += c;
      i = end + 1;
    } else {
      // A plain character advances by one. A short quoted run is copied whole with its closing
      // quote, so a quote character inside it never starts a new run.
      const std::size_t next = end == i ? i + 1 : std::min(end + 1, text.size());
      cut += text.substr(i, next - i);
      i = next;
    }
  }
  return cut;
}

namespace {

// Input is a string_view or an istream, as the two ParseNamedJson overloads pass it. Only the
// library's exception type is converted; TJsonFormatError from the handler passes through as
// thrown.
template <class Input>
TNamedValue ParseNamed(Input&& input, std::string_view streamed, const TElementSink& element) {
  TNamedSax sax(streamed, element);
  try {
    TJson::sax_parse(std::forward<Input>(input), &sax);
  } catch (const TJson::exception& e) {
    throw TJsonFormatError(CutQuotes(e.what()));
  }
  return sax.TakeResult();
}

}  // namespace

TNamedValue ParseNamedJson(std::string_view text, std::string_view streamed,
                           const TElementSink& element) {
  return ParseNamed(text, streamed, element);
}

TNamedValue ParseNamedJson(std::istream& text, std::string_view streamed,
                           const TElementSink& element) {
  return ParseNamed(text, streamed, element);
}

// Finite doubles become JSON numbers. NaN, the infinities, strings with unpaired surrogates and
// bytes take their tagged forms, and containers recurse.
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

// Starts from the root place, whose depth is 0 and whose path is empty.
TNamedValue JsonToNamed(const TJson& json) { return FromJson(json, TPlace{}); }

// Each group of up to three bytes gives n + 1 alphabet characters and is padded with '=' to four.
// Example: the single byte 77 forms the group 0x4D0000, whose first two sextets 19 and 16 are 'T'
// and 'Q'; with "==" it becomes "TQ==". Empty input gives empty text.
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

// Decodes four characters at a time into three bytes, one fewer for each '='. '=' is accepted only
// in the third or fourth place of the last group, and after one only '=' may follow: "TQ=A" and
// "T===" are refused, while "TQ==" gives one byte. Empty text gives no bytes.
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
