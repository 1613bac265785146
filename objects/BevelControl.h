#pragma once
// Bevel: a painted box, frame or line in the highlight and shadow colours, lowered or raised.
#include <QWidget>

#include "core/objects/kinds/ControlKinds.h"
#include "objects/ObjectControl.h"

namespace ks {

// Bevel shapes and styles as stored.
enum TBevelShape : std::uint8_t {
  bvBox, bvFrame, bvTopLine, bvBottomLine, bvLeftLine, bvRightLine, bvSpacer
};
inline constexpr std::uint8_t kBevelLowered = 0;

// Paints the bevel of `props` over a `size` area: a lowered bevel has the shadow on the top and
// left and the highlight on the bottom and right, a raised one the other way round. A spacer
// paints nothing; an unknown shape paints as a box.
void PaintBevel(QPainter& painter, QSize size, const TKsBevelProps& props);

class TKsBevel final : public QWidget, public TKsControl {
 public:
  TKsBevel(TKsObject& object, const TViewContext& context, QWidget* parent)
      : QWidget(parent), TKsControl(object, context) {}

  QWidget* Widget() override { return this; }
  void ApplyProperties() override { update(); }

 protected:
  void paintEvent(QPaintEvent* event) override;
};

}  // namespace ks
