#pragma once
// Timer: ticks every Interval ms while enabled and the form runs, each tick running the object's
// "OnTimer" list. It is invisible when running; while designing it is a 24 x 24 clock icon.
#include <QTimer>
#include <QWidget>

#include "core/objects/kinds/ControlKinds.h"
#include "objects/ObjectControl.h"

namespace ks {

class TKsTimer final : public QWidget, public TKsControl {
 public:
  TKsTimer(TKsObject& object, const TViewContext& context, QWidget* parent);
  QWidget* Widget() override { return this; }
  void ApplyProperties() override;
  // A running form never shows the timer, whatever the record's Visible says.
  void setVisible(bool visible) override;

  // One tick of the platform timer (tests step it).
  void Tick();
  bool Ticking() const { return timer_.isActive(); }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  const TKsTimerProps& Props() const { return PropsAs<const TKsTimerProps>(); }
  QTimer timer_;
};

// The designer's timer icon: a small clock face.
void PaintClockIcon(QPainter& painter, const QRect& rect);

}  // namespace ks
