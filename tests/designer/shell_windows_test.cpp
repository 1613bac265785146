// The designer's smaller pieces: the palette's visible kinds by edition and project type, the
// tree's object nodes following the records, the splash window's fades, the preview of the
// edited form, and Run starting the built application and watching it end.
#include <gtest/gtest.h>

#include <QAction>
#include <QElapsedTimer>
#include <QFile>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QScrollArea>
#include <QTabWidget>
#include <QTimer>
#include <QToolBar>
#include <QTreeView>
#include <QTreeWidget>

#include "core/model/Actions.h"
#include "core/model/FormRecord.h"
#include "core/objects/NewObject.h"
#include "designer/MainForm.h"
#if __has_include("designer/EditForm.h")
#include "designer/EditForm.h"
#include "designer/Inspector.h"
#endif
#include "designer/MenuEditorDialog.h"
#include "designer/ViewItemsDialog.h"
#include "DialogScript.h"
#include "core/objects/kinds/ControlKindsLists.h"
#include "designer/NewProjectDialog.h"
#include "designer/Palette.h"
#include "designer/ProjectTree.h"
#include "designer/shell_fixture.h"
#include "designer/SplashWindow.h"
#include "core/objects/kinds/MediaKinds.h"
#include "objects/Fonts.h"
#include "objects/MediaPlayerControl.h"
#include "player/DesktopHost.h"
#include "support/QtApp.h"
#include "support/WaveFile.h"

