/*
 * Saves and loads form template files by joining the shared template-file helpers to the form
 * record reader and writer, each file operation with its own error code. The Read halves check the
 * magic and step over the preview offset; the Load functions open the file through
 * WithTemplateFile and hand its stream to them.
 */
#include "core/project/FormTemplate.h"

#include "core/project/TemplateFile.h"
#include "core/report/Messages.h"

namespace ks {

namespace {

constexpr int kSaveTemplateCode = 109;
constexpr int kLoadTemplateCode = 110;
constexpr int kLoadPreviewCode = 111;

}  // namespace

bool SaveFormTemplate(const std::string& path, TFormRecord& form,
                      const std::vector<std::uint8_t>& previewBmp) {
  return SaveTemplateFile(
      path, kFormTemplateMagic, kSaveTemplateCode,
      [&](TStreamWriter& writer) { return WriteFormRecord(writer, form); }, previewBmp);
}

std::unique_ptr<TFormRecord> ReadFormTemplate(TStreamReader& reader) {
  // Size is checked first, so a stream under 8 bytes gets the format message instead of running
  // out inside ReadInt32.
  if (reader.Size() < 8 || reader.ReadInt32() != kFormTemplateMagic) {
    ShowMessageBox(u"Error", u"File format error.", TMessageIcon::Error);
    return nullptr;
  }
  // Read only to move past it: the form record starts at byte 8.
  reader.ReadInt32();  // the preview's offset
  return ReadFormRecord(reader);
}

bool ReadFormTemplatePreview(TStreamReader& reader, std::vector<std::uint8_t>& previewBmp) {
  return ReadTemplatePreview(reader, kFormTemplateMagic, previewBmp);
}

std::unique_ptr<TFormRecord> LoadFormTemplate(const std::string& path) {
  std::unique_ptr<TFormRecord> form;
  WithTemplateFile(path, kLoadTemplateCode, [&](TStreamReader& reader) {
    form = ReadFormTemplate(reader);
    return form != nullptr;
  });
  return form;
}

bool LoadFormTemplatePreview(const std::string& path, std::vector<std::uint8_t>& previewBmp) {
  return WithTemplateFile(path, kLoadPreviewCode, [&](TStreamReader& reader) {
    return ReadFormTemplatePreview(reader, previewBmp);
  });
}

}  // namespace ks
