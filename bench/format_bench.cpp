// The text forms of numbers and dates: every variable shown, stored in an INI file or printed by
// the command line goes through them.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "core/text/Format.h"

namespace {

using namespace ks;

// Values of every shape: integers, short and long fractions, exponent forms, negative values.
std::vector<double> SampleValues() {
  std::vector<double> values;
  double x = 0.000123;
  for (int i = 0; i < 256; ++i) {
    values.push_back(i % 3 == 0 ? x : (i % 3 == 1 ? -x * 7.25 : static_cast<double>(i * 37)));
    x *= 1.37;
  }
  return values;
}

void BM_FloatToStr(benchmark::State& state) {
  const std::vector<double> values = SampleValues();
  const TFormatSettings settings = TFormatSettings::EnglishUS();
  std::size_t i = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(FloatToStr(values[i++ & 255], settings));
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_FloatToStr);

// The same through the process's current settings, as the interpreter calls it.
void BM_FloatToStrCurrentSettings(benchmark::State& state) {
  const std::vector<double> values = SampleValues();
  std::size_t i = 0;
  for (auto _ : state) benchmark::DoNotOptimize(FloatToStr(values[i++ & 255]));
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_FloatToStrCurrentSettings);

void BM_FormatFloat(benchmark::State& state) {
  const std::vector<double> values = SampleValues();
  const TFormatSettings settings = TFormatSettings::EnglishUS();
  std::size_t i = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(FormatFloat(u"#,##0.00;(#,##0.00)", values[i++ & 255], settings));
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_FormatFloat);

void BM_FormatDateTime(benchmark::State& state) {
  const TFormatSettings settings = TFormatSettings::EnglishUS();
  const std::u16string format = state.range(0) == 0 ? u"c" : u"dddd, mmmm d, yyyy hh:nn:ss.zzz am/pm";
  TDateTime value = 45356.5912;
  for (auto _ : state) {
    benchmark::DoNotOptimize(FormatDateTime(format, value, settings));
    value += 1.0137;
    if (value > 60000) value = 45356.5912;
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_FormatDateTime)->Arg(0)->Arg(1);

void BM_StrToFloat(benchmark::State& state) {
  const TFormatSettings settings = TFormatSettings::EnglishUS();
  std::vector<std::u16string> texts;
  for (double v : SampleValues()) texts.push_back(FloatToStr(v, settings));
  std::size_t i = 0;
  for (auto _ : state) benchmark::DoNotOptimize(StrToFloat(texts[i++ & 255], settings));
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_StrToFloat);

}  // namespace
