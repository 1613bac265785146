#include "core/layout/LoginCheck.h"

#include <algorithm>

#include "core/records/ChartData.h"

namespace ks {
namespace {

std::u16string WithoutSpaces(std::u16string_view text) {
  std::u16string out;
  out.reserve(text.size());
  for (char16_t c : text)
    if (c != u' ') out.push_back(c);
  return out;
}

// The entries that anyone could match. A blank line matches nothing: otherwise a user name of
// spaces alone would pass an authentication login whose list has an empty line.
std::vector<std::u16string> AcceptedEntries(std::u16string_view list) {
  std::vector<std::u16string> entries;
  for (std::u16string_view line : SplitLines(list)) {
    std::u16string entry = WithoutSpaces(line);
    if (!entry.empty()) entries.push_back(std::move(entry));
  }
  return entries;
}

bool UsesLogin(TSecurityType type) { return type == stUser || type == stAuthentication; }

}  // namespace

bool LoginRequired(TSecurityType type, std::u16string_view acceptedList) {
  return UsesLogin(type) && !AcceptedEntries(acceptedList).empty();
}

TLoginCheck::TLoginCheck(TSecurityType type, std::u16string_view acceptedList)
    : type_(type), entries_(AcceptedEntries(acceptedList)) {}

TLoginOutcome TLoginCheck::Attempt(std::u16string_view user, std::u16string_view password) {
  // A user name of spaces alone counts as none, as spaces never count.
  std::u16string attempt = WithoutSpaces(user);
  if (over_ || attempt.empty()) return TLoginOutcome::Ignored;
  if (AsksPassword()) attempt += u',' + WithoutSpaces(password);

  if (std::find(entries_.begin(), entries_.end(), attempt) != entries_.end()) {
    accepted_ = over_ = true;
    return TLoginOutcome::Accepted;
  }
  if (++failures_ < kLoginAttempts) return TLoginOutcome::Rejected;
  over_ = true;
  return TLoginOutcome::Closed;
}

}  // namespace ks
