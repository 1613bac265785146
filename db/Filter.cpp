/*
 * A recursive-descent parser turns filter text into a flat vector of nodes inside
 * FilterExpression, where nodes refer to their children by index. Field names are collected into a
 * list, and operands refer to fields by their position in that list. Matches walks the nodes from
 * the root and asks a caller-supplied function for each field's value by that position. Compare
 * chooses date, boolean, numeric or case-insensitive text comparison from the operand types.
 * LikeMatches handles the '*' and '%' wildcards.
 */
#include "db/Filter.h"

#include <QDate>
#include <QDateTime>

#include "db/Field.h"

namespace ks::db {

namespace {

// Caps the nesting from parentheses and NOT, so deeply nested text throws FilterError and does not
// exhaust the stack through recursion.
constexpr int kMaxDepth = 200;

enum class Tok { End, Name, String, Number, Date, LParen, RParen, Op };

struct Token {
  Tok kind = Tok::End;
  QString text;
};

// '.' and '$' count as name characters, so "Orders.Total" is one name token.
bool IsNameChar(QChar c) { return c.isLetterOrNumber() || c == u'_' || c == u'.' || c == u'$'; }

}  // namespace

class FilterParser {
 public:
  // Reads the first token at once, so tok_ always holds the current token. s_ is a reference, so
  // the text must outlive the parser, as it does within Parse.
  FilterParser(const QString& text, FilterExpression& out) : s_(text), out_(out) { Next(); }

  void Run() {
    // Blank text leaves the root as it was, and Matches accepts every row when the root is
    // negative.
    if (tok_.kind == Tok::End) return;
    out_.root_ = Expr(0);
    // Text left after one whole expression is an error: "A = 1 B" fails at 'B'.
    if (tok_.kind != Tok::End) Fail(QStringLiteral("unexpected '%1'").arg(tok_.text));
  }

 private:
  [[noreturn]] void Fail(const QString& what) {
    throw FilterError(QStringLiteral("Filter syntax error: %1").arg(what).toStdString());
  }

  void Next() {
    while (pos_ < s_.size() && s_[pos_].isSpace()) ++pos_;
    tok_ = Token();
    if (pos_ >= s_.size()) return;
    const QChar c = s_[pos_];
    if (c == u'(' || c == u')') {
      tok_.kind = c == u'(' ? Tok::LParen : Tok::RParen;
      tok_.text = c;
      ++pos_;
    } else if (c == u'\'' || c == u'"') {
      tok_.kind = Tok::String;
      ++pos_;
      for (;;) {
        if (pos_ >= s_.size()) Fail(QStringLiteral("unterminated text"));
        if (s_[pos_] == c) {
          if (pos_ + 1 < s_.size() && s_[pos_ + 1] == c) {
            tok_.text += c;
            pos_ += 2;
            continue;
          }
          ++pos_;
          break;
        }
        tok_.text += s_[pos_++];
      }
    } else if (c == u'#') {
      tok_.kind = Tok::Date;
      const qsizetype end = s_.indexOf(u'#', pos_ + 1);
      if (end < 0) Fail(QStringLiteral("unterminated date"));
      tok_.text = s_.mid(pos_ + 1, end - pos_ - 1);
      pos_ = end + 1;
    } else if (c == u'[') {
      tok_.kind = Tok::Name;
      const qsizetype end = s_.indexOf(u']', pos_ + 1);
      if (end < 0) Fail(QStringLiteral("unterminated field name"));
      tok_.text = s_.mid(pos_ + 1, end - pos_ - 1);
      pos_ = end + 1;
    } else if (c.isDigit() || ((c == u'-' || c == u'+' || c == u'.') && pos_ + 1 < s_.size() &&
                               (s_[pos_ + 1].isDigit() || s_[pos_ + 1] == u'.'))) {
      tok_.kind = Tok::Number;
      const qsizetype start = pos_++;
      while (pos_ < s_.size() && (s_[pos_].isDigit() || s_[pos_] == u'.' || s_[pos_] == u'e' ||
                                  s_[pos_] == u'E' ||
                                  ((s_[pos_] == u'-' || s_[pos_] == u'+') &&
                                   (s_[pos_ - 1] == u'e' || s_[pos_ - 1] == u'E'))))
        ++pos_;
      tok_.text = s_.mid(start, pos_ - start);
    } else if (c == u'<' || c == u'>' || c == u'=') {
      tok_.kind = Tok::Op;
      tok_.text = c;
      ++pos_;
      // Two-character operators are "<=", ">=" and "<>"; "=" is never extended, so "=<" lexes as
      // "=" then "<".
      if (pos_ < s_.size() && c != u'=' && (s_[pos_] == u'=' || (c == u'<' && s_[pos_] == u'>')))
        tok_.text += s_[pos_++];
    } else if (IsNameChar(c)) {
      tok_.kind = Tok::Name;
      const qsizetype start = pos_;
      while (pos_ < s_.size() && IsNameChar(s_[pos_])) ++pos_;
      tok_.text = s_.mid(start, pos_ - start);
    } else {
      Fail(QStringLiteral("unexpected '%1'").arg(c));
    }
  }

