// Stored pictures decoded from arbitrary bytes: the first byte picks the graphic class, the rest is
// the file. A decoded picture is ARGB32 and within the pixel limit, and its transparent colour
// can be keyed out.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <iterator>

#include "core/stream/Picture.h"
#include "render/PictureImage.h"

namespace {

void Check(bool condition) {
  if (!condition) std::abort();
}

constexpr const char16_t* kClasses[] = {u"TJPEGImage", u"TBitmap", u"TIcon", u"TMetafile",
                                        u"TPngImage", u"TGIFImage", u"TWICImage", u"TUnknown"};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size) {
  if (size == 0) return 0;
  ks::TPicture picture;
  picture.ClassName = kClasses[bytes[0] % std::size(kClasses)];
  picture.Data.assign(bytes + 1, bytes + size);
  const QImage image = ks::PictureToImage(picture);
  if (image.isNull()) return 0;
  Check(image.format() == QImage::Format_ARGB32);
  Check(std::int64_t{image.width()} * image.height() <= ks::kMaxPicturePixels);
  const QImage keyed = ks::WithTransparentColor(image);
  Check(keyed.size() == image.size() && qAlpha(keyed.pixel(0, keyed.height() - 1)) == 0);
  return 0;
}
