/*
 * Builds the light name-and-kind tree from a full object tree by walking it recursively in child
 * order.
 */
#include "core/model/ObjectInfo.h"

#include "core/model/KsObject.h"

namespace ks {

void BuildObjectInfo(const TKsObject& object, TObjectInfo& info) {
  info.ObjectName = object.ObjectName;
  info.ObjectType = object.ObjectType;
  // Clearing first lets a reused node be rebuilt without stale children. Recursion depth equals
  // the depth of the tree.
  info.Objects.clear();
  info.Objects.reserve(object.Objects.size());
  for (const auto& child : object.Objects) {
    auto node = std::make_unique<TObjectInfo>();
    BuildObjectInfo(*child, *node);
    info.Objects.push_back(std::move(node));
  }
}

}  // namespace ks
