#pragma once
// ScrollBox: a container that scrolls its objects when they reach beyond it. It scrolls only
// when running; while designing it shows what fits and no scroll bars.
#include <QScrollArea>

#include "core/objects/kinds/ContainerKinds.h"
#include "objects/ObjectControl.h"

namespace ks {

class TKsScrollBox final : public QScrollArea, public TKsControl {
 public:
  TKsScrollBox(TKsObject& object, const TViewContext& context, QWidget* parent);

  QWidget* Widget() override { return this; }
  // The scrolled surface; it is as large as the view, or larger to hold every child placed
  // beyond the view's right or bottom edge.
  QWidget* ChildArea() override { return content_; }
  TEventWidgets EventWidgets() override { return {this, content_}; }
  void ApplyProperties() override;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  bool viewportEvent(QEvent* event) override;

 private:
  const TKsScrollBoxProps& Props() const { return PropsAs<const TKsScrollBoxProps>(); }
  // Sizes the surface to the view and the children's extent.
  void FitContent();

  QWidget* content_;
  bool fitting_ = false;
};

}  // namespace ks
