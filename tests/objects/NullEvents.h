#pragma once
// A form's event sink that ignores everything; tests override the events they look at.
#include "objects/ObjectEvents.h"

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

}  // namespace ks::test
