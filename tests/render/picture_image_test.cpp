// Stored pictures decoded for drawing: each class, icons' largest image, metafiles, oversized
// headers, and the bitmaps' transparent colour.
#include <gtest/gtest.h>

#include <QBuffer>
#include <QByteArray>
#include <QImage>
#include <QtEndian>
#include <cstdint>
#include <string>
#include <vector>

#include "render/PictureImage.h"

namespace ks {
namespace {

TPicture Picture(std::u16string className, const QByteArray& bytes) {
  return {std::move(className), std::vector<std::uint8_t>(bytes.begin(), bytes.end())};
}

QByteArray Encode(const QImage& image, const char* format) {
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  EXPECT_TRUE(image.save(&buffer, format)) << format;
  return bytes;
}

// Three columns: red, green, blue; the bottom row is the top row's colours reversed.
QImage Sample() {
  QImage image(3, 2, QImage::Format_RGB32);
  const QRgb colours[] = {qRgb(255, 0, 0), qRgb(0, 255, 0), qRgb(0, 0, 255)};
  for (int x = 0; x < 3; ++x) {
    image.setPixel(x, 0, colours[x]);
    image.setPixel(x, 1, colours[2 - x]);
  }
  return image;
}

// A 2 x 1 GIF (Qt writes no GIF): red then blue, from a four-colour table.
const QByteArray kGif = QByteArray::fromHex(
    "474946383961" "02000100" "810000"      // header, screen 2 x 1, four-colour table
    "ff0000" "0000ff" "000000" "ffffff"      // the table
    "2c" "00000000" "02000100" "00"          // image 2 x 1 at 0, 0
    "02" "02440a00" "3b");                   // clear, 0, 1, end; trailer

// An icon file holding `images`, each entry as Qt writes a one-image icon.
QByteArray IconFile(const std::vector<QImage>& images) {
  constexpr int kHeader = 6, kEntry = 16;
  QByteArray directory(kHeader, '\0'), data;
  qToLittleEndian<quint16>(1, directory.data() + 2);
  qToLittleEndian<quint16>(quint16(images.size()), directory.data() + 4);
  const int dataStart = kHeader + kEntry * int(images.size());
  for (const QImage& image : images) {
    const QByteArray single = Encode(image, "ico");
    QByteArray entry = single.mid(kHeader, kEntry);
    const auto offset = qFromLittleEndian<quint32>(entry.constData() + 12);
    qToLittleEndian<quint32>(quint32(dataStart + data.size()), entry.data() + 12);
    directory += entry;
    data += single.mid(offset);
  }
  return directory + data;
}

std::uint32_t Crc32(const QByteArray& bytes) {
  std::uint32_t crc = 0xFFFFFFFF;
  for (char c : bytes) {
    crc ^= std::uint8_t(c);
    for (int k = 0; k < 8; ++k) crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1)));
  }
  return ~crc;
}

QByteArray PngChunk(const char* type, const QByteArray& body) {
  QByteArray length(4, '\0'), crc(4, '\0');
  qToBigEndian<quint32>(quint32(body.size()), length.data());
  const QByteArray typed = QByteArray(type) + body;
  qToBigEndian<quint32>(Crc32(typed), crc.data());
  return length + typed + crc;
}

// The signature and header of a one-bit grey PNG.
QByteArray PngHead(quint32 width, quint32 height) {
  QByteArray header(13, '\0');
  qToBigEndian<quint32>(width, header.data());
  qToBigEndian<quint32>(height, header.data() + 4);
  header[8] = 1;  // bit depth; colour type 0 (grey), no interlace
  return QByteArray::fromHex("89504e470d0a1a0a") + PngChunk("IHDR", header);
}

// A black one-bit grey PNG whose pixels compress to almost nothing.
QByteArray BlackPng(int width, int height) {
  const QByteArray rows(qsizetype(height) * (1 + (width + 7) / 8), '\0');
  const QByteArray zlib = qCompress(rows).mid(4);  // qCompress puts the length first
  return PngHead(quint32(width), quint32(height)) + PngChunk("IDAT", zlib) +
         PngChunk("IEND", {});
}

TEST(PictureToImage, EveryDecodableClass) {
  struct Case {
    std::u16string className;
    QByteArray bytes;
    bool exact;  // else lossy: the colours within a margin
  };
  const QImage sample = Sample();
  const Case cases[] = {
      {u"TPngImage", Encode(sample, "png"), true},
      {u"TBitmap", Encode(sample, "bmp"), true},
      {u"TIcon", Encode(sample, "ico"), true},
      {u"TJPEGImage", Encode(sample.scaled(30, 20), "jpeg"), false},
      // WIC images are whatever their bytes are.
      {u"TWICImage", Encode(sample, "png"), true},
      {u"TWICImage", Encode(sample, "bmp"), true},
      {u"tpngimage", Encode(sample, "png"), true},  // class names ignore case
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(QString::fromStdU16String(c.className).toStdString());
    const QImage image = PictureToImage(Picture(c.className, c.bytes));
    ASSERT_FALSE(image.isNull());
    EXPECT_EQ(image.format(), QImage::Format_ARGB32);
    if (c.exact) {
      ASSERT_EQ(image.size(), QSize(3, 2));
      for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 3; ++x) EXPECT_EQ(image.pixel(x, y), sample.pixel(x, y)) << x << y;
    } else {
      ASSERT_EQ(image.size(), QSize(30, 20));
      const QRgb middle = image.pixel(4, 4);  // inside the red block
      EXPECT_GT(qRed(middle), 200);
      EXPECT_LT(qGreen(middle), 60);
    }
  }

  const QImage gif = PictureToImage(Picture(u"TGIFImage", kGif));
  ASSERT_EQ(gif.size(), QSize(2, 1));
  EXPECT_EQ(gif.format(), QImage::Format_ARGB32);
  EXPECT_EQ(gif.pixel(0, 0), qRgb(255, 0, 0));
  EXPECT_EQ(gif.pixel(1, 0), qRgb(0, 0, 255));
}

