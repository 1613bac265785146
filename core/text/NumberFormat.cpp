#include "core/text/NumberFormat.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <limits>
#include <string>

namespace ks {

namespace {

constexpr int kGeneralPrecision = 15;
// Fixed picture formats of values with more integer digits than this show the general form.
constexpr int kMaxFixedExponent = 18;

// A finite value as decimal digits: value = 0.Digits × 10^Exponent, with no trailing zeros.
// Zero has no digits.
struct TDecimal {
  std::array<char, 24> Digits{};
  int Count = 0;
  int Exponent = 0;
  bool Negative = false;

  // Keeps the first `keep` digits, rounding half away from zero on the rest.
  void RoundTo(int keep) {
    if (keep >= Count) return;
    if (keep < 0) {
      Count = 0;
      return;
    }
    const bool up = Digits[keep] >= '5';
    Count = keep;
    if (up) {
      int i = Count - 1;
      while (i >= 0 && Digits[i] == '9') --i;
      if (i < 0) {  // all nines (or nothing kept): becomes 1 in the next place
        Digits[0] = '1';
        Count = 1;
        ++Exponent;
        return;
      }
      ++Digits[i];
      Count = i + 1;
    }
    Trim();
  }

  void Trim() {
    while (Count > 0 && Digits[Count - 1] == '0') --Count;
  }
};

// Parses to_chars' scientific text "d[.ddd]e±x" in place: the digits move to the front of the
// buffer; returns their count and the 0.d exponent.
int ReadScientific(char* first, const char* last, int& exponent) {
  char* digits = first;
  const char* p = first;
  for (; p != last && *p != 'e'; ++p)
    if (*p != '.') *digits++ = *p;
  int e = 0;
  if (p != last) std::from_chars(p + (p[1] == '+' ? 2 : 1), last, e);
  exponent = e + 1;
  return static_cast<int>(digits - first);
}

// |value| (finite, non-zero) rounded half away from zero to `precision` (at most 22)
// significant digits. to_chars rounds exact ties to even, so the digits are taken two places
// longer and rounded here; when those two places read "50" the value may be an exact tie, and
// its full expansion decides.
TDecimal ToDecimal(double value, int precision) {
  TDecimal d;
  d.Negative = std::signbit(value);
  if (value == 0) return d;
  const double magnitude = std::fabs(value);
  char buffer[40];
  auto r = std::to_chars(buffer, buffer + sizeof buffer, magnitude, std::chars_format::scientific,
                         precision + 1);
  char* digits = buffer;
  ReadScientific(buffer, r.ptr, d.Exponent);
  // A double's exact decimal expansion has at most 767 significant digits.
  char exact[800];
  if (digits[precision] == '5' && digits[precision + 1] == '0') {
    r = std::to_chars(exact, exact + sizeof exact, magnitude, std::chars_format::scientific, 780);
    ReadScientific(exact, r.ptr, d.Exponent);
    digits = exact;
  }
  std::copy_n(digits, precision + 1, d.Digits.begin());
  d.Count = precision + 1;
  d.RoundTo(precision);
  return d;
}

void AppendAscii(std::u16string& out, const char* first, const char* last) {
  for (; first != last; ++first) out += static_cast<char16_t>(*first);
}

void AppendInt(std::u16string& out, long long value) {
  char buffer[24];
  const auto r = std::to_chars(buffer, buffer + sizeof buffer, value);
  AppendAscii(out, buffer, r.ptr);
}

std::u16string SpecialText(double value) {
  if (std::isnan(value)) return u"NAN";
  return value > 0 ? u"INF" : u"-INF";
}

// Strips the spaces around a text.
std::u16string_view TrimSpaces(std::u16string_view text) {
  while (!text.empty() && text.front() == u' ') text.remove_prefix(1);
  while (!text.empty() && text.back() == u' ') text.remove_suffix(1);
  return text;
}

bool IsDigit(char16_t c) { return c >= u'0' && c <= u'9'; }

int HexValue(char16_t c) {
  if (IsDigit(c)) return c - u'0';
  if (c >= u'a' && c <= u'f') return c - u'a' + 10;
  if (c >= u'A' && c <= u'F') return c - u'A' + 10;
  return -1;
}

bool SameAscii(std::u16string_view text, std::string_view word) {
  if (text.size() != word.size()) return false;
  for (std::size_t i = 0; i < word.size(); ++i) {
    char16_t c = text[i];
    if (c >= u'a' && c <= u'z') c = static_cast<char16_t>(c - 32);
    if (c != static_cast<unsigned char>(word[i])) return false;
  }
  return true;
}

// Reads `text` (already trimmed) as a float with `separator` as the decimal separator.
bool ParseFloat(std::u16string_view text, char16_t separator, double& value) {
  std::string ascii;  // the number rewritten for from_chars
  ascii.reserve(text.size() + 2);
  std::size_t i = 0;
  bool negative = false;
  if (i < text.size() && (text[i] == u'+' || text[i] == u'-')) negative = text[i++] == u'-';
  if (negative) ascii += '-';
  int mantissaDigits = 0;
  long long magnitude = 0;  // decimal exponent of the first significant digit, roughly
  bool significant = false;
  int integerDigits = 0;
  for (; i < text.size() && IsDigit(text[i]); ++i, ++mantissaDigits) {
    ascii += static_cast<char>(text[i]);
    if (text[i] != u'0') significant = true;
    if (significant) ++integerDigits;
  }
  magnitude = integerDigits;
  if (i < text.size() && text[i] == separator) {
    ascii += '.';
    for (++i; i < text.size() && IsDigit(text[i]); ++i, ++mantissaDigits) {
      ascii += static_cast<char>(text[i]);
      if (!significant) {
        if (text[i] != u'0') significant = true;
        else --magnitude;
      }
    }
  }
  if (mantissaDigits == 0) return false;
  if (i < text.size() && (text[i] == u'E' || text[i] == u'e')) {
    ascii += 'e';
    ++i;
    bool negativeExponent = false;
    if (i < text.size() && (text[i] == u'+' || text[i] == u'-')) {
      negativeExponent = text[i] == u'-';
      ascii += static_cast<char>(text[i++]);
    }
    long long exponent = 0;
    const std::size_t start = i;
    for (; i < text.size() && IsDigit(text[i]); ++i) {
      ascii += static_cast<char>(text[i]);
      exponent = std::min<long long>(exponent * 10 + (text[i] - u'0'), 1'000'000'000);
    }
    if (i == start) return false;
    magnitude += negativeExponent ? -exponent : exponent;
  }
  if (i != text.size()) return false;
  double result = 0;
  const auto r = std::from_chars(ascii.data(), ascii.data() + ascii.size(), result);
  if (r.ec == std::errc::result_out_of_range) {
    if (significant && magnitude > 0) return false;  // too large for a double
    result = negative ? -0.0 : 0.0;
  } else if (r.ec != std::errc() || r.ptr != ascii.data() + ascii.size()) {
    return false;
  }
  if (std::isinf(result)) return false;
  value = result;
  return true;
}

// The layout of one section of a picture format.
struct TSection {
  std::u16string_view Text;
  int DigitCount = 0;      // '0' and '#' placeholders
  int DecimalIndex = 0;    // placeholders before the decimal point
  int MinInteger = 0;      // integer places always shown (from the first '0' to the point)
  int MinFraction = 0;     // fraction places always shown (up to the last '0')
  bool Thousands = false;
  bool Scientific = false;
};

// Splits a picture format into up to three sections at the ';' outside quotes.
int SplitSections(std::u16string_view format, std::array<std::u16string_view, 3>& sections) {
  int count = 0;
  std::size_t start = 0;
  for (std::size_t i = 0; i < format.size(); ++i) {
    const char16_t c = format[i];
    if (c == u'"' || c == u'\'') {
      const std::size_t close = format.find(c, i + 1);
      i = close == std::u16string_view::npos ? format.size() : close;
    } else if (c == u';') {
      sections[count++] = format.substr(start, i - start);
      start = i + 1;
      if (count == 3) return count;
    }
  }
  sections[count++] = format.substr(start);
  return count;
}

// Steps past the scientific marker at `i` ('E' or 'e'): true with the sign and exponent zeros
// when one follows, with `i` on the last character of the marker.
bool ReadExponentMarker(std::u16string_view text, std::size_t& i, char16_t& sign, int& zeros) {
  if (i + 1 >= text.size() || (text[i + 1] != u'+' && text[i + 1] != u'-')) return false;
  sign = text[++i];
  zeros = 0;
  while (i + 1 < text.size() && text[i + 1] == u'0') {
    ++i;
    zeros = std::min(zeros + 1, 4);
  }
  return true;
}

TSection ScanSection(std::u16string_view text) {
  TSection s;
  s.Text = text;
  int decimal = -1, firstZero = -1, lastZero = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    switch (const char16_t c = text[i]) {
      case u'#':
        ++s.DigitCount;
        break;
      case u'0':
        if (firstZero < 0) firstZero = s.DigitCount;
        lastZero = ++s.DigitCount;
        break;
      case u'.':
        if (decimal < 0) decimal = s.DigitCount;
        break;
      case u',':
        s.Thousands = true;
        break;
      case u'E':
      case u'e': {
        char16_t sign;
        int zeros;
        if (ReadExponentMarker(text, i, sign, zeros)) s.Scientific = true;
        break;
      }
      case u'"':
      case u'\'': {
        const std::size_t close = text.find(c, i + 1);
        i = close == std::u16string_view::npos ? text.size() : close;
        break;
      }
      default:
        break;
    }
  }
  s.DecimalIndex = decimal < 0 ? s.DigitCount : decimal;
  s.MinInteger = firstZero >= 0 && firstZero < s.DecimalIndex ? s.DecimalIndex - firstZero : 0;
  s.MinFraction = std::max(0, lastZero - s.DecimalIndex);
  return s;
}

// Writes the section with the digits of `d` (already rounded for it).
std::u16string ApplySection(const TSection& s, const TDecimal& d, bool minus,
                            const TFormatSettings& settings) {
  std::u16string out;
  out.reserve(s.Text.size() + 24);
  if (minus) out += u'-';

  // The integer digits and fraction digits to place, and the exponent to show.
  std::string integer, fraction;
  int shownExponent = 0;
  if (s.Scientific) {
    // Mantissa digits fill the integer places first; zero shows as a single 0.
    const std::string digits = d.Count == 0 ? std::string("0")
                                            : std::string(d.Digits.data(), d.Count);
    shownExponent = d.Count == 0 ? 0 : d.Exponent - s.DecimalIndex;
    for (int k = 0; k < s.DecimalIndex; ++k)
      integer += k < static_cast<int>(digits.size()) ? digits[k] : '0';
    if (static_cast<int>(digits.size()) > s.DecimalIndex) fraction = digits.substr(s.DecimalIndex);
  } else {
    if (d.Count > 0) {
      for (int k = 0; k < d.Exponent; ++k) integer += k < d.Count ? d.Digits[k] : '0';
      if (d.Exponent < 0) fraction.append(-d.Exponent, '0');
      for (int k = std::max(d.Exponent, 0); k < d.Count; ++k) fraction += d.Digits[k];
    }
    if (static_cast<int>(integer.size()) < s.MinInteger)
      integer.insert(0, s.MinInteger - integer.size(), '0');
  }
  if (static_cast<int>(fraction.size()) < s.MinFraction) fraction.append(s.MinFraction - fraction.size(), '0');

  const int integerCount = static_cast<int>(integer.size());
  const bool group = s.Thousands && !s.Scientific;
  auto putInteger = [&](int index) {  // index into `integer`; its place is integerCount - index
    out += static_cast<char16_t>(integer[index]);
    const int remaining = integerCount - index - 1;
    if (group && remaining > 0 && remaining % 3 == 0) out += settings.ThousandSeparator;
  };

  int placeholder = 0;  // placeholders met so far
  const std::u16string_view text = s.Text;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char16_t c = text[i];
    if (c == u'0' || c == u'#') {
      const int k = placeholder++;
      if (k < s.DecimalIndex) {
        const int place = s.DecimalIndex - k;  // 1 for the units
        if (k == 0) {
          for (int index = 0; index <= integerCount - place; ++index) putInteger(index);
        } else if (place <= integerCount) {
          putInteger(integerCount - place);
        }
      } else {
        const int j = k - s.DecimalIndex;
        if (j < static_cast<int>(fraction.size())) {
          if (j == 0) out += settings.DecimalSeparator;
          out += static_cast<char16_t>(fraction[j]);
        }
      }
    } else if (c == u'.' || c == u',') {
      // placed with the digits
    } else if (c == u'"' || c == u'\'') {
      const std::size_t close = text.find(c, i + 1);
      const std::size_t end = close == std::u16string_view::npos ? text.size() : close;
      out.append(text.substr(i + 1, end - i - 1));
      i = end;
    } else if (c == u'E' || c == u'e') {
      char16_t sign;
      int zeros;
      if (!ReadExponentMarker(text, i, sign, zeros)) {
        out += c;
        continue;
      }
      out += c;
      if (shownExponent < 0) out += u'-';
      else if (sign == u'+') out += u'+';
      char buffer[8];
      const auto r = std::to_chars(buffer, buffer + sizeof buffer, std::abs(shownExponent));
      for (int pad = zeros - static_cast<int>(r.ptr - buffer); pad > 0; --pad) out += u'0';
      AppendAscii(out, buffer, r.ptr);
    } else {
      out += c;
    }
  }
  return out;
}

}  // namespace

