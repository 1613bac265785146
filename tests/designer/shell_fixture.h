#pragma once
// The designer's main window over a fresh project in a temporary folder, on Qt's offscreen
// platform, with scripted answers to its questions and its settings file in that folder.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QTemporaryDir>
#include <memory>

#include "designer/MainForm.h"
#include "objects/Fonts.h"
#include "support/QtApp.h"

namespace ks::test {

class ShellFixture : public ::testing::Test {
 protected:
  ShellFixture() {
    EnsureQtApp();
    static const bool fonts = (InstallFontAliases(), true);
    (void)fonts;
    QApplication::setQuitOnLastWindowClosed(false);
    QDir().mkpath(Home());
    context.Run.IsDesigner = true;
    context.PersonalFolder = Home().toStdString();
    context.IniFileName = (dir.path() + QStringLiteral("/KestrelStudio.ini")).toStdString();
    Open();
  }

  // A fresh window over a fresh project, as at start.
  void Open() {
    main = std::make_unique<TMainForm>(context, prompts);
#ifdef KS_STUDIO_EXE
    main->SetPlayerPath(KS_STUDIO_EXE);
#endif
    ClearProject(context, true, false);
    context.ProjectIsNew = true;
    main->ProjectLoaded();
  }

  QString Home() const { return dir.path() + QStringLiteral("/home"); }
  // A folder below the temporary one, made when missing.
  QString Folder(const QString& name) {
    const QString path = dir.path() + QLatin1Char('/') + name;
    QDir().mkpath(path);
    return path;
  }

  QTemporaryDir dir;
  TKsContext context;
  TScriptedPrompts prompts;
  std::unique_ptr<TMainForm> main;
};

}  // namespace ks::test
