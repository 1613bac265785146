/*
 * Drives the text animation as a four-state cycle: waiting in, moving in, waiting out, moving out,
 * then back to waiting in. Load snapshots the loaded values of the in and out styles from a
 * TTextAnimSource and resets all progress. Each Tick adds one step to position_, and MoveToward
 * turns that position into a value that stops at the target. Reaching the target changes the
 * state, and SetAnimState then also picks the timer interval for that state. Values come back
 * clamped by TextAnimValue, and the view applies them with ApplyTextAnimValue.
 */
#include "core/animation/TextAnimation.h"

#include <algorithm>

namespace ks {
namespace {

// Reads the loaded value of the property that `style` drives from the snapshot; an unlisted style
// reads as 0.
std::int32_t OrgValue(std::int32_t style, const TTextAnimSource& current) {
  switch (style) {
    case tasFontSize: return current.FontSize;
    case tasAngle: return current.Angle;
    case tasSpray: return current.Spray;
    case tasBlur: return current.Blur;
    case tasAlpha: return current.NormalAlpha;
    default: return 0;
  }
}

// `from` moved toward `to` by `distance` (at least 0), never past `to`.
std::int32_t MoveToward(std::int32_t from, std::int32_t to, std::int32_t distance) {
  // The distance is widened to 64 bits so that from + d cannot overflow before the clamp, and a
  // negative distance counts as 0. Example: from 10, to 40, distance 50 gives min(60, 40) = 40.
  const std::int64_t d = std::max(distance, 0);
  if (from < to) return static_cast<std::int32_t>(std::min<std::int64_t>(std::int64_t{from} + d, to));
  // This covers from >= to, moving downward; when from equals to it returns `to` at once.
  return static_cast<std::int32_t>(std::max<std::int64_t>(std::int64_t{from} - d, to));
}

// A step below 1 would never arrive.
std::int32_t StepOf(std::int32_t step) { return std::max(step, 1); }

}  // namespace

TTextAnimSource TextAnimSourceOf(const TFont& font, const TTextEffect& effect,
                                 const TFadeParam& fade) {
  // The braces follow the field order of TTextAnimSource. Alpha is read from the fade's
  // NormalAlpha, not from the effect.
  return {font.Size, effect.Angle, effect.Spray, effect.Blur, fade.NormalAlpha};
}

std::optional<TTextAnimValue> TextAnimValue(std::int32_t style, std::int32_t value) {
  switch (style) {
    // Example: font size -5 becomes 0, and spray 130 becomes 100.
    case tasFontSize: return TTextAnimValue{style, std::max(value, 0)};
    case tasAngle: return TTextAnimValue{style, value};
    case tasSpray:
    case tasBlur:
    case tasAlpha: return TTextAnimValue{style, std::clamp(value, 0, 100)};
    default: return std::nullopt;
  }
}

void ApplyTextAnimValue(const TTextAnimValue& value, TFont& font, TTextEffect& effect) {
  switch (value.Style) {
    case tasFontSize: font.Size = value.Value; break;
    case tasAngle: effect.Angle = value.Value; break;
    case tasSpray: effect.Spray = value.Value; break;
    case tasBlur: effect.Blur = value.Value; break;
    // The applied alpha goes to effect.Alpha, while the loaded alpha was taken from the fade.
    case tasAlpha: effect.Alpha = value.Value; break;
    default: break;
  }
}

std::optional<TTextAnimValue> TTextAnimator::Load(const TTextAnimation& settings,
                                                  const TTextAnimSource& current, bool running) {
  // Reloading always restarts the cycle from waiting in, with the repeat count at zero.
  settings_ = settings;
  running_ = running;
  state_ = tasWaitIn;
  position_ = 0;
  count_ = 0;
  finished_ = false;
  inOrg_ = OrgValue(settings.AnimInStyle, current);
  outOrg_ = OrgValue(settings.AnimOutStyle, current);
  // The interval is set to match tasWaitIn; SetAnimState is not called because settings_ was only
  // just stored.
  interval_ = settings.AnimInDelay;
  if (!settings.AnimActive || !running) return std::nullopt;
  return TextAnimValue(settings.AnimInStyle, settings.AnimInFromValue);
}

void TTextAnimator::SetAnimState(std::int32_t state) {
  state_ = state;
  // The current interval is passed in, so an unknown state keeps it.
  interval_ = AnimStateInterval(settings_, state, interval_);
}

TTextAnimTick TTextAnimator::Tick() {
  TTextAnimTick tick;
  if (!running_ || !settings_.AnimActive) return tick;
  const TTextAnimation& s = settings_;
  if (state_ == tasWaitIn) {
    // RepeatsExhausted counts this in phase. With AnimRepeatCount 2, the third call gives count 3
    // > 2 and the animation finishes. The state stays tasWaitIn, so every later tick ends here
    // with an empty result.
    if (RepeatsExhausted(count_, s.AnimRepeatCount)) {
      finished_ = true;
      return tick;
    }
    position_ = 0;
    SetAnimState(tasIn);
    // Puts the out-style property back before each in phase. On the first phase it already holds
    // its loaded value.
    tick.Restore = TextAnimValue(s.AnimOutStyle, outOrg_);
  } else if (state_ == tasWaitOut) {
    position_ = 0;
    SetAnimState(tasOut);
  }
  // There is no else here, so the first step of a phase happens on the same tick that ends its
  // wait.
  if (state_ == tasIn) {
    // Example: in from 0 to 30 with step 10 gives 10, 20, 30. The tick that yields 30 switches to
    // waiting out and still returns 30.
    position_ += StepOf(s.AnimInStep);
    const std::int32_t v = MoveToward(s.AnimInFromValue, inOrg_, position_);
    if (v == inOrg_) SetAnimState(tasWaitOut);
    tick.Value = TextAnimValue(s.AnimInStyle, v);
  } else if (state_ == tasOut) {
    position_ += StepOf(s.AnimOutStep);
    const std::int32_t v = MoveToward(outOrg_, s.AnimOutToValue, position_);
    // Reaching the out target returns to waiting in, and the interval becomes AnimInDelay.
    if (v == s.AnimOutToValue) SetAnimState(tasWaitIn);
    tick.Value = TextAnimValue(s.AnimOutStyle, v);
  }
  return tick;
}

}  // namespace ks
