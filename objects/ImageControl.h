#pragma once
// Image: a picture drawn in its client area at its size, stretched, scaled to fit with its
// aspect ratio, and centred as the record says; an animated GIF plays. With AutoSize the object
// takes the picture's size.
#include <QImage>
#include <QWidget>

#include "core/objects/kinds/MediaKinds.h"
#include "objects/ObjectControl.h"
#include "render/PictureMovie.h"

namespace ks {

class TKsImage final : public QWidget, public TKsControl {
 public:
  TKsImage(TKsObject& object, const TViewContext& context, QWidget* parent);

  QWidget* Widget() override { return this; }
  void ApplyProperties() override;

  // The picture as drawn now (the current frame of an animation); null without one.
  QImage ShownImage() const;
  // Where the picture is drawn in the control.
  QRect PictureRect() const;
  bool Animated() const { return movie_.Playing(); }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  void LoadPicture(const TPicture& picture, bool transparent);
  void FitToPicture();

  TPicture shown_;  // the picture the decoded image was made from
  bool shownTransparent_ = false;
  QImage image_;
  TPictureMovie movie_;
};

}  // namespace ks
