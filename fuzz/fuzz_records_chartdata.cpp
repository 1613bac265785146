// The chart data text parser over arbitrary UTF-16 text (two input bytes a code unit): it stops
// at the first bad line, keeps every point before it, and every point is finite with a label that
// stays on its line.
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "core/records/ChartData.h"
#include "fuzz_stream_support.h"

using namespace ks;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size) {
  fuzz::InstallSilentSink();
  std::u16string text(size / 2, u'\0');
  for (std::size_t i = 0; i < text.size(); ++i)
    text[i] = static_cast<char16_t>(bytes[2 * i] | (bytes[2 * i + 1] << 8));

  const TChartDataParse parsed = ParseChartData(text, false);
  const std::size_t lines = SplitLines(text).size();
  if (parsed.ErrorLine == 0) {
    if (parsed.Points.size() != lines) std::abort();
  } else if (parsed.ErrorLine < 1 || static_cast<std::size_t>(parsed.ErrorLine) > lines ||
             parsed.Points.size() != static_cast<std::size_t>(parsed.ErrorLine - 1)) {
    std::abort();
  }
  for (const TChartPoint& point : parsed.Points) {
    if (!std::isfinite(point.X) || !std::isfinite(point.Y)) std::abort();
    if (point.Label.find_first_of(u"\r\n") != std::u16string::npos) std::abort();
  }
  return 0;
}
