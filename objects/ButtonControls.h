#pragma once
// StandardButton and ImageButton.
#include <QImage>
#include <QPushButton>
#include <QWidget>

#include "core/objects/kinds/ControlKinds.h"
#include "objects/ObjectControl.h"

class QShortcut;

namespace ks {

// StandardButton: a push button. The caption's '&' marks the key that clicks it with Alt; a
// default button is also clicked by Enter and a cancel button by Escape anywhere in its window,
// while the form runs. Word wrap breaks the caption between words inside the button.
class TKsStandardButton final : public QPushButton, public TKsControl {
 public:
  TKsStandardButton(TKsObject& object, const TViewContext& context, QWidget* parent);

  QWidget* Widget() override { return this; }
  void ApplyProperties() override;
  // The button reports its clicks itself: it is also clicked by keys.
  bool SynthesizesClicks() const override { return false; }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  const TKsStandardButtonProps& Props() const { return PropsAs<const TKsStandardButtonProps>(); }
  // Enables or disables one of the window-wide keys, making its shortcut the first time it is on.
  void EnableShortcut(QShortcut*& shortcut, int key, bool enabled);

  QShortcut* enter_ = nullptr;
  QShortcut* keypadEnter_ = nullptr;
  QShortcut* escape_ = nullptr;
};

// Where the picture and the caption of an image button go, from the face's size, the picture's
// and the caption's sizes, the layout, margin and spacing. Picture is empty without a picture.
struct TImageButtonPlacement {
  QRect Picture;
  QPoint Caption;
};
TImageButtonPlacement PlaceImageButton(QSize face, QSize picture, QSize caption,
                                       TImageLayout layout, int margin, int space);

// ImageButton: a button we paint ourselves, with a picture that changes while the mouse is over
// it, a caption in the hover font then, five face styles and six layouts.
class TKsImageButton final : public QWidget, public TKsControl {
 public:
  TKsImageButton(TKsObject& object, const TViewContext& context, QWidget* parent);

  QWidget* Widget() override { return this; }
  void ApplyProperties() override;

  bool MouseInside() const { return mouseInside_; }
  bool Down() const { return down_; }

 protected:
  void paintEvent(QPaintEvent* event) override;
  void enterEvent(QEnterEvent* event) override;
  void leaveEvent(QEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void changeEvent(QEvent* event) override;

 private:
  const TKsImageButtonProps& Props() const { return PropsAs<const TKsImageButtonProps>(); }
  void PaintFace(QPainter& painter, QRect& content) const;

  QImage image_;
  QImage imageOver_;
  bool mouseInside_ = false;
  bool down_ = false;
};

}  // namespace ks
