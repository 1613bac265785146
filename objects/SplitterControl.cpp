/*
 * A splitter that, while the form runs, resizes the sibling it is aligned against when dragged
 * with the left button. A press finds that neighbour just outside the splitter's leading edge,
 * works out how much room it may take and records the drag. Each move computes a clamped size and,
 * by ResizeStyle, either shows a guide line (1 solid, 3 patterned) or resizes at once (2). The
 * release applies the last size, writes it into the neighbour's record, has the parent realign and
 * drops the line.
 */
#include "objects/SplitterControl.h"

#include <QMouseEvent>
#include <QPainter>
#include <algorithm>
#include <cstdint>

#include "objects/DesignFrame.h"
#include "render/Color.h"

namespace ks {
namespace {

// The line that shows where a splitter will go when the button is released: solid for the line
// style, a pattern of every other pixel for the pattern style.
class TSplitLine final : public QWidget {
 public:
  TSplitLine(bool pattern, QWidget* parent) : QWidget(parent), pattern_(pattern) {
    // The line lies over the splitter during a drag, so it must not take the drag's mouse events.
    setAttribute(Qt::WA_TransparentForMouseEvents);
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    painter.fillRect(rect(), pattern_ ? QBrush(Qt::black, Qt::Dense4Pattern)
                                      : QBrush(QColor(0x40, 0x40, 0x40)));
  }