std::u16string IntToStr(std::int64_t value) {
  std::u16string out;
  AppendInt(out, value);
  return out;
}

std::u16string FloatToStr(double value, const TFormatSettings& settings) {
  if (!std::isfinite(value)) return SpecialText(value);
  const TDecimal d = ToDecimal(value, kGeneralPrecision);
  if (d.Count == 0) return u"0";
  std::u16string out;
  out.reserve(24);
  if (d.Negative) out += u'-';
  const char* digits = d.Digits.data();
  if (d.Exponent > kGeneralPrecision || d.Exponent < -3) {
    out += static_cast<char16_t>(digits[0]);
    if (d.Count > 1) {
      out += settings.DecimalSeparator;
      AppendAscii(out, digits + 1, digits + d.Count);
    }
    out += u'E';
    AppendInt(out, d.Exponent - 1);
  } else if (d.Exponent <= 0) {
    out += u'0';
    out += settings.DecimalSeparator;
    out.append(-d.Exponent, u'0');
    AppendAscii(out, digits, digits + d.Count);
  } else {
    const int whole = std::min(d.Exponent, d.Count);
    AppendAscii(out, digits, digits + whole);
    out.append(d.Exponent - whole, u'0');
    if (d.Count > d.Exponent) {
      out += settings.DecimalSeparator;
      AppendAscii(out, digits + d.Exponent, digits + d.Count);
    }
  }
  return out;
}

