#pragma once
// SimpleText (the variable object) and MultilineText: plain labels that show their text with the
// stored alignment and layout, words wrapped, '&' shown as it is.
#include <QWidget>
#include <string>

#include "core/objects/kinds/ControlKinds.h"
#include "objects/ObjectControl.h"
#include "objects/OnDemandTimer.h"

namespace ks {

// The longest start of `text` of at most `count` UTF-16 units that does not end between the two
// halves of a surrogate pair. A count below 0 gives nothing, one past the end the whole text.
std::u16string_view TextStart(std::u16string_view text, std::int64_t count);

// What the two labels share: the look of TLabelLook and the embossed text of a disabled label.
class TLabelControl : public QWidget, public TKsControl {
 public:
  TLabelControl(TKsObject& object, const TViewContext& context, QWidget* parent);
  QWidget* Widget() override { return this; }

 protected:
  // Fills the background unless transparent; draws `text` into `box` as the label does.
  void PaintLabel(QPainter& painter, const TLabelLook& look, const QString& text,
                  const QRect& box) const;
};

// SimpleText: a label showing its caption. Its typed values are the variables of the action
// language; they live in the record and are not shown.
class TKsSimpleText final : public TLabelControl {
 public:
  using TLabelControl::TLabelControl;
  void ApplyProperties() override { update(); }

 protected:
  void paintEvent(QPaintEvent* event) override;
};

// MultilineText: a label whose text types itself in ("Input") or scrolls up ("Scroll") while the
// form runs. The animation's state machine:
//   state 1 (waiting): the tick checks the repeats, then starts a run (position 0, state 0);
//   state 0 (running): each tick moves the position by the step; a finished run waits again
//                      (state 1, or 2 for a text that scrolled up from the top);
//   state 2: the position goes back to 0 unless the repeats are used up, and the text waits.
class TKsMultilineText final : public TLabelControl {
 public:
  TKsMultilineText(TKsObject& object, const TViewContext& context, QWidget* parent);
  void ApplyProperties() override;

  // One step of the animation; its timer calls it (only when running), and tests step it.
  void AnimTick();
  int AnimState() const { return state_; }
  std::int64_t AnimPosition() const { return position_; }
  bool AnimTimerActive() const { return timer_.IsActive(); }
  int AnimTimerInterval() const { return timer_.Interval(); }
  // The part of the text that shows now.
  std::u16string ShownText() const;
  // Where the top of the text is drawn now, relative to the client top.
  int TextTop() const;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  const TKsMultilineTextProps& Props() const { return PropsAs<const TKsMultilineTextProps>(); }
  bool Animates() const;
  int TextHeight(const QString& text) const;
  void SetInterval(std::int32_t ms);

  // The record's values the animation was started with; a change starts it afresh.
  struct TAnimRun {
    bool Active = false;
    std::int32_t Style = 0, Step = 1, Interval = 0, Delay = 0, RepeatCount = 0;
    bool FromBottom = true;
    std::u16string Text;
    bool operator==(const TAnimRun&) const = default;
  };
  static TAnimRun RunOf(const TKsMultilineTextProps& p);

  TAnimRun loaded_;
  bool started_ = false;
  int state_ = 1;
  std::int64_t position_ = 0;
  std::int32_t count_ = 0;
  bool finished_ = false;
  TOnDemandTimer timer_;
};

}  // namespace ks
