#pragma once
// Dates and times: the calendar arithmetic of the date-time number (days since 30 December 1899,
// the fraction the time of day) and its text forms.
#include <cstdint>
#include <string>
#include <string_view>

#include "core/model/Enums.h"
#include "core/text/FormatSettings.h"

namespace ks {

// Proleptic Gregorian calendar. Days since 30 December 1899 of a civil date, without checks.
std::int64_t DaysFromCivil(int year, int month, int day);
// The civil date of a day number.
void CivilFromDays(std::int64_t days, int& year, int& month, int& day);
bool IsLeapYear(int year);
// 28 to 31; 0 for a month outside 1 to 12.
int DaysInMonth(int year, int month);

// The date-time numbers of 1 January 0001 and the day after 31 December 9999: the range that
// decodes and shows.
inline constexpr TDateTime kMinDateTime = -693593.0;
inline constexpr TDateTime kEndDateTime = 2958466.0;

// A date in years 1 to 9999; fails (leaving `date` alone) for anything else.
bool TryEncodeDate(int year, int month, int day, TDateTime& date);
// The same; raises "Invalid argument to date encode".
TDateTime EncodeDate(int year, int month, int day);
// The fraction of a day; hour 0-23, minute and second 0-59, millisecond 0-999.
bool TryEncodeTime(int hour, int minute, int second, int millisecond, TDateTime& time);
// The same; raises "Invalid argument to time encode".
TDateTime EncodeTime(int hour, int minute, int second, int millisecond);

struct TDateTimeParts {
  int Year = 0, Month = 0, Day = 0;
  int Hour = 0, Minute = 0, Second = 0, Millisecond = 0;
};

// The date plus the time; before the epoch the time still counts forward from midnight, so
// 29 December 1899 06:00 is -1.25.
bool TryEncodeDateTime(const TDateTimeParts& parts, TDateTime& value);
// The same; raises "'Y/M/D H:N:S.Z' is not a valid date and time" with the parts as given.
TDateTime EncodeDateTime(const TDateTimeParts& parts,
                         const TFormatSettings& settings = *CurrentFormatSettings());
// The parts, rounded to the millisecond. Fails for NaN, infinities and values outside
// kMinDateTime to kEndDateTime.
bool TryDecodeDateTime(TDateTime value, TDateTimeParts& parts);
// The same; raises "'FloatToStr(value)' is not a valid date and time".
TDateTimeParts DecodeDateTime(TDateTime value);
// 1 for Sunday to 7 for Saturday (30 December 1899 was a Saturday).
int DayOfWeek(TDateTime value);

// The value through a format. Specifiers (letters in any case; a run counts only the same
// letter in the same case):
//   c        the short date, then a space and the long time unless the time is midnight
//   d dd     day of month (dd with a leading zero); ddd dddd short and long day name;
//            ddddd the short date format; dddddd the long date format
//   m mm     month (mm with a leading zero); mmm mmmm short and long month name. Directly
//            after an h or hh (no other letter between) m and mm are minutes.
//   yy yyyy  two-digit and four-digit year (y is yy, yyy is yyyy)
//   h hh     hour (12-hour when an am/pm specifier follows before the next h)
//   n nn     minute;  s ss second;  z zzz millisecond (zzz with leading zeros)
//   t tt     the short and long time format
//   am/pm a/p  "am"/"pm" or "a"/"p" in the letter case written; ampm the settings' AM and PM texts
//   aaa aaaa   short and long day name
//   / :      the settings' date and time separators
//   'x' "x"  literal text
// Any other character is copied. An empty format is "c". Formats nest two levels deep (a short
// date format holding "c" shows nothing for it). Values outside the decodable range raise
// "'FloatToStr(value)' is not a valid date and time" when a specifier needs the date or time.
std::u16string FormatDateTime(std::u16string_view format, TDateTime value,
                              const TFormatSettings& settings = *CurrentFormatSettings());
// "c": the short date always (also for the date 0, 30 December 1899), then a space and the long
// time unless the time is exactly midnight.
std::u16string DateTimeToStr(TDateTime value,
                             const TFormatSettings& settings = *CurrentFormatSettings());
// The short date format.
std::u16string DateToStr(TDateTime value,
                         const TFormatSettings& settings = *CurrentFormatSettings());
// The long time format.
std::u16string TimeToStr(TDateTime value,
                         const TFormatSettings& settings = *CurrentFormatSettings());

// Reading date and time texts. A date is two or three numbers separated by the date separator,
// in the order of the short date format (day-month-year, month-day-year or year-month-day; two
// numbers are day and month of the current year); a year of one or two digits lands in the
// window of TwoDigitYearCenturyWindow. A time is hour, then optionally ":" minute, ":" second
// and a decimal fraction of the second, with "AM"/"PM" or the settings' texts before or after
// it (then the hour must be 1 to 12). Spaces may stand around every number and separator.
// The settings' forms are tried first, then the invariant ones; nothing may be left over.
bool TryStrToDate(std::u16string_view text, TDateTime& value,
                  const TFormatSettings& settings = *CurrentFormatSettings());
bool TryStrToTime(std::u16string_view text, TDateTime& value,
                  const TFormatSettings& settings = *CurrentFormatSettings());
// A date optionally followed by a time, or a time alone (date 0).
bool TryStrToDateTime(std::u16string_view text, TDateTime& value,
                      const TFormatSettings& settings = *CurrentFormatSettings());
// The same; they raise "'text' is not a valid date", "... valid time" and
// "... valid date and time".
TDateTime StrToDate(std::u16string_view text,
                    const TFormatSettings& settings = *CurrentFormatSettings());
TDateTime StrToTime(std::u16string_view text,
                    const TFormatSettings& settings = *CurrentFormatSettings());
TDateTime StrToDateTime(std::u16string_view text,
                        const TFormatSettings& settings = *CurrentFormatSettings());

}  // namespace ks
