/*
 * Paints the two labels and drives the MultilineText animation. PaintLabel is the shared painter:
 * it fills the background, draws the caption normally or embossed when disabled, and adds the
 * design frame outside run mode. TKsMultilineText keeps a snapshot of its record's animation
 * values in loaded_. ApplyProperties restarts the state machine when that snapshot changes, and
 * the timer calls AnimTick, which advances position_ and switches between waiting and running.
 * paintEvent asks ShownText and TextTop what to draw and where. TextStart cuts the typed-in text
 * so that a surrogate pair is never split.
 */
#include "objects/LabelControls.h"

#include <QPainter>
#include <algorithm>

#include "objects/DesignFrame.h"
#include "render/Caption.h"
#include "render/Color.h"
#include "render/Font.h"

namespace ks {
namespace {

bool IsHighSurrogate(char16_t c) { return c >= 0xD800 && c <= 0xDBFF; }
bool IsLowSurrogate(char16_t c) { return c >= 0xDC00 && c <= 0xDFFF; }

}  // namespace

std::u16string_view TextStart(std::u16string_view text, std::int64_t count) {
  if (count <= 0) return {};
  // A count equal to or past the size returns the whole text, so the lookup of text[n] below never
  // reads past the end.
  if (count >= static_cast<std::int64_t>(text.size())) return text;
  auto n = static_cast<std::size_t>(count);
  // When the cut would fall between a high surrogate and its low half, one unit is dropped: for
  // "a" followed by a pair and a count of 2, n becomes 1 and only "a" is returned.
  if (IsHighSurrogate(text[n - 1]) && IsLowSurrogate(text[n])) --n;
  return text.substr(0, n);
}

// ---- the label look -----------------------------------------------------------------------------

TLabelControl::TLabelControl(TKsObject& object, const TViewContext& context, QWidget* parent)
    : QWidget(parent), TKsControl(object, context) {}

void TLabelControl::PaintLabel(QPainter& painter, const TLabelLook& look, const QString& text,
                               const QRect& box) const {
  // The background covers the whole widget through rect(), not the box, so a text box moved by the
  // animation still has a filled background behind it.
  if (!look.Transparent) painter.fillRect(rect(), ToQColor(look.BackColor));
  const QFont font = ToQFont(look.Font);
  if (isEnabled()) {
    DrawCaption(painter, text, box, true, look.Layout, look.Alignment, font, FontColor(look.Font));
  } else {
    // Embossed: the highlight one pixel down and right, the shadow over it.
    DrawCaption(painter, text, box.translated(1, 1), true, look.Layout, look.Alignment, font,
                ToQColor(clBtnHighlight));
    DrawCaption(painter, text, box, true, look.Layout, look.Alignment, font,
                ToQColor(clBtnShadow));
  }
  // Outside run mode the design frame is drawn over the label, after the text.
  if (!Context().Running) DrawDesignFrame(painter, rect());
}

void TKsSimpleText::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  const auto& p = PropsAs<const TKsSimpleTextProps>();
  PaintLabel(painter, p, QString::fromStdU16String(p.Caption), rect());
}

// ---- MultilineText ------------------------------------------------------------------------------

TKsMultilineText::TKsMultilineText(TKsObject& object, const TViewContext& context,
                                   QWidget* parent)
    : TLabelControl(object, context, parent), timer_([this] { AnimTick(); }) {}

TKsMultilineText::TAnimRun TKsMultilineText::RunOf(const TKsMultilineTextProps& p) {
  return {p.AnimActive, p.AnimStyle,       p.AnimStep,       p.AnimInterval,
          p.AnimDelay,  p.AnimRepeatCount, p.AnimFromBottom, p.Text};
}

// The animation moves only in run mode and only when the loaded Active value is set; otherwise the
// label is painted still.
bool TKsMultilineText::Animates() const { return Context().Running && loaded_.Active; }

void TKsMultilineText::SetInterval(std::int32_t ms) {
  // As with the platform's timers, an interval of 0 or less stops the animation where it is.
  if (!Animates() || finished_ || ms <= 0) {
    // The timer is also stopped when the animation is off or finished, so no stale tick is left
    // pending.
    timer_.Stop();
    return;
  }
  timer_.Start(ms);
}

void TKsMultilineText::ApplyProperties() {
  const TAnimRun run = RunOf(Props());
  // started_ forces a load on the first call. Later calls restart only when an animation value or
  // the text changed, so reapplying an unchanged record leaves a running animation where it is.
  if (!started_ || !(run == loaded_)) {
    started_ = true;
    loaded_ = run;
    state_ = 1;
    position_ = 0;
    count_ = 0;
    finished_ = false;
    // The first tick comes after Delay and finds state 1, which starts the first run.
    SetInterval(loaded_.Delay);
  }
  update();
}

