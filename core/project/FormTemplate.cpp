#include "core/project/FormTemplate.h"

#include <cerrno>
#include <string_view>

#include "core/platform/FileIo.h"
#include "core/project/ReadOnlyFile.h"
#include "core/report/Messages.h"
#include "core/text/Utf.h"

namespace ks {

namespace {

constexpr int kSaveTemplateCode = 109;
constexpr int kLoadTemplateCode = 110;
constexpr int kLoadPreviewCode = 111;

// Runs `body` over the open file; a failure is reported as a file error with `code`.
template <class F>
bool WithFile(const std::string& path, int code, F&& body) {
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

}  // namespace

bool SaveFormTemplate(const std::string& path, TFormRecord& form,
                      const std::vector<std::uint8_t>& previewBmp) {
  TStreamWriter writer;
  writer.WriteInt32(kFormTemplateMagic);
  writer.WriteInt32(0);
  if (!WriteFormRecord(writer, form)) return false;
  const std::uint64_t previewAt = writer.Position();
  writer.Write(previewBmp);
  writer.Seek(4);
  writer.WriteInt32(static_cast<std::int32_t>(previewAt));
  const auto& bytes = writer.Bytes();
  if (!WriteFileAtomically(path, std::string_view(reinterpret_cast<const char*>(bytes.data()),
                                                   bytes.size()))) {
    ReportFileError(kSaveTemplateCode, FromUtf8(path), errno);
    return false;
  }
  return true;
}

std::unique_ptr<TFormRecord> ReadFormTemplate(TStreamReader& reader) {
  if (reader.Size() < 8 || reader.ReadInt32() != kFormTemplateMagic) {
    ShowMessageBox(u"Error", u"File format error.", TMessageIcon::Error);
    return nullptr;
  }
  reader.ReadInt32();  // the preview's offset
  return ReadFormRecord(reader);
}

bool ReadFormTemplatePreview(TStreamReader& reader, std::vector<std::uint8_t>& previewBmp) {
  previewBmp.clear();
  if (reader.Size() < 8 || reader.ReadInt32() != kFormTemplateMagic) return false;
  const std::int32_t previewAt = reader.ReadInt32();
  if (previewAt < 8 || static_cast<std::uint64_t>(previewAt) > reader.Size())
    throw TStreamError(EBADMSG);
  reader.Seek(static_cast<std::uint64_t>(previewAt));
  previewBmp = reader.ReadBytes(static_cast<std::size_t>(reader.Remaining()));
  return true;
}

std::unique_ptr<TFormRecord> LoadFormTemplate(const std::string& path) {
  std::unique_ptr<TFormRecord> form;
  WithFile(path, kLoadTemplateCode, [&](TStreamReader& reader) {
    form = ReadFormTemplate(reader);
    return form != nullptr;
  });
  return form;
}

bool LoadFormTemplatePreview(const std::string& path, std::vector<std::uint8_t>& previewBmp) {
  return WithFile(path, kLoadPreviewCode,
                  [&](TStreamReader& reader) { return ReadFormTemplatePreview(reader, previewBmp); });
}

}  // namespace ks
