/*
 * Builds a modal login dialog from the project's security texts and hands every check to the
 * TLoginCheck held in check_, which is built from the project's security type and user list. OK
 * passes the two fields to check_.Attempt and turns its outcome into staying open, accepting, or a
 * message with or without closing. DoLogin runs the dialog and reports check_'s own verdict rather
 * than the dialog's result. ShowLoginDialog skips the dialog altogether when no login is required.
 */
#include "player/LoginForm.h"

#include <QGridLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

#include "core/report/Messages.h"

namespace ks {
namespace {

QString Text(const std::u16string& s) {
  return QString::fromUtf16(s.data(), static_cast<qsizetype>(s.size()));
}

// An empty caption falls back to the given Latin-1 text, so a project without button captions
// still gets "&OK" and "&Cancel".
QString CaptionOr(const std::u16string& caption, const char* fallback) {
  return caption.empty() ? QString::fromLatin1(fallback) : Text(caption);
}

}  // namespace

TLoginForm::TLoginForm(const TKestrelProject& project, const QIcon& icon, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint),
      project_(project),
      check_(project.SecurityType, project.SecurityUserAuthList) {
  setWindowTitle(Text(project.AppTitle));

  auto* iconLabel = new QLabel(this);
  if (!icon.isNull()) iconLabel->setPixmap(icon.pixmap(32, 32));
  // A null icon leaves the label empty and hidden, so the heading takes the whole top row.
  iconLabel->setVisible(!icon.isNull());
  heading_ = new QLabel(Text(project.SecurityTitle), this);
  heading_->setWordWrap(true);
  userLabel_ = new QLabel(Text(project.SecurityUserAuthLabel), this);
  passwordLabel_ = new QLabel(Text(project.SecurityPasswordLabel), this);
  user_ = new QLineEdit(this);
  password_ = new QLineEdit(this);
  password_->setEchoMode(QLineEdit::Password);
  password_->setStyleSheet(QStringLiteral("lineedit-password-character: 42;"));  // "*"
  ok_ = new QPushButton(CaptionOr(project.SecurityOKButtonCaption, "&OK"), this);
  cancel_ = new QPushButton(CaptionOr(project.SecurityCancelButtonCaption, "&Cancel"), this);
  // OK is the default button, so Enter presses it from either field; Cancel never takes Enter even
  // when it has focus.
  ok_->setDefault(true);
  ok_->setAutoDefault(true);
  cancel_->setAutoDefault(false);

  // An authentication code alone asks no password.
  if (!check_.AsksPassword()) {
    passwordLabel_->hide();
    password_->hide();
  }

  auto* top = new QHBoxLayout;
  top->addWidget(iconLabel, 0, Qt::AlignTop);
  top->addWidget(heading_, 1);
  auto* fields = new QGridLayout;
  fields->addWidget(userLabel_, 0, 0);
  fields->addWidget(user_, 0, 1);
  fields->addWidget(passwordLabel_, 1, 0);
  fields->addWidget(password_, 1, 1);
  fields->setColumnMinimumWidth(1, 200);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch(1);
  buttons->addWidget(ok_);
  buttons->addWidget(cancel_);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(top);
  layout->addLayout(fields);
  layout->addLayout(buttons);
  // SetFixedSize makes the dialog follow its size hint, so hiding the password row shrinks the
  // dialog instead of leaving a gap.
  layout->setSizeConstraint(QLayout::SetFixedSize);

  connect(ok_, &QPushButton::clicked, this, [this] { OkClicked(); });
  connect(cancel_, &QPushButton::clicked, this, [this] {
    // check_ learns of the cancel before the dialog closes, so DoLogin's later check_.Accepted()
    // sees it.
    check_.Cancel();
    reject();
  });
}

void TLoginForm::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  // frameGeometry includes the window frame, so the whole window is centred; e.g. a 1920 x 1080
  // screen at 0,0 and a 300 x 200 frame give (810, 440). Without a primary screen the dialog stays
  // where it was shown.
  if (QScreen* screen = QGuiApplication::primaryScreen()) {
    const QRect r = screen->geometry();
    const QSize outer = frameGeometry().size();
    move(r.x() + (r.width() - outer.width()) / 2, r.y() + (r.height() - outer.height()) / 2);
  }
}

void TLoginForm::OkClicked() {
  const TLoginOutcome outcome =
      check_.Attempt(user_->text().toStdU16String(), password_->text().toStdU16String());
  switch (outcome) {
    // Ignored keeps the dialog open and shows nothing.
    case TLoginOutcome::Ignored:
      return;
    case TLoginOutcome::Accepted:
      accept();
      return;
    case TLoginOutcome::Rejected:
    case TLoginOutcome::Closed:
      // Rejected and Closed both show the project's error message under the dialog's title; only
      // Closed then ends the dialog, otherwise the user may try again.
      ShowMessageBox(windowTitle().toStdU16String(), project_.SecurityErrorMessage,
                     TMessageIcon::Information);
      if (outcome == TLoginOutcome::Closed) reject();
      return;
  }
}

bool TLoginForm::DoLogin() {
  // The value exec returns is not used: the answer comes from check_, so closing the window any
  // other way reports whatever check_ last recorded.
  exec();
  return check_.Accepted();
}

bool ShowLoginDialog(const TKsContext& context, const QIcon& icon) {
  const TKestrelProject& project = context.Project;
  // With no login required, the dialog is never built and the start-up goes on.
  if (!LoginRequired(project.SecurityType, project.SecurityUserAuthList)) return true;
  TLoginForm form(project, icon);
  return form.DoLogin();
}

}  // namespace ks
