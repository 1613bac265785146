/*
 * Ties property blocks to the kind table. Each kind's version word and its save and load error
 * codes come from its row, and these are handed with the record to WriteRecord and ReadRecord.
 */
#include "core/objects/PropertyRecord.h"

#include "core/objects/KindTable.h"
#include "core/report/Messages.h"

namespace ks {

std::int32_t PropertyBlockVersion(TObjectType kind) { return KindInfo(kind).StreamVersion; }

TStreamCodes PropertyBlockCodes(TObjectType kind) {
  const TKindInfo& info = KindInfo(kind);
  return {info.SaveErrorCode, info.LoadErrorCode};
}

bool WritePropertyBlock(TStreamWriter& writer, const TPropertyRecord& record) {
  return WriteRecord(writer, record, PropertyBlockCodes(record.Kind()));
}

bool ReadPropertyBlock(TStreamReader& reader, TPropertyRecord& record) {
  return ReadRecord(reader, record, PropertyBlockCodes(record.Kind()));
}

std::unique_ptr<TPropertyRecord> ReadNewPropertyBlock(TStreamReader& reader, TObjectType kind) {
  std::unique_ptr<TPropertyRecord> record = NewPropertyRecord(kind);
  if (!record) {
    ShowMessageBox(u"Error", u"Unknown object type, maybe file version has problem.",
                   TMessageIcon::Error);
    return nullptr;
  }
  // On a failed read the partly filled record is discarded, so the caller gets null and never a
  // half-read record.
  if (!ReadPropertyBlock(reader, *record)) return nullptr;
  return record;
}

}  // namespace ks
