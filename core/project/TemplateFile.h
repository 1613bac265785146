#pragma once
// What form and object template files share: magic, the absolute offset B of the preview, a body
// record, and from B to the end a BMP file. Saving builds the file in memory and replaces the
// target atomically; reading runs over the open file and reports a file failure with a code.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "core/project/ReadOnlyFile.h"
#include "core/stream/StreamError.h"
#include "core/stream/StreamReader.h"
#include "core/stream/StreamWriter.h"
#include "core/text/Utf.h"

namespace ks {

// Writes magic, B, the body (false from `writeBody` stops before anything is written) and the
// preview to `path`; a file failure is reported with `code`.
bool SaveTemplateFile(const std::string& path, std::int32_t magic, int code,
                      const std::function<bool(TStreamWriter&)>& writeBody,
                      const std::vector<std::uint8_t>& previewBmp);

// The preview of a template stream: false (silently) for fewer than 8 bytes or another magic;
// throws TStreamError for an offset outside the stream.
bool ReadTemplatePreview(TStreamReader& reader, std::int32_t magic,
                         std::vector<std::uint8_t>& previewBmp);

// Runs `body` over a reader of the open file; a failure to open or read is reported as a file
// error with `code`, and the result is false.
template <class F>
bool WithTemplateFile(const std::string& path, int code, F&& body) {
  TReadOnlyFile file(path);
  if (!file.Ok()) {
    ReportFileError(code, FromUtf8(path), file.Errno());
    return false;
  }
  TStreamReader reader(file.Fd(), file.Size());
  try {
    return body(reader);
  } catch (const TStreamError& e) {
    ReportFileError(code, FromUtf8(path), e.Errno());
    return false;
  }
}

}  // namespace ks
