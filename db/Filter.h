#pragma once
// Row filters in the filter text users write on tables: comparisons (= <> < > <= >=) of a
// field with a value or another field, LIKE with '*' or '%' standing for any run of characters,
// IS [NOT] NULL, AND, OR, NOT and parentheses. Values are numbers, 'quoted text' (a quote inside
// doubled), #dates#, NULL, TRUE and FALSE; field names may be written in [brackets]. Text
// compares without regard to case. A comparison with a null value is false.
#include <QString>
#include <QStringList>
#include <QVariant>
#include <functional>
#include <stdexcept>
#include <vector>

namespace ks::db {

class FilterError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class FilterExpression {
 public:
  // An empty text (or only blanks) matches every row. Raises FilterError for a malformed text.
  static FilterExpression Parse(const QString& text);

  bool IsEmpty() const { return nodes_.empty(); }
  // The field names the expression reads, as written.
  QStringList FieldNames() const;
  // `value` gives a field's value in the row by the index of the name in FieldNames().
  bool Matches(const std::function<QVariant(int)>& value) const;

  enum class Op { Or, And, Not, Equal, NotEqual, Less, Greater, LessEqual, GreaterEqual, Like,
                  IsNull };
  struct Operand {
    int field = -1;  // index into the names, or -1 for a literal
    QVariant literal;
  };
  struct Node {
    Op op;
    int left = -1, right = -1;  // the child node of Not
    std::vector<int> children;  // the terms of And and Or, flat so long chains nest no deeper
    Operand a, b;               // operands of comparisons
    bool negate = false;        // NOT LIKE, IS NOT NULL
  };

 private:
  friend class FilterParser;
  bool Eval(int node, const std::function<QVariant(int)>& value) const;
  std::vector<Node> nodes_;
  QStringList names_;
  int root_ = -1;
};

// '*' and '%' match any run of characters, everything else itself without regard to case.
bool LikeMatches(const QString& text, const QString& pattern);

}  // namespace ks::db
