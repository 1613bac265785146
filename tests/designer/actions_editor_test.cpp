// The action editor's dialog: the panel writes each parameter into the field of the action that
// the interpreter reads, OK commits the rows as a tree and Cancel leaves the list as it was,
// and copies go through the clipboard and come back.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QTreeWidget>
#include <cstring>
#include <map>

#include "core/interpreter/CommandTable.h"
#include "core/interpreter/Interpreter.h"
#include "core/objects/NewObject.h"
#include "core/objects/kinds/DataKinds.h"
#include "designer/ActionEditor.h"
#include "designer/ActionsClipboard.h"
#include "designer/ObjectClipboard.h"
#include "designer/Prompts.h"
#include "support/FakeRunHost.h"
#include "support/QtApp.h"
#include "support/RecordingSink.h"

namespace ks {
namespace {

// Keeps clipboard contents in a map so tests can read back exactly what the editor wrote, keyed by
// MIME type.
class MemoryClipboard final : public IObjectClipboard {
 public:
  std::map<QString, QByteArray> held;
  bool SetData(const QString& mimeType, const QByteArray& bytes) override {
    // Clearing first leaves exactly one entry after each write, which is why
    // CopyAllThenPasteDuplicatesTheList can read the written type from held.begin().
    held.clear();
    held[mimeType] = bytes;
    return true;
  }
  // A type that was never written, or was dropped by a later SetData, yields nullopt rather than
  // an empty array, so a reader can tell absent data from empty bytes.
  std::optional<QByteArray> Data(const QString& mimeType) const override {
    const auto it = held.find(mimeType);
    if (it == held.end()) return std::nullopt;
    return it->second;
  }
};

// Builds the TActionsContext each editor test hands to TActionsForm; the context points at the
// prompts and clipboard members, so the fixture must outlive any form built from it.
struct EditorFixture {
  TScriptedPrompts prompts;
  MemoryClipboard clipboard;
  TActionsContext context;

