#include "db/SqlParams.h"

#include <QSqlDriver>
#include <QSqlError>
#include <QSqlQuery>
#include <algorithm>

namespace ks::db {

namespace {

// Walks SQL text and reports, for each position, whether it is inside a quoted literal (and
// which quote) or a comment.
class SqlScanner {
 public:
  explicit SqlScanner(const QString& s) : s_(s) {}
  enum class Where { Code, Quote, LineComment, BlockComment };

  // Advances over one character at `i`, updating the state; returns the new index.
  qsizetype Step(qsizetype i) {
    const QChar c = s_[i];
    const QChar n = i + 1 < s_.size() ? s_[i + 1] : QChar();
    switch (where_) {
      case Where::Code:
        if (c == u'\'' || c == u'"') {
          where_ = Where::Quote;
          quote_ = c;
        } else if (c == u'-' && n == u'-') {
          where_ = Where::LineComment;
          return i + 2;
        } else if (c == u'/' && n == u'*') {
          where_ = Where::BlockComment;
          return i + 2;
        }
        return i + 1;
      case Where::Quote:
        if (c == quote_) {
          if (n == quote_) return i + 2;
          where_ = Where::Code;
        }
        return i + 1;
      case Where::LineComment:
        if (c == u'\n') where_ = Where::Code;
        return i + 1;
      case Where::BlockComment:
        if (c == u'*' && n == u'/') {
          where_ = Where::Code;
          return i + 2;
        }
        return i + 1;
    }
    return i + 1;
  }
  Where Now() const { return where_; }
  QChar Quote() const { return quote_; }

