#pragma once
// The clock that defaults such as "now" come from. Tests fix it; everything else reads the system.
#include <functional>

#include "core/model/Enums.h"

namespace ks {

// Local date and time as days since 30 December 1899.
TDateTime NowDateTime();

// Replaces the clock of the current thread while it lives (tests).
class ScopedFixedClock {
 public:
  explicit ScopedFixedClock(TDateTime now);
  ~ScopedFixedClock();
  ScopedFixedClock(const ScopedFixedClock&) = delete;
  ScopedFixedClock& operator=(const ScopedFixedClock&) = delete;

 private:
  bool hadFixed_;
  TDateTime previous_;
};

// The date-time of a calendar date and time of day.
TDateTime EncodeDateTime(int year, int month, int day, int hour = 0, int minute = 0,
                         int second = 0, int millisecond = 0);

}  // namespace ks
