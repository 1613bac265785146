#pragma once
// The live control of an object: a Qt widget that shows the object's record. Every kind's class
// (TKsPanel, TKsLabel, ...) is a widget that also derives from TKsControl, which links it to its
// record and to the form that receives its events.
#include <QVarLengthArray>
#include <QWidget>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/interpreter/Value.h"
#include "core/model/Enums.h"
#include "core/model/KsObject.h"
#include "core/objects/KindTable.h"

namespace ks::db {
class DataSet;
}

namespace ks {

class IObjectEvents;
class TControlEventFilter;
class TControlHandle;

// What every control of one form shares: whether the form runs (player, preview) or is being
// designed, and where events go. Owned by the form; it outlives the form's controls.
struct TViewContext {
  // Player or designer preview: animations run, change events are delivered, hidden objects are
  // hidden. False while designing: every object shows and nothing moves on its own.
  bool Running = true;
  // A still picture of the objects as played (a template preview): what fades or moves in is
  // shown where it comes to rest.
  bool Still = false;
  bool WebProject = false;
  // The form that receives the events; null delivers none.
  IObjectEvents* Events = nullptr;
  // The designer's snap grid, painted on a form's root panel while designing.
  int GridX = 8;
  int GridY = 8;
  // The folder that stored paths beginning with a backslash are relative to (the project file's
  // folder in the designer, the application's in the player); empty while it is not known.
  std::string ProjectFolder;
};

// The widgets of one control that receive the mouse: a few, kept without an allocation.
using TEventWidgets = QVarLengthArray<QWidget*, 4>;

class TKsControl {
 public:
  TKsControl(TKsObject& object, const TViewContext& context);
  TKsControl(const TKsControl&) = delete;
  TKsControl& operator=(const TKsControl&) = delete;
  // Tells the record's handle that the control is gone (Qt freed it with its parent).
  virtual ~TKsControl();

  TKsObject& KsObject() const { return *object_; }
  const TViewContext& Context() const { return *context_; }
  const TKindInfo& Kind() const { return KindInfo(object_->ObjectType); }
  // The kind's property record; the factory makes sure it is of the control's kind.
  template <class Props>
  Props& PropsAs() const {
    return static_cast<Props&>(*object_->Props);
  }

  // The widget: the object itself.
  virtual QWidget* Widget() = 0;
  // Where the controls of child objects go; null for kinds that hold none.
  virtual QWidget* ChildArea() { return nullptr; }
  // Where a child at the record's (0, 0) sits in the child area: inside a window border, which
  // on the original platform was outside the client area.
  virtual QPoint ChildOrigin() const { return {0, 0}; }
  // Puts a child's control into this one. The default parents it to the child area; a tab
  // notebook makes its sheets pages.
  virtual void InsertChild(TKsControl& child);
  // The widgets that receive the mouse for this control (inner widgets of composite controls).
  virtual TEventWidgets EventWidgets() { return {Widget()}; }

  // Shows the kind's property record. Called once the control is made, and again whenever an
  // action changed the record.
  virtual void ApplyProperties() = 0;
  // Called once all child controls exist (the tab notebook's icons and page rule).
  virtual void ChildrenCreated() {}
  // The form's preparation passes after it was built or moved to another form: phase 1 before
  // the fade-in, phase 0 after it.
  virtual void Prepare(int /*phase*/) {}

  // An action's command on this object (ctSlideShow, ctMediaPlayer, ...) with its operation
  // number; false when the kind takes no such command. The player's object services hand each
  // command to the object's own control through this.
  virtual bool RunCommand(TCommandType /*command*/, std::int32_t /*operation*/) { return false; }
  // A value the control holds of its own rather than in its record (a media player's or slide
  // show's [FileName]); nothing by default, and writes are refused.
  virtual std::optional<TKsValue> ReadLiveValue(std::u16string_view /*property*/) {
    return std::nullopt;
  }
  virtual bool WriteLiveValue(std::u16string_view /*property*/, const TKsValue& /*value*/) {
    return false;
  }

  // The datasets a data-aware control shows: its data source, and the list source of the lookup
  // kinds; null when the name finds none. Called when the form's datasets are prepared and again
  // whenever they are; the control observes the dataset until it is given another or the
  // dataset goes away (DataSetDestroyed).
  virtual void BindDataSources(db::DataSet* /*source*/, db::DataSet* /*listSource*/) {}
  // A chart's datasets: each of its series finds the dataset it names through `find` (null
  // when the name finds none) and loads its points. Called when the form's datasets are prepared.
  virtual void BindChartDataSets(const std::function<db::DataSet*(std::u16string_view)>& /*find*/) {}

  // The animated look of the fading kinds; the event filter calls these before it tells the form.
  virtual void MouseEntered(bool /*enabled*/) {}
  virtual void MouseLeft() {}
  virtual void MousePressed(bool /*enabled*/) {}
  virtual void MouseReleased() {}
  // False for controls that report their own clicks (buttons, which are also clicked by keys).
  virtual bool SynthesizesClicks() const { return true; }

  // Lays out the aligned child controls of the child area from the records' Align, and writes the
  // new bounds into the records.
  void RealignChildren();

 protected:
  // Tells the form that the input changed (the sixth list); only when running.
  void ReportChange();
  // Tells the form that a fade out and back ended.
  void ReportFadeOver();

 private:
  // The filter that reports the widgets' events to the form (ControlEvents.cpp) keeps here
  // whether the left button went down on the control.
  friend class TControlEventFilter;
  bool leftPressed_ = false;
  friend class TControlHandle;
  TControlHandle* handle_ = nullptr;

  TKsObject* object_;
  const TViewContext* context_;
};

// The record's hold on its control: the record frees the widget with itself, and forgets it when
// Qt freed it first together with its parent window. The control and its handle know each other
// (rather than a guarded pointer per object, which costs an allocation and atomic counting).
class TControlHandle final : public TObjectView {
 public:
  explicit TControlHandle(TKsControl* control);
  ~TControlHandle() override;
  TControlHandle(const TControlHandle&) = delete;
  TControlHandle& operator=(const TControlHandle&) = delete;
  TKsControl* Control() const { return control_; }

 private:
  friend class TKsControl;
  TKsControl* control_;
};

// The control of a record, or null when it has none (or Qt already freed it).
TKsControl* ControlOf(const TKsObject& object);
QWidget* WidgetOf(const TKsObject& object);
// The record linked to a widget, or null; looks at the widget and then its parents, so an inner
// widget of a composite control finds its object.
TKsObject* FindKsObjectOfControl(QWidget* widget);

}  // namespace ks
