/*
 * Converts between TDateTime values (days since 30 December 1899, with the time of day as the
 * fraction) and calendar parts or text. Day numbers map to civil dates through an era-based
 * calendar formula. TDateTimeWriter walks a FormatDateTime format, decodes the value only when a
 * specifier needs it, and expands a format named inside a format one level deep. TDateTimeScanner
 * reads dates in the order of the settings' short date format. Each Try function returns false on
 * bad input and its plain counterpart throws; the text parsers try the given settings, then the
 * invariant ones.
 */
#include "core/text/DateFormat.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "core/model/Clock.h"
#include "core/text/NumberFormat.h"
#include "core/text/Utf.h"

namespace ks {

namespace {

constexpr std::int64_t kMsPerDay = 86400000;
// 1 January 1970 in days since 30 December 1899.
constexpr std::int64_t kUnixEpochDay = 25569;
constexpr std::int64_t kLastDay = 2958465;   // 31 December 9999

const TFormatSettings& InvariantSettings() {
  static const TFormatSettings settings = TFormatSettings::Invariant();
  return settings;
}

// The day number and the milliseconds since that day's midnight, the time rounded to the
// millisecond (a time that rounds to midnight moves to the next day).
bool SplitDateTime(TDateTime value, std::int64_t& day, std::int64_t& ms) {
  if (!std::isfinite(value)) return false;
  const double whole = std::trunc(value);
  if (whole < kMinDateTime || whole >= kEndDateTime) return false;
  day = static_cast<std::int64_t>(whole);
  // fabs makes the time positive for negative values, whose fraction counts away from zero: -1.25
  // is day -1 at 06:00.
  ms = static_cast<std::int64_t>(RoundToEven(std::fabs(value - whole) * kMsPerDay));
  // Example: 0.9999999999 gives 86399999.99 ms, which rounds to 86400000, so the value becomes the
  // next day at 00:00:00.000.
  if (ms >= kMsPerDay) {
    ms -= kMsPerDay;
    ++day;
  }
  // The check comes after the rounding, since a time that rounds to midnight on the last day moves
  // past it.
  return day <= kLastDay;
}

void FillParts(std::int64_t day, std::int64_t ms, TDateTimeParts& parts) {
  CivilFromDays(day, parts.Year, parts.Month, parts.Day);
  parts.Hour = static_cast<int>(ms / 3600000);
  parts.Minute = static_cast<int>(ms / 60000 % 60);
  parts.Second = static_cast<int>(ms / 1000 % 60);
  parts.Millisecond = static_cast<int>(ms % 1000);
}

[[noreturn]] void ThrowInvalidDateTime(TDateTime value) {
  ThrowInvalidText(FloatToStr(value), u" is not a valid date and time");
}

int WeekDay(std::int64_t day) {
  // Day 0 is a Saturday; adding 7 before the second % keeps negative days in 0 to 6, and the
  // result runs from 1 for Sunday to 7 for Saturday.
  const int dow = static_cast<int>(((day % 7) + 7) % 7);  // 0 for Saturday
  return dow == 0 ? 7 : dow;
}

void AppendNumber(std::u16string& out, int value, int width) {
  char buffer[16];
  const auto r = std::to_chars(buffer, buffer + sizeof buffer, value);
  // Zeros pad up to `width`, so minute 5 with width 2 gives 05, while width 1 leaves a number
  // unpadded.
  for (int pad = width - static_cast<int>(r.ptr - buffer); pad > 0; --pad) out += u'0';
  for (const char* p = buffer; p != r.ptr; ++p) out += static_cast<char16_t>(*p);
}

bool StartsWithNoCase(std::u16string_view text, std::size_t at, std::u16string_view word) {
  // An empty word never matches, so an empty AM or PM string in the settings is passed over rather
  // than matching everywhere.
  return !word.empty() && text.size() - at >= word.size() &&
         SameText(text.substr(at, word.size()), word);
}

// Writes a value through FormatDateTime formats; decodes the value only when a specifier needs it.
class TDateTimeWriter {
 public:
  TDateTimeWriter(TDateTime value, const TFormatSettings& settings, std::u16string& out)
      : value_(value), settings_(settings), out_(out) {}

