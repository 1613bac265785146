#pragma once
// The player's start-up login: a fixed-size dialog centred on the screen with the application's
// icon, a heading, the user (or authentication code) field and the masked password field, OK
// and Cancel. Its texts come from the project's security settings; the check of each attempt is
// core's TLoginCheck, and the third failed attempt closes the dialog.
#include <QDialog>
#include <QIcon>

#include "core/layout/LoginCheck.h"
#include "core/model/Context.h"

class QLabel;
class QLineEdit;
class QPushButton;

namespace ks {

class TLoginForm final : public QDialog {
  Q_OBJECT

 public:
  TLoginForm(const TKestrelProject& project, const QIcon& icon, QWidget* parent = nullptr);

  // Shows the dialog modally; true when an accepted entry was given.
  bool DoLogin();

  QLabel* Heading() const { return heading_; }
  QLabel* UserLabel() const { return userLabel_; }
  QLabel* PasswordLabel() const { return passwordLabel_; }
  QLineEdit* UserEdit() const { return user_; }
  QLineEdit* PasswordEdit() const { return password_; }
  QPushButton* OkButton() const { return ok_; }
  QPushButton* CancelButton() const { return cancel_; }
  const TLoginCheck& Check() const { return check_; }

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  void OkClicked();

  const TKestrelProject& project_;
  TLoginCheck check_;
  QLabel* heading_ = nullptr;
  QLabel* userLabel_ = nullptr;
  QLabel* passwordLabel_ = nullptr;
  QLineEdit* user_ = nullptr;
  QLineEdit* password_ = nullptr;
  QPushButton* ok_ = nullptr;
  QPushButton* cancel_ = nullptr;
};

// True when the project needs no login, or the login succeeded.
bool ShowLoginDialog(const TKsContext& context, const QIcon& icon);

}  // namespace ks
