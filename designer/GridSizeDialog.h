#pragma once
// The grid size dialog: the design grid's horizontal and vertical steps, each 2 to 99.
#include <QDialog>

class QPushButton;
class QSpinBox;

namespace ks {

class TGridSizeForm final : public QDialog {
  Q_OBJECT

 public:
  static constexpr int kMinGrid = 2;
  static constexpr int kMaxGrid = 99;

  TGridSizeForm(int x, int y, QWidget* parent = nullptr);

  QSpinBox* SpinX() const { return x_; }
  QSpinBox* SpinY() const { return y_; }
  QPushButton* OkButton() const { return ok_; }
  QPushButton* CancelButton() const { return cancel_; }
  bool Ok() const { return ok_pressed_; }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  QSpinBox* x_;
  QSpinBox* y_;
  QPushButton* ok_;
  QPushButton* cancel_;
  bool ok_pressed_ = false;
};

// Shows the dialog modally over `parent`. Writes both values and returns true only when OK was
// pressed and either value differs from the one passed in; otherwise leaves them as they were.
bool EditGridSize(int& x, int& y, QWidget* parent);

}  // namespace ks
