#pragma once
// The animated text kinds and the fade button: Label (single-line anti-aliased caption), Text
// (multi-line anti-aliased text) and FadeButton (a faded button face with a picture and a caption).
// Their fade settings and the alpha they rest at are shared with the shape pictures (ShapeKinds.h).
#include <cstdint>
#include <string>

#include "core/model/Colors.h"
#include "core/objects/PropertyRecord.h"
#include "core/records/FadeParam.h"
#include "core/records/TextEffect.h"
#include "core/stream/Font.h"
#include "core/stream/Picture.h"

namespace ks {

// Captions store their alignment as one byte (0 left, 1 right, 2 centre) and their vertical layout
// as one byte (0 top, 1 centre, 2 bottom), in the platform's order, kept as stored.

// What every fading kind holds besides its own fields: the stored fade settings and the alpha it
// rests at now, which actions read and write as "[Alpha]" (not stored: after loading, an object
// rests at its NormalAlpha).
struct TFadeProps {
  TFadeParam FadeParam;
  std::int32_t Alpha = 100;

  // Stores `value` clamped to 0..100.
  void SetAlpha(std::int32_t value);
};

// The fade block, last or nearly last in every fading kind's layout.
template <class Ar>
void VisitFadeBlock(Ar& ar, TFadeProps& p) {
  ar("FadeParam", p.FadeParam);
  if constexpr (Ar::kIsReading) p.SetAlpha(p.FadeParam.NormalAlpha);
}

// Text animation styles (AnimInStyle, AnimOutStyle): what an animation step changes.
enum TTextAnimStyle : std::int32_t {
  tasNone, tasFontSize, tasAngle, tasSpray, tasBlur, tasAlpha
};

// The animation settings of Label and Text. The phases run: wait AnimInDelay, move the in-style
// property from AnimInFromValue back to its loaded value, wait AnimOutDelay, move the out-style
// property to AnimOutToValue; AnimRepeatCount 0 repeats forever. Intervals and delays in ms.
struct TTextAnimation {
  bool AnimActive = false;
  std::int32_t AnimInStyle = tasFontSize;
  std::int32_t AnimInFromValue = 1;
  std::int32_t AnimInStep = 1;
  std::int32_t AnimInInterval = 25;
  std::int32_t AnimInDelay = 2000;
  std::int32_t AnimOutStyle = tasFontSize;
  std::int32_t AnimOutToValue = 1;
  std::int32_t AnimOutStep = 1;
  std::int32_t AnimOutInterval = 25;
  std::int32_t AnimOutDelay = 2000;
  std::int32_t AnimRepeatCount = 0;

  bool operator==(const TTextAnimation&) const = default;
};

// Stored at the head of a version-1 Label or Text block only.
template <class Ar>
void VisitTextAnimation(Ar& ar, TTextAnimation& a) {
  ar("AnimActive", a.AnimActive);
  ar("AnimInStyle", a.AnimInStyle);
  ar("AnimInFromValue", a.AnimInFromValue);
  ar("AnimInStep", a.AnimInStep);
  ar("AnimInInterval", a.AnimInInterval);
  ar("AnimInDelay", a.AnimInDelay);
  ar("AnimOutStyle", a.AnimOutStyle);
  ar("AnimOutToValue", a.AnimOutToValue);
  ar("AnimOutStep", a.AnimOutStep);
  ar("AnimOutInterval", a.AnimOutInterval);
  ar("AnimOutDelay", a.AnimOutDelay);
  ar("AnimRepeatCount", a.AnimRepeatCount);
}

// The font effect that a new Label or Text starts with: a gradient from the font's colour to
// white, shadow and texture switched on.
TTextEffect NewTextFontEffect(const TFont& font);

struct TKsLabelProps : TPropertyRecordOf<TKsLabelProps, otLabel>, TFadeProps {
  TKsLabelProps();

  TTextAnimation Animation;
  std::uint8_t Alignment = 0;
  bool AutoSize = false;
  std::uint8_t Layout = 1;
  bool Transparent = true;
  // The space around the caption (the designer's "Margin").
  std::int32_t Border = 0;
  std::u16string Caption = u"New Label";
  TFont Font;
  TTextEffect FontEffect;

  void SetNewObjectContent(const TNewObjectContent& content) override;
};

template <class Ar>
void visit(Ar& ar, TKsLabelProps& p, std::int32_t version) {
  if (version >= 1) VisitTextAnimation(ar, p.Animation);
  ar("Alignment", p.Alignment);
  ar("AutoSize", p.AutoSize);
  ar("Layout", p.Layout);
  ar("Transparent", p.Transparent);
  ar("Border", p.Border);
  ar("Caption", p.Caption);
  ar("Font", p.Font);
  ar("FontEffect", p.FontEffect);
  VisitFadeBlock(ar, p);
}

// Text always wraps its words; the byte after AutoSize is reserved: written 0, ignored on load.
struct TKsTextProps : TPropertyRecordOf<TKsTextProps, otText>, TFadeProps {
  TKsTextProps();

  TTextAnimation Animation;
  // The lines, CR LF between them.
  std::u16string Text = u"New Text";
  std::uint8_t Alignment = 0;
  bool AutoSize = false;
  bool Transparent = true;
  TColor BackColor = clBtnFace;
  TFont Font;
  // Extra space between rows; applied as a 16-bit value, kept as stored.
  std::int32_t RowPitch = 0;
  std::int32_t Border = 0;
  TTextEffect FontEffect;

  void SetNewObjectContent(const TNewObjectContent& content) override;
};

template <class Ar>
void visit(Ar& ar, TKsTextProps& p, std::int32_t version) {
  if (version >= 1) VisitTextAnimation(ar, p.Animation);
  ar("Text", p.Text);
  ar("Alignment", p.Alignment);
  ar("AutoSize", p.AutoSize);
  std::uint8_t reserved = 0;
  ar("Reserved", reserved);
  ar("Transparent", p.Transparent);
  ar("BackColor", p.BackColor);
  ar("Font", p.Font);
  ar("RowPitch", p.RowPitch);
  ar("Border", p.Border);
  ar("FontEffect", p.FontEffect);
  VisitFadeBlock(ar, p);
}

struct TKsFadeButtonProps : TPropertyRecordOf<TKsFadeButtonProps, otFadeButton>, TFadeProps {
  TKsFadeButtonProps();

  std::u16string Caption;
  TFont Font;
  TPicture Picture;
  std::int32_t Margin = 5;
  // Where the picture goes: 0 left, 1 top, 2 right, 3 bottom, 4 centre, 5 stretched over the
  // face inside the margin.
  std::uint8_t ImageLayout = 0;
  std::int32_t Space = 5;
  TColor BackColor = 0xFFC080;
  TColor BorderColor = 0xFFEEDD;

  // Caption = the object's name; picture = the application's icon when there is one.
  void SetNewObjectContent(const TNewObjectContent& content) override;
};

template <class Ar>
void visit(Ar& ar, TKsFadeButtonProps& p, std::int32_t) {
  ar("Caption", p.Caption);
  ar("Font", p.Font);
  ar("Picture", p.Picture);
  ar("Margin", p.Margin);
  ar("ImageLayout", p.ImageLayout);
  ar("Space", p.Space);
  ar("BackColor", p.BackColor);
  ar("BorderColor", p.BorderColor);
  VisitFadeBlock(ar, p);
}

}  // namespace ks
