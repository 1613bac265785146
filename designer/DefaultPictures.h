#pragma once
// The pictures the designer gives new objects: an ImageButton starts with a round arrow glyph,
// grey-blue normally and bright blue while the mouse is over it.
#include "core/stream/Picture.h"

namespace ks {

// PNG pictures, made once.
const TPicture& DefaultButtonPicture();
const TPicture& DefaultButtonHoverPicture();

}  // namespace ks
