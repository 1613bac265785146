// kestrel-cli: the command-line tool. Inspects what the core library can read and write.
#include <cstdio>
#include <cstring>
#include <string>

namespace {

void PrintHelp() {
  std::puts(
      "Usage: kestrel-cli <command> [arguments]\n"
      "\n"
      "Kestrel Studio command-line tool.\n"
      "\n"
      "Commands:\n"
      "  --help        show this text\n"
      "  --version     show the version of Kestrel Studio\n");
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
  std::fprintf(stderr, "kestrel-cli: unknown command \"%s\" (see --help)\n", argv[1]);
  return 2;
}
