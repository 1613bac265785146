#pragma once
// The stored object record: the common fields, the six action lists, the popup menu, the kind's
// property block and the child records, recursively.
#include <cerrno>
#include <cstdint>

#include "core/model/ActionsStream.h"
#include "core/model/KsObject.h"
#include "core/objects/PropertyRecord.h"
#include "core/report/Messages.h"

namespace ks {

// A form's root object: written and read like any object record, and the position of its child
// count inside the stream (the form's objects position) is noted on the way.
struct TRootObjectRef {
  static constexpr TStreamCodes kStreamCodes = TKsObject::kStreamCodes;
  TKsObject& Object;
  std::int64_t ObjectsPosition = -1;  // absolute stream position; -1 where the archive has none
};

namespace detail {

// Reports a kind byte outside the kind table the way the object factory does.
[[noreturn]] void FailUnknownObjectType();

template <class Ar>
std::int64_t ArchivePosition(Ar& ar) {
  if constexpr (requires { ar.Stream().Position(); }) {
    return static_cast<std::int64_t>(ar.Stream().Position());
  } else {
    return -1;
  }
}

template <class Ar>
void VisitObjectRecord(Ar& ar, TKsObject& o, std::int64_t* objectsPosition) {
  ar.Version(0);
  ar("ObjectName", o.ObjectName);
  ar("Hint", o.Hint);
  std::uint8_t kind = o.ObjectType;
  ar("ObjectType", kind);
  if constexpr (Ar::kIsReading) {
    if (!IsValidOrdinal(kind, kObjectTypeCount)) FailUnknownObjectType();
    o.ObjectType = static_cast<TObjectType>(kind);
  }
  ar("Enable", o.Enable);
  ar("Visible", o.Visible);
  ar("Align", o.Align);
  ar("Locked", o.Locked);
  ar("MoveHandle", o.MoveHandle);
  ar("Cursor", o.Cursor);
  ar("Left", o.Left);
  ar("Top", o.Top);
  ar("Width", o.Width);
  ar("Height", o.Height);
  ar("OnClickActions", o.OnClickActions);
  ar("OnDblClickActions", o.OnDblClickActions);
  ar("OnEnterActions", o.OnEnterActions);
  ar("OnLeaveActions", o.OnLeaveActions);
  ar("OnMouseDownActions", o.OnMouseDownActions);
  ar("OnMouseUpActions", o.OnMouseUpActions);
  ar("PopupMenu", o.PopupMenu);
  if constexpr (Ar::kIsReading) {
    // A fresh record: the object gets it only when its whole block has been read.
    std::unique_ptr<TPropertyRecord> props = NewPropertyRecord(o.ObjectType);
    if (!props) FailUnknownObjectType();
    ar.Record("Properties", *props, PropertyBlockCodes(o.ObjectType));
    o.Props = std::move(props);
  } else {
    if (!o.Props || o.Props->Kind() != o.ObjectType) throw TStreamError(EINVAL);
    ar.Record("Properties", *o.Props, PropertyBlockCodes(o.ObjectType));
  }
  if (objectsPosition) *objectsPosition = ArchivePosition(ar);
  ar("Objects", o.Objects);
  if constexpr (Ar::kIsReading) {
    for (auto& child : o.Objects) child->Parent = &o;
  }
}

}  // namespace detail

template <class Ar>
void visit(Ar& ar, TKsObject& o) {
  detail::VisitObjectRecord(ar, o, nullptr);
}

template <class Ar>
void visit(Ar& ar, TRootObjectRef& root) {
  detail::VisitObjectRecord(ar, root.Object, &root.ObjectsPosition);
}

bool WriteObjectRecord(TStreamWriter& writer, const TKsObject& object);
// Reads one object record with its children into `object` (a fresh record). On failure the
// object holds what was read before the failure: read into a fresh record and attach it only
// on success. `depth` is how deeply the record stands nested in the form block it comes from
// (the root panel stands at 1), so that nesting fails where it fails when the form is read.
bool ReadObjectRecord(TStreamReader& reader, TKsObject& object, int depth = 0);

}  // namespace ks
