// Filling parameters into SQL text safely, splitting scripts, and running each statement.
#include <gtest/gtest.h>

#include <QMap>

#include "DbFixture.h"
#include "db/DataSet.h"
#include "db/SqlParams.h"

namespace ks::db {
namespace {

using test::SqliteDb;

// The names are the map's keys, so they come in sorted order. The callback returns each value with
// "Edit1" as its source, and the source appears in error messages. When given, asked records each
// name the filler requested.
SqlText Fill(const QString& sql, const QMap<QString, QString>& values, QStringList* asked = nullptr) {
  const QStringList names = values.keys();
  return FillSqlParams(sql, names, [&](int i, QString&) -> std::optional<SqlParamValue> {
    if (asked) asked->append(names[i]);
    return SqlParamValue{values.value(names[i]), "Edit1"};
  });
}

TEST(SqlParams, Substitution) {
  struct Case {
    const char* sql;
    QMap<QString, QString> values;
    const char* expected;
    QVariantList binds;
  };
  // Inside single quotes, a parameter that is the whole literal becomes ? with its value bound.
  // Part of a literal, like ':P%', is inlined with quotes doubled. In double quotes the " is
  // doubled. Unquoted values must be numbers and are trimmed.
  const Case cases[] = {
      // Used twice; the whole literal is bound.
      {"SELECT * FROM t WHERE a = ':CITY' OR b = ':CITY'", {{":CITY", "Paris"}},
       "SELECT * FROM t WHERE a = ? OR b = ?", {"Paris", "Paris"}},
      {"SELECT * FROM t WHERE a = ':CITY'", {{":CITY", ""}}, "SELECT * FROM t WHERE a = ?", {""}},
      // Longest name first; inserted text is not scanned again.
      {"SELECT :ID2, :ID FROM t", {{":ID", "1"}, {":ID2", ":ID"}}, "", {}},
      {"SELECT :ID2, :ID FROM t", {{":ID", "1"}, {":ID2", "2"}}, "SELECT 2, 1 FROM t", {}},
      {"SELECT * FROM t WHERE n LIKE ':P%'", {{":P", "it's"}},
       "SELECT * FROM t WHERE n LIKE 'it''s%'", {}},
      {"SELECT \"col :P\" FROM t", {{":P", "a\"b"}}, "SELECT \"col a\"\"b\" FROM t", {}},
      {"SELECT * FROM t LIMIT :N", {{":N", " 10 "}}, "SELECT * FROM t LIMIT 10", {}},
      // A negative number after a minus does not become a comment.
      {"SELECT 5-:N AND x", {{":N", "-2.5e3"}}, "SELECT 5- -2.5e3 AND x", {}},
      // Comments are left alone: a value there could end the comment.
      {"SELECT 1 -- :N\n, :N", {{":N", "3"}}, "SELECT 1 -- :N\n, 3", {}},
      {"SELECT /* ':N' */ :N", {{":N", "3"}}, "SELECT /* ':N' */ 3", {}},
      {"SELECT 'it''s :N'", {{":N", "x'y"}}, "SELECT 'it''s x''y'", {}},
  };
  for (const Case& c : cases) {
    const SqlText out = Fill(c.sql, c.values);
    // An empty expected string marks a case that must be refused.
    if (*c.expected == 0) {
      EXPECT_FALSE(out.ok) << c.sql;
      continue;
    }
    EXPECT_TRUE(out.ok) << c.sql << ": " << out.error.toStdString();
    EXPECT_EQ(out.sql, QString(c.expected)) << c.sql;
    EXPECT_EQ(out.binds, c.binds) << c.sql;
  }
}

TEST(SqlParams, OnlyNumbersOutsideQuotes) {
  // Each value is refused where no quotes surround it, including the empty string, "1e", hex and a
  // leading "--". The error names the parameter and the value's source.
  for (const char* value : {"x", "1; DROP TABLE t", "1 OR 1=1", "", "1e", "0x10", "--1"}) {
    const SqlText out = Fill("SELECT * FROM t WHERE id = :ID", {{":ID", value}});
    EXPECT_FALSE(out.ok) << value;
    EXPECT_EQ(out.error, "SQLParameter \":ID\": The value is not a number. \"Edit1\"");
  }
}

TEST(SqlParams, UnusedParametersAreNotAsked) {
  QStringList asked;
  // :B fails when asked, and the empty name is never valid. Only :A appears in the SQL, so only
  // index 0 is asked, and :B's failure never runs.
  const QStringList names{":A", ":B", ""};
  bool failedAsked = false;
  const SqlText out = FillSqlParams("SELECT :A", names, [&](int i, QString& error) -> std::optional<SqlParamValue> {
    asked.append(names[i]);
    if (i == 1) {
      failedAsked = true;
      error = "missing object";
      return std::nullopt;
    }
    return SqlParamValue{"5", "x"};
  });
  EXPECT_TRUE(out.ok);
  EXPECT_EQ(out.sql, "SELECT 5");
  EXPECT_EQ(asked, QStringList{":A"});
  EXPECT_FALSE(failedAsked);
  // When a used parameter's callback fails, its error text becomes the result's error unchanged.
  const SqlText failed = FillSqlParams("SELECT :B", names, [](int, QString& error) -> std::optional<SqlParamValue> {
    error = "missing object";
    return std::nullopt;
  });
  EXPECT_FALSE(failed.ok);
  EXPECT_EQ(failed.error, "missing object");
}

TEST(SqlParams, SplitsStatements) {
  // Empty statements and a comment-only piece are dropped, and each piece is trimmed. Semicolons
  // inside quotes or a block comment do not split, and a comment before d stays with it.
  EXPECT_EQ(SplitSqlStatements("a; b ;;c;  -- only a comment\n; 'x;y'; \"p;q\"; /* ; */ d"),
            (QStringList{"a", "b", "c", "'x;y'", "\"p;q\"", "/* ; */ d"}));
  EXPECT_EQ(SplitSqlStatements("  "), QStringList{});
}

TEST(SqlParams, InjectionLeavesTheTableAndFindsNothing) {
  SqliteDb db;
  db.Exec("CREATE TABLE t (name TEXT)");
  db.Exec("INSERT INTO t VALUES ('a'), ('b')");
  const QString hostile = "x'; DROP TABLE t; --";
  // In the first query the whole literal is bound; in the LIKE query the value is inlined with its
  // quote doubled. Either way nothing matches, and the matching DELETE removes nothing.
  for (const char* sql : {"SELECT * FROM t WHERE name = ':NAME'",
                          "SELECT * FROM t WHERE name LIKE ':NAME%'"}) {
    const SqlText text = Fill(sql, {{":NAME", hostile}});
    ASSERT_TRUE(text.ok);
    DataSet ds(db.Name());
    ds.SetSql(text.sql, text.binds);
    ds.Open();
    EXPECT_EQ(ds.RecordCount(), 0) << sql;
    EXPECT_EQ(ExecuteSqlScript(db.Db(), Fill(QString(sql).replace("SELECT *", "DELETE"),
                                            {{":NAME", hostile}})).ok,
              true);
    EXPECT_EQ(db.Scalar("SELECT COUNT(*) FROM t").toInt(), 2) << sql;
  }
  // Without quotes the hostile value counts as a number parameter and is refused.
  EXPECT_FALSE(Fill("SELECT * FROM t WHERE name = :NAME", {{":NAME", hostile}}).ok);
}

TEST(SqlParams, ScriptsRunEveryStatementOrReportTheFailure) {
  SqliteDb db;
  // The one bound value 1 goes to the ? in the second statement, so the sum is 1 + 2 = 3.
  const SqlText script{true, "CREATE TABLE a (x INTEGER); INSERT INTO a VALUES (?); "
                             "INSERT INTO a VALUES (2)", {QVariant(1)}, {}};
  const ExecResult ok = ExecuteSqlScript(db.Db(), script);
  EXPECT_TRUE(ok.ok) << ok.error.toStdString();
  EXPECT_EQ(db.Scalar("SELECT SUM(x) FROM a").toInt(), 3);

  const SqlText bad{true, "INSERT INTO a VALUES (5); INSERT INTO nosuch VALUES (1); "
                          "INSERT INTO a VALUES (6)", {}, {}};
  const ExecResult failed = ExecuteSqlScript(db.Db(), bad);
  EXPECT_FALSE(failed.ok);
  // failedStatement counts from zero, so 1 is the insert into nosuch.
  EXPECT_EQ(failed.failedStatement, 1);
  EXPECT_FALSE(failed.error.isEmpty());
  // The sum stays 3, so neither 5 nor 6 remains: the whole script runs as one unit.
  EXPECT_EQ(db.Scalar("SELECT SUM(x) FROM a").toInt(), 3);  // the first one rolled back
}

}  // namespace
}  // namespace ks::db
