// Unpacking the actions carried by a menu item's hint: arbitrary UTF-16 text. Actions that
// unpack pack again into a hint that unpacks to the same actions.
#include "core/model/ActionsStream.h"
#include "core/model/MenuItem.h"
#include "fuzz_stream_support.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  ks::fuzz::InstallSilentSink();
  std::u16string hint(size / 2, u'\0');
  for (std::size_t i = 0; i < hint.size(); ++i)
    hint[i] = static_cast<char16_t>(data[2 * i] | data[2 * i + 1] << 8);
  ks::TKsActions actions;
  if (!ks::UnpackActions(hint, actions)) return 0;
  bool packed = false;
  const std::u16string again = ks::PackActions(u"tip", actions, &packed);
  if (!packed) std::abort();
  ks::TKsActions second;
  if (!ks::UnpackActions(again, second)) std::abort();
  ks::TStreamWriter a, b;
  if (!ks::WriteActionList(a, actions) || !ks::WriteActionList(b, second) || a.Bytes() != b.Bytes())
    std::abort();
  return 0;
}
