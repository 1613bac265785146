// The action editor's rows: the settings text of every command, flattening a tree into indented
// rows with their branch rows and rebuilding it from the indents, and the list operations (add,
// command change, up and down, dragging blocks) that work on the rows.
#include <gtest/gtest.h>

#include "designer/ActionRows.h"

namespace ks {
namespace {

// Fills the action in member order, so the flag comes before the option here. The two trailing
// braces leave the last two members value-initialized.
TKsAction Make(TCommandType command, std::u16string p1 = {}, std::u16string p2 = {},
               std::u16string p3 = {}, std::u16string p4 = {}, std::int32_t option = 0,
               bool flag = false) {
  return TKsAction{command, std::move(p1), std::move(p2), std::move(p3), std::move(p4), flag,
                   option, {}, {}};
}

// Each case pairs an action with its list text. An option outside the command's range gives an
// empty name: DataSet option 13 shows "Q." and Arithmetic option 21 shows an empty string.
// IfThenElse option 9 leaves a blank operator between two spaces, StopSound ignores Param1, and
// ShellExecute adds "Parameters:" only when Param2 is set.
TEST(ActionSettingsText, EveryCommandAsTheListShowsIt) {
  struct Case {
    TKsAction action;
    std::u16string text;
  };
  const Case cases[] = {
      {Make(ctDatabase, u"Db", {}, {}, {}, 1), u"Db.Close"},
      {Make(ctDataSet, u"Q", {}, {}, {}, 12), u"Q.Refresh"},
      {Make(ctDataSet, u"Q", {}, {}, {}, 13), u"Q."},
      {Make(ctDataSetLocate, u"Q", u"E", u"ID", u"[Text]", 0, true),
       u"Q.Locate(ID, E.[Text], [PartialKey])"},
      {Make(ctDataSetLocate, u"Q", u"E", u"ID", u"[Text]"), u"Q.Locate(ID, E.[Text])"},
      {Make(ctExecuteSQL, u"Q"), u"Q.ExecuteSQL"},
      {Make(ctDBGridNextPage, u"G"), u"G.NextPage"},
      {Make(ctDBGridPriorPage, u"G"), u"G.PriorPage"},
      {Make(ctPreviewPreport, u"R"), u"R.Preview"},
      {Make(ctPrintReport, u"R", {}, {}, {}, 1), u"R.Print"},
      {Make(ctPrintReport, u"R", {}, {}, {}, 6), u"R.ExportCSV"},
      {Make(ctPrintReport, u"R", {}, {}, {}, 7), u"R."},
      {Make(ctPrinterSetup, u"R"), u"R.PrinterSetup"},
      {Make(ctCloseForm), u"[Form].Close"},
      {Make(ctExit), u"[Application].Exit"},
      {Make(ctShowForm, u"Form2"), u"Form2.Show"},
      {Make(ctShowFormModal, u"Form2"), u"Form2.ShowModal"},
      {Make(ctMessage, u"[Constant String]", {}, u"Hi", {}, 4),
       u"ShowMessage([Constant String].Hi, QUESTION[YES,NO,CANCEL])"},
      {Make(ctShellExecute, u"[Constant String]", {}, u"a.txt", u"open"),
       u"ShellExecute([open], [Constant String].a.txt)"},
      {Make(ctShellExecute, u"F", u"-x", u"[Text]", u"print"),
       u"ShellExecute([print], F.[Text], Parameters: -x)"},
      {Make(ctSetPropertyValue, u"A", u"B", u"[Caption]", u"[Text]"),
       u"A.[Caption] = B.[Text]"},
      {Make(ctIfThenElse, u"A", u"B", u"[X]", u"[Y]", 5), u"If A.[X] <> B.[Y]"},
      {Make(ctIfThenElse, u"A", u"B", u"[X]", u"[Y]", 9), u"If A.[X]  B.[Y]"},
      {Make(ctLoop, u"I"), u"Loop Count I"},
      {Make(ctLoadFromFile, u"M", u"[Constant String]", u"[Text]", u"a.txt"),
       u"Load M.[Text] From File [Constant String].a.txt"},
      {Make(ctSaveToFile, u"M", u"V", u"[Text]", u"[VariableString]"),
       u"Save M.[Text] To File V.[VariableString]"},
      {Make(ctDialog, u"[Open Dialog]", u"V", u"T|*.txt", {}, 0, true),
       u"[Open Dialog] -> V, File Filter: T|*.txt, VariableBoolean for result (OK or Cancel)"},
      {Make(ctDialog, u"[Color Dialog]", u"V", u"T|*.txt"), u"[Color Dialog] -> V"},
      {Make(ctDoCustomActions, u"V"), u"V.DoCustomActions"},
      {Make(ctDoCustomActions, u"[MainForm]", {}, u"V"), u"[MainForm].V.DoCustomActions"},
      {Make(ctSetFocus, u"E"), u"E.SetFocus"},
      {Make(ctOpenRunFile, u"a.exe", u"-p", u"\\d", {}, 1, true), u"OpenRunFile a.exe, -p, \\d [Wait]"},
      {Make(ctVisitWebsite, u"http://x"), u"VisitWebsite http://x"},
      {Make(ctSendEmail, u"a@b"), u"SendEmail a@b"},
      {Make(ctPrintDocument, u"d.pdf"), u"PrintDocument d.pdf"},
      {Make(ctBrowse, u"\\"), u"Browse \\"},
      {Make(ctPlaySound, u"a.wav"), u"PlaySound a.wav"},
      {Make(ctStopSound, u"ignored"), u"StopSound"},
      {Make(ctPlayBackMusic, u"m.mp3"), u"PlayBackMusic m.mp3"},
      {Make(ctStopBackMusic), u"StopBackMusic"},
      {Make(ctSlideShow, u"S", {}, {}, {}, 5), u"S.Next"},
      {Make(ctMediaPlayer, u"M", {}, {}, {}, 1), u"M.Pause"},
      {Make(ctLoadChildObjects, u"o.obs", u"Panel1"), u"Panel1.LoadObjects From o.obs"},
      {Make(ctGoToForm, u"Form3"), u"GotoForm Form3"},
      {Make(ctFileAndDir, u"V"), u"FileAndDir.GetSpecialFolder V"},
      {Make(ctFileAndDir, u"S", u"T", {}, {}, 8), u"FileAndDir.Copy S, T"},
      {Make(ctFileAndDir, u"F", u"S", u"K", u"V", 20),
       u"FileAndDir.IniFileWriteDateTime F, S, K, V"},
      {Make(ctString, u"V", u"C", {}, {}, 0), u"String.Part V, C"},
      {Make(ctString, u"V", u"O", u"N", {}, 6), u"String.Replace V, O, N"},
      {Make(ctString, u"V", {}, {}, {}, 7), u"String.Trim V"},
      {Make(ctColor, u"C", {}, {}, {}, 3), u"Color.SetRed C"},
      {Make(ctDateTime, u"D", {}, {}, {}, 15), u"DateTime.SetMillisecond D"},
      {Make(ctRegistry, u"K", u"N", u"V", {}, 11), u"Registry.WriteDateTime K, N, V"},
      {Make(ctRegistry, u"K", {}, {}, {}, 13), u"Registry.DeleteKey K"},
      {Make(ctRegistry, u"K", u"N", {}, {}, 16), u"Registry.ValueExists K, N"},
      {Make(ctShell, u"O", u"F", u"P", u"D", 0), u"Shell.ShellExecute O, F, P, D"},
      {Make(ctShell, u"F", u"D", u"R", {}, 1), u"Shell.FindExecutable F, D, R"},
      {Make(ctShell, u"W", {}, {}, {}, 3), u"Shell.SetForegroundWindow W"},
      {Make(ctApplication, u"V", {}, {}, {}, 2), u"Application.GetParamStr V"},
      {Make(ctApplication, u"V", {}, {}, {}, 3), u"Application.Minimize"},
      {Make(ctArithmetic, u"X", u"Y", u"Z", {}, 0), u"X.String = Y.String + Z.String"},
      {Make(ctArithmetic, u"X", u"Y", u"Z", {}, 9), u"X.Float = Y.Integer - Z.Float"},
      {Make(ctArithmetic, u"X", u"Y", u"Z", {}, 16), u"X.Integer = Y.Integer / Z.Integer"},
      {Make(ctArithmetic, u"X", u"Y", u"Z", {}, 21), u""},
  };
  // Coverage check: each command value needs at least one case in the table above.
  bool seen[kCommandTypeCount] = {};
  for (const Case& c : cases) {
    seen[c.action.Command] = true;
    EXPECT_EQ(SettingsText(c.action), c.text) << "command " << int(c.action.Command);
  }
  for (int command = 0; command < kCommandTypeCount; ++command)
    EXPECT_TRUE(seen[command]) << "no settings text case for command " << command;
}

// OperationNames lists the operation picker entries indexed by OptionInt. The 21 arithmetic
// entries run from 0 to 20, so option 20 is the divide-to-float form used in the panel test, and
// 21 has no name.
TEST(ActionSettingsText, OperationPickerTexts) {
  const std::vector<std::u16string> arithmetic = OperationNames(ctArithmetic);
  ASSERT_EQ(arithmetic.size(), 21u);
  EXPECT_EQ(arithmetic[0], u"[X.String = Y.String + Z.String]");
  EXPECT_EQ(arithmetic[6], u"[X.Integer = Y.Integer - Z.Integer]");
  EXPECT_EQ(arithmetic[13], u"[X.Float = Y.Float * Z.Integer]");
  EXPECT_EQ(arithmetic[20], u"[X.Float = Y.Integer / Z.Integer]");
  EXPECT_EQ(OperationNames(ctFileAndDir).size(), 21u);
  EXPECT_EQ(OperationNames(ctRegistry).size(), 17u);
  EXPECT_EQ(OperationNames(ctDateTime).size(), 16u);
}

// A then-branch with a loop inside, an else-branch, and a question with both answers.
TKsActions NestedTree() {
  TKsActions list;
  TKsAction& branch = list.Add(ctIfThenElse);
  branch.Param1 = u"A";
  TKsAction& loop = branch.Actions1.Add(ctLoop);
  loop.Param1 = u"I";
  loop.Actions1.Add(ctExit);
  branch.Actions1.Add(ctCloseForm);
  branch.Actions2.Add(ctSetFocus).Param1 = u"E";
  TKsAction& message = list.Add(ctMessage);
  // Option 3 makes this a Yes/No question, as the flattened text QUESTION[YES,NO] shows.
  message.OptionInt = 3;
  message.Actions1.Add(ctShowForm).Param1 = u"Yes";
  message.Actions2.Add(ctShowForm).Param1 = u"No";
  list.Add(ctStopSound);
  return list;
}

// RowSettingsText includes the indent, so comparing these texts also checks the nesting.
std::vector<std::u16string> Texts(const TActionRows& rows) {
  std::vector<std::u16string> texts;
  for (const TActionRow& row : rows) texts.push_back(RowSettingsText(row));
  return texts;
}

// Compares command, Param1, OptionInt and both branches recursively; Param2 to Param4 and
// OptionBool are not compared.
void ExpectSameTree(const TKsActions& a, const TKsActions& b) {
  ASSERT_EQ(a.size(), b.size());
  for (std::size_t i = 0; i < a.size(); ++i) {
    EXPECT_EQ(a[i].Command, b[i].Command);
    EXPECT_EQ(a[i].Param1, b[i].Param1);
    EXPECT_EQ(a[i].OptionInt, b[i].OptionInt);
    ExpectSameTree(a[i].Actions1, b[i].Actions1);
    ExpectSameTree(a[i].Actions2, b[i].Actions2);
  }
}

// Each nesting level adds two spaces, and a branch row sits at the indent of the actions it holds.
// RowCaption gives a branch row its name plus " Actions", while an action row such as row 2 gets
// its command name.
TEST(ActionRows, FlattenShowsBranchRowsAtTheirIndents) {
  const TActionRows rows = FlattenActions(NestedTree(), {});
  const std::vector<std::u16string> expected{
      u"If A. = .",
      u"  Then",
      u"  Loop Count I",
      u"    Loop",
      u"    [Application].Exit",
      u"  [Form].Close",
      u"  Else",
      u"  E.SetFocus",
      u"ShowMessage(., QUESTION[YES,NO])",
      u"  Yes Button",
      u"  Yes.Show",
      u"  No Button",
      u"  No.Show",
      u"StopSound"};
  EXPECT_EQ(Texts(rows), expected);
  EXPECT_EQ(RowCaption(rows[1]), u"Then Actions");
  EXPECT_EQ(RowCaption(rows[11]), u"No Button Actions");
  EXPECT_EQ(RowCaption(rows[2]), u"Loop");
  // Flattening moves branch contents into their own rows, so no row's action keeps any children.
  for (const TActionRow& row : rows)
    if (row.Action) {
      EXPECT_TRUE(row.Action->Actions1.empty());
      EXPECT_TRUE(row.Action->Actions2.empty());
    }
}

TEST(ActionRows, RebuildFromIndentsGivesTheTreeBack) {
  const TKsActions tree = NestedTree();
  ExpectSameTree(RebuildActions(FlattenActions(tree, {})), tree);
  // Empty branches stay empty, and a branch holding only an else part fills Actions2.
  TKsActions sparse;
  // An IfThenElse holding only an else action, and a loop with an empty body, must come back
  // unchanged.
  sparse.Add(ctIfThenElse).Actions2.Add(ctExit);
  sparse.Add(ctLoop);
  const TKsActions rebuilt = RebuildActions(FlattenActions(sparse, {}));
  ExpectSameTree(rebuilt, sparse);
  EXPECT_TRUE(rebuilt[0].Actions1.empty());
}

// In web scope a Message without stored branches gets no Yes/No rows, 1 row instead of 3.
// NestedTree's Message has branches, so it flattens just as on the desktop and rebuilds intact.
TEST(ActionRows, WebMessageShowsBranchesOnlyWhenItHoldsActions) {
  const TActionsScope web{false, true};
  TKsActions plain;
  plain.Add(ctMessage);
  EXPECT_EQ(FlattenActions(plain, web).size(), 1u);
  EXPECT_EQ(FlattenActions(plain, {}).size(), 3u);
  // Stored branches are shown and kept through a rebuild.
  const TKsActions tree = NestedTree();
  const TActionRows rows = FlattenActions(tree, web);
  EXPECT_EQ(rows.size(), FlattenActions(tree, {}).size());
  ExpectSameTree(RebuildActions(rows), tree);
}

// InsertAction returns the new row's index. The rows go If, Then, Else; Exit added on Else becomes
// row 3; CloseForm added on Then becomes row 2; StopSound added on the If goes after the whole
// five-row block.
TEST(ActionRows, AddPlacesTheNewActionAfterTheBlockOrFirstInABranch) {
  TActionRows rows;
  const TActionsScope scope;
  // With no selection and no rows, the new action lands at index 0.
  EXPECT_EQ(InsertAction(rows, std::nullopt, ctIfThenElse, scope), 0u);
  ASSERT_EQ(rows.size(), 3u);  // the action, "Then Actions", "Else Actions"
  // Adding on "Else Actions" puts the action into the else branch.
  const std::size_t added = InsertAction(rows, 2, ctExit, scope);
  EXPECT_EQ(added, 3u);
  EXPECT_EQ(rows[added].Indent, 1);
  // Adding on "Then Actions" puts it first in the then branch.
  EXPECT_EQ(InsertAction(rows, 1, ctCloseForm, scope), 2u);
  // Adding on the IfThenElse goes after its whole block.
  const std::size_t last = InsertAction(rows, 0, ctStopSound, scope);
  EXPECT_EQ(last, rows.size() - 1);
  const TKsActions tree = RebuildActions(rows);
  ASSERT_EQ(tree.size(), 2u);
  ASSERT_EQ(tree[0].Actions1.size(), 1u);
  EXPECT_EQ(tree[0].Actions1[0].Command, ctCloseForm);
  ASSERT_EQ(tree[0].Actions2.size(), 1u);
  EXPECT_EQ(tree[0].Actions2[0].Command, ctExit);
  EXPECT_EQ(tree[0].Actions1[0].OptionInt, 1);  // a new action's option
}

// ChangeCommand on the loop drops its body rows and gives the new command its own branch rows and
// default Param1.
TEST(ActionRows, ChangingTheCommandDropsTheBlockAndAppliesDefaults) {
  TKsActions list;
  list.Add(ctLoop).Actions1.Add(ctExit);
  TActionRows rows = FlattenActions(list, {});
  ChangeCommand(rows, 0, ctMessage, {});
  ASSERT_EQ(rows.size(), 3u);
  EXPECT_EQ(rows[1].Pseudo, u"Yes Button");
  EXPECT_EQ(rows[0].Action->Param1, u"[Constant String]");
  const TKsActions rebuilt = RebuildActions(rows);
  EXPECT_TRUE(rebuilt[0].Actions1.empty());

  struct Case {
    TCommandType command;
    std::int32_t option;
    bool flag;
    std::u16string p1, p4;
  };
  // Each command sets its own OptionInt, OptionBool, Param1 and Param4 and clears Param2 and
  // Param3; for example ShellExecute gets [Constant String], open and option 1.
  const Case cases[] = {
      {ctDatabase, 0, false, {}, {}},       {ctDataSetLocate, 1, true, {}, {}},
      {ctShellExecute, 1, false, u"[Constant String]", u"open"},
      {ctGoToForm, 1, true, {}, {}},        {ctArithmetic, 0, false, {}, {}},
      {ctVisitWebsite, 1, false, {}, {}},   {ctIfThenElse, 0, false, {}, {}},
  };
  for (const Case& c : cases) {
    // Every field starts non-default, so each expectation shows what ApplyCommandDefaults set or
    // cleared.
    TKsAction a = Make(ctString, u"x", u"y", u"z", u"w", 7, true);
    ApplyCommandDefaults(a, c.command);
    EXPECT_EQ(a.OptionInt, c.option) << int(c.command);
    EXPECT_EQ(a.OptionBool, c.flag) << int(c.command);
    EXPECT_EQ(a.Param1, c.p1) << int(c.command);
    EXPECT_EQ(a.Param4, c.p4) << int(c.command);
    EXPECT_TRUE(a.Param2.empty() && a.Param3.empty());
  }
}

// MoveBlockUpDown moves a whole block among its siblings and returns the block's new first row. At
// either end of its sibling run, or on a branch row, it returns nullopt, and the final tree shows
// those calls changed nothing.
TEST(ActionRows, UpAndDownMoveBlocksAmongSiblings) {
  TKsActions list;
  list.Add(ctExit);
  list.Add(ctLoop).Actions1.Add(ctCloseForm);
  list.Add(ctStopSound);
  TActionRows rows = FlattenActions(list, {});
  // The loop's block (3 rows) swaps with the exit above it.
  EXPECT_EQ(MoveBlockUpDown(rows, 1, -1), std::optional<std::size_t>(0));
  EXPECT_EQ(MoveBlockUpDown(rows, 0, +1), std::optional<std::size_t>(1));
  EXPECT_EQ(MoveBlockUpDown(rows, 0, -1), std::nullopt);  // first already
  EXPECT_EQ(MoveBlockUpDown(rows, 3, -1), std::nullopt);  // first in its branch
  EXPECT_EQ(MoveBlockUpDown(rows, 4, +1), std::nullopt);  // last
  EXPECT_EQ(MoveBlockUpDown(rows, 2, +1), std::nullopt);  // a branch row
  // The loop block moves past StopSound and now starts at row 2, with its body right after it.
  EXPECT_EQ(MoveBlockUpDown(rows, 1, +1), std::optional<std::size_t>(2));
  const TKsActions tree = RebuildActions(rows);
  ASSERT_EQ(tree.size(), 3u);
  EXPECT_EQ(tree[0].Command, ctExit);
  EXPECT_EQ(tree[1].Command, ctStopSound);
  EXPECT_EQ(tree[2].Command, ctLoop);
  EXPECT_EQ(tree[2].Actions1.size(), 1u);
}

TEST(ActionRows, DraggingBlocksFollowsTheDropRules) {
  // Rows: 0 Exit, 1 If, 2 Then, 3 Close, 4 Else, 5 Loop, 6 Loop row, 7 StopSound
  auto start = [] {
    TKsActions list;
    list.Add(ctExit);
    TKsAction& branch = list.Add(ctIfThenElse);
    branch.Actions1.Add(ctCloseForm);
    branch.Actions2.Add(ctLoop);
    list.Add(ctStopSound);
    return FlattenActions(list, {});
  };
  // Each case starts from fresh rows and records the returned selection, the top-level order and
  // the sizes of the IfThenElse's branches after rebuild.
  struct Case {
    const char* what;
    std::size_t source, target;
    bool copy;
    std::optional<std::size_t> selected;
    std::vector<TCommandType> top;  // the top-level commands afterwards
    std::size_t thenCount, elseCount;  // of the IfThenElse
  };
  // For example, Exit dropped on the Else row (0 to 4) becomes first in the else branch, which
  // then holds 2 actions. Removing row 0 shifts the rows up, so Exit's new row is 4 again.
  const Case cases[] = {
      {"the if onto the exit above: before it", 1, 0, false, 0,
       {ctIfThenElse, ctExit, ctStopSound}, 1, 1},
      {"the exit onto the stop below: after it", 0, 7, false, 7,
       {ctIfThenElse, ctStopSound, ctExit}, 1, 1},
      {"the exit onto the else row: first in the else branch", 0, 4, false, 4,
       {ctIfThenElse, ctStopSound}, 1, 2},
      {"the stop onto the close above, copied: before it", 7, 3, true, 3,
       {ctExit, ctIfThenElse, ctStopSound}, 2, 1},
      {"the exit copied onto the stop: before it", 0, 7, true, 7,
       {ctExit, ctIfThenElse, ctExit, ctStopSound}, 1, 1},
      {"the if onto its own then row: nothing", 1, 2, false, std::nullopt,
       {ctExit, ctIfThenElse, ctStopSound}, 1, 1},
      {"the if onto its nested loop: nothing", 1, 5, true, std::nullopt,
       {ctExit, ctIfThenElse, ctStopSound}, 1, 1},
      {"a branch row cannot be dragged", 2, 0, false, std::nullopt,
       {ctExit, ctIfThenElse, ctStopSound}, 1, 1},
  };
  for (const Case& c : cases) {
    TActionRows rows = start();
    EXPECT_EQ(DropBlock(rows, c.source, c.target, c.copy), c.selected) << c.what;
    const TKsActions tree = RebuildActions(rows);
    std::vector<TCommandType> top;
    const TKsAction* branch = nullptr;
    // The container's elements are reached through pointers, hence a->Command and a.get().
    for (const auto& a : tree.Actions) {
      top.push_back(a->Command);
      if (a->Command == ctIfThenElse) branch = a.get();
    }
    EXPECT_EQ(top, c.top) << c.what;
    ASSERT_NE(branch, nullptr) << c.what;
    EXPECT_EQ(branch->Actions1.size(), c.thenCount) << c.what;
    EXPECT_EQ(branch->Actions2.size(), c.elseCount) << c.what;
  }
}

// The offered list depends on scope and edition flags. NewActionCommand returns the first offered
// command in each case checked here: ShowFormModal for a project list, SetPropertyValue with no
// flags, OpenRunFile with CDMenu.
TEST(ActionRows, OfferedCommandsByContext) {
  TAppDef all;
  all.VariableActions = all.DBAndRep = all.FadeAndWrapperObjects = true;
  // A project-list scope offers only the two form-showing commands.
  EXPECT_EQ(OfferedCommands({true, false}, all),
            (std::vector<TCommandType>{ctShowFormModal, ctShowForm}));
  const std::vector<TCommandType> web = OfferedCommands({false, true}, all);
  EXPECT_EQ(web.front(), ctSetPropertyValue);
  EXPECT_EQ(web.back(), ctVisitWebsite);
  // Web projects are not offered PlaySound.
  EXPECT_EQ(std::count(web.begin(), web.end(), ctPlaySound), 0);
  TAppDef plain;
  const std::vector<TCommandType> desktop = OfferedCommands({}, plain);
  EXPECT_EQ(desktop.front(), ctSetPropertyValue);
  // With no edition flags set, the String command is not offered.
  EXPECT_EQ(std::count(desktop.begin(), desktop.end(), ctString), 0);
  all.CDMenu = true;
  const std::vector<TCommandType> everything = OfferedCommands({}, all);
  // Every command but grid paging, which only web pages have.
  EXPECT_EQ(everything.size(), std::size_t(kCommandTypeCount - 2));
  EXPECT_EQ(everything.front(), ctOpenRunFile);
  EXPECT_EQ(NewActionCommand({}, all), ctOpenRunFile);
  EXPECT_EQ(NewActionCommand({true, false}, all), ctShowFormModal);
  EXPECT_EQ(NewActionCommand({}, plain), ctSetPropertyValue);
}

}  // namespace
}  // namespace ks
