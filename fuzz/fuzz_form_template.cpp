// The form template reader and its preview reader over arbitrary bytes.
#include "core/project/FormTemplate.h"
#include "fuzz_stream_support.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  ks::fuzz::InstallSilentSink();
  // A template that reads must also write as a form record. A TStreamError thrown here ends only
  // this check.
  try {
    ks::TStreamReader reader({data, size});
    if (auto form = ks::ReadFormTemplate(reader)) {
      ks::TStreamWriter writer;
      if (!ks::WriteFormRecord(writer, *form)) std::abort();
    }
  } catch (const ks::TStreamError&) {
  }
  // The preview reader starts again at the first byte, and any preview it yields can be no larger
  // than the whole input.
  try {
    ks::TStreamReader reader({data, size});
    std::vector<std::uint8_t> preview;
    if (ks::ReadFormTemplatePreview(reader, preview) && preview.size() > size) std::abort();
  } catch (const ks::TStreamError&) {
  }
  return 0;
}
