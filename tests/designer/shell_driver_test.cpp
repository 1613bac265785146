// The designer's main window driven as a user would, with scripted answers to its questions, on
// Qt's offscreen platform: new CD-menu projects, the form commands with the tree following,
// saving and reopening, the settings file, building and the save-changes question.
#include <gtest/gtest.h>

#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QListWidget>
#include <QProcess>
#include <QTest>
#include <QTimer>
#include <QDateTime>
#include <QElapsedTimer>
#include <functional>
#include <QDir>
#include <QPushButton>
#include <QRadioButton>
#include <QTreeWidget>

#include "core/platform/IniFile.h"
#include "core/project/ProjectFile.h"
#include "designer/MainForm.h"
#include "designer/NewProjectDialog.h"
#include "designer/PublishDialog.h"
#include "designer/ProjectTree.h"
#include "designer/shell_fixture.h"
#include "DialogScript.h"

namespace ks {
namespace {

// Returns an empty array when the file cannot be opened. A missing file then makes comparisons
// fail instead of throwing, and tests that need real content also check that it is not empty.
QByteArray ReadAll(const QString& path) {
  QFile f(path);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Answers the next new-project dialog with the given fields and OK.
void AnswerNewProjectDialog(const QString& folder, const QString& file, const QString& title) {
  // The zero-delay timer fires only when events are processed again, and that happens inside the
  // modal loop of the dialog that NewProject opens. The answer therefore has to be scheduled
  // before the command is called. ASSERT_NE ends only this lambda, not the test.
  QTimer::singleShot(0, [=] {
    auto* dialog = qobject_cast<TNewProjectDialog*>(QApplication::activeModalWidget());
    ASSERT_NE(dialog, nullptr);
    dialog->findChild<QLineEdit*>(QStringLiteral("ProjectFolder"))->setText(folder);
    dialog->findChild<QLineEdit*>(QStringLiteral("FileName"))->setText(file);
    dialog->findChild<QLineEdit*>(QStringLiteral("Title"))->setText(title);
    // TryAccept leaves the dialog open when a field is refused. Rejecting it in that case lets the
    // modal loop return, so NewProject reports false instead of waiting forever.
    dialog->TryAccept();
    if (dialog->isVisible()) dialog->reject();
  });
}

class ShellDriver : public test::ShellFixture {
 protected:
  // The file name is always "cdmenu". The answer is queued first, then the command that shows the
  // dialog runs and consumes it.
  bool NewProject(const QString& folder, const QString& title = QStringLiteral("Demo Disc")) {
    AnswerNewProjectDialog(folder, QStringLiteral("cdmenu"), title);
    return main->NewProject();
  }

  // Reads the children of the first top-level tree item, which is the project node. These are the
  // captions the user sees, including marks such as "[Main]". It needs a project to be loaded.
  std::vector<QString> FormTexts() const {
    QTreeWidgetItem* project = main->Tree()->topLevelItem(0);
    std::vector<QString> texts;
    for (int i = 0; i < project->childCount(); ++i) texts.push_back(project->child(i)->text(0));
    return texts;
  }

  // Names taken from the project model rather than the tree. Tests compare this with FormTexts to
  // check that the two agree.
  std::vector<std::u16string> FormNames() const {
    std::vector<std::u16string> names;
    for (const auto& f : context.Project.Forms) names.push_back(f->FormName);
    return names;
  }

};

TEST_F(ShellDriver, NewCDMenuProjectIsAFolderWithItsAutorunProjectFile) {
  const QString folder = Folder(QStringLiteral("disc"));
  ASSERT_TRUE(NewProject(folder));
  const QString file = folder + QStringLiteral("/autorun.kesprj");
  EXPECT_EQ(QString::fromStdString(context.ProjectFileName), file);
  EXPECT_TRUE(QFileInfo(file).isFile());
  EXPECT_EQ(context.Project.AppTitle, u"Demo Disc");
  EXPECT_EQ(context.Project.AppFileName, u"cdmenu");
  EXPECT_FALSE(main->ProjectEditChanged());
  EXPECT_EQ(main->Tree()->topLevelItem(0)->text(0), QStringLiteral("Demo Disc [Project]"));
  EXPECT_EQ(FormTexts(), std::vector<QString>{QStringLiteral("Form1 [Main]")});
  // The status bar shows the project folder, not the project file.
  EXPECT_EQ(main->StatusText(), folder);
  EXPECT_EQ(PeekProjectFile(file.toStdString()), 0);
  // The folder is remembered as the default one.
  EXPECT_EQ(TIniFile(context.IniFileName).ReadString(u"START", u"DEFAULTFOLDER", u""),
            folder.toStdU16String());
}

TEST_F(ShellDriver, NewProjectDialogRefusesBadFoldersAndFileNames) {
  struct Case {
    QString folder, file;
    TCDMenuField field;
    QString text;
  };
  const QString good = Folder(QStringLiteral("ok"));
  // The cases are: a blank folder, a folder that does not exist, a blank file name, file names
  // containing ':' and '|', and one good pair. Each bad case names the field at fault and its
  // message. The good pair returns None with empty text.
  const Case cases[] = {
      {QStringLiteral("  "), QStringLiteral("autorun"), TCDMenuField::Folder,
       QStringLiteral("Invalid folder name!")},
      {good + QStringLiteral("/missing"), QStringLiteral("autorun"), TCDMenuField::Folder,
       QStringLiteral("The folder can not be found!")},
      {good, QStringLiteral(" "), TCDMenuField::FileName, QStringLiteral("Invalid file name!")},
      {good, QStringLiteral("a:b"), TCDMenuField::FileName, QStringLiteral("Invalid file name!")},
      {good, QStringLiteral("a|b"), TCDMenuField::FileName, QStringLiteral("Invalid file name!")},
      {good, QStringLiteral("menu"), TCDMenuField::None, {}},
  };
  for (const Case& c : cases) {
    // The check runs on its own, without any dialog. The title "T" is the same in every case and
    // is not being tested.
    const TCDMenuCheck check = CheckCDMenuProjectSettings({c.folder, c.file, QStringLiteral("T")});
    EXPECT_EQ(check.Field, c.field) << c.folder.toStdString() << " " << c.file.toStdString();
    EXPECT_EQ(check.Text, c.text);
  }
}

TEST_F(ShellDriver, SelectingAFolderWithAProjectAsksBeforeTakingIt) {
  const QString taken = Folder(QStringLiteral("taken"));
  ASSERT_TRUE(NewProject(taken));
  TNewProjectDialog dialog(prompts, context.AppDef, context.PersonalFolder);
  auto* folder = dialog.findChild<QLineEdit*>(QStringLiteral("ProjectFolder"));
  folder->setText(QStringLiteral("/before"));
  // Each SelectFolder takes one picked folder and one answer. The first run picks the taken folder
  // and answers No, so the field keeps "/before". The second picks it again and answers Yes.
  prompts.FileNames = {taken, taken};
  prompts.Answers = {TMessageAnswer::No, TMessageAnswer::Yes};
  dialog.SelectFolder();
  EXPECT_EQ(folder->text(), QStringLiteral("/before"));
  dialog.SelectFolder();
  EXPECT_EQ(folder->text(), taken);
  EXPECT_EQ(prompts.Asked.back(), QStringLiteral("Project File: Project file exists. Overwrite?"));
}

TEST_F(ShellDriver, FormCommandsKeepTheTreeInStep) {
  ASSERT_TRUE(NewProject(Folder(QStringLiteral("forms"))));
  ASSERT_TRUE(main->AddForm());
  ASSERT_TRUE(main->AddForm());
  EXPECT_EQ(FormNames(), (std::vector<std::u16string>{u"Form1", u"Form2", u"Form3"}));
  // AddForm switches editing to the new form, so after two additions the third form (index 2) is
  // the one being edited.
  EXPECT_EQ(main->EditedFormIndex(), 2);
  EXPECT_TRUE(main->ProjectEditChanged());

  // Move Form3 up to the top: the main mark follows the first place.
  ASSERT_TRUE(main->SelectForm(2));
  // MoveForm(-1) moves the edited form up one place: Form3 goes from index 2 to 1, then from 1 to
  // 0.
  EXPECT_TRUE(main->MoveForm(-1));
  EXPECT_TRUE(main->MoveForm(-1));
  EXPECT_FALSE(main->MoveForm(-1));  // the first form cannot move up
  EXPECT_EQ(FormTexts(), (std::vector<QString>{QStringLiteral("Form3 [Main]"),
                                               QStringLiteral("Form1"), QStringLiteral("Form2")}));

  // Duplicate the edited form: the copy takes the first free name.
  ASSERT_TRUE(main->DuplicateForm());
  // The copy is appended at the end and becomes the edited form (index 3). Form1 to Form3 are
  // taken, so the copy is named Form4.
  EXPECT_EQ(FormNames(), (std::vector<std::u16string>{u"Form3", u"Form1", u"Form2", u"Form4"}));
  EXPECT_EQ(main->EditedFormIndex(), 3);

  // Delete the first form after the question (No keeps it).
  ASSERT_TRUE(main->SelectForm(0));
  // Each question consumes one queued answer. No leaves every form in place, and DeleteForm
  // returns false.
  prompts.Answers = {TMessageAnswer::No};
  EXPECT_FALSE(main->DeleteForm());
  prompts.Answers = {TMessageAnswer::Yes};
  ASSERT_TRUE(main->DeleteForm());
  EXPECT_EQ(prompts.Asked.back(), QStringLiteral("Delete form: Delete current form, continue?"));
  // With Form3 deleted, Form1 is now first and takes the main mark.
  EXPECT_EQ(FormTexts(), (std::vector<QString>{QStringLiteral("Form1 [Main]"),
                                               QStringLiteral("Form2"), QStringLiteral("Form4")}));
  // A freed name is taken again by the next form.
  ASSERT_TRUE(main->AddForm());
  // Form1, Form2 and Form4 remain, so 3 is the lowest free number.
  EXPECT_EQ(context.Project.Forms.back()->FormName, u"Form3");
}

TEST_F(ShellDriver, FormNamesAreTheFirstFreeNumberWithoutALimit) {
  struct Case {
    std::vector<std::u16string> existing;
    std::u16string expected;
  };
  std::vector<std::u16string> many;
  // Form1 through Form10001 are all taken, so the expected name is Form10002.
  for (int n = 1; n <= 10001; ++n) many.push_back(u"Form" + QString::number(n).toStdU16String());
  const Case cases[] = {
      {{}, u"Form1"},
      {{u"Form1", u"Form2", u"Form3"}, u"Form4"},
      {{u"Form1", u"Form3"}, u"Form2"},
      {{u"form1", u"Form 1"}, u"Form1"},  // exact comparison
      {many, u"Form10002"},                // past ten thousand forms, still a new name
  };
  for (const Case& c : cases) {
    TKestrelProject project;
    for (const auto& name : c.existing) {
      project.Forms.push_back(std::make_unique<TFormData>());
      project.Forms.back()->FormName = name;
    }
    // The count of existing names is printed so a failing case can be identified.
    EXPECT_EQ(NextFormName(project), c.expected) << c.existing.size();
  }
}

TEST_F(ShellDriver, NamesMayNotBeEmptyOrDottedButMayRepeat) {
  ASSERT_TRUE(NewProject(Folder(QStringLiteral("names"))));
  ASSERT_TRUE(main->AddForm());
  struct Case {
    std::u16string name;
    bool accepted;
  };
  const Case cases[] = {{u"", false}, {u"A.B", false}, {u".", false},
                        {u"Menu", true}, {u"Form1", true}};
  for (const Case& c : cases) {
    // Always renames the second form. A refused name leaves its previous name in place, so after
    // "Menu" and then "Form1" it ends up with the same name as the first form.
    EXPECT_EQ(main->RenameForm(1, c.name), c.accepted) << QString::fromStdU16String(c.name).toStdString();
    EXPECT_EQ(ValidDesignName(c.name), c.accepted);
  }
  EXPECT_EQ(FormNames(), (std::vector<std::u16string>{u"Form1", u"Form1"}));
}

TEST_F(ShellDriver, SavedProjectReopensTheSameAndUnchangedSavesAreIdentical) {
  const QString folder = Folder(QStringLiteral("reopen"));
  ASSERT_TRUE(NewProject(folder, QStringLiteral("Reopened")));
  ASSERT_TRUE(main->AddForm());
  ASSERT_TRUE(main->AddForm());
  ASSERT_TRUE(main->Save());
  const QString file = QString::fromStdString(context.ProjectFileName);
  // The bytes of the first save become the reference. The two later saves, one with nothing
  // changed and one forced by MarkProjectChanged, must match it exactly.
  const QByteArray first = ReadAll(file);
  ASSERT_FALSE(first.isEmpty());
  EXPECT_FALSE(main->ProjectEditChanged());
  // Nothing changed: nothing is written; a save forced by a project change writes the same.
  ASSERT_TRUE(main->Save());
  EXPECT_EQ(ReadAll(file), first);
  main->MarkProjectChanged(true);
  ASSERT_TRUE(main->Save());
  EXPECT_EQ(ReadAll(file), first);

  // The window is destroyed and the context cleared before a fresh window opens the file, so
  // everything checked afterwards comes from disk.
  main->close();
  main.reset();
  ClearProject(context, false, false);
  Open();
  ASSERT_TRUE(main->OpenProject(file));
  EXPECT_EQ(context.Project.AppTitle, u"Reopened");
  EXPECT_EQ(FormNames(), (std::vector<std::u16string>{u"Form1", u"Form2", u"Form3"}));
  EXPECT_EQ(FormTexts().front(), QStringLiteral("Form1 [Main]"));
  EXPECT_EQ(main->EditedFormIndex(), 0);
  // Switching forms loads each from the file.
  EXPECT_TRUE(main->SelectForm(2));
  EXPECT_EQ(main->EditedForm().windowTitle(), QStringLiteral("Form3"));
  EXPECT_FALSE(main->ProjectEditChanged());
}

TEST_F(ShellDriver, OpenReopenAndTheFirstTickFindTheirFolders) {
  const QString a = Folder(QStringLiteral("first"));
  const QString b = Folder(QStringLiteral("second"));
  ASSERT_TRUE(NewProject(a, QStringLiteral("First")));
  ASSERT_TRUE(NewProject(b, QStringLiteral("Second")));

  // Open picks a folder; its project opens.
  prompts.FileNames = {a};
  // The open command's folder picker takes the queued folder a, and the project found there is
  // opened.
  ASSERT_TRUE(main->OpenProjectCommand());
  EXPECT_EQ(context.Project.AppTitle, u"First");
  // Reopen takes an entry of the recent list: 0 is the newest.
  ASSERT_TRUE(main->Reopen(0));
  EXPECT_EQ(context.Project.AppTitle, u"Second");
  EXPECT_FALSE(main->Reopen(5));  // an empty entry

  // A folder without a project: asked, and Yes starts one there.
  const QString empty = Folder(QStringLiteral("empty"));
  // One folder is queued for each OpenProjectCommand call. The first call answers No to the create
  // question, so the command fails and no file is written.
  prompts.FileNames = {empty, empty};
  prompts.Answers = {TMessageAnswer::No};
  EXPECT_FALSE(main->OpenProjectCommand());
  EXPECT_EQ(prompts.Asked.back(),
            QStringLiteral("Information: Project file does not exist. Create a new project?"));
  prompts.Answers = {TMessageAnswer::Yes};
  ASSERT_TRUE(main->OpenProjectCommand());
  EXPECT_TRUE(QFileInfo(empty + QStringLiteral("/autorun.kesprj")).isFile());

  // At start without a project: the default folder's project, else a new one in the CDROM
  // folder below the projects folder.
  context.ProjectFileName.clear();
  context.DefaultFolder = a.toStdString();
  main->FirstTick();
  EXPECT_EQ(context.Project.AppTitle, u"First");
  context.ProjectFileName.clear();
  context.DefaultFolder.clear();
  main->FirstTick();
  // Home comes from the fixture. With no default folder, the new project is made in the CDROM
  // folder under "Kestrel Studio Projects" in the home folder.
  const QString cdrom = Home() + QStringLiteral("/Kestrel Studio Projects/CDROM");
  EXPECT_EQ(QString::fromStdString(context.ProjectFileName),
            cdrom + QStringLiteral("/autorun.kesprj"));
  EXPECT_TRUE(QFileInfo(cdrom + QStringLiteral("/autorun.kesprj")).isFile());
}

TEST_F(ShellDriver, FirstTickAsksBeforeStartingAProjectInAPickedFolder) {
  // The projects folder cannot be made (a file stands where it would be): the user picks one.
  QFile blocker(Folder(QStringLiteral("x")) + QStringLiteral("/file"));
  ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
  blocker.close();
  context.PersonalFolder = blocker.fileName().toStdString();
  const QString picked = Folder(QStringLiteral("picked"));
  const QString file = picked + QStringLiteral("/autorun.kesprj");
  // Shown first, so the check below can see that answering No hides the window.
  main->show();

  context.ProjectFileName.clear();
  context.DefaultFolder.clear();
  // "The default project folder does not exist." is answered with OK, then the question.
  prompts.FileNames = {picked};
  // Answers are taken in order: Ok for the notice, then No for the create question.
  prompts.Answers = {TMessageAnswer::Ok, TMessageAnswer::No};
  main->FirstTick();
  EXPECT_EQ(prompts.Asked.back(), QStringLiteral("Information: Project file does not exist (") +
                                      file + QStringLiteral("). Create a new project?"));
  EXPECT_FALSE(QFileInfo(file).exists());
  EXPECT_FALSE(main->isVisible());  // No closes the window

  // The same path again, this time with Yes. The project file is created in the picked folder, and
  // that folder becomes the default folder.
  main->show();
  prompts.FileNames = {picked};
  prompts.Answers = {TMessageAnswer::Ok, TMessageAnswer::Yes};
  main->FirstTick();
  EXPECT_TRUE(QFileInfo(file).isFile());
  EXPECT_EQ(QString::fromStdString(context.ProjectFileName), file);
  EXPECT_EQ(QString::fromStdString(context.DefaultFolder), picked);
}

TEST_F(ShellDriver, SettingsFileHoldsGridColoursAndRecentProjects) {
  const QString a = Folder(QStringLiteral("a"));
  const QString b = Folder(QStringLiteral("b"));
  ASSERT_TRUE(NewProject(a, QStringLiteral("First")));
  ASSERT_TRUE(NewProject(b, QStringLiteral("Second")));
  // Grid, display and background settings are changed through the window's own commands, then
  // written to the settings file in one go.
  main->SetGridSize(10, 12);
  main->SetDisplayGrid(false);
  prompts.Colors = {0x00FF8040};
  ASSERT_TRUE(main->ChooseBackgroundColor());
  main->SaveRecentAndColors();

  const TIniFile ini(context.IniFileName);
  EXPECT_FALSE(ini.ReadBool(u"SETTINGS", u"DISPLAYGRID", true));
  // Snap-to-grid is not touched by this test, yet the file holds true for it.
  EXPECT_TRUE(ini.ReadBool(u"SETTINGS", u"SNAPTOGRID", false));
  EXPECT_EQ(ini.ReadInteger(u"SETTINGS", u"GRIDSIZEX", 0), 10);
  EXPECT_EQ(ini.ReadInteger(u"SETTINGS", u"GRIDSIZEY", 0), 12);
  EXPECT_EQ(ini.ReadInteger(u"SETTINGS", u"BACKGROUNDCOLOR", 0), 0x00FF8040);
  // Second was opened last, so it is entry 0 and First is entry 1. FILENAME2 is read with "x" as
  // the default. An empty result therefore shows that the slot is written as an empty value rather
  // than left out.
  EXPECT_EQ(ini.ReadString(u"RECENT", u"NAME0", u""), u"Second");
  EXPECT_EQ(ini.ReadString(u"RECENT", u"FILENAME1", u""),
            (a + QStringLiteral("/autorun.kesprj")).toStdU16String());
  EXPECT_EQ(ini.ReadString(u"RECENT", u"FILENAME2", u"x"), u"");
  // The chosen background colour leads the recent colours.
  EXPECT_EQ(ini.ReadInteger(u"RECENTCOLORS", u"RECENTCOLOR0", 0), 0x00FF8040);
  EXPECT_EQ(ini.ReadInteger(u"RECENTCOLORS", u"CUSTOMCOLOR4", 0), 0xFFFFFF);

  // A new window reads them back.
  main.reset();
  Open();
  EXPECT_FALSE(main->DisplayGrid());
  EXPECT_EQ(main->GridX(), 10);
  EXPECT_EQ(main->GridY(), 12);
  EXPECT_EQ(main->BackgroundColor(), 0x00FF8040);
  EXPECT_EQ(main->RecentProjects()[0].ProjectName, QStringLiteral("Second"));
}

TEST_F(ShellDriver, RecentListMovesAKnownProjectUpAndDropsTheOldest) {
  TRecentProjects recent;
  // Entries are pushed in the order 0 to 9, so the newest ("9") ends up at index 0 and the oldest
  // ("0") at index 9.
  for (int i = 0; i < kRecentProjectCount; ++i)
    PushRecentProject(recent, QString::number(i), QStringLiteral("/p/%1.kesprj").arg(i));
  EXPECT_EQ(recent[0].ProjectName, QStringLiteral("9"));
  EXPECT_EQ(recent[9].ProjectName, QStringLiteral("0"));
  // This path differs from "/p/4.kesprj" only in letter case, yet it counts as the same project:
  // the existing entry moves to the top instead of a new entry pushing "0" out.
  PushRecentProject(recent, QStringLiteral("again"), QStringLiteral("/P/4.KESPRJ"));
  EXPECT_EQ(recent[0].ProjectName, QStringLiteral("again"));
  EXPECT_EQ(recent[5].ProjectName, QStringLiteral("5"));  // those above it moved down one
  EXPECT_EQ(recent[6].ProjectName, QStringLiteral("3"));  // those below it stayed
  // No entry was dropped, so "0" is still last.
  EXPECT_EQ(recent[9].ProjectName, QStringLiteral("0"));
  PushRecentProject(recent, QStringLiteral("new"), QStringLiteral("/p/new.kesprj"));
  EXPECT_EQ(recent[0].ProjectName, QStringLiteral("new"));
  EXPECT_EQ(recent[9].ProjectName, QStringLiteral("1"));  // "0" was dropped
  // A caption is the index, then the name in brackets, then the path.
  EXPECT_EQ(RecentProjectCaption(recent, 0), QStringLiteral("0 [new] /p/new.kesprj"));
  recent[1].ProjectName.clear();
  // An empty name shows as "[Untitled]". The entry keeps the path from its latest push,
  // "/P/4.KESPRJ".
  EXPECT_EQ(RecentProjectCaption(recent, 1), QStringLiteral("1 [[Untitled]] /P/4.KESPRJ"));
}

TEST_F(ShellDriver, SaveChangesQuestionAnswers) {
  const QString folder = Folder(QStringLiteral("question"));
  ASSERT_TRUE(NewProject(folder));
  const QString file = QString::fromStdString(context.ProjectFileName);
  // The saved bytes from right after creation. The No branch must leave them unchanged, and the
  // Yes branch must change them.
  const QByteArray saved = ReadAll(file);

  // Cancel: the window stays, the changes too.
  ASSERT_TRUE(main->AddForm());
  main->show();
  // Closing the window asks the question. Cancel makes close() return false, so the window stays
  // open and still counts as changed.
  prompts.Answers = {TMessageAnswer::Cancel};
  EXPECT_FALSE(main->close());
  EXPECT_TRUE(main->isVisible());
  EXPECT_EQ(prompts.Asked.back(), QStringLiteral("Confirm: Save changes to project?"));
  EXPECT_TRUE(main->ProjectEditChanged());

  // No: the command goes on without saving.
  prompts.Answers = {TMessageAnswer::No};
  // AskSaveChanges returns true for No, meaning the caller may go on, and the file is not written.
  EXPECT_TRUE(main->AskSaveChanges());
  EXPECT_EQ(ReadAll(file), saved);

  // Yes: saved, then closed.
  prompts.Answers = {TMessageAnswer::Yes};
  // Yes saves before closing, so the file no longer matches the earlier bytes and the changed mark
  // is cleared.
  EXPECT_TRUE(main->close());
  EXPECT_FALSE(main->ProjectEditChanged());
  EXPECT_NE(ReadAll(file), saved);

  // A new project that nobody changed is not asked about.
  const std::size_t asked = prompts.Asked.size();
  ClearProject(context, true, false);
  context.ProjectIsNew = true;
  main->ProjectLoaded();
  EXPECT_TRUE(main->AskSaveChanges());
  EXPECT_EQ(prompts.Asked.size(), asked);
}

#if defined(KS_STUDIO_EXE) && defined(KS_CLI_EXE)
TEST_F(ShellDriver, BuildMakesAnApplicationThatValidates) {
  const QString folder = Folder(QStringLiteral("build"));
  ASSERT_TRUE(NewProject(folder));
  ASSERT_TRUE(main->AddForm());
  // The executable is named after AppFileName and is written into the project folder. The message
  // list holds exactly a start line and a line naming the output.
  ASSERT_TRUE(main->Build());
  const QString built = folder + QStringLiteral("/cdmenu");
  ASSERT_TRUE(QFileInfo(built).isExecutable());
  const QListWidget* messages = main->MessageList();
  ASSERT_EQ(messages->count(), 2);
  EXPECT_EQ(messages->item(0)->text(), QStringLiteral("Building..."));
  EXPECT_EQ(messages->item(1)->text(), QStringLiteral("Built: \"%1\"").arg(built));
  EXPECT_TRUE(main->ProjectEditChanged());  // the build does not save
  QProcess cli;
  // The command-line tool's validate command must accept the built file. Its error output is
  // printed if it exits with anything other than 0.
  cli.start(QStringLiteral(KS_CLI_EXE), {QStringLiteral("validate"), built});
  ASSERT_TRUE(cli.waitForFinished(30000));
  EXPECT_EQ(cli.exitCode(), 0) << cli.readAllStandardError().toStdString();
  // The build also writes autorun.inf next to the project, and it names the executable to open.
  EXPECT_EQ(ReadAll(folder + QStringLiteral("/autorun.inf")).contains("open=cdmenu"), true);

  // A project never saved is asked about first; No abandons the build.
  ClearProject(context, true, false);
  // An empty file name means the project has never been saved. Build asks to save first, and No
  // makes it return false.
  context.ProjectFileName.clear();
  main->ProjectLoaded();  // as after every change of project: the window lets go of the old forms
  prompts.Answers = {TMessageAnswer::No};
  EXPECT_FALSE(main->Build());
  EXPECT_EQ(prompts.Asked.back(), QStringLiteral("Save Project: Save project?"));
}
#endif

#if defined(KS_STUDIO_EXE)
TEST_F(ShellDriver, PublishToAFolderBuildsWritesTheAutorunFilesAndCopiesTheProjectFolder) {
  const QString folder = Folder(QStringLiteral("pub"));
  ASSERT_TRUE(NewProject(folder));
  QDir().mkpath(folder + QStringLiteral("/media"));
  QFile clip(folder + QStringLiteral("/media/clip.txt"));
  ASSERT_TRUE(clip.open(QIODevice::WriteOnly));
  clip.write("a clip");
  clip.close();
  QFile icon(Folder(QStringLiteral("icons")) + QStringLiteral("/disc.ico"));
  ASSERT_TRUE(icon.open(QIODevice::WriteOnly));
  icon.write("icon bytes");
  icon.close();
  // The removable drives come from a fake system.
  const QString root = Folder(QStringLiteral("root"));
  // USER is set, and SetDrivesRoot points the drive scan at a fake root. The only removable drive
  // found is then media/tester/STICK under that root.
  qputenv("USER", "tester");
  QDir().mkpath(root + QStringLiteral("/media/tester/STICK"));
  main->SetDrivesRoot(root.toStdString());
  const QString usb = Folder(QStringLiteral("usb"));

  // Queued in order of use: SelectIcon takes the icon file first, then the publish picks the
  // target folder.
  prompts.FileNames = {icon.fileName(), usb};
  // The script runs once the publish form is showing. It checks that the disc choice is selected
  // by default, then switches to the folder choice.
  test::WhenShown<TPublishForm>([&](TPublishForm& form) {
    EXPECT_TRUE(form.DiscChoice()->isChecked());
    form.FolderChoice()->setChecked(true);
    QTest::keyClicks(form.LabelEdit(), QStringLiteral("My Disc"));
    form.SelectIcon();
    if (!qEnvironmentVariableIsEmpty("KS_SCREENSHOT_DIR"))
      form.grab().save(qEnvironmentVariable("KS_SCREENSHOT_DIR") + "/designer-publish.png");
    form.OkButton()->click();
  });
  // If publishing fails, the last question asked is printed to show why.
  ASSERT_TRUE(main->PublishProject()) << prompts.Asked.back().toStdString();
  EXPECT_EQ(prompts.OfferedDrives,
            std::vector<QString>{root + QStringLiteral("/media/tester/STICK")});
  // The target folder gets the built executable, a copy of the project folder's contents, the icon
  // saved as autorun.ico and an executable autorun.sh. It does not get the project file itself.
  EXPECT_TRUE(QFileInfo(usb + QStringLiteral("/cdmenu")).isExecutable());
  EXPECT_EQ(ReadAll(usb + QStringLiteral("/media/clip.txt")), "a clip");
  EXPECT_EQ(ReadAll(usb + QStringLiteral("/autorun.ico")), "icon bytes");
  EXPECT_FALSE(QFileInfo::exists(usb + QStringLiteral("/autorun.kesprj")));
  EXPECT_TRUE(QFileInfo(usb + QStringLiteral("/autorun.sh")).isExecutable());
  const QByteArray autorun = ReadAll(usb + QStringLiteral("/autorun.inf"));
  for (const char* line : {"open=cdmenu", "label=My Disc", "icon=autorun.ico"})
    EXPECT_TRUE(autorun.contains(line)) << line << " in " << autorun.toStdString();
  EXPECT_TRUE(prompts.Asked.back().startsWith(
      QStringLiteral("Publish Project: The project was published to \"%1\"").arg(usb)));

  // A folder inside the project is refused; a cancelled dialog changes nothing.
  prompts.FileNames = {folder + QStringLiteral("/media")};
  test::WhenShown<TPublishForm>([](TPublishForm& form) {
    form.FolderChoice()->setChecked(true);
    form.OkButton()->click();
  });
  EXPECT_FALSE(main->PublishProject());
  EXPECT_EQ(prompts.Asked.back(),
            QStringLiteral("Publish Project: Selected folder can not be in the current project "
                           "folder."));
  // A snapshot of autorun.inf and of the executable's time stamp. If the cancelled publish built
  // or wrote anything, these would differ afterwards.
  const QByteArray before = ReadAll(folder + QStringLiteral("/autorun.inf"));
  const QDateTime built = QFileInfo(folder + QStringLiteral("/cdmenu")).lastModified();
  test::WhenShown<TPublishForm>([](TPublishForm& form) {
    QTest::keyClicks(form.LabelEdit(), QStringLiteral(" changed"));
    form.CancelButton()->click();
  });
  EXPECT_FALSE(main->PublishProject());
  EXPECT_EQ(ReadAll(folder + QStringLiteral("/autorun.inf")), before);
  EXPECT_EQ(QFileInfo(folder + QStringLiteral("/cdmenu")).lastModified(), built);
}
#endif

#if defined(KS_STUDIO_EXE)
// Runs `script` on the burn window (of the disc module) once it is the active modal window; the
// build before it may show its own progress window first.
void WhenBurnWindowShows(std::function<void(QDialog&)> script) {
  // Polls every 20 ms because other modal windows, such as build progress, may come first, and
  // only one titled "Burn CD/DVD" matches. The timer stops and deletes itself before running the
  // script. Rejecting a window that is still open lets the caller's modal loop return.
  auto* poll = new QTimer;
  QObject::connect(poll, &QTimer::timeout, [poll, script] {
    auto* window = qobject_cast<QDialog*>(QApplication::activeModalWidget());
    if (!window || window->windowTitle() != QStringLiteral("Burn CD/DVD")) return;
    poll->stop();
    poll->deleteLater();
    script(*window);
    if (window->isVisible()) window->reject();
  });
  poll->start(20);
}

// Returns the first button whose text matches exactly, including any '&' mnemonic, or nullptr if
// there is none.
QPushButton* ButtonOf(QWidget& window, const QString& text) {
  for (QPushButton* b : window.findChildren<QPushButton*>())
    if (b->text() == text) return b;
  return nullptr;
}

TEST_F(ShellDriver, AnIsoSavedIntoTheProjectFolderStaysOffTheNextMedium) {
  const QString folder = Folder(QStringLiteral("disc"));
  ASSERT_TRUE(NewProject(folder));
  const QString iso = folder + QStringLiteral("/disc.iso");
  // The burn watcher is armed inside the publish form's script, so it is already polling when OK
  // starts the build and the burn window.
  const auto publish = [&](std::function<void(QDialog&)> burn) {
    test::WhenShown<TPublishForm>([&](TPublishForm& form) {
      WhenBurnWindowShows(burn);
      form.OkButton()->click();
    });
    return main->PublishProject();
  };
  // The ISO save path, which lies inside the project folder, is what the Save ISO file picker will
  // receive.
  prompts.FileNames = {iso};
  ASSERT_TRUE(publish([](QDialog& window) {
    ButtonOf(window, QStringLiteral("&Save ISO File..."))->click();
    QPushButton* close = ButtonOf(window, QStringLiteral("&Close"));
    QElapsedTimer clock;
    clock.start();
    // Waits up to 30 seconds for Close to become enabled, which signals that writing the ISO has
    // finished.
    while (!close->isEnabled() && clock.elapsed() < 30000)
      QApplication::processEvents(QEventLoop::AllEvents, 20);
  }));
  ASSERT_TRUE(QFileInfo(iso).isFile());
  EXPECT_EQ(prompts.Asked.back(), QStringLiteral("Information: Save ISO image completed!"));
  // listed starts as true, so if the script never runs, the final check fails. When the script
  // does run, listed is true only if a log line mentions disc.iso.
  bool listed = true;
  ASSERT_TRUE(publish([&](QDialog& window) {
    const QListWidget* log = window.findChild<QListWidget*>();
    ASSERT_NE(log, nullptr);
    ASSERT_GT(log->count(), 0);
    listed = false;
    for (int i = 0; i < log->count(); ++i)
      listed = listed || log->item(i)->text().contains(QStringLiteral("disc.iso"));
  }));
  EXPECT_FALSE(listed);
}
#endif

#if defined(KS_CLI_EXE) && defined(KS_EXAMPLES_DIR)
// The bundled CD-menu example opens with its forms and objects in the tree; a picture of the
// window is saved into KS_SCREENSHOT_DIR when that is set.
TEST_F(ShellDriver, ExampleProjectOpensInTheWindow) {
  const QString file = Folder(QStringLiteral("example")) + QStringLiteral("/autorun.kesprj");
  QProcess cli;
  // The command-line tool imports the example's JSON description into a new project file in the
  // test folder.
  cli.start(QStringLiteral(KS_CLI_EXE),
            {QStringLiteral("import"), QStringLiteral(KS_EXAMPLES_DIR "/cdmenu/autorun.json"),
             QStringLiteral("-o"), file});
  ASSERT_TRUE(cli.waitForFinished(30000));
  ASSERT_EQ(cli.exitCode(), 0) << cli.readAllStandardError().toStdString();
  // Its catalogue's database lies beside the project, where its connection looks.
  QDir(Folder(QStringLiteral("example"))).mkpath(QStringLiteral("catalogue"));
  ASSERT_TRUE(QFile::copy(QStringLiteral(KS_EXAMPLES_DIR "/cdmenu/catalogue/products.db"),
                          Folder(QStringLiteral("example")) +
                              QStringLiteral("/catalogue/products.db")));
  ASSERT_TRUE(main->OpenProject(file));
  EXPECT_EQ(FormTexts(), (std::vector<QString>{QStringLiteral("Menu [Main]"),
                                               QStringLiteral("Gallery"),
                                               QStringLiteral("Video"),
                                               QStringLiteral("Catalogue"),
                                               QStringLiteral("Credits")}));
  // The first form's node, "Menu", whose children are the form's objects.
  QTreeWidgetItem* menu = main->Tree()->topLevelItem(0)->child(0);
  EXPECT_EQ(NodeTexts(menu),
            (std::vector<QString>{QStringLiteral("Header"), QStringLiteral("Title"),
                                  QStringLiteral("Intro"), QStringLiteral("Star"),
                                  QStringLiteral("Choices"),
                                  QStringLiteral("Gallery"), QStringLiteral("Video"),
                                  QStringLiteral("Catalogue"), QStringLiteral("Credits"),
                                  QStringLiteral("Leave"), QStringLiteral("Readme")}));
  EXPECT_EQ(main->StatusText(), QFileInfo(file).absolutePath());
  main->resize(1280, 800);
  main->show();
  QApplication::processEvents();
  const QImage shot = main->grab().toImage();
  // The grab is the same size as the resized window, 1280 x 800.
  EXPECT_EQ(shot.size(), QSize(1280, 800));
  const QByteArray out = qgetenv("KS_SCREENSHOT_DIR");
  if (!out.isEmpty())
    shot.save(QString::fromLocal8Bit(out) + QStringLiteral("/designer_main_window.png"));
  main->hide();
}
#endif

}  // namespace
}  // namespace ks
