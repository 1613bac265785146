/*
 * Tests text conversion of numbers and dates: the general float form, strict integer and float
 * parsing, FormatFloat pictures, round-to-even and checked int32 conversion, day-number date
 * arithmetic, FormatDateTime specifiers, the default date and time texts, date parsing, and the
 * process-wide current settings. Most checks run under explicit US, invariant or comma settings
 * built once at startup. Each Try function returns false and leaves its output unchanged on bad
 * input, while its throwing partner raises TConvertError. ConvertMessage catches that error and
 * returns its text for comparison.
 */
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <limits>
#include <string>
#include <thread>

#include "core/model/Clock.h"
#include "core/text/Format.h"
#include "core/text/Utf.h"

namespace ks {
namespace {

constexpr double kInf = std::numeric_limits<double>::infinity();
const double kNaN = std::numeric_limits<double>::quiet_NaN();

const TFormatSettings kUS = TFormatSettings::EnglishUS();
const TFormatSettings kInvariant = TFormatSettings::Invariant();

// Day-month-year settings with a comma decimal separator and a dot for thousands and dates.
TFormatSettings CommaSettings() {
  // Starts from the invariant settings and changes only the separators and the short date order,
  // so the results differ from the US ones in both numbers and dates.
  TFormatSettings s = TFormatSettings::Invariant();
  s.DecimalSeparator = u',';
  s.ThousandSeparator = u'.';
  s.DateSeparator = u'.';
  s.ShortDateFormat = u"dd.MM.yyyy";
  return s;
}
const TFormatSettings kComma = CommaSettings();

// The message of the TConvertError that `body` throws, or "no error".
template <class F>
std::string ConvertMessage(F&& body) {
  // Returns what() from a TConvertError, and checks that the UTF-16 Message() matches it.
  // Returning "no error" turns a missing throw into a visible mismatch. Any other exception type
  // passes through.
  try {
    body();
  } catch (const TConvertError& e) {
    EXPECT_EQ(ToUtf8(e.Message()), e.what());
    return e.what();
  }
  return "no error";
}

// The general form uses 15 significant digits. It stays fixed up to 15 integer digits and down to
// 0.0001; otherwise it uses E with no plus sign or leading zeros. 999999999999999.9 rounds to
// 1000000000000000, which has 16 integer digits, so it becomes 1E15. 12345678901234.25 keeps 15
// digits, and the dropped 5 rounds away from zero to .3.
TEST(FormatNumber, FloatToStrGeneralForm) {
  const struct {
    double value;
    const char16_t* text;
  } cases[] = {
      {0.0, u"0"},
      {-0.0, u"0"},
      {1.0, u"1"},
      {-1.5, u"-1.5"},
      {0.1, u"0.1"},
      {0.1 + 0.2, u"0.3"},  // 15 digits hide the binary error
      {1.0 / 3.0, u"0.333333333333333"},
      {2.0 / 3.0, u"0.666666666666667"},
      {100.0, u"100"},
      {123.456, u"123.456"},
      // Fixed notation up to 15 integer digits.
      {1e14, u"100000000000000"},
      {999999999999999.0, u"999999999999999"},
      {1e15, u"1E15"},
      {999999999999999.9, u"1E15"},  // rounds up into the exponent form
      {1e20, u"1E20"},
      {-2.5e20, u"-2.5E20"},
      {123456789012345678.0, u"1.23456789012346E17"},
      // Down to 0.0001 in fixed notation.
      {0.0001, u"0.0001"},
      {0.00012345, u"0.00012345"},
      {0.00001, u"1E-5"},
      {1.5e-7, u"1.5E-7"},
      // Exact ties at the 16th digit round away from zero, not to even.
      {1234567890123445.0, u"1.23456789012345E15"},
      {12345678901234.25, u"12345678901234.3"},
      {-12345678901234.25, u"-12345678901234.3"},
      {std::numeric_limits<double>::max(), u"1.79769313486232E308"},
      {std::numeric_limits<double>::denorm_min(), u"4.94065645841247E-324"},
      {kNaN, u"NAN"},
      {kInf, u"INF"},
      {-kInf, u"-INF"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(ToUtf8(FloatToStr(c.value, kUS)), ToUtf8(c.text)) << c.value;
  EXPECT_EQ(ToUtf8(FloatToStr(-1.5e-7, kComma)), "-1,5E-7");
  // The comma settings change only the decimal mark; the general form never adds thousand groups.
  EXPECT_EQ(ToUtf8(FloatToStr(1234.5, kComma)), "1234,5");  // no grouping
  // The most negative 64-bit value prints in full.
  EXPECT_EQ(ToUtf8(IntToStr(INT64_MIN)), "-9223372036854775808");
  EXPECT_EQ(ToUtf8(IntToStr(42)), "42");
}

// Leading spaces are allowed, but trailing spaces and tabs are not. $, 0x and x mark hex, and hex
// up to eight digits wraps into 32 bits, so $FFFFFFFF is -1 and $80000000 is INT_MIN. Decimal text
// outside the int32 range fails, as does a nine-digit hex value.
TEST(ConvertText, StrToIntIsStrict) {
  const struct {
    const char16_t* text;
    std::int32_t value;
  } good[] = {
      {u"0", 0},           {u"123", 123},         {u"-123", -123},
      {u"+7", 7},          {u"   42", 42},        {u"007", 7},
      {u"2147483647", INT_MAX}, {u"-2147483648", INT_MIN},
      {u"$1F", 31},        {u"0x1F", 31},         {u"0X1f", 31},
      {u"x1f", 31},        {u"-$1F", -31},        {u"$FFFFFFFF", -1},
      {u"$80000000", INT_MIN}, {u"-$80000000", INT_MIN},
  };
  for (const auto& c : good) {
    // 99 is a sentinel: a success must overwrite it, and a failure must leave it.
    std::int32_t value = 99;
    EXPECT_TRUE(TryStrToInt(c.text, value)) << ToUtf8(c.text);
    EXPECT_EQ(value, c.value) << ToUtf8(c.text);
  }
  const char16_t* bad[] = {u"",   u" ",    u"abc", u"12 ", u"1 2",        u"12a",
                           u"1.0", u"1e3", u"+-1", u"- 5", u"\t1",        u"2147483648",
                           u"-2147483649", u"99999999999999999999", u"$", u"0x",
                           u"$100000000", u"$G", u"\uFF11"};
  for (const char16_t* text : bad) {
    std::int32_t value = 99;
    EXPECT_FALSE(TryStrToInt(text, value)) << ToUtf8(text);
    EXPECT_EQ(value, 99) << "a failed conversion leaves the value alone";
  }
  EXPECT_EQ(StrToInt(u"-17"), -17);
  // The message quotes the input text as given.
  EXPECT_EQ(ConvertMessage([] { StrToInt(u"abc"); }), "'abc' is not a valid integer value");
}

// The settings' decimal mark and the invariant '.' are both accepted. An underflow such as 1e-400
// becomes 0, but an overflow such as 1e400 fails. Thousand groups, hex, a lone '.', a missing
// exponent and "-NAN" are rejected. "1,5" fails under US settings, where a comma is not the
// decimal mark.
TEST(ConvertText, StrToFloatIsStrictAndReadsTheInvariantForm) {
  const struct {
    const char16_t* text;
    const TFormatSettings* settings;
    double value;
  } good[] = {
      {u"1.5", &kUS, 1.5},
      {u"  -2.5e3  ", &kUS, -2500.0},
      {u"1E-5", &kUS, 1e-5},
      {u"1e+2", &kUS, 100.0},
      {u".5", &kUS, 0.5},
      {u"5.", &kUS, 5.0},
      {u"+1", &kUS, 1.0},
      {u"0012.50", &kUS, 12.5},
      {u"1e-400", &kUS, 0.0},  // too small: zero
      {u"1,5", &kComma, 1.5},
      {u"1,5e2", &kComma, 150.0},
      {u"1.5", &kComma, 1.5},  // written elsewhere with the invariant point
      {u"inf", &kUS, kInf},
      {u"-INF", &kUS, -kInf},
  };
  for (const auto& c : good) {
    double value = 99;
    EXPECT_TRUE(TryStrToFloat(c.text, value, *c.settings)) << ToUtf8(c.text);
    EXPECT_EQ(value, c.value) << ToUtf8(c.text);
  }
  const char16_t* bad[] = {u"",    u"abc", u"1.5x", u"1,5", u"1e",  u"e5",    u".",
                           u"1.2.3", u"1e400", u"--1", u"1 000", u"1,000.5", u"0x10", u"-NAN"};
  for (const char16_t* text : bad) {
    double value = 99;
    EXPECT_FALSE(TryStrToFloat(text, value, kUS)) << ToUtf8(text);
    EXPECT_EQ(value, 99);
  }
  double nan = 0;
  // Unsigned NaN parses, though it cannot be compared with EXPECT_EQ.
  EXPECT_TRUE(TryStrToFloat(u"NaN", nan, kUS));
  EXPECT_TRUE(std::isnan(nan));
  EXPECT_EQ(ConvertMessage([] { StrToFloat(u"x", kUS); }), "'x' is not a valid floating point value");

  // What FloatToStr writes reads back, with either separator.
  for (double v : {0.1, -123.456, 1e-5, 1.5e300, 4.94065645841247e-324, 999999999999999.0}) {
    for (const TFormatSettings* s : {&kUS, &kComma}) {
      // The 15-digit form is enough to read back the same doubles, including the smallest
      // denormal, under both separators.
      EXPECT_EQ(StrToFloat(FloatToStr(v, *s), *s), v) << v;
    }
  }
}

// An empty format falls back to the general form. '#' drops zero digits, so 0 under "#.##" shows
// nothing. ';' splits positive, negative and zero sections, and an empty negative section (";;")
// uses the positive one with a minus.
TEST(FormatNumber, FormatFloatPictures) {
  // The four columns: 1234, -1234, 0.5, 0.
  const struct {
    const char16_t* format;
    const char16_t* shown[4];
  } table[] = {
      {u"", {u"1234", u"-1234", u"0.5", u"0"}},
      {u"0", {u"1234", u"-1234", u"1", u"0"}},
      {u"0.00", {u"1234.00", u"-1234.00", u"0.50", u"0.00"}},
      {u"#.##", {u"1234", u"-1234", u".5", u""}},
      {u"#,##0.00", {u"1,234.00", u"-1,234.00", u"0.50", u"0.00"}},
      {u"#,##0.00;(#,##0.00)", {u"1,234.00", u"(1,234.00)", u"0.50", u"0.00"}},
      {u"#,##0.00;;Zero", {u"1,234.00", u"-1,234.00", u"0.50", u"Zero"}},
      {u"0.000E+00", {u"1.234E+03", u"-1.234E+03", u"5.000E-01", u"0.000E+00"}},
      {u"#.###E-0", {u"1.234E3", u"-1.234E3", u"5E-1", u"0E0"}},
  };
  // The four column values, in the same order as each shown[] row.
  const double values[4] = {1234, -1234, 0.5, 0};
  for (const auto& row : table)
    for (int k = 0; k < 4; ++k)
      EXPECT_EQ(ToUtf8(FormatFloat(row.format, values[k], kUS)), ToUtf8(row.shown[k]))
          << ToUtf8(row.format) << " " << values[k];

  // Rounding uses the 15-digit decimal form, so 1.005 is stored just below 1.005 in binary yet
  // prints as "1.005" and rounds to 1.01. Without a zero section, -0.4 takes the negative section,
  // giving "(0)". In "0-0", 12345 puts its extra leading digits in the first group, giving
  // "1234-5". Quoted text passes through, and a ';' inside quotes does not split sections.
  const struct {
    const char16_t* format;
    double value;
    const char16_t* shown;
  } cases[] = {
      // Halves round away from zero, on the value as FloatToStr shows it.
      {u"0", 2.5, u"3"},
      {u"0", -2.5, u"-3"},
      {u"0.00", 0.125, u"0.13"},
      {u"0.00", 1.005, u"1.01"},
      {u"0.00", 2.675, u"2.68"},
      {u"0.0", 0.95, u"1.0"},
      {u"0", 999.5, u"1000"},
      // Values that round to zero never show "-0" and take the zero section.
      {u"0", -0.4, u"0"},
      {u"0.0", -0.04, u"0.0"},
      {u"0;(0);zero", -0.4, u"zero"},
      {u"0;(0)", -0.4, u"(0)"},
      // Placement of digits, groups and literals.
      {u"#,##0", 1234567, u"1,234,567"},
      {u"#,##0", 999, u"999"},
      {u"#,##0.00", -1234567.891, u"-1,234,567.89"},
      {u"#,##0.##", 1000.5, u"1,000.5"},
      {u"0.###", 1.05, u"1.05"},
      {u"0.##", 1, u"1"},
      {u"000", 7, u"007"},
      {u"00-00", 1234, u"12-34"},
      {u"0-0", 12345, u"1234-5"},
      {u"\"$\"#,##0.00", -1234.5, u"-$1,234.50"},
      {u"'x;y'0", 5, u"x;y5"},
      {u"0 \"kg\"", 12, u"12 kg"},
      {u"0.00E+00", 1e-10, u"1.00E-10"},
      {u"0.0e-00", 12345, u"1.2e04"},
      {u"00.00E+0", 1234, u"12.34E+2"},
      {u"0E", 5, u"5E"},  // no sign: a literal E
      {u"0.000", 1e-20, u"0.000"},
      {u"0", 123456789012345678.0, u"123456789012346000"},
      {u"0", 1e20, u"1E20"},  // too long for a fixed picture
      {u"0.00", kNaN, u"NAN"},
      {u"0.00", -kInf, u"-INF"},
  };
  // Each case runs under US settings with the value given in its row.
  for (const auto& c : cases)
    EXPECT_EQ(ToUtf8(FormatFloat(c.format, c.value, kUS)), ToUtf8(c.shown))
        << ToUtf8(c.format) << " " << c.value;
  // The comma settings swap both marks in a picture: '.' groups thousands and ',' marks decimals.
  EXPECT_EQ(ToUtf8(FormatFloat(u"#,##0.00", 1234.5, kComma)), "1.234,50");
}

// Exact halves round to the even neighbour. 4503599627370497 (2^52 + 1) and 1e300 are already
// whole and must stay unchanged.
TEST(ConvertNumber, RoundToEvenAndCheckedInt32) {
  const struct {
    double value, rounded;
  } cases[] = {{2.5, 2},   {3.5, 4},   {-2.5, -2}, {-3.5, -4}, {0.5, 0},   {1.5, 2},
               {2.4, 2},   {2.6, 3},   {-2.6, -3}, {1e300, 1e300}, {4503599627370497.0, 4503599627370497.0}};
  for (const auto& c : cases) EXPECT_EQ(RoundToEven(c.value), c.rounded) << c.value;
  EXPECT_TRUE(std::isnan(RoundToEven(kNaN)));

  const struct {
    double value;
    bool ok;
    std::int32_t result;
  } ints[] = {{2.5, true, 2},
              {-3.5, true, -4},
              {2147483647.4, true, INT_MAX},
              {2147483647.5, false, 0},  // rounds to 2147483648
              {-2147483648.5, true, INT_MIN},
              {-2147483649.0, false, 0},
              {3e10, false, 0},
              {kNaN, false, 0},
              {kInf, false, 0},
              {-kInf, false, 0}};
  for (const auto& c : ints) {
    // 77 is a sentinel that failures must leave in place.
    std::int32_t result = 77;
    EXPECT_EQ(TryFloatToInt32(c.value, result), c.ok) << c.value;
    EXPECT_EQ(result, c.ok ? c.result : 77) << c.value;
  }
  EXPECT_EQ(ConvertMessage([] { FloatToInt32(kNaN); }), "'NAN' is not a valid integer value");
  // The message shows the value in its general float form.
  EXPECT_EQ(ConvertMessage([] { FloatToInt32(3e10); }), "'30000000000' is not a valid integer value");
}

// Dates are whole day numbers with 30 Dec 1899 as day 0. 1900 is not a leap year, so 1 Mar 1900 is
// day 61 and 29 Feb 1900 is rejected. Years 1 to 9999 span days -693593 to 2958465.
TEST(DateArithmetic, EncodeAndDecode) {
  const struct {
    int year, month, day;
    double value;
  } dates[] = {{1899, 12, 30, 0},      {1899, 12, 31, 1},     {1900, 1, 1, 2},
               {1900, 3, 1, 61},       {2000, 1, 1, 36526},   {2024, 2, 29, 45351},
               {1, 1, 1, -693593},     {9999, 12, 31, 2958465}};
  for (const auto& c : dates) {
    EXPECT_EQ(EncodeDate(c.year, c.month, c.day), c.value);
    const TDateTimeParts p = DecodeDateTime(c.value);
    EXPECT_EQ(p.Year * 10000 + p.Month * 100 + p.Day, c.year * 10000 + c.month * 100 + c.day);
  }
  const int badDates[][3] = {{2023, 2, 29}, {1900, 2, 29}, {0, 1, 1},   {10000, 1, 1},
                             {2024, 13, 1}, {2024, 0, 1},  {2024, 4, 31}, {2024, 1, 0}};
  for (const auto& d : badDates) {
    TDateTime value = 5;
    EXPECT_FALSE(TryEncodeDate(d[0], d[1], d[2], value)) << d[0] << "-" << d[1] << "-" << d[2];
    EXPECT_EQ(value, 5);
  }
  EXPECT_EQ(ConvertMessage([] { EncodeDate(2023, 2, 29); }), "Invalid argument to date encode");

  // Every day number of the calendar maps to a date and back.
  for (std::int64_t day = -693593; day <= 2958465; day += 113) {
    int y, m, d;
    CivilFromDays(day, y, m, d);
    ASSERT_EQ(DaysFromCivil(y, m, d), day);
    ASSERT_GE(d, 1);
    ASSERT_LE(d, DaysInMonth(y, m));
  }

  // A time is the fraction of a day, so noon is 0.5 and 6:00 is 0.25.
  EXPECT_EQ(EncodeTime(12, 0, 0, 0), 0.5);
  EXPECT_EQ(EncodeTime(6, 0, 0, 0), 0.25);
  const int badTimes[][4] = {{24, 0, 0, 0}, {0, 60, 0, 0}, {0, 0, 60, 0}, {0, 0, 0, 1000}, {-1, 0, 0, 0}};
  for (const auto& t : badTimes) {
    TDateTime value = 5;
    EXPECT_FALSE(TryEncodeTime(t[0], t[1], t[2], t[3], value));
  }
  EXPECT_EQ(ConvertMessage([] { EncodeTime(24, 0, 0, 0); }), "Invalid argument to time encode");

  // Decoded parts, and the number they encode to.
  const struct {
    double value;
    TDateTimeParts parts;
    double encoded;
  } decoded[] = {
      {-1.25, {1899, 12, 29, 6, 0, 0, 0}, -1.25},  // before the epoch the time counts forward
      {-0.5, {1899, 12, 30, 12, 0, 0, 0}, 0.5},    // day 0 has no negative form
      {45351.75, {2024, 2, 29, 18, 0, 0, 0}, 45351.75},
      {45351.0 + 45296789.0 / 86400000.0, {2024, 2, 29, 12, 34, 56, 789},
       45351.0 + 45296789.0 / 86400000.0},
      {45351.9999999999, {2024, 3, 1, 0, 0, 0, 0}, 45352},  // rounds to the next midnight
      {-693593.5, {1, 1, 1, 12, 0, 0, 0}, -693593.5},
  };
  for (const auto& c : decoded) {
    const TDateTimeParts p = DecodeDateTime(c.value);
    EXPECT_EQ((std::array{p.Year, p.Month, p.Day, p.Hour, p.Minute, p.Second, p.Millisecond}),
              (std::array{c.parts.Year, c.parts.Month, c.parts.Day, c.parts.Hour, c.parts.Minute,
                          c.parts.Second, c.parts.Millisecond}))
        << c.value;
    TDateTime back = 0;
    ASSERT_TRUE(TryEncodeDateTime(p, back));
    EXPECT_NEAR(back, c.encoded, 1e-8);
  }
  // Non-finite values and values outside the calendar range fail to decode.
  for (double bad : {kNaN, kInf, -kInf, kEndDateTime, -693594.0, 2958465.99999999999}) {
    TDateTimeParts p;
    EXPECT_FALSE(TryDecodeDateTime(bad, p)) << bad;
  }
  EXPECT_EQ(ConvertMessage([] { DecodeDateTime(1e10); }), "'10000000000' is not a valid date and time");
  EXPECT_EQ(ConvertMessage([] { EncodeDateTime(TDateTimeParts{2024, 13, 5, 10, 30, 0, 0}, kUS); }),
            "'2024/13/5 10:30:0.0' is not a valid date and time");

  // 1 is Sunday and 7 is Saturday. -1.25 is 29 Dec 1899, a Friday, so 6.
  EXPECT_EQ(DayOfWeek(0), 7);    // Saturday
  EXPECT_EQ(DayOfWeek(1.5), 1);  // Sunday
  EXPECT_EQ(DayOfWeek(EncodeDate(2024, 3, 14)), 5);
  EXPECT_EQ(DayOfWeek(-1.25), 6);
  // The clock's encoder shares the calendar.
  EXPECT_EQ(EncodeDateTime(2024, 2, 29, 18), 45351.75);
}

// 5 March 2024 (a Tuesday), 14:07:09.045.
const TDateTime kSample = 45356.0 + (14 * 3600000.0 + 7 * 60000.0 + 9045.0) / 86400000.0;

// Letters are read in runs. m or mm after an h gives minutes, and nn always gives minutes. An
// am/pm marker after h switches that hour to 12-hour form. ddddd, dddddd, t and tt insert the
// short date, long date, short time and long time formats, and c or an empty format gives the
// short date and long time. Quoted text is literal, an unclosed quote runs to the end, and unknown
// letters pass through.
TEST(DateFormat, FormatDateTimeSpecifiers) {
  const struct {
    const char16_t* format;
    const char16_t* shown;
  } cases[] = {
      {u"yyyy-mm-dd", u"2024-03-05"},
      {u"d/m/yy", u"5/3/24"},
      {u"y yyy", u"24 2024"},
      {u"dd mmm yyyy", u"05 Mar 2024"},
      {u"dddd, mmmm d", u"Tuesday, March 5"},
      {u"DDD MMMM", u"Tue March"},
      {u"ddddd", u"3/5/2024"},
      {u"dddddd", u"Tuesday, March 5, 2024"},
      {u"aaa aaaa", u"Tue Tuesday"},
      // m after h is minutes; after any other letter it is the month again.
      {u"hh:mm:ss", u"14:07:09"},
      {u"h:m:s", u"14:7:9"},
      {u"hh 'h' mm", u"14 h 07"},
      {u"hh dd mm", u"14 05 03"},
      {u"hh:mm:mm", u"14:07:03"},
      {u"hh:nn", u"14:07"},
      {u"'mm' mm", u"mm 03"},
      // 12-hour clock when an am/pm marker follows before the next hour.
      {u"hh:mm am/pm", u"02:07 pm"},
      {u"h:mm AM/PM", u"2:07 PM"},
      {u"h a/p", u"2 p"},
      {u"h:nn ampm", u"2:07 PM"},
      {u"hh 'am/pm' hh", u"14 am/pm 14"},
      {u"hh h am/pm", u"14 2 pm"},
      {u"z zz zzz zzzz", u"45 45 045 045"},
      {u"t", u"2:07 PM"},
      {u"tt", u"2:07:09 PM"},
      {u"c", u"3/5/2024 2:07:09 PM"},
      {u"", u"3/5/2024 2:07:09 PM"},
      {u"\"yyyy\"yyyy", u"yyyy2024"},
      {u"'unterminated", u"unterminated"},
      {u"[x] q", u"[x] q"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(ToUtf8(FormatDateTime(c.format, kSample, kUS)), ToUtf8(c.shown)) << ToUtf8(c.format);

  // '/' and ':' in a format are replaced by the settings' separators. A separator of 0 drops them.
  TFormatSettings other = kUS;
  other.DateSeparator = u'-';
  other.TimeSeparator = u'.';
  EXPECT_EQ(ToUtf8(FormatDateTime(u"yyyy/mm/dd hh:nn", kSample, other)), "2024-03-05 14.07");
  other.DateSeparator = 0;
  EXPECT_EQ(ToUtf8(FormatDateTime(u"yyyy/mm", kSample, other)), "202403");

  // A format that names itself stops after two levels instead of recursing.
  other = kUS;
  other.ShortDateFormat = u"ddddd x";
  EXPECT_EQ(ToUtf8(FormatDateTime(u"ddddd", kSample, other)), " x");

  // Only the specifiers decode the value.
  EXPECT_EQ(ToUtf8(FormatDateTime(u"'x'", 1e10, kUS)), "x");
  EXPECT_EQ(ConvertMessage([] { FormatDateTime(u"yyyy", 1e10, kUS); }),
            "'10000000000' is not a valid date and time");
}

// DateTimeToStr leaves out the time only when it is exactly midnight; one millisecond later the
// time is shown. The date is shown even for day 0.
TEST(DateFormat, DefaultTextForms) {
  const TDateTime midnight = EncodeDate(2024, 3, 5);
  const struct {
    TDateTime value;
    const TFormatSettings* settings;
    const char16_t *dateTime, *date, *time;
  } cases[] = {
      {kSample, &kUS, u"3/5/2024 2:07:09 PM", u"3/5/2024", u"2:07:09 PM"},
      {midnight, &kUS, u"3/5/2024", u"3/5/2024", u"12:00:00 AM"},  // midnight is dropped
      {midnight + 0.5, &kUS, u"3/5/2024 12:00:00 PM", u"3/5/2024", u"12:00:00 PM"},
      {0.5, &kUS, u"12/30/1899 12:00:00 PM", u"12/30/1899", u"12:00:00 PM"},  // date 0 still shown
      {0, &kUS, u"12/30/1899", u"12/30/1899", u"12:00:00 AM"},
      {midnight + 0.001 / 86400.0, &kUS, u"3/5/2024 12:00:00 AM", u"3/5/2024", u"12:00:00 AM"},
      {kSample, &kInvariant, u"03/05/2024 14:07:09", u"03/05/2024", u"14:07:09"},
      {kSample, &kComma, u"05.03.2024 14:07:09", u"05.03.2024", u"14:07:09"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(ToUtf8(DateTimeToStr(c.value, *c.settings)), ToUtf8(c.dateTime)) << c.value;
    EXPECT_EQ(ToUtf8(DateToStr(c.value, *c.settings)), ToUtf8(c.date)) << c.value;
    EXPECT_EQ(ToUtf8(TimeToStr(c.value, *c.settings)), ToUtf8(c.time)) << c.value;
  }
}

TEST(DateFormat, StrToDateTimeReadsTheSettingsThenTheInvariantForm) {
  // The fixed clock supplies 2024 for "3/5" and sets the two-digit year window used below.
  ScopedFixedClock clock(EncodeDateTime(2024, 6, 15, 9));
  const TDateTime march5 = EncodeDate(2024, 3, 5);
  const double h = 1.0 / 24, min = h / 60;
  TFormatSettings ymd = kUS;
  ymd.ShortDateFormat = u"yyyy-MM-dd";
  ymd.DateSeparator = u'-';
  const struct {
    const char16_t* text;
    const TFormatSettings* settings;
    // The settings' date order is tried first, then the invariant month/day/year form. "12:30 AM"
    // is 0:30, and an am/pm marker may come before the time. A time alone has date 0, and a bare
    // "10" is read as hours.
    TDateTime value;
  } good[] = {
      {u"3/5/2024", &kUS, march5},
      {u"3/5/2024 2:07:09 PM", &kUS, march5 + 14 * h + 7 * min + 9 * min / 60},
      {u"3/5/2024 14:07", &kUS, march5 + 14 * h + 7 * min},
      {u"  3 / 5 / 2024  ", &kUS, march5},
      {u"03/05/2024", &kUS, march5},
      {u"3/5", &kUS, march5},  // the current year
      {u"3/5/24", &kUS, march5},
      {u"3/5/74", &kUS, EncodeDate(1974, 3, 5)},  // two-digit years: 1974 to 2073 in 2024
      {u"3/5/73", &kUS, EncodeDate(2073, 3, 5)},
      {u"3/5/0024", &kUS, EncodeDate(24, 3, 5)},
      {u"12:30", &kUS, 12 * h + 30 * min},  // a time alone has date 0
      {u"12:30 AM", &kUS, 30 * min},
      {u"12:30 pm", &kUS, 12 * h + 30 * min},
      {u"PM 1:00", &kUS, 13 * h},
      {u"10:00:00.5", &kUS, 10 * h + 0.5 / 86400},
      {u"10", &kUS, 10 * h},
      {u"12/29/1899 6:00", &kUS, -1.25},  // before the epoch the time counts forward
      {u"05.03.2024", &kComma, march5},
      {u"05.03.2024 14:07:09,5", &kComma, march5 + 14 * h + 7 * min + 9.5 * min / 60},
      {u"3/5/2024", &kComma, march5},  // the invariant month-day-year form
      {u"2024-03-05", &ymd, march5},
      {u"24-3-5", &ymd, march5},
  };
  for (const auto& c : good) {
    TDateTime value = 99;
    EXPECT_TRUE(TryStrToDateTime(c.text, value, *c.settings)) << ToUtf8(c.text);
    EXPECT_NEAR(value, c.value, 1e-9) << ToUtf8(c.text);
  }
  // Bad inputs include impossible dates, hours over 12 with a marker, hour 0 with a marker, extra
  // parts or trailing text, and empty fields.
  const char16_t* bad[] = {u"",         u"abc",           u"2/30/2024",          u"13/1/2024",
                           u"3/5/2024 25:00", u"3/5/2024x", u"3/5/2024 10:00 junk", u"13:00 PM",
                           u"0:30 AM",  u"1/2/3/4",       u"12345/1/1",          u"3/5/2024/",
                           u"10:",      u"10:00:00.",     u"10:60",              u"3//2024"};
  for (const char16_t* text : bad) {
    TDateTime value = 99;
    EXPECT_FALSE(TryStrToDateTime(text, value, kUS)) << ToUtf8(text);
    EXPECT_EQ(value, 99);
  }

  TDateTime value = 0;
  // The date-only and time-only parsers reject text that contains the other part.
  EXPECT_FALSE(TryStrToDate(u"3/5/2024 10:00", value, kUS));
  EXPECT_FALSE(TryStrToTime(u"3/5/2024", value, kUS));
  EXPECT_EQ(StrToDate(u"3/5/2024", kUS), march5);
  EXPECT_NEAR(StrToTime(u"6:00 PM", kUS), 0.75, 1e-12);
  EXPECT_EQ(ConvertMessage([] { StrToDateTime(u"x", kUS); }), "'x' is not a valid date and time");
  EXPECT_EQ(ConvertMessage([] { StrToDate(u"x", kUS); }), "'x' is not a valid date");
  EXPECT_EQ(ConvertMessage([] { StrToTime(u"x", kUS); }), "'x' is not a valid time");

  // The default text forms read back (to the second).
  for (TDateTime v : {kSample, march5, 0.75, EncodeDate(1999, 12, 31) + 0.5}) {
    // DateTimeToStr keeps whole seconds, so the text reads back to within half a second under
    // every settings set.
    for (const TFormatSettings* s : {&kUS, &kInvariant, &kComma}) {
      EXPECT_NEAR(StrToDateTime(DateTimeToStr(v, *s), *s), v, 0.5 / 86400) << v;
    }
  }
}

// Overloads without settings use the current settings, and a change made with
// SetCurrentFormatSettings is seen from a new thread too. US settings are restored at the end for
// the tests that follow.
TEST(FormatSettings, CurrentSettingsReachEveryThread) {
  EXPECT_EQ(ToUtf8(FloatToStr(1.5)), "1.5");
  EXPECT_EQ(ToUtf8(DateToStr(kSample)), "3/5/2024");
  SetCurrentFormatSettings(kComma);
  EXPECT_EQ(ToUtf8(FloatToStr(1.5)), "1,5");
  std::string fromThread;
  // The thread formats both a number and a date, so both use the comma settings.
  std::thread([&] { fromThread = ToUtf8(FloatToStr(2.5) + u" " + DateToStr(kSample)); }).join();
  EXPECT_EQ(fromThread, "2,5 05.03.2024");
  SetCurrentFormatSettings(TFormatSettings::EnglishUS());
  EXPECT_EQ(StrToFloat(u"1.25"), 1.25);
}

}  // namespace
}  // namespace ks
