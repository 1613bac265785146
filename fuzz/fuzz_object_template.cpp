// The object template reader and its preview reader over arbitrary bytes.
#include "core/model/KsObjectStream.h"
#include "core/project/ObjectTemplate.h"
#include "fuzz_stream_support.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  ks::fuzz::InstallSilentSink();
  // An object template that reads must also write as an object record. A TStreamError thrown in
  // this step is caught and ends only this check.
  try {
    ks::TStreamReader reader({data, size});
    if (auto object = ks::ReadObjectTemplate(reader)) {
      ks::TStreamWriter writer;
      if (!ks::WriteObjectRecord(writer, *object)) std::abort();
    }
  } catch (const ks::TStreamError&) {
  }
  // The preview reader starts from a fresh reader at the first byte, and a preview it extracts can
  // never exceed the input's size.
  try {
    ks::TStreamReader reader({data, size});
    std::vector<std::uint8_t> preview;
    if (ks::ReadObjectTemplatePreview(reader, preview) && preview.size() > size) std::abort();
  } catch (const ks::TStreamError&) {
  }
  return 0;
}
