#include <gtest/gtest.h>

#include <cerrno>

#include "core/model/ActionsStream.h"
#include "stream_test_support.h"

namespace ks {
namespace {

std::vector<std::uint8_t> Write(const TKsActions& list) {
  TStreamWriter w;
  EXPECT_TRUE(WriteActionList(w, list));
  return w.TakeBytes();
}

TEST(ActionListStream, EmptyListAndOneActionBytes) {
  EXPECT_EQ(Write(TKsActions{}), (std::vector<std::uint8_t>{0, 0, 0, 0}));

  TKsActions list;
  TKsAction& a = list.Add(ctMessage);
  a.Param1 = u"Hi";
  a.OptionBool = true;
  a.OptionInt = 258;
  const std::vector<std::uint8_t> expected = {
      1, 0, 0, 0,                          // count
      0, 0, 0, 0,                          // version
      13,                                  // ctMessage
      2, 0, 0, 0, 'H', 0, 'i', 0,          // Param1
      0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,  // Param2..4
      1,                                   // OptionBool
      2, 1, 0, 0,                          // OptionInt
      0, 0, 0, 0, 0, 0, 0, 0,              // Actions1, Actions2
  };
  EXPECT_EQ(Write(list), expected);
}

TEST(ActionListStream, ThreeLevelsOfNestingRoundTrip) {
  // A branch in a loop in a branch, with actions on both sides.
  TKsActions list;
  TKsAction& outer = list.Add(ctIfThenElse);
  outer.Param1 = u"Edit1.Text";
  TKsAction& loop = outer.Actions1.Add(ctLoop);
  loop.OptionInt = 3;
  TKsAction& inner = loop.Actions1.Add(ctIfThenElse);
  inner.Actions1.Add(ctMessage).Param1 = u"yes";
  inner.Actions2.Add(ctMessage).Param1 = u"no";
  outer.Actions2.Add(ctExit);
  list.Add(ctShowForm).Param1 = u"Form2";

  const auto bytes = Write(list);
  TStreamReader r(bytes);
  TKsActions read;
  read.Add(ctExit);  // reading clears what was there
  ASSERT_TRUE(ReadActionList(r, read));
  EXPECT_EQ(r.Remaining(), 0u);
  EXPECT_EQ(Write(read), bytes);
  ASSERT_EQ(read.size(), 2u);
  EXPECT_EQ(read[0].Actions1[0].Actions1[0].Actions2[0].Param1, u"no");
  EXPECT_EQ(read[0].Actions1[0].OptionInt, 3);
  EXPECT_EQ(ActionNestingDepth(read), 4);
}

TEST(ActionListStream, BadInputFailsWithItsCode) {
  test::RecordingSink sink;
  TKsActions list;
  list.Add(ctMessage).Param1 = u"a long text here";
  auto bytes = Write(list);

  {  // cut inside Param1: the action reports, the list around it does not
    std::vector<std::uint8_t> cut(bytes.begin(), bytes.begin() + 44);
    TStreamReader r(cut);
    TKsActions read;
    EXPECT_FALSE(ReadActionList(r, read));
    test::ExpectOneStreamError(sink, ENODATA, 5510);
  }
  sink.messages.clear();
  {  // cut in the last nested list: that list reports
    std::vector<std::uint8_t> cut(bytes.begin(), bytes.end() - 3);
    TStreamReader r(cut);
    TKsActions read;
    EXPECT_FALSE(ReadActionList(r, read));
    test::ExpectOneStreamError(sink, ENODATA, 5512);
  }
  sink.messages.clear();
  {  // a command byte past the last command
    auto bad = bytes;
    bad[8] = kCommandTypeCount;
    TStreamReader r(bad);
    TKsActions read;
    EXPECT_FALSE(ReadActionList(r, read));
    test::ExpectOneStreamError(sink, EBADMSG, 5510);
  }
  sink.messages.clear();
  {  // a count that the bytes cannot hold is refused before anything is allocated
    std::vector<std::uint8_t> cut(bytes.begin(), bytes.begin() + 15);
    TStreamReader r(cut);
    TKsActions read;
    EXPECT_FALSE(ReadActionList(r, read));
    test::ExpectOneStreamError(sink, ENODATA, 5512);
  }
  sink.messages.clear();
  {
    std::vector<std::uint8_t> huge = {0xFF, 0xFF, 0xFF, 0x7F, 0, 0, 0, 0};
    TStreamReader r(huge);
    TKsActions read;
    EXPECT_FALSE(ReadActionList(r, read));
    test::ExpectOneStreamError(sink, ENODATA, 5512);
  }
  sink.messages.clear();
  {  // an action version other than 0
    auto bad = bytes;
    bad[4] = 1;
    TStreamReader r(bad);
    TKsActions read;
    EXPECT_FALSE(ReadActionList(r, read));
    ASSERT_EQ(sink.messages.size(), 1u);
    EXPECT_EQ(sink.messages[0].text, u"Invalid data, maybe software version problem.");
  }
}

TEST(ActionListStream, NestingBeyondTheCapFailsInsteadOfExhaustingTheStack) {
  // Each level: a count of 1 and an action whose first nested list holds the next level.
  std::vector<std::uint8_t> bytes;
  const int levels = 100000;
  for (int i = 0; i < levels; ++i) {
    const std::uint8_t level[] = {1, 0, 0, 0, 0, 0, 0, 0, ctLoop, 0, 0, 0, 0, 0, 0, 0, 0,
                                  0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};
    bytes.insert(bytes.end(), std::begin(level), std::end(level));
  }
  test::RecordingSink sink;
  TStreamReader r(bytes);
  TKsActions read;
  EXPECT_FALSE(ReadActionList(r, read));
  EXPECT_EQ(sink.messages.size(), 1u);
}

}  // namespace
}  // namespace ks
