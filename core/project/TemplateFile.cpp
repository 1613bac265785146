/*
 * Saves a template file as a magic word, the offset of a preview, a body written by the caller and
 * a BMP preview, and reads back only the preview. The file is built in memory, the offset at byte
 * 4 is patched once the body's length is known, and all the bytes go to disk in one atomic write.
 */
#include "core/project/TemplateFile.h"

#include <cerrno>
#include <string_view>

#include "core/platform/FileIo.h"

namespace ks {

bool SaveTemplateFile(const std::string& path, std::int32_t magic, int code,
                      const std::function<bool(TStreamWriter&)>& writeBody,
                      const std::vector<std::uint8_t>& previewBmp) {
  TStreamWriter writer;
  writer.WriteInt32(magic);
  writer.WriteInt32(0);
  // A false result from writeBody returns before any file is touched.
  if (!writeBody(writer)) return false;
  const std::uint64_t previewAt = writer.Position();
  writer.Write(previewBmp);
  // Patches the zero placeholder at byte 4: after a 100-byte body, previewAt is 108.
  writer.Seek(4);
  writer.WriteInt32(static_cast<std::int32_t>(previewAt));
  const auto& bytes = writer.Bytes();
  if (!WriteFileAtomically(path, std::string_view(reinterpret_cast<const char*>(bytes.data()),
                                                   bytes.size()))) {
    ReportFileError(code, FromUtf8(path), errno);
    return false;
  }
  return true;
}

bool ReadTemplatePreview(TStreamReader& reader, std::int32_t magic,
                         std::vector<std::uint8_t>& previewBmp) {
  previewBmp.clear();
  if (reader.Size() < 8 || reader.ReadInt32() != magic) return false;
  const std::int32_t previewAt = reader.ReadInt32();
  // An offset below 8 would point inside the magic word and the offset itself; an offset equal to
  // the size gives an empty preview.
  if (previewAt < 8 || static_cast<std::uint64_t>(previewAt) > reader.Size())
    throw TStreamError(EBADMSG);
  reader.Seek(static_cast<std::uint64_t>(previewAt));
  previewBmp = reader.ReadBytes(static_cast<std::size_t>(reader.Remaining()));
  return true;
}

}  // namespace ks
