#pragma once
// Turns the Qt mouse events of a control's widgets into the object events of its kind: click and
// double click, enter and leave, left button down, move and up. One filter per control, owned by
// its widget.
#include <QObject>

namespace ks {

class TKsControl;

// Installs the filter on every widget of `control.EventWidgets()`, and on its child area so that
// the control lays out its aligned children when it is resized.
void InstallControlEvents(TKsControl& control);

// While a form is being built, resizes do not lay out children; the factory lays out each
// container once when the whole tree exists.
class TLayoutSuspension {
 public:
  TLayoutSuspension();
  ~TLayoutSuspension();
  TLayoutSuspension(const TLayoutSuspension&) = delete;
  TLayoutSuspension& operator=(const TLayoutSuspension&) = delete;
  static bool Active();
};

}  // namespace ks
