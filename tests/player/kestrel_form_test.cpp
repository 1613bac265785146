// The window of one running form: building it from a form block whole or keeping the window,
// saving it back, placing it, fading it in and out by steps, moving it to another form, closing
// it on time or on a key, hidden objects, the see-through colour and the events of its objects.
#include <gtest/gtest.h>

#include <QAction>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QLabel>
#include <QMenuBar>
#include <QStatusBar>

#include "core/layout/WindowFade.h"
#include "core/project/ChildObjectsFile.h"
#include "core/objects/kinds/ContainerKinds.h"
#include "core/objects/kinds/ControlKindsLists.h"
#include "core/objects/kinds/MediaKinds.h"
#include "core/objects/NewObject.h"
#include "objects/ItemViewControls.h"
#include "player/DesktopServices.h"
#include "player/WindowStyle.h"
#include "player/PlayerProject.h"
#include "support/TempFolder.h"

namespace ks {
namespace {

using test::AddMessage;
using test::AddPanel;

// Collects the names of the object's direct children in their stored order, so a test can compare
// one whole level of the tree with a single vector. Grandchildren are not included.
std::vector<std::u16string> ChildNames(const TKsObject& o) {
  std::vector<std::u16string> names;
  for (const auto& child : o.Objects) names.push_back(child->ObjectName);
  return names;
}

// Returns the bar's top-level captions in order. A null bar gives an empty list, so a form with no
// menu compares equal to an empty expected list.
std::vector<QString> MenuCaptions(const QMenuBar* bar) {
  std::vector<QString> captions;
  if (!bar) return captions;  // a form without a menu has no bar
  for (QAction* a : bar->actions()) captions.push_back(a->text());
  return captions;
}

// Counts every QLabel found under the status bar at any depth. The tests expect this to match the
// number of status panels, for example 2 for form B. Unlike MenuCaptions, it needs a bar that is
// not null.
int PanelCount(const QStatusBar* bar) { return static_cast<int>(bar->findChildren<QLabel*>().size()); }

// Packs the actions into the item through SetHint with an empty hint text. A failed pack marks the
// test as failed but still adds the item. The returned reference points into the menu, which owns
// the item through unique_ptr, so the reference stays valid only while that menu lives.
TKsMenuItem& AddMenuItem(TKsMenuItems& menu, std::u16string caption, const TKsActions& actions = {}) {
  auto item = std::make_unique<TKsMenuItem>();
  item->Caption = std::move(caption);
  EXPECT_TRUE(item->SetHint(u"", actions));
  menu.push_back(std::move(item));
  return *menu.back();
}

// AddTwoForms stores the indexes that AddForm hands back in a and b. Every test that moves or
// loads a window then reads those indexes, so it must call AddTwoForms first.
class KestrelFormTest : public test::PlayerTest {
 protected:
  // Two forms that differ in everything a move may keep or replace.
  void AddTwoForms() {
    // Form A differs from B in everything a move can keep or replace. A has one close action, one
    // menu item, one status panel and panel P1, while B has two of each of the first three and
    // panel Q1. Any value seen after a load therefore shows which form it came from.
    a = AddForm(u"A", [](TFormRecord& f) {
      f.Caption = u"Form A";
      f.BorderStyle = bsDialog;
      f.BorderIcons = TBorderIcons{biSystemMenu};
      f.FormStyle = fsStayOnTop;
      f.FormAlpha = 80;
      f.FormFade = true;
      f.FormFadeInStep = 20;
      f.FormFadeOutStep = 30;
      f.FormPosition = fpDesigned;
      f.FormPositionX = 7;
      f.FormPositionY = 9;
      f.Width = 509;
      f.Height = 351;
      f.OnCloseActions.Add(ctExit);
      AddMenuItem(f.MainMenu, u"&File");
      f.StatusPanels.push_back({taLeftJustify, u"a", 40});
      AddPanel(*f.Root, u"P1", 1, 1, 50, 50);
    });
    // B's show list adds a message. The messages list then reveals whether that list ran when B's
    // window is built or moved to.
    b = AddForm(u"B", [](TFormRecord& f) {
      f.Caption = u"Form B";
      f.BorderStyle = bsSizeable;
      f.FormAlpha = 50;
      f.FormFade = false;
      f.FormFadeInStep = 5;
      f.FormFadeOutStep = 6;
      f.FormPosition = fpLeftTopCorner;
      f.FormPositionMargin = 3;
      f.Width = 309;
      f.Height = 251;
      f.OnCloseActions.Add(ctCloseForm);
      f.OnCloseActions.Add(ctCloseForm);
      AddMenuItem(f.MainMenu, u"&Edit");
      AddMenuItem(f.MainMenu, u"&View");
      f.StatusPanels.push_back({taLeftJustify, u"b1", 40});
      f.StatusPanels.push_back({taCenter, u"b2", 40});
      AddPanel(*f.Root, u"Q1", 1, 1, 50, 50);
      AddMessage(f.OnShowActions, u"B shown");
    });
  }
  // The indexes stay -1 until AddTwoForms runs, so they never match a real form before then.
  int a = -1, b = -1;
};

TEST_F(KestrelFormTest, AMoveKeepingTheWindowKeepsItsFrameMenuCloseActionsSizeAndFade) {
  AddTwoForms();
  // The test loads B's data into A's window once per load mode. A value equal to A's was kept, and
  // a value equal to B's was replaced.
  struct Case {
    int mode;
    const char* caption;
    TFormBorderStyle border;
    bool onTop;
    std::int32_t alpha, inStep, outStep;
    bool fade;
    std::size_t closeActions;
    std::vector<QString> menu;
    QSize client;
  };
  // With kLoadKeepWindow, only the caption comes from B among these fields. The dialog border, the
  // on-top flag, alpha 80, fade steps 20 and 30, the single close action, the &File menu and the
  // 509 by 351 frame all stay A's. kLoadWholeForm takes every one of them from B.
  const Case cases[] = {
      {kLoadKeepWindow, "Form B", bsDialog, true, 80, 20, 30, true, 1, {"&File"},
       ClientSizeOf(509, 351, bsDialog)},
      {kLoadWholeForm, "Form B", bsSizeable, false, 50, 5, 6, false, 2, {"&Edit", "&View"},
       ClientSizeOf(309, 251, bsSizeable)},
  };
  // Window(a) is asked for on each pass. The second case does not depend on what the first pass
  // did to the window.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.mode);
    TKestrelForm& w = Window(a);
    // Forms[1] is B's record, since b came from the second AddForm call.
    ASSERT_TRUE(w.LoadFormData(*context.Project.Forms[1], c.mode));
    EXPECT_EQ(w.windowTitle(), QString::fromLatin1(c.caption));
    EXPECT_EQ(w.BorderStyle(), c.border);
    EXPECT_EQ(w.windowFlags().testFlag(Qt::WindowStaysOnTopHint), c.onTop);
    EXPECT_EQ(w.FormAlpha, c.alpha);
    EXPECT_EQ(w.FormFade, c.fade);
    EXPECT_EQ(w.FormFadeInStep, c.inStep);
    EXPECT_EQ(w.FormFadeOutStep, c.outStep);
    EXPECT_EQ(w.Record().OnCloseActions.size(), c.closeActions);
    EXPECT_EQ(MenuCaptions(w.MainMenu()), c.menu);
    EXPECT_EQ(w.size(), c.client);
    // Always the new form's: position rule, status bar, objects.
    EXPECT_EQ(w.FormPosition, fpLeftTopCorner);
    EXPECT_EQ(w.FormPositionMargin, 3);
    EXPECT_EQ(PanelCount(w.StatusBar()), 2);
    EXPECT_EQ(ChildNames(w.Root()), std::vector<std::u16string>{u"Q1"});
    // Each new object must get a widget parented to the root object's widget. Otherwise the
    // replaced objects would not appear inside the window.
    ASSERT_NE(WidgetOf(*w.Root().Objects[0]), nullptr);
    EXPECT_EQ(WidgetOf(*w.Root().Objects[0])->parentWidget(), WidgetOf(w.Root()));
  }
}

// Saving after a keep-window load writes the same mix the load produced: the present frame, alpha,
// size, position and close actions, together with B's caption, status panels and objects.
TEST_F(KestrelFormTest, SavesTheBlockItWasBuiltFromWithThePresentWindow) {
  AddTwoForms();
  TKestrelForm& w = Window(a);
  ASSERT_TRUE(w.LoadFormData(*context.Project.Forms[1], kLoadKeepWindow));
  TStreamWriter writer;
  ASSERT_TRUE(w.SaveToStream(writer));
  // The same bytes are read twice below, once into a record and once to rebuild a window.
  const std::vector<std::uint8_t> bytes = writer.TakeBytes();
  TStreamReader reader(bytes);
  auto saved = ReadFormRecord(reader);
  ASSERT_TRUE(saved);
  EXPECT_EQ(saved->Caption, u"Form B");
  EXPECT_EQ(saved->BorderStyle, bsDialog);
  EXPECT_EQ(saved->FormStyle, fsStayOnTop);
  EXPECT_EQ(saved->FormAlpha, 80);
  EXPECT_EQ(saved->Width, 509);
  EXPECT_EQ(saved->Height, 351);
  EXPECT_EQ(saved->FormPositionX, 7);
  EXPECT_EQ(saved->OnCloseActions.size(), 1u);
  ASSERT_EQ(saved->MainMenu.size(), 1u);
  EXPECT_EQ(saved->MainMenu[0]->Caption, u"&File");
  EXPECT_EQ(saved->StatusPanels.size(), 2u);
  EXPECT_EQ(ChildNames(*saved->Root), std::vector<std::u16string>{u"Q1"});
  // And it builds the same window again.
  TKestrelForm& again = Window(a);
  TStreamReader second(bytes);
  ASSERT_TRUE(again.LoadFromStream(second, kLoadWholeForm));
  EXPECT_EQ(again.size(), w.size());
  EXPECT_EQ(again.BorderStyle(), bsDialog);
}

// Half of B's stored block cannot be read to its end. The window must keep A's caption and
// objects, so a load that fails partway leaves the window as it was.
TEST_F(KestrelFormTest, ABlockThatDoesNotReadLeavesTheWindowAsItWas) {
  AddTwoForms();
  TKestrelForm& w = Window(a);
  // Constructing the vector copies the stored block, so cutting it in half leaves the project's
  // own data whole.
  std::vector<std::uint8_t> bytes(*context.Project.Forms[1]->FormInfoData);
  bytes.resize(bytes.size() / 2);
  TStreamReader reader(bytes);
  EXPECT_FALSE(w.LoadFromStream(reader, kLoadWholeForm));
  EXPECT_EQ(w.windowTitle(), QStringLiteral("Form A"));
  EXPECT_EQ(ChildNames(w.Root()), std::vector<std::u16string>{u"P1"});
}

// The stored alpha is clamped to 0..100 and turned into an opacity out of 255: 250 gives 100 and
// 255, -5 gives 0 and 0, and 40 gives 40 and 102 (40 × 255 / 100 = 102). Blending is off only at
// full opacity without fade. With fade on, alpha 100 starts at opacity 0 with blending on, ready
// for the fade-in.
TEST_F(KestrelFormTest, StoredAlphaCountsOnlyFromZeroToHundred) {
  const struct {
    std::int32_t stored;
    bool fade;
    std::int32_t alpha;
    int opacity;
    bool blending;
  } cases[] = {
      {250, false, 100, 255, false}, {-5, false, 0, 0, true}, {40, false, 40, 102, true},
      {100, true, 100, 0, true},     {100, false, 100, 255, false},
  };
  for (const auto& c : cases) {
    // Each pass adds a new form, so every window is built from its own record rather than a reused
    // one.
    const int index = AddForm(u"F", [&](TFormRecord& f) {
      f.FormAlpha = c.stored;
      f.FormFade = c.fade;
    });
    TKestrelForm& w = Window(index);
    EXPECT_EQ(w.FormAlpha, c.alpha) << c.stored;
    EXPECT_EQ(w.Opacity(), c.opacity) << c.stored;
    EXPECT_EQ(w.AlphaBlending(), c.blending) << c.stored;
  }
}

// Fade-in starts at opacity 1, and the lists expect a fixed gain per tick up to the alpha's
// opacity. Step 10 adds 25 each tick: 1, 26 … 251, then the cap of 255. Step 100 reaches alpha
// 40's opacity of 102 in one tick, and step 0 still moves from 1 to 2. Fading out by 50 goes 255,
// 128, 1, and the tick that would drop below 1 ends the fade with 1 kept.
TEST_F(KestrelFormTest, FadesAdvanceOneStepPerTickAndThenGoOn) {
  const struct {
    const char* what;
    bool in;
    std::int32_t alpha, step;
    std::vector<int> shown;
  } cases[] = {
      {"in to 100 by 10", true, 100, 10, {1, 26, 51, 76, 101, 126, 151, 176, 201, 226, 251, 255}},
      {"in to 40 by 100", true, 40, 100, {1, 102}},
      {"in with step 0", true, 1, 0, {1, 2}},
      {"out by 50", false, 100, 50, {255, 128, 1, 1}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const int index = AddForm(u"F", [&](TFormRecord& f) {
      f.FormFade = true;
      f.FormAlpha = c.alpha;
      f.FormFadeInStep = c.step;
      f.FormFadeOutStep = c.step;
    });
    TKestrelForm& w = Window(index);
    // An out case first runs a full fade-in, so its fade-out starts from 255. The loop below
    // drives each fade tick by tick with StepFade instead of waiting on a timer.
    if (!c.in) w.DoFadeIn();
    while (w.FadeRunning()) w.StepFade();
    int ended = 0;
    std::vector<int> shown;
    // The end callback goes to the fade call itself. The loop checks that it has not run before
    // the last tick, and the checks after the loop show it ran exactly once.
    if (c.in)
      w.DoFadeIn([&] { ++ended; });
    else
      w.DoFadeOut([&] { ++ended; });
    shown.push_back(w.Opacity());
    while (w.FadeRunning()) {
      EXPECT_EQ(ended, 0);
      w.StepFade();
      shown.push_back(w.Opacity());
    }
    EXPECT_EQ(shown, c.shown);
    EXPECT_EQ(ended, 1);
    w.StepFade();  // a tick after the end changes nothing
    EXPECT_EQ(ended, 1);
    // Blending stays on after either fade, even when a fade-in ends at 255. A window at 100
    // without fade has blending off.
    EXPECT_TRUE(w.AlphaBlending());
  }
}

TEST_F(KestrelFormTest, AFadeOutWithStepZeroStillEnds) {
  const int index = AddForm(u"F", [](TFormRecord& f) {
    f.FormFade = true;
    f.FormFadeOutStep = 0;
  });
  TKestrelForm& w = Window(index);
  w.DoFadeIn();
  while (w.FadeRunning()) w.StepFade();
  bool ended = false;
  w.DoFadeOut([&] { ended = true; });
  int ticks = 0;
  // The 1000-tick limit stops the loop if the fade never ended, so a failure shows up in the
  // checks rather than as a hang.
  while (w.FadeRunning() && ticks < 1000) {
    w.StepFade();
    ++ticks;
  }
  EXPECT_TRUE(ended);
  EXPECT_EQ(ticks, 255);  // down by 1 to 1, and the tick that reaches 0 ends it
  EXPECT_EQ(w.Opacity(), 1);
}

// Without FormFade, both calls run their end callbacks at once and no fade is left running. The
// opacity stays at 255 even after the fade-out.
TEST_F(KestrelFormTest, WithoutFadeTheStepsFollowAtOnce) {
  const int index = AddForm(u"F");
  TKestrelForm& w = Window(index);
  int ended = 0;
  w.DoFadeIn([&] { ++ended; });
  w.DoFadeOut([&] { ++ended; });
  EXPECT_EQ(ended, 2);
  EXPECT_FALSE(w.FadeRunning());
  EXPECT_EQ(w.Opacity(), 255);
}

// When OnTimer3 fires, a CloseAfterMs above 100 starts Timer4 with exactly that interval. Values
// of 100, 0 and below start nothing, so 101 is the smallest delay that closes the window.
TEST_F(KestrelFormTest, ClosesByItselfOnlyAfterMoreThanHundredMilliseconds) {
  const int index = AddForm(u"F");
  const struct {
    std::int32_t after;
    bool closes;
  } cases[] = {{0, false}, {-5, false}, {100, false}, {101, true}, {3000, true}};
  for (const auto& c : cases) {
    TKestrelForm& w = Window(index);
    w.CloseAfterMs = c.after;
    w.OnTimer3();
    EXPECT_EQ(w.Timer4.isActive(), c.closes) << c.after;
    if (c.closes) {
      EXPECT_EQ(w.Timer4.interval(), c.after);
    }
  }
}

// With fade on, OnTimer3 starts the fade-in and holds Timer4 back. Timer4 starts only on the tick
// that ends the fade, so the close delay is counted from a fully shown window.
TEST_F(KestrelFormTest, TheAutomaticCloseWaitsForTheFadeIn) {
  const int index = AddForm(u"F", [](TFormRecord& f) { f.FormFade = true; });
  TKestrelForm& w = Window(index);
  w.CloseAfterMs = 500;
  w.OnTimer3();
  EXPECT_TRUE(w.FadeRunning());
  EXPECT_FALSE(w.Timer4.isActive());
  while (w.FadeRunning()) w.StepFade();
  EXPECT_TRUE(w.Timer4.isActive());
}

// RequestGoToForm only starts Timer2, and the title stays B's until OnTimer2 runs and does the
// move.
TEST_F(KestrelFormTest, GoingToAnotherFormHappensOnTheTimerWithoutItsShowActions) {
  AddTwoForms();
  for (const bool keep : {false, true}) {
    SCOPED_TRACE(keep);
    // On the second pass, Window(b) gives a window showing B again, even though the first pass
    // moved a window to A.
    TKestrelForm& w = Window(b);
    w.RequestGoToForm(a, keep);
    EXPECT_TRUE(w.Timer2.isActive());
    EXPECT_EQ(w.windowTitle(), QStringLiteral("Form B"));  // nothing yet
    w.OnTimer2();
    EXPECT_EQ(w.FormIndex(), a);
    EXPECT_EQ(w.windowTitle(), QStringLiteral("Form A"));
    EXPECT_EQ(ChildNames(w.Root()), std::vector<std::u16string>{u"P1"});
    // Keeping the window keeps B's sizeable border and its two close actions. A whole load takes
    // A's dialog border and A's single close action.
    EXPECT_EQ(w.BorderStyle(), keep ? bsSizeable : bsDialog);
    EXPECT_EQ(w.Record().OnCloseActions.size(), keep ? 2u : 1u);
    // Form A fades: a move without keeping the window fades it in.
    EXPECT_EQ(w.FadeRunning(), !keep);
  }
  // Nothing reached the messages list in either pass. Building B's window did not run B's show
  // list.
  EXPECT_TRUE(messages.empty());

  // A move to a form that does not exist does nothing.
  TKestrelForm& w = Window(b);
  // Index 7 is past the two forms. OnTimer2 then leaves the window on B with its index and title
  // unchanged.
  w.RequestGoToForm(7, false);
  w.OnTimer2();
  EXPECT_EQ(w.FormIndex(), b);
  EXPECT_EQ(w.windowTitle(), QStringLiteral("Form B"));
}

// A is faded fully in first. The move then fades A out, and the title changes only on the tick
// that ends that fade-out. B has no fade, so it appears at once at OpacityOfPercent(50).
TEST_F(KestrelFormTest, AFadingWindowFadesOutBeforeItsContentChanges) {
  AddTwoForms();
  TKestrelForm& w = Window(a);
  w.DoFadeIn();
  while (w.FadeRunning()) w.StepFade();
  w.RequestGoToForm(b, false);
  w.OnTimer2();
  EXPECT_TRUE(w.FadeRunning());
  EXPECT_EQ(w.windowTitle(), QStringLiteral("Form A"));
  while (w.FadeRunning()) w.StepFade();
  // Form B does not fade: it shows at once with its own alpha.
  EXPECT_EQ(w.windowTitle(), QStringLiteral("Form B"));
  EXPECT_EQ(w.Opacity(), OpacityOfPercent(50));
}

// The hidden panel's child keeps its own Visible flag true, yet its widget is not visible after
// show(), because its parent is hidden.
TEST_F(KestrelFormTest, HiddenObjectsAreHiddenInThePlayer) {
  const int index = AddForm(u"F", [](TFormRecord& f) {
    AddPanel(*f.Root, u"Shown", 0, 0, 20, 20);
    AddPanel(*f.Root, u"Hidden", 30, 0, 20, 20).Visible = false;
    AddPanel(*f.Root->Objects[1], u"Inside", 0, 0, 5, 5);
  });
  TKestrelForm& w = Window(index);
  w.show();
  const TKsObject& root = w.Root();
  EXPECT_TRUE(WidgetOf(*root.Objects[0])->isVisible());
  EXPECT_FALSE(WidgetOf(*root.Objects[1])->isVisible());
  EXPECT_FALSE(WidgetOf(*root.Objects[1]->Objects[0])->isVisible());
}

// The plain form has no visible menu bar and a hidden status bar. The full form shows both, with
// the stored status bar height of 23. In both forms, the root's widget, named PagePanel, covers
// the whole ScrollBox1 rect, and the root object's Width follows that width.
TEST_F(KestrelFormTest, TheRootFillsTheClientAreaAndBarsShowOnlyWithContent) {
  const int plain = AddForm(u"Plain");
  const int full = AddForm(u"Full", [](TFormRecord& f) {
    AddMenuItem(f.MainMenu, u"&File");
    f.StatusPanels.push_back({taLeftJustify, u"ready", 60});
    f.StatusBarHeight = 23;
  });
  for (const int index : {plain, full}) {
    TKestrelForm& w = Window(index);
    w.show();
    const bool bars = index == full;
    EXPECT_EQ(w.MainMenu() && w.MainMenu()->isVisible(), bars);
    EXPECT_EQ(w.StatusBar()->isVisible(), bars);
    if (bars) {
      EXPECT_EQ(w.StatusBar()->height(), 23);
    }
    QWidget* root = WidgetOf(w.Root());
    EXPECT_EQ(root->geometry(), w.ScrollBox1()->rect());
    EXPECT_EQ(w.Root().Width, w.ScrollBox1()->width());
    EXPECT_EQ(root->objectName(), QStringLiteral("PagePanel"));
  }
}

// A right-bottom corner with margin 10 puts a 200 by 100 borderless window 10 pixels inside the
// screen's far edges: x = right + 1 − 200 − 10. A designed position uses the stored 12,34
// directly, and wsMaximized sets Qt's maximized state.
TEST_F(KestrelFormTest, PlacesItselfByItsRuleAndAppliesItsWindowState) {
  const QRect screen = QGuiApplication::primaryScreen()->geometry();
  const int corner = AddForm(u"Corner", [](TFormRecord& f) {
    f.BorderStyle = bsNone;
    f.FormPosition = fpRightBottomCorner;
    f.FormPositionMargin = 10;
    f.Width = 200;
    f.Height = 100;
  });
  const int designed = AddForm(u"Designed", [](TFormRecord& f) {
    f.FormPosition = fpDesigned;
    f.FormPositionX = 12;
    f.FormPositionY = 34;
    f.FormWindowState = wsMaximized;
  });
  TKestrelForm& c = Window(corner);
  EXPECT_EQ(c.pos(), QPoint(screen.right() + 1 - 200 - 10, screen.bottom() + 1 - 100 - 10));
  EXPECT_EQ(c.size(), QSize(200, 100));
  TKestrelForm& d = Window(designed);
  EXPECT_EQ(d.pos(), QPoint(12, 34));
  EXPECT_TRUE(d.windowState().testFlag(Qt::WindowMaximized));
}

TEST_F(KestrelFormTest, ObjectEventsRunTheirListsAndAClickClosesAnAnyKeyWindow) {
  const int index = AddForm(u"F", [](TFormRecord& f) {
    TKsObject& p = AddPanel(*f.Root, u"P", 0, 0, 20, 20);
    AddMessage(p.OnClickActions, u"click");
    AddMessage(p.OnDblClickActions, u"double");
    AddMessage(p.OnEnterActions, u"enter");
    AddMessage(p.OnLeaveActions, u"leave");
    AddMessage(p.OnMouseDownActions, u"down");
    AddMessage(p.OnMouseUpActions, u"up");
  });
  TKestrelForm& w = Window(index);
  TKsObject& p = *w.Root().Objects[0];
  // The handlers only post the lists. No message exists until RunPosted delivers the events, as
  // the check after the calls shows.
  w.OnObjectEnter(p);
  w.OnObjectMouseDown(p, QPoint(1, 1));
  w.OnObjectMouseUp(p);
  w.OnObjectClick(p);
  w.OnObjectDblClick(p);
  w.OnObjectChange(p);
  w.OnObjectFadeOver(p);  // a panel's fade does not count as its change
  w.OnObjectLeave(p);
  EXPECT_TRUE(messages.empty());  // the lists run once the events have been delivered
  test::RunPosted();
  // Eight calls give seven messages in delivery order. The expected list has the mouse-up message
  // a second time, after the double-click one.
  EXPECT_EQ(messages, (std::vector<std::u16string>{u"enter", u"down", u"up", u"click", u"double",
                                                   u"up", u"leave"}));
  // Without AnyKeyClose a click does not start Timer4. With it set, the same click starts the
  // close timer once the posted events run.
  EXPECT_FALSE(w.Timer4.isActive());
  w.AnyKeyClose = true;
  w.OnObjectClick(p);
  test::RunPosted();
  EXPECT_TRUE(w.Timer4.isActive());
}

// A key release sent to a child object's widget reaches the window. It starts Timer4 only when
// AnyKeyClose is set.
TEST_F(KestrelFormTest, AKeyReleaseClosesOnlyAnAnyKeyWindow) {
  const int index = AddForm(u"F", [](TFormRecord& f) { AddPanel(*f.Root, u"P", 0, 0, 20, 20); });
  for (const bool anyKey : {false, true}) {
    TKestrelForm& w = Window(index);
    w.AnyKeyClose = anyKey;
    QKeyEvent release(QEvent::KeyRelease, Qt::Key_A, Qt::NoModifier, QStringLiteral("a"));
    QApplication::sendEvent(WidgetOf(*w.Root().Objects[0]), &release);
    EXPECT_EQ(w.Timer4.isActive(), anyKey);
  }
}

// The window moves by the pointer's offset from the press point, measured from where the window
// was at the press. Pressing at 500,500 from 100,100 and moving to 520,540 gives 120,140, and then
// moving to 490,495 gives 90,95. A press on a panel without MoveHandle moves nothing.
TEST_F(KestrelFormTest, AMoveHandleDragsTheWindow) {
  const int index = AddForm(u"F", [](TFormRecord& f) {
    AddPanel(*f.Root, u"Handle", 0, 0, 20, 20).MoveHandle = true;
    AddPanel(*f.Root, u"Plain", 30, 0, 20, 20);
  });
  TKestrelForm& w = Window(index);
  w.move(100, 100);
  TKsObject& handle = *w.Root().Objects[0];
  TKsObject& plain = *w.Root().Objects[1];
  w.OnObjectMouseDown(plain, QPoint(500, 500));
  w.OnObjectMouseMove(plain, QPoint(520, 540));
  EXPECT_EQ(w.pos(), QPoint(100, 100));
  w.OnObjectMouseDown(handle, QPoint(500, 500));
  w.OnObjectMouseMove(handle, QPoint(520, 540));
  EXPECT_EQ(w.pos(), QPoint(120, 140));
  w.OnObjectMouseMove(handle, QPoint(490, 495));
  EXPECT_EQ(w.pos(), QPoint(90, 95));
}

// Triggering the menu's QAction unpacks the actions stored by SetHint. Like object events, they
// run once the posted events are delivered.
TEST_F(KestrelFormTest, MenuItemsRunTheirPackedActions) {
  const int index = AddForm(u"F", [](TFormRecord& f) {
    TKsActions actions;
    AddMessage(actions, u"from the menu");
    AddMenuItem(f.MainMenu, u"&Go", actions);
  });
  TKestrelForm& w = Window(index);
  ASSERT_EQ(w.MainMenu()->actions().size(), 1);
  w.MainMenu()->actions().front()->trigger();
  test::RunPosted();
  EXPECT_EQ(messages, std::vector<std::u16string>{u"from the menu"});
}

// The root's colour equals the transparent key, and the solid panel covers 10,10 through 49,39.
// Points in the panel stay in the mask, 49,39 being its last pixel, while 5,5 and 150,80 on the
// root are cut out. A form without TransparentColor gets an empty region, which Qt treats as
// having no mask.
TEST_F(KestrelFormTest, TheTransparentColourIsCutOutOfTheWindow) {
  const TColor key = 0x00FF00;
  const int index = AddForm(u"F", [&](TFormRecord& f) {
    f.BorderStyle = bsNone;
    f.Width = 200;
    f.Height = 100;
    f.TransparentColor = true;
    f.TransparentColorValue = key;
    static_cast<TKsPanelProps&>(*f.Root->Props).Color = key;
    TKsObject& p = AddPanel(*f.Root, u"Solid", 10, 10, 40, 30);
    auto& props = static_cast<TKsPanelProps&>(*p.Props);
    props.Color = 0x0000FF;
    // With no border and no caption, only the panel's fill decides which of its pixels stay in the
    // mask.
    props.Back.Border = pbbNone;
    props.Back.Caption.clear();
  });
  TKestrelForm& w = Window(index);
  w.show();
  w.UpdateTransparencyMask();
  const QRegion mask = w.mask();
  EXPECT_TRUE(mask.contains(QPoint(20, 20)));
  EXPECT_TRUE(mask.contains(QPoint(49, 39)));
  EXPECT_FALSE(mask.contains(QPoint(5, 5)));
  EXPECT_FALSE(mask.contains(QPoint(150, 80)));

  const int opaque = AddForm(u"G");
  TKestrelForm& g = Window(opaque);
  g.show();
  g.UpdateTransparencyMask();
  EXPECT_TRUE(g.mask().isEmpty());
}

// ObjectChanged carries the changed Visible and Left fields onto the existing widget: the widget
// is hidden and at x 40 afterwards.
TEST_F(KestrelFormTest, ActionsThatChangeAnObjectShowOnItsControl) {
  const int index = AddForm(u"F", [](TFormRecord& f) { AddPanel(*f.Root, u"P", 0, 0, 20, 20); });
  TKestrelForm& w = Window(index);
  w.show();
  TKsObject& p = *w.Root().Objects[0];
  p.Visible = false;
  p.Left = 40;
  w.ObjectChanged(p);
  EXPECT_FALSE(WidgetOf(p)->isVisible());
  EXPECT_EQ(WidgetOf(p)->x(), 40);
}

// After the move, the tree selects its first node in both passes. The node's actions add their
// message only when CancelTreeViewEvent is false.
TEST_F(KestrelFormTest, AMoveSelectsTheFirstTreeNodesWhoseActionsWaitForTheWindowToShow) {
  const int start = AddForm(u"Start");
  const int tree = AddForm(u"Tree", [](TFormRecord& f) {
    TKsObject& view = test::AddNamed(*f.Root, u"Tree1", otTreeView);
    auto props = NewPropertyRecord(otTreeView);
    TTreeViewNode node;
    node.Item.Caption = u"First";
    AddMessage(node.Item.ObjectItemActions, u"first node");
    static_cast<TKsTreeViewProps&>(*props).Nodes.push_back(std::move(node));
    view.Props = std::move(props);
    view.Width = 100;
    view.Height = 100;
  });
  for (const bool shown : {false, true}) {
    SCOPED_TRACE(shown);
    messages.clear();
    TKestrelForm& w = Window(start);
    // In the first pass the flag is set, so the selection made during the move must add no
    // message.
    w.CancelTreeViewEvent = !shown;
    w.RequestGoToForm(tree, false);
    w.OnTimer2();
    test::RunPosted();
    auto* view = dynamic_cast<TKsTreeView*>(WidgetOf(*w.Root().Objects[0]));
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->SelectedPath(), TNodePath{0});
    EXPECT_EQ(messages, shown ? std::vector<std::u16string>{u"first node"}
                              : std::vector<std::u16string>{});
  }
  // A list item's actions do not wait.
  TKestrelForm& w = Window(start);
  // A bare list-view object is enough here. OnObjectItemActions runs the given list once the
  // posted events are delivered, with no tree view involved.
  TKsObject list;
  list.ObjectType = otListView;
  TKsActions actions;
  AddMessage(actions, u"list item");
  messages.clear();
  w.OnObjectItemActions(list, actions);
  test::RunPosted();
  EXPECT_EQ(messages, std::vector<std::u16string>{u"list item"});
}

}  // namespace
}  // namespace ks

