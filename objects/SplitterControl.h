#pragma once
// Splitter: a bar between aligned objects; dragging it resizes the object it is aligned against.
#include <QPointer>
#include <QWidget>
#include <optional>

#include "core/objects/kinds/ContainerKinds.h"
#include "objects/ObjectControl.h"

namespace ks {

class TKsSplitter final : public QWidget, public TKsControl {
 public:
  TKsSplitter(TKsObject& object, const TViewContext& context, QWidget* parent);
  ~TKsSplitter() override;

  QWidget* Widget() override { return this; }
  void ApplyProperties() override;

  // The object the splitter resizes: a visible, enabled sibling whose bounds hold the point just
  // before the splitter's leading edge (left of a left-aligned splitter, right of a right-aligned
  // one, above a top-aligned one, below a bottom-aligned one). An object squeezed to nothing is
  // still found on its side. Null for an unaligned splitter or when nothing is there.
  TKsObject* Neighbour() const;
  // The line shown during a drag in the line and pattern styles; null otherwise.
  QWidget* DragLine() const { return line_; }

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  struct TDrag {
    QPointer<QWidget> Control;
    QPoint Start;  // on the screen
    int StartSize = 0;
    int MaxSize = 0;
    int NewSize = 0;
  };

  const TKsSplitterProps& Props() const { return PropsAs<const TKsSplitterProps>(); }
  bool Horizontal() const;  // resizes widths (left or right aligned)
  int MinSize() const;
  // The neighbour's new size for the mouse at `global`: at least the minimum, yet never more
  // than the room the other aligned objects leave; with AutoSnap a size at or below the minimum
  // closes it.
  int SizeFor(const QPoint& global) const;
  void ResizeNeighbour(int size);
  void ShowLine(int size);
  void EndDrag();

  std::optional<TDrag> drag_;
  QWidget* line_ = nullptr;
};

}  // namespace ks
