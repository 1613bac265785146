#pragma once
// What the fading kinds share: the fade state of core's TFadeMachine stepped by a 25-ms timer,
// the alpha that follows the mouse, and new captions or pictures that wait for the object to fade
// out and back. The widget classes say how an alpha and new content are shown.
#include "core/animation/FadeMachine.h"
#include "core/objects/kinds/AnimatedKinds.h"
#include "objects/ObjectControl.h"
#include "objects/OnDemandTimer.h"

namespace ks {

class TFadingControl : public TKsControl {
 public:
  TFadingControl(TKsObject& object, const TViewContext& context);

  // One step of the fade timer; the timer calls it every 25 ms while a fade is under way and the
  // form runs, and tests call it to step the fade.
  void FadeTick();
  const TFadeMachine& FadeMachine() const { return fade_; }
  bool FadeTimerActive() const { return timer_.IsActive(); }

  // The mouse alphas, when running.
  void MouseEntered(bool enabled) override;
  void MouseLeft() override;
  void MousePressed(bool enabled) override;
  void MouseReleased() override;

 protected:
  // After loading: rest at NormalAlpha and show it at once.
  void LoadFade();
  // The record may have changed: takes its fade settings and the alpha to rest at.
  void SyncFade();
  // A new caption or picture: shown at once, or, with Fade on and the object showing, after the
  // object faded out; it then fades back in and the form hears of the fade-over.
  void ChangeContent(TContentChange change);

  // The kind's fade record: its settings and the alpha it rests at.
  virtual TFadeProps& FadeProps() = 0;
  // Shows the object at `alpha` (0..100).
  virtual void ShowFadeAlpha(int alpha) = 0;
  // Shows content that was waiting or that needs no fade.
  virtual void TakeContent(const TContentChange& content) = 0;

 private:
  // While designing nothing fades: every change shows at once.
  TFadeParam EffectiveParam();
  void Apply(const TFadeStep& step);
  // A mouse alpha: shown, and kept in the record as the alpha the object rests at.
  void FollowMouse(const TFadeStep& step);
  void UpdateTimer();

  TFadeMachine fade_;
  TOnDemandTimer timer_;
};

}  // namespace ks