namespace ks {
namespace {

// The button's click list replaces all of Box's children, the button included, while the button's
// own mouse event is still being handled. The test expects the message, the two new children under
// Box's widget with New2 hidden, and the old button's widget gone later.
TEST_F(KestrelFormTest, ObjectsLoadedByTheirOwnClickReplaceThemOnTheScreen) {
  test::TempFolder temp("ks_player_load");
  const std::string file = temp.Path("page.obs");
  {
    TKsObject page;
    AddPanel(page, u"New1", 5, 5, 30, 30);
    AddPanel(page, u"New2", 50, 5, 30, 30).Visible = false;
    ASSERT_TRUE(SaveChildObjects(page, file));
  }
  const int index = AddForm(u"F", [&](TFormRecord& f) {
    TKsObject& box = AddPanel(*f.Root, u"Box", 0, 0, 100, 100);
    TKsObject& button = AddPanel(box, u"Btn", 10, 10, 40, 40);
    TKsAction& load = button.OnClickActions.Add(ctLoadChildObjects);
    load.Param1 = QString::fromStdString(file).toStdU16String();
    load.Param2 = u"Box";
    AddMessage(button.OnClickActions, u"loaded");
  });
  TKestrelForm& w = Window(index);
  w.show();
  test::Settle();
  TKsObject& box = *w.Root().Objects[0];
  // QPointer turns null when the widget is deleted. The last check can wait for that without
  // touching a dangling pointer.
  QPointer<QWidget> button = WidgetOf(*box.Objects[0]);
  ASSERT_TRUE(button);
  // A real click: the button's own event handling is on the stack while its list replaces it.
  const QPointF at(5, 5);
  // A press and then a release with the left button, sent straight to the button's widget, as a
  // real click would arrive.
  QMouseEvent press(QEvent::MouseButtonPress, at, button->mapToGlobal(at), Qt::LeftButton,
                    Qt::LeftButton, Qt::NoModifier);
  QMouseEvent release(QEvent::MouseButtonRelease, at, button->mapToGlobal(at), Qt::LeftButton,
                      Qt::NoButton, Qt::NoModifier);
  QApplication::sendEvent(button, &press);
  QApplication::sendEvent(button, &release);
  test::RunPosted();
  EXPECT_EQ(messages, std::vector<std::u16string>{u"loaded"});
  ASSERT_EQ(ChildNames(box), (std::vector<std::u16string>{u"New1", u"New2"}));
  QWidget* shown = WidgetOf(*box.Objects[0]);
  ASSERT_NE(shown, nullptr);
  EXPECT_TRUE(shown->isVisible());
  EXPECT_EQ(shown->parentWidget(), WidgetOf(box));
  ASSERT_NE(WidgetOf(*box.Objects[1]), nullptr);
  EXPECT_FALSE(WidgetOf(*box.Objects[1])->isVisible());
  EXPECT_TRUE(test::RunUntil([&] { return button.isNull(); }));
}

// A slide show whose folder is stored relative to the application ("\\pictures") finds its
// pictures beside the built application, and the slide-show command and its live values reach it.
TEST_F(KestrelFormTest, ASlideShowFindsItsPicturesBesideTheApplicationAndTakesItsCommand) {
  test::TempFolder folder("ks_slides");
  std::filesystem::create_directories(folder.Path("pictures"));
  for (const char* name : {"one.png", "two.png"}) {
    QImage image(4, 4, QImage::Format_RGB32);
    image.fill(Qt::red);
    ASSERT_TRUE(image.save(QString::fromStdString(folder.Path(std::string("pictures/") + name))));
  }
  // The folder "\pictures", with its leading backslash, is resolved against the folder of
  // ProjectFileName. It therefore becomes the pictures folder created above.
  context.ProjectFileName = folder.Path("app");  // the player's own executable
  const int form = AddForm(u"F", [](TFormRecord& f) {
    TKsObject& show = AddNewObject(*f.Root, otSlideShow);
    show.ObjectName = u"Show";
    static_cast<TKsSlideShowProps&>(*show.Props).Folder = u"\\pictures";
  });
  TKestrelForm& w = Window(form);
  TKsObject& show = *w.Root().Objects.front();
  TDesktopServices& services = Host().DesktopServices();
  // Every live value is asked for as vkString, yet the result also carries Integer, which [Count]
  // is checked through.
  const auto live = [&](std::u16string_view name) {
    return services.ReadLiveValue(show, name, vkString);
  };
  ASSERT_TRUE(live(u"[Count]").has_value());
  EXPECT_EQ(live(u"[Count]")->Integer, 2);
  // ObjectCommand returns true for a handled command. [FileName] then shows which picture is
  // current after each jump.
  EXPECT_TRUE(services.ObjectCommand(ctSlideShow, show, 3));  // last
  EXPECT_EQ(live(u"[FileName]")->String, u"two.png");
  EXPECT_TRUE(services.ObjectCommand(ctSlideShow, show, 2));  // first
  EXPECT_EQ(live(u"[FileName]")->String, u"one.png");
}

}  // namespace
}  // namespace ks
