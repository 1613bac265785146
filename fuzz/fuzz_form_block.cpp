// The form block reader over arbitrary bytes: what reads writes back bytes that read again the
// same (older property block versions come back in the current version).
#include "core/model/FormRecord.h"
#include "fuzz_stream_support.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  ks::fuzz::InstallSilentSink();
  ks::fuzz::CheckRecordRoundTrip<ks::TFormRecord, false>({data, size});
  return 0;
}
