// The child-objects file reader over arbitrary bytes: whatever reads saves to bytes that read
// again the same.
#include "core/model/KsObjectStream.h"
#include "core/project/ChildObjectsFile.h"
#include "fuzz_stream_support.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  ks::fuzz::InstallSilentSink();
  ks::TStreamReader reader({data, size});
  std::vector<std::unique_ptr<ks::TKsObject>> children;
  if (!ks::ReadChildObjects(reader, children)) return 0;
  // Saved again, the children read back and save to the same bytes.
  auto save = [](const std::vector<std::unique_ptr<ks::TKsObject>>& objects) {
    ks::TStreamWriter writer;
    writer.WriteInt32(ks::kChildObjectsMagic);
    writer.WriteInt32(0);
    writer.WriteInt32(static_cast<std::int32_t>(objects.size()));
    for (const auto& child : objects)
      if (!ks::WriteObjectRecord(writer, *child)) std::abort();
    return writer.TakeBytes();
  };
  const auto bytes = save(children);
  ks::TStreamReader again(bytes);
  std::vector<std::unique_ptr<ks::TKsObject>> second;
  if (!ks::ReadChildObjects(again, second) || again.Remaining() != 0) std::abort();
  if (save(second) != bytes) std::abort();
  return 0;
}
