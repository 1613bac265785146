#pragma once
// Free SQL on an open connection ("SQL Command"): the statements typed in the memo run one by
// one, and each one's outcome is reported.
#include <QDialog>
#include <vector>

#include "db/Schema.h"
#include "designer/database/DatabaseTools.h"

class QPlainTextEdit;
class QPushButton;

namespace ks {

class TDBSQLCommandForm final : public QDialog {
  Q_OBJECT

 public:
  TDBSQLCommandForm(TDBConnection& connection, const TDatabaseTools& tools,
                    QWidget* parent = nullptr);
  // Whether a statement ran without failing since the dialog opened.
  bool CommandRan() const { return ran_; }
  void Execute();

  QPlainTextEdit* Memo() const { return memo_; }
  QPushButton* ExecuteButton() const { return execute_; }
  QPushButton* CloseButton() const { return close_; }

 private:
  TDBConnection& connection_;
  const TDatabaseTools& tools_;
  bool ran_ = false;
  QPlainTextEdit* memo_ = nullptr;
  QPushButton* execute_ = nullptr;
  QPushButton* close_ = nullptr;
};

// The report of a script's statements: "OK" for a single statement that worked, otherwise one
// line per statement, "Statement n: " and "OK" (with the rows it returned or changed) or the
// error.
QString SqlResultsText(const std::vector<db::TStatementResult>& results);

// Shows the dialog; true when a command ran.
bool DoSQLCommand(TDBConnection& connection, const TDatabaseTools& tools,
                  QWidget* parent = nullptr);

}  // namespace ks