  void Append(std::u16string_view format) {
    // The level limits nesting: a format named inside the format (ddddd, t, c) is expanded, but
    // one named inside that is skipped, so settings that refer to themselves cannot recurse
    // without end.
    if (level_ >= 2) return;
    ++level_;
    char16_t lastToken = u' ';
    bool twelveHour = false;
    std::size_t i = 0;
    const std::size_t n = format.size();
    while (i < n) {
      const char16_t starter = format[i++];
      // Letters are compared in upper case, but runLength counts repeats of the exact starter
      // character, so 'Mm' is two runs of one.
      char16_t token = starter >= u'a' && starter <= u'z' ? starter - 32 : starter;
      if (token >= u'A' && token <= u'Z') {
        // In hh:mm the ':' is not a letter and leaves lastToken at H, so the mm that follows
        // becomes minutes.
        if (token == u'M' && lastToken == u'H') token = u'N';
        lastToken = token;
      }
      auto runLength = [&] {
        int count = 1;
        while (i < n && format[i] == starter) ++i, ++count;
        return count;
      };
      switch (token) {
        case u'Y': {
          const int count = runLength();
          // One or two y give the year mod 100 padded to 2 digits; three or more give 4 digits.
          if (count <= 2) AppendNumber(out_, Parts().Year % 100, 2);
          else AppendNumber(out_, Parts().Year, 4);
          break;
        }
        case u'M': {
          const int count = runLength();
          const int month = Parts().Month;
          if (count <= 2) AppendNumber(out_, month, count);
          else out_ += (count == 3 ? settings_.ShortMonthNames : settings_.LongMonthNames)[month - 1];
          break;
        }
        case u'D': {
          const int count = runLength();
          if (count <= 2) AppendNumber(out_, Parts().Day, count);
          else if (count == 3) out_ += settings_.ShortDayNames[WeekDayOfValue() - 1];
          else if (count == 4) out_ += settings_.LongDayNames[WeekDayOfValue() - 1];
          else Append(count == 5 ? settings_.ShortDateFormat : settings_.LongDateFormat);
          break;
        }
        case u'H': {
          const int count = runLength();
          // Once set, twelveHour stays on for later hours in the same format; hour 0 shows as 12
          // and 13 to 23 as 1 to 11.
          if (HasAmPmBeforeNextHour(format, i)) twelveHour = true;
          int hour = Parts().Hour;
          if (twelveHour) hour = hour == 0 ? 12 : (hour > 12 ? hour - 12 : hour);
          AppendNumber(out_, hour, std::min(count, 2));
          break;
        }
        case u'N':
          AppendNumber(out_, Parts().Minute, std::min(runLength(), 2));
          break;
        case u'S':
          AppendNumber(out_, Parts().Second, std::min(runLength(), 2));
          break;
        case u'Z':
          AppendNumber(out_, Parts().Millisecond, std::min(runLength(), 3));
          break;
        case u'T':
          Append(runLength() == 1 ? settings_.ShortTimeFormat : settings_.LongTimeFormat);
          break;
        case u'A': {
          const std::size_t at = i - 1;
          if (StartsWithNoCase(format, at, u"am/pm")) {
            // The case stays as written in the format: 'AM/pm' gives 'AM' before noon and 'pm'
            // after, taking two characters at offset 0 or offset 3.
            out_ += format.substr(Parts().Hour >= 12 ? at + 3 : at, 2);
            i = at + 5;
            twelveHour = true;
          } else if (StartsWithNoCase(format, at, u"a/p")) {
            out_ += format[Parts().Hour >= 12 ? at + 2 : at];
            i = at + 3;
            twelveHour = true;
          } else if (StartsWithNoCase(format, at, u"ampm")) {
            out_ += Parts().Hour < 12 ? settings_.TimeAMString : settings_.TimePMString;
            i = at + 4;
            twelveHour = true;
          } else if (StartsWithNoCase(format, at, u"aaaa")) {
            out_ += settings_.LongDayNames[WeekDayOfValue() - 1];
            i = at + 4;
          } else if (StartsWithNoCase(format, at, u"aaa")) {
            out_ += settings_.ShortDayNames[WeekDayOfValue() - 1];
            i = at + 3;
          } else {
            // A lone a that starts none of these words is copied as written.
            out_ += starter;
          }
          break;
        }
        case u'C': {
          runLength();
          Append(settings_.ShortDateFormat);
          const TDateTimeParts& p = Parts();
          // c shows the time only when the value is not exactly midnight.
          if (p.Hour != 0 || p.Minute != 0 || p.Second != 0 || p.Millisecond != 0) {
            out_ += u' ';
            Append(settings_.LongTimeFormat);
          }
          break;
        }
        case u'/':
          // A separator of 0 in the settings writes nothing.
          if (settings_.DateSeparator != 0) out_ += settings_.DateSeparator;
          break;
        case u':':
          if (settings_.TimeSeparator != 0) out_ += settings_.TimeSeparator;
          break;
        case u'\'':
        case u'"': {
          // Quoted text is copied without its quotes; an unclosed quote runs to the end of the
          // format.
          const std::size_t close = format.find(starter, i);
          const std::size_t end = close == std::u16string_view::npos ? n : close;
          out_ += format.substr(i, end - i);
          i = end < n ? end + 1 : n;
          break;
        }
        default:
          out_ += starter;
          break;
      }
    }
    --level_;
  }