namespace ks {
namespace {

// Pumps the event loop in 20 ms slices until `done` returns true or `ms` milliseconds pass. It
// never fails by itself, so each caller checks the same condition again afterwards; a timeout then
// shows up as that check failing.
void Wait(const std::function<bool()>& done, int ms = 3000) {
  QElapsedTimer timer;
  timer.start();
  while (!done() && timer.elapsed() < ms) {
    QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
  }
}

TEST(ShellPalette, VisibleKindsFollowTheSwitchesAndTheProjectType) {
  struct Case {
    TObjectType kind;
    bool dbAndRep, fadeAndWrapper, web;
    bool visible;
  };
  // Each row gives the kind, the DBAndRep switch, the FadeAndWrapperObjects switch, whether the
  // form is a web form, and the expected visibility. For example, otDBGrid needs DBAndRep but
  // stays visible on a web form, while otPanel and otTimer do not show on one.
  const Case cases[] = {
      {otPanel, false, true, false, true},
      {otPanel, false, true, true, false},           // no containers on a web form
      {otStandardButton, false, true, true, true},   // standard buttons are
      {otFadeButton, false, true, false, true},
      {otFadeButton, false, false, false, false},    // the animated group needs its switch
      {otListView, false, false, false, false},
      {otDBGrid, false, true, false, false},         // this edition: no database kinds
      {otDBGrid, true, true, false, true},
      {otDBGrid, true, true, true, true},            // data grids work on web forms
      {otDBRichText, true, true, true, false},
      {otReport, true, true, false, true},
      {otTimer, false, true, true, false},
      {otScrollText, true, true, false, false},      // never shown
  };
  // Each case starts from a fresh InitAppDef, so only the two switches under test differ from the
  // defaults.
  for (const Case& c : cases) {
    TAppDef def = InitAppDef();
    def.DBAndRep = c.dbAndRep;
    def.FadeAndWrapperObjects = c.fadeAndWrapper;
    EXPECT_EQ(PaletteKindVisible(c.kind, def, c.web), c.visible) << int(c.kind);
  }
  // Every kind but the tab sheet has its button, once.
  std::vector<bool> seen(kObjectTypeCount, false);
  // Marks each palette entry's kind; a second entry of the same kind fails on the check before it
  // is marked.
  for (const TPaletteEntry& e : PaletteEntries()) {
    EXPECT_FALSE(seen[e.Kind]) << int(e.Kind);
    seen[e.Kind] = true;
  }
  // Every kind below kObjectTypeCount must have been seen, except otTabSheet, which must have
  // none.
  for (int kind = 0; kind < kObjectTypeCount; ++kind)
    EXPECT_EQ(seen[static_cast<std::size_t>(kind)], kind != otTabSheet) << kind;
}

TEST(ShellTree, ObjectNodesFollowTheRecords) {
  test::EnsureQtApp();
  TKsObject root;
  // Builds Panel1 holding Edit1, with Button1 beside it on the root.
  TKsObject& a = AddNewObject(root, otPanel);
  TKsObject& b = AddNewObject(root, otStandardButton);
  AddNewObject(a, otEdit);
  QTreeWidget tree;
  // The form data is released from its unique_ptr so that the node can point at it; the test frees
  // it through NodeForm at the end.
  QTreeWidgetItem* form = NewFormNode(*std::make_unique<TFormData>().release());
  tree.addTopLevelItem(form);
  ShowKsObjectSubTreeNode(form, root);
  // The expected list puts the panel's child right after the panel and before the panel's next
  // sibling.
  EXPECT_EQ(NodeTexts(form), (std::vector<QString>{"Panel1", "Edit1", "Button1"}));
  EXPECT_EQ(NodeObject(FindObjectNode(form, b)), &b);
  // The tooltip of a nested node is the dotted path of names from the form's top object down.
  EXPECT_EQ(FindObjectNode(form, a)->child(0)->toolTip(0), QStringLiteral("Panel1.Edit1"));

  // A renamed, an added and a removed object: the nodes follow, the kept ones reused.
  QTreeWidgetItem* panelNode = form->child(0);
  // Renames the panel, erases Button1 at index 1 and adds a check box, all before the tree is told
  // anything.
  a.ObjectName = u"Menu";
  root.Objects.erase(root.Objects.begin() + 1);
  AddNewObject(root, otCheckBox);
  // A second call reconciles the existing nodes instead of building new ones: the pointer
  // comparison below proves the panel's node survived.
  ShowKsObjectSubTreeNode(form, root);
  EXPECT_EQ(NodeTexts(form), (std::vector<QString>{"Menu", "Edit1", "CheckBox1"}));
  EXPECT_EQ(form->child(0), panelNode);

  // Reordered records: the same nodes in the new order.
  std::swap(root.Objects[0], root.Objects[1]);
  // Only the order changes here, so the existing nodes are moved; the panel's node is now the
  // second child.
  ReRangeTreeNode(form, root);
  EXPECT_EQ(NodeTexts(form), (std::vector<QString>{"CheckBox1", "Menu", "Edit1"}));
  EXPECT_EQ(form->child(1), panelNode);
  // Frees the form data that was handed to NewFormNode.
  delete NodeForm(form);
}

TEST(ShellTree, FormMarksInOrderTheLaterReplacingTheEarlier) {
  TKestrelProject project;
  for (const char16_t* name : {u"Main", u"Splash", u"Back", u"Bye", u"Other"}) {
    project.Forms.push_back(std::make_unique<TFormData>());
    project.Forms.back()->FormName = name;
  }
  project.SplashScreenName = u"Splash";
  project.FullScreenName = u"Back";
  project.ExitFormName = u"Bye";
  // The first form is marked [Main] by its position, since no project field names it.
  const char* expected[] = {"Main [Main]", "Splash [SplashScreen]", "Back [FullScreenBack]",
                            "Bye [ExitForm]", "Other"};
  for (std::size_t i = 0; i < 5; ++i)
    EXPECT_EQ(FormNodeText(project, i), QString::fromLatin1(expected[i]));
  // Once the first form is also the exit form, the ExitForm mark replaces Main rather than being
  // added beside it.
  project.ExitFormName = u"Main";  // the first form is also the exit form
  EXPECT_EQ(FormNodeText(project, 0), QStringLiteral("Main [ExitForm]"));
  project.AppTitle = u"Disc";
  EXPECT_EQ(ProjectNodeText(project), QStringLiteral("Disc [Project]"));
  // A web project adds "(Web)" to the project mark while keeping the title.
  project.ApplicationType = atWebStandAlone;
  EXPECT_EQ(ProjectNodeText(project), QStringLiteral("Disc [Project (Web)]"));
}

TEST(ShellSplash, FadesInThenOutAndGoes) {
  test::EnsureQtApp();
  // A QPointer, so the test can see the window delete itself after it closes.
  QPointer<TSplashWindow> splash = new TSplashWindow(QStringLiteral("Kestrel Studio"));
  EXPECT_EQ(splash->size(), QSize(582, 112));
  splash->Start();
  // Opacity runs up to 255; this waits up to three seconds for the fade-in to finish.
  Wait([&] { return splash->Opacity() == 255; });
  EXPECT_EQ(splash->Opacity(), 255);
  const QImage painted = splash->grab().toImage();
  // White in the middle row, the warm edge colour at the top and bottom.
  EXPECT_NEAR(QColor(painted.pixel(2, 2)).red(), 0xA0, 8);
  // Row 56 is the middle row of the 112-pixel-high window.
  EXPECT_GT(QColor(painted.pixel(2, 56)).blue(), 0xF0);
  splash->FinishAndClose(10);
  // The QPointer turns null only once the window has been deleted, which shows that FinishAndClose
  // also disposes of it.
  Wait([&] { return splash.isNull(); });
  EXPECT_TRUE(splash.isNull());
}

using ShellWindows = test::ShellFixture;

TEST_F(ShellWindows, PreviewShowsTheEditedFormAsPlayedAndClearsAfter) {
  main->EditedForm().setWindowTitle(QStringLiteral("Edited caption"));
  bool previewing = false;
  QString caption;
  // PreviewForm runs its own loop and returns only after the preview closes, so the checks have to
  // run from a timer that fires inside that loop, then close the preview to end it.
  QTimer::singleShot(50, [&] {
    TKestrelForm* preview = main->PreviewWindow();
    ASSERT_NE(preview, nullptr);
    // Three conditions must all hold: the context's flag, the window's own flag and its
    // visibility.
    previewing = context.Run.IsPreviewing && preview->IsPreview && preview->isVisible();
    caption = preview->windowTitle();
    preview->close();
  });
  EXPECT_TRUE(main->PreviewForm());
  EXPECT_TRUE(previewing);
  EXPECT_EQ(caption, QStringLiteral("Edited caption"));
  // After PreviewForm returns, both the context flag and the shell's pointer to the preview are
  // cleared.
  EXPECT_FALSE(context.Run.IsPreviewing);
  EXPECT_EQ(main->PreviewWindow(), nullptr);
  // The preview is a separate window, and the edited form stays embedded in the design area.
  EXPECT_FALSE(main->EditedForm().isWindow());  // still off screen in the main window
}

TEST_F(ShellWindows, AnExitActionInThePreviewClosesThePreview) {
  auto record = NewFormRecord(u"Leaving", false);
  record->FormFade = false;
  record->OnShowActions.Add(ctExit);
  auto form = std::make_unique<TFormData>();
  form->FormName = u"Leaving";
  // StoreFormRecord writes the record into the form data; ProjectLoaded then rebuilds the shell
  // with the appended form at index 1.
  ASSERT_TRUE(StoreFormRecord(*form, *record));
  context.Project.Forms.push_back(std::move(form));
  main->ProjectLoaded();
  ASSERT_TRUE(main->SelectForm(1));
  ASSERT_EQ(main->EditedForm().Record().OnShowActions.size(), 1u);
  // If the exit action fails to close the preview, the watchdog closes it after five seconds, so
  // the test fails instead of hanging.
  bool watchdogFired = false;
  QTimer watchdog;
  watchdog.setSingleShot(true);
  QObject::connect(&watchdog, &QTimer::timeout, [&] {
    watchdogFired = true;
    if (TKestrelForm* preview = main->PreviewWindow()) preview->close();
  });
  watchdog.start(5000);
  EXPECT_TRUE(main->PreviewForm());
  // The exit action in a preview ends only the preview: RunTerminated stays false.
  EXPECT_FALSE(watchdogFired);
  EXPECT_FALSE(context.Run.IsPreviewing);
  EXPECT_FALSE(context.Run.RunTerminated);
}

TEST_F(ShellWindows, ThePreviewPlaysItsMediaAndMusicAndSilencesThemWhenItCloses) {
  const QString tone = dir.path() + QStringLiteral("/tone.wav");
  test::WriteTone(tone.toStdString(), 3.0);
  auto record = NewFormRecord(u"Media", false);
  record->FormFade = false;
  // A background-music action on show, together with a media player object on the same file, so
  // both sound paths are exercised.
  TKsAction& music = record->OnShowActions.Add(ctPlayBackMusic);
  music.Param1 = tone.toStdU16String();
  music.OptionBool = true;
  TKsObject& media = AddNewObject(*record->Root, otMediaPlayer);
  auto& props = static_cast<TKsMediaPlayerProps&>(*media.Props);
  props.MediaFile = tone.toStdU16String();
  props.Active = true;
  auto form = std::make_unique<TFormData>();
  form->FormName = u"Media";
  ASSERT_TRUE(StoreFormRecord(*form, *record));
  context.Project.Forms.push_back(std::move(form));
  main->ProjectLoaded();
  ASSERT_TRUE(main->SelectForm(1));

  const TDesktopSound& sound = main->Host().Sound();
  bool mediaPlayed = false, musicPlayed = false;
  QElapsedTimer clock;
  clock.start();
  QTimer poll;
  // Runs every 20 ms inside PreviewForm's loop. It records whether the form's media player and
  // sound channel 1 are playing, and closes the preview once both are, or after five seconds at
  // most.
  QObject::connect(&poll, &QTimer::timeout, [&] {
    TKestrelForm* preview = main->PreviewWindow();
    if (!preview) return;
    auto* player = preview->findChild<TKsMediaPlayer*>();
    mediaPlayed = player && player->Mode() == TKsMediaPlayer::TMode::Playing;
    musicPlayed = sound.Channels().PlayOK(1) && sound.MediaPlayer(1) &&
                  sound.MediaPlayer(1)->State() == IMediaPlayback::TState::Playing;
    if ((mediaPlayed && musicPlayed) || clock.elapsed() > 5000) preview->close();
  });
  poll.start(20);
  EXPECT_TRUE(main->PreviewForm());
  poll.stop();
  EXPECT_TRUE(mediaPlayed);
  EXPECT_TRUE(musicPlayed);
  // Once the preview has closed, channel 1's player must be stopped and the sound keeper no longer
  // running.
  EXPECT_EQ(sound.MediaPlayer(1)->State(), IMediaPlayback::TState::Stopped);
  EXPECT_FALSE(sound.KeeperRunning());
}

TEST_F(ShellWindows, TheInspectorFollowsTheTreeAndItsFormRowsReachTheWindow) {
  TInspector& inspector = *main->Inspector();
  ASSERT_TRUE(main->SelectForm(0));
  // FindRow gives a negative index when no row has that name.
  const int caption = inspector.FindRow(u"Caption");
  ASSERT_GE(caption, 0);
  EXPECT_EQ(inspector.SetValueText(caption, u"Renamed window"), TInspector::TEditResult::Changed);
  QElapsedTimer clock;
  clock.start();
  // The window title follows the record asynchronously, so this waits up to three seconds for it.
  while (main->EditedForm().windowTitle() != QStringLiteral("Renamed window") &&
         clock.elapsed() < 3000)
    QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
  EXPECT_EQ(main->EditedForm().windowTitle(), QStringLiteral("Renamed window"));
  EXPECT_EQ(main->EditedForm().Record().Caption, u"Renamed window");

  // A pending value that does not validate blocks the next command.
  const int width = inspector.FindRow(u"Width");
  ASSERT_GE(width, 0);
  ASSERT_NE(inspector.LineEditOf(width), nullptr);
  // Imitates typed text that fails validation: the modified flag makes the value pending, and
  // focus makes it the active editor.
  inspector.LineEditOf(width)->setText(QStringLiteral("12a"));
  inspector.LineEditOf(width)->setModified(true);  // as typed
  inspector.LineEditOf(width)->setFocus();
  const std::size_t forms = context.Project.Forms.size();
  // The Ok answer is for the message shown when the pending value is refused.
  prompts.Answers.push_back(TMessageAnswer::Ok);
  // UpdateValueEdit refuses the pending value, and the unchanged form count shows no command ran
  // afterwards.
  EXPECT_FALSE(main->UpdateValueEdit());
  EXPECT_EQ(context.Project.Forms.size(), forms);
}

TEST_F(ShellWindows, FileModeNewProjectAsksTheTypeAndAWebProjectHidesItsKinds) {
  // With CDMenu off the designer is in file mode, where a new project asks for its type.
  context.AppDef.CDMenu = false;
  // Schedules a zero-delay timer that fires once NewProject's modal type dialog is up. A negative
  // type rejects the dialog; any other value chooses that type.
  const auto answer = [](int type) {
    QTimer::singleShot(0, [type] {
      auto* dialog = qobject_cast<TSelectAppTypeDialog*>(QApplication::activeModalWidget());
      ASSERT_NE(dialog, nullptr);
      if (type < 0) dialog->reject();
      else dialog->Choose(type);
    });
  };
  // Looks up a palette action by its text; a missing action counts as hidden.
  const auto paletteShows = [&](const char* hint) {
    for (QAction* a : main->Palette()->actions())
      if (a->text() == QLatin1String(hint)) return a->isVisible();
    return false;
  };
  answer(-1);
  // Rejecting the type dialog makes NewProject fail.
  EXPECT_FALSE(main->NewProject());
  answer(1);
  ASSERT_TRUE(main->NewProject());
  EXPECT_EQ(context.Project.ApplicationType, atWebStandAlone);
  EXPECT_EQ(main->Tree()->topLevelItem(0)->text(0),
            QStringLiteral("Web Application [Project (Web)]"));
  // A new project is not saved, so it has no file name yet.
  EXPECT_TRUE(context.ProjectFileName.empty());
  EXPECT_FALSE(paletteShows("Add Panel (Container)"));
  EXPECT_TRUE(paletteShows("Add Button"));
  // Unchanged since it was made: the next new project asks nothing.
  answer(0);
  ASSERT_TRUE(main->NewProject());
  // The project made just before is unchanged, so no save question is recorded before the type
  // dialog.
  EXPECT_TRUE(prompts.Asked.empty());
  EXPECT_EQ(context.Project.ApplicationType, atNormal);
  EXPECT_TRUE(paletteShows("Add Panel (Container)"));
}

TEST_F(ShellWindows, DesignSurfaceShowsOnlyWhileAFormIsEdited) {
  QWidget* surface = main->DesignArea()->widget();
  if (!surface) GTEST_SKIP() << "no design surface in this build";
  // The main window is shown so that isVisible reflects the surface's real state.
  main->show();
  EXPECT_TRUE(surface->isVisible());
  ASSERT_TRUE(main->SelectForm(0));
  // The Yes answer confirms the form's deletion.
  prompts.Answers = {TMessageAnswer::Yes};
  ASSERT_TRUE(main->DeleteForm());
  EXPECT_TRUE(context.Project.Forms.empty());
  EXPECT_EQ(main->EditedFormIndex(), -1);
  EXPECT_FALSE(surface->isVisible());
  ASSERT_TRUE(main->AddForm());
  EXPECT_EQ(main->EditedFormIndex(), 0);
  EXPECT_TRUE(surface->isVisible());
  // The project's node hides it, a form's node shows it again.
  main->Tree()->setCurrentItem(main->Tree()->topLevelItem(0));
  EXPECT_FALSE(surface->isVisible());
  ASSERT_TRUE(main->SelectForm(0));
  EXPECT_TRUE(surface->isVisible());
  main->hide();
}

#if __has_include("designer/EditForm.h")
// What the surface places comes into the tree through the shell, is stored with the form when
// another form is edited, and is listed from the light tree then.
TEST_F(ShellWindows, ObjectsPlacedOnTheSurfaceFollowInTheTree) {
  auto* surface = qobject_cast<TEditForm*>(main->DesignArea()->widget());
  ASSERT_NE(surface, nullptr);
  // Clears the new and modified marks so that the change checks below come from the placements
  // alone.
  context.ProjectIsNew = false;
  context.ProjectModified = false;
  TKsObject* panel = surface->DoAddKsObject(otPanel, QPoint(16, 16));
  ASSERT_NE(panel, nullptr);
  TKsObject* button = surface->DoAddKsObject(otStandardButton, QPoint(40, 40));
  ASSERT_NE(button, nullptr);
  // The button's point lies on the panel placed first, so the panel becomes its parent.
  EXPECT_EQ(button->Parent, panel);
  QTreeWidgetItem* form = main->Tree()->topLevelItem(0)->child(0);
  EXPECT_EQ(NodeTexts(form), (std::vector<QString>{"Panel1", "Button1"}));
  // The object placed last is focused and selected.
  EXPECT_EQ(main->FocusedObject(), button);
  EXPECT_TRUE(button->Selected);
  EXPECT_TRUE(main->FormChanged());
  EXPECT_TRUE(main->ProjectEditChanged());

  // Selecting the panel's node selects it alone.
  main->Tree()->setCurrentItem(form->child(0));
  EXPECT_TRUE(panel->Selected);
  EXPECT_FALSE(button->Selected);

  // Editing moves to the new form, so form 0 is stored into its FormInfoData. Its tree node is
  // then rebuilt from that light tree, whose nodes point at no object.
  ASSERT_TRUE(main->AddForm());
  EXPECT_FALSE(main->FormChanged());
  ASSERT_NE(context.Project.Forms[0]->FormInfoData, std::nullopt);
  form = main->Tree()->topLevelItem(0)->child(0);
  EXPECT_EQ(NodeTexts(form), (std::vector<QString>{"Panel1", "Button1"}));
  EXPECT_EQ(NodeObject(form->child(0)), nullptr);  // light nodes carry no record
  ASSERT_TRUE(main->SelectForm(0));
  // Editing form 0 again loads its records back: one top object, the panel, and the nodes point at
  // objects once more.
  EXPECT_EQ(main->EditedForm().Root().Objects.size(), 1u);
  EXPECT_NE(NodeObject(main->Tree()->topLevelItem(0)->child(0)->child(0)), nullptr);
}
#endif

// The inspector of the real main window opens the real dialogs: a list view's items, the form's
// menu bar; what they confirm reaches the records, the window and the changed marks.
TEST_F(ShellWindows, InspectorRowsOpenTheDesignersDialogs) {
  auto* surface = qobject_cast<TEditForm*>(main->DesignArea()->widget());
  ASSERT_NE(surface, nullptr);
  TKsObject* list = surface->DoAddKsObject(otListView, QPoint(16, 16));
  ASSERT_NE(list, nullptr);
  ASSERT_EQ(main->FocusedObject(), list);
  TInspector& inspector = *main->Inspector();
  const int items = inspector.FindRow(u"Items");
  ASSERT_GE(items, 0);
  // Clears the changed mark so that the dialog's confirmation alone has to set it again.
  main->MarkFormChanged(false);
  // Registers a callback that runs when the items dialog shows; it adds one item and confirms,
  // which lets the modal dialog close inside PressEditor.
  test::WhenShown<TViewItemsForm>([](TViewItemsForm& form) {
    form.AddItem();
    form.OkButton()->click();
  });
  EXPECT_TRUE(inspector.PressEditor(items));
  const auto& props = static_cast<TKsListViewProps&>(*list->Props);
  ASSERT_EQ(props.Items.size(), 1u);
  EXPECT_EQ(props.Items[0].Caption, u"ListItem1");
  // After the edit, the list's row shows a placeholder instead of the items themselves.
  EXPECT_EQ(inspector.ValueText(items), u"[Items]");
  EXPECT_TRUE(main->FormChanged());

  // Selecting the form itself gives the inspector the form's rows, among them MenuBarItems.
  ASSERT_TRUE(main->SelectForm(0));
  const int menu = inspector.FindRow(u"MenuBarItems");
  ASSERT_GE(menu, 0);
  test::WhenShown<TMenuEditorForm>([](TMenuEditorForm& form) {
    form.AddRootItem();
    form.OkButton()->click();
  });
  EXPECT_TRUE(inspector.PressEditor(menu));
  EXPECT_EQ(main->EditedForm().Record().MainMenu.size(), 1u);
  // The form's menu bar is rebuilt after the record changes, so this waits until it has actions.
  Wait([this] {
    return main->EditedForm().MainMenu() && !main->EditedForm().MainMenu()->actions().isEmpty();
  });
  ASSERT_NE(main->EditedForm().MainMenu(), nullptr);
  EXPECT_EQ(main->EditedForm().MainMenu()->actions().size(), 1);
}

TEST_F(ShellWindows, FilesPageShowsTheSavedProjectsFolder) {
  main->LeftPages()->setCurrentIndex(1);  // no project folder yet: back to the objects
  EXPECT_EQ(main->LeftPages()->currentIndex(), 0);
  context.AppDef.CDMenu = false;
  // SaveAs takes its file name from the scripted answers; the folder is made first so that the
  // save can succeed.
  prompts.FileNames = {dir.path() + QStringLiteral("/files/p.kesprj")};
  QDir().mkpath(dir.path() + QStringLiteral("/files"));
  ASSERT_TRUE(main->SaveAs());
  // A second file, so the project folder lists two entries.
  QFile note(dir.path() + QStringLiteral("/files/note.txt"));
  ASSERT_TRUE(note.open(QIODevice::WriteOnly));
  note.close();
  main->LeftPages()->setCurrentIndex(1);
  EXPECT_EQ(main->LeftPages()->currentIndex(), 1);
  QTreeView* files = main->FilesView();
  // The file model fills in asynchronously, so this waits until more than one row is listed.
  Wait([&] { return files->model()->rowCount(files->rootIndex()) > 1; });
  ASSERT_EQ(files->model()->rowCount(files->rootIndex()), 2);
  // Sorted by name, note.txt comes first and the project file second.
  files->model()->sort(0);
  const QModelIndex project = files->model()->index(1, 0, files->rootIndex());
  EXPECT_EQ(project.data().toString(), QStringLiteral("p.kesprj  [Project File]"));
  EXPECT_EQ(project.data(Qt::ForegroundRole).value<QColor>(), QColor(Qt::blue));
  EXPECT_TRUE(files->dragEnabled());
  // A screenshot is written only when KS_SCREENSHOT_DIR is set.
  const QByteArray out = qgetenv("KS_SCREENSHOT_DIR");
  if (!out.isEmpty()) {
    main->resize(900, 600);
    main->show();
    QApplication::processEvents();
    main->grab().save(QString::fromLocal8Bit(out) + QStringLiteral("/designer_files_page.png"));
    main->hide();
  }
  // The drag-drop options of its popup menu reach the surface.
  main->Action(QStringLiteral("DragDrop with Small Icon"))->trigger();
  main->Action(QStringLiteral("DragDrop with File Name"))->trigger();
  EXPECT_EQ(main->FileDropOptions().IconMode, 1);
  EXPECT_FALSE(main->FileDropOptions().WithFileName);
}

TEST_F(ShellWindows, RunOnAWebProjectSaysItCannotBePlayedAndStartsNothing) {
  context.Project.ApplicationType = atWebStandAlone;
  EXPECT_FALSE(main->Run());
  ASSERT_EQ(prompts.Asked.size(), 1u);
  EXPECT_TRUE(prompts.Asked.front().startsWith(
      QStringLiteral("Application Run: Web applications cannot be played by this version.")));
  EXPECT_EQ(main->RunningPlayer(), nullptr);
  // Run refuses before saving or building anything, so the project still has no file name.
  EXPECT_TRUE(context.ProjectFileName.empty());  // not even saved or built
}

#ifdef KS_STUDIO_EXE
TEST_F(ShellWindows, RunStartsTheBuiltApplicationWithTheDesignersProcess) {
  // An application that ends as it starts.
  auto exit = std::make_unique<TKsAction>();
  exit->Command = ctExit;
  context.Project.OnStartActions.Actions.push_back(std::move(exit));
  context.Project.AppFileName = u"quick";
  // Yes answers the save question that Run asks; the file name then serves the Save As that
  // follows.
  prompts.Answers = {TMessageAnswer::Yes};
  prompts.FileNames = {dir.path() + QStringLiteral("/quick.kesprj")};
  context.AppDef.CDMenu = false;  // file mode: Save As asks for a file name
  ASSERT_TRUE(main->Run());
  EXPECT_EQ(prompts.Asked.front(), QStringLiteral("Save Project: Save project?"));
  QProcess* player = main->RunningPlayer();
  ASSERT_NE(player, nullptr);
  // The player's program sits in the project folder under the project's AppFileName.
  EXPECT_EQ(player->program(), dir.path() + QStringLiteral("/quick"));
  ASSERT_EQ(player->arguments().size(), 2);
  EXPECT_EQ(player->arguments()[1].toLongLong(), QCoreApplication::applicationPid());
  // Waits up to twenty seconds for the started application to end.
  Wait([&] { return player->state() == QProcess::NotRunning; }, 20000);
  EXPECT_EQ(player->state(), QProcess::NotRunning);
  EXPECT_EQ(player->exitStatus(), QProcess::NormalExit);
}
#endif

}  // namespace
}  // namespace ks
