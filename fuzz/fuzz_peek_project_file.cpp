// Peeking at the header of arbitrary bytes: a web flag or -1, and a title of at most 100
// characters (or "[Too Long]").
#include "core/project/ProjectFile.h"
#include "fuzz_stream_support.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  ks::fuzz::InstallSilentSink();
  ks::TStreamReader reader({data, size});
  std::u16string title;
  ks::PeekProjectStream(reader, &title);
  if (title.size() > 100) std::abort();
  return 0;
}
