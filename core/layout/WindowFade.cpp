/*
 * Turns opacity percentages into values from 0 to 255 and drives fades as a small machine. The
 * constructor and each Tick move the next value by one step, and then Show decides whether the
 * fade has ended and what to display. Run collects every shown value for the sequence helpers.
 */
#include "core/layout/WindowFade.h"

#include <algorithm>

namespace ks {
namespace {

constexpr std::int32_t kOpaque = 255;

std::vector<std::int32_t> Run(TWindowFade fade) {
  std::vector<std::int32_t> shown{fade.Opacity()};
  while (!fade.Done()) {
    fade.Tick();
    shown.push_back(fade.Opacity());
  }
  return shown;
}

}  // namespace

std::int32_t ClampFormAlpha(std::int32_t percent) { return std::clamp(percent, 0, 100); }

std::int32_t OpacityOfPercent(std::int32_t percent) {
  // For example, 50 percent gives 50*255/100 = 127, with the fraction dropped.
  return ClampFormAlpha(percent) * kOpaque / 100;
}

std::int32_t FadeStepOpacity(std::int32_t stepPercent) {
  // Wide, so that a large stored step cannot overflow; more than one full range changes nothing.
  const std::int64_t step = std::int64_t{stepPercent} * kOpaque / 100;
  // For example, 10 percent gives 25, while 0 or a negative step is raised to 1 so that the fade
  // still advances.
  return static_cast<std::int32_t>(std::clamp<std::int64_t>(step, 1, kOpaque));
}

std::int32_t InitialOpacity(std::int32_t formAlpha, bool formFade) {
  return formFade ? 0 : OpacityOfPercent(formAlpha);
}

bool NeedsAlphaBlending(std::int32_t formAlpha, bool formFade) {
  return formFade || ClampFormAlpha(formAlpha) != 100;
}

TWindowFade TWindowFade::In(std::int32_t formAlpha, std::int32_t stepPercent) {
  // A fade in starts at 1, so a form alpha of 0 ends at once, showing 0.
  return TWindowFade(true, 1, OpacityOfPercent(formAlpha), FadeStepOpacity(stepPercent));
}

TWindowFade TWindowFade::Out(std::int32_t presentOpacity, std::int32_t stepPercent) {
  // A fade out targets 1 but stops only when the next value reaches 0 or below, and then it shows
  // 1. A present opacity of 0 is already done.
  return TWindowFade(false, std::clamp(presentOpacity, 0, kOpaque), 1,
                     FadeStepOpacity(stepPercent));
}

TWindowFade::TWindowFade(bool in, std::int32_t start, std::int32_t target, std::int32_t step)
    : in_(in), next_(start), target_(target), step_(step) {
  Show();
}

// Fading in stops once the opacity reaches the target or full opacity, fading out once it
// reaches zero; either then shows its target.
void TWindowFade::Show() {
  const bool over = in_ ? (next_ >= target_ || next_ >= kOpaque) : next_ <= 0;
  done_ = over;
  opacity_ = over ? target_ : next_;
}

void TWindowFade::Tick() {
  if (done_) return;
  next_ += in_ ? step_ : -step_;
  Show();
}

std::vector<std::int32_t> FadeInSequence(std::int32_t formAlpha, std::int32_t stepPercent) {
  return Run(TWindowFade::In(formAlpha, stepPercent));
}

std::vector<std::int32_t> FadeOutSequence(std::int32_t presentOpacity,
                                          std::int32_t stepPercent) {
  return Run(TWindowFade::Out(presentOpacity, stepPercent));
}

}  // namespace ks
