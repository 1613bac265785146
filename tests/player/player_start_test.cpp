// The player's start-up: the order of splash, start actions and the first form's show actions,
// an exit among the start actions, a project without forms, the login that ends the player after
// three failures, and the message loop that ends when the main window closes.
#include <gtest/gtest.h>

#include <QLineEdit>
#include <QPushButton>

#include "player/LoginForm.h"
#include "player/PlayerStart.h"
#include "player/PlayerProject.h"
#include "support/RecordingSink.h"

namespace ks {
namespace {

using test::AddMessage;
using test::RunUntil;

// The fixture creates the player only on the first call of Player(), so each test can fill in the
// project (forms, start actions, security) before the player sees it. Every message the player
// presents lands in `messages`, in order, which is how these tests tell which actions ran and in
// what sequence.
class PlayerStartTest : public test::PlayerTest {
 protected:
  TPlayer& Player() {
    if (!player) {
      player = std::make_unique<TPlayer>(context);
      // The presenter stands in for a dialog. It records only the text and answers Ok at once, so
      // no test waits on a message box.
      player->Host().SetMessagePresenter(
          [this](std::u16string_view, std::u16string_view text, TMessageStyle) {
            messages.emplace_back(text);
            return TMessageAnswer::Ok;
          });
    }
    return *player;
  }
  // A form that shows `text` when shown and closes itself: what start and exit actions, which
  // run no window's commands, show to tell that they ran.
  void AddTeller(std::u16string name, std::u16string text) {
    AddForm(std::move(name), [&](TFormRecord& f) {
      AddMessage(f.OnShowActions, text);
      // Closing the form at the end of its own show actions lets a modal show of it return, so the
      // actions after that show go on.
      f.OnShowActions.Add(ctCloseForm);
    });
  }
  void AddStartAction(TCommandType command, std::u16string param = {}) {
    // Add returns the action it appended; its Param1 takes the form name or the sound file.
    context.Project.OnStartActions.Add(command).Param1 = std::move(param);
  }

