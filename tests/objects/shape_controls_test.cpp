// Shape, Balloon and Note views: built once per record applied, never by a fade step, captions
// that fade out and back, and resize rebuilding the picture.
#include <gtest/gtest.h>

#include "objects/ShapeControls.h"
#include "tests/objects/ViewFixture.h"

namespace ks {
namespace {

using test::ViewForm;

TEST(ShapeViews, EachKindBuildsItsPictureOnce) {
  ViewForm form(true);
  TKsObject& shape = form.Add(otShape, u"S", QRect(10, 10, 200, 150));
  TKsObject& balloon = form.Add(otBalloon, u"B", QRect(10, 170, 193, 65));
  TKsObject& note = form.Add(otNote, u"N", QRect(220, 10, 150, 150));
  ASSERT_TRUE(form.Build());
  for (TKsObject* o : {&shape, &balloon, &note}) {
    auto& view = ViewForm::ViewOf<TBuiltPicture>(*o);
    EXPECT_EQ(view.BuildCount(), 1) << view.objectName().toStdString();
    EXPECT_EQ(view.PNGObject().size(), QSize(o->Width, o->Height));
    // Something is drawn, and something is left transparent.
    const QImage& png = view.PNGObject();
    EXPECT_EQ(qAlpha(png.pixel(o->Width / 2, o->Height / 3)), 255);
  }
}

TEST(ShapeViews, ARecordAppliedRebuildsOnceAndFadeStepsNever) {
  ViewForm form(true);
  TKsObject& o = form.Add(otShape, u"S", QRect(10, 10, 200, 150));
  ASSERT_TRUE(form.Build());
  auto& view = ViewForm::ViewOf<TKsShape>(o);
  auto& p = ViewForm::PropsOf<TKsShapeProps>(o);
  const int built = view.BuildCount();
  // Many settings, one apply, one build.
  p.Shape = shEllipse;
  p.Gradient = sgSolid;
  p.BorderWidth = 5;
  p.Color = 0x0000FF;
  RefreshObjectControl(o);
  EXPECT_EQ(view.BuildCount(), built + 1);
  EXPECT_EQ(qAlpha(view.PNGObject().pixel(2, 2)), 0);
  // Nothing changed: nothing built.
  RefreshObjectControl(o);
  EXPECT_EQ(view.BuildCount(), built + 1);
  // An alpha change fades by blending the built picture.
  p.Alpha = 40;
  RefreshObjectControl(o);
  for (int i = 0; i < 8; ++i) view.FadeTick();
  EXPECT_EQ(view.AlphaBlend(), 40);
  EXPECT_EQ(view.BuildCount(), built + 1);
  EXPECT_EQ(qAlpha(view.WorkingImage().pixel(100, 75)), 255 * 40 / 100);
}

TEST(ShapeViews, NewCaptionWaitsForTheFadeOut) {
  ViewForm form(true);
  TKsObject& o = form.Add(otNote, u"N", QRect(10, 10, 150, 150));
  ASSERT_TRUE(form.Build());
  auto& view = ViewForm::ViewOf<TKsNote>(o);
  auto& p = ViewForm::PropsOf<TKsNoteProps>(o);
  const int built = view.BuildCount();
  const std::u16string first = view.ShownCaption();
  p.Caption = u"Next";
  RefreshObjectControl(o);
  EXPECT_EQ(view.ShownCaption(), first);
  EXPECT_EQ(view.BuildCount(), built);
  int ticks = 0;
  while (view.ShownCaption() == first && ticks < 50) {
    view.FadeTick();
    ++ticks;
  }
  EXPECT_EQ(view.ShownCaption(), u"Next");
  EXPECT_EQ(ticks, 11);  // 100 to 0 in steps of 10, then the hand-over
  EXPECT_EQ(view.BuildCount(), built + 1);
  // With Fade off the caption shows at once.
  p.FadeParam.Fade = false;
  p.Caption = u"Now";
  RefreshObjectControl(o);
  EXPECT_EQ(view.ShownCaption(), u"Now");
  EXPECT_EQ(form.Events.Lines, std::vector<std::string>{"FadeOver:N"});
}

TEST(ShapeViews, ResizeRebuildsAndDesignShowsAFrame) {
  ViewForm form(false);
  TKsObject& o = form.Add(otBalloon, u"B", QRect(10, 10, 193, 65));
  ASSERT_TRUE(form.Build());
  auto& view = ViewForm::ViewOf<TKsBalloon>(o);
  const int built = view.BuildCount();
  o.Width = 120;
  o.Height = 80;
  view.resize(120, 80);
  form.Window->show();  // hidden widgets hear of their new size when shown
  EXPECT_EQ(view.BuildCount(), built + 1);
  EXPECT_EQ(view.PNGObject().size(), QSize(120, 80));
  const QImage shot = view.grab().toImage();
  // The dotted design frame along the top edge, over the transparent corner.
  EXPECT_EQ(shot.pixelColor(0, 0).rgb() & 0xFFFFFF, 0x808080u);
}

TEST(ShapeViews, AnimatedShapeSlidesInAndAZeroIntervalStops) {
  ViewForm form(true);
  TKsObject& o = form.Add(otShape, u"S", QRect(0, 0, 100, 50));
  auto& p = ViewForm::PropsOf<TKsShapeProps>(o);
  p.Gradient = sgSolid;
  p.BorderWidth = 0;
  p.Animation.AnimActive = true;
  p.Animation.AnimInStyle = sasMoveLeft;
  p.Animation.AnimInStep = 50;
  p.Animation.AnimOutDelay = 0;
  ASSERT_TRUE(form.Build());
  auto& view = ViewForm::ViewOf<TKsShape>(o);
  // Invisible while it waits to come in from outside.
  EXPECT_TRUE(view.AnimTimerActive());
  EXPECT_EQ(qAlpha(view.PNGObject().pixel(10, 25)), 0);
  EXPECT_EQ(qAlpha(view.PNGObject().pixel(90, 25)), 0);
  view.AnimTick();  // half way: the figure covers x -50..49
  EXPECT_EQ(qAlpha(view.PNGObject().pixel(10, 25)), 255);
  EXPECT_EQ(qAlpha(view.PNGObject().pixel(60, 25)), 0);
  view.AnimTick();
  EXPECT_EQ(qAlpha(view.PNGObject().pixel(90, 25)), 255);
  // Arrived, waiting to go out with a delay of 0: the timer stops instead of spinning.
  EXPECT_EQ(view.Animator().State(), tasWaitOut);
  EXPECT_FALSE(view.AnimTimerActive());
  // While designing the shape stands still at its place.
  ViewForm design(false);
  TKsObject& d = design.Add(otShape, u"D", QRect(0, 0, 100, 50));
  ViewForm::PropsOf<TKsShapeProps>(d).Animation.AnimActive = true;
  ASSERT_TRUE(design.Build());
  EXPECT_FALSE(ViewForm::ViewOf<TKsShape>(d).AnimTimerActive());
  EXPECT_EQ(qAlpha(ViewForm::ViewOf<TKsShape>(d).PNGObject().pixel(50, 25)), 255);
}

}  // namespace
}  // namespace ks