  // The scope is value-initialized unless a test passes one, such as {false, true} for a web
  // project.
  explicit EditorFixture(TActionsScope scope = {}) {
    // Qt widgets need an application object before any form is built.
    test::EnsureQtApp();
    context.AppDef.AppTitle = "Kestrel Studio";
    // All four edition flags are on, so with CDMenu set every command but grid paging is offered
    // and a new action starts as OpenRunFile, which the drop and Select-button tests rely on.
    context.AppDef.VariableActions = context.AppDef.CDMenu = context.AppDef.DBAndRep =
        context.AppDef.FadeAndWrapperObjects = true;
    context.Scope = scope;
    context.Prompts = &prompts;
    context.Clipboard = &clipboard;
    // The version string appears in the clipboard MIME type and in the footer of the copied
    // settings text.
    context.Version = QStringLiteral("1.0.0.0");
  }
};

// Finds the button by its label, mnemonic included, so a form without an "&OK" button makes this a
// silent no-op.
void PressOk(TActionsForm& form) {
  for (QPushButton* b : form.findChildren<QPushButton*>())
    if (b->text() == QStringLiteral("&OK")) b->click();
}

// Selects the command by its display name from the command table, so the picker must list that
// exact name; a failed ASSERT only returns from this helper, and the test goes on.
void PickCommand(TActionsForm& form, TCommandType command) {
  QComboBox* picker = form.CommandPicker();
  // The name's data and size are passed explicitly, so no terminating null is needed.
  const int index = picker->findText(QString::fromUtf16(FindCommandInfo(command)->Name.data(),
                                                        FindCommandInfo(command)->Name.size()));
  ASSERT_GE(index, 0) << int(command);
  picker->setCurrentIndex(index);
}

// Sets the five rows as a user would: a list's item by its text, a check box by "1" or "0",
// anything else typed. An empty input leaves the row alone.
void Fill(TActionsForm& form, const std::vector<QString>& inputs) {
  for (std::size_t i = 0; i < inputs.size(); ++i) {
    const QString& input = inputs[i];
    if (input.isEmpty()) continue;
    QComboBox* field = form.Field(static_cast<int>(i));
    // Row 4 becomes the check box whenever that box is not hidden: OpenRunFile's "1" there ends up
    // as OptionBool true in its case.
    if (i == 4 && !form.CheckBox()->isHidden()) {
      form.CheckBox()->setChecked(input == QStringLiteral("1"));
      continue;
    }
    // A disabled row means the command does not use that parameter, so trying to type there is
    // reported as a test error.
    ASSERT_TRUE(field->isEnabled()) << "row " << i << " for " << input.toStdString();
    // Editable rows take free text; fixed lists must already contain the text, or the assert fails
    // and names it.
    if (field->isEditable()) {
      field->setEditText(input);
    } else {
      const int at = field->findText(input);
      ASSERT_GE(at, 0) << input.toStdString();
      field->setCurrentIndex(at);
    }
  }
}

// One panel scenario: the command, up to five row inputs for Fill, and the exact Param1 to Param4,
// OptionInt and OptionBool expected after OK.
struct ParamCase {
  TCommandType command;
  std::vector<QString> inputs;
  std::u16string p1, p2, p3, p4;
  std::int32_t option;
  bool flag;
};

// Each command's rows as the interpreter reads them (the command table of the interpreter and
// the variable commands' own descriptions).
const std::vector<ParamCase>& ParamCases() {
  // Built once. Row order is not parameter order: for DataSetLocate the inputs Query1, ID,
  // [Constant Integer], 7 are stored as Param1 Query1, Param2 [Constant Integer], Param3 ID,
  // Param4 7. ShellExecute with only SW_SHOWNORMAL filled still gets Param1 [Constant String],
  // Param4 open and option 1. PrintReport's output choice alone picks OptionInt 0, 1 or 4.
  static const std::vector<ParamCase> cases{
      {ctDatabase, {"Conn1", "Close"}, u"Conn1", {}, {}, {}, 1, false},
      {ctDataSet, {"Query1", "Refresh"}, u"Query1", {}, {}, {}, 12, false},
      {ctDataSetLocate, {"Query1", "ID", "[Constant Integer]", "7", "0"},
       u"Query1", u"[Constant Integer]", u"ID", u"7", 1, false},
      {ctExecuteSQL, {"Query1"}, u"Query1", {}, {}, {}, 1, false},
      {ctDBGridNextPage, {"Grid1"}, u"Grid1", {}, {}, {}, 1, false},
      {ctDBGridPriorPage, {"Grid1"}, u"Grid1", {}, {}, {}, 1, false},
      {ctPreviewPreport, {"Report1"}, u"Report1", {}, {}, {}, 1, false},
      {ctPrintReport, {"Report1", "PDF File (.pdf)"}, u"Report1", {}, {}, {}, 0, false},
      {ctPrintReport, {"Report1", "Printer"}, u"Report1", {}, {}, {}, 1, false},
      {ctPrintReport, {"Report1", "Text File (.txt)"}, u"Report1", {}, {}, {}, 4, false},
      {ctPrinterSetup, {"Report1"}, u"Report1", {}, {}, {}, 1, false},
      {ctCloseForm, {}, {}, {}, {}, {}, 1, false},
      {ctExit, {}, {}, {}, {}, {}, 1, false},
      {ctShowForm, {"Form2"}, u"Form2", {}, {}, {}, 1, false},
      {ctShowFormModal, {"Form2"}, u"Form2", {}, {}, {}, 1, false},
      {ctMessage, {"[Constant String]", "Hello", "QUESTION[YES,NO]"},
       u"[Constant String]", {}, u"Hello", {}, 3, false},
      {ctShellExecute, {"[Constant String]", "doc.txt", "Args", "print", "SW_MAXIMIZE"},
       u"[Constant String]", u"Args", u"doc.txt", u"print", 3, false},
      {ctShellExecute, {"", "", "", "", "SW_SHOWNORMAL"},
       u"[Constant String]", {}, {}, u"open", 1, false},
      {ctSetPropertyValue, {"Edit1", "[Text]", "[Constant String]", "abc"},
       u"Edit1", u"[Constant String]", u"[Text]", u"abc", 1, false},
      {ctIfThenElse, {"Var1", "[VariableInteger]", "[Constant Integer]", "5", "Target <> Source"},
       u"Var1", u"[Constant Integer]", u"[VariableInteger]", u"5", 5, false},
      {ctLoop, {"Var1"}, u"Var1", {}, {}, {}, 1, false},
      {ctLoadFromFile, {"Memo1", "[Text]", "[Constant String]", "a.txt"},
       u"Memo1", u"[Constant String]", u"[Text]", u"a.txt", 1, false},
      {ctSaveToFile, {"Memo1", "[Text]", "Var1", "[VariableString]"},
       u"Memo1", u"Var1", u"[Text]", u"[VariableString]", 1, false},
      {ctDialog, {"[Open Dialog]", "Text|*.txt", "Var1", "", "0"},
       u"[Open Dialog]", u"Var1", u"Text|*.txt", {}, 1, false},
      {ctDoCustomActions, {"[MainForm]", "Var1"}, u"[MainForm]", {}, u"Var1", {}, 1, false},
      {ctSetFocus, {"Edit1"}, u"Edit1", {}, {}, {}, 1, false},
      {ctOpenRunFile, {"a.exe", "-x", "\\dir", "", "1"}, u"a.exe", u"-x", u"\\dir", {}, 1, true},
      {ctVisitWebsite, {"http://example.org"}, u"http://example.org", {}, {}, {}, 1, false},
      {ctSendEmail, {"a@b.org"}, u"a@b.org", {}, {}, {}, 1, false},
      {ctPrintDocument, {"d.pdf"}, u"d.pdf", {}, {}, {}, 1, false},
      {ctBrowse, {"\\docs"}, u"\\docs", {}, {}, {}, 1, false},
      {ctPlaySound, {"a.wav", "", "", "", "1"}, u"a.wav", {}, {}, {}, 1, true},
      {ctStopSound, {}, {}, {}, {}, {}, 1, false},
      {ctPlayBackMusic, {"m.mp3"}, u"m.mp3", {}, {}, {}, 1, false},
      {ctStopBackMusic, {}, {}, {}, {}, {}, 1, false},
      {ctSlideShow, {"Slides1", "Last"}, u"Slides1", {}, {}, {}, 3, false},
      {ctMediaPlayer, {"Media1", "Close"}, u"Media1", {}, {}, {}, 3, false},
      {ctLoadChildObjects, {"objs.obs", "Panel1"}, u"objs.obs", u"Panel1", {}, {}, 1, false},
      {ctGoToForm, {"Form2", "", "", "", "0"}, u"Form2", {}, {}, {}, 1, false},
      {ctFileAndDir, {"IniFileWriteString", "File", "Sec", "Key", "Val"},
       u"File", u"Sec", u"Key", u"Val", 15, false},
      {ctFileAndDir, {"Copy", "Src", "Dst"}, u"Src", u"Dst", {}, {}, 8, false},
      {ctFileAndDir, {"GetSpecialFolder", "Var1"}, u"Var1", {}, {}, {}, 0, false},
      // The variable in Param1, the second and third variables in Param2 and Param3.
      {ctString, {"Replace", "S", "Old", "New"}, u"S", u"Old", u"New", {}, 6, false},
      {ctString, {"Part", "S", "N"}, u"S", u"N", {}, {}, 0, false},
      {ctString, {"Pos", "Sub", "Text"}, u"Sub", u"Text", {}, {}, 5, false},
      {ctColor, {"SetBlue", "C"}, u"C", {}, {}, {}, 5, false},
      {ctDateTime, {"GetYear", "D"}, u"D", {}, {}, {}, 2, false},
      {ctRegistry, {"ReadString", "K", "N", "V"}, u"K", u"N", u"V", {}, 0, false},
      {ctRegistry, {"ValueExists", "K", "N"}, u"K", u"N", {}, {}, 16, false},
      {ctShell, {"ShellExecute", "Op", "F", "P", "D"}, u"Op", u"F", u"P", u"D", 0, false},
      {ctShell, {"FindExecutable", "F", "D", "R"}, u"F", u"D", u"R", {}, 1, false},
      {ctApplication, {"GetParamStr", "V"}, u"V", {}, {}, {}, 2, false},
      {ctArithmetic, {"[X.Float = Y.Integer / Z.Integer]", "X", "Y", "Z"},
       u"X", u"Y", u"Z", {}, 20, false},
  };
  return cases;
}

// Each case uses a fresh fixture and an empty list: add, pick, fill, OK, commit, then compare all
// six stored fields and the row text. The seen array then proves that every command type has at
// least one case.
TEST(ActionEditor, EachRowWritesTheParameterTheInterpreterReads) {
  // Indexed by command value, so every TCommandType must be below kCommandTypeCount.
  bool seen[kCommandTypeCount] = {};
  for (const ParamCase& c : ParamCases()) {
    seen[c.command] = true;
    SCOPED_TRACE(testing::Message() << "command " << int(c.command));
    // Grid paging is offered in web projects only.
    const bool web = c.command == ctDBGridNextPage || c.command == ctDBGridPriorPage;
    // The grid-paging commands appear in the picker only with the web flag, so PickCommand would
    // fail for them in any other scope.
    EditorFixture f({false, web});
    TKsActions list;
    TActionsForm form(list, f.context);
    // AddAction creates a row with the edition's default command, which PickCommand then replaces.
    form.AddAction();
    PickCommand(form, c.command);
    Fill(form, c.inputs);
    PressOk(form);
    // CommitTo returns true only after an accepted dialog with a change; the Cancel and no-edit
    // tests below show the false cases.
    ASSERT_TRUE(form.CommitTo(list));
    ASSERT_EQ(list.size(), 1u);
    const TKsAction& a = list[0];
    EXPECT_EQ(a.Command, c.command);
    EXPECT_EQ(a.Param1, c.p1);
    EXPECT_EQ(a.Param2, c.p2);
    EXPECT_EQ(a.Param3, c.p3);
    EXPECT_EQ(a.Param4, c.p4);
    EXPECT_EQ(a.OptionInt, c.option);
    EXPECT_EQ(a.OptionBool, c.flag);
    // The row shows the action's settings text as it now is.
    EXPECT_EQ(form.List()->topLevelItem(0)->text(1).toStdU16String(), SettingsText(a));
  }
  for (int command = 0; command < kCommandTypeCount; ++command)
    EXPECT_TRUE(seen[command]) << "no panel case for command " << command;
}

// Select fills the rows from a stored action, turning OptionInt 9 back into its show-command name.
// An action with no parameters shows the dash placeholder as its label and a disabled field.
TEST(ActionEditor, ShowsStoredValuesAndUnusedRows) {
  EditorFixture f;
  TKsActions list;
  TKsAction& shell = list.Add(ctShellExecute);
  shell.OptionInt = 9;  // SW_RESTORE
  shell.Param4 = u"explore";
  list.Add(ctExit);
  TActionsForm form(list, f.context);
  form.Select(0);
  EXPECT_EQ(form.Field(4)->currentText(), QStringLiteral("SW_RESTORE"));
  EXPECT_EQ(form.Field(3)->currentText(), QStringLiteral("explore"));
  EXPECT_EQ(form.FieldLabel(1)->text(), QStringLiteral("File Name String:"));
  form.Select(1);
  // Exit takes no parameters, so row 0 gets the placeholder label and its field is disabled.
  EXPECT_EQ(form.FieldLabel(0)->text(), QStringLiteral("-- -- -- --"));
  EXPECT_FALSE(form.Field(0)->isEnabled());
}

// MakeActionsContext reads the scope, the form and connection names and the project file name from
// a project context. With the arguments given to ClearProject here, the scope comes out as web and
// not project list.
TEST(ActionEditor, ContextComesFromTheProject) {
  test::EnsureQtApp();
  TKsContext project;
  ClearProject(project, false, true);
  // One form and one connection are added, so each name list holds exactly one entry.
  project.Project.Forms.push_back(std::make_unique<TFormData>());
  project.Project.Forms.back()->FormName = u"Main";
  project.Project.DBConnections.emplace_back().DBConnectionName = u"Shop";
  project.ProjectFileName = "/p/site.kesprj";
  TKsObject root;
  // The edit's generated name is what the object row must offer and select.
  TKsObject& edit = AddNewObject(root, otEdit);
  TScriptedPrompts prompts;
  MemoryClipboard clipboard;
  const TActionsContext context = MakeActionsContext(project, &root, false, prompts, clipboard);
  EXPECT_TRUE(context.Scope.Web);
  EXPECT_FALSE(context.Scope.ProjectList);
  EXPECT_EQ(context.Forms, std::vector<std::u16string>{u"Main"});
  EXPECT_EQ(context.Connections, std::vector<std::u16string>{u"Shop"});
  EXPECT_EQ(context.Folder.ProjectFileName, "/p/site.kesprj");

  // The object rows offer the form's objects, and a stored name selects its item.
  TKsActions list;
  TKsAction& focus = list.Add(ctSetFocus);
  focus.Param1 = edit.ObjectName;
  TActionsForm form(list, context);
  form.Select(0);
  // Matching findText proves the stored name selected its own item, and the check that follows
  // rules out both sides being -1.
  EXPECT_EQ(form.Field(0)->currentIndex(),
            form.Field(0)->findText(QString::fromStdU16String(edit.ObjectName)));
  EXPECT_GE(form.Field(0)->currentIndex(), 0);
}

// Runs `list` as a click in a window over `root` and returns the host.
void RunList(TKsObject& root, const TKsActions& list, test::FakeHost& host) {
  // A fresh interpreter context; the objects are reached only through the window over root.
  TKsContext context;
  TInterpreter interpreter(context, host);
  test::FakeWindow window(root);
  // The caller's host is shared, so after the run the test can inspect the shell calls it
  // recorded.
  interpreter.RunEvent(&window, list);
}

// Adds a simple-text object with the given name and returns its props, where the interpreter
// writes StringValue and IntegerValue; the static_cast relies on otSimpleText creating props of
// that type.
TKsSimpleTextProps& Var(TKsObject& root, std::u16string name) {
  TKsObject& v = AddNewObject(root, otSimpleText);
  v.ObjectName = std::move(name);
  return static_cast<TKsSimpleTextProps&>(*v.Props);
}

// Three actions built only through the panel run in the interpreter. Replace turns S from "a-b"
// into "a+b", ShellExecute is recorded once with its verb, file, parameters and show code, and
// SetPropertyValue writes 41 into Target.
TEST(ActionEditor, TheInterpreterRunsWhatThePanelWrote) {
  EditorFixture f;
  TKsActions list;
  TActionsForm form(list, f.context);
  form.AddAction();
  PickCommand(form, ctString);
  // Replace's rows name the variables S, Old and New; objects with those names are created only
  // after commit, so the actions hold just the names.
  Fill(form, {"Replace", "S", "Old", "New"});
  form.AddAction();
  PickCommand(form, ctShellExecute);
  Fill(form, {"[Constant String]", "doc.txt", "-v", "print", "SW_MINIMIZE"});
  form.AddAction();
  PickCommand(form, ctSetPropertyValue);
  // The target property is [VariableInteger] and the source is a constant integer, so IntegerValue
  // changes, not StringValue.
  Fill(form, {"Target", "[VariableInteger]", "[Constant Integer]", "41"});
  PressOk(form);
  ASSERT_TRUE(form.CommitTo(list));

  TKsObject root;
  TKsSimpleTextProps& s = Var(root, u"S");
  s.StringValue = u"a-b";
  Var(root, u"Old").StringValue = u"-";
  Var(root, u"New").StringValue = u"+";
  TKsSimpleTextProps& target = Var(root, u"Target");
  test::FakeHost host;
  RunList(root, list, host);
  EXPECT_EQ(s.StringValue, u"a+b");
  ASSERT_EQ(host.services.shell.size(), 1u);
  EXPECT_EQ(host.services.shell[0].verb, u"print");
  EXPECT_EQ(host.services.shell[0].file, u"doc.txt");
  EXPECT_EQ(host.services.shell[0].parameters, u"-v");
  EXPECT_EQ(host.services.shell[0].showCode, 6);  // SW_MINIMIZE
  EXPECT_EQ(target.IntegerValue, 41);
}

// The IfThenElse compares N with the constant 2 using "Target > Source": N = 5 runs the then
// branch and writes "big", N = 1 runs the else branch and writes "small".
TEST(ActionEditor, TheInterpreterTakesTheBranchesBuiltInTheEditor) {
  EditorFixture f;
  TKsActions list;
  TActionsForm form(list, f.context);
  form.AddAction();
  PickCommand(form, ctIfThenElse);
  Fill(form, {"N", "[VariableInteger]", "[Constant Integer]", "2", "Target > Source"});
  form.Select(1);  // "Then Actions"
  form.AddAction();
  PickCommand(form, ctSetPropertyValue);
  Fill(form, {"Out", "[VariableString]", "[Constant String]", "big"});
  // Once the then branch holds one action, the rows are If, Then, the new action, Else, so the
  // else row has moved to index 3.
  ASSERT_EQ(form.Rows()[3].Pseudo, u"Else");
  form.Select(3);
  form.AddAction();
  PickCommand(form, ctSetPropertyValue);
  Fill(form, {"Out", "[VariableString]", "[Constant String]", "small"});
  PressOk(form);
  ASSERT_TRUE(form.CommitTo(list));

  // Each run gets its own root and host, so nothing written by the first run can affect the
  // second.
  for (const auto& [n, expected] : {std::pair{5, u"big"}, std::pair{1, u"small"}}) {
    TKsObject root;
    Var(root, u"N").IntegerValue = n;
    TKsSimpleTextProps& out = Var(root, u"Out");
    test::FakeHost host;
    RunList(root, list, host);
    EXPECT_EQ(out.StringValue, expected) << n;
  }
}

// The first block turns Exit into IfThenElse, adds into the else branch and then rejects: the
// original list must survive. The second block does the same with OK and checks where the added
// action landed.
TEST(ActionEditor, OkCommitsNestedBranchesAndCancelLeavesTheList) {
  EditorFixture f;
  TKsActions list;
  list.Add(ctExit);
  {
    TActionsForm form(list, f.context);
    form.Select(0);
    PickCommand(form, ctIfThenElse);
    // Three rows: the action, Then Actions and Else Actions, with no actions in either branch yet.
    ASSERT_EQ(form.Rows().size(), 3u);
    EXPECT_EQ(form.List()->topLevelItem(2)->text(0), QStringLiteral("Else Actions"));
    form.Select(2);
    form.AddAction();  // into the else branch
    form.reject();
    // After reject, CommitTo returns false and the list still holds its single Exit.
    EXPECT_FALSE(form.CommitTo(list));
    ASSERT_EQ(list.size(), 1u);
    EXPECT_EQ(list[0].Command, ctExit);
  }
  TActionsForm form(list, f.context);
  form.Select(0);
  PickCommand(form, ctIfThenElse);
  form.Select(2);
  form.AddAction();
  PressOk(form);
  ASSERT_TRUE(form.CommitTo(list));
  ASSERT_EQ(list.size(), 1u);
  EXPECT_EQ(list[0].Command, ctIfThenElse);
  // The then branch stays empty because the new action was added on the Else row, so it went only
  // into Actions2.
  EXPECT_TRUE(list[0].Actions1.empty());
  ASSERT_EQ(list[0].Actions2.size(), 1u);
  EXPECT_EQ(list[0].Actions2[0].Command, ctOpenRunFile);  // the CD-menu edition's new action
}

// Accepting with no edit sets Ok(), yet CommitTo still returns false: accepted and changed are
// tracked separately.
TEST(ActionEditor, OkWithoutAnEditChangesNothing) {
  EditorFixture f;
  TKsActions list;
  list.Add(ctExit);
  TActionsForm form(list, f.context);
  PressOk(form);
  EXPECT_TRUE(form.Ok());
  EXPECT_FALSE(form.CommitTo(list));
}

// A web Message with stored branches keeps them through an edit on another row and OK. The second
// Message has none, so in web scope it gets no branch rows.
TEST(ActionEditor, WebMessageKeepsItsBranches) {
  EditorFixture f({false, true});
  TKsActions list;
  TKsAction& message = list.Add(ctMessage);
  message.OptionInt = 3;
  message.Actions1.Add(ctCloseForm);
  message.Actions2.Add(ctExit);
  list.Add(ctMessage);  // no branches: none shown
  TActionsForm form(list, f.context);
  // Six rows: Message, Yes Button, its CloseForm, No Button, its Exit, and the second Message.
  ASSERT_EQ(form.Rows().size(), 6u);
  EXPECT_EQ(form.List()->topLevelItem(1)->text(0), QStringLiteral("Yes Button Actions"));
  form.Select(5);
  // The empty first input skips row 0; "Bye" goes into row 1, which a Message stores in Param3, as
  // in its ParamCases entry.
  Fill(form, {"", "Bye"});  // an edit elsewhere, then OK
  PressOk(form);
  ASSERT_TRUE(form.CommitTo(list));
  ASSERT_EQ(list.size(), 2u);
  ASSERT_EQ(list[0].Actions1.size(), 1u);
  EXPECT_EQ(list[0].Actions1[0].Command, ctCloseForm);
  ASSERT_EQ(list[0].Actions2.size(), 1u);
  EXPECT_EQ(list[0].Actions2[0].Command, ctExit);
  EXPECT_EQ(list[1].Param3, u"Bye");
}

// ClearActions asks through the prompts. With no scripted answer the reply is No and nothing is
// removed; a scripted Yes empties the rows. Both calls ask, so two questions are recorded.
TEST(ActionEditor, ClearAsksFirst) {
  EditorFixture f;
  TKsActions list;
  list.Add(ctExit);
  TActionsForm form(list, f.context);
  form.ClearActions();  // no answer: No
  EXPECT_EQ(form.Rows().size(), 1u);
  f.prompts.Answers.push_back(TMessageAnswer::Yes);
  form.ClearActions();
  EXPECT_TRUE(form.Rows().empty());
  ASSERT_EQ(f.prompts.Asked.size(), 2u);
  EXPECT_EQ(f.prompts.Asked[0], QStringLiteral("Clear: Delete all the actions?"));
}

// CopyAction refuses a branch row. CopyAllActions writes the whole list, and pasting selects the
// last row. Copying the top loop and pasting again gives five top-level actions, and each pasted
// loop keeps its one-action body.
TEST(ActionEditor, CopyAllThenPasteDuplicatesTheList) {
  EditorFixture f;
  TKsActions list;
  TKsAction& loop = list.Add(ctLoop);
  loop.Param1 = u"I";
  loop.Actions1.Add(ctExit);
  list.Add(ctCloseForm);
  TActionsForm form(list, f.context);
  EXPECT_FALSE(form.CanPaste());
  form.Select(1);  // the loop's branch row: nothing to copy
  EXPECT_FALSE(form.CopyAction());
  ASSERT_TRUE(form.CopyAllActions());
  // The MIME type embeds the fixture's Version string.
  EXPECT_EQ(f.clipboard.held.begin()->first,
            QStringLiteral("application/x-kestrel-studio-v1.0.0.0-actions"));
  ASSERT_TRUE(form.PasteActions());
  EXPECT_EQ(*form.Selected(), form.Rows().size() - 1);
  form.Select(0);
  ASSERT_TRUE(form.CopyAction());
  ASSERT_TRUE(form.PasteActions());
  PressOk(form);
  ASSERT_TRUE(form.CommitTo(list));
  ASSERT_EQ(list.size(), 5u);
  for (std::size_t i : {0u, 2u, 4u}) {
    EXPECT_EQ(list[i].Command, ctLoop);
    EXPECT_EQ(list[i].Param1, u"I");
    ASSERT_EQ(list[i].Actions1.size(), 1u);
  }
  EXPECT_EQ(list[3].Command, ctCloseForm);
}

// The text is each row's settings text with its indent, one per line, then a blank line, a dashed
// line, and the fixture's AppTitle followed by "version" and the Version.
TEST(ActionEditor, CopySettingsAsText) {
  EditorFixture f;
  TKsActions list;
  list.Add(ctLoop).Param1 = u"I";
  TActionsForm form(list, f.context);
  ASSERT_TRUE(form.CopySettingsAsText());
  EXPECT_EQ(QString::fromUtf8(f.clipboard.held[QStringLiteral("text/plain")]),
            QStringLiteral("Loop Count I\n  Loop\n\n-----------------------------\n"
                           "Kestrel Studio version 1.0.0.0"));
}

// Encodes a two-action tree and checks the block's layout, a 4-byte length that counts the bytes
// after it. Each damaged variant must then make DecodeActionsBlock return nullopt rather than a
// partial list.
TEST(ActionEditor, DamagedClipboardBlocksPasteNothing) {
  test::RecordingSink sink;
  TKsActions actions;
  TKsAction& branch = actions.Add(ctIfThenElse);
  branch.Param1 = u"A";
  branch.Actions2.Add(ctExit);
  actions.Add(ctStopSound);
  const QByteArray good = *EncodeActionsBlock(actions);
  std::int32_t length = 0;
  // memcpy reads the length in host byte order, the same way withInt writes it.
  std::memcpy(&length, good.constData(), 4);
  EXPECT_EQ(length, good.size() - 4);
  auto bytes = [](const QByteArray& b) {
    return std::span<const std::uint8_t>(reinterpret_cast<const std::uint8_t*>(b.constData()),
                                         static_cast<std::size_t>(b.size()));
  };
  // Overwrites 4 bytes at the given offset; the case names below use offset 0 as the length and
  // offset 4 as the record count.
  auto withInt = [&](int at, std::int32_t value) {
    QByteArray b = good;
    std::memcpy(b.data() + at, &value, 4);
    return b;
  };
  // Seven bytes beyond the stated length are ignored: the block still decodes to both actions,
  // with the nested else action.
  const std::optional<TKsActions> read = DecodeActionsBlock(bytes(good + QByteArray(7, '\x55')));
  ASSERT_TRUE(read.has_value());
  ASSERT_EQ(read->size(), 2u);
  EXPECT_EQ((*read)[0].Param1, u"A");
  EXPECT_EQ((*read)[0].Actions2.size(), 1u);
  struct Case {
    const char* what;
    QByteArray block;
  };
  // For example, "length shorter than the records" states 5 bytes fewer than the encoded records
  // actually need.
  const Case damaged[] = {
      {"empty", QByteArray()},
      {"length only", good.left(4)},
      {"cut inside a record", good.left(good.size() - 3)},
      {"length beyond the bytes", withInt(0, length + 1)},
      {"negative length", withInt(0, -4)},
      {"count beyond the bytes", withInt(4, 1000000)},
      {"negative count", withInt(4, -1)},
      {"length shorter than the records", withInt(0, length - 5)},
  };
  for (const Case& c : damaged)
    EXPECT_FALSE(DecodeActionsBlock(bytes(c.block)).has_value()) << c.what;

  // The editor pastes nothing from a damaged block.
  EditorFixture f;
  TKsActions list;
  TActionsForm form(list, f.context);
  // CanPaste is true because data in the editor's own format is present, yet PasteActions fails on
  // the cut block and no rows appear.
  f.clipboard.SetData(ClipboardMimeType(form.ClipboardFormat()), good.left(good.size() - 3));
  EXPECT_TRUE(form.CanPaste());
  EXPECT_FALSE(form.PasteActions());
  EXPECT_TRUE(form.Rows().empty());
}

// The rows start as 0 Exit, 1 Loop, 2 the loop's branch row, 3 CloseForm. Dropping Exit onto row 2
// makes it first in the loop's body.
TEST(ActionEditor, DropMovesBlocksAndMarksTheListChanged) {
  EditorFixture f;
  TKsActions list;
  list.Add(ctExit);
  list.Add(ctLoop).Actions1.Add(ctCloseForm);
  TActionsForm form(list, f.context);
  EXPECT_FALSE(form.DropRow(1, 2, false));  // onto its own branch row
  ASSERT_TRUE(form.DropRow(0, 2, false));   // first in the loop's body
  // Removing Exit from row 0 shifts the loop block up by one, so Exit now sits at row 2, just
  // below the branch row.
  EXPECT_EQ(*form.Selected(), 2u);
  PressOk(form);
  ASSERT_TRUE(form.CommitTo(list));
  ASSERT_EQ(list.size(), 1u);
  ASSERT_EQ(list[0].Actions1.size(), 2u);
  EXPECT_EQ(list[0].Actions1[0].Command, ctExit);
}

// The third argument picks the save list, which for a report adds [ExportPDF]. Constant
// pseudo-objects give fixed lists, and an unknown name gives an empty list.
TEST(ActionEditor, PropertyListsFollowTheChosenObject) {
  TKsObject root;
  TKsObject& memo = AddNewObject(root, otMemo);
  TKsObject& report = AddNewObject(root, otReport);
  const std::vector<std::u16string> memoProps = PropertyNames(&root, memo.ObjectName, false, false);
  EXPECT_NE(std::find(memoProps.begin(), memoProps.end(), u"[Text]"), memoProps.end());
  const std::vector<std::u16string> save = PropertyNames(&root, report.ObjectName, true, false);
  EXPECT_NE(std::find(save.begin(), save.end(), u"[ExportPDF]"), save.end());
  const std::vector<std::u16string> load = PropertyNames(&root, report.ObjectName, false, false);
  EXPECT_EQ(std::find(load.begin(), load.end(), u"[ExportPDF]"), load.end());
  EXPECT_EQ(PropertyNames(&root, u"[Constant Boolean]", false, false),
            (std::vector<std::u16string>{u"False", u"True"}));
  EXPECT_EQ(PropertyNames(&root, u"[Constant]", false, false),
            (std::vector<std::u16string>{u"Null"}));
  EXPECT_TRUE(PropertyNames(&root, u"Missing", false, false).empty());
  // A data set's fields that its record names come first, each once.
  TKsObject& query = AddNewObject(root, otDBQuery);
  auto& data = static_cast<TKsDBQueryProps&>(*query.Props);
  data.FieldFormats.push_back({});
  data.FieldFormats.back().FieldName = u"Name";
  data.CalFields.push_back({});
  data.CalFields.back().FieldName = u"Total";
  data.Fields.push_back({});
  data.Fields.back().FieldName = u"Name";
  const std::vector<std::u16string> fields = PropertyNames(&root, query.ObjectName, false, false);
  ASSERT_GE(fields.size(), 2u);
  EXPECT_EQ(fields[0], u"Name");
  EXPECT_EQ(fields[1], u"Total");
}

// In the CD-menu edition a new action is OpenRunFile and shows a Select button. The chosen
// /p/bin/tool.exe under the project folder /p is stored as \bin\tool.exe, relative and with
// backslashes.
TEST(ActionEditor, SelectMakesThePathProjectRelativeInTheCdMenuEdition) {
  EditorFixture f;
  f.context.Folder.ProjectFileName = "/p/autorun.kesprj";
  TKsActions list;
  TActionsForm form(list, f.context);
  form.AddAction();  // OpenRunFile
  ASSERT_TRUE(form.SelectButton()->isVisibleTo(&form));
  // The scripted file name answers the prompt that the button's click raises.
  f.prompts.FileNames.push_back(QStringLiteral("/p/bin/tool.exe"));
  form.SelectButton()->click();
  PressOk(form);
  ASSERT_TRUE(form.CommitTo(list));
  EXPECT_EQ(list[0].Param1, u"\\bin\\tool.exe");
}

}  // namespace
}  // namespace ks