TEST(PictureToImage, AlphaIsKept) {
  QImage translucent(2, 1, QImage::Format_ARGB32);
  translucent.setPixel(0, 0, qRgba(10, 20, 30, 0));
  translucent.setPixel(1, 0, qRgba(200, 100, 50, 255));
  const QImage image = PictureToImage(Picture(u"TPngImage", Encode(translucent, "png")));
  ASSERT_EQ(image.format(), QImage::Format_ARGB32);
  EXPECT_EQ(qAlpha(image.pixel(0, 0)), 0);
  EXPECT_EQ(image.pixel(1, 0), qRgba(200, 100, 50, 255));
}

TEST(PictureToImage, IconTakesItsLargestImage) {
  auto solid = [](int size, QRgb colour) {
    QImage image(size, size, QImage::Format_ARGB32);
    image.fill(colour);
    return image;
  };
  const QByteArray icon =
      IconFile({solid(8, qRgb(255, 0, 0)), solid(32, qRgb(0, 0, 255)), solid(16, qRgb(0, 255, 0))});
  const QImage image = PictureToImage(Picture(u"TIcon", icon));
  ASSERT_EQ(image.size(), QSize(32, 32));
  EXPECT_EQ(image.pixel(5, 5), qRgb(0, 0, 255));
}

TEST(PictureToImage, WhatCannotBeShownIsNull) {
  const QByteArray png = Encode(Sample(), "png");
  struct Case {
    const char* what;
    TPicture picture;
  };
  const Case cases[] = {
      {"no graphic", {}},
      {"a class without bytes", Picture(u"TPngImage", {})},
      {"bytes without a class", Picture(u"", png)},
      {"an unknown class", Picture(u"TSvgImage", png)},
      // Metafiles are drawing commands with no player here; their bytes stay in the record.
      {"a metafile", Picture(u"TMetafile", QByteArray::fromHex("d7cdc69a0000") + png)},
      {"the bytes of another format", Picture(u"TJPEGImage", png)},
      {"a cut-off file", Picture(u"TPngImage", png.left(20))},
      {"noise", Picture(u"TWICImage", QByteArray(64, 'x'))},
  };
  for (const Case& c : cases) EXPECT_TRUE(PictureToImage(c.picture).isNull()) << c.what;
}

TEST(PictureToImage, OversizedPicturesAreRefused) {
  // The same maker's small picture decodes...
  const QImage small = PictureToImage(Picture(u"TPngImage", BlackPng(100, 60)));
  ASSERT_EQ(small.size(), QSize(100, 60));
  EXPECT_EQ(small.pixel(50, 30), qRgb(0, 0, 0));
  // ...but 9000 x 8000 (72 million pixels, a file of a few kilobytes) is refused by its header.
  const QByteArray bomb = BlackPng(9000, 8000);
  ASSERT_LT(bomb.size(), 64 * 1024);
  EXPECT_TRUE(PictureToImage(Picture(u"TPngImage", bomb)).isNull());
  // Headers that claim more than 2^31 pixels, or sides beyond 32 bits signed.
  EXPECT_TRUE(PictureToImage(Picture(u"TPngImage", PngHead(70000, 70000))).isNull());
  EXPECT_TRUE(PictureToImage(Picture(u"TPngImage", PngHead(0x7FFFFFFF, 1))).isNull());
}

TEST(PictureIsBitmap, OnlyBitmaps) {
  const QByteArray bytes("x");
  EXPECT_TRUE(PictureIsBitmap(Picture(u"TBitmap", bytes)));
  EXPECT_TRUE(PictureIsBitmap(Picture(u"tbitmap", bytes)));
  EXPECT_FALSE(PictureIsBitmap(Picture(u"TBitmap", {})));
  for (const char16_t* name : {u"TPngImage", u"TIcon", u"TJPEGImage", u"TGIFImage", u"TMetafile"})
    EXPECT_FALSE(PictureIsBitmap(Picture(name, bytes)));
}

TEST(WithTransparentColor, BottomLeftColourBecomesTransparent) {
  const QRgb key = qRgb(255, 0, 255), other = qRgb(10, 200, 30);
  QImage image(3, 2, QImage::Format_RGB32);
  image.setPixel(0, 0, key);
  image.setPixel(1, 0, other);
  image.setPixel(2, 0, qRgb(255, 0, 254));  // one step off the key
  image.setPixel(0, 1, key);                // bottom left: the key
  image.setPixel(1, 1, other);
  image.setPixel(2, 1, key);
  const QImage result = WithTransparentColor(image);
  ASSERT_EQ(result.format(), QImage::Format_ARGB32);
  const int alphas[2][3] = {{0, 255, 255}, {0, 255, 0}};
  for (int y = 0; y < 2; ++y)
    for (int x = 0; x < 3; ++x) EXPECT_EQ(qAlpha(result.pixel(x, y)), alphas[y][x]) << x << y;
  EXPECT_EQ(result.pixel(1, 0), other);
  EXPECT_TRUE(WithTransparentColor(QImage()).isNull());
}

}  // namespace
}  // namespace ks
