/*
 * Saves and loads object template files the same way as form templates, but with object records.
 * The reader fills a freshly made TKsObject rather than receiving one, and loading ties the result
 * to a parent given by the caller.
 */
#include "core/project/ObjectTemplate.h"

#include "core/model/KsObjectStream.h"
#include "core/project/TemplateFile.h"
#include "core/report/Messages.h"

namespace ks {

namespace {

constexpr int kSaveTemplateCode = 106;
constexpr int kLoadTemplateCode = 107;
constexpr int kLoadPreviewCode = 108;

}  // namespace

bool SaveObjectTemplate(const std::string& path, const TKsObject& object,
                        const std::vector<std::uint8_t>& previewBmp) {
  return SaveTemplateFile(
      path, kObjectTemplateMagic, kSaveTemplateCode,
      [&](TStreamWriter& writer) { return WriteObjectRecord(writer, object); }, previewBmp);
}

std::unique_ptr<TKsObject> ReadObjectTemplate(TStreamReader& reader) {
  // Size is tested first, so a stream under 8 bytes gets the format message instead of running out
  // inside ReadInt32.
  if (reader.Size() < 8 || reader.ReadInt32() != kObjectTemplateMagic) {
    ShowMessageBox(u"Error", u"File format error.", TMessageIcon::Error);
    return nullptr;
  }
  reader.ReadInt32();  // the preview's offset
  auto object = std::make_unique<TKsObject>();
  // A record that fails to read drops the half-filled object; the record's own report stands.
  if (!ReadObjectRecord(reader, *object)) return nullptr;
  return object;
}

bool ReadObjectTemplatePreview(TStreamReader& reader, std::vector<std::uint8_t>& previewBmp) {
  return ReadTemplatePreview(reader, kObjectTemplateMagic, previewBmp);
}

std::unique_ptr<TKsObject> LoadObjectTemplate(const std::string& path, TKsObject* parent) {
  std::unique_ptr<TKsObject> object;
  WithTemplateFile(path, kLoadTemplateCode, [&](TStreamReader& reader) {
    object = ReadObjectTemplate(reader);
    return object != nullptr;
  });
  // Parent is set only after a successful read. The object is not added to the parent's children
  // here, so the caller must append it.
  if (object) object->Parent = parent;
  return object;
}

bool LoadObjectTemplatePreview(const std::string& path, std::vector<std::uint8_t>& previewBmp) {
  return WithTemplateFile(path, kLoadPreviewCode, [&](TStreamReader& reader) {
    return ReadObjectTemplatePreview(reader, previewBmp);
  });
}

}  // namespace ks
