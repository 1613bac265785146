// Every composite record reader over arbitrary bytes: the first byte picks the record, the rest is
// its stored form. A record that reads must write back to as many bytes and read again the same.
#include <cstdint>
#include <span>

#include "core/records/ChartParts.h"
#include "core/records/FadeParam.h"
#include "core/records/TableField.h"
#include "core/records/TextEffect.h"
#include "fuzz_stream_support.h"

using namespace ks;

namespace {

using TCheck = void (*)(std::span<const std::uint8_t>);

// The order is the seed corpus's selector byte: only append.
constexpr TCheck kRecords[] = {
    &fuzz::CheckRecordRoundTrip<TFadeParam>,
    &fuzz::CheckRecordRoundTrip<TTextEffect>,
    &fuzz::CheckRecordRoundTrip<TTableField>,
    &fuzz::CheckRecordRoundTrip<TTableCalField>,
    &fuzz::CheckRecordRoundTrip<TChartSeriesCommon>,
    &fuzz::CheckRecordRoundTrip<TChartLineSeries>,
    &fuzz::CheckRecordRoundTrip<TChartAreaSeries>,
    &fuzz::CheckRecordRoundTrip<TChartPointSeries>,
    &fuzz::CheckRecordRoundTrip<TChartBarSeries>,
    &fuzz::CheckRecordRoundTrip<TChartHorizBarSeries>,
    &fuzz::CheckRecordRoundTrip<TChartPieSeries>,
    &fuzz::CheckRecordRoundTrip<TChartTitle>,
    &fuzz::CheckRecordRoundTrip<TChartWall>,
    &fuzz::CheckRecordRoundTrip<TChartAxis>,
    &fuzz::CheckRecordRoundTrip<TChartLegend>,
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size) {
  if (size == 0) return 0;
  fuzz::InstallSilentSink();
  kRecords[bytes[0] % std::size(kRecords)](std::span<const std::uint8_t>(bytes + 1, size - 1));
  return 0;
}
