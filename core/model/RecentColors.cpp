/*
 * Two fixed five-slot colour lists, filled with white on construction. Recent entries are added
 * only if they are not already present, while custom entries are always pushed to the front.
 */
#include "core/model/RecentColors.h"

#include <algorithm>

namespace ks {

namespace {

// Shifts every entry one slot down, dropping the last. Example: [a,b,c,d,e] with x gives
// [x,a,b,c,d].
void PushFront(std::array<TColor, TRecentColors::kCount>& list, TColor color) {
  std::move_backward(list.begin(), list.end() - 1, list.end());
  list[0] = color;
}

}  // namespace

void TRecentColors::Reset() {
  recent_.fill(clWhite);
  custom_.fill(clWhite);
}

void TRecentColors::AddRecent(TColor color) {
  // A colour already listed leaves the order unchanged rather than moving it to the front.
  if (std::find(recent_.begin(), recent_.end(), color) != recent_.end()) return;
  PushFront(recent_, color);
}

void TRecentColors::AddCustom(TColor color) { PushFront(custom_, color); }

TColor TRecentColors::Recent(int index) const {
  // Reading out of range gives white instead of failing.
  return index >= 0 && index < kCount ? recent_[index] : clWhite;
}

TColor TRecentColors::Custom(int index) const {
  return index >= 0 && index < kCount ? custom_[index] : clWhite;
}

void TRecentColors::SetRecent(int index, TColor color) {
  // An out-of-range index is ignored.
  if (index >= 0 && index < kCount) recent_[index] = color;
}

void TRecentColors::SetCustom(int index, TColor color) {
  if (index >= 0 && index < kCount) custom_[index] = color;
}

}  // namespace ks
