// Not built yet: this group's kinds have no property record so far.
#include "core/objects/kinds/KindGroups.h"

namespace ks {

std::unique_ptr<TPropertyRecord> NewContainerKindProps(TObjectType) { return nullptr; }

}  // namespace ks
