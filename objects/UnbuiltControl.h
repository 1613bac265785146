#pragma once
// The control of a kind whose own class this player does not have yet: it keeps the object's
// place, bounds, visibility and events, and says plainly what it stands for, so a form that
// holds such an object still opens and nothing of the object is lost when it is saved again.
#include <QWidget>

#include "objects/ObjectControl.h"

namespace ks {

class TKsUnbuiltControl final : public QWidget, public TKsControl {
 public:
  TKsUnbuiltControl(TKsObject& object, const TViewContext& context, QWidget* parent);
  QWidget* Widget() override { return this; }
  void ApplyProperties() override { update(); }

 protected:
  void paintEvent(QPaintEvent* event) override;
};

}  // namespace ks
