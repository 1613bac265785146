/*
 * Maps the stored graphic class to its class name and file extension through one table indexed by
 * TGraphicClass, whose entry 0 (gcNone) is empty. Pictures are read and written through the record
 * archives.
 */
#include "core/stream/Picture.h"

#include <array>

#include "core/text/Utf.h"

namespace ks {

namespace {

struct TGraphicClassInfo {
  std::u16string_view Name;
  std::u16string_view Extension;
};

// Indexed by TGraphicClass.
constexpr std::array<TGraphicClassInfo, 8> kGraphicClasses{{
    {u"", u""},
    {u"TJPEGImage", u".jpg"},
    {u"TBitmap", u".bmp"},
    {u"TIcon", u".ico"},
    {u"TMetafile", u".emf"},
    {u"TPngImage", u".png"},
    {u"TGIFImage", u".gif"},
    {u"TWICImage", u".tif"},
}};

}  // namespace

TGraphicClass GraphicClassFromName(std::u16string_view name) {
  if (name.empty()) return gcNone;
  // Starts at 1 so the empty entry is never matched; names compare with SameText, and unknown
  // names give gcNone.
  for (std::size_t i = 1; i < kGraphicClasses.size(); ++i) {
    if (SameText(name, kGraphicClasses[i].Name)) return static_cast<TGraphicClass>(i);
  }
  return gcNone;
}

std::u16string_view GraphicClassName(TGraphicClass graphicClass) {
  return kGraphicClasses[graphicClass].Name;
}

bool WriteStreamPicture(TStreamWriter& writer, const TPicture& picture) {
  return WriteRecord(writer, picture);
}

bool ReadStreamPicture(TStreamReader& reader, TPicture& picture) {
  return ReadRecord(reader, picture);
}

std::u16string GraphicTypeName(const TPicture& picture) {
  if (picture.Empty() || picture.GraphicClass() == gcNone) return u"None";
  // Drops the first character of the class name: "TJPEGImage" gives "JPEGImage".
  return std::u16string(GraphicClassName(picture.GraphicClass()).substr(1));
}

std::u16string_view GraphicFileExtension(const TPicture& picture) {
  if (picture.Empty()) return {};
  return kGraphicClasses[picture.GraphicClass()].Extension;
}

std::u16string WithGraphicFileExtension(std::u16string_view fileName, const TPicture& picture) {
  // The extension is what follows the last dot of the last path element.
  const auto lastDelimiter = fileName.find_last_of(u"\\/:");
  const auto lastDot = fileName.rfind(u'.');
  const bool hasExtension =
      lastDot != std::u16string_view::npos &&
      (lastDelimiter == std::u16string_view::npos || lastDot > lastDelimiter);
  std::u16string result(fileName);
  if (!hasExtension) result += GraphicFileExtension(picture);
  return result;
}

}  // namespace ks
