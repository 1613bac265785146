// What ctSetPropertyValue and ctIfThenElse keep between runs of an action: the objects their
// operands name must follow the object tree, the running window and the window "[MainForm]" and
// "[ParentForm]" name at the time of each run; a constant that does not parse fails every time.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "core/interpreter/Interpreter.h"
#include "core/interpreter/Properties.h"
#include "core/interpreter/Variables.h"
#include "core/objects/NewObject.h"
#include "core/project/ChildObjectsFile.h"
#include "core/text/FormatSettings.h"
#include "core/text/Utf.h"
#include "support/ActionLists.h"
#include "support/FakeRunHost.h"
#include "support/TempFolder.h"

namespace ks {
namespace {

using test::FakeHost;
using test::FakeWindow;

TKsSimpleTextProps& Variable(TKsObject& parent, std::u16string name, std::int32_t value = 0) {
  TKsObject& o = AddNewObject(parent, otSimpleText);
  o.ObjectName = std::move(name);
  TKsSimpleTextProps& v = *AsVariable(&o);
  v.IntegerValue = value;
  return v;
}

std::int32_t IntegerOf(TKsObject& root, std::u16string_view name) {
  const TKsSimpleTextProps* v = AsVariable(GetKsObjectFromName(root, name));
  return v ? v->IntegerValue : -1;
}


// name := name + 1
TKsAction& Increment(TKsActions& list, std::u16string object, std::u16string property) {
  return test::AddSetProperty(list, std::move(object), std::move(property), u"[Constant Integer + ]", u"1");
}

// if left = "[Constant]" value then the returned action's Actions1 run
TKsAction& IfEquals(TKsActions& list, std::u16string left, std::u16string leftProperty,
                    std::u16string value) {
  TKsAction& a = list.Add(ctIfThenElse);
  a.OptionInt = cmpEqual;
  a.Param1 = std::move(left);
  a.Param3 = std::move(leftProperty);
  a.Param2 = u"[Constant]";
  a.Param4 = std::move(value);
  return a;
}

// A host whose modal forms run `during` while the caller's run goes on: the lists run there are
// nested in one outermost run, which keeps what they resolved from one to the next.
class NestingHost : public FakeHost {
 public:
  bool ShowForm(int index, bool modal, bool anyKeyClose, IRunWindow* parent) override {
    FakeHost::ShowForm(index, modal, anyKeyClose, parent);
    if (during) during();
    return true;
  }
  std::function<void()> during;
};

class InterpreterCacheTest : public ::testing::Test {
 protected:
  InterpreterCacheTest() {
    host.mainWindow = &main;
    context.Project.Forms.push_back(std::make_unique<TFormData>());
    context.Project.Forms.back()->FormName = u"Modal";
  }

  // Runs `body` inside one event of the main window (from a modal form it shows).
  void InOneRun(std::function<void()> body) {
    host.during = std::move(body);
    TKsActions event;
    event.Add(ctShowFormModal).Param1 = u"Modal";
    interpreter.RunEvent(&main, event);
    host.during = nullptr;
    EXPECT_EQ(host.shown.size(), 1u);
    host.shown.clear();
  }

