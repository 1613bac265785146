// A built executable's trailer and project body over arbitrary bytes. A read either fails and
// leaves no project, or gives forms whose blocks lie between the trailer and the final offset;
// then the project appended again to the same player bytes reads back with the same blocks, and
// appending that gives the same bytes once more.
#include <cstdlib>
#include <cstring>

#include "core/model/Clock.h"
#include "core/project/Executable.h"
#include "fuzz_stream_support.h"

namespace {

// The player bytes of the input followed by the project of `context`, its blocks from `source`.
std::vector<std::uint8_t> Rebuild(std::span<const std::uint8_t> player,
                                  const ks::TKsContext& context, ks::TStreamReader& source) {
  ks::TStreamWriter writer;
  writer.Write(player);
  if (!ks::WriteExeTrailer(writer, context, &source)) std::abort();
  return writer.TakeBytes();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  ks::fuzz::InstallSilentSink();
  ks::ScopedFixedClock clock(ks::EncodeDateTime(2024, 1, 2));
  ks::TStreamReader reader({data, size});
  ks::TKsContext context;
  if (!ks::ReadProjectFromExeStream(reader, context, u"fuzz")) {
    if (!context.Project.Forms.empty()) std::abort();
    return 0;
  }
  std::int32_t p = 0;
  std::memcpy(&p, data + size - 4, 4);
  for (const auto& form : context.Project.Forms) {
    if (form->Position < p + 16 || form->Length < 0 ||
        static_cast<std::uint64_t>(form->Position) + static_cast<std::uint64_t>(form->Length) >
            size - 4)
      std::abort();
  }

  const std::span<const std::uint8_t> player(data, static_cast<std::size_t>(p));
  const auto first = Rebuild(player, context, reader);
  ks::TStreamReader again(first);
  ks::TKsContext second;
  if (!ks::ReadProjectFromExeStream(again, second, u"again")) std::abort();
  if (second.Project.Forms.size() != context.Project.Forms.size()) std::abort();
  for (std::size_t i = 0; i < context.Project.Forms.size(); ++i) {
    const auto& a = *context.Project.Forms[i];
    const auto& b = *second.Project.Forms[i];
    if (a.FormName != b.FormName || a.Length != b.Length ||
        std::memcmp(data + a.Position, first.data() + b.Position,
                    static_cast<std::size_t>(a.Length)) != 0)
      std::abort();
  }
  if (Rebuild(player, second, again) != first) std::abort();
  return 0;
}
