#pragma once
// The animation of Label and Text: wait AnimInDelay, move the in-style property from
// AnimInFromValue back to the value it had when loaded, wait AnimOutDelay, move the out-style
// property from its loaded value to AnimOutToValue, then restore and start again, AnimRepeatCount
// times or forever. The view owns the timer: it runs only when running (never while designing),
// calls Tick() and sets its interval to Interval() afterwards; each tick returns the values to
// apply, in order.
#include <cstdint>
#include <optional>

#include "core/objects/kinds/AnimatedKinds.h"

namespace ks {

// States of the text animation.
enum TTextAnimState : std::int32_t {
  tasIn,          // animating in, every AnimInInterval
  tasWaitIn,      // waiting AnimInDelay before animating in
  tasOut,         // animating out, every AnimOutInterval
  tasWaitOut      // waiting AnimOutDelay before animating out
};

// Counts one more animation in; true when that passes `repeatCount` (0 repeats for ever), and
// the animation is then finished. Shared by the text and shape animations.
inline bool RepeatsExhausted(std::int32_t& count, std::int32_t repeatCount) {
  return repeatCount > 0 && (count > repeatCount || ++count > repeatCount);
}

// The timer interval of an animation state: the in and out intervals while moving, the in and out
// delays while waiting; `current` for any other state. Shared by the text and shape animations,
// whose settings name these fields alike.
template <class Settings>
std::int32_t AnimStateInterval(const Settings& s, std::int32_t state, std::int32_t current) {
  switch (state) {
    case tasIn: return s.AnimInInterval;
    case tasWaitIn: return s.AnimInDelay;
    case tasOut: return s.AnimOutInterval;
    case tasWaitOut: return s.AnimOutDelay;
    default: return current;
  }
}

// A value to apply with a text animation style (TTextAnimStyle 1..5), already brought into that
// style's range: font size at least 0, spray, blur and alpha within 0..100, angle as it is.
struct TTextAnimValue {
  std::int32_t Style = tasNone;
  std::int32_t Value = 0;
  bool operator==(const TTextAnimValue&) const = default;
};

// The values the styles drive, as the object has them when loaded.
struct TTextAnimSource {
  std::int32_t FontSize = 0;
  std::int32_t Angle = 0;
  std::int32_t Spray = 0;
  std::int32_t Blur = 0;
  std::int32_t NormalAlpha = 100;
};

TTextAnimSource TextAnimSourceOf(const TFont& font, const TTextEffect& effect,
                                 const TFadeParam& fade);

// `value` brought into the range of `style`; nothing for style 0 or an unknown style.
std::optional<TTextAnimValue> TextAnimValue(std::int32_t style, std::int32_t value);
// Applies `value` to the font (size) or the effect (angle, spray, blur, alpha).
void ApplyTextAnimValue(const TTextAnimValue& value, TFont& font, TTextEffect& effect);

struct TTextAnimTick {
  // At the start of an in phase: the out-style property back to its loaded value.
  std::optional<TTextAnimValue> Restore;
  // The value of this step of the in or out phase.
  std::optional<TTextAnimValue> Value;
};

class TTextAnimator {
 public:
  // Loads the settings: takes the loaded values of the in and out styles and, when active and
  // running, returns the in-style's starting value to apply. The interval becomes AnimInDelay.
  std::optional<TTextAnimValue> Load(const TTextAnimation& settings,
                                     const TTextAnimSource& current, bool running);

  // Stores `state` and takes its interval (states 0..3; any other keeps the interval).
  void SetAnimState(std::int32_t state);
  // One tick of the animation timer. While designing, or when not active, nothing changes.
  TTextAnimTick Tick();

  const TTextAnimation& Settings() const { return settings_; }
  bool TimerEnabled() const { return running_; }
  std::int32_t State() const { return state_; }
  std::int32_t Position() const { return position_; }
  std::int32_t Count() const { return count_; }
  std::int32_t InOrgValue() const { return inOrg_; }
  std::int32_t OutOrgValue() const { return outOrg_; }
  // The timer interval to use next, in ms.
  std::int32_t Interval() const { return interval_; }
  // All AnimRepeatCount in phases have run: ticks change nothing any more.
  bool Finished() const { return finished_; }

 private:
  TTextAnimation settings_;
  bool running_ = false;
  std::int32_t state_ = tasWaitIn;
  std::int32_t position_ = 0;
  std::int32_t count_ = 0;
  std::int32_t inOrg_ = 0;
  std::int32_t outOrg_ = 0;
  std::int32_t interval_ = 2000;
  bool finished_ = false;
};

}  // namespace ks
