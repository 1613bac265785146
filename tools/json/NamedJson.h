#pragma once
// Trees of named values as JSON, and back, exactly: every value that a tree can hold comes back
// from its JSON bit for bit. Objects keep their members in stored order.
//
//   object, array        JSON object, array
//   integer              JSON integer
//   double               JSON number with a fraction or exponent (3.0, -0.0, 1e-300), so that it
//                        reads back as a double; NaN and the infinities, which JSON has no number
//                        for, as {"@double": "NaN" | "Infinity" | "-Infinity"}, and a NaN with
//                        another bit pattern as {"@double": "0x7FF4000000000001"}
//   string               JSON string (UTF-8); UTF-16 with an unpaired surrogate, which UTF-8
//                        cannot carry, as {"@utf16": [55296, 65, ...]}, its code units
//   bytes                {"@base64": "..."}
//   boolean, empty       true/false, null
//
// An object whose only member is "@double", "@utf16" or "@base64" is one of these values; the
// members of stored records never take such a name.
#include <functional>
#include <istream>
#include <stdexcept>
#include <string>

#include <nlohmann/json.hpp>

#include "core/stream/NamedArchive.h"

namespace ks {

using TJson = nlohmann::ordered_json;

// A JSON text that does not describe a tree of named values; what() names the place
// ("Forms[0].Form.Caption: ...").
class TJsonFormatError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The deepest nesting of arrays and objects that ParseJson accepts: deeper than any stored record
// nests as JSON.
inline constexpr int kMaxJsonDepth = 256;

// Parses a JSON text. Nesting is counted while parsing, so no text can recurse deeper than
// kMaxJsonDepth. Throws TJsonFormatError whose text names the place and quotes at most a few dozen
// characters of the input.
TJson ParseJson(std::string_view text);

// `text` with every quoted run ('...' or "...") longer than a few dozen characters cut short, for
// messages that quote their input.
std::string CutQuotes(std::string_view text);

// Parses a JSON text straight into a tree of named values (as JsonToNamed(ParseJson(text))
// gives, without holding the JSON as well). When `streamed` is not empty, every element of the
// root's array member of that name is handed to `element` as soon as it is complete (with its
// index) and left out of the tree, which keeps that member as an empty array: a document of many
// large parts is read a part at a time; that member given twice fails. Throws TJsonFormatError,
// and passes on what `element` throws.
using TElementSink = std::function<void(std::size_t index, TNamedValue element)>;
TNamedValue ParseNamedJson(std::string_view text, std::string_view streamed = {},
                           const TElementSink& element = {});
// The same, reading the text from a stream as it goes (its end is the end of the text), so that
// not even the text is held whole.
TNamedValue ParseNamedJson(std::istream& text, std::string_view streamed = {},
                           const TElementSink& element = {});

TJson NamedToJson(const TNamedValue& value);
// Throws TJsonFormatError.
TNamedValue JsonToNamed(const TJson& json);

// Base64 with padding (RFC 4648); decoding throws TJsonFormatError on anything else.
std::string EncodeBase64(const std::vector<std::uint8_t>& bytes);
std::vector<std::uint8_t> DecodeBase64(std::string_view text);

}  // namespace ks
