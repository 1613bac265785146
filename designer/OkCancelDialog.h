#pragma once
// The base of the small modal dialogs: an "&OK" and "&Cancel" row below their controls; `Ok()`
// tells whether the dialog was closed with OK (Cancel, Escape and the close box leave it false).
#include <QDialog>

class QPushButton;

namespace ks {

class TOkCancelDialog : public QDialog {
  Q_OBJECT

 public:
  bool Ok() const { return ok_pressed_; }
  QPushButton* OkButton() const { return ok_; }
  QPushButton* CancelButton() const { return cancel_; }

 protected:
  explicit TOkCancelDialog(QWidget* parent);
  // Adds the button row to the dialog's box layout, after what it has laid out.
  void AddButtons();

 private:
  QPushButton* ok_ = nullptr;
  QPushButton* cancel_ = nullptr;
  bool ok_pressed_ = false;
};

}  // namespace ks
