/*
 * Tests the in-memory model. It covers exact dotted-path lookup and qualified names over a fixture
 * tree, the light info tree that mirrors objects, object defaults and teardown order, and deep
 * copy and full clearing of nested action lists. It also covers ClearProject's hooks and defaults,
 * run-state flags, the recent and custom colour lists, edition settings, date encoding and colour
 * resolution. The path fixture builds its tree once per test in SetUp, and the pointers it keeps
 * are valid only while that root lives.
 */
#include <gtest/gtest.h>

#include "support/ObjectTrees.h"

#include "core/model/Context.h"
#include "core/model/KsObject.h"

namespace ks {
namespace {

using test::AddNamed;

// Root
//   Button1
//   Panel1
//     Button1
//     Group
//       Edit1
//   A.B          (a name with a dot, as a user may type)
//   A
//     B
struct PathFixture : ::testing::Test {
  TKsObject root;
  TKsObject* topButton;
  TKsObject* panel;
  TKsObject* nestedButton;
  TKsObject* edit;
  TKsObject* dotted;
  TKsObject* ab;
  // The root's own name never appears in paths. The object named "A.B" and the chain A then B
  // share the qualified path "A.B", so lookup order decides which one is found.
  void SetUp() override {
    root.ObjectName = u"PagePanel";
    topButton = &AddNamed(root, u"Button1", otStandardButton);
    panel = &AddNamed(root, u"Panel1");
    nestedButton = &AddNamed(*panel, u"Button1", otStandardButton);
    TKsObject& group = AddNamed(*panel, u"Group", otGroupBox);
    edit = &AddNamed(group, u"Edit1", otEdit);
    dotted = &AddNamed(root, u"A.B");
    ab = &AddNamed(AddNamed(root, u"A"), u"B");
  }
};

TEST_F(PathFixture, ResolvesDottedPathsExactly) {
  struct Case {
    std::u16string path;
    TKsObject* expected;
  } cases[] = {
      {u"Button1", topButton},
      {u"Panel1", panel},  // a container is found by its own path
      {u"Panel1.Button1", nestedButton},
      {u"Panel1.Group.Edit1", edit},
      {u"A.B", dotted},  // depth first: the earlier sibling whose whole path matches wins
      {u"panel1.Button1", nullptr},  // letter case counts
      {u"Panel1.", nullptr},         // trailing dot
      {u"", nullptr},
      {u"Group.Edit1", nullptr},  // paths start below the root
      {u"PagePanel.Button1", nullptr},
      {u"Panel1.Button1.", nullptr},
      {u"Edit1", nullptr},
  };
  // The test paths are ASCII, so narrowing each UTF-16 unit to char keeps the failure label
  // readable.
  for (const auto& c : cases)
    EXPECT_EQ(GetKsObjectFromName(root, c.path), c.expected) << std::string(c.path.begin(), c.path.end());
  EXPECT_EQ(QualifiedObjectName(*edit), u"Panel1.Group.Edit1");
  // The root contributes nothing to a path, so its own qualified name is empty.
  EXPECT_EQ(QualifiedObjectName(root), u"");
  EXPECT_EQ(QualifiedObjectName(*ab), u"A.B");
}

TEST_F(PathFixture, LightTreeMirrorsTheObjects) {
  TObjectInfo info;
  // Root children appear in insertion order, Button1, Panel1, A.B and A, so Panel1 is at index 1
  // with Button1 and Group under it.
  BuildObjectInfo(root, info);
  EXPECT_EQ(info.ObjectName, u"PagePanel");
  ASSERT_EQ(info.Objects.size(), 4u);
  EXPECT_EQ(info.Objects[1]->ObjectName, u"Panel1");
  ASSERT_EQ(info.Objects[1]->Objects.size(), 2u);
  EXPECT_EQ(info.Objects[1]->Objects[1]->Objects[0]->ObjectName, u"Edit1");
  EXPECT_EQ(info.Objects[1]->Objects[1]->Objects[0]->ObjectType, otEdit);
  // Rebuilding replaces what was there.
  panel->TakeChild(1);
  BuildObjectInfo(root, info);
  EXPECT_EQ(info.Objects[1]->Objects.size(), 1u);
}

TEST(KsObject, NewRecordDefaults) {
  auto o = NewKsObject();
  EXPECT_EQ(o->ObjectType, otPanel);
  EXPECT_TRUE(o->Enable && o->Visible);
  EXPECT_FALSE(o->Locked || o->MoveHandle || o->Selected);
  EXPECT_EQ(o->Align, alNone);
  EXPECT_EQ(o->Cursor, 0);
  EXPECT_EQ(std::tie(o->Left, o->Top, o->Width, o->Height), std::make_tuple(0, 0, 100, 100));
  for (int e = 0; e < kObjectEventCount; ++e) EXPECT_TRUE(o->EventActions(TObjectEvent(e)).empty());
  // FreeKsObject takes the pointer by reference and sets it to null, which makes the second call a
  // no-op.
  FreeKsObject(o);
  EXPECT_EQ(o, nullptr);
  FreeKsObject(o);  // null is accepted
}

// A view that counts its destruction, to see the record free it.
struct CountingView : TObjectView {
  explicit CountingView(std::vector<std::u16string>& log, std::u16string name)
      : log_(log), name_(std::move(name)) {}
  ~CountingView() override { log_.push_back(name_); }
  std::vector<std::u16string>& log_;
  std::u16string name_;
};

TEST(KsObject, FreesChildrenLastFirstAndDepthFirst) {
  std::vector<std::u16string> freed;
  auto root = NewKsObject();
  root->ObjectControl = std::make_unique<CountingView>(freed, u"root");
  for (auto name : {u"a", u"b"}) {
    TKsObject& c = AddNamed(*root, name);
    c.ObjectControl = std::make_unique<CountingView>(freed, name);
    TKsObject& g = AddNamed(c, std::u16string(name) + u"1");
    g.ObjectControl = std::make_unique<CountingView>(freed, g.ObjectName);
  }
  FreeKsObject(root);
  // The expected order shows children are freed last first, each child's own child before it, and
  // the root last.
  EXPECT_EQ(freed, (std::vector<std::u16string>{u"b1", u"b", u"a1", u"a", u"root"}));
}

TEST(Actions, NestedListsCopyDeeplyAndClearCompletely) {
  TKsActions list;
  TKsAction& branch = list.Add(ctIfThenElse);
  branch.Param1 = u"x";
  branch.Actions1.Add(ctLoop).Actions1.Add(ctMessage).Param1 = u"inner";
  branch.Actions2.Add(ctExit);
  // There are three levels: branch, then loop, then message.
  EXPECT_EQ(ActionNestingDepth(list), 3);

  TKsActions copy = list;
  copy[0].Actions1[0].Actions1[0].Param1 = u"changed";
  EXPECT_EQ(list[0].Actions1[0].Actions1[0].Param1, u"inner");

  // Clearing the original must not reach into the copy, which still holds its Exit.
  ClearActionList(list);
  EXPECT_TRUE(list.empty());
  EXPECT_EQ(copy[0].Actions2[0].Command, ctExit);
  const TKsAction fresh;
  EXPECT_TRUE(fresh.Param1.empty() && fresh.Param4.empty());
  EXPECT_FALSE(fresh.OptionBool);
  EXPECT_EQ(fresh.OptionInt, 0);
}

TEST(Actions, VeryDeepListsAreFreedWithoutExhaustingTheStack) {
  TKsActions list;
  TKsActions* level = &list;
  // Each pass descends into the new loop's Actions1, building a chain kMaxActionNesting deep. A
  // clear that recursed once per level could crash here instead of failing an expectation.
  for (int i = 0; i < kMaxActionNesting; ++i) level = &level->Add(ctLoop).Actions1;
  ClearActionList(list);
  EXPECT_TRUE(list.empty());
}

TEST(ClearProject, FirstFormAndDefaults) {
  TKsContext ctx;
  std::vector<std::string> steps;
  ctx.Hooks.CloseConnections = [&] { steps.push_back("connections"); };
  ctx.Hooks.StoreFirstForm = [&](TFormData& f) {
    steps.push_back("store");
    f.FormInfoData = std::vector<std::uint8_t>{1, 2, 3};
  };
  ctx.Project.AppTitle = u"Old";
  ctx.Project.AppIconFileStream = {0, 0, 1, 0};
  ctx.Project.SecurityType = stUser;
  ctx.Project.WebPort = 80;
  ctx.Project.OnStartActions.Add(ctExit);
  ctx.Project.Forms.push_back(std::make_unique<TFormData>());
  ctx.Project.Forms.push_back(std::make_unique<TFormData>());

  ClearProject(ctx, /*createFirstForm=*/true, /*webApplication=*/false);
  const TKestrelProject& p = ctx.Project;
  // The hooks run in this order, closing connections before storing the first form; the store hook
  // here is what fills FormInfoData.
  EXPECT_EQ(steps, (std::vector<std::string>{"connections", "store"}));
  ASSERT_EQ(p.Forms.size(), 1u);
  EXPECT_EQ(p.Forms[0]->FormName, u"Form1");
  EXPECT_EQ(p.Forms[0]->ObjectInfo->ObjectName, u"Unknown");
  EXPECT_TRUE(p.Forms[0]->FormInfoData.has_value());
  EXPECT_TRUE(ctx.ProjectModified);
  EXPECT_EQ(p.AppTitle, u"Kestrel CD Menu");
  EXPECT_EQ(p.ApplicationType, atNormal);
  EXPECT_EQ(p.SecurityType, stNone);
  EXPECT_EQ(p.SecurityUserAuthList, u"UserName,Marigold");
  EXPECT_EQ(p.WebPort, 8888u);
  EXPECT_EQ(p.WebSessionTimeout, 10);
  EXPECT_EQ(p.TerminateMessage, u"Good bye.");
  EXPECT_EQ(std::tie(p.AppFileVersionMajor, p.AppFileVersionMinor, p.AppFileVersionRelease,
                     p.AppFileVersionBuild),
            std::make_tuple(1, 0, 0, 0));
  EXPECT_TRUE(p.AppIconFileStream.empty());
  EXPECT_TRUE(p.OnStartActions.empty());
  // FindForm returns the index of an exact name match, or -1 when there is none.
  EXPECT_EQ(p.FindForm(u"Form1"), 0);
  EXPECT_EQ(p.FindForm(u"form1"), -1);  // forms are found by exact name
}

TEST(ClearProject, TitlesAndNoFirstForm) {
  TKsContext ctx;
  // With no first form the project is left unmodified, and a web application gets the web title
  // and type.
  ClearProject(ctx, false, true);
  EXPECT_EQ(ctx.Project.AppTitle, u"Web Application");
  EXPECT_EQ(ctx.Project.ApplicationType, atWebStandAlone);
  EXPECT_TRUE(ctx.Project.Forms.empty());
  EXPECT_FALSE(ctx.ProjectModified);

  ctx.AppDef.CDMenu = false;
  ClearProject(ctx, false, false);
  EXPECT_EQ(ctx.Project.AppTitle, u"Application");
}

TEST(RunState, RunningAndDesigning) {
  TRunState s;
  // A default state counts as the player, and previewing makes a designer state run like the
  // player.
  EXPECT_TRUE(s.IsRunning());  // the player
  s.IsDesigner = true;
  EXPECT_TRUE(s.IsDesigning());
  EXPECT_FALSE(s.IsRunning());
  s.IsPreviewing = true;  // a preview behaves as the player
  EXPECT_TRUE(s.IsRunning());
  EXPECT_FALSE(s.IsDesigning());
}

TEST(RecentColors, FirstListKeepsDuplicatesOutSecondAlwaysShifts) {
  TRecentColors c;
  for (int i = -1; i <= 5; ++i) EXPECT_EQ(c.Recent(i), clWhite);
  c.AddRecent(1);
  c.AddRecent(2);
  // Recent colours go in newest first, and a colour already in the list is neither added again nor
  // moved; any index out of range reads as clWhite.
  c.AddRecent(1);  // already there: nothing moves
  EXPECT_EQ(c.Recent(0), 2);
  EXPECT_EQ(c.Recent(1), 1);
  EXPECT_EQ(c.Recent(2), clWhite);
  // The custom list takes each added colour at the front; the values expected here, including
  // after adding 6 a second time, are fixed by this test.
  for (TColor col : {1, 2, 3, 4, 5, 6}) c.AddCustom(col);
  EXPECT_EQ(c.Custom(0), 6);
  EXPECT_EQ(c.Custom(4), 2);
  c.AddCustom(6);
  EXPECT_EQ(c.Custom(1), 6);
  EXPECT_EQ(c.Custom(5), clWhite);
  EXPECT_EQ(c.Custom(-1), clWhite);
}

TEST(AppDef, ThisEdition) {
  const TAppDef d = InitAppDef();
  EXPECT_EQ(d.AppType, adtKestrel);
  EXPECT_TRUE(d.CDMenu && d.VariableActions && d.FadeAndWrapperObjects && d.StartAndExitForms);
  EXPECT_FALSE(d.DBAndRep);
  EXPECT_EQ(d.ProjExt, ".kesprj");
  EXPECT_EQ(d.CDMenuProjFileName, "autorun");
}

TEST(AppDef, EditionsSwitchTheDatabaseSideAndTheProjectMode) {
  // Edition names parse without regard to case; an unknown or empty name gives nullopt, and
  // EditionName's output parses back.
  EXPECT_EQ(ParseEdition("FULL"), TEdition::Full);
  EXPECT_EQ(ParseEdition("cdmenu"), TEdition::CDMenu);
  EXPECT_EQ(ParseEdition("pro"), std::nullopt);
  EXPECT_EQ(ParseEdition(""), std::nullopt);
  TAppDef d = InitAppDef();
  ApplyEdition(d, TEdition::Full);
  EXPECT_TRUE(d.DBAndRep && d.PublishProjectMenuItem && d.FadeAndWrapperObjects);
  EXPECT_FALSE(d.CDMenu);  // file mode: New Project asks for the application type
  EXPECT_EQ(ParseEdition(EditionName(TEdition::Full)), TEdition::Full);
  ApplyEdition(d, TEdition::CDMenu);
  EXPECT_TRUE(d.CDMenu);
  EXPECT_FALSE(d.DBAndRep);
}

}  // namespace
}  // namespace ks

