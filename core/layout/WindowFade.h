#pragma once
// A window's opacity when a form is loaded, and the steps by which it fades in when shown and out
// when closed. Opacities run from 0 (invisible) to 255 (opaque); the form's settings give them in
// percent. A fade is a small machine that the window advances once per tick of kFadeTickMs, so
// that it never blocks and tests can step it.
#include <cstdint>
#include <vector>

namespace ks {

inline constexpr int kFadeTickMs = 25;

// A form's opacity percentage as stored is unchecked: it counts only from 0 to 100.
std::int32_t ClampFormAlpha(std::int32_t percent);

// The opacity of a percentage, clamped to 0..100 first (integer division).
std::int32_t OpacityOfPercent(std::int32_t percent);

// The opacity change per tick of a fade step in percent: at least 1, so every fade ends.
std::int32_t FadeStepOpacity(std::int32_t stepPercent);

// The opacity a window is given when its form is loaded: 0 when it will fade in, else its alpha.
std::int32_t InitialOpacity(std::int32_t formAlpha, bool formFade);

// Whether the window needs per-window opacity at all.
bool NeedsAlphaBlending(std::int32_t formAlpha, bool formFade);

class TWindowFade {
 public:
  // From opacity 1 up to the form's alpha.
  static TWindowFade In(std::int32_t formAlpha, std::int32_t stepPercent);
  // From the present opacity down; the window is left at opacity 1.
  static TWindowFade Out(std::int32_t presentOpacity, std::int32_t stepPercent);

  // The opacity to show now; while not Done, it is held for one tick.
  std::int32_t Opacity() const { return opacity_; }
  bool Done() const { return done_; }
  // One tick later. Nothing changes once the fade is done.
  void Tick();

 private:
  TWindowFade(bool in, std::int32_t start, std::int32_t target, std::int32_t step);
  void Show();

  bool in_;
  std::int32_t next_;    // the value the loop would show next
  std::int32_t target_;  // where the fade ends
  std::int32_t step_;
  std::int32_t opacity_ = 0;
  bool done_ = false;
};

// Every opacity a fade shows, in order; each but the last is held for one tick.
std::vector<std::int32_t> FadeInSequence(std::int32_t formAlpha, std::int32_t stepPercent);
std::vector<std::int32_t> FadeOutSequence(std::int32_t presentOpacity, std::int32_t stepPercent);

}  // namespace ks