bool TryStrToInt(std::u16string_view text, std::int32_t& value) {
  std::size_t i = 0;
  while (i < text.size() && text[i] == u' ') ++i;
  bool negative = false;
  if (i < text.size() && (text[i] == u'+' || text[i] == u'-')) negative = text[i++] == u'-';
  bool hex = false;
  if (i < text.size() && (text[i] == u'$' || text[i] == u'x' || text[i] == u'X')) {
    hex = true;
    ++i;
  } else if (i + 1 < text.size() && text[i] == u'0' && (text[i + 1] == u'x' || text[i + 1] == u'X')) {
    hex = true;
    i += 2;
  }
  if (i == text.size()) return false;
  std::uint64_t magnitude = 0;
  const std::uint64_t limit = hex ? 0xFFFFFFFFu : (negative ? 0x80000000u : 0x7FFFFFFFu);
  for (; i < text.size(); ++i) {
    const int digit = hex ? HexValue(text[i]) : (IsDigit(text[i]) ? text[i] - u'0' : -1);
    if (digit < 0) return false;
    magnitude = magnitude * (hex ? 16 : 10) + digit;
    if (magnitude > limit) return false;
  }
  // Hexadecimal values use all 32 bits; the sign then negates them with wrap-around.
  std::uint32_t bits = static_cast<std::uint32_t>(magnitude);
  if (negative) bits = 0u - bits;
  value = static_cast<std::int32_t>(bits);
  return true;
}

