#pragma once
// The picture control that Image, RepImage and RepContainer rest on: its picture and how the
// picture is placed in the control. Each kind stores a part of it (see their visits); the three
// placement flags are always stored together, in this order.
#include "core/stream/Archive.h"
#include "core/stream/Picture.h"

namespace ks {

struct TImageEx {
  TPicture Picture;
  bool AutoSize = false;  // the control takes the picture's size
  bool Center = false;
  bool Stretch = false;
  bool Transparent = false;
  bool Proportional = false;  // scale down to fit, keeping the aspect ratio

  bool operator==(const TImageEx&) const = default;
};

// Boolean AutoSize; Boolean Center; Boolean Stretch.
template <class Ar>
void VisitImagePlacement(Ar& ar, TImageEx& image) {
  ar("AutoSize", image.AutoSize);
  ar("Center", image.Center);
  ar("Stretch", image.Stretch);
}

}  // namespace ks
