#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "core/project/ProjectDocument.h"
#include "support/EveryKindForm.h"
#include "support/TempFolder.h"
#include "support/RecordingSink.h"

namespace ks {
namespace {


class ProjectDocumentTest : public ::testing::Test {
 protected:
  std::string Path(const std::string& name) const { return folder_.Path(name); }

  // A project that uses every part of the body: settings, reserved fields with values, two
  // connections, an icon, nested start actions, the every-kind form, and a form whose header and
  // light tree say something other than what its block would give.
  void MakeProject(TKsContext& ctx, std::int32_t bodyVersion) {
    ClearProject(ctx, true, true);
    TKestrelProject& p = ctx.Project;
    p.Stored.BodyVersion = bodyVersion;
    p.Stored.HeaderReserved[1] = u"kept";
    p.Stored.BodyReservedByte = 7;
    p.Stored.BodyReserved8[3] = 0xFF;
    p.Stored.BodyReservedString = u"reserved";
    p.AppTitle = u"Document \u00e9t\u00e9";
    p.SecurityType = stUser;
    p.ExitFormTime = 1234;
    p.WebPort = 4000000000u;
    p.AppIconFileStream = {0, 0, 1, 0, 1, 0, 0xFF};
    p.DBConnections.resize(2);
    p.DBConnections[1].DBConnectionName = u"Second";
    p.DBConnections[1].DBConnectionType = dctString;
    p.OnStartActions.Add(ctIfThenElse).Actions1.Add(ctLoop).Actions1.Add(ctMessage).Param1 = u"deep";
    p.OnExitActions.Add(ctExit);

    auto every = std::make_unique<TFormData>();
    every->FormName = u"Every";
    ASSERT_TRUE(StoreFormRecord(*every, *test::MakeEveryKindForm()));
    p.Forms.push_back(std::move(every));

    auto stale = std::make_unique<TFormData>();
    stale->FormName = u"Stale";
    auto staleRecord = NewFormRecord(u"Stale", true);
    // A menu item whose packed hint has filler that the menu editor would not write.
    staleRecord->MainMenu.push_back(std::make_unique<TKsMenuItem>());
    staleRecord->MainMenu[0]->Hint = std::u16string{u't', u'\x0001', 0, 0, 7, 7};
    ASSERT_TRUE(StoreFormRecord(*stale, *staleRecord));
    stale->WebFormCaption = u"an older caption";
    stale->WebFormColor = 0x123456;
    stale->WebFormObjectsPosition += 3;
    stale->ObjectInfo->ObjectName = u"Root";
    stale->ObjectInfo->Objects.push_back(std::make_unique<TObjectInfo>());
    stale->ObjectInfo->Objects[0]->ObjectName = u"Gone";
    stale->ObjectInfo->Objects[0]->ObjectType = otTimer;
    p.Forms.push_back(std::move(stale));
  }

  // Saves the context, reads the file back, turns it into a tree, applies the tree to a new
  // context and saves that: both files and both trees must be equal.
  void ExpectRoundTrip(TKsContext& original) {
    ASSERT_TRUE(SaveProject(original, Path("a.kesprj")));
    TKsContext read;
    ASSERT_TRUE(ReadProjectFile(Path("a.kesprj"), read));
    TProjectDocument document;
    ASSERT_TRUE(LoadProjectDocument(read, document));
    TNamedValue tree;
    ASSERT_TRUE(WriteProjectDocument(tree, document));

    TProjectDocument back;
    ASSERT_TRUE(ReadProjectDocument(tree, back));
    TKsContext rebuilt;
    ASSERT_TRUE(ApplyProjectDocument(back, rebuilt));
    EXPECT_TRUE(rebuilt.ProjectModified);
    ASSERT_TRUE(SaveProject(rebuilt, Path("b.kesprj")));
    EXPECT_EQ(test::ReadFileBytes(Path("a.kesprj")), test::ReadFileBytes(Path("b.kesprj")));

    TProjectDocument again;
    ASSERT_TRUE(LoadProjectDocument(rebuilt, again));
    TNamedValue treeAgain;
    ASSERT_TRUE(WriteProjectDocument(treeAgain, again));
    EXPECT_EQ(tree, treeAgain);
    tree_ = std::move(tree);
  }

