#pragma once
// Stored pictures decoded for drawing.
#include <QImage>
#include <cstdint>
#include <vector>

#include "core/stream/Picture.h"

namespace ks {

// The most pixels (width times height) a stored picture may decode to; larger ones are refused
// before their pixels are read, so a small file cannot claim gigabytes.
inline constexpr std::int64_t kMaxPicturePixels = std::int64_t{64} * 1024 * 1024;

// The picture's graphic as an image in Format_ARGB32 (not premultiplied), decoded from its stored
// bytes in the format its class names: JPEG, BMP, ICO (the largest image in the file), PNG, GIF
// (the first frame); a WIC image in whatever format its bytes are. A null image for no graphic,
// for bytes that do not decode, for a picture larger than kMaxPicturePixels, and for metafiles,
// which are not drawn on this platform.
QImage PictureToImage(const TPicture& picture);

// `image` in a file format ("PNG", "BMP"); empty when it cannot be encoded.
std::vector<std::uint8_t> EncodeImage(const QImage& image, const char* format);
// `image` stored as a picture of `graphicClass` (PNG, bitmap or JPEG); an empty picture when it
// cannot be encoded so.
TPicture ImagePicture(const QImage& image, TGraphicClass graphicClass = gcPngImage);
// Whether the picture holds a bitmap: the class whose "transparent" drawing keys out a colour
// (WithTransparentColor) rather than using the image's own alpha.
bool PictureIsBitmap(const TPicture& picture);

// `image` in Format_ARGB32 with every pixel whose colour (red, green, blue) is that of its
// bottom-left pixel made fully transparent. A null image stays null.
QImage WithTransparentColor(const QImage& image);

}  // namespace ks
