// kestrel-cli: the command-line tool. Creates, inspects, checks, exports, imports and builds
// projects with the core library alone (no Qt). Exit codes: 0 success, 1 a failure the program
// reported, 2 a usage error, 3 a run stopped at a limit.
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/report/Messages.h"
#include "core/text/Utf.h"
#include "tools/cli/Cli.h"

namespace {

using namespace ks;

// Goes to standard output like any command's output, so a failed write here is caught by Finish as
// well; puts adds the newline after the last exit-status line.
void PrintHelp() {
  std::puts(
      "Usage: kestrel-cli <command> [arguments]\n"
      "\n"
      "Kestrel Studio command-line tool.\n"
      "\n"
      "Commands:\n"
      "  new -o FILE.kesprj [--title T] [--web] [--force]\n"
      "                a new project with its first form (--web: a web application; --force:\n"
      "                replace an existing FILE)\n"
      "  info FILE     title, application type and every form with its object count of a\n"
      "                project file or a built application; the objects of a child-objects file\n"
      "  validate FILE reads every form of a project file or a built application and names the\n"
      "                first form and object that fail\n"
      "  export FILE [-o OUT.json]\n"
      "                the whole project as JSON (to standard output without -o)\n"
      "  import IN.json -o OUT.kesprj\n"
      "                a project file from its JSON\n"
      "  build PROJECT.kesprj --player EXE [-o OUT]\n"
      "                builds the application with EXE as its player (by default beside the\n"
      "                project, named as the project says)\n"
      "  publish PROJECT.kesprj (--folder DIR | --iso FILE) [--label TEXT] [--player EXE]\n"
      "                builds the application into the project folder (with EXE, by default\n"
      "                KestrelStudio beside this tool), writes autorun.inf (with the label) and\n"
      "                autorun.sh, then copies the project folder without the project file into\n"
      "                DIR (a USB drive or any folder outside the project folder), or writes its\n"
      "                ISO image (Rock Ridge, Joliet, the label, an MD5 of the session) to FILE\n"
      "  version EXE   the version block of an executable\n"
      "  run FILE [--form NAME] [--event [FORM/]PATH:EVENT]... [--answer yes|no|ok|cancel]... [--trace]\n"
      "      [--max-steps N] [--timeout SECONDS]\n"
      "                plays a project or built application without a screen: start actions,\n"
      "                the form (default the first) and the events (click, dblclick, enter, leave,\n"
      "                down, up, change, custom) in order; prints messages, forms and the final\n"
      "                variable values. The run stops after N actions (default 10000000) or\n"
      "                SECONDS (default 60); 0 lifts a limit\n"
      "  kinds         list the object kinds with their class, base name, default size,\n"
      "                stream version and error codes\n"
      "  --help        show this text\n"
      "  --version     show the version of Kestrel Studio\n"
      "\n"
      "Output files (-o) are written whole under a temporary name and then put in place: a\n"
      "failure leaves an earlier file as it was. An output must be a regular file (a symbolic\n"
      "link to one is followed) and not one of the command's inputs.\n"
      "\n"
      "Messages go to standard error. Exit status:\n"
      "  0  success\n"
      "  1  failure: a file that cannot be read or written (standard output included), a\n"
      "     project that does not read whole, an error while actions ran\n"
      "  2  wrong usage\n"
      "  3  run stopped at a limit: --max-steps, --timeout or the largest text");
}

// Messages of the core go to stderr, one line each.
class TCliMessageSink : public IMessageSink {
 public:
  // The icon is ignored and both strings are converted from UTF-16 to UTF-8, so a title "Error"
  // with text "Bad file" prints "kestrel-cli: Error: Bad file".
  void ShowMessage(std::u16string_view title, std::u16string_view text, TMessageIcon) override {
    std::fprintf(stderr, "kestrel-cli: %s: %s\n", ToUtf8(title).c_str(), ToUtf8(text).c_str());
  }
};

// What reached standard output stays there: a write that failed (a full disk, a closed pipe)
// turns success into failure.
int Finish(int status) {
  // fflush pushes out what is still buffered, so a failure that only shows when the buffer empties
  // is seen here; ferror catches an earlier failed write, because the stream's error flag stays
  // set once raised.
  const bool failed = std::fflush(stdout) != 0 || std::ferror(stdout) != 0;
  if (!failed) return status;
  // errno is read right after the failed call, before anything else can change it.
  std::fprintf(stderr, "kestrel-cli: cannot write the output: %s\n", std::strerror(errno));
  // Only success is turned into a failure; a status that is already non-zero is kept, so a run
  // stopped at a limit whose output also failed still exits 3.
  return status == ks::cli::kExitOk ? ks::cli::kExitFailed : status;
}

// Handles the help and version flags itself and hands any other first argument to a handler from
// the table. A usage error, whether thrown here or by a handler, becomes exit code 2; other
// exceptions are not caught here.
int RunCommand(int argc, char** argv) {
  using namespace ks::cli;
  // argc < 2 means no command was given, so "kestrel-cli" alone prints the help and succeeds.
  if (argc < 2 || std::string(argv[1]) == "--help" || std::string(argv[1]) == "-h") {
    PrintHelp();
    return kExitOk;
  }
  const std::string command = argv[1];
  if (command == "--version") {
    std::printf("Kestrel Studio %s\n", KS_VERSION);
    return kExitOk;
  }
  // Built once, on the first call that gets this far; each handler receives only the arguments
  // after the command name.
  static const std::map<std::string, std::function<int(const std::vector<std::string>&)>>
      kCommands = {{"new", RunNew},         {"info", RunInfo},   {"validate", RunValidate},
                   {"export", RunExport},   {"import", RunImport}, {"build", RunBuild},
                   {"version", RunVersion}, {"kinds", RunKinds},
                   {"run", RunRun},         {"publish", RunPublish}};
  const auto found = kCommands.find(command);
  try {
    // An unknown name is thrown as a usage error so that it takes the same path as a handler's own
    // usage errors: "kestrel-cli foo" prints the error and the hint, then exits 2.
    if (found == kCommands.end()) throw TUsageError("unknown command \"" + command + "\"");
    // Installed before the handler runs, so that messages the core raises during the command reach
    // standard error.
    ks::SetMessageSink(std::make_shared<TCliMessageSink>());
    // The arguments from argv[2] to the end are copied, so "kestrel-cli info a.kesprj" passes
    // {"a.kesprj"}.
    return found->second(std::vector<std::string>(argv + 2, argv + argc));
  } catch (const TUsageError& e) {
    // The hint line follows the error so the user knows where to find the right usage.
    PrintError(e.what());
    std::fputs("Run \"kestrel-cli --help\" for usage.\n", stderr);
    return kExitUsage;
  }
}

}  // namespace

// Every status passes through Finish, so a command that succeeded but could not deliver its output
// still exits 1.
int main(int argc, char** argv) {
  // A closed pipe is a write error like any other, not a silent death.
  std::signal(SIGPIPE, SIG_IGN);
  // So is a file-size limit: the write fails with EFBIG, and a replaced file stays as it was.
  std::signal(SIGXFSZ, SIG_IGN);
  // RunCommand is evaluated first; Finish then checks standard output once everything has been
  // written.
  return Finish(RunCommand(argc, argv));
}
