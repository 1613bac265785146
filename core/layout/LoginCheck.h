#pragma once
// The player's start-up login, without its dialog: whether one is needed, and the checking of
// each attempt against the project's list of accepted entries, one per line: "user,password"
// for user logins, the user alone for authentication codes. Spaces are removed from the attempt
// and from every entry before they are compared, case-sensitively. The third failed attempt
// closes the dialog and the player ends.
#include <string>
#include <string_view>
#include <vector>

#include "core/model/Enums.h"

namespace ks {

inline constexpr int kLoginAttempts = 3;

// Needed only for a user or authentication login with at least one entry that is not blank.
bool LoginRequired(TSecurityType type, std::u16string_view acceptedList);

enum class TLoginOutcome {
  Ignored,   // no user name given, or the login is already over: nothing happens
  Accepted,  // the dialog closes and the player goes on
  Rejected,  // the error message is shown and the dialog stays
  Closed,    // the error message is shown and the dialog closes: the player ends
};

class TLoginCheck {
 public:
  TLoginCheck(TSecurityType type, std::u16string_view acceptedList);

  // The password field is shown for user logins only.
  bool AsksPassword() const { return type_ == stUser; }

  TLoginOutcome Attempt(std::u16string_view user, std::u16string_view password);
  void Cancel() { over_ = true; }

  bool Over() const { return over_; }
  bool Accepted() const { return accepted_; }
  int Failures() const { return failures_; }

 private:
  TSecurityType type_;
  std::vector<std::u16string> entries_;  // spaces removed; blank entries dropped
  int failures_ = 0;
  bool accepted_ = false;
  bool over_ = false;
};

}  // namespace ks
