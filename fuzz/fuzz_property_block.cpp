// Every kind's property block reader: the first byte picks the kind, the rest is the block. A
// block that reads is written back (in the kind's current version) and reads again the same.
#include "core/objects/PropertyRecord.h"
#include "fuzz_stream_support.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  ks::fuzz::InstallSilentSink();
  if (size < 1 || data[0] >= ks::kObjectTypeCount) return 0;
  const auto kind = static_cast<ks::TObjectType>(data[0]);
  ks::TStreamReader reader({data + 1, size - 1});
  auto record = ks::ReadNewPropertyBlock(reader, kind);
  if (!record) return 0;
  ks::TStreamWriter writer;
  if (!ks::WritePropertyBlock(writer, *record)) std::abort();
  ks::TStreamReader again(writer.Bytes());
  auto second = ks::ReadNewPropertyBlock(again, kind);
  if (!second || again.Remaining() != 0) std::abort();
  ks::TStreamWriter rewriter;
  if (!ks::WritePropertyBlock(rewriter, *second) || rewriter.Bytes() != writer.Bytes()) std::abort();
  return 0;
}
