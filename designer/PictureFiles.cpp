/*
 * Maps file extensions to graphic classes, loads a picture file byte for byte under that class,
 * and supplies the filters for the open and save dialogs. The extension decides the class before
 * the file is read, so an unknown extension returns nothing without touching the disk.
 */
#include "designer/PictureFiles.h"

#include <QFileInfo>
#include <string>

#include "core/platform/FileIo.h"

namespace ks {

std::u16string_view GraphicClassOfExtension(const QString& suffix) {
  // The comparison ignores case, so "PNG" and "png" map to the same class.
  const QString s = suffix.toLower();
  if (s == QLatin1String("png")) return GraphicClassName(gcPngImage);
  if (s == QLatin1String("jpg") || s == QLatin1String("jpeg")) return GraphicClassName(gcJPEGImage);
  if (s == QLatin1String("gif")) return GraphicClassName(gcGIFImage);
  if (s == QLatin1String("bmp")) return GraphicClassName(gcBitmap);
  if (s == QLatin1String("ico")) return GraphicClassName(gcIcon);
  if (s == QLatin1String("emf") || s == QLatin1String("wmf")) return GraphicClassName(gcMetafile);
  if (s == QLatin1String("tif") || s == QLatin1String("tiff")) return GraphicClassName(gcWICImage);
  return {};
}

std::optional<TPicture> PictureFromFile(const QString& path) {
  const std::u16string_view graphic = GraphicClassOfExtension(QFileInfo(path).suffix());
  if (graphic.empty()) return std::nullopt;
  std::string bytes;
  // Any result other than Ok yields nothing, including a file larger than kMaxPictureFileBytes, so
  // no partial picture is ever produced.
  if (ReadWholeFile(path.toStdString(), kMaxPictureFileBytes, bytes) != TReadFileResult::Ok)
    return std::nullopt;
  TPicture picture;
  picture.ClassName = std::u16string(graphic);
  // The bytes are copied as read, with no decoding and no check that they match the extension.
  picture.Data.assign(bytes.begin(), bytes.end());
  return picture;
}

QString PictureOpenFilter(bool iconOnly) {
  if (iconOnly) return QStringLiteral("Icons (*.ico)");
  return QStringLiteral(
      "All pictures (*.png *.jpg *.jpeg *.gif *.bmp *.ico *.emf *.wmf *.tif *.tiff);;"
      "PNG Image (*.png);;JPEG Image (*.jpg *.jpeg);;GIF Image (*.gif);;Bitmaps (*.bmp);;"
      "Icons (*.ico);;Metafiles (*.emf *.wmf);;TIFF Image (*.tif *.tiff)");
}

QString PictureSaveFilter(const TPicture& picture) {
  // One filter per class, using its first extension: a metafile offers .emf and a TIFF offers
  // .tif. gcNone gives an empty filter.
  switch (picture.GraphicClass()) {
    case gcPngImage: return QStringLiteral("PNG Image (*.png)");
    case gcJPEGImage: return QStringLiteral("JPEG Image (*.jpg)");
    case gcGIFImage: return QStringLiteral("GIF Image (*.gif)");
    case gcBitmap: return QStringLiteral("Bitmaps (*.bmp)");
    case gcIcon: return QStringLiteral("Icons (*.ico)");
    case gcMetafile: return QStringLiteral("Enhanced Metafiles (*.emf)");
    case gcWICImage: return QStringLiteral("TIFF Image (*.tif)");
    case gcNone: break;
  }
  return {};
}

}  // namespace ks
