/*
 * Routes an object's commands and live property reads and writes to the control that shows it,
 * falling back to the slide show's own functions for commands and reads of slide shows.
 */
#include "player/ObjectServices.h"

#include "objects/ObjectControl.h"
#include "objects/SlideShowControl.h"

namespace ks {

bool TControlServices::ObjectCommand(TCommandType command, TKsObject& object,
                                     std::int32_t operation) {
  TKsControl* control = ControlOf(object);
  // The control is asked first; only a ctSlideShow command it did not take goes to
  // SlideShowCommand, and every other command it declines answers false.
  if (control && control->RunCommand(command, operation)) return true;
  // The slide show answers through functions of its own until its control takes the command.
  return command == ctSlideShow && SlideShowCommand(object, operation);
}

std::optional<TKsValue> TControlServices::ReadLiveValue(TKsObject& object,
                                                        std::u16string_view property,
                                                        TValueKind) {
  if (TKsControl* control = ControlOf(object))
    if (std::optional<TKsValue> value = control->ReadLiveValue(property)) return value;
  // A slide show's value is read from its own functions when the control is missing or gives no
  // value.
  if (object.ObjectType == otSlideShow) return SlideShowLiveValue(object, property);
  return std::nullopt;
}

bool TControlServices::WriteLiveValue(TKsObject& object, std::u16string_view property,
                                      const TKsValue& value) {
  TKsControl* control = ControlOf(object);
  // Writes have no fallback: without a control, or when it declines, the write reports false.
  return control && control->WriteLiveValue(property, value);
}

}  // namespace ks