  // Keywords are names compared without regard to case, so "and", "And" and "AND" all join terms.
  bool IsWord(const char16_t* word) const {
    return tok_.kind == Tok::Name && tok_.text.compare(QStringView(word), Qt::CaseInsensitive) == 0;
  }

  // Returns the node's index in out_.nodes_, which parent nodes and root_ store.
  int Add(FilterExpression::Node node) {
    out_.nodes_.push_back(std::move(node));
    return static_cast<int>(out_.nodes_.size()) - 1;
  }

  int Expr(int depth) {
    if (depth > kMaxDepth) Fail(QStringLiteral("too deeply nested"));
    return Chain(depth, FilterExpression::Op::Or, u"OR");
  }

  // Terms joined by one operator (AND binds tighter than OR) as one node with a list of terms.
  int Chain(int depth, FilterExpression::Op op, const char16_t* word) {
    // The OR level calls this same method for the AND level, so AND binds tighter: "A=1 OR B=2 AND
    // C=3" gives an OR node over the A test and an AND node of the B and C tests.
    std::vector<int> terms;
    terms.push_back(op == FilterExpression::Op::Or ? Chain(depth, FilterExpression::Op::And, u"AND")
                                                   : Factor(depth));
    while (IsWord(word)) {
      Next();
      terms.push_back(op == FilterExpression::Op::Or ? Chain(depth, FilterExpression::Op::And, u"AND")
                                                     : Factor(depth));
    }
    // A single term is returned bare, so no one-child OR or AND node is made.
    if (terms.size() == 1) return terms.front();
    FilterExpression::Node node{op, -1, -1, std::move(terms), {}, {}, false};
    return Add(std::move(node));
  }

  int Factor(int depth) {
    if (depth > kMaxDepth) Fail(QStringLiteral("too deeply nested"));
    // Parentheses restart at the OR level one level deeper and must close with ')'.
    if (tok_.kind == Tok::LParen) {
      Next();
      const int inner = Expr(depth + 1);
      if (tok_.kind != Tok::RParen) Fail(QStringLiteral("missing ')'"));
      Next();
      return inner;
    }
    // NOT applies to one factor only, and stores it as the left child.
    if (IsWord(u"NOT")) {
      Next();
      const int inner = Factor(depth + 1);
      return Add({FilterExpression::Op::Not, inner, -1, {}, {}, {}, false});
    }
    return Comparison();
  }

  int Comparison() {
    using Op = FilterExpression::Op;
    if (tok_.kind == Tok::End) Fail(QStringLiteral("missing comparison"));
    // An operator or keyword where the left operand belongs fails early. The left operand may be a
    // literal too, as in "1 = A".
    if (tok_.kind == Tok::Op || IsWord(u"IS") || IsWord(u"LIKE") || IsWord(u"AND") ||
        IsWord(u"OR"))
      Fail(QStringLiteral("missing field before '%1'").arg(tok_.text));
    FilterExpression::Node node{Op::Equal, -1, -1, {}, Operand(), {}, false};
    // "A IS NOT NULL" sets negate on an IsNull node, and nothing follows NULL.
    if (IsWord(u"IS")) {
      Next();
      if (IsWord(u"NOT")) {
        node.negate = true;
        Next();
      }
      if (!IsWord(u"NULL")) Fail(QStringLiteral("IS without NULL"));
      Next();
      node.op = Op::IsNull;
      return Add(std::move(node));
    }
    // NOT after the left operand is allowed only as "NOT LIKE".
    if (IsWord(u"NOT")) {
      node.negate = true;
      Next();
      if (!IsWord(u"LIKE")) Fail(QStringLiteral("NOT without LIKE"));
    }
    if (IsWord(u"LIKE")) {
      Next();
      node.op = Op::Like;
    } else if (tok_.kind == Tok::Op) {
      const QString op = tok_.text;
      node.op = op == u"=" ? Op::Equal : op == u"<>" ? Op::NotEqual : op == u"<" ? Op::Less
              : op == u">" ? Op::Greater : op == u"<=" ? Op::LessEqual : Op::GreaterEqual;
      Next();
    } else {
      Fail(QStringLiteral("missing operator"));
    }
    node.b = Operand();
    // "= NULL" and "<> NULL" test for null as IS [NOT] NULL does.
    const auto isNullLiteral = [](const FilterExpression::Operand& o) {
      return o.field < 0 && o.literal.isNull();
    };
    // Once rewritten, Eval's IsNull path handles these before its rule that a null side fails
    // every comparison, so "A <> NULL" holds for every non-null A.
    if ((node.op == Op::Equal || node.op == Op::NotEqual) && isNullLiteral(node.b)) {
      node.negate = node.op == Op::NotEqual;
      node.op = Op::IsNull;
    }
    return Add(std::move(node));
  }

