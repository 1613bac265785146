#pragma once
// Chart points kept as text, one point a line: "X,Y" or "X,Y,Label".
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace ks {

struct TChartPoint {
  double X = 0;
  double Y = 0;
  std::u16string Label;
  bool operator==(const TChartPoint&) const = default;
};

struct TChartDataParse {
  // The points of the lines before the first bad one.
  std::vector<TChartPoint> Points;
  // The number (from 1) of the first bad line; 0 when every line is good.
  int ErrorLine = 0;
};

// Parses chart data text. Lines end with CR LF or LF (a final line break adds no empty line).
// X is the text before the first comma, Y the text up to the second comma or the end, both trimmed
// and strict decimal numbers with '.'; the label is the rest after the second comma, untrimmed.
// At the first bad line parsing stops and, when `showError` is set, "Chart data error. (Line n)"
// is shown with the title "Information" (a web-server player passes false).
TChartDataParse ParseChartData(std::u16string_view text, bool showError = true);

// Parses a whole text as a decimal number: an optional sign, digits with an optional '.' and
// fraction (at least one digit in all), an optional exponent. Nothing else, whatever the locale.
bool ParseDecimal(std::u16string_view text, double& value);

// Splits text into lines the way a string list does: at CR LF, LF or a lone CR; a final line break
// adds no empty line.
std::vector<std::u16string_view> SplitLines(std::u16string_view text);

// A source of random whole numbers from 0 to bound - 1.
using TRandomSource = std::function<int(int bound)>;

// The sample data of a new chart: seven lines "i,<0..999>,Label<i>" for i from 0 to 6, each
// ending with CR LF. Without a source the numbers come from a process-wide generator.
std::u16string SampleChartData(const TRandomSource& random = {});

}  // namespace ks
