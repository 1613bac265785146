#include "objects/ControlEvents.h"

#include <QEvent>
#include <QMouseEvent>
#include <QWidget>

#include "objects/ObjectControl.h"
#include "objects/ObjectEvents.h"

namespace ks {
namespace {

int gSuspensions = 0;

// A mouse event that a child control left unaccepted travels on to its parents; each control
// reports it only once, to the innermost control that saw it.
struct TMouseEventKey {
  QEvent::Type Type = QEvent::None;
  quint64 Timestamp = 0;
  QPointF GlobalPos;
  bool operator==(const TMouseEventKey&) const = default;
};
TMouseEventKey gLastMouseEvent;

class TControlEventFilter final : public QObject {
 public:
  TControlEventFilter(TKsControl& control, QObject* parent)
      : QObject(parent), control_(control) {}

  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Resize && watched == control_.ChildArea()) {
      if (!TLayoutSuspension::Active()) control_.RealignChildren();
      return false;
    }
    IObjectEvents* sink = control_.Context().Events;
    const TKindInfo& kind = control_.Kind();
    QWidget* widget = control_.Widget();
    TKsObject& object = control_.KsObject();
    const bool enabled = widget->isEnabled();
    const bool mouse = kind.Delivers(kevMouse) || kind.Delivers(kevMouseDownMove);
    switch (event->type()) {
      // Entering an inner widget of a composite control enters the control too: only the
      // control's own widget counts, so that each crossing is reported once.
      case QEvent::Enter:
        if (!kind.Delivers(kevEnter) || watched != widget) break;
        control_.MouseEntered(enabled);
        if (sink && enabled) sink->OnObjectEnter(object);
        break;
      case QEvent::Leave:
        if (!kind.Delivers(kevEnter) || watched != widget) break;
        control_.MouseLeft();
        if (sink && enabled) sink->OnObjectLeave(object);
        break;
      case QEvent::MouseButtonPress:
      case QEvent::MouseButtonRelease:
      case QEvent::MouseButtonDblClick:
      case QEvent::MouseMove: {
        auto* me = static_cast<QMouseEvent*>(event);
        const TMouseEventKey key{event->type(), me->timestamp(), me->globalPosition()};
        if (key == gLastMouseEvent) break;  // a child control reported it already
        gLastMouseEvent = key;
        HandleMouse(*me, watched, sink, object, kind, enabled, mouse);
        break;
      }
      default:
        break;
    }
    return false;
  }

 private:
  void HandleMouse(QMouseEvent& me, QObject* watched, IObjectEvents* sink, TKsObject& object,
                   const TKindInfo& kind, bool enabled, bool mouse) {
    const bool left = me.button() == Qt::LeftButton;
    switch (me.type()) {
      case QEvent::MouseButtonPress:
        if (!left) return;
        pressed_ = true;
        if (!mouse) return;
        control_.MousePressed(enabled);
        if (sink) sink->OnObjectMouseDown(object, me.globalPosition().toPoint());
        return;
      case QEvent::MouseMove:
        if (mouse && me.buttons() == Qt::LeftButton && sink)
          sink->OnObjectMouseMove(object, me.globalPosition().toPoint());
        return;
      case QEvent::MouseButtonRelease: {
        if (!left) return;
        const bool wasPressed = std::exchange(pressed_, false);
        if (mouse && kind.Delivers(kevMouse)) {
          control_.MouseReleased();
          if (sink) sink->OnObjectMouseUp(object);
        }
        auto* w = qobject_cast<QWidget*>(watched);
        const bool inside = w && w->rect().contains(me.position().toPoint());
        if (wasPressed && inside && kind.Delivers(kevClick) && control_.SynthesizesClicks() &&
            sink)
          sink->OnObjectClick(object);
        return;
      }
      case QEvent::MouseButtonDblClick:
        if (!left) return;
        pressed_ = true;  // the release that follows is a click too, as on the original platform
        if (kind.Delivers(kevClick) && sink) sink->OnObjectDblClick(object);
        return;
      default:
        return;
    }
  }

  TKsControl& control_;
  bool pressed_ = false;
};

}  // namespace

void InstallControlEvents(TKsControl& control) {
  auto* filter = new TControlEventFilter(control, control.Widget());
  control.SetEventFilter(filter);
  for (QWidget* w : control.EventWidgets())
    if (w) w->installEventFilter(filter);
  if (QWidget* area = control.ChildArea()) area->installEventFilter(filter);
}

TLayoutSuspension::TLayoutSuspension() { ++gSuspensions; }
TLayoutSuspension::~TLayoutSuspension() { --gSuspensions; }
bool TLayoutSuspension::Active() { return gSuspensions > 0; }

}  // namespace ks
