#pragma once
// ScrollText: anti-aliased effect text whose lines scroll up while the form runs.
#include <QImage>
#include <QWidget>

#include "core/objects/kinds/ControlKinds.h"
#include "objects/ObjectControl.h"
#include "objects/OnDemandTimer.h"

namespace ks {

// One round scrolls the text from HeadSpace pixels below the top until its last row and TailSpace
// more have passed the top, ScrollStep pixels every ScrollDelay ms. After a round it waits
// RepeatDelay ms and starts again; with a RepeatCount above 0 it stops after that many rounds,
// the text gone. The stored active flag is not used: scrolling runs exactly while the form runs.
// While designing the text stands still at the top.
class TKsScrollText final : public QWidget, public TKsControl {
 public:
  TKsScrollText(TKsObject& object, const TViewContext& context, QWidget* parent);

  QWidget* Widget() override { return this; }
  void ApplyProperties() override;

  // One step of the scrolling; its timer calls it (only when running), and tests step it.
  void ScrollTick();
  // How far the text has scrolled up in this round, in pixels.
  std::int64_t Offset() const { return offset_; }
  int Rounds() const { return rounds_; }
  bool Waiting() const { return waiting_; }
  bool ScrollTimerActive() const { return timer_.IsActive(); }
  int ScrollTimerInterval() const { return timer_.Interval(); }
  // Where the text's top is drawn now, relative to the control's top.
  int TextTop() const;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  const TKsScrollTextProps& Props() const { return PropsAs<const TKsScrollTextProps>(); }
  // The height of the text's rows at the present width, at least 1.
  int TextHeight() const;
  void SetInterval(std::int32_t ms);
  void PaintBackground(QPainter& painter) const;

  QImage backPicture_;
  std::int64_t offset_ = 0;
  int rounds_ = 0;
  bool waiting_ = false;
  bool finished_ = false;
  mutable int textHeight_ = -1;  // measured on demand; -1: not measured for the present state
  TOnDemandTimer timer_;
};

}  // namespace ks
