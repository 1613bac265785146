// The designer's editions: the command line that chooses one, the full edition's palette, menu
// and New Project, and the Tools menu item that keeps the choice for the next start.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QTimer>
#include <QToolBar>

#include "core/platform/DesignerSettings.h"
#include "core/platform/IniFile.h"
#include "designer/DesignerStart.h"
#include "designer/NewProjectDialog.h"
#include "designer/shell_fixture.h"

namespace ks {
namespace {

TEST(DesignerArguments, TheEditionOptionAndTheProjectFile) {
  const struct {
    std::vector<const char*> Args;
    const char* Project;
    std::optional<TEdition> Edition;
    bool Error;
  } cases[] = {
      {{"KestrelStudio"}, "", std::nullopt, false},
      {{"KestrelStudio", "menu.kesprj"}, "menu.kesprj", std::nullopt, false},
      {{"KestrelStudio", "--edition", "full", "menu.kesprj"}, "menu.kesprj", TEdition::Full, false},
      {{"KestrelStudio", "menu.kesprj", "--edition=CDMenu"}, "menu.kesprj", TEdition::CDMenu, false},
      {{"KestrelStudio", "--edition", "gold"}, "", std::nullopt, true},
      {{"KestrelStudio", "--edition"}, "", std::nullopt, true},
  };
  for (const auto& c : cases) {
    std::vector<char*> argv;
    for (const char* a : c.Args) argv.push_back(const_cast<char*>(a));
    const TDesignerArguments parsed = ParseDesignerArguments(static_cast<int>(argv.size()), argv.data());
    SCOPED_TRACE(c.Args.back());
    EXPECT_EQ(parsed.ProjectFile, c.Project);
    EXPECT_EQ(parsed.Edition, c.Edition);
    EXPECT_EQ(!parsed.Error.empty(), c.Error);
  }
}

class FullEdition : public test::ShellFixture {
 protected:
  FullEdition() {
    ApplyEdition(context.AppDef, TEdition::Full);
    Open();
  }
  bool PaletteShows(const char* hint) const {
    for (QAction* a : main->Palette()->actions())
      if (a->text() == QLatin1String(hint)) return a->isVisible();
    return false;
  }
};

TEST_F(FullEdition, OffersTheDatabaseSideAndWebProjectsAndKeepsTheChoiceForTheNextStart) {
  EXPECT_TRUE(PaletteShows("Add DBGrid (Database Data)"));
  ASSERT_NE(main->Action(QStringLiteral("Database...")), nullptr);
  EXPECT_TRUE(main->Action(QStringLiteral("Database..."))->isVisible());
  // New Project asks for the application type: a web application can be made.
  QTimer::singleShot(0, [] {
    auto* dialog = qobject_cast<TSelectAppTypeDialog*>(QApplication::activeModalWidget());
    ASSERT_NE(dialog, nullptr);
    dialog->Choose(1);
  });
  ASSERT_TRUE(main->NewProject());
  EXPECT_EQ(context.Project.ApplicationType, atWebStandAlone);

  // Tools: unchecking the full edition keeps the CD-menu edition for the next start.
  QAction* full = main->Action(QStringLiteral("Full Edition (Databases, Reports, Web)"));
  ASSERT_NE(full, nullptr);
  EXPECT_TRUE(full->isChecked());
  full->trigger();
  EXPECT_EQ(ReadDesignerStartSettings(context.IniFileName).Edition, u"cdmenu");
  EXPECT_TRUE(prompts.Asked.back().startsWith(QStringLiteral("Edition: The CD-menu edition")));
  full->trigger();
  EXPECT_EQ(ReadDesignerStartSettings(context.IniFileName).Edition, u"full");
  // This run keeps its edition.
  EXPECT_TRUE(context.AppDef.DBAndRep);
}

}  // namespace
}  // namespace ks
