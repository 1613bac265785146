/*
 * Runs SQL typed into a memo against a connection's database. Execute runs the whole text as
 * statements. When every statement succeeds, the memo is replaced by a summary; otherwise the
 * script stays and the summary is shown as a database error. `ran_` records whether any statement
 * ever succeeded, and DoSQLCommand returns it once the dialog closes.
 */
#include "designer/database/SqlCommandDialog.h"

#include <QFontDatabase>
#include <QHBoxLayout>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>

namespace ks {

QString SqlResultsText(const std::vector<db::TStatementResult>& results) {
  // A single successful statement is reported as just "OK".
  if (results.size() == 1 && results.front().Ok) return QStringLiteral("OK");
  QStringList lines;
  for (std::size_t i = 0; i < results.size(); ++i) {
    const db::TStatementResult& r = results[i];
    // Statements are numbered from 1, for example "Statement 2: Error: ...".
    QString line = QStringLiteral("Statement %1: ").arg(i + 1);
    // A returned row count takes precedence over an affected count, and zero rows affected prints
    // a plain "OK".
    if (!r.Ok)
      line += QStringLiteral("Error: ") + r.Error;
    else if (r.RowsReturned >= 0)
      line += QStringLiteral("OK, %1 rows returned").arg(r.RowsReturned);
    else if (r.RowsAffected > 0)
      line += QStringLiteral("OK, %1 rows affected").arg(r.RowsAffected);
    else
      line += QStringLiteral("OK");
    lines << line;
  }
  return lines.join(u'\n');
}

TDBSQLCommandForm::TDBSQLCommandForm(TDBConnection& connection, const TDatabaseTools& tools,
                                     QWidget* parent)
    : QDialog(parent), connection_(connection), tools_(tools) {
  setWindowTitle(QStringLiteral("SQL Command"));
  setModal(true);
  auto* layout = new QVBoxLayout(this);
  memo_ = new QPlainTextEdit(this);
  memo_->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
  layout->addWidget(memo_, 1);
  auto* buttons = new QHBoxLayout;
  execute_ = new QPushButton(QStringLiteral("&Execute"), this);
  close_ = new QPushButton(QStringLiteral("&Close"), this);
  buttons->addStretch();
  buttons->addWidget(execute_);
  buttons->addWidget(close_);
  layout->addLayout(buttons);
  resize(520, 340);
  connect(execute_, &QPushButton::clicked, this, &TDBSQLCommandForm::Execute);
  connect(close_, &QPushButton::clicked, this, &QDialog::accept);
}

void TDBSQLCommandForm::Execute() {
  const QString text = memo_->toPlainText();
  if (text.trimmed().isEmpty()) return;
  const std::vector<db::TStatementResult> results =
      db::RunSqlStatements(connection_.Database(), text);
  if (results.empty()) return;  // nothing but comments
  // Set as soon as one statement succeeds, even when others fail, and never cleared, so an earlier
  // successful run still counts.
  if (std::any_of(results.begin(), results.end(), [](const auto& r) { return r.Ok; })) ran_ = true;
  if (std::all_of(results.begin(), results.end(), [](const auto& r) { return r.Ok; })) {
    memo_->setPlainText(SqlResultsText(results));
    return;
  }
  // The script stays in the memo to be put right; the report says which statements failed.
  ShowDatabaseError(tools_.Prompts, SqlResultsText(results));
}

bool DoSQLCommand(TDBConnection& connection, const TDatabaseTools& tools, QWidget* parent) {
  TDBSQLCommandForm form(connection, tools, parent);
  // The exec result is ignored: closing the window also reports whether anything ran.
  form.exec();
  return form.CommandRan();
}

}  // namespace ks
