/*
 * Writes a tree of named values as indented JSON straight into a TTextSink, piece by piece,
 * without building the library's JSON value for the whole tree. TJsonWriter visits each value and
 * reproduces the layout of dump(2): two spaces per level, one element per line, and empty
 * containers as [] or {}. Values with a tagged form go through NamedToJson and the library. The
 * streaming WriteNamedJson writes a root object whose one empty array member is filled during
 * writing by pulling elements from a source one at a time, each element tree living only for its
 * own iteration.
 */
#include "tools/json/NamedJsonWriter.h"

#include <charconv>
#include <cmath>
#include <stdexcept>

#include "core/text/Utf.h"
#include "tools/json/NamedJson.h"

namespace ks {

// Once a delivery fails, the sink stays failed: later flushes only discard their buffer and keep
// returning false.
bool TTextSink::Flush() {
  if (!failed_ && !buffer_.empty()) failed_ = !Deliver(buffer_);
  buffer_.clear();
  return !failed_;
}

namespace {

// Any surrogate, paired or not, sends a string down the tagged path.
bool HasSurrogate(std::u16string_view text) {
  for (char16_t c : text)
    if (c >= 0xD800 && c <= 0xDFFF) return true;
  return false;
}

// Writes the text as the JSON library's dump(2) does, with the library's own choices: the
// escapes it uses, the shortest digits that read back as the same double, and the tagged forms
// of the values that JSON has no literal for.
class TJsonWriter {
 public:
  explicit TJsonWriter(TTextSink& out) : out_(out) {}

  void Indent(int spaces) {
    static const std::string kSpaces(64, ' ');
    // Spaces go out in chunks of at most 64, so an indent of 70 puts out 64 and then 6.
    for (; spaces > 0; spaces -= static_cast<int>(kSpaces.size()))
      out_.Put(std::string_view(kSpaces).substr(0, static_cast<std::size_t>(spaces)));
  }

  // A quoted string: quote, backslash and the control characters escaped, everything else (UTF-8
  // included) as it is.
  void String(std::string_view text) {
    out_.Put('"');
    std::size_t plain = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
      const auto c = static_cast<unsigned char>(text[i]);
      // Bytes from 0x20 up, other than quote and backslash, stay in the pending plain run, UTF-8
      // bytes included; that run is put out in one piece before each escape.
      if (c >= 0x20 && c != '"' && c != '\\') continue;
      out_.Put(text.substr(plain, i - plain));
      plain = i + 1;
      switch (c) {
        case '"': out_.Put("\\\""); break;
        case '\\': out_.Put("\\\\"); break;
        case '\b': out_.Put("\\b"); break;
        case '\t': out_.Put("\\t"); break;
        case '\n': out_.Put("\\n"); break;
        case '\f': out_.Put("\\f"); break;
        case '\r': out_.Put("\\r"); break;
        default: {
          static constexpr char kHex[] = "0123456789abcdef";
          const char escape[] = {'\\', 'u', '0', '0', kHex[c >> 4], kHex[c & 0xF]};
          out_.Put(std::string_view(escape, sizeof escape));
        }
      }
    }
    out_.Put(text.substr(plain));
    out_.Put('"');
  }

  void Value(const TNamedValue& value, int indent) {
    std::visit([&](const auto& v) { Write(v, value, indent); }, value.Value);
  }

  // An object or array's opening, each element on a line of its own at indent + 2, and its close.
  template <class Range, class Element>
  void Container(const Range& range, char open, char close, int indent, Element&& element) {
    out_.Put(open);
    // An empty container stays on one line as "[]" or "{}", with no newline.
    if (range.empty()) {
      out_.Put(close);
      return;
    }
    out_.Put('\n');
    std::size_t left = range.size();
    for (const auto& item : range) {
      Indent(indent + 2);
      element(item);
      out_.Put(--left > 0 ? std::string_view(",\n") : std::string_view("\n"));
    }
    Indent(indent);
    out_.Put(close);
  }

  void Member(const std::string& name, const TNamedValue& value, int indent) {
    String(name);
    out_.Put(": ");
    Value(value, indent);
  }

