/*
 * Writes and reads a TFont through its visit layout, reporting failures with kFontCodes.
 */
#include "core/stream/Font.h"

namespace ks {

bool WriteStreamFont(TStreamWriter& writer, const TFont& font) { return WriteRecord(writer, font); }

bool ReadStreamFont(TStreamReader& reader, TFont& font) { return ReadRecord(reader, font); }

}  // namespace ks
