/*
 * Turns a list of actions into the clipboard block and back. Encoding writes a four-byte
 * placeholder and the count, then each action record, then seeks back and fills in the real
 * length. Decoding checks that length against the bytes held, then reads the count and the records
 * only from that span. Either direction gives nothing at the first step that fails.
 */
#include "designer/ActionsClipboard.h"

#include <cerrno>
#include <climits>

#include "core/model/ActionsStream.h"
#include "core/stream/StreamError.h"
#include "core/stream/StreamReader.h"
#include "core/stream/StreamWriter.h"

namespace ks {

std::optional<QByteArray> EncodeActionsBlock(const TKsActions& actions) {
  TStreamWriter writer;
  const int code = TKsActions::kStreamCodes.Write;
  if (!GuardStream(code, [&] {
        // The length computed below counts everything after these four bytes.
        writer.WriteInt32(0);  // the length, written once the block is complete
        writer.WriteCount(actions.size());
      }))
    return std::nullopt;
  for (const auto& action : actions.Actions)
    if (!WriteAction(writer, *action)) return std::nullopt;
  // For example, a count and records taking 120 bytes make Size() 124 and the stored length 120.
  const std::uint64_t length = writer.Size() - 4;
  if (!GuardStream(code, [&] {
        // A length that does not fit the signed 32-bit field is refused, so the stored value can
        // never read back as negative.
        if (length > static_cast<std::uint64_t>(INT32_MAX)) throw TStreamError(EOVERFLOW);
        writer.Seek(0);
        writer.WriteInt32(static_cast<std::int32_t>(length));
      }))
    return std::nullopt;
  const std::vector<std::uint8_t>& bytes = writer.Bytes();
  return QByteArray(reinterpret_cast<const char*>(bytes.data()),
                    static_cast<qsizetype>(bytes.size()));
}

std::optional<TKsActions> DecodeActionsBlock(std::span<const std::uint8_t> bytes) {
  const int code = TKsActions::kStreamCodes.Read;
  std::int32_t length = -1;
  TStreamReader outer(bytes);
  if (!GuardStream(code, [&] {
        length = outer.ReadInt32();
        // The four bytes just read are no longer in Remaining(), so a length of exactly
        // Remaining() is the largest that passes.
        if (length < 0 || static_cast<std::uint64_t>(length) > outer.Remaining())
          throw TStreamError(ENODATA);
      }))
    return std::nullopt;
  // Only the bytes the length claims are read, however many follow.
  TStreamReader reader(bytes.subspan(4, static_cast<std::size_t>(length)));
  std::size_t count = 0;
  if (!GuardStream(code, [&] { count = reader.ReadCount(TKsAction::kMinStoredBytes); }))
    return std::nullopt;
  TKsActions actions;
  for (std::size_t i = 0; i < count; ++i) {
    auto action = std::make_unique<TKsAction>();
    // One record that does not read discards everything read so far; no partial list is returned.
    if (!ReadAction(reader, *action)) return std::nullopt;
    actions.Actions.push_back(std::move(action));
  }
  return actions;
}

}  // namespace ks
