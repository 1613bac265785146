// The filter text: parsing and evaluation on one row, and the malformed texts it refuses.
#include <gtest/gtest.h>

#include <QDate>
#include <QMap>

#include "db/Filter.h"

namespace ks::db {
namespace {

// Eval parses the text and evaluates it on one fixed row. The row's keys are lower case, so each
// field name the expression reports is lowered before lookup, and "QTY" or "City Name" still find
// their values. A name missing from the row gives an invalid QVariant, the same value the null
// note field holds.
bool Eval(const QString& text) {
  const QMap<QString, QVariant> row{{"name", "O'Brien"}, {"qty", qint64(12)}, {"price", 2.5},
                                    {"born", QDate(1980, 2, 3)}, {"active", true},
                                    {"note", QVariant()}, {"city name", "Paris"}};
  const FilterExpression e = FilterExpression::Parse(text);
  const QStringList names = e.FieldNames();
  // Matches asks for values by index into FieldNames, so the lambda maps each index back to its
  // name and then to the row.
  return e.Matches([&](int i) { return row.value(names[i].toLower()); });
}

TEST(Filter, Evaluates) {
  struct Case {
    const char* text;
    bool expected;
  };
  const Case cases[] = {
      {"", true},
      {"qty = 12", true},
      {"qty <> 12", false},
      {"qty > 11.5 AND qty <= 12", true},
      {"qty < 12 OR price >= 2.5", true},
      {"NOT (qty = 12)", false},
      {"name = 'o''brien'", true},       // doubled quote; text without regard to case
      {"name = \"O'Brien\"", true},
      {"name LIKE 'o*'", true},
      {"name LIKE '%brien'", true},
      {"name LIKE '*bri*'", true},
      {"name NOT LIKE '*x*'", true},
      {"name LIKE 'brien'", false},
      {"born = #1980-02-03#", true},
      {"born > '1979-12-31'", true},
      {"active = TRUE", true},
      {"active = 0", false},
      {"note IS NULL", true},
      {"note = NULL", true},
      {"note <> NULL", false},
      {"note = 'x' OR note <> 'x'", false},  // comparisons with null are false
      {"[city name] = 'paris'", true},
      {"(qty = 1 OR (qty = 12 AND (price = 2.5)))", true},
      {"qty = 12 and price = 3 or name like 'O*'", true},  // AND binds tighter
      {"qty = '12'", true},
      {"qty = -12", false},
      {"price = 2.5e0", true},
  };
  // Each case's text is streamed into the failure message, so a failing check names the case.
  for (const Case& c : cases) EXPECT_EQ(Eval(c.text), c.expected) << c.text;
}

TEST(Filter, RefusesMalformedText) {
  const char* bad[] = {"qty =", "= 12", "qty = 'open", "(qty = 1", "qty = 1)", "qty 12",
                       "qty = 1 AND", "OR qty = 1", "born = #1980", "[name = 1", "qty ! 1",
                       "note IS 5", "name NOT = 1", "born = #not a date#"};
  for (const char* text : bad) EXPECT_THROW(FilterExpression::Parse(text), FilterError) << text;
  // Taken alone, "a=1" parses. A thousand nested parentheses must still be refused with
  // FilterError, so nesting depth has a limit.
  EXPECT_THROW(FilterExpression::Parse(QString(1000, u'(') + "a=1" + QString(1000, u')')),
               FilterError);
}

// A long chain of terms evaluates without nesting a call per term.
TEST(Filter, LongChains) {
  QString text = "qty = 12";
  // The terms alternate " OR qty = 0" (even i) and " AND qty > 1" (odd i). Because AND binds
  // tighter, this reads as qty = 12 OR (qty = 0 AND qty > 1) OR …, and the first term alone makes
  // the whole text true.
  for (int i = 0; i < 200000; ++i) text += i % 2 ? " AND qty > 1" : " OR qty = 0";
  EXPECT_TRUE(Eval(text));
}

TEST(Filter, LikePatterns) {
  // Both * and % match any run of characters, including an empty one, so "" matches "%".
  EXPECT_TRUE(LikeMatches("Smith", "S*h"));
  EXPECT_TRUE(LikeMatches("Smith", "*"));
  EXPECT_TRUE(LikeMatches("", "%"));
  EXPECT_TRUE(LikeMatches("aXbXc", "a*b*c"));
  EXPECT_FALSE(LikeMatches("abc", "a*d"));
  // The pattern must cover the whole text: "Smit" leaves the trailing h unmatched.
  EXPECT_FALSE(LikeMatches("Smith", "Smit"));
}

}  // namespace
}  // namespace ks::db
