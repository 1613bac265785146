#pragma once
// The picture bases of the fading kinds. TAlphaPngImage shows a 32-bit picture with per-pixel
// alpha, faded as a whole by AlphaBlend, so that what lies behind shows through. TFadePngImage
// adds the fade: its alpha is the AlphaBlend, and the kind rebuilds its picture in BuildImage.
#include <QImage>
#include <QWidget>

#include "objects/FadingControl.h"

namespace ks {

class TAlphaPngImage : public QWidget {
 public:
  explicit TAlphaPngImage(QWidget* parent);

  // The built picture, kept as ARGB32; the working copy follows.
  const QImage& PNGObject() const { return png_; }
  void SetPNGObject(const QImage& picture);
  // What is painted: the picture with every pixel's alpha times AlphaBlend / 100.
  const QImage& WorkingImage() const { return working_; }
  int AlphaBlend() const { return alphaBlend_; }
  // Stores the blend (0..100 as painted) and recomputes the working copy when it changed.
  void SetAlphaBlend(int alphaBlend);
  // Recomputes the working copy and repaints.
  void ResetImage();

 protected:
  void paintEvent(QPaintEvent* event) override;
  // Draws the working copy at the top left.
  void PaintImage(QPainter& painter) const;

 private:
  QImage png_;
  QImage working_;
  int alphaBlend_ = 100;
};

class TFadePngImage : public TAlphaPngImage, public TFadingControl {
 public:
  TFadePngImage(TKsObject& object, const TViewContext& context, QWidget* parent);

  QWidget* Widget() override { return this; }
  // Rebuilds PNGObject from the record and what the object shows, then the working copy.
  virtual void BuildImage() = 0;

 protected:
  void ShowFadeAlpha(int alpha) override { SetAlphaBlend(alpha); }
  // Takes the content (ApplyContent) and rebuilds the picture.
  void TakeContent(const TContentChange& content) override;
  virtual void ApplyContent(const TContentChange& content) = 0;
};

}  // namespace ks