 private:
  void Write(std::monostate, const TNamedValue&, int) { out_.Put("null"); }
  void Write(bool b, const TNamedValue&, int) { out_.Put(b ? "true" : "false"); }
  void Write(std::int64_t n, const TNamedValue&, int) {
    char text[24];
    const auto end = std::to_chars(text, text + sizeof text, n).ptr;
    out_.Put(std::string_view(text, static_cast<std::size_t>(end - text)));
  }
  void Write(double d, const TNamedValue& value, int indent) {
    // NaN and the infinities have no JSON number, so they take the tagged form.
    if (!std::isfinite(d)) return Tagged(value, indent);
    char text[64];
    // The library's own to_chars gives the digits that its dump would, so the text matches the
    // library's output for the same double.
    const char* end = nlohmann::detail::to_chars(text, text + sizeof text, d);
    out_.Put(std::string_view(text, static_cast<std::size_t>(end - text)));
  }
  void Write(const std::u16string& s, const TNamedValue& value, int indent) {
    if (HasSurrogate(s)) return Tagged(value, indent);
    String(ToUtf8(s));
  }
  // Writes by hand the layout that dump(2) gives for the one-member "@base64" object, at this
  // indent.
  void Write(const TNamedValue::TBytes& bytes, const TNamedValue&, int indent) {
    out_.Put("{\n");
    Indent(indent + 2);
    out_.Put("\"@base64\": \"");
    out_.Put(EncodeBase64(bytes));
    out_.Put("\"\n");
    Indent(indent);
    out_.Put('}');
  }
  void Write(const TNamedArray& array, const TNamedValue&, int indent) {
    Container(array, '[', ']', indent, [&](const TNamedValue& element) { Value(element, indent + 2); });
  }
  void Write(const TNamedObject& object, const TNamedValue&, int indent) {
    Container(object, '{', '}', indent,
              [&](const auto& member) { Member(member.first, member.second, indent + 2); });
  }

  // The rare values that JSON holds in a tagged form (NaN and the infinities; strings with
  // surrogates, paired or not) are written by the library and indented as they stand.
  void Tagged(const TNamedValue& value, int indent) {
    // dump(2) lays the value out from indent 0. Each line after a newline is shifted by `indent`,
    // but the first line is not, because the caller has already placed it. Example: at indent 4
    // the tagged NaN gives "{", then the member at 6 spaces, then "}" at 4. A string whose
    // surrogates are all paired gets no tag from NamedToJson, so it comes out as a plain quoted
    // string.
    const std::string text = NamedToJson(value).dump(2);
    std::size_t line = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
      if (text[i] != '\n') continue;
      out_.Put(std::string_view(text).substr(line, i + 1 - line));
      Indent(indent);
      line = i + 1;
    }
    out_.Put(std::string_view(text).substr(line));
  }

  TTextSink& out_;
};

}  // namespace

void WriteNamedJson(TTextSink& out, const TNamedValue& value, int indent) {
  TJsonWriter(out).Value(value, indent);
}

bool WriteNamedJson(TTextSink& out, const TNamedValue& root, std::string_view streamed,
                    std::size_t count, const TElementSource& element) {
  // The root must be an object and the streamed member, as Find gives it, an empty array; anything
  // else throws before a single character is written.
  const auto* object = std::get_if<TNamedObject>(&root.Value);
  const TNamedValue* place = object ? root.Find(streamed) : nullptr;
  const auto* empty = place ? std::get_if<TNamedArray>(&place->Value) : nullptr;
  if (!empty || !empty->empty())
    throw std::invalid_argument("the streamed member is not an empty array of the root");
  TJsonWriter writer(out);
  out.Put("{\n");
  std::size_t left = object->size();
  for (const auto& [name, member] : *object) {
    writer.Indent(2);
    // The streamed member is recognised by the address Find returned; every other member is
    // written as usual.
    if (&member != place) {
      writer.Member(name, member, 2);
    } else {
      writer.String(name);
      // With no elements the member is written as [], like any empty array; otherwise the elements
      // go at indent 4 and the closing bracket at indent 2.
      out.Put(count == 0 ? ": []" : ": [\n");
      for (std::size_t i = 0; i < count; ++i) {
        TNamedValue tree;
        // A source that returns false ends the writing at once, leaving the document unfinished in
        // the sink, and the call returns false.
        if (!element(i, tree)) return false;
        writer.Indent(4);
        writer.Value(tree, 4);
        out.Put(i + 1 < count ? ",\n" : "\n");
      }
      if (count > 0) {
        writer.Indent(2);
        out.Put(']');
      }
    }
    out.Put(--left > 0 ? ",\n" : "\n");
  }
  out.Put('}');
  return true;
}

}  // namespace ks
