/*
 * Defines the constructors and new-object content of the Label, Text and FadeButton records, and
 * the maker for this group that NewPropertyRecord tries in turn. The maker gives null for every
 * other kind, so the factory moves on to the next group.
 */
#include "core/objects/kinds/AnimatedKinds.h"

#include <algorithm>

#include "core/objects/kinds/KindGroups.h"

namespace ks {

// The resting alpha stays in 0..100 whatever an action or a loaded NormalAlpha supplies: 130
// becomes 100 and -5 becomes 0.
void TFadeProps::SetAlpha(std::int32_t value) { Alpha = std::clamp(value, 0, 100); }

TTextEffect NewTextFontEffect(const TFont& font) {
  TTextEffect effect;
  effect.GradientStartColor = font.Color;
  effect.GradientEndColor = clWhite;
  effect.ShadowEnabled = true;
  effect.TextureEnabled = true;
  return effect;
}

// Font is declared before FontEffect, so it is already constructed when its colour seeds the
// gradient.
TKsLabelProps::TKsLabelProps() : FontEffect(NewTextFontEffect(Font)) {}

void TKsLabelProps::SetNewObjectContent(const TNewObjectContent& content) {
  Caption = content.Name;
}

TKsTextProps::TKsTextProps() : FontEffect(NewTextFontEffect(Font)) {}

void TKsTextProps::SetNewObjectContent(const TNewObjectContent& content) { Text = content.Name; }

TKsFadeButtonProps::TKsFadeButtonProps() {
  Font.Style.Include(fsBold);
  FadeParam.NormalAlpha = 20;
  FadeParam.MouseAlphaEnabled = true;
  FadeParam.MouseOverAlpha = 50;
  FadeParam.MouseDownAlpha = 30;
  FadeParam.Fade = true;
  // A new button rests at NormalAlpha (20), just as VisitFadeBlock sets it after a load.
  SetAlpha(FadeParam.NormalAlpha);
}

void TKsFadeButtonProps::SetNewObjectContent(const TNewObjectContent& content) {
  Caption = content.Name;
  if (content.AppIcon) Picture = *content.AppIcon;
}

std::unique_ptr<TPropertyRecord> NewAnimatedKindProps(TObjectType kind) {
  switch (kind) {
    case otLabel: return std::make_unique<TKsLabelProps>();
    case otText: return std::make_unique<TKsTextProps>();
    case otFadeButton: return std::make_unique<TKsFadeButtonProps>();
    default: return nullptr;
  }
}

}  // namespace ks
