#pragma once
// Drives a modal dialog from inside its own event loop: the script runs once the dialog shows,
// sets its controls and presses its buttons. A dialog still open after the script is rejected,
// so a failing script cannot hang the test program.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QKeyEvent>
#include <QTimer>
#include <functional>

#include "support/QtApp.h"

namespace ks::test {

template <class Form>
void WhenShown(std::function<void(Form&)> script) {
  EnsureQtApp();
  QApplication::setQuitOnLastWindowClosed(false);
  QTimer::singleShot(0, [script] {
    QWidget* modal = QApplication::activeModalWidget();
    auto* form = qobject_cast<Form*>(modal);
    if (form == nullptr) {
      ADD_FAILURE() << "the expected dialog is not the active modal window";
    } else {
      script(*form);
    }
    if (auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        dialog != nullptr && dialog == modal && dialog->isVisible()) {
      dialog->reject();
    }
  });
}

inline void PressKey(QWidget* target, int key) {
  QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
  QApplication::sendEvent(target, &press);
}

}  // namespace ks::test
