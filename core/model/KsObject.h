#pragma once
// The record of one placed object: its name, kind, bounds, flags, six event action lists and
// children. The kind's own properties and the live view are attached by the layers above.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/model/Actions.h"
#include "core/model/Enums.h"
#include "core/model/MenuItem.h"

namespace ks {

// The live control that shows a record. Views belong to the layers above core; the record owns
// its view and frees it with itself.
class TObjectView {
 public:
  virtual ~TObjectView() = default;
};

// The kind's own properties and live values (core/objects/PropertyRecord.h).
class TPropertyRecord;

// The six event lists in stored order. Some kinds give them other meanings (a timer's tick, an
// input's change and a variable's custom actions are the sixth).
enum TObjectEvent : std::uint8_t {
  oeClick, oeDblClick, oeEnter, oeLeave, oeMouseDown, oeMouseUp
};
inline constexpr int kObjectEventCount = 6;

struct TKsObject {
  static constexpr TStreamCodes kStreamCodes{5513, 5514};
  // The common fields, six empty lists, no popup items, a property block's version word and no
  // children.
  static constexpr std::size_t kMinStoredBytes = 4 + 4 + 4 + 1 + 5 + 2 + 16 + 6 * 4 + 4 + 4 + 4;

  std::u16string ObjectName;
  TObjectType ObjectType = otPanel;
  TAlign Align = alNone;
  bool Enable = true;
  bool Visible = true;
  bool Locked = false;
  bool MoveHandle = false;
  TCursor Cursor = 0;
  std::u16string Hint;
  std::int32_t Left = 0, Top = 0, Width = 100, Height = 100;
  TKsActions OnClickActions;
  TKsActions OnDblClickActions;
  TKsActions OnEnterActions;
  TKsActions OnLeaveActions;
  TKsActions OnMouseDownActions;
  TKsActions OnMouseUpActions;
  // Children in creation order: the order in which they are stored, created and painted.
  std::vector<std::unique_ptr<TKsObject>> Objects;
  // The right-click menu at run time; empty for none.
  TKsMenuItems PopupMenu;
  // The container that holds this object; null for a form's root. Not owned.
  TKsObject* Parent = nullptr;
  // The kind's property record; its kind is ObjectType. Null until the object is built or read.
  std::unique_ptr<TPropertyRecord> Props;
  std::unique_ptr<TObjectView> ObjectControl;
  bool Selected = false;  // designer selection mark, not stored

  TKsObject();
  TKsObject(const TKsObject&) = delete;
  TKsObject& operator=(const TKsObject&) = delete;
  // Children are freed last to first, depth first.
  ~TKsObject();

  TKsActions& EventActions(TObjectEvent event);
  const TKsActions& EventActions(TObjectEvent event) const;

  // Appends a child, makes this object its parent and returns it.
  TKsObject& AddChild(std::unique_ptr<TKsObject> child);
  // Removes the child at `index` and hands it to the caller.
  std::unique_ptr<TKsObject> TakeChild(std::size_t index);
  // Index of `child` among this object's children, or -1.
  int IndexOfChild(const TKsObject* child) const;
};

// A fresh record with the defaults of a new object: a visible, enabled panel of 100 x 100 at 0,0.
std::unique_ptr<TKsObject> NewKsObject();
// Frees a record with its children (last first), its action lists and its view. Accepts null.
void FreeKsObject(std::unique_ptr<TKsObject>& object);

// The dotted path of an object below the form's root ("Panel1.Button1"); the root's own name is
// never part of a path. Empty for the root itself.
std::u16string QualifiedObjectName(const TKsObject& object);

// Finds an object by its dotted path from `root`, depth first, comparing whole paths exactly
// (letter case counts). An empty path, a path ending in "." or an unknown path gives null.
TKsObject* GetKsObjectFromName(const TKsObject& root, std::u16string_view path);

}  // namespace ks
