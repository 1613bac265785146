#pragma once
// Strings as stored values of their own: an Int32 count of UTF-16 code units, then the units.
#include <string>
#include <string_view>

#include "core/stream/StreamReader.h"
#include "core/stream/StreamWriter.h"

namespace ks {

// Reported with the string codes (5209 / 5210).
bool WriteStreamString(TStreamWriter& writer, std::u16string_view text);
// Clears `text`, then reads into it.
bool ReadStreamString(TStreamReader& reader, std::u16string& text);

}  // namespace ks
