#pragma once
// Trees of named values written as JSON text piece by piece, for documents too large to hold as
// text: the text is exactly what NamedToJson(tree).dump(2) gives, but no JSON value and no whole
// text is made; the pieces go to a sink that hands them on in large chunks.
#include <cstddef>
#include <functional>
#include <string>
#include <string_view>

#include "core/stream/NamedArchive.h"

namespace ks {

// Where written text goes: pieces are gathered and handed to Deliver() a chunk at a time. The
// first hand-over that fails ends the output; nothing is handed on after it.
class TTextSink {
 public:
  static constexpr std::size_t kChunk = 1 << 16;

  virtual ~TTextSink() = default;

  void Put(std::string_view text) {
    buffer_.append(text);
    if (buffer_.size() >= kChunk) Flush();
  }
  void Put(char c) {
    buffer_.push_back(c);
    if (buffer_.size() >= kChunk) Flush();
  }
  // Hands on what is gathered. False when this or an earlier hand-over failed.
  bool Flush();
  bool Failed() const { return failed_; }

 protected:
  // Takes one chunk; false when it cannot (the sink keeps the reason).
  virtual bool Deliver(std::string_view text) = 0;

 private:
  std::string buffer_;
  bool failed_ = false;
};

// A sink that keeps the text.
class TStringSink : public TTextSink {
 public:
  // Everything put so far.
  const std::string& Text() {
    Flush();
    return text_;
  }

 protected:
  bool Deliver(std::string_view text) override {
    text_.append(text);
    return true;
  }

 private:
  std::string text_;
};

// Writes `value` as NamedToJson(value).dump(2) gives it, each line after the first indented
// `indent` spaces further (the value as it stands inside a larger document). The members of an
// object have distinct names, as in every tree of records and every parsed tree.
void WriteNamedJson(TTextSink& out, const TNamedValue& value, int indent = 0);

// Writes the object `root` as above, except that its member `streamed`, an empty array in
// `root`, gets `count` elements: each is made by `element(index, tree)` just before it is written
// and dropped after, so that a document of many large parts is held a part at a time. When
// `element` answers false the text stops where it is and the answer is false. A root that is not
// an object with such a member throws std::invalid_argument.
using TElementSource = std::function<bool(std::size_t index, TNamedValue& element)>;
bool WriteNamedJson(TTextSink& out, const TNamedValue& root, std::string_view streamed,
                    std::size_t count, const TElementSource& element);

}  // namespace ks