  test::TempFolder folder_{"ks_document"};
  TNamedValue tree_;
};

TEST_F(ProjectDocumentTest, EveryPartComesBackByteForByte) {
  TKsContext ctx;
  MakeProject(ctx, 1);
  ExpectRoundTrip(ctx);

  // The tree holds the forms fully parsed, and the stale header as it was stored.
  const TNamedValue* forms = tree_.Find("Forms");
  ASSERT_TRUE(forms && forms->IsArray());
  const auto& list = std::get<TNamedArray>(forms->Value);
  ASSERT_EQ(list.size(), 3u);  // Form1, Every, Stale
  const TNamedValue* root = list[1].Find("Form")->Find("Root");
  ASSERT_TRUE(root && root->Find("Objects"));
  EXPECT_FALSE(std::get<TNamedArray>(root->Find("Objects")->Value).empty());
  EXPECT_EQ(std::get<std::u16string>(list[2].Find("WebFormCaption")->Value), u"an older caption");
  const TNamedValue* staleTree = list[2].Find("ObjectInfo")->Find("Objects");
  EXPECT_EQ(std::get<TNamedArray>(staleTree->Value).size(), 1u);

  // Menu actions are shown unpacked; a hint that would not pack back the same stays as stored.
  const auto& menu = std::get<TNamedArray>(list[1].Find("Form")->Find("MainMenu")->Value);
  ASSERT_FALSE(menu.empty());
  EXPECT_EQ(menu[0].Find("Hint"), nullptr);
  EXPECT_EQ(std::get<std::u16string>(menu[0].Find("VisibleHint")->Value), u"Closes");
  TKsActions actions;
  ASSERT_TRUE(ReadNamedRecord(*menu[0].Find("Actions"), actions));
  ASSERT_EQ(actions.size(), 1u);
  EXPECT_EQ(actions[0].Command, ctCloseForm);
  const auto& oddMenu = std::get<TNamedArray>(list[2].Find("Form")->Find("MainMenu")->Value);
  ASSERT_EQ(oddMenu.size(), 1u);
  EXPECT_NE(oddMenu[0].Find("Hint"), nullptr);
  EXPECT_EQ(oddMenu[0].Find("Actions"), nullptr);
}

TEST_F(ProjectDocumentTest, MenuActionsWrittenByHandArePacked) {
  TNamedObject action{{"Command", {std::int64_t{ctExit}}}};
  TNamedObject item{{"Caption", {std::u16string(u"&Quit")}},
                    {"VisibleHint", {std::u16string(u"Leaves")}},
                    {"Actions", {TNamedObject{{"Actions", {TNamedArray{{action}}}}}}},
                    {"Enabled", {false}}};
  TNamedObject form{{"MainMenu", {TNamedArray{{item}}}}};
  TNamedValue tree{TNamedObject{{"Forms", {TNamedArray{{TNamedObject{{"Form", {form}}}}}}}}};
  TProjectDocument document;
  ASSERT_TRUE(ReadProjectDocument(tree, document));
  ASSERT_EQ(document.Forms.size(), 1u);
  const TKsMenuItem& read = *document.Forms[0].Record->MainMenu.at(0);
  EXPECT_EQ(read.Caption, u"&Quit");
  EXPECT_FALSE(read.Enabled);
  EXPECT_EQ(read.VisibleHint(), u"Leaves");
  TKsActions actions;
  ASSERT_TRUE(read.Actions(actions));
  ASSERT_EQ(actions.size(), 1u);
  EXPECT_EQ(actions[0].Command, ctExit);
}

// A project read from an old file (body version 0) keeps that version in its text form, which has
// no security, splash, exit or full-screen settings and comes back as it was; saved, it is a
// version-1 file whose newer settings have their defaults.
TEST_F(ProjectDocumentTest, VersionZeroBodyHasNoSecuritySettingsAndComesBack) {
  TKsContext ctx;
  MakeProject(ctx, 0);
  TProjectDocument document;
  ASSERT_TRUE(LoadProjectDocument(ctx, document));
  TNamedValue tree;
  ASSERT_TRUE(WriteProjectDocument(tree, document));
  const TNamedValue* settings = tree.Find("Settings");
  ASSERT_NE(settings, nullptr);
  EXPECT_EQ(settings->Find("SecurityType"), nullptr);
  EXPECT_EQ(settings->Find("Reserved"), nullptr);
  EXPECT_NE(settings->Find("AppTitle"), nullptr);

  TProjectDocument back;
  ASSERT_TRUE(ReadProjectDocument(tree, back));
  TKsContext rebuilt;
  ASSERT_TRUE(ApplyProjectDocument(back, rebuilt));
  EXPECT_EQ(rebuilt.Project.Stored.BodyVersion, 0);
  TProjectDocument again;
  ASSERT_TRUE(LoadProjectDocument(rebuilt, again));
  TNamedValue treeAgain;
  ASSERT_TRUE(WriteProjectDocument(treeAgain, again));
  EXPECT_EQ(tree, treeAgain);

  ASSERT_TRUE(SaveProject(rebuilt, Path("old.kesprj")));
  TKsContext read;
  ASSERT_TRUE(ReadProjectFile(Path("old.kesprj"), read));
  EXPECT_EQ(read.Project.Stored.BodyVersion, 1);
  EXPECT_EQ(read.Project.SecurityType, stNone);
  EXPECT_EQ(read.Project.ExitFormTime, 3000);
  EXPECT_EQ(read.Project.AppTitle, ctx.Project.AppTitle);
}

TEST_F(ProjectDocumentTest, MissingMembersKeepDefaults) {
  // Only a form name and a title: everything else is a new project's.
  TNamedObject form{{"FormName", {std::u16string(u"Main")}}};
  TNamedObject settings{{"AppTitle", {std::u16string(u"Short")}}};
  TNamedValue tree{TNamedObject{{"Settings", {settings}},
                                {"Forms", {TNamedArray{TNamedValue{form}}}}}};
  TProjectDocument document;
  ASSERT_TRUE(ReadProjectDocument(tree, document));
  TKsContext ctx;
  ASSERT_TRUE(ApplyProjectDocument(document, ctx));
  const TKestrelProject& p = ctx.Project;
  EXPECT_EQ(p.AppTitle, u"Short");
  EXPECT_EQ(p.Stored.BodyVersion, 1);
  EXPECT_EQ(p.SplashScreenTime, 3000);
  EXPECT_EQ(p.SecurityUserAuthList, u"UserName,Marigold");
  ASSERT_EQ(p.Forms.size(), 1u);
  EXPECT_EQ(p.Forms[0]->FormName, u"Main");
  ASSERT_TRUE(p.Forms[0]->FormInfoData.has_value());
  auto record = LoadFormRecord(ctx, *p.Forms[0]);
  ASSERT_NE(record, nullptr);
  EXPECT_TRUE(record->Root->Objects.empty());
  ASSERT_TRUE(SaveProject(ctx, Path("minimal.kesprj")));
}

TEST_F(ProjectDocumentTest, AFormWrittenByHandTakesTheHeaderItsRecordGives) {
  // A form given with objects but without its header fields or light tree: the offsets, the
  // caption, the colour and the tree come from the form itself.
  auto record = test::MakeEveryKindForm();
  TNamedValue formTree;
  ASSERT_TRUE(WriteNamedRecord(formTree, *record));
  TNamedObject form{{"FormName", {std::u16string(u"Hand")}}, {"Form", formTree}};
  TNamedValue tree{TNamedObject{{"Forms", {TNamedArray{TNamedValue{form}}}}}};
  TProjectDocument document;
  ASSERT_TRUE(ReadProjectDocument(tree, document));
  TKsContext ctx;
  ASSERT_TRUE(ApplyProjectDocument(document, ctx));

  TFormData derived;
  ASSERT_TRUE(StoreFormRecord(derived, *record));
  const TFormData& applied = *ctx.Project.Forms[0];
  EXPECT_EQ(applied.WebFormObjectsPosition, derived.WebFormObjectsPosition);
  EXPECT_EQ(applied.WebFormActionsPosition, derived.WebFormActionsPosition);
  EXPECT_EQ(applied.WebFormCaption, u"Every kind");
  EXPECT_EQ(applied.WebFormColor, derived.WebFormColor);
  EXPECT_EQ(applied.ObjectInfo->Objects.size(), record->Root->Objects.size());
}

TEST_F(ProjectDocumentTest, MalformedTreesAreRefused) {
  const std::vector<std::pair<const char*, TNamedValue>> cases = {
      {"a body version the file format does not have",
       {TNamedObject{{"BodyVersion", {std::int64_t{2}}}}}},
      {"a document version from the future", {TNamedObject{{"@version", {std::int64_t{1}}}}}},
      {"a string where a number belongs",
       {TNamedObject{{"Settings", {TNamedObject{{"WebPort", {std::u16string(u"80")}}}}}}}},
      {"a form that is not an object", {TNamedObject{{"Forms", {TNamedArray{{std::int64_t{1}}}}}}}},
      {"an object kind outside the table",
       {TNamedObject{{"Forms", {TNamedArray{{TNamedObject{
                                   {"ObjectInfo", {TNamedObject{{"ObjectType", {std::int64_t{200}}}}}}}}}}}}}},
      {"menu actions that are not an action list",
       {TNamedObject{{"Forms", {TNamedArray{{TNamedObject{{"Form", {TNamedObject{{"MainMenu", {TNamedArray{{
           TNamedObject{{"Actions", {std::int64_t{1}}}}}}}}}}}}}}}}}}},
  };
  for (const auto& [what, tree] : cases) {
    test::RecordingSink sink;
    TProjectDocument document;
    EXPECT_FALSE(ReadProjectDocument(tree, document)) << what;
    EXPECT_EQ(sink.messages.size(), 1u) << what;
  }
}

}  // namespace
}  // namespace ks
