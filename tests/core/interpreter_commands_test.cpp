/*
 * Checks the command table's names, its name lookup and its WindowLess and Web columns, then runs
 * one list in a web session. In that session the desktop-only sound is skipped while the
 * arithmetic command still runs and changes the counter.
 */
#include <gtest/gtest.h>

#include "core/interpreter/CommandTable.h"
#include "core/interpreter/Interpreter.h"
#include "core/objects/NewObject.h"
#include "support/FakeRunHost.h"

namespace ks {
namespace {

TEST(CommandTable, NamesAndColumns) {
  EXPECT_EQ(CommandTable()[ctPreviewPreport].Name, u"PreviewReport");
  EXPECT_EQ(CommandTable()[ctLoadChildObjects].Name, u"LoadObjects");
  EXPECT_EQ(CommandFromName(u"GotoForm"), ctGoToForm);
  // Name lookup is case-sensitive: the lowercase spelling of a known name gives -1.
  EXPECT_EQ(CommandFromName(u"gotoform"), -1);
  // One past the last command type has no entry, so the lookup returns null.
  EXPECT_EQ(FindCommandInfo(kCommandTypeCount), nullptr);
  // The window-less commands are those the start and exit actions can run.
  int windowLess = 0;
  for (const auto& info : CommandTable()) windowLess += info.WindowLess;
  EXPECT_EQ(windowLess, 13);
  for (TCommandType web : {ctSetPropertyValue, ctIfThenElse, ctVisitWebsite, ctArithmetic})
    EXPECT_TRUE(CommandTable()[web].Web);
  for (TCommandType desk : {ctPlaySound, ctRegistry, ctGoToForm, ctFileAndDir})
    EXPECT_FALSE(CommandTable()[desk].Web);
}

TEST(CommandTable, AWebSessionRunsOnlyTheWebCommands) {
  TKsContext context;
  ClearProject(context, true, true);
  test::FakeHost host;
  host.mode = TRunMode::Web;
  TInterpreter interpreter(context, host);
  TKsObject root;
  TKsObject& counter = AddNewObject(root, otSimpleText);
  test::FakeWindow window(root);

  TKsActions list;
  list.Add(ctPlaySound).Param1 = u"bell.wav";  // desktop only: nothing
  TKsAction& add = list.Add(ctArithmetic);      // a web command: runs
  // All three operands name the same counter, so with option 1 its value is added to itself: 4 + 4
  // gives the 8 checked below.
  add.Param1 = add.Param2 = add.Param3 = counter.ObjectName;
  add.OptionInt = 1;  // X.Integer = Y.Integer + Z.Integer
  static_cast<TKsSimpleTextProps&>(*counter.Props).IntegerValue = 4;
  interpreter.RunEvent(&window, list);
  EXPECT_TRUE(host.services.sounds.empty());
  EXPECT_EQ(static_cast<TKsSimpleTextProps&>(*counter.Props).IntegerValue, 8);
}

}  // namespace
}  // namespace ks
