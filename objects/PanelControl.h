#pragma once
// Panel: a container painted by its background (fill or gradient, picture, caption, border and,
// on a form's root while designing, the snap grid). Every form's root is a Panel.
#include <QImage>
#include <QWidget>

#include "core/objects/kinds/ContainerKinds.h"
#include "objects/ObjectControl.h"

namespace ks {

class TKsPanel final : public QWidget, public TKsControl {
 public:
  TKsPanel(TKsObject& object, const TViewContext& context, QWidget* parent);

  QWidget* Widget() override { return this; }
  QWidget* ChildArea() override { return this; }
  QPoint ChildOrigin() const override { return contentsRect().topLeft(); }
  void ApplyProperties() override;

  // The designer shows its snap grid on a form's root panel; no caption or border then.
  void SetPaintGrid(bool paintGrid);
  bool PaintGrid() const { return paintGrid_; }
  // While the designer repaints for a selection or a drag the grid picture is not rebuilt.
  static void SetGridFrozen(bool frozen);

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  const TKsPanelProps& Props() const;
  void PaintFace(QPainter& painter, const QRect& rect, bool grid);

  QImage picture_;    // the background picture, decoded once per change
  QImage gridImage_;  // the cached face with grid dots
  bool paintGrid_ = false;
};

}  // namespace ks
