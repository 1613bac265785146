#pragma once
// Object template files: one object with its children saved for reuse, with a preview picture.
// Layout: magic 345682, the absolute offset B of the preview, the object record (written as any
// child object, not as a form's root), and from B to the end a BMP file.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/model/KsObject.h"
#include "core/stream/StreamReader.h"

namespace ks {

inline constexpr std::int32_t kObjectTemplateMagic = 345682;

// Writes `object` (with its children) and the preview BMP bytes to `path`. The file is written
// whole beside the target and renamed over it, so a failed save leaves no partial file: a record
// that does not write leaves any earlier file as it was, and a file failure is reported with the
// file error code 106.
bool SaveObjectTemplate(const std::string& path, const TKsObject& object,
                        const std::vector<std::uint8_t>& previewBmp);
// Reads the object of a template into a fresh record whose Parent is `parent` (not yet among its
// children: the caller appends it). Null on failure: another magic shows "File format error.",
// a failing record reports itself, a file failure is reported with the file error code 107.
std::unique_ptr<TKsObject> LoadObjectTemplate(const std::string& path, TKsObject* parent);
// Reads the preview BMP bytes. A file shorter than 8 bytes or with another magic gives false
// silently; a read failure is reported with the file error code 108.
bool LoadObjectTemplatePreview(const std::string& path, std::vector<std::uint8_t>& previewBmp);

// The reading halves over any stream; they throw TStreamError where the bytes run out and report
// only the wrong magic themselves. The file functions above report the rest.
std::unique_ptr<TKsObject> ReadObjectTemplate(TStreamReader& reader);
bool ReadObjectTemplatePreview(TStreamReader& reader, std::vector<std::uint8_t>& previewBmp);

}  // namespace ks
