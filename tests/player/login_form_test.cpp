// The login dialog: its texts from the project's security settings, the password field that an
// authentication code does without, and what each press of OK does.
#include <gtest/gtest.h>

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "player/LoginForm.h"
#include "support/QtApp.h"
#include "support/RecordingSink.h"

namespace ks {
namespace {

// The AppTitle Vault becomes the dialog's window title and the title of every error message. The
// list holds the accepted entries, written as user,password for stUser.
TKestrelProject SecuredProject(TSecurityType type, std::u16string list) {
  TKestrelProject project;
  project.AppTitle = u"Vault";
  project.SecurityType = type;
  project.SecurityUserAuthList = std::move(list);
  return project;
}

// Empty button captions fall back to &OK and &Cancel, while given captions are used as they are.
// For stAuthentication the password field and its label are hidden.
TEST(LoginForm, TextsComeFromTheSecuritySettings) {
  test::EnsureQtApp();
  const struct {
    std::u16string ok, cancel;
    const char* wantOk;
    const char* wantCancel;
  } cases[] = {{u"", u"", "&OK", "&Cancel"}, {u"Enter", u"Leave", "Enter", "Leave"}};
  for (const auto& c : cases) {
    TKestrelProject project = SecuredProject(stUser, u"a,b");
    project.SecurityOKButtonCaption = c.ok;
    project.SecurityCancelButtonCaption = c.cancel;
    project.SecurityTitle = u"Who are you?";
    project.SecurityUserAuthLabel = u"Name:";
    project.SecurityPasswordLabel = u"Word:";
    TLoginForm form(project, QIcon());
    EXPECT_EQ(form.windowTitle(), QStringLiteral("Vault"));
    EXPECT_EQ(form.Heading()->text(), QStringLiteral("Who are you?"));
    EXPECT_EQ(form.UserLabel()->text(), QStringLiteral("Name:"));
    EXPECT_EQ(form.PasswordLabel()->text(), QStringLiteral("Word:"));
    EXPECT_EQ(form.OkButton()->text(), QString::fromLatin1(c.wantOk));
    EXPECT_EQ(form.CancelButton()->text(), QString::fromLatin1(c.wantCancel));
    EXPECT_TRUE(form.OkButton()->isDefault());
    EXPECT_EQ(form.PasswordEdit()->echoMode(), QLineEdit::Password);
    EXPECT_FALSE(form.PasswordEdit()->isHidden());
  }
  TKestrelProject codes = SecuredProject(stAuthentication, u"X-1");
  TLoginForm form(codes, QIcon());
  EXPECT_TRUE(form.PasswordEdit()->isHidden());
  EXPECT_TRUE(form.PasswordLabel()->isHidden());
}

// An empty user does nothing. A wrong case in either the user or the password shows
// SecurityErrorMessage with an Information icon and keeps the dialog open. The right pair accepts
// the dialog.
TEST(LoginForm, EachPressOfOkChecksOneAttempt) {
  test::EnsureQtApp();
  const TKestrelProject project = SecuredProject(stUser, u"ann,secret");
  test::RecordingSink sink;
  TLoginForm form(project, QIcon());
  form.show();
  auto attempt = [&](const char* user, const char* password) {
    form.UserEdit()->setText(QString::fromLatin1(user));
    form.PasswordEdit()->setText(QString::fromLatin1(password));
    form.OkButton()->click();
  };
  attempt("", "secret");  // no user: nothing happens
  EXPECT_TRUE(sink.messages.empty());
  EXPECT_TRUE(form.isVisible());
  attempt("Ann", "secret");  // letter case counts
  attempt("ann", "Secret");
  ASSERT_EQ(sink.messages.size(), 2u);
  EXPECT_EQ(sink.messages[0].title, u"Vault");
  EXPECT_EQ(sink.messages[0].text, project.SecurityErrorMessage);
  EXPECT_EQ(sink.messages[0].icon, TMessageIcon::Information);
  EXPECT_TRUE(form.isVisible());
  attempt("ann", "secret");
  EXPECT_EQ(form.result(), QDialog::Accepted);
  EXPECT_TRUE(form.Check().Accepted());

  // A fresh dialog counts its own failures. After three failed presses it rejects and hides
  // itself, so the sink holds 2 + 3 = 5 messages.
  TLoginForm third(project, QIcon());
  third.show();
  for (int i = 0; i < 3; ++i) {
    // The password stays empty and eve is not listed, so all three presses fail.
    third.UserEdit()->setText(QStringLiteral("eve"));
    third.OkButton()->click();
  }
  EXPECT_EQ(third.result(), QDialog::Rejected);
  EXPECT_FALSE(third.isVisible());
  EXPECT_EQ(sink.messages.size(), 5u);
}

// ShowLoginDialog returns true when the list holds only spaces and a line break. It also returns
// true for stNone, even with an entry listed.
TEST(LoginForm, NoLoginIsAskedWithoutAnEntry) {
  test::EnsureQtApp();
  TKsContext context;
  context.Project.SecurityType = stUser;
  context.Project.SecurityUserAuthList = u"  \r\n";
  EXPECT_TRUE(ShowLoginDialog(context, QIcon()));
  context.Project.SecurityType = stNone;
  context.Project.SecurityUserAuthList = u"ann,secret";
  EXPECT_TRUE(ShowLoginDialog(context, QIcon()));
}

}  // namespace
}  // namespace ks
