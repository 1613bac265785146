// BlendColor: per channel after resolving system colours and "no colour".
#include <gtest/gtest.h>

#include "core/animation/Blend.h"

namespace ks {
namespace {

TEST(BlendColor, Channels) {
  struct Case {
    TColor from, to;
    std::int32_t count, index;
    TColor expected;
  };
  const Case cases[] = {
      {clBlack, clWhite, 2, 1, 0x808080},      // 127.5 rounds up
      {clRed, clBlue, 4, 0, clRed},
      {clRed, clBlue, 4, 4, clBlue},
      {clRed, clBlue, 4, 1, 0x4000BF},         // 63.75 and 191.25
      {clWhite, clBlack, 3, 1, 0xAAAAAA},      // falling: 255 - 85
      {0x000001, 0x000000, 2, 1, 0x000000},    // -0.5 rounds away from zero too
      {clBlack, clWhite, 0, 1, clWhite},       // a count of 0 counts as 1
      {clBlack, clWhite, -7, 1, clWhite},
      {clNone, clWhite, 1, 0, clBlack},        // no colour is black
      {clWhite, clNone, 2, 1, 0x7F7F7F},       // 255 + round(-127.5)
      {clBtnFace, clBlack, 2, 1, 0x787878},    // 0xF0 per channel
      {clHighlight, clHighlight, 5, 3, 0xFF9933},
      {SystemColor(200), clWhite, 1, 0, clBlack},  // an unknown system colour is black
      {clBlack, clWhite, 1, 2, clWhite},       // past the end: the channel stays in range
      {clWhite, clBlack, 1, -1, clWhite},
      {0x00FF00, 0x0000FF, 1, 2, 0x0000FF},    // green would go negative, red past 255
  };
  for (const Case& c : cases) {
    EXPECT_EQ(BlendColor(c.from, c.to, c.count, c.index), c.expected)
        << std::hex << c.from << " " << c.to << " " << std::dec << c.count << " " << c.index;
  }
}

}  // namespace
}  // namespace ks
