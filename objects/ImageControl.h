#pragma once
// Image: a picture drawn in its client area at its size, stretched, scaled to fit with its
// aspect ratio, and centred as the record says; an animated GIF plays. With AutoSize the object
// takes the picture's size.
#include <QImage>
#include <QWidget>
#include <memory>

#include "core/objects/kinds/MediaKinds.h"
#include "objects/ObjectControl.h"

class QBuffer;
class QMovie;

namespace ks {

class TKsImage final : public QWidget, public TKsControl {
 public:
  TKsImage(TKsObject& object, const TViewContext& context, QWidget* parent);
  ~TKsImage() override;

  QWidget* Widget() override { return this; }
  void ApplyProperties() override;

  // The picture as drawn now (the current frame of an animation); null without one.
  QImage ShownImage() const;
  // Where the picture is drawn in the control.
  QRect PictureRect() const;
  bool Animated() const { return movie_ != nullptr; }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  void LoadPicture(const TPicture& picture, bool transparent);
  void FitToPicture();

  TPicture shown_;  // the picture the decoded image was made from
  bool shownTransparent_ = false;
  QImage image_;
  QByteArray gifBytes_;
  std::unique_ptr<QBuffer> gifBuffer_;
  std::unique_ptr<QMovie> movie_;
};

}  // namespace ks
