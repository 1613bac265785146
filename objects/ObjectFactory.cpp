#include "objects/ObjectFactory.h"

#include <QMenu>
#include <QPointer>
#include <memory>
#include <vector>

#include "core/objects/PropertyRecord.h"
#include "core/report/Messages.h"
#include "objects/ControlEvents.h"
#include "objects/Cursors.h"
#include "objects/Menus.h"
#include "objects/ObjectEvents.h"
#include "objects/UnbuiltControl.h"
#include "objects/ViewTable.h"

namespace ks {
namespace {

QString Text(const std::u16string& s) {
  return QString::fromUtf16(s.data(), static_cast<qsizetype>(s.size()));
}

// The part of a hint before "|" is the tool tip; the rest was the long hint of status bars.
QString ToolTipOf(const std::u16string& hint) {
  const auto bar = hint.find(u'|');
  return Text(bar == std::u16string::npos ? hint : hint.substr(0, bar));
}

void ConnectPopupMenu(TKsControl& control) {
  QWidget* w = control.Widget();
  // Only a control that shows a popup menu has the custom policy and the connection.
  if (w->contextMenuPolicy() == Qt::CustomContextMenu)
    QObject::disconnect(w, &QWidget::customContextMenuRequested, nullptr, nullptr);
  TKsObject& object = control.KsObject();
  if (object.PopupMenu.empty()) {
    w->setContextMenuPolicy(Qt::DefaultContextMenu);
    return;
  }
  w->setContextMenuPolicy(Qt::CustomContextMenu);
  const TViewContext* context = &control.Context();
  QObject::connect(w, &QWidget::customContextMenuRequested, w, [w, &object, context](QPoint pos) {
    const TKsMenuItem* chosen = nullptr;
    {
      QMenu menu;
      FillMenu(menu, object.PopupMenu, [&chosen](const TKsMenuItem& item) { chosen = &item; });
      QPointer<QWidget> alive(w);
      menu.exec(w->mapToGlobal(pos));
      if (!alive) return;  // the window went away while the menu was open
    }
    // The actions run once the menu is gone, as they may replace the object and its menu.
    if (chosen && context->Running && context->Events) context->Events->OnMenuItem(&object, *chosen);
  });
}

bool CreateTree(TKsObject& object, QWidget* rootParent, const TViewContext& context,
                std::vector<TKsControl*>& containers) {
  if (!CreateObjectControl(object, rootParent, context)) return false;
  for (auto& child : object.Objects)
    if (!CreateTree(*child, nullptr, context, containers)) return false;
  TKsControl* control = ControlOf(object);
  control->ChildrenCreated();
  if (control->ChildArea()) containers.push_back(control);
  return true;
}

}  // namespace

bool CreateObjectControl(TKsObject& object, QWidget* rootParent, const TViewContext& context) {
  object.ObjectControl.reset();
  if (!IsValidObjectType(object.ObjectType)) {
    ShowMessageBox(u"Error", u"Unknown object type, maybe file version has problem.",
                   TMessageIcon::Error);
    return false;
  }
  TKsControl* parentControl = object.Parent ? ControlOf(*object.Parent) : nullptr;
  if (object.Parent && (!parentControl || !parentControl->ChildArea())) return false;
  QWidget* parent = parentControl ? parentControl->ChildArea() : rootParent;
  if (!parent) return false;
  if (!object.Props || object.Props->Kind() != object.ObjectType)
    object.Props = NewPropertyRecord(object.ObjectType);

  TControlMaker make = FindControlMaker(object.ObjectType);
  if (!make) make = &MakeControl<TKsUnbuiltControl>;
  TKsControl* control = make(object, context, parent);
  object.ObjectControl = std::make_unique<TControlHandle>(control);
  if (parentControl) parentControl->InsertChild(*control);
  control->ApplyProperties();
  ApplyCommonProperties(*control);
  InstallControlEvents(*control);
  return true;
}

bool CreateObjectControls(TKsObject& root, QWidget* rootParent, const TViewContext& context) {
  std::vector<TKsControl*> containers;
  {
    TLayoutSuspension suspended;
    if (!CreateTree(root, rootParent, context, containers)) return false;
  }
  // Collected children first; parents lay out before their children.
  for (auto it = containers.rbegin(); it != containers.rend(); ++it) (*it)->RealignChildren();
  return true;
}

void ApplyCommonProperties(TKsControl& control) {
  TKsObject& o = control.KsObject();
  QWidget* w = control.Widget();
  // Unchanged tips and cursors are left alone: setting one sends the widget an event.
  const QString tip = ToolTipOf(o.Hint);
  if (w->toolTip() != tip) w->setToolTip(tip);
  if (o.Cursor != 0)
    w->setCursor(CursorShapeOf(o.Cursor));
  else if (w->testAttribute(Qt::WA_SetCursor))
    w->unsetCursor();
  ConnectPopupMenu(control);
  // A widget's own switch is the attribute; what its parents switch off follows by itself.
  if (w->testAttribute(Qt::WA_ForceDisabled) == o.Enable) w->setEnabled(o.Enable);
  // The bounds go first: a widget shown before it was ever sized takes its size hint, which
  // lays out its text only to be thrown away. Pages are sized by their notebook.
  if (control.Kind().Size.Rule != TSizeRule::Page) {
    QPoint origin;
    if (o.Parent)
      if (TKsControl* parent = ControlOf(*o.Parent)) origin = parent->ChildOrigin();
    w->setGeometry(o.Left + origin.x(), o.Top + origin.y(), o.Width, o.Height);
  }
  // While designing, hidden objects stay visible so that they can be edited. A child that was
  // never hidden shows with its parent; one made inside a parent already on the screen starts
  // hidden and is shown here.
  const bool visible = o.Visible || !control.Context().Running;
  if (w->isHidden() == visible) w->setVisible(visible);
}

void RefreshObjectControl(TKsObject& object) {
  TKsControl* control = ControlOf(object);
  if (!control) return;
  control->ApplyProperties();
  ApplyCommonProperties(*control);
  control->RealignChildren();
  if (object.Parent)
    if (TKsControl* parent = ControlOf(*object.Parent)) parent->RealignChildren();
}

}  // namespace ks
