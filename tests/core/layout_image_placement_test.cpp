// Where an Image draws its picture: its size, stretched, scaled to fit with its aspect ratio,
// centred.
#include <gtest/gtest.h>

#include "core/layout/ImagePlacement.h"

namespace ks {
namespace {

TEST(ImagePlacement, FollowsStretchProportionalAndCenter) {
  struct Case {
    bool stretch, proportional, center;
    std::int32_t w, h, cw, ch;
    TRect expected;
  };
  const Case cases[] = {
      // Its own size: neither stretched nor proportional, or proportional and fitting.
      {false, false, false, 400, 200, 100, 100, {0, 0, 400, 200}},
      {false, true, false, 40, 20, 100, 100, {0, 0, 40, 20}},
      {false, false, true, 40, 20, 100, 100, {30, 40, 40, 20}},
      // Proportional and too large: wide, then tall pictures.
      {false, true, false, 400, 200, 100, 100, {0, 0, 100, 50}},
      {false, true, true, 400, 200, 100, 100, {0, 25, 100, 50}},
      {false, true, true, 200, 400, 100, 100, {25, 0, 50, 100}},
      // A wide picture in a flat client is limited by the height.
      {false, true, false, 300, 200, 300, 100, {0, 0, 150, 100}},
      // A tall picture in a narrow client is limited by the width.
      {false, true, false, 200, 300, 100, 300, {0, 0, 100, 150}},
      // Stretched with proportion also grows small pictures; without, it fills the client.
      {true, true, false, 10, 5, 100, 100, {0, 0, 100, 50}},
      {true, false, true, 10, 5, 100, 80, {0, 0, 100, 80}},
      // A picture wider than the client is centred at a negative offset.
      {false, false, true, 120, 20, 100, 100, {-10, 40, 120, 20}},
      // An empty proportional picture has nothing to scale and fills the client.
      {true, true, false, 0, 0, 100, 100, {0, 0, 100, 100}},
  };
  for (const Case& c : cases) {
    TImageEx image;
    image.Stretch = c.stretch;
    image.Proportional = c.proportional;
    image.Center = c.center;
    EXPECT_EQ(ImagePlacement(image, c.w, c.h, c.cw, c.ch), c.expected)
        << c.stretch << c.proportional << c.center << " " << c.w << "x" << c.h << " in " << c.cw
        << "x" << c.ch;
  }
}

}  // namespace
}  // namespace ks
