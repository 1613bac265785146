// The desktop host: the order in which the main window closes, modal and full-screen windows,
// windows and records freed only once no list runs on them, the exit, the one error box and the
// message boxes of each style.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QPointer>
#include <QPushButton>
#include <stdexcept>

#include "player/MessageBoxes.h"
#include "player/PlayerProject.h"

namespace ks {
namespace {

using test::AddMessage;
using test::AddPanel;
using test::RunUntil;

class DesktopHostTest : public test::PlayerTest {};

TEST_F(DesktopHostTest, TheMainWindowClosesWithCloseActionsThenExitActionsThenTheExitForm) {
  // The project's exit form is Bye, with an ExitFormTime of 150.
  context.Project.ExitFormName = u"Bye";
  context.Project.ExitFormTime = 150;
  const int main = AddForm(u"Main", [](TFormRecord& f) {
    AddMessage(f.OnCloseActions, u"close actions");
    // The panel gives the root an object, so the later check that the root's objects are gone
    // proves that they were freed.
    AddPanel(*f.Root, u"P", 0, 0, 10, 10);
  });
  // The exit actions run no window's commands: they show a form that tells and closes.
  AddForm(u"Marker", [](TFormRecord& f) {
    AddMessage(f.OnShowActions, u"exit actions");
    // Marker closes itself from its own show list, so the modal show in the exit actions returns.
    f.OnShowActions.Add(ctCloseForm);
  });
  AddForm(u"Bye", [](TFormRecord& f) { AddMessage(f.OnShowActions, u"exit form"); });
  // The project's exit actions only show Marker modally.
  context.Project.OnExitActions.Add(ctShowFormModal).Param1 = u"Marker";

  TKestrelForm& w = Window(main);
  Host().SetMainForm(&w);
  w.show();
  test::Settle();
  bool closed = false;
  // The handler is connected before close() so that the FormClosed signal cannot be missed.
  QObject::connect(&w, &TKestrelForm::FormClosed, [&] { closed = true; });
  w.close();
  ASSERT_TRUE(RunUntil([&] { return closed; }));
  // Recorded order: the main window's close actions, then the exit actions (Marker's show list),
  // then the exit form Bye.
  EXPECT_EQ(messages,
            (std::vector<std::u16string>{u"close actions", u"exit actions", u"exit form"}));
  EXPECT_TRUE(w.CloseFinished());
  EXPECT_FALSE(w.isVisible());
  // After the close finished, the window's objects were freed, though the window itself still
  // exists.
  EXPECT_TRUE(w.Root().Objects.empty());
  // The modal windows were released; the main window stays until the end.
  EXPECT_TRUE(RunUntil([&] { return Host().Windows().size() == 1; }));
}

TEST_F(DesktopHostTest, ASecondWindowClosesOnlyItselfAndNoExitActionsRun) {
  const int main = AddForm(u"Main");
  const int other = AddForm(u"Other", [](TFormRecord& f) {
    AddMessage(f.OnCloseActions, u"other closes");
  });
  context.Project.OnExitActions.Add(ctShowForm).Param1 = u"Main";
  TKestrelForm& w = Window(main);
  Host().SetMainForm(&w);
  // Shows Other in normal mode with the main window as its parent.
  QPointer<TKestrelForm> shown = Host().ShowProjectForm(other, smNormal, false, &w, 0);
  ASSERT_TRUE(shown);
  EXPECT_EQ(shown->ParentForm(), &w);
  // CloseFree makes a closed window free itself, so the QPointer turns null.
  EXPECT_TRUE(shown->CloseFree);
  shown->close();
  EXPECT_TRUE(RunUntil([&] { return shown.isNull(); }));
  // Only Other's close actions ran; the exit actions, which would show Main, did not.
  EXPECT_EQ(messages, std::vector<std::u16string>{u"other closes"});
  EXPECT_EQ(Host().Windows(), std::vector<TKestrelForm*>{&w});
}

TEST_F(DesktopHostTest, ASecondFullScreenFormClosesTheFirst) {
  const int background = AddForm(u"Background");
  // A full-screen background form is disabled, frameless and full screen, and the host keeps it as
  // its one background form.
  QPointer<TKestrelForm> first =
      Host().ShowProjectForm(background, smFullScreenBackground, false, nullptr, 0);
  ASSERT_TRUE(first);
  EXPECT_TRUE(first->IsFullScreenBackground);
  EXPECT_FALSE(first->isEnabled());
  EXPECT_TRUE(first->windowFlags().testFlag(Qt::FramelessWindowHint));
  EXPECT_TRUE(first->windowState().testFlag(Qt::WindowFullScreen));
  EXPECT_EQ(Host().FullScreenBackgroundForm(), first);

  QPointer<TKestrelForm> second =
      Host().ShowProjectForm(background, smFullScreenBackground, false, nullptr, 0);
  ASSERT_TRUE(second);
  // Showing another background form closes and frees the first one.
  EXPECT_TRUE(RunUntil([&] { return first.isNull(); }));
  EXPECT_EQ(Host().FullScreenBackgroundForm(), second);
  second->close();
  EXPECT_TRUE(RunUntil([&] { return second.isNull(); }));
  // Closing the only background form leaves the host without one.
  EXPECT_EQ(Host().FullScreenBackgroundForm(), nullptr);
}

TEST_F(DesktopHostTest, WindowsClosedWhileAListRunsAreFreedWhenItEnds) {
  // Child and Modal each close from their own show lists.
  const int child = AddForm(u"Child", [](TFormRecord& f) { f.OnShowActions.Add(ctCloseForm); });
  AddForm(u"Modal", [](TFormRecord& f) { f.OnShowActions.Add(ctCloseForm); });
  const int main = AddForm(u"Main", [](TFormRecord& f) {
    TKsObject& p = AddPanel(*f.Root, u"P", 0, 0, 10, 10);
    p.OnClickActions.Add(ctShowForm).Param1 = u"Child";
    // The click list shows Child, then shows Modal modally, then shows a message, which runs only
    // after the modal show returns.
    p.OnClickActions.Add(ctShowFormModal).Param1 = u"Modal";
    AddMessage(p.OnClickActions, u"after the modal form");
  });
  TKestrelForm& w = Window(main);
  Host().SetMainForm(&w);
  w.show();
  test::Settle();

  // When the list goes on after the modal form, the child window has closed but still exists.
  QPointer<TKestrelForm> childWindow;
  bool childClosedButKept = false;
  // Replaces the recording presenter: while the message shows, it looks for Child's window in the
  // host's list; `childClosedButKept` is true only when that window is found and its close has
  // finished.
  Host().SetMessagePresenter([&](std::u16string_view, std::u16string_view, TMessageStyle) {
    for (TKestrelForm* x : Host().Windows())
      if (x->FormIndex() == child) {
        childWindow = x;
        childClosedButKept = x->CloseFinished();
      }
    return TMessageAnswer::Ok;
  });
  // Calls the click handler of P, the first object on the root, directly instead of sending a
  // mouse click.
  w.OnObjectClick(*w.Root().Objects[0]);
  test::RunPosted();
  EXPECT_TRUE(childClosedButKept);
  // After the list ends, Child's window is freed and only the main window remains.
  EXPECT_TRUE(RunUntil([&] { return childWindow.isNull() && Host().Windows().size() == 1; }));
}

TEST_F(DesktopHostTest, AModalFormReturnsWhenItHasClosed) {
  const int modal = AddForm(u"Modal", [](TFormRecord& f) {
    AddMessage(f.OnShowActions, u"modal shown");
    f.OnShowActions.Add(ctCloseForm);
    AddMessage(f.OnCloseActions, u"modal closed");
  });
  // The modal show returns true only after the form closed, so both messages are already recorded
  // when the call returns.
  EXPECT_TRUE(Host().ShowForm(modal, true, false, nullptr));
  EXPECT_EQ(messages, (std::vector<std::u16string>{u"modal shown", u"modal closed"}));
  EXPECT_TRUE(RunUntil([&] { return Host().Windows().empty(); }));
  // The project has one form, so 5 is out of range; so is -1, modal or not.
  EXPECT_FALSE(Host().ShowForm(5, true, false, nullptr));
  EXPECT_FALSE(Host().ShowForm(-1, false, false, nullptr));
}

TEST_F(DesktopHostTest, ExitClosesTheMainWindowAfterTheRunningList) {
  const int main = AddForm(u"Main", [](TFormRecord& f) {
    TKsObject& p = AddPanel(*f.Root, u"P", 0, 0, 10, 10);
    // Exit comes before another message, so the list still has a step to run after the exit.
    p.OnClickActions.Add(ctExit);
    AddMessage(p.OnClickActions, u"still running");
  });
  TKestrelForm& w = Window(main);
  Host().SetMainForm(&w);
  w.show();
  test::Settle();
  w.OnObjectClick(*w.Root().Objects[0]);
  test::RunPosted();
  // The exit marks the run as ended, but the main window is not closed while the list runs.
  EXPECT_TRUE(context.Run.RunTerminated);
  EXPECT_FALSE(w.CloseEvented);
  // The close comes once the list has ended and the event loop runs.
  EXPECT_TRUE(RunUntil([&] { return w.CloseFinished(); }));
}

TEST_F(DesktopHostTest, AnExitBeforeTheMainWindowShowsClosesItOnceTheLoopRuns) {
  const int main = AddForm(u"Main", [](TFormRecord& f) {
    AddMessage(f.OnCloseActions, u"main closes");
  });
  TKestrelForm& w = Window(main);
  Host().SetMainForm(&w);
  // The exit is asked for before the window shows; it arms Timer4, and the window closes, running
  // its close actions, once the loop runs.
  Host().RequestExit();
  EXPECT_TRUE(w.Timer4.isActive());
  EXPECT_TRUE(RunUntil([&] { return w.CloseFinished(); }));
  EXPECT_EQ(messages, std::vector<std::u16string>{u"main closes"});
}

TEST_F(DesktopHostTest, ErrorsOfEveryKindEndInTheOneErrorBox) {
  // Guard catches a TActionError, a std::exception and any other thrown value, here an int, and
  // shows each in one error box.
  Host().Guard([] { throw TActionError(u"Division by zero"); });
  Host().Guard([] { throw std::runtime_error("out of paper"); });
  Host().Guard([] { throw 42; });
  ASSERT_EQ(messages.size(), 3u);
  EXPECT_EQ(messages[0], u"Division by zero");
  EXPECT_EQ(messages[1], u"out of paper");
  // An int carries no text, but its box still shows a non-empty one.
  EXPECT_FALSE(messages[2].empty());
  // The caption is the AppTitle set in PlayerTest.
  EXPECT_EQ(lastCaption, u"Test App");
  EXPECT_EQ(lastStyle, msError);
}

TEST(MessageBoxes, EachStyleHasItsIconAndButtons) {
  test::EnsureQtApp();
  const auto ok = QMessageBox::StandardButtons(QMessageBox::Ok);
  // For each style: the icon, the buttons, and the answer given when the box is closed without a
  // button.
  const struct {
    TMessageStyle style;
    QMessageBox::Icon icon;
    QMessageBox::StandardButtons buttons;
    TMessageAnswer onClose;
  } cases[] = {
      {msPlain, QMessageBox::NoIcon, ok, TMessageAnswer::Ok},
      {msError, QMessageBox::Critical, ok, TMessageAnswer::Ok},
      {msWarning, QMessageBox::Warning, ok, TMessageAnswer::Ok},
      {msInformation, QMessageBox::Information, ok, TMessageAnswer::Ok},
      {msQuestionYesNo, QMessageBox::Question, QMessageBox::Yes | QMessageBox::No,
       TMessageAnswer::No},
      {msQuestionYesNoCancel, QMessageBox::Question,
       QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel, TMessageAnswer::Cancel},
      {static_cast<TMessageStyle>(99), QMessageBox::NoIcon, ok, TMessageAnswer::Ok},
  };
  for (const auto& c : cases) {
    QMessageBox box;
    // The style 99, which no style matches, gives a plain box with OK.
    ApplyMessageStyle(box, c.style);
    EXPECT_EQ(box.icon(), c.icon) << c.style;
    EXPECT_EQ(box.standardButtons(), c.buttons) << c.style;
    // The first button is the default; closing the box gives the cancelling answer.
    const QMessageBox::StandardButton first =
        c.buttons.testFlag(QMessageBox::Yes) ? QMessageBox::Yes : QMessageBox::Ok;
    EXPECT_EQ(static_cast<QAbstractButton*>(box.defaultButton()), box.button(first)) << c.style;
    // Button 0 stands for no button, as when the box is closed: yes/no gives No, yes/no/cancel
    // gives Cancel, all other styles Ok.
    EXPECT_EQ(AnswerOfButton(box, 0), c.onClose) << c.style;
  }
  QMessageBox box;
  ApplyMessageStyle(box, msQuestionYesNoCancel);
  // Pressing a real button gives its own answer.
  EXPECT_EQ(AnswerOfButton(box, QMessageBox::Yes), TMessageAnswer::Yes);
  EXPECT_EQ(AnswerOfButton(box, QMessageBox::No), TMessageAnswer::No);
}

}  // namespace
}  // namespace ks
