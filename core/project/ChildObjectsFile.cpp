/*
 * Saves and loads the children of one container as a single record. Both directions go through
 * visit over a TChildList that refers to the caller's vector, so writing and reading follow the
 * same field order: magic, version 0, then the objects. Loading first peeks at the leading four
 * bytes to check the magic, rewinds, and reads the whole record into a holder vector. The
 * container's children are replaced only after that read succeeds.
 */
#include "core/project/ChildObjectsFile.h"

#include <cerrno>
#include <string_view>

#include "core/model/KsObjectStream.h"
#include "core/platform/FileIo.h"
#include "core/project/ReadOnlyFile.h"
#include "core/text/Utf.h"

namespace ks {

namespace {

// The children as a stored list.
struct TChildList {
  static constexpr TStreamCodes kStreamCodes = TKsObject::kStreamCodes;
  std::vector<std::unique_ptr<TKsObject>>& Objects;
};

template <class Ar>
void visit(Ar& ar, TChildList& list) {
  // ReadChildObjects checks the magic before the record is read, so here it is only carried as the
  // first field.
  std::int32_t magic = kChildObjectsMagic;
  ar("Magic", magic);
  ar.Version(0);
  ar("Objects", list.Objects);
}

}  // namespace

bool SaveChildObjects(const TKsObject& container, const std::string& path) {
  TStreamWriter writer;
  // TChildList holds a non-const reference so that one visit serves both saving and loading.
  auto& children = const_cast<std::vector<std::unique_ptr<TKsObject>>&>(container.Objects);
  TChildList list{children};
  if (!WriteRecord(writer, list)) return false;
  const auto& bytes = writer.Bytes();
  if (!WriteFileAtomically(path, std::string_view(reinterpret_cast<const char*>(bytes.data()),
                                                   bytes.size()))) {
    ReportFileError(TKsObject::kStreamCodes.Write, FromUtf8(path), errno);
    return false;
  }
  return true;
}

bool ReadChildObjects(TStreamReader& reader, std::vector<std::unique_ptr<TKsObject>>& children) {
  std::int32_t magic = 0;
  // With fewer than four bytes left, magic stays 0 and the check below shows the format message.
  if (reader.Remaining() >= 4 &&
      !GuardStream(TKsObject::kStreamCodes.Read, [&] { magic = reader.ReadInt32(); }))
    return false;
  if (magic != kChildObjectsMagic) {
    ShowMessageBox(u"Error", u"Invalid file format.", TMessageIcon::Error);
    return false;
  }
  // Rewinds the four peeked bytes so that ReadRecord reads the magic again as the record's first
  // field.
  reader.Seek(reader.Position() - 4);
  TChildList list{children};
  return ReadRecord(reader, list);
}

bool LoadChildObjects(TKsObject& container, const std::string& path) {
  TReadOnlyFile file(path);
  if (!file.Ok()) {
    ReportFileError(TKsObject::kStreamCodes.Read, FromUtf8(path), file.Errno());
    return false;
  }
  TStreamReader reader(file.Fd(), file.Size());
  // Read into a holder and hand the children over only when all of them were read.
  std::vector<std::unique_ptr<TKsObject>> children;
  if (!ReadChildObjects(reader, children)) return false;
  while (!container.Objects.empty()) container.Objects.pop_back();
  for (auto& child : children) container.AddChild(std::move(child));
  return true;
}

}  // namespace ks
