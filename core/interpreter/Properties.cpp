// Transitional: the property vocabulary is being written; until then every evaluation fails
// (the calling action does nothing) and every assignment is refused.
#include "core/interpreter/Properties.h"

namespace ks {

std::span<const TPropertyInfo> KindProperties(TObjectType) { return {}; }
const TPropertyInfo* FindProperty(TObjectType, std::u16string_view) { return nullptr; }
std::optional<TKsValue> GetKsObjectValue(TInterpreter&, IRunWindow*, std::u16string_view,
                                         std::u16string_view, std::u16string_view,
                                         std::u16string_view) {
  return std::nullopt;
}
void SetPropertyValue(TInterpreter&, IRunWindow*, TKsObject&, std::u16string_view,
                      const TKsValue&) {}
void DoSetPropertyValueAction(TInterpreter&, IRunWindow*, const TKsAction&) {}
std::vector<std::u16string> ObjectNames(const TKsObject&, TNameList) { return {}; }

}  // namespace ks
