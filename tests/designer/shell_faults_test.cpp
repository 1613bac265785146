// Faults found by driving the designer as a new user would: clicking objects of forms that are not
// on the surface, deleting the last form, stale surfaces, wheel accidents in the inspector,
// impossible sizes, the selection after paste, and deleting forms that actions go to.
#include <gtest/gtest.h>

#include <QAction>
#include <QClipboard>
#include <QMenu>
#include <QProcess>
#include <QComboBox>
#include <QScrollArea>
#include <QFile>
#include <QLineEdit>
#include <QTreeWidget>
#include <QTest>
#include <QWheelEvent>

#include "core/project/ProjectFile.h"
#include "designer/EditForm.h"
#include "designer/Inspector.h"
#include "designer/MainForm.h"
#include "designer/ProjectTree.h"
#include "designer/shell_fixture.h"
#include "player/KestrelForm.h"

namespace ks {
namespace {

class ShellFaults : public test::ShellFixture {
 protected:
  TEditForm& Surface() const { return *static_cast<TEditForm*>(main->DesignArea()->widget()); }

  QTreeWidgetItem* FormNodeAt(int index) const {
    return main->Tree()->topLevelItem(0)->child(index);
  }

  // Places an object of `kind` at `p` on the edited form and names it.
  TKsObject* Place(TObjectType kind, QPoint p, const std::u16string& name) {
    TKsObject* object = Surface().DoAddKsObject(kind, p);
    if (object) main->RenameObject(*object, name);
    return object;
  }

