/*
 * Defines the anti-aliased text effect record, its two byte-sized enums with their counts, and a
 * visit that stores all 21 fields in order with no version word first. Gradient, shadow and
 * texture settings are flat fields with dotted archive names such as "Gradient.Style". Only
 * TexturePicture is a member of another record type, and it is stored last.
 */
#pragma once
// The effect settings of anti-aliased text: alpha, angle, blur, mirrors, noise, outline, spray,
// a colour gradient, a shadow and a texture picture. No version word.
#include <cstdint>

#include "core/model/Enums.h"
#include "core/stream/Archive.h"
#include "core/stream/Picture.h"

namespace ks {

enum TGradientStyle : std::uint8_t {
  gsLeftToRight, gsRightToLeft, gsTopToBottom, gsBottomToTop, gsCenterToLR, gsCenterToTB
};
// kCount is 6, one for each gradient style from gsLeftToRight to gsCenterToTB.
template <>
struct TEnumTraits<TGradientStyle> {
  static constexpr int kCount = 6;
};

enum TTextureMode : std::uint8_t { tmTiled, tmStretched, tmCenter, tmNormal };
template <>
struct TEnumTraits<TTextureMode> {
  // kCount is 4, one for each texture mode from tmTiled to tmNormal.
  static constexpr int kCount = 4;
};

struct TTextEffect {
  static constexpr TStreamCodes kStreamCodes = kTextEffectCodes;

  std::int32_t Alpha = 100;
  // Applied as a 16-bit value.
  std::int32_t Angle = 0;
  std::int32_t Blur = 0;
  bool HorzMirror = false;
  std::int32_t Noise = 0;
  bool Outline = false;
  std::int32_t Spray = 0;
  bool VertMirror = false;
  bool GradientEnabled = false;
  TColor GradientEndColor = clWhite;
  TColor GradientStartColor = clBlack;
  // The uint8_t base means the style is stored as one byte.
  TGradientStyle GradientStyle = gsLeftToRight;
  std::int32_t ShadowAlpha = 100;
  std::int32_t ShadowBlur = 0;
  TColor ShadowColor = clBlack;
  bool ShadowEnabled = false;
  std::int32_t ShadowOffsetX = 0;
  std::int32_t ShadowOffsetY = 0;
  bool TextureEnabled = false;
  TTextureMode TextureMode = tmTiled;
  TPicture TexturePicture;

  bool operator==(const TTextEffect&) const = default;
};

template <class Ar>
void visit(Ar& ar, TTextEffect& e) {
  // There is no ar.Version call, so Alpha is the first stored value. A field added anywhere shifts
  // every later field for existing readers.
  ar("Alpha", e.Alpha);
  ar("Angle", e.Angle);
  ar("Blur", e.Blur);
  ar("HorzMirror", e.HorzMirror);
  ar("Noise", e.Noise);
  ar("Outline", e.Outline);
  ar("Spray", e.Spray);
  ar("VertMirror", e.VertMirror);
  ar("Gradient.Enabled", e.GradientEnabled);
  ar("Gradient.EndColor", e.GradientEndColor);
  ar("Gradient.StartColor", e.GradientStartColor);
  ar("Gradient.Style", e.GradientStyle);
  ar("Shadow.Alpha", e.ShadowAlpha);
  ar("Shadow.Blur", e.ShadowBlur);
  ar("Shadow.Color", e.ShadowColor);
  ar("Shadow.Enabled", e.ShadowEnabled);
  ar("Shadow.OffsetX", e.ShadowOffsetX);
  ar("Shadow.OffsetY", e.ShadowOffsetY);
  ar("Texture.Enabled", e.TextureEnabled);
  ar("Texture.Mode", e.TextureMode);
  // The picture is the last entry, so any variable-length picture data ends the record.
  ar("Texture.Picture", e.TexturePicture);
}

bool WriteTextEffect(TStreamWriter& writer, const TTextEffect& effect);
bool ReadTextEffect(TStreamReader& reader, TTextEffect& effect);

}  // namespace ks
