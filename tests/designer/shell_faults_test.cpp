// Faults found by driving the designer as a new user would: clicking objects of forms that are not
// on the surface, deleting the last form, stale surfaces, wheel accidents in the inspector,
// impossible sizes, the selection after paste, and deleting forms that actions go to.
#include <gtest/gtest.h>

#include <QAction>
#include <QComboBox>
#include <QScrollArea>
#include <QFile>
#include <QLineEdit>
#include <QTreeWidget>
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
}

TEST_F(ShellFaults, TheLastFormCannotBeDeleted) {
  ASSERT_EQ(context.Project.Forms.size(), 1u);
  main->SelectForm(0);
  prompts.Answers = {TMessageAnswer::Yes};
  EXPECT_FALSE(main->DeleteForm());
  ASSERT_EQ(context.Project.Forms.size(), 1u);
  EXPECT_EQ(prompts.Asked.back(),
            QStringLiteral("Delete form: The only form of the project can not be deleted."));
  // Everything after it still works on that form.
  EXPECT_EQ(main->EditedFormIndex(), 0);
  TInspector& inspector = *main->Inspector();
  EXPECT_EQ(inspector.SetValueText(inspector.FindRow(u"Caption"), u"Still here"),
            TInspector::TEditResult::Changed);
  EXPECT_NE(Place(otStandardButton, {8, 8}, u"Placed"), nullptr);
  context.ProjectFileName = (dir.path() + QStringLiteral("/one.kesprj")).toStdString();
  EXPECT_TRUE(main->Save());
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

}  // namespace
}  // namespace ks

