#pragma once
// The two lists of five recently used colours that the colour pickers offer.
#include <array>

#include "core/model/Enums.h"

namespace ks {

class TRecentColors {
 public:
  static constexpr int kCount = 5;
  TRecentColors() { Reset(); }

  // Every entry back to white.
  void Reset();
  // First list: a colour already present moves nothing; otherwise the list shifts down and the
  // colour comes first.
  void AddRecent(TColor color);
  // Second list: always shifts down and puts the colour first.
  void AddCustom(TColor color);
  // An index outside 0..4 reads as white.
  TColor Recent(int index) const;
  TColor Custom(int index) const;
  void SetRecent(int index, TColor color);
  void SetCustom(int index, TColor color);

 private:
  std::array<TColor, kCount> recent_{};
  std::array<TColor, kCount> custom_{};
};

}  // namespace ks
