/*
 * Builds the FadeButton's face image and fades whole pictures by scaling each pixel's alpha. The
 * face is built in passes: fill with the back colour, draw the outline one pixel in, set the four
 * inner corner pixels to the mixed colour, then replace alpha near the edges with EdgeAlpha's
 * values. Colour channels are never changed by the alpha passes.
 */
#include "render/FadeButtonImage.h"

#include <algorithm>
#include <cstdint>

#include "render/Color.h"

namespace ks {
namespace {

constexpr int kCornerAlpha[3][3] = {
    {0, 45, 80},
    {45, 150, 210},
    {80, 210, 230},
};

int EdgeAlpha(int x, int y, int width, int height) {
  // r and c are the distances to the nearer horizontal and vertical edge; in a face 10 wide, x = 8
  // gives c = min(8, 1) = 1.
  const int r = std::min(y, height - 1 - y);
  const int c = std::min(x, width - 1 - x);
  if (r < 3 && c < 3) return kCornerAlpha[r][c];
  if (r == 0 || c == 0) return 100;
  return 255;
}

}  // namespace

QImage BuildFadeButtonImage(int width, int height, TColor backColor, TColor borderColor) {
  if (width < 1 || height < 1) return {};
  QImage image(width, height, QImage::Format_ARGB32);
  // A null QImage from failed allocation is returned as it is.
  if (image.isNull()) return image;

  const QRgb back = ToQRgb(backColor);
  const QRgb border = ToQRgb(borderColor);
  image.fill(back);

  // The outline of the rectangle (1, 1) .. (W - 1, H - 1), right and bottom exclusive.
  const int right = width - 2, bottom = height - 2;
  // The outline is skipped when width or height is below 3.
  if (right >= 1 && bottom >= 1) {
    for (int x = 1; x <= right; ++x) {
      image.setPixel(x, 1, border);
      image.setPixel(x, bottom, border);
    }
    for (int y = 1; y <= bottom; ++y) {
      image.setPixel(1, y, border);
      image.setPixel(right, y, border);
    }
  }

  if (width > 4 && height > 4) {
    const QRgb mixed = qRgb((qRed(back) + qRed(border)) / 2, (qGreen(back) + qGreen(border)) / 2,
                            (qBlue(back) + qBlue(border)) / 2);
    image.setPixel(2, 2, mixed);
    image.setPixel(2, height - 3, mixed);
    image.setPixel(width - 3, 2, mixed);
    image.setPixel(width - 3, height - 3, mixed);
  }

  for (int y = 0; y < height; ++y) {
    auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
    for (int x = 0; x < width; ++x) {
      const int alpha = EdgeAlpha(x, y, width, height);
      // Alpha is replaced, not scaled; every pixel was opaque after the fills above.
      if (alpha != 255) line[x] = (line[x] & 0x00FFFFFFu) | (QRgb(alpha) << 24);
    }
  }
  return image;
}

QImage ApplyAlphaBlend(const QImage& picture, int alphaBlend) {
  if (picture.isNull()) return {};
  QImage result = picture.convertToFormat(QImage::Format_ARGB32);
  const int blend = std::clamp(alphaBlend, 0, 100);
  // A blend of 100 would leave every alpha unchanged, so the converted copy is returned.
  if (blend == 100) return result;
  for (int y = 0; y < result.height(); ++y) {
    auto* line = reinterpret_cast<QRgb*>(result.scanLine(y));
    for (int x = 0; x < result.width(); ++x) {
      // An alpha of 200 at blend 33 becomes 200 * 33 / 100 = 66.
      const int alpha = qAlpha(line[x]) * blend / 100;
      line[x] = (line[x] & 0x00FFFFFFu) | (QRgb(alpha) << 24);
    }
  }
  return result;
}

}  // namespace ks