int TKsMultilineText::TextHeight(const QString& text) const {
  return MeasureCaption(text, ToQFont(Props().Font), true, width()).height();
}

void TKsMultilineText::AnimTick() {
  if (!Animates() || finished_) return;
  const TAnimRun& s = loaded_;
  if (state_ == 1) {
    // With RepeatCount 3, count_ becomes 1, 2 and 3 on the first three waits, and on the fourth it
    // becomes 4 and the animation finishes, so three runs are made. The count_ > RepeatCount test
    // comes first, so a count already past the limit is not increased again. A RepeatCount of 0 or
    // less repeats without end.
    if (s.RepeatCount > 0 && (count_ > s.RepeatCount || ++count_ > s.RepeatCount)) {
      finished_ = true;
      timer_.Stop();
      return;
    }
    position_ = 0;
    state_ = 0;
    // During a run the ticks come every Interval ms.
    SetInterval(s.Interval);
  } else if (state_ == 2) {
    // When the repeats are used up, the position is kept, so the text stays where its last run
    // ended.
    if (!(s.RepeatCount > 0 && count_ >= s.RepeatCount)) position_ = 0;
    state_ = 1;
  }
  if (state_ == 0) {
    // A step below 1 is taken as 1, so a run always ends.
    position_ += std::max(s.Step, 1);
    if (s.Style == kMultilineAnimScroll) {
      const int h = TextHeight(QString::fromStdU16String(s.Text));
      // A scroll ends once the text's bottom is above the client top. With FromBottom, a client
      // height of 100 and a text height of 40, TextTop is 100 - position_, so the run ends when
      // position_ passes 140.
      if (TextTop() + h < 0) {
        // A text that scrolled from the top goes through state 2, so it shows again at its start
        // for one Delay before the next run. A text from the bottom would start below the client
        // area anyway, so it waits in state 1.
        state_ = s.FromBottom ? 1 : 2;
        SetInterval(s.Delay);
      }
    } else if (position_ >= static_cast<std::int64_t>(s.Text.size())) {
      // Input is clamped at the text length, so the whole text shows during the wait.
      position_ = static_cast<std::int64_t>(s.Text.size());
      state_ = 1;
      SetInterval(s.Delay);
    }
  }
  update();
}

std::u16string TKsMultilineText::ShownText() const {
  // Scroll and the still label show the record's current text; Input shows the loaded text cut at
  // position_ units.
  if (!Animates() || loaded_.Style == kMultilineAnimScroll) return Props().Text;
  return std::u16string(TextStart(loaded_.Text, position_));
}

int TKsMultilineText::TextTop() const {
  if (!Animates()) return 0;
  const std::int64_t clientHeight = height();
  std::int64_t top = 0;
  if (loaded_.Style == kMultilineAnimScroll) {
    // Scroll starts at the client bottom (FromBottom) or at 0, and moves up one pixel per unit of
    // position_.
    top = (loaded_.FromBottom ? clientHeight : 0) - position_;
  } else {
    const int h = TextHeight(QString::fromStdU16String(ShownText()));
    // Input keeps the text at the top until it grows taller than the client area, then keeps its
    // end at the bottom. FromBottom keeps it at the bottom throughout. A client height of 100 and
    // a text height of 130 give -30.
    if (h > clientHeight || loaded_.FromBottom) top = clientHeight - h;
  }
  // The top is clamped to plus or minus 2^24, so the conversion to int cannot overflow when
  // position_ grows large.
  return static_cast<int>(std::clamp<std::int64_t>(top, -(1 << 24), 1 << 24));
}

void TKsMultilineText::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  const TKsMultilineTextProps& p = Props();
  const QString text = QString::fromStdU16String(ShownText());
  if (!Animates()) {
    PaintLabel(painter, p, text, rect());
    return;
  }
  // A moving text is placed from its top; it is clipped to the client area.
  TLabelLook look = p;
  look.Layout = 0;
  const int top = TextTop();
  // The box reaches at least the client bottom, and further when the text is taller: a top of -30,
  // a client height of 100 and a text height of 130 give 130.
  const int h = std::max(TextHeight(text), height() - top);
  painter.setClipRect(rect());
  PaintLabel(painter, look, text, QRect(0, top, width(), h));
}

}  // namespace ks
