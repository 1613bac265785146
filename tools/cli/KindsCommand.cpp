// kestrel-cli kinds: the kind table.
#include <cstdio>

#include "core/objects/KindTable.h"
#include "core/text/Utf.h"
#include "tools/cli/Cli.h"

namespace ks::cli {

namespace {

// The three numeric rules write into the caller's buffer and return it, cut to `size` by snprintf;
// for example, Both with 320 and 240 gives "320 x 240". Page, band and report return a literal and
// leave the buffer untouched.
const char* SizeText(const TKindSize& s, char* buffer, std::size_t size) {
  switch (s.Rule) {
    case TSizeRule::Both: std::snprintf(buffer, size, "%d x %d", s.Width, s.Height); break;
    case TSizeRule::WidthOnly: std::snprintf(buffer, size, "width %d", s.Width); break;
    case TSizeRule::FixedIcon: std::snprintf(buffer, size, "%d x %d fixed", s.Width, s.Height); break;
    case TSizeRule::Page: return "(page)";
    case TSizeRule::Band: return "(band)";
    case TSizeRule::Report: return "(report)";
  }
  return buffer;
}

}  // namespace

int RunKinds(const std::vector<std::string>& args) {
  // The call is made only for its checks. Kinds takes no positional arguments, options or flags,
  // so anything given is thrown as a usage error from here.
  ParseArgs("kinds", args, 0);
  std::printf("%-3s %-22s %-16s %-16s %-14s %-7s %s\n", "#", "class", "base name", "size",
              "children", "version", "codes save/load");
  // The table is indexed by the integer value of k.Children, so its order follows that value.
  static const char* const kChildren[] = {"no", "yes", "tab sheets", "bands", "report controls"};
  for (const TKindInfo& k : KindTable()) {
    // The widest numeric text, "-2147483648 x -2147483648 fixed", is 31 characters, so 32 bytes
    // hold it with its terminator.
    char size[32];
    std::printf("%-3d %-22s %-16s %-16s %-14s %-7d %d/%d\n", static_cast<int>(k.Kind),
                ToUtf8(k.ClassName).c_str(), ToUtf8(k.BaseName).c_str(),
                SizeText(k.Size, size, sizeof size), kChildren[static_cast<int>(k.Children)],
                k.StreamVersion, k.SaveErrorCode, k.LoadErrorCode);
  }
  return kExitOk;
}

}  // namespace ks::cli
