// The interpreter's dispatch, nesting, deferred window effects, errors and lifetimes, through the
// scripted host.
#include <gtest/gtest.h>

#include <filesystem>

#include "core/interpreter/Interpreter.h"
#include "core/interpreter/Properties.h"
#include "core/interpreter/Variables.h"
#include "core/objects/NewObject.h"
#include "core/platform/FileIo.h"
#include "core/text/Utf.h"
#include "core/project/ChildObjectsFile.h"
#include "support/FakeRunHost.h"
#include "support/TempFolder.h"

namespace ks {
namespace {

using test::FakeHost;
using test::FakeWindow;

// Creates an object of the given kind under parent and names it, returning it so tests can set its
// properties or event lists directly.
TKsObject& Add(TKsObject& parent, TObjectType kind, std::u16string name) {
  TKsObject& o = AddNewObject(parent, kind);
  o.ObjectName = std::move(name);
  return o;
}

// Sounds act as markers: the fake host records each file played, so the recorded order shows which
// actions ran and in what order.
TKsAction& AddSound(TKsActions& list, std::u16string file) {
  TKsAction& a = list.Add(ctPlaySound);
  a.Param1 = std::move(file);
  return a;
}

// Keeps only the file names of the recorded sounds, in the order played, for comparison with an
// expected list.
std::vector<std::u16string> Sounds(const FakeHost& host) {
  std::vector<std::u16string> files;
  for (const auto& s : host.services.sounds) files.push_back(s.file);
  return files;
}

class InterpreterTest : public ::testing::Test {
 protected:
  // Builds a main window over a fresh root and makes it the host's main window. It adds the forms
  // "Main" and "Form2", so Form2 has index 1. The app title is later seen as the message caption,
  // and relative paths are resolved against the project file's folder.
  InterpreterTest() {
    root = NewKsObject();
    window = std::make_unique<FakeWindow>(*root);
    host.mainWindow = window.get();
    for (const char16_t* name : {u"Main", u"Form2"}) {
      context.Project.Forms.push_back(std::make_unique<TFormData>());
      context.Project.Forms.back()->FormName = name;
    }
    context.Project.AppTitle = u"My App";
    context.ProjectFileName = "/srv/app/player";
  }
  // Whether the property vocabulary evaluates constants yet (the message and file-name operands
  // need it).
  TKsContext context;
  FakeHost host;
  TInterpreter interpreter{context, host};
  std::unique_ptr<TKsObject> root;
  std::unique_ptr<FakeWindow> window;
};

TEST_F(InterpreterTest, LoopRunsItsBodyWhileTheCounterIsPositive) {
  struct Case {
    std::int32_t counter;
    bool emptyBody;
    std::size_t runs;
    std::int32_t after;
  };
  // Each case gives the starting counter, whether the body is empty, the expected passes and the
  // counter afterward. For example, 3 runs three passes and ends at 0, a negative counter runs
  // nothing and keeps its value, and with an empty body 4 stays 4.
  for (const Case c : {Case{3, false, 3, 0}, Case{1, false, 1, 0}, Case{0, false, 0, 0},
                       Case{-2, false, 0, -2}, Case{4, true, 0, 4}}) {
    SCOPED_TRACE(c.counter);
    host.services.sounds.clear();
    // Clearing the root between cases means the "Counter" found by name is the one this case has
    // just added.
    root->Objects.clear();
    TKsSimpleTextProps& counter = *AsVariable(&Add(*root, otSimpleText, u"Counter"));
    counter.IntegerValue = c.counter;
    TKsActions list;
    TKsAction& loop = list.Add(ctLoop);
    loop.Param1 = u"Counter";
    if (!c.emptyBody) AddSound(loop.Actions1, u"tick");
    interpreter.RunEvent(window.get(), list);
    EXPECT_EQ(host.services.sounds.size(), c.runs);
    EXPECT_EQ(counter.IntegerValue, c.after);
  }
  // A counter that is no variable object runs nothing.
  Add(*root, otEdit, u"Edit1");
  // Edit1 is not a variable, so the loop has no counter to read and its body never runs.
  TKsActions list;
  TKsAction& loop = list.Add(ctLoop);
  loop.Param1 = u"Edit1";
  AddSound(loop.Actions1, u"tick");
  host.services.sounds.clear();
  interpreter.RunEvent(window.get(), list);
  EXPECT_TRUE(host.services.sounds.empty());
}

TEST_F(InterpreterTest, WindowEffectsWaitWhileTheListRunsOn) {
  TKsActions list;
  // Close and go-to are only recorded on the window; the sound after them still plays, so neither
  // one stops the list.
  list.Add(ctCloseForm);
  list.Add(ctGoToForm).Param1 = u"Form2";
  list.Add(ctGoToForm).Param1 = u"form2";  // letter case counts: nothing
  AddSound(list, u"after");
  interpreter.RunEvent(window.get(), list);
  EXPECT_TRUE(window->closeRequested);
  // goTo holds 1, the index of Form2; the lowercase go-to after it left that value unchanged.
  EXPECT_EQ(window->goTo, 1);
  EXPECT_EQ(Sounds(host), std::vector<std::u16string>{u"after"});
  // DoAction on the close action alone reports success, and it does not ask the host to exit.
  EXPECT_TRUE(interpreter.DoAction(window.get(), list[0]));
  EXPECT_FALSE(host.exitRequested);
}

// Start actions run with no window, so ctExit ends the whole run: the third sound never plays,
// RunTerminated is set and the host is asked to exit.
TEST_F(InterpreterTest, ExitAmongStartActionsStopsTheRest) {
  AddSound(context.Project.OnStartActions, u"first");
  context.Project.OnStartActions.Add(ctExit);
  AddSound(context.Project.OnStartActions, u"third");
  interpreter.RunStartActions();
  EXPECT_EQ(Sounds(host), std::vector<std::u16string>{u"first"});
  EXPECT_TRUE(context.Run.RunTerminated);
  EXPECT_TRUE(host.exitRequested);
}

TEST_F(InterpreterTest, ExitInAWindowLetsTheListFinish) {
  struct Case {
    bool modal;
    bool closes, exits;
  };
  // Outside a modal window ctExit asks the host to exit; in a modal window it only closes that
  // window. In both cases the sound after it still plays.
  for (const Case c : {Case{false, false, true}, Case{true, true, false}}) {
    SCOPED_TRACE(c.modal);
    // Each case resets the flags that the previous case may have set.
    context.Run.RunTerminated = false;
    host.exitRequested = false;
    host.services.sounds.clear();
    window->closeRequested = false;
    window->modal = c.modal;
    TKsActions list;
    list.Add(ctExit);
    AddSound(list, u"still");
    interpreter.RunEvent(window.get(), list);
    EXPECT_EQ(Sounds(host), std::vector<std::u16string>{u"still"});
    EXPECT_EQ(window->closeRequested, c.closes);
    EXPECT_EQ(host.exitRequested, c.exits);
  }
}

TEST_F(InterpreterTest, ShowFormPassesModalAnyKeyAndParent) {
  struct Case {
    TCommandType command;
    std::u16string name;
    bool anyKey;
    bool designer;
    bool shown, modal;
  };
  // The same exact name shows nothing in the designer, and an upper-case name finds no form.
  const Case cases[] = {
      {ctShowForm, u"Form2", false, false, true, false},
      {ctShowFormModal, u"Form2", true, false, true, true},
      {ctShowForm, u"FORM2", false, false, false, false},  // exact name only
      {ctShowFormModal, u"Form2", false, true, false, false},  // nothing in the designer
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(ToUtf8(c.name));
    host.shown.clear();
    context.Run.IsDesigner = c.designer;
    TKsAction action;
    action.Command = c.command;
    action.Param1 = c.name;
    action.OptionBool = c.anyKey;
    // DoAction's result tells whether a form was shown.
    EXPECT_EQ(interpreter.DoAction(window.get(), action), c.shown);
    ASSERT_EQ(host.shown.size(), c.shown ? 1u : 0u);
    if (!c.shown) continue;
    // Form2 is the second form added in the fixture, so its index is 1; the parent is the window
    // that ran the action.
    EXPECT_EQ(host.shown[0].index, 1);
    EXPECT_EQ(host.shown[0].modal, c.modal);
    EXPECT_EQ(host.shown[0].anyKeyClose, c.anyKey);
    EXPECT_EQ(host.shown[0].parent, window.get());
  }
}

TEST_F(InterpreterTest, CustomActionsOfAnotherWindowAddressTheRunningWindow) {
  // The main window's variable calls SetFocus on "Edit1"; run from a second window, it focuses
  // that window's Edit1.
  TKsObject& mainEdit = Add(*root, otEdit, u"Edit1");
  TKsObject& variable = Add(*root, otSimpleText, u"Var1");
  variable.EventActions(oeMouseUp).Add(ctSetFocus).Param1 = u"Edit1";
  auto secondRoot = NewKsObject();
  TKsObject& secondEdit = Add(*secondRoot, otEdit, u"Edit1");
  // The third argument makes the main window this window's parent, so [MainForm] and [ParentForm]
  // both name the main window here.
  FakeWindow second(*secondRoot, 1, window.get());

  for (const std::u16string form : {u"[MainForm]", u"[ParentForm]"}) {
    second.focused = nullptr;
    TKsActions list;
    TKsAction& call = list.Add(ctDoCustomActions);
    call.Param1 = form;
    // Param3 names the variable; the spaces around the name do not stop it from being found, as
    // the focus check shows.
    call.Param3 = u" Var1 ";
    interpreter.RunEvent(&second, list);
    EXPECT_EQ(second.focused, &secondEdit) << ToUtf8(form);
    // The main window's own Edit1 is never focused, because the called list resolves "Edit1" in
    // the calling window.
    EXPECT_EQ(window->focused, nullptr);
  }
  // Named directly, the variable is the running window's own.
  TKsActions list;
  list.Add(ctDoCustomActions).Param1 = u"Var1";
  interpreter.RunEvent(window.get(), list);
  EXPECT_EQ(window->focused, &mainEdit);
}

TEST_F(InterpreterTest, SelfCallingCustomActionsFailOnceAndEndTheEvent) {
  TKsObject& variable = Add(*root, otSimpleText, u"Var1");
  // The variable's list calls the same variable again, so the nesting keeps growing until the
  // interpreter stops it.
  variable.EventActions(oeMouseUp).Add(ctDoCustomActions).Param1 = u"Var1";
  TKsActions list;
  list.Add(ctDoCustomActions).Param1 = u"Var1";
  AddSound(list, u"never");
  interpreter.RunEvent(window.get(), list);
  // Exactly one error is reported, not one for each nesting level, and the sound after the call
  // never plays.
  EXPECT_EQ(host.errors, std::vector<std::u16string>{std::u16string(kRunTooDeepMessage)});
  EXPECT_TRUE(host.services.sounds.empty());
  // The depth is back at 0 after the failure, so the next event starts from the outermost level.
  EXPECT_EQ(interpreter.Depth(), 0);
  // The interpreter runs the next event normally.
  TKsActions next;
  AddSound(next, u"next");
  interpreter.RunEvent(window.get(), next);
  EXPECT_EQ(Sounds(host), std::vector<std::u16string>{u"next"});
}

class InterpreterFileTest : public InterpreterTest {
 protected:
  // A child-objects file holding one variable "Counter" (IntegerValue 9) and a button.
  std::string ChildFile() {
    // The source tree is built in memory and written to the temp folder; the returned path is what
    // load actions name.
    auto source = NewKsObject();
    AsVariable(&Add(*source, otSimpleText, u"Counter"))->IntegerValue = 9;
    Add(*source, otStandardButton, u"Loaded");
    const std::string path = temp.Path("children.ksobj");
    EXPECT_TRUE(SaveChildObjects(*source, path));
    return path;
  }
  test::TempFolder temp{"interp"};
};

TEST_F(InterpreterFileTest, LoadingChildObjectsKeepsTheRunningListAlive) {
  // The panel's button runs a list that replaces the panel's children, itself included.
  TKsObject& panel = Add(*root, otPanel, u"Panel1");
  TKsObject& button = Add(panel, otStandardButton, u"Button1");
  const std::u16string file = FromUtf8(ChildFile());
  // The load replaces Panel1's children, the button whose list is running among them. The two
  // sounds after the load still play, so the running list outlives the objects it replaced.
  TKsAction& load = button.EventActions(oeClick).Add(ctLoadChildObjects);
  load.Param1 = file;
  load.Param2 = u"Panel1";
  AddSound(button.EventActions(oeClick), u"after load");
  AddSound(button.EventActions(oeClick), u"and more");
  interpreter.RunEvent(window.get(), button.EventActions(oeClick));
  EXPECT_EQ(Sounds(host), (std::vector<std::u16string>{u"after load", u"and more"}));
  ASSERT_EQ(panel.Objects.size(), 2u);
  // The loaded variable comes first and the loaded button second, in the order ChildFile added
  // them.
  EXPECT_EQ(panel.Objects[1]->ObjectName, u"Loaded");
  EXPECT_EQ(panel.Objects[0]->Parent, &panel);
  // The window is told once, for the panel whose children changed.
  EXPECT_EQ(window->changed, std::vector<TKsObject*>{&panel});
  // The button and its list were freed when the event ended; `load` is gone with them.

  // A missing file or a container of another kind changes nothing.
  TKsObject& edit = Add(*root, otEdit, u"Edit1");
  // First a file that does not exist, then the real file aimed at an Edit, which is not a
  // container that takes children.
  for (const auto& [file, container] : {std::pair{u"/nowhere/x.ksobj", u"Panel1"},
                                        std::pair{file.c_str(), u"Edit1"}}) {
    TKsActions list;
    TKsAction& a = list.Add(ctLoadChildObjects);
    a.Param1 = file;
    a.Param2 = container;
    interpreter.RunEvent(window.get(), list);
  }
  EXPECT_EQ(panel.Objects.size(), 2u);
  EXPECT_TRUE(edit.Objects.empty());
}

TEST_F(InterpreterFileTest, ChildrenReplacedInALoopAreFreedOnceNothingRunsThem) {
  // A loop in a form-level list loads into the same panel again and again: what each load
  // replaces is freed after the load, not kept until the event ends.
  TKsObject& panel = Add(*root, otPanel, u"Panel1");
  AsVariable(&Add(*root, otSimpleText, u"Loops"))->IntegerValue = 50;
  TKsActions list;
  TKsAction& loop = list.Add(ctLoop);
  loop.Param1 = u"Loops";
  TKsAction& load = loop.Actions1.Add(ctLoadChildObjects);
  load.Param1 = FromUtf8(ChildFile());
  load.Param2 = u"Panel1";
  AddSound(loop.Actions1, u"pass");
  // The trace callback gets only a user pointer, so the probe carries the interpreter and keeps
  // the largest retired count seen at any traced action.
  struct TProbe {
    TInterpreter* interpreter;
    std::size_t mostRetired = 0;
  } probe{&interpreter};
  // The callback runs for each traced action with the probe as user data; RetiredCount is the
  // number of replaced objects still waiting to be freed.
  interpreter.SetTrace(
      [](void* user, const TKsAction&, int) {
        auto& p = *static_cast<TProbe*>(user);
        p.mostRetired = std::max(p.mostRetired, p.interpreter->RetiredCount());
      },
      &probe);
  interpreter.RunEvent(window.get(), list);
  EXPECT_EQ(host.services.sounds.size(), 50u);
  // Nothing is left retired across the 50 loads, because the running list belongs to the form and
  // not to the replaced children.
  EXPECT_EQ(probe.mostRetired, 0u);
  EXPECT_EQ(panel.Objects.size(), 2u);

  // Children whose list is running stay until it ends (the button replaces itself).
  TKsObject& button = Add(panel, otStandardButton, u"Button1");
  // Copying the earlier load action gives the button a list that replaces the panel's children,
  // the button among them.
  button.EventActions(oeClick).Add(ctLoadChildObjects) = load;
  AddSound(button.EventActions(oeClick), u"after load");
  probe.mostRetired = 0;
  interpreter.RunEvent(window.get(), button.EventActions(oeClick));
  EXPECT_EQ(probe.mostRetired, 1u);  // the button; its two siblings went at once
  // Once the event has ended, the retired button has been freed as well.
  EXPECT_EQ(interpreter.RetiredCount(), 0u);
  // Clearing the trace keeps the callback from reaching the probe, a local, after this test.
  interpreter.SetTrace(nullptr, nullptr);
}

TEST_F(InterpreterTest, LimitsEndTheRunAndEveryLaterAction) {
  TKsSimpleTextProps& counter = *AsVariable(&Add(*root, otSimpleText, u"Counter"));
  TKsSimpleTextProps& ticks = *AsVariable(&Add(*root, otSimpleText, u"Ticks"));
  TKsActions list;
  TKsAction& loop = list.Add(ctLoop);
  loop.Param1 = u"Counter";
  TKsAction& tick = loop.Actions1.Add(ctSetPropertyValue);
  tick.Param1 = u"Ticks";
  tick.Param3 = u"[VariableInteger]";
  tick.Param2 = u"[Constant Integer + ]";
  tick.Param4 = u"1";
  struct Case {
    const char* what;
    TRunLimits limits;
    std::u16string message;
  } cases[] = {
      {"steps", {1000, 0}, u"The actions ran more than 1000 steps: the run was stopped."},
      {"time", {0, 0.05}, u"The actions ran longer than 0.05 seconds: the run was stopped."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // A counter of INT32_MAX would keep the loop going far beyond either limit, so the limit is
    // what stops it.
    counter.IntegerValue = INT32_MAX;
    ticks.IntegerValue = 0;
    // Each case sets one of the two limits; StartBudget begins spending against them before the
    // event runs.
    interpreter.SetLimits(c.limits);
    interpreter.StartBudget();
    interpreter.RunEvent(window.get(), list);
    EXPECT_EQ(interpreter.LimitReached(), c.message);
    // Some passes ran before the limit was reached, and the same message went to the host as an
    // error.
    EXPECT_GT(ticks.IntegerValue, 0);
    EXPECT_EQ(host.errors.back(), c.message);
    // The spent budget fails the next event at once.
    const std::int32_t done = ticks.IntegerValue;
    // No new StartBudget is called, so the spent budget stops this event before a single tick.
    interpreter.RunEvent(window.get(), list);
    EXPECT_EQ(ticks.IntegerValue, done);
  }
  // A text may not grow beyond the limit.
  TKsSimpleTextProps& text = *AsVariable(&Add(*root, otSimpleText, u"Text"));
  text.StringValue = u"ab";
  // Only the text length is limited here.
  TRunLimits small;
  small.MaxTextLength = 1000;
  interpreter.SetLimits(small);
  interpreter.StartBudget();
  counter.IntegerValue = 40;
  TKsActions grow;
  TKsAction& doubling = grow.Add(ctLoop);
  doubling.Param1 = u"Counter";
  // Each pass sets Text to Text followed by Text, doubling it: 2, 4, ... 512 after eight passes.
  // The ninth pass would make 1024, over the limit of 1000, so Text stays at 512 and the 40 passes
  // are never reached.
  TKsAction& set = doubling.Actions1.Add(ctSetPropertyValue);
  set.Param1 = u"Text";
  set.Param3 = u"[VariableString]";
  set.Param2 = u"Text";
  set.Param4 = u"[VariableString + ]";
  interpreter.RunEvent(window.get(), grow);
  EXPECT_EQ(interpreter.LimitReached(),
            u"A text grew beyond 1000 characters: the running actions were stopped.");
  EXPECT_EQ(text.StringValue.size(), 512u);
}

// The loop counts on Panel1.Counter, but the first pass loads new children into Panel1 and
// replaces that counter. The loop then stops after one pass instead of going on with the loaded
// counter.
TEST_F(InterpreterFileTest, ALoopWhoseCounterIsReplacedStops) {
  TKsObject& panel = Add(*root, otPanel, u"Panel1");
  AsVariable(&Add(panel, otSimpleText, u"Counter"))->IntegerValue = 3;
  TKsActions list;
  TKsAction& loop = list.Add(ctLoop);
  loop.Param1 = u"Panel1.Counter";
  TKsAction& load = loop.Actions1.Add(ctLoadChildObjects);
  load.Param1 = FromUtf8(ChildFile());
  load.Param2 = u"Panel1";
  AddSound(loop.Actions1, u"pass");
  interpreter.RunEvent(window.get(), list);
  EXPECT_EQ(Sounds(host), std::vector<std::u16string>{u"pass"});
  // The loaded counter is a new object and keeps its own value.
  EXPECT_EQ(AsVariable(GetKsObjectFromName(*root, u"Panel1.Counter"))->IntegerValue, 9);
}

TEST_F(InterpreterTest, ShellCommandsApplyThePathRuleAndReportFailures) {
  struct Case {
    TCommandType command;
    std::u16string param1;
    std::int32_t result;
    std::u16string verb, file;
    bool ok;
  };
  // A leading backslash turns the path into one under the project's folder, with slashes. An email
  // address gets a mailto prefix, and an empty browse explores the project folder. A shell result
  // of 2 counts as a failure and shows a not-found message, while 42 counts as success.
  const Case cases[] = {
      {ctOpenRunFile, u"\\docs\\read me.txt", 42, u"open", u"/srv/app/docs/read me.txt", true},
      {ctPrintDocument, u"/tmp/a.pdf", 42, u"print", u"/tmp/a.pdf", true},
      {ctSendEmail, u"me@example.org", 42, u"open", u"mailto:me@example.org", true},
      {ctBrowse, u"", 42, u"explore", u"/srv/app", true},
      {ctVisitWebsite, u"https://example.org", 2, u"open", u"https://example.org", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(ToUtf8(c.file));
    host.services.shell.clear();
    host.messages.clear();
    host.services.shellResult = c.result;
    TKsAction action;
    action.Command = c.command;
    action.Param1 = c.param1;
    // OptionInt is passed through to the shell call as its show code.
    action.OptionInt = 5;
    // These actions need no window, so no window is passed.
    EXPECT_EQ(interpreter.RunGlobalAction(action, nullptr), c.ok);
    ASSERT_EQ(host.services.shell.size(), 1u);
    EXPECT_EQ(host.services.shell[0].verb, c.verb);
    EXPECT_EQ(host.services.shell[0].file, c.file);
    EXPECT_EQ(host.services.shell[0].showCode, 5);
    if (c.ok) {
      EXPECT_TRUE(host.messages.empty());
    } else {
      ASSERT_EQ(host.messages.size(), 1u);
      EXPECT_EQ(host.messages[0].caption, u"Error");
      EXPECT_EQ(host.messages[0].text, u"The specified file was not found.");
      EXPECT_EQ(host.messages[0].style, msError);
    }
  }
  // An empty file does nothing; in the designer without a saved project the user is told.
  TKsAction empty;
  empty.Command = ctOpenRunFile;
  host.services.shell.clear();
  // An empty file name makes no shell call and returns false.
  EXPECT_FALSE(interpreter.RunGlobalAction(empty, nullptr));
  EXPECT_TRUE(host.services.shell.empty());
  // In the designer with no project file name, relative paths such as the sounds below have no
  // folder to resolve against.
  context.Run.IsDesigner = true;
  context.ProjectFileName.clear();
  host.messages.clear();
  AddSound(context.Project.OnExitActions, u"\\music.mp3");
  AddSound(context.Project.OnExitActions, u"\\music2.mp3");
  AddSound(context.Project.OnExitActions, u"\\music3.mp3");
  // Told once for the whole list, and again for the next event.
  interpreter.RunExitActions();
  // Three relative sounds give one message, not three.
  ASSERT_EQ(host.messages.size(), 1u);
  EXPECT_EQ(host.messages[0].text, kProjectNotSavedMessage);
  interpreter.RunExitActions();
  EXPECT_EQ(host.messages.size(), 2u);
}

TEST_F(InterpreterTest, ObjectServicesGetOnlyObjectsOfTheirKind) {
  Add(*root, otReport, u"Report1");
  Add(*root, otEdit, u"Edit1");
  Add(*root, otDBGrid, u"Grid1");
  struct Case {
    TCommandType command;
    std::u16string object;
    std::int32_t option;
    bool called;
  };
  // Print report calls the service with option 6 but not with 7. Preview on an Edit, a page step
  // on the desktop grid and any action on a missing object call nothing.
  const Case cases[] = {{ctPrintReport, u"Report1", 6, true},  {ctPrintReport, u"Report1", 7, false},
                        {ctPreviewPreport, u"Edit1", 0, false}, {ctPrinterSetup, u"Report1", 0, true},
                        {ctDBGridNextPage, u"Grid1", 0, false},  // the desktop grid has no pages
                        {ctSlideShow, u"Missing", 0, false}};
  for (const Case& c : cases) {
    host.services.objectCommands.clear();
    TKsAction action;
    action.Command = c.command;
    action.Param1 = c.object;
    action.OptionInt = c.option;
    interpreter.RunEvent(window.get(), TKsActions{});
    interpreter.DoAction(window.get(), action);
    EXPECT_EQ(host.services.objectCommands.size(), c.called ? 1u : 0u) << c.command;
  }
}

TEST_F(InterpreterTest, QuestionsBranchOnTheAnswer) {
  struct Case {
    std::int32_t option;
    TMessageAnswer answer;
    std::vector<std::u16string> ran;
  };
  // Option 3 asks a question and runs Actions1 for Yes and Actions2 for No. A Cancel answer with
  // option 4 and an OK answer with option 1 run neither list.
  const Case cases[] = {{3, TMessageAnswer::Yes, {u"yes"}},
                        {3, TMessageAnswer::No, {u"no"}},
                        {4, TMessageAnswer::Cancel, {}},
                        {1, TMessageAnswer::Ok, {}}};
  for (const Case& c : cases) {
    host.services.sounds.clear();
    host.messages.clear();
    host.answers = {c.answer};
    TKsActions list;
    TKsAction& message = list.Add(ctMessage);
    message.Param1 = u"[Constant String]";
    message.Param3 = u"Go on?";
    message.OptionInt = c.option;
    AddSound(message.Actions1, u"yes");
    AddSound(message.Actions2, u"no");
    interpreter.RunEvent(window.get(), list);
    EXPECT_EQ(Sounds(host), c.ran);
    ASSERT_EQ(host.messages.size(), 1u);
    // The caption is the app title set in the fixture.
    EXPECT_EQ(host.messages[0].caption, u"My App");
    EXPECT_EQ(host.messages[0].text, u"Go on?");
  }
}

TEST_F(InterpreterTest, MessagesAfterCloseStillShowAndNotInTheDesigner) {
  TKsActions list;
  list.Add(ctCloseForm);
  TKsAction& message = list.Add(ctMessage);
  message.Param1 = u"[Constant String]";
  message.Param3 = u"bye";
  interpreter.RunEvent(window.get(), list);
  EXPECT_TRUE(window->closeRequested);
  ASSERT_EQ(host.messages.size(), 1u);
  // The message shows even though the window asked to close, and the host records it in warning
  // style.
  EXPECT_EQ(host.messages[0].style, msWarning);
  // In the designer nothing shows; when previewing in the designer the message shows again.
  context.Run.IsDesigner = true;
  interpreter.RunEvent(window.get(), list);
  EXPECT_EQ(host.messages.size(), 1u);
  context.Run.IsPreviewing = true;
  interpreter.RunEvent(window.get(), list);
  EXPECT_EQ(host.messages.size(), 2u);
}

TEST_F(InterpreterFileTest, ListsAndLinesLoadAndSaveThroughFiles) {
  TKsObject& memo = Add(*root, otMemo, u"Memo1");
  static_cast<TKsMemoProps&>(*memo.Props).Lines = u"one\r\ntwo";
  const std::string stem = temp.Path("lines");
  auto action = [&](TCommandType command, std::u16string object, std::u16string property,
                    std::u16string file) {
    TKsActions list;
    TKsAction& a = list.Add(command);
    a.Param1 = std::move(object);
    a.Param3 = std::move(property);
    a.Param2 = u"[Constant String]";
    a.Param4 = std::move(file);
    interpreter.RunEvent(window.get(), list);
  };
  // Saving adds ".txt" to the given name and writes the memo's lines with CRLF, ending with one
  // line break.
  action(ctSaveToFile, u"Memo1", u"[Text]", FromUtf8(stem));
  std::string bytes;
  ASSERT_EQ(ReadWholeFile(stem + ".txt", 1000, bytes), TReadFileResult::Ok);
  EXPECT_EQ(bytes, "one\r\ntwo\r\n");

  TKsObject& list = Add(*root, otListBox, u"List1");
  // The input starts with a UTF-8 byte-order mark and mixes LF and CRLF. The loaded Values drop
  // the mark, use CRLF between lines and have no trailing break.
  WriteFileAtomically(stem + "-in.txt", "\xEF\xBB\xBF" "a\nb\r\nc\n");
  action(ctLoadFromFile, u"List1", u"[Values]", FromUtf8(stem + "-in.txt"));
  EXPECT_EQ(static_cast<TKsListBoxProps&>(*list.Props).Values, u"a\r\nb\r\nc");
  // A property the kind does not load changes nothing.
  action(ctLoadFromFile, u"List1", u"[Text]", FromUtf8(stem + "-in.txt"));
  // Items stays empty, because a list box does not load into [Text].
  EXPECT_TRUE(static_cast<TKsListBoxProps&>(*list.Props).Items.empty());
}

}  // namespace
}  // namespace ks