std::int32_t StrToInt(std::u16string_view text) {
  std::int32_t value = 0;
  if (!TryStrToInt(text, value)) ThrowInvalidText(text, u" is not a valid integer value");
  return value;
}

bool TryStrToFloat(std::u16string_view text, double& value, const TFormatSettings& settings) {
  const std::u16string_view trimmed = TrimSpaces(text);
  if (ParseFloat(trimmed, settings.DecimalSeparator, value)) return true;
  if (settings.DecimalSeparator != u'.' && ParseFloat(trimmed, u'.', value)) return true;
  std::u16string_view word = trimmed;
  bool negative = false;
  if (!word.empty() && (word[0] == u'+' || word[0] == u'-')) {
    negative = word[0] == u'-';
    word.remove_prefix(1);
  }
  if (SameAscii(word, "INF")) {
    value = negative ? -std::numeric_limits<double>::infinity()
                     : std::numeric_limits<double>::infinity();
    return true;
  }
  if (SameAscii(word, "NAN") && word.size() == trimmed.size()) {
    value = std::numeric_limits<double>::quiet_NaN();
    return true;
  }
  return false;
}

double StrToFloat(std::u16string_view text, const TFormatSettings& settings) {
  double value = 0;
  if (!TryStrToFloat(text, value, settings))
    ThrowInvalidText(text, u" is not a valid floating point value");
  return value;
}

