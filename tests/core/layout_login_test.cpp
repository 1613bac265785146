/*
 * Checks LoginRequired and TLoginCheck. LoginRequired tells whether a security type and its list
 * of entries call for a login. TLoginCheck matches each typed attempt against the entries, and
 * failures, success and cancelling end its session.
 */
#include <gtest/gtest.h>

#include "core/layout/LoginCheck.h"

namespace ks {
namespace {

using O = TLoginOutcome;

// A login is required only with a type other than stNone and at least one entry that is not blank.
TEST(LoginCheck, WhenALoginIsNeeded) {
  const struct {
    TSecurityType type;
    std::u16string_view list;
    bool required;
  } cases[] = {
      {stNone, u"UserName,Marigold", false},
      {stUser, u"", false},
      {stAuthentication, u"", false},
      {stUser, u"\r\n   \r\n", false},  // blank lines are no entries
      {stUser, u"UserName,Marigold", true},
      {stAuthentication, u"\r\nCODE7", true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << int(c.type) << " " << c.list.size());
    EXPECT_EQ(LoginRequired(c.type, c.list), c.required);
  }
}

TEST(LoginCheck, SingleAttempts) {
  // Entries are split on line feeds, with or without a carriage return. A user entry is a name and
  // a password separated by a comma.
  constexpr std::u16string_view users = u"UserName , Marigold\r\nbob,secret\nCarol,\n";
  // An authentication entry is a code alone. Blanks inside it are dropped, so the entry AB 12
  // matches a typed AB12.
  constexpr std::u16string_view codes = u"AB 12\r\n\r\nxyz";
  const struct {
    const char* what;
    TSecurityType type;
    std::u16string_view list, user, password;
    O outcome;
  } cases[] = {
      {"blanks around the comma in the entry", stUser, users, u"UserName", u"Marigold", O::Accepted},
      {"blanks inside the typed names", stUser, users, u" User Name", u"Mari gold ", O::Accepted},
      {"letter case differs", stUser, users, u"username", u"Marigold", O::Rejected},
      {"wrong password", stUser, users, u"UserName", u"marigold", O::Rejected},
      {"entry after a bare line feed", stUser, users, u"bob", u"secret", O::Accepted},
      {"an entry with an empty password", stUser, users, u"Carol", u"", O::Accepted},
      {"whole entry typed as the user", stUser, users, u"bob,secret", u"", O::Rejected},
      {"empty user is no attempt", stUser, users, u"", u"Marigold", O::Ignored},
      {"a user of spaces is no attempt", stUser, users, u"   ", u"x", O::Ignored},
      {"code with its inner blank removed", stAuthentication, codes, u"AB12", u"", O::Accepted},
      {"code matched whatever the hidden password holds", stAuthentication, codes, u"xyz",
       u"secret", O::Accepted},
      {"code in the wrong case", stAuthentication, codes, u"ab12", u"", O::Rejected},
      {"a blank line admits no blank code", stAuthentication, codes, u" ", u"", O::Ignored},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    TLoginCheck check(c.type, c.list);
    // Blanks are removed from the typed user and password before an exact, case-sensitive
    // comparison. A user left empty is Ignored rather than Rejected.
    EXPECT_EQ(check.Attempt(c.user, c.password), c.outcome);
    EXPECT_EQ(check.Accepted(), c.outcome == O::Accepted);
  }
}

// Only Rejected attempts count as failures. The third returns Closed, and later attempts are
// Ignored even when they are right.
TEST(LoginCheck, ThirdFailureClosesAndNothingCountsAfter) {
  TLoginCheck check(stUser, u"UserName,Marigold");
  EXPECT_TRUE(check.AsksPassword());
  EXPECT_EQ(check.Attempt(u"a", u"1"), O::Rejected);
  EXPECT_EQ(check.Attempt(u"", u"1"), O::Ignored);  // an empty user is not a failure
  EXPECT_EQ(check.Attempt(u"b", u"2"), O::Rejected);
  EXPECT_FALSE(check.Over());
  EXPECT_EQ(check.Attempt(u"c", u"3"), O::Closed);
  EXPECT_EQ(check.Failures(), 3);
  EXPECT_TRUE(check.Over());
  EXPECT_EQ(check.Attempt(u"UserName", u"Marigold"), O::Ignored);
  EXPECT_FALSE(check.Accepted());
}

// A success after two failures ends the check, and Cancel ends it with nothing accepted.
// AsksPassword is false for authentication codes, which ignore the password.
TEST(LoginCheck, RightAfterTwoFailuresOrCancelled) {
  TLoginCheck check(stAuthentication, u"CODE7");
  EXPECT_FALSE(check.AsksPassword());
  EXPECT_EQ(check.Attempt(u"code7", u""), O::Rejected);
  EXPECT_EQ(check.Attempt(u"CODE", u""), O::Rejected);
  EXPECT_EQ(check.Attempt(u"CODE 7", u""), O::Accepted);
  EXPECT_TRUE(check.Over());

  TLoginCheck cancelled(stAuthentication, u"CODE7");
  cancelled.Cancel();
  EXPECT_TRUE(cancelled.Over());
  EXPECT_EQ(cancelled.Attempt(u"CODE7", u""), O::Ignored);
  EXPECT_FALSE(cancelled.Accepted());
}

}  // namespace
}  // namespace ks
