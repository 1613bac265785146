#pragma once
// The stored picture: the graphic's class name (empty for no graphic), then, only when there is a
// name, an Int32 byte count and the graphic in its own file format. No version word. The class
// name and the bytes are kept exactly as stored, so a picture re-saves byte for byte; the core
// never decodes them.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/stream/Archive.h"

namespace ks {

// The seven graphic classes a picture may hold.
enum TGraphicClass : std::uint8_t {
  gcNone, gcJPEGImage, gcBitmap, gcIcon, gcMetafile, gcPngImage, gcGIFImage, gcWICImage
};

// The class whose name is `name`, compared without regard to case; gcNone for any other name.
TGraphicClass GraphicClassFromName(std::u16string_view name);
// The stored class name of a graphic class ("TPngImage"); empty for gcNone.
std::u16string_view GraphicClassName(TGraphicClass graphicClass);

struct TPicture {
  static constexpr TStreamCodes kStreamCodes = kPictureCodes;

  // Empty: no graphic.
  std::u16string ClassName;
  std::vector<std::uint8_t> Data;

  bool Empty() const { return ClassName.empty() || Data.empty(); }
  TGraphicClass GraphicClass() const { return GraphicClassFromName(ClassName); }
  bool operator==(const TPicture&) const = default;
};

template <class Ar>
void visit(Ar& ar, TPicture& p) {
  ar("ClassName", p.ClassName);
  if (p.ClassName.empty()) {
    if constexpr (Ar::kIsReading) p.Data.clear();
    return;
  }
  // Only the seven classes can be stored and loaded again.
  if (GraphicClassFromName(p.ClassName) == gcNone)
    throw TStreamError(Ar::kIsReading ? EBADMSG : EINVAL);
  ar("Data", p.Data);
}

bool WriteStreamPicture(TStreamWriter& writer, const TPicture& picture);
// Reads into `picture`; an unknown class name fails with the picture's read code.
bool ReadStreamPicture(TStreamReader& reader, TPicture& picture);

// "None" for no or an empty graphic, else the class name without its first letter ("PngImage").
std::u16string GraphicTypeName(const TPicture& picture);
// The file extension for saving the graphic (".png"); empty when there is none.
std::u16string_view GraphicFileExtension(const TPicture& picture);
// `fileName` with the graphic's extension appended when the name has no extension of its own.
std::u16string WithGraphicFileExtension(std::u16string_view fileName, const TPicture& picture);

}  // namespace ks
