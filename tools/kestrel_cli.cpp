// kestrel-cli: the command-line tool. Inspects what the core library can read and write.
#include <cstdio>
#include <cstring>
#include <string>

#include "core/objects/KindTable.h"
#include "core/text/Utf.h"

namespace {

using namespace ks;

void PrintHelp() {
  std::puts(
      "Usage: kestrel-cli <command> [arguments]\n"
      "\n"
      "Kestrel Studio command-line tool.\n"
      "\n"
      "Commands:\n"
      "  kinds         list the object kinds with their class, base name, default size,\n"
      "                stream version and error codes\n"
      "  --help        show this text\n"
      "  --version     show the version of Kestrel Studio\n");
}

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

int ListKinds() {
  std::printf("%-3s %-22s %-16s %-16s %-14s %-7s %s\n", "#", "class", "base name", "size",
              "children", "version", "codes save/load");
  static const char* const kChildren[] = {"no", "yes", "tab sheets", "bands", "report controls"};
  for (const TKindInfo& k : KindTable()) {
    char size[32];
    std::printf("%-3d %-22s %-16s %-16s %-14s %-7d %d/%d\n", static_cast<int>(k.Kind),
                ToUtf8(k.ClassName).c_str(), ToUtf8(k.BaseName).c_str(),
                SizeText(k.Size, size, sizeof size), kChildren[static_cast<int>(k.Children)],
                k.StreamVersion, k.SaveErrorCode, k.LoadErrorCode);
  }
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2 || std::strcmp(argv[1], "--help") == 0 || std::strcmp(argv[1], "-h") == 0) {
    PrintHelp();
    return 0;
  }
  if (std::strcmp(argv[1], "--version") == 0) {
    std::printf("Kestrel Studio %s\n", KS_VERSION);
    return 0;
  }
  if (std::strcmp(argv[1], "kinds") == 0) return ListKinds();
  std::fprintf(stderr, "kestrel-cli: unknown command \"%s\" (see --help)\n", argv[1]);
  return 2;
}
