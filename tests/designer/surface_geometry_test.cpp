// The surface's arithmetic: handle hit areas, snapping, drag steps, resizing limits, keeping
// objects inside their parent, align positions, paste positions and which files drop on what.
#include <gtest/gtest.h>

#include "designer/SurfaceGeometry.h"

namespace ks {
namespace {

// Handles are numbered 1 to 8 and the message prints i + 1 to match. Right and bottom centres sit
// at left + width and top + height (10 + 41 = 51, 20 + 31 = 51), one past QRect::right(). Middle
// centres use integer halves: 10 + 41 / 2 = 30 and 20 + 31 / 2 = 35.
TEST(SurfaceGeometry, HandleCentresGoClockwiseFromTopLeft) {
  const auto c = HandleCentres(QRect(10, 20, 41, 31));
  const QPoint expected[] = {{10, 20}, {30, 20}, {51, 20}, {51, 35},
                             {51, 51}, {30, 51}, {10, 51}, {10, 35}};
  for (int i = 0; i < kHandleCount; ++i) EXPECT_EQ(c[i], expected[i]) << "handle " << i + 1;
}

// Left-edge and middle handles reach 4 pixels each way; right-edge ones reach 5 to the left and
// 3 to the right; bottom-edge ones 5 up and 3 down.
TEST(SurfaceGeometry, HandleHitAreasAreUnevenOnTheRightAndBottom) {
  const QRect object(100, 100, 60, 40);  // centres at x 100, 130, 160 and y 100, 120, 140
  struct Case {
    QPoint p;
    int handle;
  };
  // A result of 0 means no handle. Handle 1 at (100, 100) takes 96..104 on both axes, so 95 and
  // 105 miss. Right-edge handle 3 at x 160 takes 155..163, so 154 and 164 miss. Bottom handle 6 at
  // y 140 takes 135..143. The object's centre (120, 120) lies in no hit area.
  const Case cases[] = {
      {{96, 96}, 1},   {{104, 104}, 1}, {{95, 100}, 0},  {{105, 100}, 0},
      {{126, 100}, 2}, {{134, 100}, 2}, {{135, 100}, 0},
      {{155, 100}, 3}, {{163, 100}, 3}, {{164, 100}, 0}, {{154, 100}, 0},
      {{160, 116}, 4}, {{160, 124}, 4}, {{160, 125}, 0},
      {{160, 135}, 5}, {{160, 143}, 5}, {{160, 144}, 0}, {{163, 143}, 5},
      {{130, 135}, 6}, {{130, 143}, 6}, {{130, 144}, 0}, {{130, 134}, 0},
      {{96, 140}, 7},  {{104, 135}, 7}, {{96, 144}, 0},
      {{96, 120}, 8},  {{104, 124}, 8}, {{120, 120}, 0},
  };
  for (const Case& c : cases)
    EXPECT_EQ(HandleAt(object, c.p), c.handle) << c.p.x() << "," << c.p.y();
}

// Centres of the 4 x 4 object are at 50, 52 and 54 on each axis. At (50, 50), handles 1, 2, 7 and
// 8 all overlap and 8 wins. At x 57 only the right-edge handles 3, 4 and 5 reach (centre 54, up to
// 57), and 5 is the highest of them.
TEST(SurfaceGeometry, OverlappingHandlesOfATinyObjectGoToTheHigherNumber) {
  const QRect tiny(50, 50, 4, 4);
  EXPECT_EQ(HandleAt(tiny, QPoint(50, 50)), 8);  // 1, 2, 7 and 8 all reach it
  EXPECT_EQ(HandleAt(tiny, QPoint(57, 50)), 5);  // only the right-edge handles reach x 57
}

// The arguments are the bounds, the visible part, the selected flag and the point. (7, 7) lies
// outside the bounds but inside handle 1's area (6..14), so it counts only when the object is
// selected. x 30 equals left + width, which is outside the body.
TEST(SurfaceGeometry, HitTestLooksAtHandlesOnlyWhenSelected) {
  const QRect bounds(10, 10, 20, 20);
  EXPECT_EQ(HitTestObject(bounds, bounds, true, QPoint(7, 7)), 1);
  EXPECT_EQ(HitTestObject(bounds, bounds, false, QPoint(7, 7)), kHitNone);
  EXPECT_EQ(HitTestObject(bounds, bounds, false, QPoint(29, 29)), kHitBody);
  EXPECT_EQ(HitTestObject(bounds, bounds, false, QPoint(30, 20)), kHitNone);  // right edge out
  // A clipped object is hit only where it shows.
  EXPECT_EQ(HitTestObject(bounds, QRect(10, 10, 5, 20), false, QPoint(20, 20)), kHitNone);
  // An empty visible rectangle leaves nothing to hit, even inside the bounds.
  EXPECT_EQ(HitTestObject(bounds, QRect(), false, QPoint(12, 12)), kHitNone);
}

// Every case matches adding half a grid and then dividing with C++'s truncation toward zero. (12 +
// 4) / 8 = 2 gives 16, while (-13 + 4) / 8 = -1 gives -8 rather than -16. A grid of 1 or 0 returns
// the value unchanged.
TEST(SurfaceGeometry, SnapRoundsHalfUpTowardZero) {
  struct Case {
    int v, grid, snapped;
  };
  const Case cases[] = {{13, 8, 16}, {11, 8, 8}, {12, 8, 16}, {37, 8, 40}, {21, 8, 24},
                        {0, 8, 0},   {3, 8, 0},  {-3, 8, 0},  {-13, 8, -8}, {7, 10, 10},
                        {5, 1, 5},   {5, 0, 5}};
  for (const Case& c : cases) EXPECT_EQ(SnapValue(c.v, c.grid), c.snapped) << c.v << " / " << c.grid;
}

// While snapping, only whole cells of the drag count and the remainder is dropped toward zero: 13
// gives 8, 7 gives 0 and -13 gives -8. Without snapping the delta passes through unchanged.
TEST(SurfaceGeometry, DragStepsInWholeGridCellsWhenSnapping) {
  struct Case {
    QPoint delta;
    bool snap;
    QPoint step;
  };
  const Case cases[] = {
      {{5, 0}, true, {0, 0}},     {{13, 0}, true, {8, 0}},    {{13, 5}, true, {8, 0}},
      {{-13, 0}, true, {-8, 0}},  {{7, 7}, true, {0, 0}},     {{16, 17}, true, {16, 16}},
      {{5, 3}, false, {5, 3}},    {{-1, 0}, false, {-1, 0}},
  };
  for (const Case& c : cases)
    EXPECT_EQ(DragStep(c.delta, c.snap, 8, 8), c.step) << c.delta.x() << "," << c.delta.y();
}

// Hit 0 moves the whole rectangle. Each handle moves only its own edges. Handle 1 shifts the left
// and top edges by (8, 16) and shrinks the size by the same amount: 100 - 8 = 92 and 60 - 16 = 44.
TEST(SurfaceGeometry, DragStepMovesOrResizesByTheGrabbedPart) {
  const QRect r(40, 40, 100, 60);
  const QPoint d(8, 16);
  struct Case {
    int hit;
    QRect expected;
  };
  const Case cases[] = {
      {0, {48, 56, 100, 60}}, {1, {48, 56, 92, 44}}, {2, {40, 56, 100, 44}},
      {3, {40, 56, 108, 44}}, {4, {40, 40, 108, 60}}, {5, {40, 40, 108, 76}},
      {6, {40, 40, 100, 76}}, {7, {48, 40, 92, 76}}, {8, {48, 40, 92, 60}},
  };
  for (const Case& c : cases) EXPECT_EQ(ApplyDragStep(r, c.hit, d, 8, 8), c.expected) << c.hit;
}

// Dragging the left edge to 160 would leave a width of -20. The width is held at one grid cell (8)
// or at the given least size, and the left edge stays at 160.
TEST(SurfaceGeometry, ResizingPastTheOppositeEdgeStopsAtOneGridCell) {
  // The left-middle handle dragged 120 pixels right over an object 100 wide.
  EXPECT_EQ(ApplyDragStep(QRect(40, 40, 100, 60), 8, QPoint(120, 0), 8, 8), QRect(160, 40, 8, 60));
  // A least size larger than the grid holds too; the left edge moves as the grid rule lets it.
  EXPECT_EQ(ApplyDragStep(QRect(40, 40, 100, 60), 8, QPoint(120, 0), 8, 8, QSize(40, 40)),
            QRect(160, 40, 40, 60));
  // Bottom-right handle 5 dragged by (-90, -90) would leave 10 x -30. Both sides are raised to the
  // least size of 40 while the top-left corner stays put.
  EXPECT_EQ(ApplyDragStep(QRect(40, 40, 100, 60), 5, QPoint(-90, -90), 8, 8, QSize(40, 40)),
            QRect(40, 40, 40, 40));
  // A move never changes the size, however small.
  EXPECT_EQ(ApplyDragStep(QRect(0, 0, 3, 3), 0, QPoint(8, 8), 8, 8), QRect(8, 8, 3, 3));
}

// With an 8-pixel cell, the right or bottom edge may go no further left or up than 8, and the left
// or top edge no further than the parent's size minus 8. For the 50 x 20 object, x -500 becomes 8
// - 50 = -42 and x 500 becomes 200 - 8 = 192; in the same way y becomes -12 or 92.
TEST(SurfaceGeometry, AtLeastOneGridCellStaysInsideTheParent) {
  const QSize parent(200, 100);
  struct Case {
    QRect in;
    QPoint out;
  };
  const Case cases[] = {
      {{-500, 10, 50, 20}, {-42, 10}}, {{10, -500, 50, 20}, {10, -12}},
      {{500, 10, 50, 20}, {192, 10}},  {{10, 500, 50, 20}, {10, 92}},
      {{20, 20, 50, 20}, {20, 20}},
  };
  for (const Case& c : cases)
    EXPECT_EQ(KeepInsideParent(c.in, parent, 8, 8).topLeft(), c.out) << c.in.x() << "," << c.in.y();
}

// Only one axis of `other` changes. Center is 100 + 81 / 2 - 30 / 2 = 125 and Right is 100 + 81 -
// 30 = 151. Middle is 50 + 41 / 2 - 20 / 2 = 60 and Bottom is 50 + 41 - 20 = 71.
TEST(SurfaceGeometry, AlignPositionsFollowTheReference) {
  const QRect ref(100, 50, 81, 41);
  const QRect other(10, 10, 30, 20);
  struct Case {
    TAlignKind kind;
    QPoint at;
  };
  const Case cases[] = {
      {TAlignKind::Left, {100, 10}},  {TAlignKind::Center, {125, 10}}, {TAlignKind::Right, {151, 10}},
      {TAlignKind::Top, {10, 50}},    {TAlignKind::Middle, {10, 60}},  {TAlignKind::Bottom, {10, 71}},
  };
  for (const Case& c : cases) EXPECT_EQ(AlignedPosition(c.kind, ref, other), c.at);
}

// The position is the object's offset from the origin plus the cascade step on both axes. (100,
// 50) - (40, 24) + 16 gives (76, 42). Overflow is pulled back to the room's size minus the
// object's size: 300 - 97 = 203 and 200 - 25 = 175. An object larger than the room is clamped at
// 0.
TEST(SurfaceGeometry, PastedObjectsCascadeAndStayInsideTheContainer) {
  const QSize room(300, 200);
  EXPECT_EQ(PastePosition(QRect(40, 24, 97, 25), QPoint(40, 24), 8, room), QPoint(8, 8));
  EXPECT_EQ(PastePosition(QRect(100, 50, 97, 25), QPoint(40, 24), 16, room), QPoint(76, 42));
  // Too far right and down: moved back to end at the edges.
  EXPECT_EQ(PastePosition(QRect(280, 190, 97, 25), QPoint(0, 0), 8, room), QPoint(203, 175));
  // Larger than the container: never negative.
  EXPECT_EQ(PastePosition(QRect(0, 0, 400, 300), QPoint(0, 0), 8, room), QPoint(0, 0));
}

// The two corners may come in either order. QRect(QPoint, QPoint) includes both corners, so one
// point gives a 1 x 1 band.
TEST(SurfaceGeometry, BandIsNormalised) {
  EXPECT_EQ(BandRect(QPoint(50, 40), QPoint(10, 20)), QRect(QPoint(10, 20), QPoint(50, 40)));
  EXPECT_EQ(BandRect(QPoint(5, 5), QPoint(5, 5)), QRect(5, 5, 1, 1));
}

// Extensions are compared without a dot: ".PDF" is refused where "PDF" is taken, and the case of
// the letters does not matter ("PNG"). The first flag is false for the missing file and the second
// is true for the folder. Either setting makes image kinds refuse the drop, while slide shows,
// buttons and web browsers accept folders.
TEST(SurfaceGeometry, FileDropsByKind) {
  struct Case {
    TObjectType kind;
    TDroppedFile file;
    bool accepted;
  };
  const TDroppedFile png{true, false, u"PNG"};
  const TDroppedFile pdf{true, false, u".PDF"};
  const TDroppedFile pdfUpper{true, false, u"PDF"};
  const TDroppedFile folder{true, true, u""};
  const TDroppedFile missing{false, false, u"png"};
  const TDroppedFile noExtension{true, false, u""};
  const TDroppedFile swf{true, false, u"swf"};
  const Case cases[] = {
      {otImage, png, true},          {otShape, png, true},           {otImage, folder, false},
      {otImage, missing, false},     {otImage, swf, false},          {otPDFReader, pdfUpper, true},
      {otPDFReader, pdf, false},     {otPDFReader, folder, false},   {otFlashPlayer, swf, true},
      {otSlideShow, folder, true},   {otSlideShow, png, false},      {otMediaPlayer, noExtension, false},
      {otMediaPlayer, swf, true},    {otStandardButton, folder, true}, {otLabel, swf, true},
      {otWebBrowser, folder, true},  {otPanel, png, false},          {otEdit, png, false},
  };
  // The extension is narrowed code unit by code unit into the message, which reads correctly for
  // the ASCII names used here.
  for (const Case& c : cases)
    EXPECT_EQ(AcceptsFileDrop(c.kind, c.file), c.accepted)
        << int(c.kind) << " " << std::string(c.file.Extension.begin(), c.file.Extension.end());
}

}  // namespace
}  // namespace ks
