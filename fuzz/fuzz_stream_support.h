#pragma once
// Shared by the stream and record fuzz targets: a silent message sink, and the round-trip
// property of every record reader.
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <span>

#include "core/report/Messages.h"
#include "core/stream/Archive.h"

namespace ks::fuzz {

class SilentSink : public IMessageSink {
 public:
  void ShowMessage(std::u16string_view, std::u16string_view, TMessageIcon) override {}
};

inline void InstallSilentSink() {
  static const bool installed = [] {
    SetMessageSink(std::make_shared<SilentSink>());
    return true;
  }();
  (void)installed;
}

// Where a record reads, writing it back gives exactly as many bytes as were read, and reading
// those gives a record that writes the same bytes again. Records that hold blocks of older
// versions (which are written back in the current version) check only the second part.
template <class T, bool kSameSize = true>
void CheckRecordRoundTrip(std::span<const std::uint8_t> data) {
  TStreamReader reader(data);
  T record{};
  if (!ReadRecord(reader, record)) return;
  TStreamWriter writer;
  if (!WriteRecord(writer, record)) std::abort();
  if (kSameSize && writer.Bytes().size() != reader.Position()) std::abort();

  TStreamReader again(writer.Bytes());
  T second{};
  if (!ReadRecord(again, second) || again.Remaining() != 0) std::abort();
  TStreamWriter rewriter;
  if (!WriteRecord(rewriter, second) || rewriter.Bytes() != writer.Bytes()) std::abort();
}

}  // namespace ks::fuzz
