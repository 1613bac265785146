/*
 * Tests the named archive, which writes records into a TNamedValue tree and reads them back. The
 * tree is made of objects with named members, arrays, 64-bit integers and strings. The tests check
 * member names and their order, round trips of nested action lists, and defaults kept for members
 * a tree leaves out. They also check that wrong types, out-of-range values, unknown versions and
 * unknown commands make a read fail.
 */
#include <gtest/gtest.h>

#include "core/model/ActionsStream.h"
#include "core/records/FadeParam.h"
#include "core/stream/NamedArchive.h"
#include "support/RecordingSink.h"

namespace ks {
namespace {

TEST(NamedArchive, RecordsBecomeNamedMembersInStoredOrder) {
  TFadeParam p;
  p.NormalAlpha = 40;
  p.FadeOutStep = 7;
  TNamedValue tree;
  ASSERT_TRUE(WriteNamedRecord(tree, p));
  const auto& members = std::get<TNamedObject>(tree.Value);
  std::vector<std::string> names;
  // The members are ordered name-value pairs, so this list shows their stored order.
  for (const auto& m : members) names.push_back(m.first);
  // The repeated FadeOutStep is one member.
  EXPECT_EQ(names, (std::vector<std::string>{"@version", "NormalAlpha", "MouseAlphaEnabled",
                                             "MouseOverAlpha", "Fade", "FadeInStep",
                                             "FadeOutStep", "MouseDownAlpha"}));
  // Integers are held as int64 whatever their size in the binary layout.
  EXPECT_EQ(*tree.Find("NormalAlpha"), TNamedValue{std::int64_t{40}});

  TFadeParam back;
  ASSERT_TRUE(ReadNamedRecord(tree, back));
  EXPECT_EQ(back, p);
}

TEST(NamedArchive, NestedListsRoundTripAndMissingMembersKeepDefaults) {
  TKsActions list;
  TKsAction& branch = list.Add(ctIfThenElse);
  // The lone surrogate is not valid UTF-16 on its own, yet it must survive the round trip.
  branch.Param1 = u"a\xD800z";  // kept exactly, lone surrogate included
  branch.Actions1.Add(ctLoop).Actions1.Add(ctMessage).OptionInt = -5;
  branch.Actions2.Add(ctExit);
  TNamedValue tree;
  ASSERT_TRUE(WriteNamedRecord(tree, list));

  TKsActions back;
  ASSERT_TRUE(ReadNamedRecord(tree, back));
  // Writing both lists in binary compares every field, nested lists included.
  TStreamWriter a, b;
  ASSERT_TRUE(WriteActionList(a, list));
  ASSERT_TRUE(WriteActionList(b, back));
  EXPECT_EQ(a.Bytes(), b.Bytes());

  // A hand-written action that names only its command.
  TNamedValue action{TNamedObject{{"Command", {std::int64_t{ctShowForm}}}}};
  TNamedValue small{TNamedObject{{"Actions", {TNamedArray{action}}}}};
  TKsActions fromText;
  ASSERT_TRUE(ReadNamedRecord(small, fromText));
  ASSERT_EQ(fromText.size(), 1u);
  EXPECT_EQ(fromText[0].Command, ctShowForm);
  EXPECT_TRUE(fromText[0].Param1.empty());
}

TEST(NamedArchive, WrongTypesRangesAndVersionsFail) {
  test::RecordingSink sink;
  struct Case {
    const char* what;
    TNamedValue tree;
  } cases[] = {
      {"text for a number", {TNamedObject{{"NormalAlpha", {std::u16string(u"x")}}}}},
      {"out of Int32 range", {TNamedObject{{"NormalAlpha", {std::int64_t{1} << 40}}}}},
      {"a number for a flag", {TNamedObject{{"Fade", {std::int64_t{1}}}}}},
      {"unknown version", {TNamedObject{{"@version", {std::int64_t{1}}}}}},
  };
  for (auto& c : cases) {
    TFadeParam p;
    EXPECT_FALSE(ReadNamedRecord(c.tree, p)) << c.what;
  }
  // One message per failed case, four in all.
  EXPECT_EQ(sink.messages.size(), 4u);
  EXPECT_EQ(sink.messages.back().text, u"Invalid data, maybe software version problem.");

  TKsActions list;
  TNamedValue badCommand{TNamedObject{
      {"Actions", {TNamedArray{{TNamedObject{{"Command", {std::int64_t{kCommandTypeCount}}}}}}}}}};
  EXPECT_FALSE(ReadNamedRecord(badCommand, list));
}

}  // namespace
}  // namespace ks
