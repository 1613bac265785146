#pragma once
// What the controls of a form report to the window that holds them. The window runs the record's
// action lists; the controls only say what happened to which object.
#include <QPoint>

#include "core/model/Actions.h"
#include "core/model/KsObject.h"
#include "core/model/MenuItem.h"

namespace ks {

class IObjectEvents {
 public:
  virtual ~IObjectEvents() = default;
  virtual void OnObjectClick(TKsObject& object) = 0;
  virtual void OnObjectDblClick(TKsObject& object) = 0;
  // Mouse enter and leave arrive only for an enabled control.
  virtual void OnObjectEnter(TKsObject& object) = 0;
  virtual void OnObjectLeave(TKsObject& object) = 0;
  // The left button; positions on the screen, for dragging the window by a move handle.
  virtual void OnObjectMouseDown(TKsObject& object, const QPoint& globalPos) = 0;
  // The mouse moved while exactly the left button was held.
  virtual void OnObjectMouseMove(TKsObject& object, const QPoint& globalPos) = 0;
  virtual void OnObjectMouseUp(TKsObject& object) = 0;
  // A change of an input control, a page change, a timer tick: the record's sixth list.
  virtual void OnObjectChange(TKsObject& object) = 0;
  // A fade out and back ended; the pending content has been applied.
  virtual void OnObjectFadeOver(TKsObject& object) = 0;
  // A list item or tree node of `object` was selected in a running form: run its own action list.
  // The list is the control's copy, so actions may replace the items while it runs.
  virtual void OnObjectItemActions(TKsObject& /*object*/, const TKsActions& /*actions*/) {}
  // An item of an object's popup menu (object set) or of the form's main menu (object null).
  virtual void OnMenuItem(TKsObject* object, const TKsMenuItem& item) = 0;
};

}  // namespace ks