  // A project of two forms, each with a button, saved; Form2 is on the surface.
  void TwoForms() {
    context.ProjectFileName = (dir.path() + QStringLiteral("/two.kesprj")).toStdString();
    ASSERT_NE(Place(otStandardButton, {16, 16}, u"First"), nullptr);
    ASSERT_TRUE(main->AddForm());
    ASSERT_NE(Place(otStandardButton, {40, 40}, u"Second"), nullptr);
    ASSERT_TRUE(main->Save());
    ASSERT_EQ(main->EditedFormIndex(), 1);
  }
};

TEST_F(ShellFaults, ClickingAnObjectOfAnotherFormLoadsThatFormAndSelectsTheObject) {
  TwoForms();
  main->show();  // the shown tree also repaints the rows it is selecting
  // The "First" node under Form1 is a light node: clicking it switches forms.
  QTreeWidgetItem* first = FormNodeAt(0)->child(0);
  ASSERT_EQ(first->text(0), QStringLiteral("First"));
  main->Tree()->setCurrentItem(first);
  EXPECT_EQ(main->EditedFormIndex(), 0);
  TKsObject* focused = main->FocusedObject();
  ASSERT_NE(focused, nullptr);
  EXPECT_EQ(focused->ObjectName, u"First");
  EXPECT_TRUE(focused->Selected);
  EXPECT_EQ(main->Inspector()->ValueText(main->Inspector()->FindRow(u"Name")), u"First");

  // And back: a nested path works the same way (the form's own node first, then its object).
  main->Tree()->setCurrentItem(FormNodeAt(1)->child(0));
  EXPECT_EQ(main->EditedFormIndex(), 1);
  ASSERT_NE(main->FocusedObject(), nullptr);
  EXPECT_EQ(main->FocusedObject()->ObjectName, u"Second");
  main->hide();
}

TEST_F(ShellFaults, DeletingTheLastFormLeavesAnEmptyProjectThatEveryCommandHandles) {
  ASSERT_NE(Place(otStandardButton, {8, 8}, u"Placed"), nullptr);
  ASSERT_TRUE(main->SelectForm(0));
  prompts.Answers = {TMessageAnswer::Yes};
  ASSERT_TRUE(main->DeleteForm());
  EXPECT_TRUE(context.Project.Forms.empty());
  EXPECT_EQ(main->Inspector()->RowCount(), 0);
  EXPECT_TRUE(Surface().isHidden());
  for (const char* command : {"Paste", "Duplicate", "Delete", "Align Left", "Bring to Front"})
    main->Action(QString::fromLatin1(command))->trigger();
  EXPECT_EQ(Surface().DoAddKsObject(otStandardButton, {8, 8}), nullptr);
  EXPECT_FALSE(Surface().KeyDown(Qt::Key_Delete, Qt::NoModifier));
  const std::string file = (dir.path() + QStringLiteral("/none.kesprj")).toStdString();
  context.ProjectFileName = file;
  EXPECT_TRUE(main->Save());
  TKsContext back;
  ASSERT_TRUE(ReadProjectFile(file, back));
  EXPECT_TRUE(back.Project.Forms.empty());
}

TEST_F(ShellFaults, AProjectWithoutFormsIsSafeForEveryCommand) {
  // The file format allows a project without forms: open one and run the commands on it.
  TKsContext other;
  ClearProject(other, true, false);
  other.Project.Forms.clear();
  const std::string file = (dir.path() + QStringLiteral("/empty.kesprj")).toStdString();
  ASSERT_TRUE(SaveProject(other, file));
  ASSERT_TRUE(main->OpenProject(QString::fromStdString(file)));
  EXPECT_EQ(main->EditedFormIndex(), -1);
  EXPECT_TRUE(Surface().isHidden());
  prompts.Answers = {TMessageAnswer::Yes};
  EXPECT_FALSE(main->DeleteForm());
  for (const char* command : {"Paste", "Duplicate", "Delete", "Align Left", "Bring to Front"})
    main->Action(QString::fromLatin1(command))->trigger();
  EXPECT_EQ(Surface().DoAddKsObject(otStandardButton, {8, 8}), nullptr);
  main->MarkProjectChanged(true);
  EXPECT_TRUE(main->Save());
  TKsContext back;
  ASSERT_TRUE(ReadProjectFile(file, back));
  EXPECT_TRUE(back.Project.Forms.empty());
  // Adding a form brings the surface back.
  ASSERT_TRUE(main->AddForm());
  EXPECT_EQ(main->EditedFormIndex(), 0);
}

// The surface as shown equals the surface as the records paint it now.
bool SurfaceIsCurrent(TEditForm& surface) {
  const QImage shown = surface.SurfaceImage();
  surface.DoRefresh();
  return shown == surface.SurfaceImage();
}

TEST_F(ShellFaults, InspectorEditsAndTreeSelectionsRepaintTheSurfaceAtOnce) {
  TKsObject* a = Place(otStandardButton, {16, 16}, u"A");
  TKsObject* b = Place(otStandardButton, {16, 80}, u"B");
  ASSERT_TRUE(a && b);
  TInspector& inspector = *main->Inspector();
  main->Tree()->setCurrentItem(FormNodeAt(0)->child(0));
  ASSERT_EQ(main->FocusedObject(), a);
  struct Edit {
    const char16_t* row;
    const char16_t* value;
  };
  for (const Edit& e : {Edit{u"Caption", u"Changed"}, Edit{u"Width", u"150"},
                        Edit{u"Left", u"40"}}) {
    ASSERT_EQ(inspector.SetValueText(inspector.FindRow(e.row), e.value),
              TInspector::TEditResult::Changed);
    EXPECT_TRUE(SurfaceIsCurrent(Surface())) << QString::fromStdU16String(e.row).toStdString();
  }
  // The handles follow a selection made in the tree.
  main->Tree()->setCurrentItem(FormNodeAt(0)->child(1));
  EXPECT_FALSE(a->Selected);
  EXPECT_TRUE(b->Selected);
  EXPECT_TRUE(SurfaceIsCurrent(Surface()));
}

TEST_F(ShellFaults, TheWheelOverAnUnfocusedInspectorValueDoesNotChangeIt) {
  ASSERT_TRUE(main->SelectForm(0));
  TInspector& inspector = *main->Inspector();
  const int row = inspector.FindRow(u"BorderStyle");
  ASSERT_GE(row, 0);
  auto* combo = qobject_cast<QComboBox*>(inspector.cellWidget(row, 1));
  ASSERT_NE(combo, nullptr);
  const std::u16string before = inspector.ValueText(row);
  const QPointF at(combo->width() / 2.0, combo->height() / 2.0);
  for (int notch : {-120, 120, -120}) {
    QWheelEvent wheel(at, combo->mapToGlobal(at), QPoint(), QPoint(0, notch), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(combo, &wheel);
  }
  EXPECT_EQ(inspector.ValueText(row), before);
  EXPECT_EQ(combo->focusPolicy(), Qt::StrongFocus);
}

TEST_F(ShellFaults, ImpossibleSizesAreRefusedKeepingTheOldValue) {
  TKsObject* a = Place(otStandardButton, {16, 16}, u"A");
  ASSERT_NE(a, nullptr);
  TInspector& inspector = *main->Inspector();
  for (int pass = 0; pass < 2; ++pass) {  // an object's rows, then the form's
    if (pass == 1) main->SelectForm(0);
    for (const char16_t* row : {u"Width", u"Height"}) {
      const int at = inspector.FindRow(row);
      ASSERT_GE(at, 0);
      const std::u16string before = inspector.ValueText(at);
      for (const char16_t* bad : {u"-50", u"-1", u"99999"}) {
        prompts.Asked.clear();
        EXPECT_EQ(inspector.SetValueText(at, bad), TInspector::TEditResult::Invalid);
        EXPECT_EQ(inspector.ValueText(at), before);
        ASSERT_EQ(prompts.Asked.size(), 1u);
        EXPECT_TRUE(prompts.Asked[0].endsWith(QStringLiteral("is not a valid value.")));
      }
      EXPECT_EQ(inspector.SetValueText(at, u"0"), TInspector::TEditResult::Changed);
      EXPECT_EQ(inspector.SetValueText(at, u"300"), TInspector::TEditResult::Changed);
    }
  }
  // Positions may still go left of and above the parent.
  main->Tree()->setCurrentItem(FormNodeAt(0)->child(0));
  EXPECT_EQ(inspector.SetValueText(inspector.FindRow(u"Left"), u"-20"),
            TInspector::TEditResult::Changed);
}

TEST_F(ShellFaults, ShortcutsAndMenuCommandsPasteAlikeAndSelectThePastedObjects) {
  TKsObject* a = Place(otStandardButton, {16, 16}, u"A");
  ASSERT_NE(a, nullptr);
  // The window's first tick after it shows opens the default project when the edited one has no
  // file, which would replace this form while the keys are typed (on a slow run): it has one.
  QFile saved(dir.path() + QStringLiteral("/edited.kesprj"));
  ASSERT_TRUE(saved.open(QIODevice::WriteOnly));
  saved.close();
  context.ProjectFileName = saved.fileName().toStdString();
  main->show();
  main->activateWindow();
  QApplication::processEvents();
  // The Edit menu was last shown while nothing could be pasted.
  QMenu* edit = nullptr;
  for (QMenu* menu : main->findChildren<QMenu*>())
    if (menu->title() == QStringLiteral("&Edit")) edit = menu;
  ASSERT_NE(edit, nullptr);
  main->Tree()->setCurrentItem(FormNodeAt(0));
  QApplication::clipboard()->clear();
  emit edit->aboutToShow();
  emit edit->aboutToHide();
  main->Tree()->setCurrentItem(FormNodeAt(0)->child(0));
  main->Action(QStringLiteral("Copy"))->trigger();
  for (int way = 0; way < 3; ++way) {
    const std::size_t count = main->EditedForm().Root().Objects.size();
    if (way == 0) {
      main->Action(QStringLiteral("Paste"))->trigger();
    } else if (way == 1) {  // Ctrl+V while the tree has the keyboard
      main->Tree()->setFocus();
      QTest::keyClick(main->Tree(), Qt::Key_V, Qt::ControlModifier);
    } else {
      QTest::keyClick(main->Tree(), Qt::Key_D, Qt::ControlModifier);
    }
    QApplication::processEvents();
    ASSERT_EQ(main->EditedForm().Root().Objects.size(), count + 1) << way;
    TKsObject* added = main->EditedForm().Root().Objects.back().get();
    EXPECT_EQ(main->FocusedObject(), added) << way;
    EXPECT_TRUE(added->Selected);
    EXPECT_EQ(main->Tree()->currentItem()->text(0), QString::fromStdU16String(added->ObjectName));
  }
  main->hide();
}

TEST_F(ShellFaults, DeletingAFormThatActionsGoToListsThemAndValidateWarnsAfterwards) {
  TwoForms();
  // Form1's button goes to Form2; Form2's own button shows Form2 again (its own actions go with it).
  main->Tree()->setCurrentItem(FormNodeAt(0)->child(0));
  ASSERT_NE(main->FocusedObject(), nullptr);
  main->FocusedObject()->OnClickActions.Add(ctGoToForm).Param1 = u"Form2";
  main->MarkFormChanged(true);
  main->Tree()->setCurrentItem(FormNodeAt(1)->child(0));
  main->FocusedObject()->OnClickActions.Add(ctShowForm).Param1 = u"Form2";
  main->MarkFormChanged(true);
  ASSERT_TRUE(main->SelectForm(1));
  prompts.Answers = {TMessageAnswer::No};
  EXPECT_FALSE(main->DeleteForm());
  EXPECT_EQ(prompts.Asked.back(),
            QStringLiteral("Delete form: Delete current form, continue?\n\nActions of these go "
                           "to the form and will do nothing once it is deleted:\nForm1.First"));
  prompts.Answers = {TMessageAnswer::Yes};
  ASSERT_TRUE(main->DeleteForm());
  ASSERT_TRUE(main->Save());
#ifdef KS_CLI_EXE
  QProcess cli;
  cli.start(QStringLiteral(KS_CLI_EXE),
            {QStringLiteral("validate"), QString::fromStdString(context.ProjectFileName)});
  ASSERT_TRUE(cli.waitForFinished(30000));
  EXPECT_EQ(cli.exitCode(), 0);
  EXPECT_EQ(QString::fromUtf8(cli.readAllStandardError()),
            QStringLiteral("kestrel-cli: warning: form \"Form1\", object \"First\": an action "
                           "goes to the form \"Form2\", which the project does not have\n"));
#endif
}

}  // namespace
}  // namespace ks
