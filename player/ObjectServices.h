#pragma once
// The object services that an object's own control serves: the commands of actions on it
// (a slide show's play and next, a media player's play and stop) and the values only the
// control knows (the file a slide show or a media player shows). An object without a control,
// or whose kind takes no such command or value, is not served here.
#include "player/DesktopServices.h"

namespace ks {

class TControlServices final : public IObjectServices {
 public:
  bool ObjectCommand(TCommandType command, TKsObject& object, std::int32_t operation) override;
  std::optional<TKsValue> ReadLiveValue(TKsObject& object, std::u16string_view property,
                                        TValueKind wanted) override;
  bool WriteLiveValue(TKsObject& object, std::u16string_view property,
                      const TKsValue& value) override;
};

}  // namespace ks
