// Undo and redo in the real main window: every kind of change is one step, a drag included;
// undoing to the start gives the saved file's bytes again and redoing gives the final bytes;
// undoing back to the saved state clears the changed marks.
#include <gtest/gtest.h>

#include <QAction>
#include <QFile>
#include <QScrollArea>
#include <QTreeWidget>

#include "designer/EditForm.h"
#include "designer/Inspector.h"
#include "designer/MainForm.h"
#include "designer/ProjectTree.h"
#include "designer/shell_fixture.h"
#include "player/KestrelForm.h"

namespace ks {
namespace {

QByteArray ReadAll(const std::string& path) {
  QFile f(QString::fromStdString(path));
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

class ShellUndo : public test::ShellFixture {
 protected:
  TEditForm& Surface() const { return *static_cast<TEditForm*>(main->DesignArea()->widget()); }
  QTreeWidgetItem* FormNodeAt(int index) const {
    return main->Tree()->topLevelItem(0)->child(index);
  }
  void Settle() {
    QApplication::processEvents();
    QApplication::processEvents();
  }
  void Trigger(const char* action) { main->Action(QString::fromLatin1(action))->trigger(); }
  void SetRow(const char16_t* row, const char16_t* value) {
    TInspector& inspector = *main->Inspector();
    ASSERT_EQ(inspector.SetValueText(inspector.FindRow(row), value),
              TInspector::TEditResult::Changed)
        << QString::fromStdU16String(row).toStdString();
  }
  void SelectObject(int form, int index) {
    main->Tree()->setCurrentItem(FormNodeAt(form)->child(index));
  }
  // A saved project of one form with a button.
  void SavedProject() {
    context.ProjectFileName = (dir.path() + QStringLiteral("/undo.kesprj")).toStdString();
    ASSERT_NE(Surface().DoAddKsObject(otStandardButton, {16, 16}), nullptr);
    ASSERT_TRUE(main->Save());
    Settle();
    ASSERT_FALSE(main->ProjectEditChanged());
  }
};

TEST_F(ShellUndo, TwentyMixedEditsUndoToTheSavedBytesAndRedoToTheFinalOnes) {
  SavedProject();
  const QByteArray start = ReadAll(context.ProjectFileName);
  const std::vector<std::function<void()>> edits = {
      [&] { Surface().DoAddKsObject(otLabel, {16, 80}); },
      [&] { SetRow(u"Caption", u"Hello"); },
      [&] { SetRow(u"Width", u"120"); },
      [&] { Surface().DoAddKsObject(otEdit, {160, 80}); },
      [&] { Surface().KeyDown(Qt::Key_Right, Qt::ControlModifier); },
      [&] {
        Trigger("Copy");
        Trigger("Paste");
      },
      [&] { Trigger("Duplicate"); },
      [&] { Trigger("Send to Back"); },
      [&] {  // a drag of many pixels is one step
        SelectObject(0, 0);
        const QPoint at = Surface().GetControlRect(*main->FocusedObject()).center();
        Surface().SurfaceMouseDown(at, Qt::LeftButton, Qt::NoModifier);
        for (int x = 1; x <= 40; ++x) Surface().SurfaceMouseMove(at + QPoint(x, x / 2), Qt::LeftButton);
        Surface().SurfaceMouseUp(at + QPoint(40, 20), Qt::LeftButton, Qt::NoModifier);
      },
      [&] { Surface().KeyDown(Qt::Key_Down, Qt::ShiftModifier); },
      [&] { Trigger("Delete"); },
      [&] { main->AddForm(); },
      [&] { Surface().DoAddKsObject(otStandardButton, {40, 40}); },
      [&] {
        main->SelectForm(1);
        SetRow(u"Caption", u"Second window");
      },
      [&] { main->MoveForm(-1); },
      [&] { main->RenameForm(0, u"Start"); },
      [&] {
        main->Tree()->setCurrentItem(main->Tree()->topLevelItem(0));
        SetRow(u"ApplicationTitle", u"Undone Disc");
      },
      [&] {
        SelectObject(1, 0);
        Trigger("Cut");
      },
      [&] {
        main->SelectForm(1);
        prompts.Answers = {TMessageAnswer::Yes};
        main->DeleteForm();
      },
      [&] {
        SelectObject(0, 0);
        SetRow(u"Name", u"Renamed");
      },
  };
  ASSERT_EQ(edits.size(), 20u);
  for (std::size_t i = 0; i < edits.size(); ++i) {
    const std::size_t steps = main->History().Steps();
    edits[i]();
    Settle();
    ASSERT_EQ(main->History().Steps(), steps + 1) << "edit " << i;
  }
  ASSERT_TRUE(main->Save());
  const QByteArray final = ReadAll(context.ProjectFileName);
  ASSERT_NE(final, start);

  for (int i = 0; i < 20; ++i) ASSERT_TRUE(main->Undo()) << i;
  // Back where the first save was, though the file on disk is now the final one.
  ASSERT_TRUE(main->ProjectEditChanged());
  ASSERT_TRUE(main->Save());
  EXPECT_EQ(ReadAll(context.ProjectFileName), start);
  EXPECT_EQ(main->Tree()->topLevelItem(0)->childCount(), 1);
  EXPECT_EQ(NodeTexts(FormNodeAt(0)).size(), 1u);

  int redone = 0;
  while (main->CanRedo()) {
    ASSERT_TRUE(main->Redo());
    ++redone;
  }
  EXPECT_EQ(redone, 20);
  ASSERT_TRUE(main->Save());
  EXPECT_EQ(ReadAll(context.ProjectFileName), final);
}

TEST_F(ShellUndo, UndoingBackToTheSavedStateClearsTheMarksAndRedoSetsThemAgain) {
  SavedProject();
  SelectObject(0, 0);
  SetRow(u"Caption", u"Changed");
  Settle();
  ASSERT_TRUE(main->ProjectEditChanged());
  Trigger("Undo");
  EXPECT_FALSE(main->ProjectEditChanged());
  ASSERT_EQ(main->EditedForm().Root().Objects.size(), 1u);
  EXPECT_EQ(main->Inspector()->RowCount() > 0, true);
  Trigger("Redo");
  EXPECT_TRUE(main->ProjectEditChanged());
  // A project setting undone alone.
  main->Tree()->setCurrentItem(main->Tree()->topLevelItem(0));
  const std::u16string title = context.Project.AppTitle;
  SetRow(u"ApplicationTitle", u"Other");
  Settle();
  ASSERT_TRUE(main->Undo());
  EXPECT_EQ(context.Project.AppTitle, title);
  EXPECT_TRUE(main->ProjectEditChanged());  // the caption change is still there
  ASSERT_TRUE(main->Undo());
  EXPECT_FALSE(main->ProjectEditChanged());
  // Past the saved state (before the button was placed) the project is changed again.
  ASSERT_TRUE(main->Undo());
  EXPECT_TRUE(main->ProjectEditChanged());
  EXPECT_TRUE(main->EditedForm().Root().Objects.empty());
}

}  // namespace
}  // namespace ks