  FilterExpression::Operand Operand() {
    FilterExpression::Operand operand;
    switch (tok_.kind) {
      case Tok::Name:
        // NULL leaves the literal as a default, null QVariant.
        if (IsWord(u"NULL")) {
        } else if (IsWord(u"TRUE") || IsWord(u"FALSE")) {
          operand.literal = IsWord(u"TRUE");
        } else {
          // Names are kept once each, with case-sensitive matching, and the operand keeps the list
          // position that Matches' value function is called with.
          qsizetype index = out_.names_.indexOf(tok_.text, 0);
          if (index < 0) {
            out_.names_.append(tok_.text);
            index = out_.names_.size() - 1;
          }
          operand.field = static_cast<int>(index);
        }
        break;
      case Tok::String: operand.literal = tok_.text; break;
      case Tok::Number: {
        bool ok = false;
        // A whole number is kept as qint64 when it parses as one; otherwise it is a double: "12"
        // gives 12, while "1.5" and "1e3" give doubles.
        const qint64 whole = tok_.text.toLongLong(&ok);
        if (ok) {
          operand.literal = whole;
        } else {
          const double d = tok_.text.toDouble(&ok);
          if (!ok) Fail(QStringLiteral("bad number '%1'").arg(tok_.text));
          operand.literal = d;
        }
        break;
      }
      case Tok::Date: {
        // Date literals are parsed by the same conversion as DateTime fields, and one that does
        // not convert fails the parse.
        const QVariant dt = ConvertValue(tok_.text, FieldType::DateTime);
        if (dt.isNull()) Fail(QStringLiteral("bad date '%1'").arg(tok_.text));
        operand.literal = dt;
        break;
      }
      // Any other token, such as ')' or the end of text, where a value belongs is an error.
      default: Fail(QStringLiteral("missing value"));
    }
    Next();
    return operand;
  }

