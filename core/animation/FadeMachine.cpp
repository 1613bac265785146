/*
 * Drives one object's fade with three alphas: alpha_ is where the object rests, shown_ is what it
 * displays, and target_ is where Tick moves shown_. With Fade on, SetAlpha only retargets, and
 * Tick walks shown_ toward target_ by the in or out step. ChangeContent parks content in pending_
 * and starts a circulation to 0. When Tick finds shown_ at target_, FinishCirculation hands
 * pending_ back with FadeOver and retargets to alpha_.
 */
#include "core/animation/FadeMachine.h"

#include <algorithm>
#include <utility>

namespace ks {
namespace {

std::int32_t ClampAlpha(std::int32_t value) { return std::clamp(value, 0, 100); }

// A step below 1 would never arrive.
std::int32_t StepOf(std::int32_t step) { return std::max(step, 1); }

// A field present in the newer change replaces the older one, and absent fields keep what waits.
// For example, a waiting caption plus a picture-only change gives both.
void Join(TContentChange& into, TContentChange&& change) {
  if (change.Caption) into.Caption = std::move(change.Caption);
  if (change.PictureFile) into.PictureFile = std::move(change.PictureFile);
  if (change.Picture) into.Picture = std::move(change.Picture);
}

}  // namespace

TFadeStep TFadeMachine::Load(const TFadeParam& param) {
  param_ = param;
  alpha_ = target_ = ClampAlpha(param.NormalAlpha);
  circulating_ = false;
  mouseOver_ = false;
  pending_ = {};
  return Show(alpha_);
}

TFadeStep TFadeMachine::SetParam(const TFadeParam& param) {
  const bool fade = param_.Fade;
  param_ = param;
  // The old Fade is kept so that SetFade sees the switch as a change and does its work.
  param_.Fade = fade;
  return SetFade(param.Fade);
}

TFadeStep TFadeMachine::Show(std::int32_t alpha) {
  shown_ = alpha;
  TFadeStep step;
  step.ShowAlpha = alpha;
  return step;
}

TFadeStep TFadeMachine::SetAlpha(std::int32_t value) {
  alpha_ = ClampAlpha(value);
  TFadeStep step;
  if (!param_.Fade) step = Show(alpha_);
  // During a circulation the target stays at 0 or 100; FinishCirculation later takes up alpha_.
  if (!circulating_) target_ = alpha_;
  return step;
}

TFadeStep TFadeMachine::SetFade(bool fade) {
  if (fade == param_.Fade) return {};
  param_.Fade = fade;
  if (fade) return {};
  target_ = alpha_;
  TFadeStep step = Show(alpha_);
  return circulating_ ? FinishCirculation(std::move(step)) : step;
}

void TFadeMachine::DoFadeCirculate(bool forward) {
  if (!param_.Fade) return;
  target_ = forward ? 100 : 0;
  circulating_ = true;
}

TFadeStep TFadeMachine::FinishCirculation(TFadeStep step) {
  circulating_ = false;
  target_ = alpha_;
  step.FadeOver = true;
  step.Content = std::exchange(pending_, {});
  return step;
}

TFadeStep TFadeMachine::Tick() {
  if (!param_.Fade) return {};
  // A circulation ends on the tick after arrival. For example, with shown 5, target 0 and step 10,
  // the first tick shows 0 and the second returns FadeOver.
  if (shown_ == target_) return circulating_ ? FinishCirculation({}) : TFadeStep{};
  // The min and max stop shown_ at the target instead of overshooting it.
  const std::int32_t next = shown_ < target_ ? std::min(shown_ + StepOf(param_.FadeInStep), target_)
                                             : std::max(shown_ - StepOf(param_.FadeOutStep), target_);
  return Show(next);
}

TFadeStep TFadeMachine::MouseEnter(bool enabled) {
  mouseOver_ = true;
  if (param_.MouseAlphaEnabled && enabled) return SetAlpha(param_.MouseOverAlpha);
  return {};
}

TFadeStep TFadeMachine::MouseLeave() {
  mouseOver_ = false;
  if (param_.MouseAlphaEnabled) return SetAlpha(param_.NormalAlpha);
  return {};
}

TFadeStep TFadeMachine::MouseDown(bool enabled) {
  if (param_.MouseAlphaEnabled && enabled) return SetAlpha(param_.MouseDownAlpha);
  return {};
}

TFadeStep TFadeMachine::MouseUp() {
  // The over-alpha comes back only while the pointer is still over the object; otherwise nothing
  // changes.
  if (param_.MouseAlphaEnabled && mouseOver_) return SetAlpha(param_.MouseOverAlpha);
  return {};
}

TFadeStep TFadeMachine::ChangeContent(TContentChange change) {
  // What arrives while a fade out is under way joins what waits, even once the object shows 0:
  // applied now, it would be overwritten by the older change at the fade-over.
  if (param_.Fade && (shown_ != 0 || circulating_)) {
    Join(pending_, std::move(change));
    DoFadeCirculate(false);
    return {};
  }
  TFadeStep step;
  step.Content = std::move(change);
  return step;
}

}  // namespace ks