 private:
  bool pattern_;
};

}  // namespace

TKsSplitter::TKsSplitter(TKsObject& object, const TViewContext& context, QWidget* parent)
    : QWidget(parent), TKsControl(object, context) {
  // The paint event fills the whole rect, so nothing needs painting beneath it.
  setAttribute(Qt::WA_OpaquePaintEvent);
}

// line_ is a child of the parent widget, not of this one, so it is deleted here.
TKsSplitter::~TKsSplitter() { delete line_; }


void TKsSplitter::ApplyProperties() { update(); }

bool TKsSplitter::Horizontal() const {
  const TAlign align = KsObject().Align;
  return align == alLeft || align == alRight;
}

// A negative minimum counts as 0.
int TKsSplitter::MinSize() const { return std::clamp(Props().MinSize, 0, QWIDGETSIZE_MAX); }

TKsObject* TKsSplitter::Neighbour() const {
  const TKsObject& self = KsObject();
  if (!self.Parent) return nullptr;
  const QRect me = geometry();
  // The probe point lies one pixel outside the edge facing the neighbour: left of the left edge
  // for alLeft, just past the right edge for alRight.
  QPoint at = me.topLeft();
  switch (self.Align) {
    case alLeft: at.rx() -= 1; break;
    case alRight: at.rx() += me.width(); break;
    case alTop: at.ry() -= 1; break;
    case alBottom: at.ry() += me.height(); break;
    default: return nullptr;
  }
  const bool leading = self.Align == alLeft || self.Align == alTop;
  for (const auto& sibling : self.Parent->Objects) {
    if (sibling.get() == &self) continue;
    QWidget* w = WidgetOf(*sibling);
    if (!w || w->parentWidget() != parentWidget() || w->isHidden() || !w->isEnabled()) continue;
    // Left, top, right and bottom with right and bottom exclusive, as the edges are compared.
    int l = w->x(), t = w->y(), r = w->x() + w->width(), b = w->y() + w->height();
    // A collapsed sibling grows one pixel toward the splitter so it can still be found: for alLeft
    // a sibling at x=100 with width 0 becomes [99,100) and holds the probe at x=99.
    if (r == l) leading ? --l : ++r;
    if (b == t) leading ? --t : ++b;
    if (at.x() >= l && at.x() < r && at.y() >= t && at.y() < b) return sibling.get();
  }
  return nullptr;
}

int TKsSplitter::SizeFor(const QPoint& global) const {
  const TDrag& d = *drag_;
  // 64-bit so extreme positions and sizes cannot overflow. Example: alLeft, StartSize 150, dragged
  // 30 left gives 120; with minimum 20 and MaxSize 400 it stays 120.
  const std::int64_t split = Horizontal() ? global.x() - d.Start.x() : global.y() - d.Start.y();
  const TAlign align = KsObject().Align;
  const std::int64_t wanted =
      (align == alLeft || align == alTop) ? d.StartSize + split : d.StartSize - split;
  const int min = MinSize();
  // Never beyond the room the other objects leave, even for a minimum larger than that room.
  const std::int64_t size = std::min<std::int64_t>(std::max<std::int64_t>(wanted, min),
                                                   std::max(d.MaxSize, 0));
  // With AutoSnap, any size at or below the minimum collapses the neighbour to 0.
  if (Props().AutoSnap && size <= min) return 0;
  return static_cast<int>(size);
}

void TKsSplitter::ResizeNeighbour(int size) {
  QWidget* w = drag_ ? drag_->Control.data() : nullptr;
  auto* control = dynamic_cast<TKsControl*>(w);
  // Nothing happens without a drag or when the neighbour is not a control.
  if (!control) return;
  QRect g = w->geometry();
  switch (KsObject().Align) {
    case alLeft: g.setWidth(size); break;
    case alTop: g.setHeight(size); break;
    // The far edge stays where it is.
    case alRight: g = QRect(g.x() + g.width() - size, g.y(), size, g.height()); break;
    case alBottom: g = QRect(g.x(), g.y() + g.height() - size, g.width(), size); break;
    default: return;
  }
  w->setGeometry(g);
  TKsObject& record = control->KsObject();
  TKsControl* parent = KsObject().Parent ? ControlOf(*KsObject().Parent) : nullptr;
  const QPoint origin = parent ? parent->ChildOrigin() : QPoint();
  // The record keeps coordinates relative to the parent's child origin, then the parent realigns
  // around the new size.
  record.Left = g.x() - origin.x();
  record.Top = g.y() - origin.y();
  record.Width = g.width();
  record.Height = g.height();
  if (parent) parent->RealignChildren();
}

void TKsSplitter::ShowLine(int size) {
  const TDrag& d = *drag_;
  const TAlign align = KsObject().Align;
  // How far the line moves from the splitter: alRight, StartSize 150, size 120 gives 30, the line
  // moving 30 right.
  const int shift = (align == alLeft || align == alTop) ? size - d.StartSize : d.StartSize - size;
  // Made on first use; its style is fixed at creation.
  if (!line_) line_ = new TSplitLine(Props().ResizeStyle == 3, parentWidget());
  line_->setGeometry(geometry().translated(Horizontal() ? QPoint(shift, 0) : QPoint(0, shift)));
  line_->raise();
  line_->show();
}

void TKsSplitter::mousePressEvent(QMouseEvent* event) {
  QWidget::mousePressEvent(event);
  if (!Context().Running || event->button() != Qt::LeftButton) return;
  TKsObject* neighbour = Neighbour();
  QWidget* w = neighbour ? WidgetOf(*neighbour) : nullptr;
  QWidget* area = parentWidget();
  if (!w || !area) return;
  // The room the neighbour may take: the parent's width (or height) less the minimum and every
  // other object aligned along the same axis, this splitter included.
  const bool horizontal = Horizontal();
  auto extent = [horizontal](const QWidget* x) { return horizontal ? x->width() : x->height(); };
  // Example: contents width 500, neighbour 150, splitter 5, minimum 20 gives 150 - 20 + 500 - (150
  // + 5) = 475. Neighbour returns null without a parent, so Parent is set here.
  std::int64_t max = std::int64_t{extent(w)} - MinSize() +
                     (horizontal ? area->contentsRect().width() : area->contentsRect().height());
  for (const auto& sibling : KsObject().Parent->Objects) {
    QWidget* s = WidgetOf(*sibling);
    if (!s || s->parentWidget() != area || s->isHidden()) continue;
    const TAlign a = sibling->Align;
    if (horizontal ? (a == alLeft || a == alRight) : (a == alTop || a == alBottom))
      max -= extent(s);
  }
  const int room = static_cast<int>(std::clamp<std::int64_t>(max, 0, QWIDGETSIZE_MAX));
  // The new size starts at the neighbour's present extent, so a release without a move keeps it.
  drag_ = TDrag{w, event->globalPosition().toPoint(), extent(w), room, extent(w)};
}

void TKsSplitter::mouseMoveEvent(QMouseEvent* event) {
  QWidget::mouseMoveEvent(event);
  if (!drag_ || !(event->buttons() & Qt::LeftButton)) return;
  const int size = SizeFor(event->globalPosition().toPoint());
  drag_->NewSize = size;
  switch (Props().ResizeStyle) {
    case 1:
    case 3: ShowLine(size); break;
    case 2: ResizeNeighbour(size); break;
    default: break;
  }
}

void TKsSplitter::mouseReleaseEvent(QMouseEvent* event) {
  QWidget::mouseReleaseEvent(event);
  if (!drag_ || event->button() != Qt::LeftButton) return;
  // Applied on release for every style; for style 2 it repeats the last live resize.
  ResizeNeighbour(drag_->NewSize);
  EndDrag();
}

void TKsSplitter::EndDrag() {
  drag_.reset();
  delete line_;
  line_ = nullptr;
}

void TKsSplitter::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.fillRect(rect(), ToQColor(Props().Color));
  if (Props().Beveled) {
    // A raised edge two pixels in from the ends, one pixel in from the sides.
    QRect r = Horizontal() ? rect().adjusted(1, -2, -1, 2) : rect().adjusted(-2, 1, 2, -1);
    auto frame = [&painter](const QRect& q, QColor c) {
      painter.setPen(c);
      painter.drawRect(q.adjusted(0, 0, -1, -1));
    };
    // Highlight offset down-right, then shadow up-left drawn over it.
    frame(r.translated(1, 1), ToQColor(clBtnHighlight));
    frame(r.translated(-1, -1), ToQColor(clBtnShadow));
  }
  if (!Context().Running) DrawDesignFrame(painter, rect());
}

}  // namespace ks