 private:
  const QString& s_;
  Where where_ = Where::Code;
  QChar quote_;
};

QString Quoted(const QString& text) { return u'"' + text + u'"'; }

}  // namespace

bool IsSqlNumber(const QString& text) {
  qsizetype i = 0;
  const qsizetype n = text.size();
  if (i < n && (text[i] == u'-' || text[i] == u'+')) ++i;
  bool digits = false, dot = false;
  for (; i < n; ++i) {
    if (text[i] >= u'0' && text[i] <= u'9') {
      digits = true;
    } else if (text[i] == u'.' && !dot) {
      dot = true;
    } else {
      break;
    }
  }
  if (!digits) return false;
  if (i < n && (text[i] == u'e' || text[i] == u'E')) {
    ++i;
    if (i < n && (text[i] == u'-' || text[i] == u'+')) ++i;
    bool expDigits = false;
    for (; i < n && text[i] >= u'0' && text[i] <= u'9'; ++i) expDigits = true;
    if (!expDigits) return false;
  }
  return i == n;
}

SqlText FillSqlParams(const QString& sql, const QStringList& names, const SqlParamSource& source) {
  SqlText out;
  // Longest name first, so ":CITY2" is never read as ":CITY" followed by "2".
  std::vector<int> order;
  for (int i = 0; i < names.size(); ++i)
    if (!names[i].isEmpty()) order.push_back(i);
  std::stable_sort(order.begin(), order.end(),
                   [&](int a, int b) { return names[a].size() > names[b].size(); });

  // Values are fetched once, in the order the parameters are listed, for every name that occurs
  // in the text; a failure stops before anything is built.
  std::vector<std::optional<SqlParamValue>> values(static_cast<std::size_t>(names.size()));
  for (int i = 0; i < names.size(); ++i) {
    if (names[i].isEmpty() || !sql.contains(names[i], Qt::CaseSensitive)) continue;
    values[static_cast<std::size_t>(i)] = source(i, out.error);
    if (!values[static_cast<std::size_t>(i)]) return out;
  }

  SqlScanner scanner(sql);
  qsizetype i = 0;
  while (i < sql.size()) {
    const SqlScanner::Where where = scanner.Now();
    int match = -1;
    if (where == SqlScanner::Where::Code || where == SqlScanner::Where::Quote) {
      for (const int k : order) {
        if (values[static_cast<std::size_t>(k)] &&
            QStringView(sql).mid(i).startsWith(names[k], Qt::CaseSensitive)) {
          match = k;
          break;
        }
      }
    }
    if (match < 0) {
      const qsizetype next = scanner.Step(i);
      out.sql += QStringView(sql).mid(i, next - i);
      i = next;
      continue;
    }
    const QString& name = names[match];
    const SqlParamValue& value = *values[static_cast<std::size_t>(match)];
    if (where == SqlScanner::Where::Quote) {
      const QChar q = scanner.Quote();
      // A literal that is the placeholder alone: 'NAME' becomes a bound value.
      const bool whole = q == u'\'' && out.sql.endsWith(q) && i + name.size() < sql.size() &&
                         sql[i + name.size()] == q &&
                         !(i + name.size() + 1 < sql.size() && sql[i + name.size() + 1] == q) &&
                         !(out.sql.size() >= 2 && out.sql[out.sql.size() - 2] == q);
      if (whole) {
        out.sql.chop(1);
        out.sql += u'?';
        out.binds.append(value.value);
        i += name.size();
        scanner.Step(i);  // the closing quote
        ++i;
        continue;
      }
      QString escaped = value.value;
      escaped.replace(q, QString(2, q));
      out.sql += escaped;
    } else {
      if (!IsSqlNumber(value.value.trimmed())) {
        out.error = QStringLiteral("SQLParameter ") + Quoted(name) +
                    QStringLiteral(": The value is not a number. ") + Quoted(value.objectName);
        out.sql.clear();
        out.binds.clear();
        return out;
      }
      // "-" followed by a negative number would start a comment.
      const QString number = value.value.trimmed();
      if (number.startsWith(u'-') && out.sql.endsWith(u'-')) out.sql += u' ';
      out.sql += number;
    }
    // The name's own characters hold no quote or comment start of the text around it, so the
    // scanner state is unchanged over them... unless the name itself holds such characters.
    for (qsizetype end = i + name.size(); i < end;) i = scanner.Step(i);
  }
  out.ok = true;
  return out;
}

QStringList SplitSqlStatements(const QString& sql) {
  QStringList statements;
  SqlScanner scanner(sql);
  qsizetype start = 0, i = 0;
  const auto flush = [&](qsizetype end) {
    const QString piece = sql.mid(start, end - start);
    // A piece of nothing but blanks and comments is no statement.
    SqlScanner inner(piece);
    bool code = false;
    for (qsizetype j = 0; j < piece.size() && !code;) {
      const bool wasCode = inner.Now() == SqlScanner::Where::Code;
      const qsizetype next = inner.Step(j);
      if (wasCode && inner.Now() != SqlScanner::Where::LineComment &&
          inner.Now() != SqlScanner::Where::BlockComment && !piece[j].isSpace())
        code = true;
      j = next;
    }
    if (code) statements.append(piece.trimmed());
  };
  while (i < sql.size()) {
    if (scanner.Now() == SqlScanner::Where::Code && sql[i] == u';') {
      flush(i);
      start = ++i;
      continue;
    }
    i = scanner.Step(i);
  }
  flush(sql.size());
  return statements;
}

ExecResult ExecuteSqlScript(QSqlDatabase db, const SqlText& text) {
  ExecResult result;
  if (!text.ok) {
    result.error = text.error;
    return result;
  }
  const QStringList statements = SplitSqlStatements(text.sql);
  const bool transaction = statements.size() > 1 &&
                           db.driver()->hasFeature(QSqlDriver::Transactions) && db.transaction();
  qsizetype bind = 0;
  for (int s = 0; s < statements.size(); ++s) {
    QSqlQuery query(db);
    const QString& statement = statements[s];
    bool ok = query.prepare(statement);
    if (ok) {
      // The statement's own '?'s, outside quotes and comments.
      SqlScanner scanner(statement);
      for (qsizetype i = 0; i < statement.size();) {
        if (scanner.Now() == SqlScanner::Where::Code && statement[i] == u'?' &&
            bind < text.binds.size())
          query.addBindValue(text.binds[bind++]);
        i = scanner.Step(i);
      }
      ok = query.exec();
    }
    if (!ok) {
      result.error = query.lastError().text();
      result.failedStatement = s;
      if (transaction) db.rollback();
      return result;
    }
    result.rowsAffected += std::max(0, query.numRowsAffected());
  }
  if (transaction && !db.commit()) {
    result.error = db.lastError().text();
    return result;
  }
  result.ok = true;
  return result;
}

}  // namespace ks::db
