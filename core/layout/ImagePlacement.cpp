/*
 * Picks one of three sizes for the picture: its own size, scaled to keep its aspect ratio, or
 * filling the client. It then centres the picture if asked.
 */
#include "core/layout/ImagePlacement.h"

namespace ks {

TRect ImagePlacement(const TImageEx& image, std::int32_t w, std::int32_t h, std::int32_t cw,
                     std::int32_t ch) {
  TRect r{0, 0, w, h};
  const bool fits = cw >= w && ch >= h;
  if (!image.Stretch && (!image.Proportional || fits)) {
    // Keeps its size.
  } else if (image.Proportional && w > 0 && h > 0) {
    const double ratio = static_cast<double>(w) / h;
    // Wide pictures fill the client's width first, while tall and square ones fill its height.
    // Either falls back to the other side when it overflows. For example, 200x100 into a 100x100
    // client gives a width of 100 and a height of 100/2 = 50.
    if (w > h) {
      r.Width = cw;
      r.Height = static_cast<std::int32_t>(cw / ratio);
      if (ch < r.Height) {
        r.Width = static_cast<std::int32_t>(ratio * ch);
        r.Height = ch;
      }
    } else {
      r.Width = static_cast<std::int32_t>(ratio * ch);
      r.Height = ch;
      if (cw < r.Width) {
        r.Height = static_cast<std::int32_t>(cw / ratio);
        r.Width = cw;
      }
    }
  } else {
    r.Width = cw;
    r.Height = ch;
  }
  if (image.Center) {
    // Integer halves rounding toward zero, as a whole-number division does.
    r.Left = (cw - r.Width) / 2;
    r.Top = (ch - r.Height) / 2;
  }
  return r;
}

}  // namespace ks
