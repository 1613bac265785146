// KestrelStudio: one executable that is the designer and, as a built copy, the player. The run
// mode comes from the program's own file name and the OriginalFilename of the version block in
// its own file: a built copy has a blanked one and plays under any name.
//
// The designer opens its main window on the project named by the first argument (or a new one);
// the player reads the project appended to its own file and plays it in its windows.
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>

#include "core/model/Context.h"
#include "core/platform/RunMode.h"
#include "core/platform/VersionBlock.h"
#include "core/text/Utf.h"
#include "designer/DesignerStart.h"
#include "player/PlayerStart.h"

namespace {

std::string RunningExecutable(const char* argv0) {
  std::error_code ec;
  const auto path = std::filesystem::read_symlink("/proc/self/exe", ec);
  if (!ec) return path.string();
  return std::filesystem::absolute(argv0, ec).string();
}

}  // namespace

int main(int argc, char** argv) {
  ks::TKsContext context;
  const std::string exe = RunningExecutable(argv[0]);
  const std::filesystem::path path(exe);
  context.AppDir = path.parent_path().string();
  context.RunningExeName = path.filename().string();
  const std::string original = ks::ToUtf8(ks::GetOriginalFilename(exe));
  context.Run.IsDesigner = ks::DecideIsDesigner(context.RunningExeName, original,
                                                context.AppDef.ExeFileName,
                                                context.AppDef.OriginalFilename);
  // For scripts and tests that check how a copy of the program will start, without starting it:
  // with KESTREL_PRINT_RUN_MODE set, the program prints "designer" or "player" and ends. (An
  // environment variable, since a built application's arguments belong to its actions.)
  if (std::getenv("KESTREL_PRINT_RUN_MODE")) {
    std::printf("%s\n", context.Run.IsDesigner ? "designer" : "player");
    return 0;
  }
  return context.Run.IsDesigner ? ks::RunDesigner(context, argc, argv)
                                : ks::RunPlayer(context, argc, argv, exe);
}
