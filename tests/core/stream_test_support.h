#pragma once
// Checks shared by the stream and record tests.
#include <gtest/gtest.h>

#include <string>

#include "core/text/Utf.h"
#include "support/RecordingSink.h"

namespace ks::test {

// The bracket that ends a stream error message: "(Error Code: errno/code).".
inline std::u16string ErrorBracket(int errnum, int code) {
  return FromUtf8("(Error Code: " + std::to_string(errnum) + "/" + std::to_string(code) + ").");
}

inline bool EndsWith(const std::u16string& text, const std::u16string& tail) {
  return text.size() >= tail.size() &&
         text.compare(text.size() - tail.size(), tail.size(), tail) == 0;
}

// Exactly one error message was shown, and it ends with the bracket of `errnum` and `code`.
inline void ExpectOneStreamError(const RecordingSink& sink, int errnum, int code) {
  ASSERT_EQ(sink.messages.size(), 1u);
  EXPECT_EQ(sink.messages[0].title, u"Error");
  EXPECT_EQ(sink.messages[0].icon, TMessageIcon::Error);
  EXPECT_TRUE(EndsWith(sink.messages[0].text, ErrorBracket(errnum, code)))
      << ToUtf8(sink.messages[0].text);
}

}  // namespace ks::test
