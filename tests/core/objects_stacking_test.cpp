/*
 * Tests how a parent's children are stacked. ReSetObjectsOrder sorts the children into groups:
 * non-windowed first, then windowed, then on-top. It keeps insertion order within the first two
 * groups. MoveKsObject moves one child from one index to another and then applies the same
 * grouping. ParentOf builds a parent from name and kind pairs, and Names reads the resulting child
 * order back.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "core/objects/Stacking.h"

namespace ks {
namespace {

// Children are appended in the order given, so their indexes match the vector positions.
std::unique_ptr<TKsObject> ParentOf(const std::vector<std::pair<const char16_t*, TObjectType>>& kids) {
  auto parent = NewKsObject();
  for (const auto& [name, kind] : kids) {
    auto child = NewKsObject();
    child->ObjectName = name;
    child->ObjectType = kind;
    parent->AddChild(std::move(child));
  }
  return parent;
}

std::vector<std::u16string> Names(const TKsObject& parent) {
  std::vector<std::u16string> names;
  for (const auto& child : parent.Objects) names.push_back(child->ObjectName);
  return names;
}

TEST(Stacking, ReSetObjectsOrderGroupsChildrenAndKeepsOrderWithinGroups) {
  auto parent = ParentOf({{u"Report1", otReport},   {u"Edit1", otEdit},
                          {u"Timer1", otTimer},     {u"Label1", otSimpleText},
                          {u"DBTable1", otDBTable}, {u"Panel1", otPanel},
                          {u"Timer2", otTimer},     {u"Shape1", otShape},
                          {u"DBQuery1", otDBQuery}, {u"Text1", otMultilineText},
                          {u"Button1", otStandardButton}});
  ReSetObjectsOrder(*parent);
  // Report1 was added first yet ends last, so the on-top group is not kept in insertion order.
  // Timer1 and Timer2 keep theirs.
  const std::vector<std::u16string> expected{
      u"Label1", u"Shape1", u"Text1",                             // non-windowed
      u"Edit1", u"Panel1", u"Button1",                            // windowed
      u"Timer1", u"Timer2", u"DBQuery1", u"DBTable1", u"Report1"  // on top, by kind
  };
  EXPECT_EQ(Names(*parent), expected);
  // Reordering must leave every child's Parent pointing at the same parent.
  for (const auto& child : parent->Objects) EXPECT_EQ(child->Parent, parent.get());

  // Running it on sorted children must be a no-op.
  ReSetObjectsOrder(*parent);  // already in order: unchanged
  EXPECT_EQ(Names(*parent), expected);
}

TEST(Stacking, MoveKsObjectIgnoresEqualAndOutOfRangeIndexes) {
  const std::vector<std::u16string> original{u"Edit1", u"Edit2", u"Edit3"};
  // Ignored moves are equal indexes, a negative index, or an index at or past the child count of
  // 3.
  const std::pair<int, int> ignored[] = {{1, 1}, {-1, 0}, {0, -1}, {3, 0}, {0, 3}, {7, 7}};
  for (const auto& [from, to] : ignored) {
    auto parent = ParentOf({{u"Edit1", otEdit}, {u"Edit2", otEdit}, {u"Edit3", otEdit}});
    // False means nothing moved, and the order below must be untouched.
    EXPECT_FALSE(MoveKsObject(*parent, from, to)) << from << " -> " << to;
    EXPECT_EQ(Names(*parent), original);
  }
  auto empty = NewKsObject();
  // With no children, every index is out of range.
  EXPECT_FALSE(MoveKsObject(*empty, 0, 1));
}

TEST(Stacking, MoveKsObjectShiftsTheChildrenBetweenThenRegroups) {
  auto parent = ParentOf({{u"A", otEdit}, {u"B", otEdit}, {u"C", otEdit}, {u"D", otEdit}});
  // A is taken from index 0, B and C shift down, and A lands at index 2, giving B C A D.
  EXPECT_TRUE(MoveKsObject(*parent, 0, 2));
  EXPECT_EQ(Names(*parent), (std::vector<std::u16string>{u"B", u"C", u"A", u"D"}));
  // D is taken from index 3 and inserted at the front, so B, C and A each shift up by one.
  EXPECT_TRUE(MoveKsObject(*parent, 3, 0));
  EXPECT_EQ(Names(*parent), (std::vector<std::u16string>{u"D", u"B", u"C", u"A"}));

  // Moving a windowed object below a non-windowed one, or a timer down, is undone by the groups.
  auto mixed = ParentOf({{u"Label1", otSimpleText}, {u"Edit1", otEdit}, {u"Edit2", otEdit},
                         {u"Timer1", otTimer}});
  // The raw move gives Edit2 Label1 Edit1 Timer1. Regrouping then puts the non-windowed Label1
  // first, and the call still reports true.
  EXPECT_TRUE(MoveKsObject(*mixed, 2, 0));
  EXPECT_EQ(Names(*mixed), (std::vector<std::u16string>{u"Label1", u"Edit2", u"Edit1", u"Timer1"}));
  // The raw move gives Label1 Timer1 Edit2 Edit1. Regrouping sends the on-top timer back to the
  // end, so the order is as before, yet the result is true.
  EXPECT_TRUE(MoveKsObject(*mixed, 3, 1));
  EXPECT_EQ(Names(*mixed), (std::vector<std::u16string>{u"Label1", u"Edit2", u"Edit1", u"Timer1"}));
}

}  // namespace
}  // namespace ks
