#pragma once
// Filling a query's parameters into its SQL text without letting a value change the statement.
// One pass over the text, trying the longest parameter name first at each place; inserted text
// is never scanned again. A value inside a quoted literal has that quote character doubled; a
// literal that is exactly one placeholder (':CITY') becomes a bound parameter instead; outside
// quotes only a number may be pasted. Placeholders inside comments are left alone.
#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <functional>
#include <optional>
#include <vector>

namespace ks::db {

struct SqlParamValue {
  QString value;
  // The name of the object that supplied it, for the message when it is not a number.
  QString objectName;
};

// Gives the value of the parameter at an index, or nullopt after it reported its own failure
// (in `error`). Called only for parameters whose name occurs in the text, at most once each.
using SqlParamSource = std::function<std::optional<SqlParamValue>(int index, QString& error)>;

struct SqlText {
  bool ok = false;
  QString sql;         // with '?' where a value is bound
  QVariantList binds;  // in the order of the '?'s
  QString error;       // the failure message when not ok
};

// `names` are the placeholders as written (":CITY"); an empty name is never filled.
SqlText FillSqlParams(const QString& sql, const QStringList& names, const SqlParamSource& source);

// True when the text is a number as SQL writes it: an optional sign, digits, at most one '.',
// an optional exponent.
bool IsSqlNumber(const QString& text);

// The statements of a script, split on ';' outside quotes and comments, blank ones left out.
QStringList SplitSqlStatements(const QString& sql);

struct ExecResult {
  bool ok = false;
  QString error;
  int failedStatement = -1;  // index of the statement that failed
  int rowsAffected = 0;
};
// Runs every statement of the script in order, inside one transaction when the connection
// supports transactions and has none open (rolled back on a failure). Bound values go to the
// statements in the order of their '?'s. Stops at the first failure and reports it.
ExecResult ExecuteSqlScript(QSqlDatabase db, const SqlText& text);

}  // namespace ks::db
