/*
 * Tests the naming of new and pasted objects. A name is the kind's base name followed by the
 * smallest positive number that no direct child of the parent already uses. ParentWith builds a
 * fresh parent whose children carry the given names, and the cases then query MakeObjectName or
 * EnsureUniqueObjectName against it. The cases cover base names that differ from the kind's
 * identifier, exact-match comparison, huge numbers, kinds past the table and a null parent.
 */
#include <gtest/gtest.h>

#include "support/ObjectTrees.h"

#include <initializer_list>
#include <memory>
#include <string>

#include "core/objects/ObjectNaming.h"

namespace ks {
namespace {

using test::AddNamed;

// Adds one child per name, in list order, through the shared AddNamed helper.
std::unique_ptr<TKsObject> ParentWith(std::initializer_list<const char16_t*> names) {
  auto parent = NewKsObject();
  for (const char16_t* name : names) AddNamed(*parent, name);
  return parent;
}

TEST(ObjectNaming, MakeObjectNamePicksSmallestFreeNumberAmongSiblings) {
  struct Case {
    std::initializer_list<const char16_t*> siblings;
    TObjectType kind;
    std::u16string expected;
  };
  // The base name need not match the kind's identifier: otLabel yields "FadeLabel" while
  // otSimpleText yields "Label".
  const Case cases[] = {
      {{}, otEdit, u"Edit1"},
      {{u"Edit1", u"Edit3"}, otEdit, u"Edit2"},
      {{u"Edit1", u"Edit2", u"Edit3"}, otEdit, u"Edit4"},
      {{}, otSplitter, u"Splitter1"},
      {{}, otRepExpr, u"RepSUM1"},
      {{}, otLabel, u"FadeLabel1"},
      {{}, otText, u"FadeText1"},
      {{}, otSimpleText, u"Label1"},
      {{}, otMultilineText, u"Text1"},
      {{}, otStandardButton, u"Button1"},
      {{}, otRepSubDetailBand, u"RepSubDetail1"},
      // Names are compared exactly: other case, a leading zero or a suffix does not take a number.
      {{u"edit1", u"Edit01", u"Edit1a", u"EDIT1"}, otEdit, u"Edit1"},
      // Another kind's base that merely starts with this base takes nothing.
      {{u"Label1", u"FadeLabel2"}, otLabel, u"FadeLabel1"},
      // Numbers beyond the count of siblings cannot block a smaller free one.
      {{u"Edit1", u"Edit99999999999999999999999"}, otEdit, u"Edit2"},
      {{}, static_cast<TObjectType>(kObjectTypeCount), u"Unknow1"},
      {{u"Unknow1"}, static_cast<TObjectType>(200), u"Unknow2"},
  };
  // With siblings Edit1 and Edit3, the number 1 is taken and 2 is free, so the result is Edit2
  // rather than Edit4.
  for (const Case& c : cases) {
    auto parent = ParentWith(c.siblings);
    // The kind is streamed as an int so a failing row can be told apart.
    EXPECT_EQ(MakeObjectName(parent.get(), c.kind), c.expected) << static_cast<int>(c.kind);
  }
}

TEST(ObjectNaming, NoParentGivesUnknownObjectName) {
  // Without a parent there is nothing to number against, and a fixed name comes back instead.
  EXPECT_EQ(MakeObjectName(nullptr, otEdit), u"UnKnowObject");
  // Any kind past the table, whether kObjectTypeCount or 200, gets the base "Unknow".
  EXPECT_EQ(ObjectTypeBaseName(static_cast<TObjectType>(kObjectTypeCount)), u"Unknow");
}

TEST(ObjectNaming, OnlyDirectChildrenAreChecked) {
  auto parent = NewKsObject();
  TKsObject& panel = AddNamed(*parent, u"Panel1", otPanel);
  AddNamed(panel, u"Edit1");
  // Edit1 sits one level down, inside the panel, so it does not block Edit1 at the top level.
  EXPECT_EQ(MakeObjectName(parent.get(), otEdit), u"Edit1");
  EXPECT_EQ(MakeObjectName(&panel, otEdit), u"Edit2");
}

TEST(ObjectNaming, ManySiblingsFillEveryGapOnce) {
  auto parent = NewKsObject();
  // Each child is named before it is added, so the i-th child gets Edit(i+1) and the 500th gets
  // Edit500.
  for (int i = 0; i < 500; ++i) {
    auto child = NewKsObject();
    child->ObjectType = otEdit;
    child->ObjectName = MakeObjectName(parent.get(), otEdit);
    parent->AddChild(std::move(child));
  }
  EXPECT_EQ(parent->Objects.back()->ObjectName, u"Edit500");
  // Index 249 holds the 250th child, Edit250, leaving that number as the only gap.
  parent->TakeChild(249);  // frees Edit250
  EXPECT_EQ(MakeObjectName(parent.get(), otEdit), u"Edit250");
}

TEST(ObjectNaming, EnsureUniqueRenamesOnlyOnClash) {
  auto parent = ParentWith({u"Edit1", u"Edit2"});

  // A pasted object not yet among the children.
  auto pasted = NewKsObject();
  pasted->ObjectType = otEdit;
  pasted->ObjectName = u"Edit1";
  // Returns true when it renamed. Edit1 and Edit2 are taken, so the pasted object becomes Edit3.
  EXPECT_TRUE(EnsureUniqueObjectName(parent.get(), *pasted));
  EXPECT_EQ(pasted->ObjectName, u"Edit3");

  pasted->ObjectName = u"MyEdit";
  EXPECT_FALSE(EnsureUniqueObjectName(parent.get(), *pasted));
  EXPECT_EQ(pasted->ObjectName, u"MyEdit");

  // An object already among the children does not clash with itself.
  TKsObject& dropped = AddNamed(*parent, u"Edit2", otEdit);
  TKsObject& single = *parent->Objects[0];
  // Objects[0] is Edit1, and the only match it finds is itself, so there is no clash and no
  // rename.
  EXPECT_FALSE(EnsureUniqueObjectName(parent.get(), single));
  EXPECT_EQ(single.ObjectName, u"Edit1");
  // Dropped shares Edit2 with another child. Edit1 and Edit2 belong to others, while its own name
  // does not count, so it becomes Edit3.
  EXPECT_TRUE(EnsureUniqueObjectName(parent.get(), dropped));
  EXPECT_EQ(dropped.ObjectName, u"Edit3");

  // A null parent yields false.
  EXPECT_FALSE(EnsureUniqueObjectName(nullptr, dropped));
}

}  // namespace
}  // namespace ks
