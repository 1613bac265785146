/*
 * Parses chart data text with one point per line, written as x,y and an optional label, and
 * generates random sample text in the same form. SplitLines breaks the text into lines,
 * ParseDecimal checks and converts each coordinate without any locale, and ParseChartData stops at
 * the first bad line, keeping the points before it and recording that line's 1-based number.
 */
#include "core/records/ChartData.h"

#include <algorithm>
#include <charconv>
#include <mutex>
#include <random>
#include <string>

#include "core/report/Messages.h"

namespace ks {

namespace {

bool IsDigit(char16_t c) { return c >= u'0' && c <= u'9'; }

// Removes leading and trailing spaces and control characters.
std::u16string_view Trim(std::u16string_view text) {
  while (!text.empty() && text.front() <= u' ') text.remove_prefix(1);
  while (!text.empty() && text.back() <= u' ') text.remove_suffix(1);
  return text;
}

// Skips a run of digits from `i`; returns how many there were.
std::size_t SkipDigits(std::u16string_view text, std::size_t& i) {
  const std::size_t start = i;
  while (i < text.size() && IsDigit(text[i])) ++i;
  return i - start;
}

void AppendNumber(std::u16string& text, int number) {
  for (char digit : std::to_string(number)) text.push_back(static_cast<char16_t>(digit));
}

}  // namespace

bool ParseDecimal(std::u16string_view text, double& value) {
  std::size_t i = 0;
  bool negative = false;
  // The sign is removed here because from_chars rejects a leading '+': "-1.5e3" converts to a
  // magnitude of 1500, which then becomes -1500.
  if (i < text.size() && (text[i] == u'+' || text[i] == u'-')) negative = text[i++] == u'-';
  const std::size_t mantissaStart = i;
  std::size_t digits = SkipDigits(text, i);
  if (i < text.size() && text[i] == u'.') {
    ++i;
    digits += SkipDigits(text, i);
  }
  // Text with no digits fails, such as an empty string, a lone sign or a lone '.'; "1." and ".5"
  // pass.
  if (digits == 0) return false;
  if (i < text.size() && (text[i] == u'e' || text[i] == u'E')) {
    ++i;
    if (i < text.size() && (text[i] == u'+' || text[i] == u'-')) ++i;
    // An exponent needs at least one digit, so "1e" and "1e+" fail.
    if (SkipDigits(text, i) == 0) return false;
  }
  // Any trailing character fails, as in "1.2.3" or "12a".
  if (i != text.size()) return false;

  // Every character is now ASCII; from_chars converts with correct rounding and no locale.
  std::string ascii(text.begin() + static_cast<std::ptrdiff_t>(mantissaStart), text.end());
  double magnitude = 0;
  const auto [end, error] = std::from_chars(ascii.data(), ascii.data() + ascii.size(), magnitude);
  if (error != std::errc() || end != ascii.data() + ascii.size()) return false;
  value = negative ? -magnitude : magnitude;
  return true;
}

std::vector<std::u16string_view> SplitLines(std::u16string_view text) {
  std::vector<std::u16string_view> lines;
  std::size_t start = 0;
  while (start < text.size()) {
    const std::size_t end = std::min(text.find_first_of(u"\r\n", start), text.size());
    lines.push_back(text.substr(start, end - start));
    if (end == text.size()) break;
    start = end + 1;
    // CRLF counts as one break: "a\r\n\nb" gives "a", "" and "b", and a final newline adds no
    // empty line.
    if (text[end] == u'\r' && start < text.size() && text[start] == u'\n') ++start;
  }
  return lines;
}

TChartDataParse ParseChartData(std::u16string_view text, bool showError) {
  TChartDataParse result;
  const std::vector<std::u16string_view> lines = SplitLines(text);
  for (std::size_t n = 0; n < lines.size(); ++n) {
    const std::u16string_view line = lines[n];
    TChartPoint point;
    const auto firstComma = line.find(u',');
    // A line with no comma is invalid, so an empty line inside the text stops the parse.
    bool valid = firstComma != std::u16string_view::npos;
    if (valid) {
      const auto rest = line.substr(firstComma + 1);
      const auto secondComma = rest.find(u',');
      const auto x = Trim(line.substr(0, firstComma));
      const auto y = Trim(rest.substr(0, secondComma));
      valid = ParseDecimal(x, point.X) && ParseDecimal(y, point.Y);
      // The label is everything after the second comma, untrimmed and possibly holding more
      // commas: "1, 2 ,A,B" gives X 1, Y 2 and label "A,B".
      if (secondComma != std::u16string_view::npos) point.Label = rest.substr(secondComma + 1);
    }
    if (!valid) {
      // ErrorLine counts from 1, and Points keeps every point before the bad line.
      result.ErrorLine = static_cast<int>(n + 1);
      if (showError) {
        std::u16string message = u"Chart data error. (Line ";
        AppendNumber(message, result.ErrorLine);
        message += u')';
        ShowMessageBox(u"Information", message, TMessageIcon::Information);
      }
      break;
    }
    result.Points.push_back(std::move(point));
  }
  return result;
}

std::u16string SampleChartData(const TRandomSource& random) {
  static std::mutex generatorMutex;
  // One generator is shared by all calls, so the mutex guards each draw from it.
  static std::mt19937 generator{std::random_device{}()};
  auto next = [&](int bound) {
    if (random) return random(bound);
    std::lock_guard lock(generatorMutex);
    return std::uniform_int_distribution<int>(0, bound - 1)(generator);
  };
  std::u16string text;
  // Seven lines for i from 0 to 6, each like "3,512,Label3\r\n", with y drawn below 1000.
  for (int i = 0; i <= 6; ++i) {
    AppendNumber(text, i);
    text += u',';
    AppendNumber(text, next(1000));
    text += u",Label";
    AppendNumber(text, i);
    text += u"\r\n";
  }
  return text;
}

}  // namespace ks