 private:
  const TDateTimeParts& Parts() {
    if (!decoded_) {
      std::int64_t ms = 0;
      // Decoding waits for the first specifier that needs a part, so a format of literal text
      // never fails on a value that cannot be decoded.
      if (!SplitDateTime(value_, day_, ms)) ThrowInvalidDateTime(value_);
      FillParts(day_, ms, parts_);
      decoded_ = true;
    }
    return parts_;
  }

  int WeekDayOfValue() {
    Parts();
    return WeekDay(day_);
  }

  // An hour shows on the 12-hour clock when an am/pm specifier comes before the next hour
  // specifier; quoted text does not count for the am/pm.
  static bool HasAmPmBeforeNextHour(std::u16string_view format, std::size_t i) {
    // Example: in 'h:nn am/pm' the am/pm comes before any further h, so that hour is shown on the
    // 12-hour clock.
    bool quoted = false;
    for (; i < format.size(); ++i) {
      const char16_t c = format[i];
      if (c == u'h' || c == u'H') return false;
      if (c == u'\'' || c == u'"') quoted = !quoted;
      if (!quoted && (c == u'a' || c == u'A'))
        return StartsWithNoCase(format, i, u"am/pm") || StartsWithNoCase(format, i, u"a/p") ||
               StartsWithNoCase(format, i, u"ampm");
    }
    return false;
  }

  TDateTime value_;
  const TFormatSettings& settings_;
  std::u16string& out_;
  int level_ = 0;
  bool decoded_ = false;
  std::int64_t day_ = 0;
  TDateTimeParts parts_;
};

// Reads date and time texts: numbers, separators and words, each after optional spaces.
class TDateTimeScanner {
 public:
  TDateTimeScanner(std::u16string_view text, const TFormatSettings& settings)
      : text_(text), settings_(settings) {}

  bool AtEnd() const { return pos_ == text_.size(); }

  bool ScanDate(TDateTime& date) {
    int n1, n2, n3, l1, l2, l3;
    // Two numbers with one separator between them are required; a third number after another
    // separator is the year.
    if (!(Number(n1, l1) && Char(settings_.DateSeparator) && Number(n2, l2))) return false;
    int year, month, day;
    // Example: with the short date format 'dd/mm/yyyy' and separator '/', the order is D, so
    // '3/4/2024' reads as 3 April 2024.
    const char order = DateOrder(settings_.ShortDateFormat);
    if (Char(settings_.DateSeparator)) {
      if (!Number(n3, l3)) return false;
      int yearLength;
      if (order == 'Y') {
        year = n1, yearLength = l1, month = n2, day = n3;
      } else {
        year = n3, yearLength = l3;
        month = order == 'D' ? n2 : n1;
        day = order == 'D' ? n1 : n2;
      }
      // Only a year written with one or two digits goes through the century window; '0024' keeps
      // its four digits and stays year 24.
      if (yearLength <= 2) year = ExpandTwoDigitYear(year);
    } else {
      // Without a year the current year is used, and a year-first order then still reads the two
      // numbers as month and day.
      year = CurrentYear();
      month = order == 'D' ? n2 : n1;
      day = order == 'D' ? n1 : n2;
    }
    Blanks();
    return TryEncodeDate(year, month, day, date);
  }

