#pragma once
// A form of object views for tests: a window, a root panel record, the view context, and what
// the controls report as "Event:Name" lines.
#include <QApplication>
#include <QMouseEvent>
#include <QWidget>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/objects/NewObject.h"
#include "core/objects/PropertyRecord.h"
#include "objects/Fonts.h"
#include "objects/ObjectEvents.h"
#include "objects/ObjectFactory.h"
#include "support/QtApp.h"

namespace ks::test {

class RecordingEvents final : public IObjectEvents {
 public:
  std::vector<std::string> Lines;
  void OnObjectClick(TKsObject& o) override { Add("Click", o); }
  void OnObjectDblClick(TKsObject& o) override { Add("DblClick", o); }
  void OnObjectEnter(TKsObject& o) override { Add("Enter", o); }
  void OnObjectLeave(TKsObject& o) override { Add("Leave", o); }
  void OnObjectMouseDown(TKsObject& o, const QPoint&) override { Add("Down", o); }
  void OnObjectMouseMove(TKsObject& o, const QPoint&) override { Add("Move", o); }
  void OnObjectMouseUp(TKsObject& o) override { Add("Up", o); }
  void OnObjectChange(TKsObject& o) override { Add("Change", o); }
  void OnObjectFadeOver(TKsObject& o) override { Add("FadeOver", o); }
  void OnMenuItem(TKsObject*, const TKsMenuItem&) override {}

 private:
  void Add(const char* what, TKsObject& o) {
    Lines.push_back(std::string(what) + ":" +
                    QString::fromStdU16String(o.ObjectName).toStdString());
  }
};

struct ViewForm {
  explicit ViewForm(bool running, int width = 400, int height = 300) {
    Context.Running = running;
    Context.Events = &Events;
    Window->resize(width, height);
    Root->ObjectName = u"Root";
    Root->Props = NewPropertyRecord(otPanel);
    Root->Width = width;
    Root->Height = height;
  }
  ~ViewForm() { Root.reset(); }

  // A child record with its kind's defaults, named `name`, at `bounds` (an empty size keeps the
  // kind's default size).
  TKsObject& Add(TKsObject& parent, TObjectType kind, std::u16string name, QRect bounds = {},
                 TAlign align = alNone) {
    TKsObject& o = AddNewObject(parent, kind);
    o.ObjectName = std::move(name);
    o.Align = align;
    o.Left = bounds.x();
    o.Top = bounds.y();
    if (!bounds.isEmpty()) {
      o.Width = bounds.width();
      o.Height = bounds.height();
    }
    return o;
  }
  TKsObject& Add(TObjectType kind, std::u16string name, QRect bounds = {}, TAlign align = alNone) {
    return Add(*Root, kind, std::move(name), bounds, align);
  }

  bool Build() { return CreateObjectControls(*Root, Window.get(), Context); }

  template <class View>
  static View& ViewOf(const TKsObject& o) {
    return dynamic_cast<View&>(*ControlOf(o));
  }
  template <class Props>
  static Props& PropsOf(const TKsObject& o) {
    return static_cast<Props&>(*o.Props);
  }

  // The application comes before any widget.
  bool AppReady = (EnsureQtApp(), InstallFontAliases(), true);
  std::unique_ptr<QWidget> Window = std::make_unique<QWidget>();
  std::unique_ptr<TKsObject> Root = NewKsObject();
  RecordingEvents Events;
  TViewContext Context;
};

// What `read` gives after each of `n` calls of `step`.
template <class Step, class Read>
std::vector<int> AfterEach(int n, Step step, Read read) {
  std::vector<int> values;
  for (int i = 0; i < n; ++i) {
    step();
    values.push_back(read());
  }
  return values;
}

// Sends a mouse event to `w` at `local`, with the screen position `global` (when given) so that
// drags can be told apart from the widget's own moves. Each event gets its own time stamp.
inline void SendMouse(QWidget* w, QEvent::Type type, QPoint local, Qt::MouseButton button,
                      Qt::MouseButtons buttons, std::optional<QPoint> global = {}) {
  static ulong time = 1000;
  QMouseEvent e(type, QPointF(local), QPointF(global.value_or(w->mapToGlobal(local))), button,
                buttons, Qt::NoModifier);
  e.setTimestamp(++time);
  QApplication::sendEvent(w, &e);
}

}  // namespace ks::test
