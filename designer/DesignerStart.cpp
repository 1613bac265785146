#include "designer/DesignerStart.h"

#include <QApplication>
#include <QScreen>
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
  context.IniFileName = PrepareDesignerSettingsFile(env, context.RunningExeName);
  if (!context.IniFileName.empty()) {
    const auto start = ReadDesignerStartSettings(context.IniFileName);
    context.DefaultFolder = ToUtf8(start.DefaultFolder);
    context.DefaultFile = ToUtf8(start.DefaultFile);
  }

  auto* splash = new TSplashWindow(QString::fromStdString(context.AppDef.SplashTitle));
  splash->Start();

  std::error_code ec;
  if (argc > 1 && std::filesystem::is_regular_file(argv[1], ec))
    context.ProjectFileName = std::filesystem::absolute(argv[1], ec).string();

  TQtPrompts prompts;
  prompts.SetRecentColors(&context.RecentColors);
  int result = 0;
  {
    TMainForm main(context, prompts);
    prompts.SetParent(&main);
    main.SetSplash(splash);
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
