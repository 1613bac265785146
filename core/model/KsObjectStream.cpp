/*
 * Out-of-line entry points for object records: writing hands the object to WriteRecord, while
 * reading runs the visit template inside GuardStream, so a stream failure comes back as false
 * rather than as an exception.
 */
#include "core/model/KsObjectStream.h"

namespace ks {

namespace detail {

// Shows the message, then throws instead of returning, as its noreturn declaration requires.
void FailUnknownObjectType() {
  ShowMessageBox(u"Error", u"Unknown object type, maybe file version has problem.",
                 TMessageIcon::Error);
  throw TAlreadyReported();
}

}  // namespace detail

bool WriteObjectRecord(TStreamWriter& writer, const TKsObject& object) {
  return WriteRecord(writer, object);
}

bool ReadObjectRecord(TStreamReader& reader, TKsObject& object, int depth) {
  return GuardStream(TKsObject::kStreamCodes.Read, [&] {
    TBinaryReadArchive ar(reader);
    // The archive starts counting nesting at `depth`, so a record read alone fails at the same
    // nesting level it would fail at inside its form block.
    ar.StartAtDepth(depth);
    visit(ar, object);
  });
}

}  // namespace ks
