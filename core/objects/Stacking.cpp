#include "core/objects/Stacking.h"

#include <algorithm>
#include <array>
#include <memory>

#include "core/objects/KindTable.h"

namespace ks {
namespace {

// The always-on-top kinds in the order they are brought to the front.
constexpr std::array kTopKinds{otTimer, otDBQuery, otDBTable, otReport};

// 0 .. 3 for the top kinds in bring-to-front order.
int TopRank(TObjectType kind) {
  return static_cast<int>(std::find(kTopKinds.begin(), kTopKinds.end(), kind) - kTopKinds.begin());
}

// A value outside the kind table cannot come from a stream; should one appear, it stays with the
// windowed objects rather than being dropped.
TStackGroup GroupOf(const TKsObject& object) {
  const TKindInfo* row = FindKindInfo(object.ObjectType);
  return row ? row->Stacking : TStackGroup::Windowed;
}

}  // namespace

void ReSetObjectsOrder(TKsObject& parent) {
  auto& children = parent.Objects;
  const auto groupIs = [](TStackGroup group) {
    return [group](const std::unique_ptr<TKsObject>& child) { return GroupOf(*child) == group; };
  };
  auto windowed = std::stable_partition(children.begin(), children.end(),
                                        groupIs(TStackGroup::NonWindowed));
  auto top = std::stable_partition(windowed, children.end(), groupIs(TStackGroup::Windowed));
  // Each top kind in turn is brought to the front: first every Timer, then every DBQuery, every
  // DBTable and every Report, so the tail is ordered by kind in that sequence, and by the former
  // order within one kind.
  std::stable_sort(top, children.end(), [](const auto& a, const auto& b) {
    return TopRank(a->ObjectType) < TopRank(b->ObjectType);
  });
}

bool MoveKsObject(TKsObject& parent, int index, int newIndex) {
  auto& children = parent.Objects;
  const int count = static_cast<int>(children.size());
  if (index == newIndex || index < 0 || newIndex < 0 || index >= count || newIndex >= count)
    return false;
  const auto from = children.begin() + index;
  const auto to = children.begin() + newIndex;
  if (index < newIndex)
    std::rotate(from, from + 1, to + 1);
  else
    std::rotate(to, from, from + 1);
  ReSetObjectsOrder(parent);
  return true;
}

}  // namespace ks
