#pragma once
// One concern's object commands and live values: an object's own control on a desktop, the
// datasets of the data layer, the reports. A host routes each request to the concerns it has.
#include <cstdint>
#include <optional>
#include <string_view>

#include "core/interpreter/Value.h"
#include "core/model/Enums.h"
#include "core/model/KsObject.h"

namespace ks {

class IRunWindow;

// One concern's object commands and live values (an object's own control; datasets; reports).
// The router asks the concerns in the order they were added, and the first that serves a request
// answers it; one that does not serve it answers false or nothing, so that the next is asked.
class IObjectServices {
 public:
  virtual ~IObjectServices() = default;
  // Runs the command on the object; false when this concern did not.
  virtual bool ObjectCommand(TCommandType command, TKsObject& object, std::int32_t operation) = 0;
  // As ILiveValues; nothing, and false, for values this concern does not hold.
  virtual std::optional<TKsValue> ReadLiveValue(TKsObject& object, std::u16string_view property,
                                                TValueKind wanted) = 0;
  virtual bool WriteLiveValue(TKsObject& object, std::u16string_view property,
                              const TKsValue& value) = 0;
};

// Told when a host has built a form's objects and before it frees them: the data layer opens the
// form's datasets and binds its data-aware controls then, and closes them again.
class IFormObserver {
 public:
  virtual ~IFormObserver() = default;
  // The window's objects exist (and, on a desktop, their controls).
  virtual void FormBuilt(IRunWindow& window) = 0;
  // The window is closing; its objects still exist.
  virtual void FormClosing(IRunWindow& window) = 0;
};

}  // namespace ks
