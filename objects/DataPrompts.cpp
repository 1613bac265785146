/*
 * Sends the data controls' confirmations and error reports through the function members of one
 * static TDataPrompts, falling back to Qt message boxes when a member is empty. Also wraps dataset
 * operations so that a thrown error is shown and reported as false.
 */
#include "objects/DataPrompts.h"

#include <QMessageBox>
#include <exception>

namespace ks {

TDataPrompts& DataPrompts() {
  // Created on first use.
  static TDataPrompts prompts;
  return prompts;
}

bool ConfirmData(QWidget* parent, const QString& question) {
  if (DataPrompts().Confirm) return DataPrompts().Confirm(parent, question);
  return QMessageBox::question(parent, QStringLiteral("Confirm"), question,
                               QMessageBox::Yes | QMessageBox::No) == QMessageBox::Yes;
}

void ShowDataError(QWidget* parent, const QString& message) {
  if (DataPrompts().ShowError) {
    DataPrompts().ShowError(parent, message);
    return;
  }
  QMessageBox::critical(parent, QStringLiteral("Error"), message);
}

bool RunDataOperation(QWidget* parent, const std::function<void()>& operation) {
  // Qt cannot pass an exception through its event loop: what the database refused is told here.
  try {
    operation();
    return true;
  } catch (const std::exception& e) {
    ShowDataError(parent, QString::fromUtf8(e.what()));
    return false;
  }
}

}  // namespace ks
