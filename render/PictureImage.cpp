#include "render/PictureImage.h"

#include <QBuffer>
#include <QByteArray>
#include <QImageReader>
#include <algorithm>

namespace ks {
namespace {

// The decoder's own allocation ceiling, in megabytes: the pixel limit at four bytes a pixel plus
// room for a decoder's working copy. Qt's default (128) would refuse pictures well below the
// limit; the ceiling stays a second guard for formats whose headers do not tell their size.
constexpr int kDecoderAllocationMegabytes = int(kMaxPicturePixels * 4 / (1024 * 1024)) + 64;

void RaiseDecoderAllocationLimit() {
  static const bool raised = [] {
    if (QImageReader::allocationLimit() < kDecoderAllocationMegabytes)
      QImageReader::setAllocationLimit(kDecoderAllocationMegabytes);
    return true;
  }();
  (void)raised;
}

// The format name Qt decodes a class with; empty: let Qt recognise the bytes.
QByteArray FormatOf(TGraphicClass graphicClass) {
  switch (graphicClass) {
    case gcJPEGImage: return "jpeg";
    case gcBitmap: return "bmp";
    case gcIcon: return "ico";
    case gcPngImage: return "png";
    case gcGIFImage: return "gif";
    case gcWICImage:
    case gcMetafile:
    case gcNone: break;
  }
  return {};
}

bool FitsPixelLimit(const QSize& size) {
  return size.width() > 0 && size.height() > 0 &&
         std::int64_t{size.width()} * size.height() <= kMaxPicturePixels;
}

// In an icon file, the index of the largest image by its header (the first when no header tells).
int LargestIconImage(QImageReader& reader) {
  const int count = reader.imageCount();
  int best = 0;
  std::int64_t bestPixels = 0;
  for (int i = 0; i < count; ++i) {
    if (!reader.jumpToImage(i)) break;
    const QSize size = reader.size();
    const std::int64_t pixels =
        std::int64_t{std::max(size.width(), 0)} * std::max(size.height(), 0);
    if (pixels > bestPixels) {
      best = i;
      bestPixels = pixels;
    }
  }
  return best;
}

}  // namespace

QImage PictureToImage(const TPicture& picture) {
  if (picture.Empty()) return {};
  const TGraphicClass graphicClass = picture.GraphicClass();
  // Windows metafiles are drawing commands Qt has no player for: they cannot be shown here.
  // Nothing else is lost, since the picture keeps its bytes and saves them back unchanged.
  if (graphicClass == gcMetafile || graphicClass == gcNone) return {};
  RaiseDecoderAllocationLimit();

  const QByteArray bytes = QByteArray::fromRawData(
      reinterpret_cast<const char*>(picture.Data.data()), qsizetype(picture.Data.size()));
  QBuffer buffer;
  buffer.setData(bytes);
  if (!buffer.open(QIODevice::ReadOnly)) return {};
  const QByteArray format = FormatOf(graphicClass);
  QImageReader reader(&buffer, format);
  reader.setDecideFormatFromContent(format.isEmpty());

  if (graphicClass == gcIcon) {
    if (!reader.jumpToImage(LargestIconImage(reader))) return {};
  }
  // The header's size, where the format tells it, is checked before any pixel is read.
  const QSize declared = reader.size();
  if (declared.isValid() && !FitsPixelLimit(declared)) return {};
  QImage image = reader.read();
  if (image.isNull() || !FitsPixelLimit(image.size())) return {};
  return image.convertToFormat(QImage::Format_ARGB32);
}

bool PictureIsBitmap(const TPicture& picture) {
  return !picture.Empty() && picture.GraphicClass() == gcBitmap;
}

QImage WithTransparentColor(const QImage& image) {
  if (image.isNull()) return {};
  QImage result = image.convertToFormat(QImage::Format_ARGB32);
  const QRgb key = result.pixel(0, result.height() - 1) & RGB_MASK;
  for (int y = 0; y < result.height(); ++y) {
    auto* line = reinterpret_cast<QRgb*>(result.scanLine(y));
    for (int x = 0; x < result.width(); ++x)
      if ((line[x] & RGB_MASK) == key) line[x] = key;
  }
  return result;
}

std::vector<std::uint8_t> EncodeImage(const QImage& image, const char* format) {
  QByteArray bytes;
  QBuffer buffer(&bytes);
  if (!buffer.open(QIODevice::WriteOnly) || !image.save(&buffer, format)) return {};
  return {bytes.begin(), bytes.end()};
}

TPicture ImagePicture(const QImage& image, TGraphicClass graphicClass) {
  const char* format = graphicClass == gcBitmap      ? "BMP"
                       : graphicClass == gcJPEGImage ? "JPG"
                       : graphicClass == gcPngImage  ? "PNG"
                                                     : nullptr;
  TPicture picture;
  if (!format) return picture;
  picture.Data = EncodeImage(image, format);
  if (!picture.Data.empty()) picture.ClassName = std::u16string(GraphicClassName(graphicClass));
  return picture;
}

}  // namespace ks
