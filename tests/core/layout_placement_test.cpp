/*
 * Checks PlaceWindow, which puts a window of a given size on a reference rectangle by one of the
 * form positions, a margin and designed offsets. The reference is the screen, the work area or the
 * desktop over every monitor. Each case's rectangle is compared field by field.
 */
#include <gtest/gtest.h>

#include "core/layout/FormPlacement.h"

namespace ks {
namespace {

// A 1920 x 1080 primary screen with a 40-pixel panel at its top, and a second monitor to its
// right, smaller and with its top 100 pixels higher.
TScreenRects TwoMonitors() {
  // Screen, work area, then the monitors; the desktop over these monitors runs from x 0 to 3200
  // and from y -100 to 1080.
  return {{0, 0, 1920, 1080}, {0, 40, 1920, 1040}, {{0, 0, 1920, 1080}, {1920, -100, 1280, 1024}}};
}

struct PlaceCase {
  const char* what;
  TPlacement placement;
  std::int32_t width, height;
  TRect expected;
};

void Check(const TScreenRects& screens, std::span<const PlaceCase> cases) {
  for (const PlaceCase& c : cases) {
    SCOPED_TRACE(c.what);
    const TRect got = PlaceWindow(screens, c.placement, c.width, c.height);
    EXPECT_EQ(got.Left, c.expected.Left);
    EXPECT_EQ(got.Top, c.expected.Top);
    EXPECT_EQ(got.Width, c.expected.Width);
    EXPECT_EQ(got.Height, c.expected.Height);
  }
}

// With margin 10 and offsets 30 and -5, designed gives 10 + 30 = 40 and 10 - 5 = 5. Right and
// bottom give 1920 - 10 - 800 = 1110 and 1080 - 10 - 600 = 470. Edge positions stretch to 1080 - 2
// * 10 = 1060 high or to 1900 wide.
TEST(FormPlacement, EveryRuleWithAMarginOnTheScreen) {
  const auto on = [](TFormPosition p) { return TPlacement{fptScreen, 10, p, 30, -5}; };
  const PlaceCase cases[] = {
      {"designed: margin plus offsets", on(fpDesigned), 800, 600, {40, 5, 800, 600}},
      {"centre ignores the margin", on(fpCenter), 800, 600, {560, 240, 800, 600}},
      {"left centre", on(fpLeftCenter), 800, 600, {10, 240, 800, 600}},
      {"top centre", on(fpTopCenter), 800, 600, {560, 10, 800, 600}},
      {"right centre", on(fpRightCenter), 800, 600, {1110, 240, 800, 600}},
      {"bottom centre", on(fpBottomCenter), 800, 600, {560, 470, 800, 600}},
      {"left edge, full height less margins", on(fpLeft), 800, 600, {10, 10, 800, 1060}},
      {"top edge, full width less margins", on(fpTop), 800, 600, {10, 10, 1900, 600}},
      {"right edge, full height less margins", on(fpRight), 800, 600, {1110, 10, 800, 1060}},
      {"bottom edge, full width less margins", on(fpBottom), 800, 600, {10, 470, 1900, 600}},
      {"top left corner", on(fpLeftTopCorner), 800, 600, {10, 10, 800, 600}},
      {"top right corner", on(fpTopRightCorner), 800, 600, {1110, 10, 800, 600}},
      {"bottom right corner", on(fpRightBottomCorner), 800, 600, {1110, 470, 800, 600}},
      {"bottom left corner", on(fpBottomLeftCorner), 800, 600, {10, 470, 800, 600}},
  };
  Check(TwoMonitors(), cases);
}

// Centring halves the difference, rounding toward zero: (1920 - 2001) / 2 = -40.5 gives -40.
// Margins of 600 leave 1080 - 1200 rows, clamped to a height of 0.
TEST(FormPlacement, ReferenceRectanglesAndOddSizes) {
  const PlaceCase cases[] = {
      {"right edge of a work area under a top panel starts below the panel",
       {fptWorkArea, 10, fpRight}, 800, 600, {1110, 50, 800, 1020}},
      {"work area centre", {fptWorkArea, 0, fpCenter}, 800, 600, {560, 260, 800, 600}},
      {"desktop spans both monitors", {fptDesktop, 0, fpCenter}, 800, 600, {1200, 190, 800, 600}},
      {"desktop corner at the higher monitor's top", {fptDesktop, 10, fpTopRightCorner}, 800, 600,
       {2390, -90, 800, 600}},
      {"odd difference rounds toward zero", {fptScreen, 0, fpCenter}, 801, 601,
       {559, 239, 801, 601}},
      {"a window wider than the screen rounds toward zero, not down",
       {fptScreen, 0, fpCenter}, 2001, 1181, {-40, -50, 2001, 1181}},
      {"margins wider than the screen stretch to nothing", {fptScreen, 600, fpLeft}, 800, 600,
       {600, 600, 800, 0}},
      {"designed offsets are relative to the reference", {fptWorkArea, 0, fpDesigned, 5, 5}, 800,
       600, {5, 45, 800, 600}},
  };
  Check(TwoMonitors(), cases);
}

// With no monitors, the desktop reference falls back to the screen rectangle.
TEST(FormPlacement, DesktopOfNoMonitorsIsTheScreen) {
  const TScreenRects single{{0, 0, 1024, 768}, {0, 0, 1024, 728}, {}};
  EXPECT_EQ(ReferenceRect(single, fptDesktop), single.Screen);
  EXPECT_EQ(ReferenceRect(single, fptWorkArea), single.WorkArea);
}

}  // namespace
}  // namespace ks
