#include "objects/ControlEvents.h"

#include <QCoreApplication>
#include <QEvent>
#include <QMouseEvent>
#include <QPointer>
#include <QWidget>
#include <algorithm>
#include <utility>
#include <vector>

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

}  // namespace

// The one filter of the widgets of every control. A watched widget's control is the first
// control met going up from it, when that control watches it (its widget, child area or one of
// its event widgets); a widget whose control is being freed finds none.
class TControlEventFilter final : public QObject {
 public:
  explicit TControlEventFilter(QObject* parent) : QObject(parent) {}

  bool eventFilter(QObject* watched, QEvent* event) override {
    switch (event->type()) {
      case QEvent::Resize:
      case QEvent::Enter:
      case QEvent::Leave:
      case QEvent::MouseButtonPress:
      case QEvent::MouseButtonRelease:
      case QEvent::MouseButtonDblClick:
      case QEvent::MouseMove:
        if (TKsControl* control = WatchingControl(watched)) Handle(*control, watched, event);
        break;
      default:
        break;
    }
    return false;
  }

 private:
  static TKsControl* WatchingControl(QObject* watched) {
    if (!watched->isWidgetType()) return nullptr;
    auto* widget = static_cast<QWidget*>(watched);
    for (QWidget* w = widget; w; w = w->parentWidget()) {
      if (auto* control = dynamic_cast<TKsControl*>(w)) {
        if (widget == control->Widget() || widget == control->ChildArea()) return control;
        const TEventWidgets inner = control->EventWidgets();
        return std::find(inner.begin(), inner.end(), widget) != inner.end() ? control : nullptr;
      }
      if (w->isWindow()) break;
    }
    return nullptr;
  }

  static void Handle(TKsControl& control, QObject* watched, QEvent* event) {
    if (event->type() == QEvent::Resize) {
      if (watched == control.ChildArea() && !TLayoutSuspension::Active())
        control.RealignChildren();
      return;
    }
    IObjectEvents* sink = control.Context().Events;
    const TKindInfo& kind = control.Kind();
    QWidget* widget = control.Widget();
    TKsObject& object = control.KsObject();
    const bool enabled = widget->isEnabled();
    const bool mouse = kind.Delivers(kevMouse) || kind.Delivers(kevMouseDownMove);
    switch (event->type()) {
      // Entering an inner widget of a composite control enters the control too: only the
      // control's own widget counts, so that each crossing is reported once.
      case QEvent::Enter:
        if (!kind.Delivers(kevEnter) || watched != widget) break;
        control.MouseEntered(enabled);
        if (sink && enabled) sink->OnObjectEnter(object);
        break;
      case QEvent::Leave:
        if (!kind.Delivers(kevEnter) || watched != widget) break;
        control.MouseLeft();
        if (sink && enabled) sink->OnObjectLeave(object);
        break;
      default: {
        auto* me = static_cast<QMouseEvent*>(event);
        const TMouseEventKey key{event->type(), me->timestamp(), me->globalPosition()};
        if (key == gLastMouseEvent) break;  // a child control reported it already
        gLastMouseEvent = key;
        HandleMouse(control, *me, watched, sink, object, kind, enabled, mouse);
        break;
      }
    }
  }

  static void HandleMouse(TKsControl& control, QMouseEvent& me, QObject* watched,
                          IObjectEvents* sink, TKsObject& object, const TKindInfo& kind,
                          bool enabled, bool mouse) {
    const bool left = me.button() == Qt::LeftButton;
    bool& pressed = control.leftPressed_;
    switch (me.type()) {
      case QEvent::MouseButtonPress:
        if (!left) return;
        pressed = true;
        if (!mouse) return;
        control.MousePressed(enabled);
        if (sink) sink->OnObjectMouseDown(object, me.globalPosition().toPoint());
        return;
      case QEvent::MouseMove:
        if (mouse && me.buttons() == Qt::LeftButton && sink)
          sink->OnObjectMouseMove(object, me.globalPosition().toPoint());
        return;
      case QEvent::MouseButtonRelease: {
        if (!left) return;
        const bool wasPressed = std::exchange(pressed, false);
        if (mouse && kind.Delivers(kevMouse)) {
          control.MouseReleased();
          if (sink) sink->OnObjectMouseUp(object);
        }
        auto* w = qobject_cast<QWidget*>(watched);
        const bool inside = w && w->rect().contains(me.position().toPoint());
        if (wasPressed && inside && kind.Delivers(kevClick) && control.SynthesizesClicks() &&
            sink)
          sink->OnObjectClick(object);
        return;
      }
      case QEvent::MouseButtonDblClick:
        if (!left) return;
        pressed = true;  // the release that follows is a click too, as on the original platform
        if (kind.Delivers(kevClick) && sink) sink->OnObjectDblClick(object);
        return;
      default:
        return;
    }
  }
};

namespace {

// Made with the application object, which frees it.
TControlEventFilter& SharedFilter() {
  static QPointer<TControlEventFilter> filter;
  if (!filter) filter = new TControlEventFilter(QCoreApplication::instance());
  return *filter;
}

}  // namespace

void InstallControlEvents(TKsControl& control) {
  TControlEventFilter& filter = SharedFilter();
  for (QWidget* w : control.EventWidgets())
    if (w) w->installEventFilter(&filter);
  // A panel is its own child area: installing twice would only search the filters again.
  if (QWidget* area = control.ChildArea(); area && area != control.Widget())
    area->installEventFilter(&filter);
}

TLayoutSuspension::TLayoutSuspension() { ++gSuspensions; }
TLayoutSuspension::~TLayoutSuspension() { --gSuspensions; }
bool TLayoutSuspension::Active() { return gSuspensions > 0; }

}  // namespace ks
