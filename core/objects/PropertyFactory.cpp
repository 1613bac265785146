// The one place that turns a kind into its property record: each group of kinds makes its own.
#include "core/objects/PropertyRecord.h"
#include "core/objects/kinds/KindGroups.h"

namespace ks {

std::unique_ptr<TPropertyRecord> NewPropertyRecord(TObjectType kind) {
  using TGroupMaker = std::unique_ptr<TPropertyRecord> (*)(TObjectType);
  static constexpr TGroupMaker kGroups[] = {
      NewAnimatedKindProps, NewContainerKindProps, NewShapeKindProps, NewMediaKindProps,
      NewControlKindProps,  NewDataKindProps,      NewReportKindProps};
  for (TGroupMaker make : kGroups)
    if (auto record = make(kind)) return record;
  return nullptr;
}

}  // namespace ks
