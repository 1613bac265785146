#include "objects/ShapeControls.h"

#include <QPainter>
#include <QResizeEvent>
#include <utility>

#include "objects/DesignFrame.h"
#include "render/PictureImage.h"

namespace ks {

TBuiltPicture::TBuiltPicture(TKsObject& object, const TViewContext& context, QWidget* parent)
    : TFadePngImage(object, context, parent) {}

void TBuiltPicture::ApplyProperties() {
  if (!loaded_) {
    loaded_ = true;
    caption_ = RecordCaption();
    TContentChange picture;
    if (TakeRecordPicture(picture) && picture.Picture) ApplyPicture(*picture.Picture);
    LoadFade();
    Rebuild(true);
    return;
  }
  SyncFade();
  // The record's caption and picture against what is shown, or waits to be shown.
  TContentChange change;
  if (RecordCaption() != FadeMachine().Pending().Caption.value_or(caption_))
    change.Caption = RecordCaption();
  TakeRecordPicture(change);
  // A content change shown at once builds with the new settings too, and the rebuild below then
  // finds nothing left to do: one build per record applied.
  if (!change.Empty()) ChangeContent(std::move(change));
  Rebuild(false);
}

void TBuiltPicture::ApplyContent(const TContentChange& content) {
  if (content.Caption) caption_ = *content.Caption;
  if (content.Picture) ApplyPicture(*content.Picture);
}

void TBuiltPicture::resizeEvent(QResizeEvent* event) {
  TFadePngImage::resizeEvent(event);
  if (loaded_ && PNGObject().size() != PictureSize()) Rebuild(true);
}

void TBuiltPicture::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  PaintImage(painter);
  if (!Context().Running) DrawDesignFrame(painter, rect());
}

TKsShape::TKsShape(TKsObject& object, const TViewContext& context, QWidget* parent)
    : TBuiltPicture(object, context, parent) {
  QObject::connect(&animTimer_, &QTimer::timeout, &animTimer_, [this] { AnimTick(); });
}

void TKsShape::ApplyProperties() {
  // The animation first, so that the picture is built once, in its starting place; an in fade
  // starts invisible, after the fade showed the resting alpha.
  std::optional<int> startAlpha;
  const bool first = !animationLoaded_;
  if (first || Props().Animation != loadedAnimation_) {
    startAlpha = LoadAnimation();
    if (!first) Rebuild(true);
  }
  TBuiltPicture::ApplyProperties();
  if (startAlpha) SetAlphaBlend(*startAlpha);
}

std::optional<int> TKsShape::LoadAnimation() {
  animationLoaded_ = true;
  loadedAnimation_ = Props().Animation;
  const std::optional<int> alpha =
      animator_.Load(loadedAnimation_, Props().FadeParam.NormalAlpha,
                     Context().Running && !Context().Still);
  UpdateAnimTimer();
  return alpha;
}

void TKsShape::UpdateAnimTimer() {
  // An interval of 0 or less stops the animation where it is, rather than spinning.
  if (animator_.Animating() && !animator_.Finished() && animator_.Interval() > 0)
    animTimer_.start(animator_.Interval());
  else
    animTimer_.stop();
}

void TKsShape::AnimTick() {
  const TShapeAnimTick tick = animator_.Tick(PictureSize().width(), PictureSize().height());
  if (tick.AlphaBlend) SetAlphaBlend(*tick.AlphaBlend);
  if (tick.Rebuild) Rebuild(true);
  UpdateAnimTimer();
}

void TKsShape::SetAnimState(int state) {
  animator_.SetAnimState(state);
  UpdateAnimTimer();
}

bool TKsShape::TakeRecordPicture(TContentChange& change) {
  const TPicture& shown =
      FadeMachine().Pending().Picture ? *FadeMachine().Pending().Picture : picture_;
  if (pictureLoaded_ && Props().Picture == shown) return false;
  change.Picture = Props().Picture;
  return true;
}

void TKsShape::ApplyPicture(const TPicture& picture) {
  pictureLoaded_ = true;
  picture_ = picture;
  pictureImage_ = PictureToImage(picture);
}

bool TKsShape::Rebuild(bool force) {
  TShapeLook look = ShapeLookOf(Props(), false);
  look.Caption = QString::fromStdU16String(ShownCaption());
  look.Picture = pictureImage_;
  look.PictureIsPng = picture_.GraphicClass() == gcPngImage;
  if (!force && look == built_) return false;
  built_ = look;
  CountBuild();
  const std::optional<TShapeRect> figure = animator_.Figure(PictureSize().width(), PictureSize().height());
  if (!figure) {
    // Waiting outside its margins: nothing drawn.
    QImage empty(PictureSize(), QImage::Format_ARGB32);
    empty.fill(0);
    SetPNGObject(empty);
    return true;
  }
  SetPNGObject(BuildShapePicture(
      PictureSize(), QRect(figure->Left, figure->Top, figure->Width, figure->Height), look));
  return true;
}

}  // namespace ks
