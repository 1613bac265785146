#pragma once
// The questions and error messages of the data-aware controls (a grid or navigator about to
// delete a record, a post the database refused). They go through replaceable functions, so that
// a host that shows no message boxes, and the tests, answer them. One set for the user-interface
// thread, which is the only one that has controls.
#include <QString>
#include <functional>

class QWidget;

namespace ks {

struct TDataPrompts {
  // A yes/no question; true for yes. Default: a message box with the question icon.
  std::function<bool(QWidget* parent, const QString& question)> Confirm;
  // An error of the database layer while the user worked a control. Default: a message box with
  // the error icon.
  std::function<void(QWidget* parent, const QString& message)> ShowError;
};

// The prompts in use; assign members to replace them (an empty member restores the default).
TDataPrompts& DataPrompts();

// Asks through DataPrompts().Confirm, or the default.
bool ConfirmData(QWidget* parent, const QString& question);
// Tells through DataPrompts().ShowError, or the default.
void ShowDataError(QWidget* parent, const QString& message);

// Runs `operation` on a dataset; an error of the database layer is shown through ShowDataError
// and gives false.
bool RunDataOperation(QWidget* parent, const std::function<void()>& operation);

// The question before deleting the current record, or the selected ones of a grid.
inline const QString kDeleteRecordQuestion = QStringLiteral("Delete record?");
inline const QString kDeleteRecordsQuestion = QStringLiteral("Delete all selected records?");

}  // namespace ks
