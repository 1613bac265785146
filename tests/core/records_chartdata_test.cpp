/*
 * Tests ParseChartData, which splits text into lines of "x,y" with an optional label after the
 * second comma and turns them into points. Parsing stops at the first bad line; ErrorLine is that
 * line's 1-based number, or 0 if every line parsed. Passing false as the second argument
 * suppresses the information message. The tests also cover SplitLines and the generated
 * SampleChartData.
 */
#include <gtest/gtest.h>

#include <vector>

#include "core/records/ChartData.h"
#include "core/text/Utf.h"
#include "support/RecordingSink.h"

namespace ks {
namespace {

TEST(ChartData, LinesGiveXYAndLabel) {
  const struct {
    std::u16string line;
    TChartPoint point;
  } cases[] = {
      {u"1, 2", {1, 2, u""}},
      {u"1,2,", {1, 2, u""}},
      {u" -1.5 ,\t2e3 , label, with comma ", {-1.5, 2000, u" label, with comma "}},
      {u"+.5,7.", {0.5, 7, u""}},
      {u"0.1,1E-2,x", {0.1, 0.01, u"x"}},
      {u"1,000,000", {1, 0, u"000"}},  // a comma never groups digits
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(ToUtf8(c.line));
    test::RecordingSink sink;
    const TChartDataParse parsed = ParseChartData(c.line);
    EXPECT_EQ(parsed.ErrorLine, 0);
    ASSERT_EQ(parsed.Points.size(), 1u);
    EXPECT_EQ(parsed.Points[0], c.point);
    // A good parse shows no message at all.
    EXPECT_TRUE(sink.messages.empty());
  }
}

TEST(ChartData, BadLinesAreRejected) {
  for (const char16_t* line :
       {u",2", u"1,,2", u"1", u" ", u"1,2x", u"1 2,3", u"1,2.3.4", u"0x10,1", u"1e,2", u".,2",
        u"1,1e999", u"inf,1", u"1,nan", u"\uFF11,2", u"1;2", u"1,2 3,x"}) {
    SCOPED_TRACE(ToUtf8(line));
    const TChartDataParse parsed = ParseChartData(line, false);
    EXPECT_EQ(parsed.ErrorLine, 1);
    EXPECT_TRUE(parsed.Points.empty());
  }
}

TEST(ChartData, FirstBadLineStopsParsingAndIsShown) {
  test::RecordingSink sink;
  const TChartDataParse parsed = ParseChartData(u"1,10\r\n2,20,b\n\n4,40\r\n");
  // The lines are "1,10", "2,20,b", "" and "4,40". The empty third line is bad, so the two points
  // before it are kept and "4,40" is never read.
  EXPECT_EQ(parsed.ErrorLine, 3);
  ASSERT_EQ(parsed.Points.size(), 2u);
  EXPECT_EQ(parsed.Points[1], (TChartPoint{2, 20, u"b"}));
  ASSERT_EQ(sink.messages.size(), 1u);
  EXPECT_EQ(sink.messages[0].title, u"Information");
  EXPECT_EQ(sink.messages[0].text, u"Chart data error. (Line 3)");
  EXPECT_EQ(sink.messages[0].icon, TMessageIcon::Information);

  // Quiet for a web-server player.
  test::RecordingSink quiet;
  EXPECT_EQ(ParseChartData(u"x", false).ErrorLine, 1);
  EXPECT_TRUE(quiet.messages.empty());
}

TEST(ChartData, LineBreaksSplitLikeAStringList) {
  const struct {
    std::u16string text;
    std::vector<std::u16string_view> lines;
  } cases[] = {
      {u"", {}},
      {u"a", {u"a"}},
      {u"a\r\n", {u"a"}},
      {u"a\n\nb", {u"a", u"", u"b"}},
      {u"a\r\nb\rc\n", {u"a", u"b", u"c"}},
      {u"\r\n", {u""}},
  };
  for (const auto& c : cases) EXPECT_EQ(SplitLines(c.text), c.lines) << ToUtf8(c.text);

  // A final line break adds no empty (bad) line.
  EXPECT_EQ(ParseChartData(u"1,2\r\n3,4\r\n", false).ErrorLine, 0);
}

TEST(ChartData, SampleDataIsSevenLabelledLines) {
  std::vector<int> bounds;
  int next = 990;
  // The generator is called once per line with bound 1000. Here it returns 990, 991 and so on, so
  // the output can be compared exactly.
  const std::u16string text = SampleChartData([&](int bound) {
    bounds.push_back(bound);
    return next++;
  });
  EXPECT_EQ(text,
            u"0,990,Label0\r\n1,991,Label1\r\n2,992,Label2\r\n3,993,Label3\r\n4,994,Label4\r\n"
            u"5,995,Label5\r\n6,996,Label6\r\n");
  EXPECT_EQ(bounds, std::vector<int>(7, 1000));

  const TChartDataParse parsed = ParseChartData(SampleChartData(), false);
  ASSERT_EQ(parsed.Points.size(), 7u);
  for (const TChartPoint& p : parsed.Points) {
    // Without a generator, the Y values stay within 0 to 999, consistent with the bound of 1000.
    EXPECT_GE(p.Y, 0);
    EXPECT_LE(p.Y, 999);
  }
  EXPECT_EQ(parsed.Points[6].Label, u"Label6");
}

}  // namespace
}  // namespace ks
