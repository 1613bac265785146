#pragma once
// The fade settings of the animated objects: the alpha they rest at, the alphas under the mouse
// and how fast changes of alpha are animated.
#include <cstdint>

#include "core/stream/Archive.h"

namespace ks {

struct TFadeParam {
  static constexpr TStreamCodes kStreamCodes = kFadeParamCodes;

  std::int32_t NormalAlpha = 100;
  bool MouseAlphaEnabled = false;
  std::int32_t MouseOverAlpha = 100;
  std::int32_t MouseDownAlpha = 50;
  bool Fade = true;
  std::int32_t FadeInStep = 10;
  std::int32_t FadeOutStep = 10;
  // Run time only: the alpha being approached. Never stored.
  std::int32_t FadeTarget = 100;

  bool operator==(const TFadeParam&) const = default;
};

// 30 bytes. MouseDownAlpha is stored after the steps, and the last field repeats FadeOutStep:
// a reader takes FadeOutStep from it once more.
template <class Ar>
void visit(Ar& ar, TFadeParam& p) {
  ar.Version(0);
  ar("NormalAlpha", p.NormalAlpha);
  ar("MouseAlphaEnabled", p.MouseAlphaEnabled);
  ar("MouseOverAlpha", p.MouseOverAlpha);
  ar("Fade", p.Fade);
  ar("FadeInStep", p.FadeInStep);
  ar("FadeOutStep", p.FadeOutStep);
  ar("MouseDownAlpha", p.MouseDownAlpha);
  ar("FadeOutStep", p.FadeOutStep);
}

bool WriteFadeParam(TStreamWriter& writer, const TFadeParam& param);
bool ReadFadeParam(TStreamReader& reader, TFadeParam& param);

}  // namespace ks
