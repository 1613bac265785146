#pragma once
// The fade state of one fading object (picture base, Label, Text, FadeButton, the shape pictures):
// the alpha it rests at, the alpha it shows and the alpha it is heading for, the mouse alphas and
// the caption or picture changes that wait for the object to fade out. The view owns a 25-ms timer
// that runs while TimerEnabled() and calls Tick(); every call returns what the view must do: show
// an alpha, and at the end of a fade out and back, take the content that was waiting.
#include <cstdint>
#include <optional>
#include <string>

#include "core/records/FadeParam.h"
#include "core/stream/Picture.h"

namespace ks {

// A change of what an object shows: any of a new caption, a picture file to load, a picture.
struct TContentChange {
  std::optional<std::u16string> Caption;
  std::optional<std::u16string> PictureFile;
  std::optional<TPicture> Picture;

  bool Empty() const { return !Caption && !PictureFile && !Picture; }
  bool operator==(const TContentChange&) const = default;
};

// What the view does after a call: show ShowAlpha when set; when FadeOver, fire the object's
// fade-over event; apply Content when it is not empty (then rebuild the image).
struct TFadeStep {
  std::optional<std::int32_t> ShowAlpha;
  bool FadeOver = false;
  TContentChange Content;
};

class TFadeMachine {
 public:
  static constexpr int kTickMs = 25;

  TFadeMachine() = default;
  explicit TFadeMachine(const TFadeParam& param) { Load(param); }

  // After loading: rest at NormalAlpha (0..100) and show it at once; nothing is pending.
  TFadeStep Load(const TFadeParam& param);

  std::int32_t Alpha() const { return alpha_; }
  std::int32_t FadeTarget() const { return target_; }
  std::int32_t FadeAlpha() const { return shown_; }
  bool Fade() const { return param_.Fade; }
  // The fade timer runs while a fade is under way: at rest a tick would change nothing, and a
  // form of many fading objects would otherwise wake every 25 ms for each of them.
  bool TimerEnabled() const { return param_.Fade && (shown_ != target_ || circulating_); }
  bool IsMouseOver() const { return mouseOver_; }
  const TFadeParam& Param() const { return param_; }
  // The mouse alphas and steps of `param`; its Fade switch goes through SetFade.
  TFadeStep SetParam(const TFadeParam& param);

  // The alpha to rest at, clamped to 0..100. With Fade off it shows at once; with Fade on the
  // object heads for it (while it fades out for a content change it first finishes that).
  TFadeStep SetAlpha(std::int32_t value);
  // Turning Fade off shows Alpha at once and ends a fade out under way, handing over what waits.
  TFadeStep SetFade(bool fade);
  // Fade to 100 (forward) or 0 without touching Alpha; on arriving, head back to Alpha and fire
  // the fade-over. Does nothing with Fade off, since nothing would move.
  void DoFadeCirculate(bool forward);
  // One 25-ms step of the fade timer.
  TFadeStep Tick();

  // Mouse alpha, when MouseAlphaEnabled. `enabled` is whether the control is enabled.
  TFadeStep MouseEnter(bool enabled);
  TFadeStep MouseLeave();
  // The left button only.
  TFadeStep MouseDown(bool enabled);
  TFadeStep MouseUp();

  // A new caption, picture file or picture reaching the object: with Fade on and a shown alpha
  // above 0 it waits (joined with what already waits) while the object fades out, and comes back
  // from Tick() at the fade-over; otherwise the returned step carries it to apply at once.
  TFadeStep ChangeContent(TContentChange change);
  bool HasPending() const { return !pending_.Empty(); }
  const TContentChange& Pending() const { return pending_; }

 private:
  TFadeStep Show(std::int32_t alpha);
  TFadeStep FinishCirculation(TFadeStep step);

  TFadeParam param_;
  std::int32_t alpha_ = 100;
  std::int32_t target_ = 100;
  std::int32_t shown_ = 100;
  // A fade out (or in) and back is under way: its end fires the fade-over even when it ends at
  // the alpha it started from.
  bool circulating_ = false;
  bool mouseOver_ = false;
  TContentChange pending_;
};

}  // namespace ks
