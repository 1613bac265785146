#pragma once
// Shape, Balloon and Note: fading pictures whose picture is built from the record by the render
// layer's builders. A record applied rebuilds the picture once, and only when what it shows
// changed; a new caption (or a Shape's new picture) fades out and back like a Label's text; a fade
// step blends the built picture and never rebuilds it.
#include <QImage>
#include <QTimer>
#include <optional>
#include <string>

#include "core/animation/ShapeAnimation.h"
#include "core/objects/kinds/ShapeKinds.h"
#include "objects/AlphaPicture.h"
#include "render/BalloonPicture.h"
#include "render/NotePicture.h"
#include "render/ShapePicture.h"

namespace ks {

// What the three kinds share: the caption shown (which may wait for a fade-over), rebuilding on
// a record change or a resize, and the design frame.
class TBuiltPicture : public TFadePngImage {
 public:
  TBuiltPicture(TKsObject& object, const TViewContext& context, QWidget* parent);

  void ApplyProperties() override;
  // The caption shown now; a caption that waits for a fade-over is not shown yet.
  const std::u16string& ShownCaption() const { return caption_; }
  // How many times the picture was built (for the lazy-rebuild checks).
  int BuildCount() const { return builds_; }

 protected:
  // The record's caption, and a picture change to hand to the fade (the Shape's).
  virtual const std::u16string& RecordCaption() const = 0;
  virtual bool TakeRecordPicture(TContentChange& /*change*/) { return false; }
  // Builds the picture when the look differs from the one last built; true when it did.
  virtual bool Rebuild(bool force) = 0;

  void BuildImage() override { Rebuild(true); }
  void ApplyContent(const TContentChange& content) override;
  virtual void ApplyPicture(const TPicture& /*picture*/) {}
  void CountBuild() { ++builds_; }
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

  bool Loaded() const { return loaded_; }
  // The picture's size: the record's, which the widget takes once it is placed.
  QSize PictureSize() const { return {KsObject().Width, KsObject().Height}; }

 private:
  bool loaded_ = false;
  std::u16string caption_;
  int builds_ = 0;
};

// Shape: also moves, zooms or fades in and out with its animation timer.
class TKsShape final : public TBuiltPicture {
 public:
  TKsShape(TKsObject& object, const TViewContext& context, QWidget* parent);

  void ApplyProperties() override;
  // One tick of the animation timer; the timer calls it (only when running), and tests step it.
  void AnimTick();
  // Sets the animation's state (0 in, 1 waiting to come in, 2 out, 3 waiting to go out).
  void SetAnimState(int state);
  const TShapeAnimator& Animator() const { return animator_; }
  bool AnimTimerActive() const { return animTimer_.isActive(); }

 protected:
  TFadeProps& FadeProps() override { return Props(); }
  const std::u16string& RecordCaption() const override { return Props().Caption; }
  bool TakeRecordPicture(TContentChange& change) override;
  void ApplyPicture(const TPicture& picture) override;
  bool Rebuild(bool force) override;

 private:
  TKsShapeProps& Props() const { return PropsAs<TKsShapeProps>(); }

  // Loads the record's animation; the alpha to start at when it is not the resting one.
  std::optional<int> LoadAnimation();
  void UpdateAnimTimer();

  TShapeAnimator animator_;
  TShapeAnimation loadedAnimation_;
  bool animationLoaded_ = false;
  QTimer animTimer_;
  bool pictureLoaded_ = false;
  TPicture picture_;
  QImage pictureImage_;
  TShapeLook built_;
};

// A picture built from a look taken from the record: the look last built is kept, and a record
// applied rebuilds only when the look differs.
template <class Props, class Look, Look (*LookOf)(const Props&), QImage (*Build)(QSize, const Look&)>
class TLookPicture : public TBuiltPicture {
 public:
  using TBuiltPicture::TBuiltPicture;

 protected:
  TFadeProps& FadeProps() override { return PropsAs<Props>(); }
  const std::u16string& RecordCaption() const override { return PropsAs<Props>().Caption; }
  bool Rebuild(bool force) override {
    Look look = LookOf(PropsAs<Props>());
    look.Caption = QString::fromStdU16String(ShownCaption());
    if (!force && look == built_) return false;
    built_ = look;
    CountBuild();
    SetPNGObject(Build(PictureSize(), look));
    return true;
  }

 private:
  Look built_;
};

class TKsBalloon final
    : public TLookPicture<TKsBalloonProps, TBalloonLook, &BalloonLookOf, &BuildBalloonPicture> {
 public:
  using TLookPicture::TLookPicture;
};

class TKsNote final
    : public TLookPicture<TKsNoteProps, TNoteLook, &NoteLookOf, &BuildNotePicture> {
 public:
  using TLookPicture::TLookPicture;
};

}  // namespace ks
