#include <gtest/gtest.h>

#include "core/text/Utf.h"

namespace ks {
namespace {

TEST(Utf, RoundTripsAndReplacesInvalidInput) {
  const std::u16string text = u"a\u00e9\u4e2d\U0001F600";
  EXPECT_EQ(FromUtf8(ToUtf8(text)), text);
  EXPECT_EQ(ToUtf8(u"x\xD800y"), "x\xEF\xBF\xBDy");  // lone surrogate shown as U+FFFD
  EXPECT_EQ(FromUtf8("a\xC0\xAF" "b"), u"a\uFFFD\uFFFDb");  // overlong form
  EXPECT_EQ(FromUtf8("\xE4\xB8"), u"\uFFFD\uFFFD");        // cut short
}

TEST(Utf, SameTextIgnoresCaseOfAsciiAndLatin1) {
  EXPECT_TRUE(SameText(u"TPngImage", u"tpngimage"));
  EXPECT_TRUE(SameText(u"\u00C9t\u00E9", u"\u00E9T\u00C9"));
  EXPECT_FALSE(SameText(u"Panel1", u"Panel10"));
  EXPECT_FALSE(SameText(u"\u00D7", u"\u00F7"));  // multiplication and division signs differ
}

}  // namespace
}  // namespace ks
