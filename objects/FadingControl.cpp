#include "objects/FadingControl.h"

#include <utility>

namespace ks {
namespace {

// The settings that the machine takes from the record; the run-time target is its own.
bool SameSettings(TFadeParam a, const TFadeParam& b) {
  a.FadeTarget = b.FadeTarget;
  return a == b;
}

}  // namespace

TFadingControl::TFadingControl(TKsObject& object, const TViewContext& context)
    : TKsControl(object, context), timer_([this] { FadeTick(); }, TFadeMachine::kTickMs) {}

TFadeParam TFadingControl::EffectiveParam() {
  TFadeParam param = FadeProps().FadeParam;
  if (!Context().Running || Context().Still) param.Fade = false;
  return param;
}

void TFadingControl::Apply(const TFadeStep& step) {
  if (step.ShowAlpha) ShowFadeAlpha(*step.ShowAlpha);
  if (!step.Content.Empty()) TakeContent(step.Content);
  // Every call of the machine comes through here: the timer starts when a fade begins and
  // stops once the object rests.
  UpdateTimer();
  if (step.FadeOver) ReportFadeOver();
}

void TFadingControl::UpdateTimer() {
  if (Context().Running && fade_.TimerEnabled()) {
    if (!timer_.IsActive()) timer_.Start();
  } else {
    timer_.Stop();
  }
}

void TFadingControl::LoadFade() {
  Apply(fade_.Load(EffectiveParam()));  // which sets the timer
  FadeProps().Alpha = fade_.Alpha();
}

void TFadingControl::SyncFade() {
  TFadeProps& props = FadeProps();
  const TFadeParam param = EffectiveParam();
  if (!SameSettings(param, fade_.Param())) Apply(fade_.SetParam(param));
  if (props.Alpha != fade_.Alpha()) Apply(fade_.SetAlpha(props.Alpha));
  props.Alpha = fade_.Alpha();
  UpdateTimer();
}

void TFadingControl::ChangeContent(TContentChange change) {
  Apply(fade_.ChangeContent(std::move(change)));
}

void TFadingControl::FadeTick() { Apply(fade_.Tick()); }

void TFadingControl::FollowMouse(const TFadeStep& step) {
  Apply(step);
  FadeProps().Alpha = fade_.Alpha();
}

void TFadingControl::MouseEntered(bool enabled) {
  if (Context().Running) FollowMouse(fade_.MouseEnter(enabled));
}

void TFadingControl::MouseLeft() {
  if (Context().Running) FollowMouse(fade_.MouseLeave());
}

void TFadingControl::MousePressed(bool enabled) {
  if (Context().Running) FollowMouse(fade_.MouseDown(enabled));
}

void TFadingControl::MouseReleased() {
  if (Context().Running) FollowMouse(fade_.MouseUp());
}

}  // namespace ks
