#pragma once
// Form template files: one form saved for reuse with a preview picture. Layout: magic 2345681,
// the absolute offset B of the preview, the form block, and from B to the end a BMP file.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/model/FormRecord.h"

namespace ks {

inline constexpr std::int32_t kFormTemplateMagic = 2345681;

// Writes `form` and the preview BMP bytes to `path` (replacing the file atomically). A failure is
// reported with the file error code 109.
bool SaveFormTemplate(const std::string& path, TFormRecord& form,
                      const std::vector<std::uint8_t>& previewBmp);
// Reads the form of a template; null on failure: another magic shows "File format error.", any
// other failure is reported with the file error code 110. The caller keeps its window caption.
std::unique_ptr<TFormRecord> LoadFormTemplate(const std::string& path);
// Reads the preview BMP bytes. A file shorter than 8 bytes or with another magic gives false
// silently; a read failure is reported with the file error code 111.
bool LoadFormTemplatePreview(const std::string& path, std::vector<std::uint8_t>& previewBmp);

// The reading halves over any stream; they throw TStreamError where the bytes run out and report
// only the wrong magic themselves. The file functions above report the rest.
std::unique_ptr<TFormRecord> ReadFormTemplate(TStreamReader& reader);
bool ReadFormTemplatePreview(TStreamReader& reader, std::vector<std::uint8_t>& previewBmp);

}  // namespace ks