  const QString& s_;
  FilterExpression& out_;
  qsizetype pos_ = 0;
  Token tok_;
};

namespace {

bool IsDateLike(const QVariant& v) {
  const int id = v.metaType().id();
  return id == QMetaType::QDate || id == QMetaType::QTime || id == QMetaType::QDateTime;
}

bool IsNumberLike(const QVariant& v) {
  const int id = v.metaType().id();
  return id == QMetaType::LongLong || id == QMetaType::Int || id == QMetaType::Double ||
         id == QMetaType::UInt || id == QMetaType::ULongLong || id == QMetaType::Float;
}

// -1, 0 or 1; `comparable` false when the two values have no order between them.
int Compare(const QVariant& a, const QVariant& b, bool& comparable) {
  comparable = true;
  // Dates win first: a date against text converts the text, so a date field compared with
  // '2024-01-02' works, and a side that does not convert makes the pair incomparable.
  if (IsDateLike(a) || IsDateLike(b)) {
    const QVariant da = IsDateLike(a) ? a : ConvertValue(a, FieldType::DateTime);
    const QVariant db = IsDateLike(b) ? b : ConvertValue(b, FieldType::DateTime);
    if (da.isNull() || db.isNull()) {
      comparable = false;
      return 0;
    }
    const double x = ToDateTimeNumber(da), y = ToDateTimeNumber(db);
    return x < y ? -1 : x > y ? 1 : 0;
  }
  // Booleans compare as false before true, with text such as 'yes' converted first.
  if (a.metaType().id() == QMetaType::Bool || b.metaType().id() == QMetaType::Bool) {
    const QVariant ba = ConvertValue(a, FieldType::Boolean), bb = ConvertValue(b, FieldType::Boolean);
    if (ba.isNull() || bb.isNull()) {
      comparable = false;
      return 0;
    }
    return static_cast<int>(ba.toBool()) - static_cast<int>(bb.toBool());
  }
  // When either side is a number and both convert to one, the comparison is numeric. If one side
  // is non-numeric text, such as 'abc', the text comparison below is used.
  if (IsNumberLike(a) || IsNumberLike(b)) {
    bool okA = false, okB = false;
    const double x = a.toDouble(&okA), y = b.toDouble(&okB);
    if (okA && okB) {
      // Two qint64 values compare exactly, since values above 2^53 lose precision as doubles.
      if (a.metaType().id() == QMetaType::LongLong && b.metaType().id() == QMetaType::LongLong) {
        const qint64 i = a.toLongLong(), j = b.toLongLong();
        return i < j ? -1 : i > j ? 1 : 0;
      }
      return x < y ? -1 : x > y ? 1 : 0;
    }
  }
  // The fallback is a case-insensitive text comparison, so 'abc' equals 'ABC'.
  const int c = a.toString().compare(b.toString(), Qt::CaseInsensitive);
  return c < 0 ? -1 : c > 0 ? 1 : 0;
}

}  // namespace

FilterExpression FilterExpression::Parse(const QString& text) {
  FilterExpression expression;
  FilterParser(text, expression).Run();
  return expression;
}

QStringList FilterExpression::FieldNames() const { return names_; }

bool FilterExpression::Matches(const std::function<QVariant(int)>& value) const {
  // Each call evaluates the tree afresh through the value function; nothing is cached between
  // rows.
  return root_ < 0 || Eval(root_, value);
}

bool FilterExpression::Eval(int index, const std::function<QVariant(int)>& value) const {
  const Node& node = nodes_[static_cast<std::size_t>(index)];
  switch (node.op) {
    case Op::Or:
      // OR and AND stop at the first child that decides the result, so later children may not be
      // evaluated.
      for (const int child : node.children)
        if (Eval(child, value)) return true;
      return false;
    case Op::And:
      for (const int child : node.children)
        if (!Eval(child, value)) return false;
      return true;
    case Op::Not: return !Eval(node.left, value);
    default: break;
  }
  const auto get = [&](const Operand& o) { return o.field >= 0 ? value(o.field) : o.literal; };
  const QVariant a = get(node.a);
  // IsNull is decided before the right operand is read, which it does not have.
  if (node.op == Op::IsNull) return a.isNull() != node.negate;
  const QVariant b = get(node.b);
  // A null on either side fails every other test, the negated ones included: "A <> 1" and "A NOT
  // LIKE 'x'" both exclude rows where A is null.
  if (a.isNull() || b.isNull()) return false;
  if (node.op == Op::Like) return LikeMatches(a.toString(), b.toString()) != node.negate;
  bool comparable = false;
  const int c = Compare(a, b, comparable);
  // Values that cannot be ordered fail both "=" and "<>".
  if (!comparable) return false;
  switch (node.op) {
    case Op::Equal: return c == 0;
    case Op::NotEqual: return c != 0;
    case Op::Less: return c < 0;
    case Op::Greater: return c > 0;
    case Op::LessEqual: return c <= 0;
    case Op::GreaterEqual: return c >= 0;
    default: return false;
  }
}

bool LikeMatches(const QString& text, const QString& pattern) {
  // Greedy matching with one backtrack point: the last wildcard seen.
  qsizetype t = 0, p = 0, starP = -1, starT = 0;
  // Worked case, text "abcbd" and pattern "a*bd": 'a' matches; '*' records the pattern position
  // after it and text position 1; 'b' matches, 'd' fails against 'c', so the match resumes one
  // character later from the recorded point, and then "bd" matches to the end. Only '*' and '%'
  // are wildcards; every other character, '?' and '_' included, matches itself without regard to
  // case.
  while (t < text.size()) {
    if (p < pattern.size() && (pattern[p] == u'*' || pattern[p] == u'%')) {
      starP = ++p;
      starT = t;
    } else if (p < pattern.size() &&
               pattern[p].toCaseFolded() == text[t].toCaseFolded()) {
      ++p;
      ++t;
    } else if (starP >= 0) {
      p = starP;
      t = ++starT;
    } else {
      return false;
    }
  }
  while (p < pattern.size() && (pattern[p] == u'*' || pattern[p] == u'%')) ++p;
  return p == pattern.size();
}

}  // namespace ks::db
