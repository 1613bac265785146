/*
 * Links a TKsControl to its record and to the form context, lays out aligned children and forwards
 * change and fade events to the form. TKsControl and TControlHandle point at each other. The
 * handle, held in the record's ObjectControl, deletes the widget when the record lets it go. A
 * control destroyed first clears the handle's pointer, so ControlOf returns null from then on.
 * RealignChildren collects the child widgets' present bounds, passes them to AlignChildren and
 * writes the aligned results back to both widgets and records.
 */
#include "objects/ObjectControl.h"

#include <algorithm>
#include <vector>

#include "core/layout/AlignLayout.h"
#include "objects/ObjectEvents.h"

namespace ks {

TKsControl::TKsControl(TKsObject& object, const TViewContext& context)
    : object_(&object), context_(&context) {}

void TKsControl::InsertChild(TKsControl& child) {
  // Kinds without a child area leave the child widget's parent unchanged.
  if (QWidget* area = ChildArea()) child.Widget()->setParent(area);
}

void TKsControl::RealignChildren() {
  QWidget* area = ChildArea();
  if (!area) return;
  // Children with alNone or alCustom keep the bounds their records give; layout never moves them.
  auto aligned = [](const TKsObject& o) { return o.Align != alNone && o.Align != alCustom; };
  // Most containers have no aligned child: the records say so without asking any widget.
  if (std::none_of(object_->Objects.begin(), object_->Objects.end(),
                   [&aligned](const auto& child) { return aligned(*child); }))
    return;
  std::vector<TAlignChild> children;
  std::vector<std::pair<TKsObject*, QWidget*>> widgets;
  bool anyAligned = false;
  for (const auto& child : object_->Objects) {
    QWidget* w = WidgetOf(*child);
    // Children without a widget, or whose widget sits outside this area, are skipped in both
    // vectors, so `children[i]` and `widgets[i]` always describe the same child.
    if (!w || w->parentWidget() != area) continue;
    const TKindSize& size = KindInfo(child->ObjectType).Size;
    const QRect g = w->geometry();
    children.push_back({child->Align, TRect{g.x(), g.y(), g.width(), g.height()},
                        !w->isHidden(), size.MinWidth, size.MinHeight});
    widgets.emplace_back(child.get(), w);
    anyAligned = anyAligned || aligned(*child);
  }
  // Checked again because aligned records whose widgets were skipped do not count.
  if (!anyAligned) return;
  const QRect client = area->contentsRect();
  const QPoint origin = ChildOrigin();
  const std::vector<TRect> placed =
      AlignChildren(TRect{client.x(), client.y(), client.width(), client.height()}, children,
                    !context_->Running);
  for (std::size_t i = 0; i < placed.size(); ++i) {
    const TRect& r = placed[i];
    auto [record, w] = widgets[i];
    // Non-aligned children are passed to AlignChildren, but their computed bounds are not applied.
    if (!aligned(*record)) continue;
    w->setGeometry(r.Left, r.Top, r.Width, r.Height);
    // Records store positions relative to ChildOrigin: a widget at x = 10 with origin x = 2 stores
    // Left = 8.
    record->Left = r.Left - origin.x();
    record->Top = r.Top - origin.y();
    record->Width = r.Width;
    record->Height = r.Height;
  }
}

void TKsControl::ReportChange() {
  if (context_->Running && context_->Events) context_->Events->OnObjectChange(*object_);
}

void TKsControl::ReportFadeOver() {
  if (context_->Events) context_->Events->OnObjectFadeOver(*object_);
}

TKsControl::~TKsControl() {
  // Clears the handle's pointer, so its destructor does not delete this widget a second time.
  if (handle_) handle_->control_ = nullptr;
}

TControlHandle::TControlHandle(TKsControl* control) : control_(control) {
  if (control_) control_->handle_ = this;
}

TControlHandle::~TControlHandle() {
  if (!control_) return;  // Qt freed it first
  control_->handle_ = nullptr;
  // handle_ was cleared first, so the control's destructor, which this delete triggers, leaves
  // this handle alone.
  delete control_->Widget();
}

TKsControl* ControlOf(const TKsObject& object) {
  // ObjectControl may hold some other kind of view, which yields null here.
  auto* handle = dynamic_cast<TControlHandle*>(object.ObjectControl.get());
  return handle ? handle->Control() : nullptr;
}

QWidget* WidgetOf(const TKsObject& object) {
  TKsControl* control = ControlOf(object);
  return control ? control->Widget() : nullptr;
}

TKsObject* FindKsObjectOfControl(QWidget* widget) {
  for (QWidget* w = widget; w; w = w->parentWidget())
    if (auto* control = dynamic_cast<TKsControl*>(w)) return &control->KsObject();
  return nullptr;
}

}  // namespace ks
