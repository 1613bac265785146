#pragma once
// GroupBox: a framed container with its caption set into the frame's top edge.
#include <QWidget>

#include "core/objects/kinds/ContainerKinds.h"
#include "objects/ObjectControl.h"

namespace ks {

// The classic group box look on `rect` filled with `color`: the frame runs from half the height
// of the text "0" down to the bottom, drawn as a light frame offset by one pixel under a dark one;
// the caption stands 8 pixels from the left edge on the box's colour.
void PaintGroupBox(QPainter& painter, const QRect& rect, const QString& caption, const QFont& font,
                   const QColor& textColor, const QColor& color);

class TKsGroupBox final : public QWidget, public TKsControl {
 public:
  TKsGroupBox(TKsObject& object, const TViewContext& context, QWidget* parent);

  QWidget* Widget() override { return this; }
  // Children are placed from the box's top-left corner; aligned children stay inside the frame.
  QWidget* ChildArea() override { return this; }
  void ApplyProperties() override;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  const TKsGroupBoxProps& Props() const { return PropsAs<const TKsGroupBoxProps>(); }
};

}  // namespace ks