  std::unique_ptr<TPlayer> player;
};

// The expected order is splash, then the start actions, then the first form's show actions. The
// last of these runs only once the message loop shows the form.
TEST_F(PlayerStartTest, StartActionsRunBeforeTheFirstFormsShowActions) {
  AddForm(u"Main", [](TFormRecord& f) { AddMessage(f.OnShowActions, u"first form shown"); });
  AddTeller(u"Teller", u"start actions");
  AddForm(u"Splash", [](TFormRecord& f) { AddMessage(f.OnShowActions, u"splash"); });
  context.Project.SplashScreenName = u"Splash";
  context.Project.SplashScreenTime = 150;
  AddStartAction(ctShowFormModal, u"Teller");

  ASSERT_TRUE(Player().Start());
  TKestrelForm* main = Player().MainForm();
  ASSERT_NE(main, nullptr);
  // Start returns with the main form built but hidden. Only the event loop shows it, which is why
  // only two messages exist at this point.
  EXPECT_FALSE(main->isVisible());  // loaded and placed, shown by the message loop
  EXPECT_EQ(main->windowTitle(), QStringLiteral("Main"));
  EXPECT_EQ(messages, (std::vector<std::u16string>{u"splash", u"start actions"}));
  // RunUntil spins the event loop until the third message, the first form's, arrives.
  EXPECT_TRUE(RunUntil([&] { return messages.size() == 3; }));
  EXPECT_TRUE(main->isVisible());
  EXPECT_EQ(messages.back(), u"first form shown");
}

// ctExit is the first start action, so the Teller action after it never runs and Start returns
// false.
TEST_F(PlayerStartTest, AnExitAmongTheStartActionsEndsBeforeAnyWindow) {
  AddForm(u"Main", [](TFormRecord& f) { AddMessage(f.OnShowActions, u"first form shown"); });
  AddTeller(u"Teller", u"after the exit");
  AddStartAction(ctExit);
  AddStartAction(ctShowFormModal, u"Teller");
  EXPECT_FALSE(Player().Start());
  EXPECT_TRUE(context.Run.RunTerminated);
  // Settle lets queued events run, so a window that was shown late would still be caught by the
  // checks below.
  test::Settle();
  EXPECT_TRUE(messages.empty());
  for (QWidget* w : QApplication::topLevelWidgets()) EXPECT_FALSE(w->isVisible()) << w->windowTitle().toStdString();
}

// Records the file of each PlaySound call; StopSound is ignored.
class SoundLog final : public ISoundServices {
 public:
  void PlaySound(int, std::u16string_view file, bool) override { files.emplace_back(file); }
  void StopSound(int) override {}
  std::vector<std::u16string> files;
};

TEST_F(PlayerStartTest, AProjectWithoutFormsRunsItsStartActionsAndEnds) {
  AddStartAction(ctPlaySound, u"/sounds/hello.wav");
  SoundLog sounds;
  // Installed before Start so that the start action's sound reaches this log.
  Player().Host().DesktopServices().SetSoundServices(&sounds);
  EXPECT_FALSE(Player().Start());
  EXPECT_EQ(sounds.files, std::vector<std::u16string>{u"/sounds/hello.wav"});
  Player().Shutdown();
  EXPECT_TRUE(context.Project.Forms.empty());
}

// Main closes itself as soon as it is shown. The exit actions then show Teller, whose message
// proves that they ran before exec returned.
TEST_F(PlayerStartTest, ClosingTheMainWindowEndsTheMessageLoop) {
  AddForm(u"Main", [](TFormRecord& f) { f.OnShowActions.Add(ctCloseForm); });
  context.Project.OnExitActions.Add(ctShowFormModal).Param1 = u"Teller";
  AddTeller(u"Teller", u"exit actions");
  ASSERT_TRUE(Player().Start());
  EXPECT_EQ(QCoreApplication::exec(), 0);
  EXPECT_TRUE(Player().MainForm()->CloseFinished());
  EXPECT_EQ(messages, std::vector<std::u16string>{u"exit actions"});
  Player().Shutdown();
  // After Shutdown the player no longer holds a main form.
  EXPECT_EQ(Player().MainForm(), nullptr);
}

// Fills in the login dialog and presses OK once the dialog is up, `times` times.
void LoginWith(const QString& user, const QString& password, int times) {
  // The zero-time timer runs only once the event loop turns, which happens inside the login
  // dialog's own loop during Start. activeModalWidget is then that dialog.
  QTimer::singleShot(0, [=] {
    auto* login = qobject_cast<TLoginForm*>(QApplication::activeModalWidget());
    ASSERT_NE(login, nullptr);
    // The loop stops as soon as the dialog is hidden, whether it accepted the login or gave up, so
    // asking for more tries than the dialog allows is harmless.
    for (int i = 0; i < times && login->isVisible(); ++i) {
      login->UserEdit()->setText(user);
      login->PasswordEdit()->setText(password);
      login->OkButton()->click();
    }
  });
}

// Five tries are offered, yet only three error messages appear: the third failure ends the player.
// RunTerminated is set and no main form is made.
TEST_F(PlayerStartTest, ThreeFailedLoginsEndThePlayer) {
  AddForm(u"Main", [](TFormRecord& f) { AddMessage(f.OnShowActions, u"first form shown"); });
  context.Project.SecurityType = stUser;
  // Users are separated by CRLF, and a name from its password by a comma; "ann, secret" has a
  // space after the comma.
  context.Project.SecurityUserAuthList = u"ann, secret\r\nbob,pass";
  test::RecordingSink sink;
  LoginWith(QStringLiteral("ann"), QStringLiteral("wrong"), 5);
  EXPECT_FALSE(Player().Start());
  EXPECT_TRUE(context.Run.RunTerminated);
  EXPECT_EQ(Player().MainForm(), nullptr);
  // These messages reach the RecordingSink rather than the fixture's presenter, which is why
  // `messages` stays empty below.
  ASSERT_EQ(sink.messages.size(), 3u);
  for (const auto& m : sink.messages) {
    EXPECT_EQ(m.title, u"Test App");
    EXPECT_EQ(m.text, context.Project.SecurityErrorMessage);
    EXPECT_EQ(m.icon, TMessageIcon::Information);
  }
  test::Settle();
  EXPECT_TRUE(messages.empty());
}

// " a nn" with "secret " is accepted against "ann, secret", so the spaces shown here do not count
// in the comparison.
TEST_F(PlayerStartTest, AnAcceptedLoginGoesOn) {
  AddForm(u"Main");
  context.Project.SecurityType = stUser;
  context.Project.SecurityUserAuthList = u"ann, secret";
  test::RecordingSink sink;
  LoginWith(QStringLiteral(" a nn"), QStringLiteral("secret "), 1);
  EXPECT_TRUE(Player().Start());
  EXPECT_TRUE(sink.messages.empty());
  EXPECT_NE(Player().MainForm(), nullptr);
}

}  // namespace
}  // namespace ks