  TKsContext context;
  NestingHost host;
  TInterpreter interpreter{context, host};
  std::unique_ptr<TKsObject> root = NewKsObject();
  FakeWindow main{*root};
};

TEST_F(InterpreterCacheTest, ObjectsReplacedByALoadAreTheOnesReadAndWritten) {
  // Each pass loads Panel1's children again (a Counter of 9) and then counts into it; the same
  // two actions must reach the new Counter every time.
  test::TempFolder temp{"cache"};
  auto source = NewKsObject();
  Variable(*source, u"Counter", 9);
  const std::string file = temp.Path("children.ksobj");
  ASSERT_TRUE(SaveChildObjects(*source, file));
  TKsObject& panel = AddNewObject(*root, otPanel);
  panel.ObjectName = u"Panel1";
  Variable(panel, u"Counter", 0);
  Variable(*root, u"Passes", 3);
  Variable(*root, u"Hits");

  TKsActions list;
  TKsAction& loop = list.Add(ctLoop);
  loop.Param1 = u"Passes";
  TKsAction& load = loop.Actions1.Add(ctLoadChildObjects);
  load.Param1 = FromUtf8(file);
  load.Param2 = u"Panel1";
  Increment(loop.Actions1, u"Panel1.Counter", u"[VariableInteger]");
  Increment(IfEquals(loop.Actions1, u"Panel1.Counter", u"[VariableInteger]", u"10").Actions1,
            u"Hits", u"[VariableInteger]");
  interpreter.RunEvent(&main, list);
  EXPECT_TRUE(host.errors.empty());
  EXPECT_EQ(IntegerOf(*root, u"Panel1.Counter"), 10);
  EXPECT_EQ(IntegerOf(*root, u"Hits"), 3);
}

TEST_F(InterpreterCacheTest, AnObjectRetiredBetweenRunsIsNotWrittenAgain) {
  Variable(*root, u"V");
  TKsActions list;
  Increment(list, u"V", u"[VariableInteger]");
  TKsSimpleTextProps* replaced = nullptr;
  InOneRun([&] {
    interpreter.RunActions(&main, list);
    // The host replaces V between two runs of the same list, as a load does; the old V stays
    // alive until the run ends.
    std::vector<std::unique_ptr<TKsObject>> old;
    old.push_back(root->TakeChild(0));
    replaced = &Variable(*root, u"V", 40);
    interpreter.Retire(std::move(old));
    interpreter.RunActions(&main, list);
  });
  ASSERT_TRUE(replaced);
  EXPECT_EQ(replaced->IntegerValue, 41);
}

TEST_F(InterpreterCacheTest, ARenamedVariableIsFoundByItsNewNameInTheNextEvent) {
  TKsSimpleTextProps& first = Variable(*root, u"V", 10);
  TKsSimpleTextProps& second = Variable(*root, u"W");
  Variable(*root, u"Hits");
  TKsActions list;
  Increment(list, u"V", u"[VariableInteger]");
  Increment(IfEquals(list, u"V", u"[VariableInteger]", u"1").Actions1, u"Hits",
            u"[VariableInteger]");
  interpreter.RunEvent(&main, list);
  EXPECT_EQ(first.IntegerValue, 11);
  EXPECT_EQ(IntegerOf(*root, u"Hits"), 0);

  // Renamed in the designer between two runs: V is now the second variable.
  root->Objects[0]->ObjectName = u"Old";
  root->Objects[1]->ObjectName = u"V";
  interpreter.RunEvent(&main, list);
  EXPECT_EQ(first.IntegerValue, 11);
  EXPECT_EQ(second.IntegerValue, 1);
  EXPECT_EQ(IntegerOf(*root, u"Hits"), 1);
}

TEST_F(InterpreterCacheTest, WindowReferencesNameTheWindowOfEachRun) {
  // One list, run in two windows whose parents differ, while the main window changes between
  // runs: every run writes and reads the windows it names at that time.
  auto rootA = NewKsObject();
  auto rootB = NewKsObject();
  auto rootRun = NewKsObject();
  for (TKsObject* r : {rootA.get(), rootB.get()}) {
    Variable(*r, u"Var1");
    Variable(*r, u"Var2");
  }
  Variable(*rootRun, u"Hits");
  FakeWindow formA{*rootA, 1}, formB{*rootB, 2};
  FakeWindow childOfA{*rootRun, 3, &formA}, childOfB{*rootRun, 3, &formB};

  TKsActions list;
  Increment(list, u"[MainForm]", u"Var1 .[VariableInteger]");
  Increment(list, u"[ParentForm]", u"Var2. [VariableInteger]");
  Increment(IfEquals(list, u"[MainForm]", u"Var1.[VariableInteger]", u"1").Actions1, u"Hits",
            u"[VariableInteger]");

  struct Run {
    FakeWindow* mainWindow;
    FakeWindow* window;
  };
  InOneRun([&] {
    for (const Run& run :
         {Run{&formA, &childOfA}, Run{&formB, &childOfA}, Run{&formB, &childOfB}}) {
      host.mainWindow = run.mainWindow;
      interpreter.RunActions(run.window, list);
    }
  });
  EXPECT_EQ(IntegerOf(*rootA, u"Var1"), 1);
  EXPECT_EQ(IntegerOf(*rootB, u"Var1"), 2);
  EXPECT_EQ(IntegerOf(*rootA, u"Var2"), 2);
  EXPECT_EQ(IntegerOf(*rootB, u"Var2"), 1);
  // Var1 read 1 in A's first run and in B's first run, 2 in B's second.
  EXPECT_EQ(IntegerOf(*rootRun, u"Hits"), 2);
}

TEST_F(InterpreterCacheTest, CustomActionsRunInEachCallersWindow) {
  // The main window's variable Var holds a list naming Counter and Firsts; a second window runs
  // it through "[MainForm]", between two runs in the main window: each run counts in its own
  // window.
  auto root2 = NewKsObject();
  FakeWindow second{*root2, 1, &main};
  TKsObject& var = AddNewObject(*root, otSimpleText);
  var.ObjectName = u"Var";
  for (TKsObject* r : {root.get(), root2.get()}) {
    Variable(*r, u"Counter");
    Variable(*r, u"Firsts");
  }
  TKsActions& custom = var.EventActions(oeMouseUp);
  Increment(custom, u"Counter", u"[VariableInteger]");
  Increment(IfEquals(custom, u"Counter", u"[VariableInteger]", u"1").Actions1, u"Firsts",
            u"[VariableInteger]");

  TKsActions inMain, inSecond;
  inMain.Add(ctDoCustomActions).Param1 = u"Var";
  TKsAction& call = inSecond.Add(ctDoCustomActions);
  call.Param1 = u"[MainForm]";
  call.Param3 = u"Var";
  InOneRun([&] {
    interpreter.RunActions(&main, inMain);
    interpreter.RunActions(&second, inSecond);
    interpreter.RunActions(&main, inMain);
  });
  EXPECT_EQ(IntegerOf(*root, u"Counter"), 2);
  EXPECT_EQ(IntegerOf(*root, u"Firsts"), 1);
  EXPECT_EQ(IntegerOf(*root2, u"Counter"), 1);
  EXPECT_EQ(IntegerOf(*root2, u"Firsts"), 1);
}

TEST_F(InterpreterCacheTest, AConstantThatDoesNotParseFailsOnEveryRun) {
  Variable(*root, u"V", 5);
  Variable(*root, u"F");
  struct Case {
    const char* name;
    std::u16string target, source, text;
    bool branch;
  };
  const Case cases[] = {
      {"integer", u"[VariableInteger]", u"[Constant Integer]", u"1x", false},
      {"float", u"[VariableFloat]", u"[Constant Float]", u"2..5", false},
      {"relative integer", u"[VariableInteger]", u"[Constant Integer + ]", u" 7 7", false},
      {"relative float", u"[VariableFloat]", u"[Constant Float * ]", u"e", false},
      {"constant as integer", u"[VariableInteger]", u"[Constant]", u"seven", false},
      {"branch constant", u"[VariableInteger]", u"", u"five", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TKsActions list;
    if (c.branch) {
      IfEquals(list, u"V", c.target, c.text);
    } else {
      test::AddSetProperty(list, c.target == u"[VariableFloat]" ? u"F" : u"V", c.target, c.source, c.text);
    }
    std::u16string first;
    InOneRun([&] {
      for (int run = 0; run < 2; ++run) {
        try {
          interpreter.RunActions(&main, list);
          ADD_FAILURE() << "run " << run << " did not fail";
        } catch (const TConvertError& e) {
          if (run == 0) first = e.Message();
          EXPECT_EQ(e.Message(), first);
        }
      }
    });
    EXPECT_FALSE(first.empty());
    EXPECT_EQ(IntegerOf(*root, u"V"), 5);
  }
}

}  // namespace
}  // namespace ks
