#pragma once
// Where an Image object draws its picture within its client area.
#include <cstdint>

#include "core/layout/Geometry.h"
#include "core/objects/kinds/MediaImageEx.h"

namespace ks {

// The rectangle the picture of `pictureWidth` x `pictureHeight` is stretched into inside a client
// area of `clientWidth` x `clientHeight`: its own size unless it is stretched or (proportional)
// larger than the client; scaled to fit with its aspect ratio when proportional; the whole client
// when stretched without proportion; centred when `Center` is set.
TRect ImagePlacement(const TImageEx& image, std::int32_t pictureWidth, std::int32_t pictureHeight,
                     std::int32_t clientWidth, std::int32_t clientHeight);

}  // namespace ks
