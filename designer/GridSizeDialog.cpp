/*
 * A modal dialog edits the grid cell size in two spin boxes held to kMinGrid..kMaxGrid, and
 * EditGridSize runs it and writes the new size back. Enter and Escape pressed in either spin box
 * are caught by the dialog's event filter and click OK or Cancel.
 */
#include "designer/GridSizeDialog.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPushButton>
#include <QSpinBox>

namespace ks {

TGridSizeForm::TGridSizeForm(int x, int y, QWidget* parent) : QDialog(parent) {
  setWindowTitle(QStringLiteral("Grid Size"));
  setModal(true);
  auto* layout = new QFormLayout(this);
  x_ = new QSpinBox(this);
  y_ = new QSpinBox(this);
  for (QSpinBox* box : {x_, y_}) {
    box->setRange(kMinGrid, kMaxGrid);
    box->installEventFilter(this);
  }
  // The values are set after the range, so QSpinBox clamps an incoming size that lies outside
  // kMinGrid..kMaxGrid.
  x_->setValue(x);
  y_->setValue(y);
  layout->addRow(QStringLiteral("Grid Size X:"), x_);
  layout->addRow(QStringLiteral("Grid Size Y:"), y_);
  auto* buttons = new QHBoxLayout;
  ok_ = new QPushButton(QStringLiteral("&OK"), this);
  cancel_ = new QPushButton(QStringLiteral("&Cancel"), this);
  ok_->setDefault(true);
  buttons->addStretch();
  buttons->addWidget(ok_);
  buttons->addWidget(cancel_);
  layout->addRow(buttons);
  connect(ok_, &QPushButton::clicked, this, [this] {
    ok_pressed_ = true;
    accept();
  });
  connect(cancel_, &QPushButton::clicked, this, &QDialog::reject);
}

// Enter and Escape in a spin edit press the buttons, whatever the spin edit would do with them.
bool TGridSizeForm::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::KeyPress && (watched == x_ || watched == y_)) {
    const int key = static_cast<QKeyEvent*>(event)->key();
    if (key == Qt::Key_Return || key == Qt::Key_Enter) {
      // Commits text typed but not yet taken, so typing 12 then Enter gives value() 12 rather than
      // the old number.
      static_cast<QSpinBox*>(watched)->interpretText();
      ok_->click();
      return true;
    }
    if (key == Qt::Key_Escape) {
      cancel_->click();
      return true;
    }
  }
  return QDialog::eventFilter(watched, event);
}

bool EditGridSize(int& x, int& y, QWidget* parent) {
  TGridSizeForm form(x, y, parent);
  form.exec();
  if (!form.Ok()) return false;
  const int newX = form.SpinX()->value();
  const int newY = form.SpinY()->value();
  // An unchanged size returns false just like Cancel, so x and y stay as they were.
  if (newX == x && newY == y) return false;
  x = newX;
  y = newY;
  return true;
}

}  // namespace ks
