/*
 * Wraps the writer's and reader's string calls in GuardStream, so a failure is reported once with
 * the string codes and gives false.
 */
#include "core/stream/StreamString.h"

#include "core/stream/StreamError.h"

namespace ks {

bool WriteStreamString(TStreamWriter& writer, std::u16string_view text) {
  return GuardStream(kStringCodes.Write, [&] { writer.WriteString(text); });
}

bool ReadStreamString(TStreamReader& reader, std::u16string& text) {
  text.clear();
  return GuardStream(kStringCodes.Read, [&] { text = reader.ReadString(); });
}

}  // namespace ks
