/*
 * Wrappers that run the generic record writer and reader over the visit layouts declared for
 * actions and action lists.
 */
#include "core/model/ActionsStream.h"

namespace ks {

bool WriteActionList(TStreamWriter& writer, const TKsActions& list) {
  return WriteRecord(writer, list);
}

bool ReadActionList(TStreamReader& reader, TKsActions& list) { return ReadRecord(reader, list); }

bool WriteAction(TStreamWriter& writer, const TKsAction& action) {
  return WriteRecord(writer, action);
}

bool ReadAction(TStreamReader& reader, TKsAction& action) { return ReadRecord(reader, action); }

}  // namespace ks
