#pragma once
// Label and Text: anti-aliased text with effects that fades like the picture kinds and can
// animate its font size, angle, spray, blur or alpha. The record's font and effect stay as
// stored: fading and animation work on the view's own copies of them.
#include <QFont>
#include <optional>
#include <string>

#include "core/animation/TextAnimation.h"
#include "core/objects/kinds/AnimatedKinds.h"
#include "objects/FadingControl.h"
#include "render/TextEffect.h"

namespace ks {

// What a text kind's record gives its view.
struct TFadeTextRecord {
  const std::u16string* Text = nullptr;
  const TFont* Font = nullptr;
  const TTextEffect* Effect = nullptr;
  const TTextAnimation* Animation = nullptr;
  TTextLayoutOptions Options;
  bool Transparent = true;
  // The background when not transparent; without one the parent's colour.
  std::optional<TColor> BackColor;
  bool AutoSize = false;
};

class TFadeTextBase : public QWidget, public TFadingControl {
 public:
  TFadeTextBase(TKsObject& object, const TViewContext& context, QWidget* parent);

  QWidget* Widget() override { return this; }
  void ApplyProperties() override;

  // One step of the animation; its timer calls it (only when running), and tests step it.
  void AnimTick();
  const TTextAnimator& Animator() const { return animator_; }
  bool AnimTimerActive() const { return animTimer_.IsActive(); }
  int AnimTimerInterval() const { return animTimer_.Interval(); }
  // The text shown now; a text that waits for a fade-over is not shown yet.
  const std::u16string& ShownText() const { return text_; }
  // The font and effect as painted now, with the animation's and the fade's values.
  const TFont& WorkingFont() const { return font_; }
  const TTextEffect& WorkingEffect() const { return effect_; }

 protected:
  virtual TFadeTextRecord TextRecord() const = 0;
  // The size the object takes with AutoSize, from its present bounds and text.
  virtual QRect AutoSizedBounds(const QRect& bounds, const QSize& measured) const = 0;

  void ShowFadeAlpha(int alpha) override;
  void TakeContent(const TContentChange& content) override;
  void paintEvent(QPaintEvent* event) override;

 private:
  // Takes the record's font, effect and animation settings afresh, and starts the animation
  // from its beginning.
  void LoadAnimation(const TFadeTextRecord& r);
  void ApplyAnimValue(const TTextAnimValue& value);
  void UpdateAnimTimer();
  // With AutoSize, fits the bounds (record and widget) to the text.
  void FitToText();

  bool loaded_ = false;
  std::u16string text_;
  TFont font_;
  TTextEffect effect_;
  QFont qfont_;
  // The record's values the animation was loaded from.
  TFont loadedFont_;
  TTextEffect loadedEffect_;
  TTextAnimation loadedAnimation_;
  TTextAnimator animator_;
  TOnDemandTimer animTimer_;
};

// Label: one line of effect text.
class TKsLabel final : public TFadeTextBase {
 public:
  using TFadeTextBase::TFadeTextBase;

 protected:
  TFadeProps& FadeProps() override { return PropsAs<TKsLabelProps>(); }
  TFadeTextRecord TextRecord() const override;
  // Takes the measured size; right-aligned text keeps its right edge.
  QRect AutoSizedBounds(const QRect& bounds, const QSize& measured) const override;
};

// Text: lines of effect text, words wrapped at the object's width.
class TKsText final : public TFadeTextBase {
 public:
  using TFadeTextBase::TFadeTextBase;

 protected:
  TFadeProps& FadeProps() override { return PropsAs<TKsTextProps>(); }
  TFadeTextRecord TextRecord() const override;
  // Keeps its width and takes the height its wrapped lines need.
  QRect AutoSizedBounds(const QRect& bounds, const QSize& measured) const override;
};

}  // namespace ks
