#include "core/model/KsObject.h"

#include <utility>

namespace ks {

TKsObject::~TKsObject() {
  while (!Objects.empty()) Objects.pop_back();
  ObjectControl.reset();
}

TKsActions& TKsObject::EventActions(TObjectEvent event) {
  return const_cast<TKsActions&>(std::as_const(*this).EventActions(event));
}

const TKsActions& TKsObject::EventActions(TObjectEvent event) const {
  switch (event) {
    case oeClick: return OnClickActions;
    case oeDblClick: return OnDblClickActions;
    case oeEnter: return OnEnterActions;
    case oeLeave: return OnLeaveActions;
    case oeMouseDown: return OnMouseDownActions;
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
  for (const TKsObject* p = object.Parent; p->Parent; p = p->Parent) path = p->ObjectName + u"." + path;
  return path;
}

namespace {

// `parentPath` is null for the root, whose name is not part of any path.
TKsObject* FindByPath(const TKsObject& parent, const std::u16string* parentPath,
                      std::u16string_view target) {
  for (const auto& child : parent.Objects) {
    std::u16string path = parentPath ? *parentPath + u"." + child->ObjectName : child->ObjectName;
    if (path == target) return child.get();
    // A descendant's path always begins with its ancestor's path and a dot.
    if (target.size() > path.size() && target.starts_with(path) && target[path.size()] == u'.') {
      if (TKsObject* found = FindByPath(*child, &path, target)) return found;
    }
  }
  return nullptr;
}

}  // namespace

TKsObject* GetKsObjectFromName(const TKsObject& root, std::u16string_view path) {
  if (path.empty() || path.back() == u'.') return nullptr;
  return FindByPath(root, nullptr, path);
}

}  // namespace ks
