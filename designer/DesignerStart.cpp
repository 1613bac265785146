/*
 * Starts the designer in a fixed order: the OpenGL attribute and the QApplication, then the
 * folders and the settings file, then the command line, whose edition outranks the saved one and
 * is written back. The splash window shows before the project is read. The main window's scope
 * ends before the context's hooks and project are cleared and the message sink is dropped.
 */
#include "designer/DesignerStart.h"

#include <QApplication>
#include <QScreen>
#include <cstdio>
#include <filesystem>

#include "core/platform/DesignerSettings.h"
#include "core/platform/Environment.h"
#include "core/platform/SystemFolders.h"
#include "core/project/ProjectFile.h"
#include "core/text/Utf.h"
#include "designer/MainForm.h"
#include "designer/Prompts.h"
#include "designer/SplashWindow.h"
#include "objects/Fonts.h"
#include "player/MessageBoxes.h"

namespace ks {

// Each "--edition" form sets Edition, and the last one given wins. Any other argument is taken as
// the project file, but only the first one counts. An unknown value leaves Edition empty and sets
// Error, and a later valid edition does not clear that Error.
TDesignerArguments ParseDesignerArguments(int argc, char** argv) {
  TDesignerArguments result;
  for (int i = 1; i < argc; ++i) {
    const std::string_view arg = argv[i];
    std::string_view value;
    // The next argument is the value whatever it looks like, so "--edition --x" takes "--x" and
    // fails as unknown.
    if (arg == "--edition" && i + 1 < argc) {
      value = argv[++i];
    } else if (arg.starts_with("--edition=")) {
      // 10 is the length of "--edition=", so "--edition=full" gives "full".
      value = arg.substr(10);
    } else if (arg == "--edition") {
      result.Error = "--edition needs a value: cdmenu or full";
      continue;
    } else {
      if (result.ProjectFile.empty()) result.ProjectFile = std::string(arg);
      continue;
    }
    result.Edition = ParseEdition(value);
    if (!result.Edition)
      result.Error = "unknown edition \"" + std::string(value) + "\": cdmenu or full";
  }
  return result;
}

int RunDesigner(TKsContext& context, int argc, char** argv) {
  // The web module's engine (a preview of a form with a web browser) shares the graphics contexts.
  QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
  QApplication app(argc, argv);
  QApplication::setApplicationName(QString::fromStdString(context.AppDef.AppTitle));
  InstallFontAliases();
  SetMessageSink(std::make_shared<TQtMessageSink>());

  const TEnvironment& env = TEnvironment::System();
  context.PersonalFolder = GetSpecialFolderPath(sfPersonal, env);
  context.LocalAppDataFolder = GetSpecialFolderPath(sfLocalAppData, env);
  // An empty name means no settings file: the saved start settings are skipped, and the edition
  // stays CD-menu unless the command line gives one.
  context.IniFileName = PrepareDesignerSettingsFile(env, context.RunningExeName);
  const TDesignerArguments arguments = ParseDesignerArguments(argc, argv);
  TEdition edition = TEdition::CDMenu;
  if (!context.IniFileName.empty()) {
    const auto start = ReadDesignerStartSettings(context.IniFileName);
    context.DefaultFolder = ToUtf8(start.DefaultFolder);
    context.DefaultFile = ToUtf8(start.DefaultFile);
    edition = ParseEdition(ToUtf8(start.Edition)).value_or(TEdition::CDMenu);
  }
  if (!arguments.Error.empty()) std::fprintf(stderr, "%s\n", arguments.Error.c_str());
  // An edition given on the command line is also the one of later starts.
  if (arguments.Edition) {
    edition = *arguments.Edition;
    WriteDesignerEdition(context.IniFileName, FromUtf8(EditionName(edition)));
  }
  ApplyEdition(context.AppDef, edition);

  auto* splash = new TSplashWindow(QString::fromStdString(context.AppDef.SplashTitle));
  splash->Start();

  std::error_code ec;
  // Only an existing regular file is taken. The error_code overloads keep a missing or unreadable
  // path from throwing; ProjectFileName is then left empty.
  if (!arguments.ProjectFile.empty() && std::filesystem::is_regular_file(arguments.ProjectFile, ec))
    context.ProjectFileName = std::filesystem::absolute(arguments.ProjectFile, ec).string();

  TQtPrompts prompts;
  prompts.SetRecentColors(&context.RecentColors);
  int result = 0;
  {
    TMainForm main(context, prompts);
    prompts.SetParent(&main);
    main.SetSplash(splash);
    // A project that is missing or fails to read falls back to a cleared new project, with its
    // file name emptied.
    if (context.ProjectFileName.empty() || !ReadProjectFile(context.ProjectFileName, context)) {
      context.ProjectFileName.clear();
      ClearProject(context, true, false);
      context.ProjectIsNew = true;
    } else {
      context.ProjectIsNew = false;
    }
    main.ProjectLoaded();
    // Sized to the screen's work area, then maximised (where a window manager does that).
    if (const QScreen* screen = QGuiApplication::primaryScreen())
      main.setGeometry(screen->availableGeometry());
    main.showMaximized();
    result = QApplication::exec();
  }
  context.Hooks = {};
  ClearProject(context, false, false);
  SetMessageSink(nullptr);
  return result;
}

}  // namespace ks
