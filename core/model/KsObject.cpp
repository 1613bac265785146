/*
 * Manages a form's object tree. Each record owns its children in creation order and keeps a raw
 * Parent link, which AddChild sets and TakeChild clears. Event lists are reached by event number,
 * and objects are named and found by dotted paths that start below the form's root.
 */
#include "core/model/KsObject.h"

#include <utility>

#include "core/objects/PropertyRecord.h"

namespace ks {

TKsObject::TKsObject() = default;

TKsObject::~TKsObject() {
  while (!Objects.empty()) Objects.pop_back();
  ObjectControl.reset();
}

TKsActions& TKsObject::EventActions(TObjectEvent event) {
  // Reuses the const overload's switch and removes const from its result.
  return const_cast<TKsActions&>(std::as_const(*this).EventActions(event));
}

const TKsActions& TKsObject::EventActions(TObjectEvent event) const {
  switch (event) {
    case oeClick: return OnClickActions;
    case oeDblClick: return OnDblClickActions;
    case oeEnter: return OnEnterActions;
    case oeLeave: return OnLeaveActions;
    case oeMouseDown: return OnMouseDownActions;
    // oeMouseUp, and any byte outside the six events, ends on the mouse-up list.
    case oeMouseUp: break;
  }
  return OnMouseUpActions;
}

TKsObject& TKsObject::AddChild(std::unique_ptr<TKsObject> child) {
  child->Parent = this;
  Objects.push_back(std::move(child));
  return *Objects.back();
}

std::unique_ptr<TKsObject> TKsObject::TakeChild(std::size_t index) {
  if (index >= Objects.size()) return nullptr;
  std::unique_ptr<TKsObject> child = std::move(Objects[index]);
  Objects.erase(Objects.begin() + static_cast<std::ptrdiff_t>(index));
  child->Parent = nullptr;
  return child;
}

int TKsObject::IndexOfChild(const TKsObject* child) const {
  for (std::size_t i = 0; i < Objects.size(); ++i)
    if (Objects[i].get() == child) return static_cast<int>(i);
  return -1;
}

std::unique_ptr<TKsObject> NewKsObject() { return std::make_unique<TKsObject>(); }

void FreeKsObject(std::unique_ptr<TKsObject>& object) { object.reset(); }

std::u16string QualifiedObjectName(const TKsObject& object) {
  if (!object.Parent) return {};
  std::u16string path = object.ObjectName;
  // The loop stops at the ancestor without a parent, the root, so its name is left out: Button1 in
  // Panel1 under the root gives "Panel1.Button1".
  for (const TKsObject* p = object.Parent; p->Parent; p = p->Parent) path = p->ObjectName + u"." + path;
  return path;
}

namespace {

// `target` from `offset` on is compared with the paths below `parent`; what comes before the
// offset already matched the parent's path and its dot. Nothing is allocated.
TKsObject* FindByPath(const TKsObject& parent, std::u16string_view target, std::size_t offset) {
  const std::u16string_view rest = target.substr(offset);
  for (const auto& child : parent.Objects) {
    const std::u16string& name = child->ObjectName;
    // The prefix test alone would let a child Panel1 match "Panel12"; the length and dot checks
    // below settle it.
    if (!rest.starts_with(name)) continue;
    if (rest.size() == name.size()) return child.get();
    // A descendant's path is its ancestor's path, a dot and more.
    if (rest[name.size()] == u'.') {
      if (TKsObject* found = FindByPath(*child, target, offset + name.size() + 1)) return found;
    }
  }
  return nullptr;
}

}  // namespace

TKsObject* GetKsObjectFromName(const TKsObject& root, std::u16string_view path) {
  // An empty path would match a child with an empty name, and so would a path ending in a dot once
  // the search descends past it.
  if (path.empty() || path.back() == u'.') return nullptr;
  return FindByPath(root, path, 0);
}

}  // namespace ks
