// KestrelStudio: one executable that is the designer and, as a built copy, the player. The run
// mode comes from the program's own file name and the OriginalFilename of the version block in
// its own file: a built copy has a blanked one and plays under any name.
//
// The designer's windows are not built yet: the designer says so. The player reads the project
// appended to its own file and plays it in its windows.
#include <cstdio>
#include <filesystem>
#include <string>
#include <system_error>

#include "core/model/Context.h"
#include "core/platform/DesignerSettings.h"
#include "core/platform/Environment.h"
#include "core/platform/RunMode.h"
#include "core/platform/SystemFolders.h"
#include "core/project/ProjectFile.h"
#include "core/platform/VersionBlock.h"
#include "core/text/Utf.h"
#include "player/PlayerStart.h"

namespace {

std::string RunningExecutable(const char* argv0) {
  std::error_code ec;
  const auto path = std::filesystem::read_symlink("/proc/self/exe", ec);
  if (!ec) return path.string();
  return std::filesystem::absolute(argv0, ec).string();
}

// The designer's start without its windows: the settings file, then the project named by the
// first argument when it is an existing file, else a new project with its first form.
int RunDesigner(ks::TKsContext& context, int argc, char** argv) {
  const ks::TEnvironment& env = ks::TEnvironment::System();
  context.PersonalFolder = ks::GetSpecialFolderPath(ks::sfPersonal, env);
  context.LocalAppDataFolder = ks::GetSpecialFolderPath(ks::sfLocalAppData, env);
  context.IniFileName = ks::PrepareDesignerSettingsFile(env, context.RunningExeName);
  if (!context.IniFileName.empty()) {
    const auto start = ks::ReadDesignerStartSettings(context.IniFileName);
    context.DefaultFolder = ks::ToUtf8(start.DefaultFolder);
    context.DefaultFile = ks::ToUtf8(start.DefaultFile);
  }
  std::error_code ec;
  if (argc > 1 && std::filesystem::is_regular_file(argv[1], ec))
    context.ProjectFileName = std::filesystem::absolute(argv[1], ec).string();

  std::printf("Kestrel Studio %s\n", KS_VERSION);
  if (context.ProjectFileName.empty() || !ks::ReadProjectFile(context.ProjectFileName, context)) {
    context.ProjectFileName.clear();
    ks::ClearProject(context, true, false);
    context.ProjectIsNew = true;
    std::printf("New project: %s\n", ks::ToUtf8(context.Project.AppTitle).c_str());
  } else {
    std::printf("Project: %s\n  %s\n", ks::ToUtf8(context.Project.AppTitle).c_str(),
                context.ProjectFileName.c_str());
  }
  for (const auto& form : context.Project.Forms)
    std::printf("  form %s: %zu objects on it\n", ks::ToUtf8(form->FormName).c_str(),
                form->ObjectInfo->Objects.size());
  std::printf(
      "The designer window is not built yet.\n"
      "This program is also the player: an application built from a project is a copy of it\n"
      "with the project appended, and that copy plays the project under any file name.\n");
  return 0;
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
  return context.Run.IsDesigner ? RunDesigner(context, argc, argv)
                                : ks::RunPlayer(context, argc, argv, exe);
}