std::u16string FormatFloat(std::u16string_view format, double value,
                           const TFormatSettings& settings) {
  if (format.empty() || !std::isfinite(value)) return FloatToStr(value, settings);
  std::array<std::u16string_view, 3> sections;
  const int count = SplitSections(format, sections);
  auto usable = [&](int index) { return index < count && !sections[index].empty(); };

  TDecimal d = ToDecimal(value, kGeneralPrecision);
  int index = d.Count == 0 ? 2 : (d.Negative ? 1 : 0);
  if (!usable(index)) index = 0;
  TSection section = ScanSection(sections[index]);
  if (section.Scientific) {
    d.RoundTo(section.DigitCount);
  } else {
    if (d.Exponent > kMaxFixedExponent) return FloatToStr(value, settings);
    d.RoundTo(d.Exponent + section.DigitCount - section.DecimalIndex);
  }
  if (d.Count == 0 && index != 2 && usable(2)) {
    index = 2;
    section = ScanSection(sections[2]);
  }
  return ApplySection(section, d, index == 0 && d.Negative && d.Count > 0, settings);
}

double RoundToEven(double value) {
  if (!std::isfinite(value)) return value;
  const double rounded = std::round(value);  // halves away from zero
  if (std::fabs(value - std::trunc(value)) == 0.5) return 2.0 * std::round(value / 2.0);
  return rounded;
}

bool TryFloatToInt32(double value, std::int32_t& result) {
  const double rounded = RoundToEven(value);
  if (!(rounded >= -2147483648.0 && rounded <= 2147483647.0)) return false;  // NaN fails too
  result = static_cast<std::int32_t>(rounded);
  return true;
}

std::int32_t FloatToInt32(double value) {
  std::int32_t result = 0;
  if (!TryFloatToInt32(value, result))
    ThrowInvalidText(FloatToStr(value), u" is not a valid integer value");
  return result;
}

}  // namespace ks
