#pragma once
// The Shape's animation: wait AnimInDelay, come in (move from a side, zoom in from the whole
// object, or fade in), wait AnimOutDelay, go out (move to a side, zoom out, fade out), and start
// again, AnimRepeatCount times or forever. The states are those of the text animation (0 in,
// 1 waiting to come in, 2 out, 3 waiting to go out). The view owns the timer: it runs only when
// running, calls Tick() with the object's size and sets its interval to Interval() afterwards;
// an interval of 0 or less stops it. Each tick says whether to rebuild the picture (the figure
// moved or grew) or which AlphaBlend to show (the fades, which never rebuild it).
#include <cstdint>
#include <optional>

#include "core/animation/TextAnimation.h"
#include "core/objects/kinds/ShapeKinds.h"

namespace ks {

// A rectangle: left, top, width and height; right and bottom exclusive.
struct TShapeRect {
  std::int32_t Left = 0;
  std::int32_t Top = 0;
  std::int32_t Width = 0;
  std::int32_t Height = 0;
  bool operator==(const TShapeRect&) const = default;
};

struct TShapeAnimTick {
  // The figure moved or changed size: rebuild the picture with Figure().
  bool Rebuild = false;
  // The AlphaBlend to show (fade styles, and an out fade's alpha restored as an in phase starts).
  std::optional<std::int32_t> AlphaBlend;
};

class TShapeAnimator {
 public:
  // Loads the settings: state 1, position and count 0, interval AnimInDelay. `normalAlpha` is
  // the alpha the object rests at. Returns the AlphaBlend to start with when it is not
  // normalAlpha (an in fade waits invisible).
  std::optional<std::int32_t> Load(const TShapeAnimation& settings, std::int32_t normalAlpha,
                                   bool running);

  // Stores `state` and takes its interval (states 0..3; any other keeps the interval).
  void SetAnimState(std::int32_t state);
  // One tick of the timer for an object of `width` x `height`. While designing, or when not
  // active, or after the last repeat, nothing changes.
  TShapeAnimTick Tick(std::int32_t width, std::int32_t height);

  // Where the figure is drawn now in an object of `width` x `height`; nothing when it is not
  // drawn at all (waiting to come in from outside its margins).
  std::optional<TShapeRect> Figure(std::int32_t width, std::int32_t height) const;

  const TShapeAnimation& Settings() const { return settings_; }
  bool Animating() const { return running_ && settings_.AnimActive; }
  std::int32_t State() const { return state_; }
  std::int32_t Position() const { return position_; }
  std::int32_t Count() const { return count_; }
  std::int32_t Interval() const { return interval_; }
  bool Finished() const { return finished_; }

 private:
  TShapeAnimation settings_;
  bool running_ = false;
  std::int32_t normalAlpha_ = 100;
  std::int32_t state_ = tasWaitIn;
  std::int32_t position_ = 0;
  std::int32_t count_ = 0;
  std::int32_t interval_ = 2000;
  bool finished_ = false;
};

}  // namespace ks
