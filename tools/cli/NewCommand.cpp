// kestrel-cli new: a new project file with its first form.
#include "core/project/ProjectFile.h"
#include "core/text/Utf.h"
#include "tools/cli/Cli.h"

namespace ks::cli {

int RunNew(const std::vector<std::string>& args) {
  const TArgs a = ParseArgs("new", args, 0, {"-o", "--title"}, {"--web"});
  if (!a.Has("-o")) throw TUsageError("new: -o FILE.kesprj is required");
  auto context = NewContext();
  ClearProject(*context, /*createFirstForm=*/true, a.Flag("--web"));
  if (a.Has("--title")) context->Project.AppTitle = FromUtf8(a.Get("--title"));
  return SaveProject(*context, a.Get("-o")) ? kExitOk : kExitFailed;
}

}  // namespace ks::cli