  bool ScanTime(TDateTime& time) {
    // AM or PM may come before the hour or, checked again below, after the whole time.
    int base = AmPm();
    int hour, minute = 0, second = 0, ms = 0, length;
    if (!Number(hour, length)) return false;
    if (Char(settings_.TimeSeparator)) {
      if (!Number(minute, length)) return false;
      if (Char(settings_.TimeSeparator)) {
        if (!Number(second, length)) return false;
        // Seconds may carry a fraction after the decimal separator, read as milliseconds.
        if (Char(settings_.DecimalSeparator) && !Fraction(ms)) return false;
      }
    }
    if (base < 0) base = AmPm();
    if (base >= 0) {
      // With AM or PM the hour must be 1 to 12; hour % 12 + base turns 12 AM into 0 and leaves 12
      // PM at 12.
      if (hour == 0 || hour > 12) return false;
      hour = hour % 12 + base;
    }
    Blanks();
    return TryEncodeTime(hour, minute, second, ms, time);
  }

 private:
  void Blanks() {
    while (pos_ < text_.size() && text_[pos_] == u' ') ++pos_;
  }

  bool Number(int& value, int& length) {
    Blanks();
    const std::size_t start = pos_;
    value = 0;
    while (pos_ < text_.size() && text_[pos_] >= u'0' && text_[pos_] <= u'9') {
      // Clamping at 100000 keeps a long run of digits from overflowing, and any value over 9999
      // then fails.
      value = std::min(value * 10 + (text_[pos_] - u'0'), 100000);
      ++pos_;
    }
    length = static_cast<int>(pos_ - start);
    return length > 0 && value <= 9999;
  }

  // The digits of a fraction of a second, read as milliseconds (".5" is 500).
  bool Fraction(int& ms) {
    const std::size_t start = pos_;
    ms = 0;
    for (; pos_ < text_.size() && text_[pos_] >= u'0' && text_[pos_] <= u'9'; ++pos_)
      if (pos_ - start < 3) ms = ms * 10 + (text_[pos_] - u'0');
    for (std::size_t k = pos_ - start; k < 3; ++k) ms *= 10;
    return pos_ > start;
  }

  bool Char(char16_t c) {
    Blanks();
    if (c == 0 || pos_ >= text_.size() || text_[pos_] != c) return false;
    ++pos_;
    return true;
  }

  bool Word(std::u16string_view word) {
    Blanks();
    if (!StartsWithNoCase(text_, pos_, word)) return false;
    pos_ += word.size();
    return true;
  }

  // 0 after an AM word, 12 after a PM word, -1 when neither comes next.
  int AmPm() {
    if (Word(settings_.TimeAMString) || Word(u"AM")) return 0;
    if (Word(settings_.TimePMString) || Word(u"PM")) return 12;
    return -1;
  }

  // 'D', 'M' or 'Y': the first of them in the short date format, outside quotes.
  static char DateOrder(std::u16string_view format) {
    for (std::size_t i = 0; i < format.size(); ++i) {
      const char16_t c = format[i];
      if (c == u'\'' || c == u'"') {
        const std::size_t close = format.find(c, i + 1);
        if (close == std::u16string_view::npos) break;
        i = close;
      } else if (c == u'd' || c == u'D') {
        return 'D';
      } else if (c == u'm' || c == u'M') {
        return 'M';
      } else if (c == u'y' || c == u'Y') {
        return 'Y';
      }
    }
    // M is the order used when the format holds none of the three letters.
    return 'M';
  }

  static int CurrentYear() { return DecodeDateTime(NowDateTime()).Year; }

  // Example: window 50 in 2024 gives base 1974; 30 becomes 1930, which is below base, so it
  // becomes 2030, while 80 becomes 1980. With window 0 the year goes into the current year's
  // century.
  int ExpandTwoDigitYear(int year) const {
    const int window = settings_.TwoDigitYearCenturyWindow;
    const int base = CurrentYear() - window;
    year += base / 100 * 100;
    if (window > 0 && year < base) year += 100;
    return year;
  }

