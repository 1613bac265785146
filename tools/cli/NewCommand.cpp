// kestrel-cli new: a new project file with its first form.
#include <sys/stat.h>

#include "core/project/ProjectFile.h"
#include "core/text/Utf.h"
#include "tools/cli/Cli.h"

namespace ks::cli {

int RunNew(const std::vector<std::string>& args) {
  // New takes no positional argument; -o and --title take a value, while --web and --force are
  // flags.
  const TArgs a = ParseArgs("new", args, 0, {"-o", "--title"}, {"--web", "--force"});
  if (!a.Has("-o")) throw TUsageError("new: -o FILE.kesprj is required");
  const std::string out = a.Get("-o");
  // With no inputs, this checks only that anything already at the path is a regular file. Whether
  // it exists at all is decided next.
  if (!CheckOutputPath(out, {})) return kExitFailed;
  struct stat st {};
  // Without --force, any entry that stat can see stops the command. With --force, the file is
  // replaced by SaveProject.
  if (!a.Flag("--force") && ::stat(out.c_str(), &st) == 0) {
    PrintError("\"" + out + "\" exists; give --force to replace it");
    return kExitFailed;
  }
  auto context = NewContext();
  ClearProject(*context, /*createFirstForm=*/true, a.Flag("--web"));
  if (a.Has("--title")) context->Project.AppTitle = FromUtf8(a.Get("--title"));
  // A failed save gives kExitFailed; nothing is printed here.
  return SaveProject(*context, out) ? kExitOk : kExitFailed;
}

}  // namespace ks::cli
