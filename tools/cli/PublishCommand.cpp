// kestrel-cli publish: what the designer's Publish Project does, without windows: the build into
// the project folder, the autorun files, then the copy of the folder to a target folder or its
// ISO image.
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>

#include "core/project/Executable.h"
#include "core/text/Utf.h"
#include "publish/AutorunFiles.h"
#include "publish/FolderPublish.h"
#include "publish/IsoLayout.h"
#include "publish/IsoWriter.h"
#include "tools/cli/Cli.h"

namespace ks::cli {
namespace {

namespace fs = std::filesystem;

// The program the applications play on: KestrelStudio beside this tool, or where the build tree
// puts it.
std::string DefaultPlayer() {
  // The error_code overloads keep this from throwing. When /proc/self/exe cannot be read, the
  // result is empty, and RunPublish turns that into a usage error asking for --player.
  std::error_code ec;
  const fs::path self = fs::read_symlink("/proc/self/exe", ec);
  if (ec) return {};
  // The file beside the tool wins. Otherwise app/KestrelStudio is tried one folder above the
  // tool's folder, so a tool in build/cli looks for build/app/KestrelStudio.
  for (const fs::path& candidate : {self.parent_path() / "KestrelStudio",
                                    self.parent_path().parent_path() / "app" / "KestrelStudio"})
    if (fs::is_regular_file(candidate, ec)) return candidate.string();
  return {};
}

// The project folder's image, without the project file (nor the image itself when it is saved
// inside the folder), into `iso`; the engine's lines go to standard output.
int PublishIso(const std::string& folder, const std::string& projectFile, const std::string& iso) {
  const publish::TLogSink log = [](const publish::TLogLine& line) {
    std::printf("%s\n", line.text.c_str());
  };
  std::string error;
  // The project file and the image's absolute path are left out, so an image saved inside the
  // folder is not packed into itself. The label comes from the folder's autorun values.
  publish::TLayoutRequest request{folder, {projectFile, fs::absolute(iso).string()},
                                  ToUtf8(ReadAutorun(folder).Label)};
  const auto layout = publish::TIsoLayout::Build(request, log, error);
  if (!layout) {
    PrintError("publish: " + error);
    return kExitFailed;
  }
  if (!publish::WriteIsoFile(*layout, iso, log, {}, error)) {
    PrintError("publish: " + error);
    return kExitFailed;
  }
  // Refused items fail the command only after the image has been written, so the file is left in
  // place with a failed exit code.
  if (!layout->Refused().empty()) {
    PrintError("publish: " + std::to_string(layout->Refused().size()) +
               " items were not added to the image");
    return kExitFailed;
  }
  std::printf("Published %d files in %d folders to %s\n", layout->Files(), layout->Folders(),
              iso.c_str());
  return kExitOk;
}

}  // namespace

int RunPublish(const std::vector<std::string>& args) {
  const TArgs a = ParseArgs("publish", args, 1, {"--folder", "--iso", "--player", "--label"});
  // Exactly one of the two is allowed: giving both, or neither, is a usage error.
  if (a.Has("--folder") == a.Has("--iso"))
    throw TUsageError("publish: give either --folder DIR or --iso FILE");
  const std::string player = a.Has("--player") ? a.Get("--player") : DefaultPlayer();
  // This check comes before any project is opened, so a missing player ends the run as a usage
  // error.
  if (player.empty())
    throw TUsageError("publish: no KestrelStudio beside kestrel-cli; give --player EXE");
  auto context = NewContext();
  if (!OpenProject(a.Positional[0], *context)) return kExitFailed;
  // An empty ProjectFileName means OpenProject read the project from a built executable, which has
  // no project folder to publish.
  if (context->ProjectFileName.empty()) {
    PrintError("publish: a built application cannot be published; give its project file");
    return kExitFailed;
  }
  if (!IsValidAppFileName(context->Project.AppFileName)) {
    PrintError("publish: File Name: Invalid file name! (\"" +
               ToUtf8(context->Project.AppFileName) + "\")");
    return kExitFailed;
  }
  // Validation comes before anything is written (label, build, autorun files), so a project that
  // does not read leaves its folder as it was.
  if (!ValidateForms(*context)) {
    PrintError("publish: the project does not read whole; nothing was published");
    return kExitFailed;
  }
  const std::string target = a.Get("--folder");
  const std::string folder = fs::path(context->ProjectFileName).parent_path().string();
  const std::string iso = a.Get("--iso");
  // The image may not overwrite the project file or the player. The target-folder check below is
  // skipped for an image, because the switch goes straight to Ok.
  if (!iso.empty() && !CheckOutputPath(iso, {a.Positional[0], player})) return kExitFailed;
  switch (iso.empty() ? CheckPublishTarget(folder, target) : TPublishTargetCheck::Ok) {
    case TPublishTargetCheck::Missing:
      PrintError("publish: the target folder \"" + target + "\" can not be found");
      return kExitFailed;
    case TPublishTargetCheck::InsideProject:
      PrintError("publish: Selected folder can not be in the current project folder.");
      return kExitFailed;
    case TPublishTargetCheck::Ok:
      break;
  }
  // The label is written before the build, and PublishIso reads it back through ReadAutorun for
  // the image's label.
  if (a.Has("--label") && !WriteAutorunValue(folder, u"label", FromUtf8(a.Get("--label")))) {
    PrintError("publish: autorun.inf in \"" + folder + "\" could not be written");
    return kExitFailed;
  }
  const std::string built = BuiltFileName(*context);
  bool openWritten = false;
  // BuildExecutable sets openWritten. The CD menu is asked for in the start files only when that
  // is true and AppDef.CDMenu is also set.
  if (!BuildExecutable(*context, player, built, {}, &openWritten)) return kExitFailed;
  std::printf("Built %s\n", built.c_str());
  const std::string program = fs::path(built).filename().string();
  if (!WriteMediumStartFiles(folder, program, openWritten && context->AppDef.CDMenu)) {
    PrintError("publish: the autorun files in \"" + folder +
               "\" could not be written: " + std::strerror(errno));
    return kExitFailed;
  }
  const std::string projectFile = fs::path(context->ProjectFileName).filename().string();
  // Image mode ends here. Folder mode copies the project folder, without the project file, to the
  // target.
  if (!iso.empty()) return PublishIso(folder, projectFile, iso);
  const TFolderPublishResult result = PublishToFolder(folder, projectFile, target);
  // The target is not rolled back, so the printed count tells how far the copy got.
  if (!result.Ok) {
    PrintError("publish: \"" + result.FailedPath + "\": " + std::strerror(result.Errno) +
               " (" + std::to_string(result.Files) + " files were copied before)");
    return kExitFailed;
  }
  // Skipped entries are listed, but they do not fail the command.
  for (const std::string& skipped : result.Skipped)
    std::printf("Not copied (a link to a folder or a special file): %s\n", skipped.c_str());
  std::printf("Published %llu files (%llu bytes) to %s\n",
              static_cast<unsigned long long>(result.Files),
              static_cast<unsigned long long>(result.Bytes), target.c_str());
  return kExitOk;
}

}  // namespace ks::cli