  std::u16string_view text_;
  const TFormatSettings& settings_;
  std::size_t pos_ = 0;
};

bool ParseDate(std::u16string_view text, const TFormatSettings& settings, TDateTime& value) {
  TDateTimeScanner scanner(text, settings);
  TDateTime date = 0;
  // The whole text must be consumed, so trailing characters make the parse fail.
  if (!scanner.ScanDate(date) || !scanner.AtEnd()) return false;
  value = date;
  return true;
}

bool ParseTime(std::u16string_view text, const TFormatSettings& settings, TDateTime& value) {
  TDateTimeScanner scanner(text, settings);
  TDateTime time = 0;
  if (!scanner.ScanTime(time) || !scanner.AtEnd()) return false;
  value = time;
  return true;
}

bool ParseDateTime(std::u16string_view text, const TFormatSettings& settings, TDateTime& value) {
  TDateTimeScanner scanner(text, settings);
  TDateTime date = 0, time = 0;
  if (scanner.ScanDate(date) && (scanner.AtEnd() || (scanner.ScanTime(time) && scanner.AtEnd()))) {
    // Negative dates count their time away from zero, so the time is subtracted, matching
    // SplitDateTime.
    value = date >= 0 ? date + time : date - time;
    return true;
  }
  // A text that does not read as a date, with or without a time, is tried as a time alone, on day
  // 0.
  return ParseTime(text, settings, value);
}

// Tries the settings' forms, then the invariant ones.
template <class Parse>
bool ParseEitherForm(Parse parse, std::u16string_view text, const TFormatSettings& settings,
                     TDateTime& value) {
  return parse(text, settings, value) || parse(text, InvariantSettings(), value);
}

}  // namespace

std::int64_t DaysFromCivil(int year, int month, int day) {
  // Counting years from March puts February last, so the leap day needs no special case; January
  // and February count with the previous year.
  const std::int64_t y = static_cast<std::int64_t>(year) - (month <= 2 ? 1 : 0);
  const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
  const std::int64_t yearOfEra = y - era * 400;
  // Example: 1 March gives (153*0+2)/5 = 0, and 1 April gives (153*1+2)/5 = 31.
  const std::int64_t dayOfYear = (153 * (month + (month > 2 ? -3 : 9)) + 2) / 5 + day - 1;
  const std::int64_t dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
  // Subtracting 719468 counts days from 1 January 1970, and kUnixEpochDay moves the count to days
  // from 30 December 1899.
  return era * 146097 + dayOfEra - 719468 + kUnixEpochDay;
}

void CivilFromDays(std::int64_t days, int& year, int& month, int& day) {
  const std::int64_t z = days - kUnixEpochDay + 719468;
  const std::int64_t era = (z >= 0 ? z : z - 146096) / 146097;
  const std::int64_t dayOfEra = z - era * 146097;
  // The correction terms remove the leap days of the 4-, 100- and 400-year cycles, so dayOfEra 0
  // to 146096 maps to yearOfEra 0 to 399.
  const std::int64_t yearOfEra =
      (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
  const std::int64_t dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
  const std::int64_t mp = (5 * dayOfYear + 2) / 153;
  day = static_cast<int>(dayOfYear - (153 * mp + 2) / 5 + 1);
  // mp counts months from March: 0 to 9 are March to December, and 10 and 11 are January and
  // February of the next year.
  month = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
  year = static_cast<int>(yearOfEra + era * 400 + (month <= 2 ? 1 : 0));
}

bool IsLeapYear(int year) { return year % 4 == 0 && (year % 100 != 0 || year % 400 == 0); }

int DaysInMonth(int year, int month) {
  static constexpr int kDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  if (month < 1 || month > 12) return 0;
  return month == 2 && IsLeapYear(year) ? 29 : kDays[month - 1];
}

bool TryEncodeDate(int year, int month, int day, TDateTime& date) {
  // DaysInMonth returns 0 for a month outside 1 to 12, so the day check rejects such a month too.
  if (year < 1 || year > 9999 || day < 1 || day > DaysInMonth(year, month)) return false;
  date = static_cast<TDateTime>(DaysFromCivil(year, month, day));
  return true;
}

TDateTime EncodeDate(int year, int month, int day) {
  TDateTime date = 0;
  if (!TryEncodeDate(year, month, day, date)) throw TConvertError(u"Invalid argument to date encode");
  return date;
}

bool TryEncodeTime(int hour, int minute, int second, int millisecond, TDateTime& time) {
  if (hour < 0 || hour > 23 || minute < 0 || minute > 59 || second < 0 || second > 59 ||
      millisecond < 0 || millisecond > 999)
    return false;
  // Example: 12:00:00.000 gives 43200000 / 86400000 = 0.5.
  time = (hour * 3600000.0 + minute * 60000.0 + second * 1000.0 + millisecond) / kMsPerDay;
  return true;
}

TDateTime EncodeTime(int hour, int minute, int second, int millisecond) {
  TDateTime time = 0;
  if (!TryEncodeTime(hour, minute, second, millisecond, time))
    throw TConvertError(u"Invalid argument to time encode");
  return time;
}

bool TryEncodeDateTime(const TDateTimeParts& parts, TDateTime& value) {
  TDateTime date = 0, time = 0;
  if (!TryEncodeDate(parts.Year, parts.Month, parts.Day, date) ||
      !TryEncodeTime(parts.Hour, parts.Minute, parts.Second, parts.Millisecond, time))
    return false;
  value = date >= 0 ? date + time : date - time;
  return true;
}

TDateTime EncodeDateTime(const TDateTimeParts& parts, const TFormatSettings& settings) {
  TDateTime value = 0;
  if (TryEncodeDateTime(parts, value)) return value;
  std::u16string text;
  // The parts are shown as given, with the settings' separators: for example 2023/2/30 0:0:0.0
  // with a slash, a colon and a dot.
  auto add = [&](int number, char16_t separator) {
    AppendNumber(text, number, 1);
    if (separator != 0) text += separator;
  };
  add(parts.Year, settings.DateSeparator);
  add(parts.Month, settings.DateSeparator);
  add(parts.Day, u' ');
  add(parts.Hour, settings.TimeSeparator);
  add(parts.Minute, settings.TimeSeparator);
  add(parts.Second, settings.DecimalSeparator);
  add(parts.Millisecond, 0);
  ThrowInvalidText(text, u" is not a valid date and time");
}

bool TryDecodeDateTime(TDateTime value, TDateTimeParts& parts) {
  std::int64_t day = 0, ms = 0;
  if (!SplitDateTime(value, day, ms)) return false;
  FillParts(day, ms, parts);
  return true;
}

TDateTimeParts DecodeDateTime(TDateTime value) {
  TDateTimeParts parts;
  if (!TryDecodeDateTime(value, parts)) ThrowInvalidDateTime(value);
  return parts;
}

int DayOfWeek(TDateTime value) {
  std::int64_t day = 0, ms = 0;
  if (!SplitDateTime(value, day, ms)) ThrowInvalidDateTime(value);
  return WeekDay(day);
}

std::u16string FormatDateTime(std::u16string_view format, TDateTime value,
                              const TFormatSettings& settings) {
  std::u16string out;
  out.reserve(format.size() + 16);
  TDateTimeWriter writer(value, settings, out);
  // An empty format is treated as c.
  writer.Append(format.empty() ? std::u16string_view(u"c") : format);
  return out;
}

std::u16string DateTimeToStr(TDateTime value, const TFormatSettings& settings) {
  return FormatDateTime(u"c", value, settings);
}

std::u16string DateToStr(TDateTime value, const TFormatSettings& settings) {
  // ddddd expands to the short date format and tt to the long time format.
  return FormatDateTime(u"ddddd", value, settings);
}

std::u16string TimeToStr(TDateTime value, const TFormatSettings& settings) {
  return FormatDateTime(u"tt", value, settings);
}

bool TryStrToDate(std::u16string_view text, TDateTime& value, const TFormatSettings& settings) {
  return ParseEitherForm(ParseDate, text, settings, value);
}

bool TryStrToTime(std::u16string_view text, TDateTime& value, const TFormatSettings& settings) {
  return ParseEitherForm(ParseTime, text, settings, value);
}

bool TryStrToDateTime(std::u16string_view text, TDateTime& value,
                      const TFormatSettings& settings) {
  return ParseEitherForm(ParseDateTime, text, settings, value);
}

TDateTime StrToDate(std::u16string_view text, const TFormatSettings& settings) {
  TDateTime value = 0;
  if (!TryStrToDate(text, value, settings)) ThrowInvalidText(text, u" is not a valid date");
  return value;
}

TDateTime StrToTime(std::u16string_view text, const TFormatSettings& settings) {
  TDateTime value = 0;
  if (!TryStrToTime(text, value, settings)) ThrowInvalidText(text, u" is not a valid time");
  return value;
}

TDateTime StrToDateTime(std::u16string_view text, const TFormatSettings& settings) {
  TDateTime value = 0;
  if (!TryStrToDateTime(text, value, settings))
    ThrowInvalidText(text, u" is not a valid date and time");
  return value;
}

}  // namespace ks
