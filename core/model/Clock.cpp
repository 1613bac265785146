/*
 * Turns calendar dates into day counts from 30 December 1899 and reads the local time, unless a
 * ScopedFixedClock on the same thread has fixed it. The fixed value lives in thread-local state;
 * each guard saves the state it replaces and restores it when destroyed, so guards nest and must
 * end in reverse order of creation.
 */
#include "core/model/Clock.h"

#include <chrono>
#include <ctime>

#include "core/text/DateFormat.h"

namespace ks {

namespace {

thread_local bool t_fixed = false;
thread_local TDateTime t_fixedNow = 0;

}  // namespace

TDateTime EncodeDateTime(int year, int month, int day, int hour, int minute, int second,
                         int millisecond) {
  // The time of day as a fraction of a day: 18:00 is 64800000 ms / 86400000 = 0.75.
  const double time = (hour * 3600000.0 + minute * 60000.0 + second * 1000.0 + millisecond) /
                      86400000.0;
  const long long days = DaysFromCivil(year, month, day);
  // Before the epoch the fraction still counts forward from midnight: -1.25 is 29 Dec 1899 06:00.
  return days >= 0 ? days + time : days - time;
}

TDateTime NowDateTime() {
  if (t_fixed) return t_fixedNow;
  using namespace std::chrono;
  const auto now = system_clock::now();
  const std::time_t seconds = system_clock::to_time_t(now);
  std::tm local{};
  localtime_r(&seconds, &local);
  const int ms = static_cast<int>(duration_cast<milliseconds>(now.time_since_epoch()).count() % 1000);
  return EncodeDateTime(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour,
                        local.tm_min, local.tm_sec, ms);
}

ScopedFixedClock::ScopedFixedClock(TDateTime now) : hadFixed_(t_fixed), previous_(t_fixedNow) {
  t_fixed = true;
  t_fixedNow = now;
}

ScopedFixedClock::~ScopedFixedClock() {
  t_fixed = hadFixed_;
  t_fixedNow = previous_;
}

}  // namespace ks
