// The object record reader (with every kind's property block behind it) over arbitrary bytes.
// An object that reads writes back bytes that read again to the same object (older property
// block versions come back in the current version).
#include "core/model/KsObjectStream.h"
#include "fuzz_stream_support.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  ks::fuzz::InstallSilentSink();
  ks::fuzz::CheckRecordRoundTrip<ks::TKsObject, false>({data, size});
  return 0;
}
