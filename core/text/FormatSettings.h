#pragma once
// The settings that the text forms of numbers, dates and times follow (separators, date and time
// formats, month and day names), the process's current settings, and the conversion error that
// the strict text-to-value conversions raise.
#include <array>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>

namespace ks {

struct TFormatSettings {
  char16_t DecimalSeparator = u'.';
  char16_t ThousandSeparator = u',';
  // A separator of 0 is left out where a format asks for it.
  char16_t DateSeparator = u'/';
  char16_t TimeSeparator = u':';
  // Formats in the FormatDateTime notation. The short date format also decides the order in
  // which a date text is read (the first of d, m and y).
  std::u16string ShortDateFormat;
  std::u16string LongDateFormat;
  std::u16string ShortTimeFormat;
  std::u16string LongTimeFormat;
  std::u16string TimeAMString;
  std::u16string TimePMString;
  std::array<std::u16string, 12> ShortMonthNames;
  std::array<std::u16string, 12> LongMonthNames;
  // Sunday first.
  std::array<std::u16string, 7> ShortDayNames;
  std::array<std::u16string, 7> LongDayNames;
  // A two-digit year read from text lands in the hundred years that start this many years
  // before the current one (50 in 2024: 74 is 1974, 73 is 2073). 0: the current century.
  int TwoDigitYearCenturyWindow = 50;

  // English (United States), the default of the process: "M/d/yyyy", "dddd, MMMM d, yyyy",
  // "h:mm AMPM", "h:mm:ss AMPM" with "AM" and "PM", '.' decimal and ',' thousand separators.
  static TFormatSettings EnglishUS();
  // The fixed form every machine reads, whatever its own settings: "MM/dd/yyyy",
  // "dddd, dd MMMM yyyy", "HH:mm", "HH:mm:ss", '.' decimal separator, English names.
  static TFormatSettings Invariant();
};

// The settings of the process (English (United States) until SetCurrentFormatSettings).
// Thread-safe; a thread sees a change at its next call. Every conversion that takes settings
// defaults to `*CurrentFormatSettings()`, which stays alive until that call returns.
std::shared_ptr<const TFormatSettings> CurrentFormatSettings();
void SetCurrentFormatSettings(TFormatSettings settings);

// A text that does not convert, or an argument that builds no date or time. The message is the
// one users see, e.g. "'abc' is not a valid integer value".
class TConvertError : public std::runtime_error {
 public:
  explicit TConvertError(std::u16string message);
  const std::u16string& Message() const noexcept { return message_; }

 private:
  std::u16string message_;
};

// "'" + text + "'" + tail, thrown as a TConvertError.
[[noreturn]] void ThrowInvalidText(std::u16string_view text, std::u16string_view tail);

}  // namespace ks
