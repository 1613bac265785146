#pragma once
// The text forms of numbers: the ones users see and projects store. These rules are the system's
// own and differ from the C library's and the toolkit's, so values are never shown or stored
// through printf, std::to_string, iostreams or locales.
#include <cstdint>
#include <string>
#include <string_view>

#include "core/text/FormatSettings.h"

namespace ks {

// Decimal, with '-' for negative values.
std::u16string IntToStr(std::int64_t value);

// The general form: the value rounded (half away from zero) to 15 significant digits, without
// trailing zeros and with a decimal separator only when there is a fraction. Fixed notation
// while the value has at most 15 integer digits and is at least 0.0001 in size after that
// rounding; otherwise one digit, the fraction and "E" with the exponent ("1E15", "1.5E-7",
// "-2.5E20"). "NAN", "INF" and "-INF" for the special values; negative zero is "0".
std::u16string FloatToStr(double value,
                          const TFormatSettings& settings = *CurrentFormatSettings());

// A 32-bit integer, strictly: leading spaces, an optional sign, then decimal digits or
// hexadecimal digits after "$", "x", "X", "0x" or "0X"; nothing may follow, not even a space.
// Decimal values must lie in the 32-bit range; hexadecimal ones may use all 32 bits
// ("$FFFFFFFF" is -1), a sign negates them.
bool TryStrToInt(std::u16string_view text, std::int32_t& value);
// The same; raises "'text' is not a valid integer value".
std::int32_t StrToInt(std::u16string_view text);

// A double, strictly: spaces around, an optional sign, digits with at most one decimal
// separator (at least one digit in all), then optionally "E" or "e", an optional sign and
// digits. Read with the settings' decimal separator first and, when that fails, with '.', so a
// text written on a machine with other settings still reads. "NAN", "INF" and "-INF" (any case)
// read back what FloatToStr writes. A value too large for a double fails; one too small is 0.
bool TryStrToFloat(std::u16string_view text, double& value,
                   const TFormatSettings& settings = *CurrentFormatSettings());
// The same; raises "'text' is not a valid floating point value".
double StrToFloat(std::u16string_view text,
                  const TFormatSettings& settings = *CurrentFormatSettings());

// A number shown through a picture format. Up to three sections separated by ';': for positive
// values, negative values and zero; a missing or empty section falls back to the first, which
// then shows a '-' for negative values. In a section: '0' a digit, shown always; '#' a digit,
// shown when significant; the first '.' the place of the decimal separator (written only before
// a shown fraction digit); ',' anywhere turns on thousand grouping; "E+", "E-", "e+", "e-"
// followed by '0's scientific notation with that many exponent digits at least ('+' shows the
// sign always, '-' only for negative exponents); text in single or double quotes and any other
// character is copied. Integer digits beyond the placeholders go to the first one.
// Rounding is half away from zero on the 15-digit value FloatToStr shows, so 0.125 gives "0.13"
// and 1.005 gives "1.01" with "0.00". A value that rounds to zero takes the zero section when
// there is one, and never shows "-0". An empty format, NaN, infinities, and fixed formats of
// values of 1E18 and above give FloatToStr's text.
std::u16string FormatFloat(std::u16string_view format, double value,
                           const TFormatSettings& settings = *CurrentFormatSettings());

// Rounded to the nearest integer, halves to the even one: 2.5 is 2, 3.5 is 4, -2.5 is -2.
// NaN and infinities are returned as they are.
double RoundToEven(double value);

// The value rounded with RoundToEven as a 32-bit integer: fails for NaN, infinities and values
// outside the 32-bit range, and then leaves `result` alone.
bool TryFloatToInt32(double value, std::int32_t& result);
// The same; raises "'FloatToStr(value)' is not a valid integer value".
std::int32_t FloatToInt32(double value);

}  // namespace ks
