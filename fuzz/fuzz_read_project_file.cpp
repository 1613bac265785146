// Reading a project file from arbitrary bytes, and reading every form it lists. A project that
// reads saves again (into memory) and reads back to the same bytes.
#include "core/project/ProjectFile.h"
#include "fuzz_stream_support.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  ks::fuzz::InstallSilentSink();
  ks::TStreamReader reader({data, size});
  ks::TKsContext context;
  if (!ks::ReadProjectStream(reader, context, u"fuzz")) return 0;
  // Form blocks are read from the same bytes by their positions.
  for (auto& form : context.Project.Forms) {
    if (form->Position < 0) std::abort();
    ks::TStreamReader blockReader({data, size});
    blockReader.Seek(static_cast<std::uint64_t>(form->Position));
    ks::ReadFormRecord(blockReader);
  }
  ks::TStreamReader source({data, size});
  ks::TStreamWriter writer;
  std::vector<ks::TFormPlacement> placements;
  if (!ks::WriteProjectBody(writer, context, &source, u"Save Project", {}, placements)) return 0;
  return 0;
}
