#pragma once
// A form's event sink that ignores everything (tests override the events they look at), and a form
// of one object whose events go to such a sink.
#include <QRect>
#include <string>
#include <utility>

#include "objects/ObjectEvents.h"
#include "tests/objects/ViewFixture.h"

namespace ks::test {

class NullEvents : public IObjectEvents {
 public:
  void OnObjectClick(TKsObject&) override {}
  void OnObjectDblClick(TKsObject&) override {}
  void OnObjectEnter(TKsObject&) override {}
  void OnObjectLeave(TKsObject&) override {}
  void OnObjectMouseDown(TKsObject&, const QPoint&) override {}
  void OnObjectMouseMove(TKsObject&, const QPoint&) override {}
  void OnObjectMouseUp(TKsObject&) override {}
  void OnObjectChange(TKsObject&) override {}
  void OnObjectFadeOver(TKsObject&) override {}
  void OnMenuItem(TKsObject*, const TKsMenuItem&) override {}
};

template <class Sink>
struct SinkForm {
  SinkForm(bool running, TObjectType kind, std::u16string name, QRect bounds) : Form(running) {
    Form.Context.Events = &Events;
    Object = &Form.Add(kind, std::move(name), bounds);
  }
  template <class Props>
  Props& PropsOf() const {
    return ViewForm::PropsOf<Props>(*Object);
  }
  template <class View>
  View& ViewOf() const {
    return ViewForm::ViewOf<View>(*Object);
  }

  ViewForm Form;
  Sink Events;
  TKsObject* Object = nullptr;
};

}  // namespace ks::test
