/*
 * Checks AlignChildren, which gives each child of a client rectangle the bounds its alignment
 * earns and returns one rectangle per child. Tops and bottoms are placed before lefts and rights.
 * Each group is stacked by its stored edge, with ties kept in z-order, and client children then
 * fill what is left. A table of arrangements is compared field by field, followed by sizes near
 * the int32 limit and a check of BoundingRect.
 */
#include <gtest/gtest.h>

#include <vector>

#include "core/layout/AlignLayout.h"

namespace ks {
namespace {

// Visible and with zero minimum sizes unless told otherwise, so most cases give only an alignment
// and stored bounds.
TAlignChild Child(TAlign align, TRect bounds, bool visible = true, int minW = 0, int minH = 0) {
  return {align, bounds, visible, minW, minH};
}

struct AlignCase {
  const char* what;
  TRect client;
  std::vector<TAlignChild> children;  // z-order, bottom first
  // One rectangle per child, in the order of children, not in the order in which they get placed.
  std::vector<TRect> expected;
  // When true, hidden children take space like visible ones: in the designer case a hidden top 40
  // high pushes the rest down by 40.
  bool layoutHidden = false;
};

TEST(AlignLayout, Arrangements) {
  const TRect client{0, 0, 200, 100};
  // In the offset case the top takes 20 rows from (10, 5) at width 200, leaving top 25 and height
  // 80. The left then takes 50 from x 10, so the client starts at 60 with width 150. In the
  // too-small case the bottom goes at 30 - 20 = 10 though the top already reached 20, so the
  // remaining heights clamp to 0.
  const AlignCase cases[] = {
      {"two tops stack in the order of their tops, not their z-order", client,
       {Child(alTop, {0, 50, 10, 20}), Child(alTop, {7, 5, 10, 30})},
       {{0, 30, 200, 20}, {0, 0, 200, 30}}},
      {"equal tops keep the z-order", client,
       {Child(alTop, {0, 0, 10, 20}), Child(alTop, {0, 0, 10, 30})},
       {{0, 0, 200, 20}, {0, 20, 200, 30}}},
      {"top, left and client share the space; the client's offset carries over",
       {10, 5, 200, 100},
       {Child(alClient, {0, 0, 1, 1}), Child(alLeft, {90, 90, 50, 5}), Child(alTop, {3, 3, 9, 20})},
       {{60, 25, 150, 80}, {10, 25, 50, 80}, {10, 5, 200, 20}}},
      {"bottoms stack from the lowest bottom edge up", client,
       {Child(alBottom, {0, 10, 5, 20}), Child(alBottom, {0, 60, 5, 25})},
       {{0, 55, 200, 20}, {0, 75, 200, 25}}},
      {"tops and bottoms take the height before lefts and rights", client,
       {Child(alRight, {0, 0, 40, 5}), Child(alBottom, {0, 0, 5, 10}), Child(alLeft, {0, 0, 30, 5}),
        Child(alTop, {0, 0, 5, 10})},
       {{160, 10, 40, 80}, {0, 90, 200, 10}, {0, 10, 30, 80}, {0, 0, 200, 10}}},
      {"rights stack from the rightmost edge in, ties by z-order", client,
       {Child(alRight, {100, 0, 20, 5}), Child(alRight, {150, 0, 50, 5}),
        Child(alRight, {180, 0, 20, 5})},
       {{110, 0, 20, 100}, {150, 0, 50, 100}, {130, 0, 20, 100}}},
      {"lefts stack by their left; a right placed in z-order first still comes after them",
       client,
       {Child(alRight, {0, 0, 40, 5}), Child(alLeft, {50, 0, 30, 5}), Child(alLeft, {20, 0, 10, 5})},
       {{160, 0, 40, 100}, {10, 0, 30, 100}, {0, 0, 10, 100}}},
      {"a hidden child takes no space and keeps its bounds", client,
       {Child(alTop, {1, 2, 3, 40}, false), Child(alTop, {0, 50, 5, 20}), Child(alClient, {})},
       {{1, 2, 3, 40}, {0, 0, 200, 20}, {0, 20, 200, 80}}},
      {"the designer lays out hidden children too", client,
       {Child(alTop, {1, 2, 3, 40}, false), Child(alTop, {0, 50, 5, 20}), Child(alClient, {})},
       {{0, 0, 200, 40}, {0, 40, 200, 20}, {0, 60, 200, 40}},
       true},
      {"unaligned and custom children are untouched", client,
       {Child(alNone, {5, 6, 7, 8}), Child(alCustom, {-5, 300, 7, 8}), Child(alTop, {0, 0, 0, 10})},
       {{5, 6, 7, 8}, {-5, 300, 7, 8}, {0, 0, 200, 10}}},
      {"a parent too small: remaining sizes clamp to zero, edges keep moving", {0, 0, 50, 30},
       {Child(alTop, {0, 0, 5, 20}), Child(alBottom, {0, 0, 5, 20}), Child(alLeft, {0, 0, 30, 5}),
        Child(alRight, {0, 0, 40, 5}), Child(alClient, {})},
       {{0, 0, 50, 20}, {0, 10, 50, 20}, {0, 20, 30, 0}, {10, 20, 40, 0}, {30, 20, 0, 0}}},
      {"minimum sizes win over the space and shrink it by what was taken", client,
       {Child(alTop, {0, 0, 5, 10}, true, 0, 30), Child(alLeft, {0, 0, 10, 5}, true, 20, 90),
        Child(alClient, {}, true, 0, 0)},
       {{0, 0, 200, 30}, {0, 30, 20, 90}, {20, 30, 180, 70}}},
      {"several client children fill the same space", client,
       {Child(alClient, {}), Child(alLeft, {0, 0, 50, 0}), Child(alClient, {9, 9, 9, 9})},
       {{50, 0, 150, 100}, {0, 0, 50, 100}, {50, 0, 150, 100}}},
      {"a negative stored size counts as zero", client,
       {Child(alTop, {0, 0, 5, -40}), Child(alClient, {})}, {{0, 0, 200, 0}, {0, 0, 200, 100}}},
  };
  for (const AlignCase& c : cases) {
    SCOPED_TRACE(c.what);
    const std::vector<TRect> got = AlignChildren(c.client, c.children, c.layoutHidden);
    // Ends the test on a count mismatch, so the loop below never indexes past either vector.
    ASSERT_EQ(got.size(), c.expected.size());
    for (std::size_t i = 0; i < got.size(); ++i) {
      SCOPED_TRACE(i);
      EXPECT_EQ(got[i].Left, c.expected[i].Left);
      EXPECT_EQ(got[i].Top, c.expected[i].Top);
      EXPECT_EQ(got[i].Width, c.expected[i].Width);
      EXPECT_EQ(got[i].Height, c.expected[i].Height);
    }
  }
}

// The second left starts at 2'000'000'000, so its right edge would pass the int32 range. The
// client's left then saturates at 2'147'483'647 and its width at 0 instead of wrapping.
TEST(AlignLayout, ExtremeBoundsSaturateInsteadOfOverflowing) {
  const TAlignChild children[] = {Child(alLeft, {0, 0, 2'000'000'000, 5}),
                                  Child(alLeft, {1, 0, 2'000'000'000, 5}), Child(alClient, {})};
  const std::vector<TRect> got = AlignChildren({0, 0, 100, 100}, children);
  EXPECT_EQ(got[1].Left, 2'000'000'000);
  EXPECT_EQ(got[2].Left, 2'147'483'647);
  EXPECT_EQ(got[2].Width, 0);
}

// The union of the rectangles: leftmost 0, highest -200, rightmost 1920 + 1280 = 3200 and lowest
// 1080, so the height is 1080 + 200 = 1280. An empty list gives a default TRect.
TEST(Geometry, BoundingRectOfMonitors) {
  const TRect monitors[] = {{0, 0, 1920, 1080}, {1920, -200, 1280, 1024}};
  EXPECT_EQ(BoundingRect(monitors), (TRect{0, -200, 3200, 1280}));
  EXPECT_EQ(BoundingRect({}), TRect{});
}

}  // namespace
}  // namespace ks
