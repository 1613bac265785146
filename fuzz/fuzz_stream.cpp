// The stream primitives over arbitrary bytes: the first byte of each step picks a read; nothing
// may crash, hang or allocate beyond the input. Strings, fonts and pictures that read must
// round-trip.
#include <cstdint>
#include <cstdlib>
#include <span>

#include "core/stream/Font.h"
#include "core/stream/Picture.h"
#include "core/stream/StreamError.h"
#include "core/stream/StreamString.h"
#include "fuzz_stream_support.h"

using namespace ks;

namespace {

struct TStringRecord {
  static constexpr TStreamCodes kStreamCodes = kStringCodes;
  std::u16string Text;
};

template <class Ar>
void visit(Ar& ar, TStringRecord& s) {
  ar("Text", s.Text);
}

void ReadSteps(std::span<const std::uint8_t> data) {
  TStreamReader reader(data);
  try {
    // Seeks may go back, so the number of steps is bounded rather than the bytes.
    for (int step = 0; step < 1000 && reader.Remaining() > 0; ++step) {
      switch (reader.ReadByte() % 10) {
        case 0: reader.ReadInt32(); break;
        case 1: reader.ReadUInt32(); break;
        case 2: reader.ReadInt16(); break;
        case 3: reader.ReadBoolean(); break;
        case 4: reader.ReadDouble(); break;
        case 5: reader.ReadString(); break;
        case 6: reader.ReadBytes(reader.ReadCount(1)); break;
        case 7: reader.ReadCount(reader.ReadByte()); break;
        case 8: reader.Seek(reader.ReadUInt32() % (reader.Size() + 2)); break;
        default: {
          std::u16string text;
          ReadStreamString(reader, text);
          break;
        }
      }
    }
  } catch (const TStreamError&) {
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size) {
  fuzz::InstallSilentSink();
  const std::span<const std::uint8_t> data(bytes, size);
  ReadSteps(data);
  fuzz::CheckRecordRoundTrip<TStringRecord>(data);
  fuzz::CheckRecordRoundTrip<TFont>(data);
  fuzz::CheckRecordRoundTrip<TPicture>(data);
  return 0;
}