#include "core/model/Clock.h"

namespace ks {
namespace {

TEST(Clock, EncodesDaysSince1899AndCanBeFixed) {
  // Values are days from 1899-12-30 with the time as a fraction, so 2000-01-01 at 12:00 is
  // 36526.5. Before that date the fraction is subtracted too, so 06:00 the day before gives -1.25.
  EXPECT_EQ(EncodeDateTime(1899, 12, 30), 0.0);
  EXPECT_EQ(EncodeDateTime(1900, 1, 1), 2.0);
  EXPECT_EQ(EncodeDateTime(2000, 1, 1, 12), 36526.5);
  EXPECT_EQ(EncodeDateTime(1899, 12, 29, 6), -1.25);
  {
    // The fixed value holds only while this object is in scope; after it, NowDateTime reads the
    // real clock again.
    ScopedFixedClock fixed(45000.25);
    EXPECT_EQ(NowDateTime(), 45000.25);
  }
  EXPECT_GT(NowDateTime(), EncodeDateTime(2020, 1, 1));
}

}  // namespace
}  // namespace ks

#include "core/model/Colors.h"

namespace ks {
namespace {

TEST(Colors, ResolveSystemAndPlainColours) {
  struct Case {
    TColor in, out;
  } cases[] = {
      {clBtnFace, 0xF0F0F0},       {clWindow, 0xFFFFFF},   {clInfoBk, 0xE1FFFF},
      {SystemColor(8), 0},         {SystemColor(99), 0},   {clNone, clBlack},
      {0x123456, 0x123456},        {0x7F123456, 0x123456},
  };
  // System colours resolve to fixed RGB values, and indices 8 and 99 both give 0. clNone gives
  // black, plain colours pass through unchanged, and a top byte such as 0x7F is dropped.
  for (const auto& c : cases) EXPECT_EQ(ResolveColor(c.in), c.out) << std::hex << c.in;
  EXPECT_EQ(static_cast<std::uint32_t>(clBtnFace), 0xFF00000Fu);
}

}  // namespace
}  // namespace ks
