#pragma once
// Pictures for tests: images encoded in a file format, and stored pictures holding them.
#include <QBuffer>
#include <QByteArray>
#include <QColor>
#include <QImage>
#include <string_view>

#include "core/stream/Picture.h"

namespace ks::test {

// `image` encoded as `format` ("PNG", "BMP", "ICO"); empty when Qt cannot write it.
inline QByteArray EncodedImage(const QImage& image, const char* format) {
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  if (!image.save(&buffer, format)) return {};
  return bytes;
}

inline QImage FilledImage(int width, int height, QColor color) {
  QImage image(width, height, QImage::Format_ARGB32);
  image.fill(color);
  return image;
}

// A stored picture of class `className` ("TPngImage") holding `bytes`.
inline TPicture PictureOf(std::u16string_view className, const QByteArray& bytes) {
  TPicture picture;
  picture.ClassName = std::u16string(className);
  picture.Data.assign(bytes.begin(), bytes.end());
  return picture;
}

}  // namespace ks::test
