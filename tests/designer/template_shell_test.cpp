// The main window's template commands: the strip's pages, "Load Template..." (the caption stays,
// not for web projects), and adding and deleting custom object templates.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QListWidget>
#include <QPushButton>
#include <QScrollArea>
#include <QTreeWidget>

#include "core/objects/NewObject.h"
#include "core/objects/ObjectNaming.h"
#include "core/project/FormTemplate.h"
#include "core/project/ObjectTemplate.h"
#include "designer/DialogScript.h"
#include "designer/EditForm.h"
#include "designer/ProjectTree.h"
#include "designer/TemplateDialog.h"
#include "designer/TemplatePreview.h"
#include "designer/TemplateStrip.h"
#include "designer/shell_fixture.h"

namespace ks {
namespace {

using test::WhenShown;

// Each test gets a shell whose app folder and local data folder are both fixture folders. A
// shipped form-template folder and two shipped object-template groups, Texts and Buttons, are made
// before the shell opens, so the strip has pages to show.
class TemplateShell : public test::ShellFixture {
 protected:
  TemplateShell() {
    context.AppDir = Folder(QStringLiteral("app")).toStdString();
    context.LocalAppDataFolder = Folder(QStringLiteral("local")).toStdString();
    // The template folders are worked out from the context, so AppDir and LocalAppDataFolder must
    // be set before this call.
    folders = TemplateFolders(context);
    QDir().mkpath(folders.ShippedForms);
    for (const char* group : {"Texts", "Buttons"})
      QDir().mkpath(folders.ShippedObjects + QLatin1Char('/') + QLatin1String(group));
    // Open comes after the folders are made so that the shell reads them as they now stand.
    Open();
  }

  // The design area's widget is cast to TEditForm and dereferenced without a check, so this only
  // holds while a form is selected.
  TEditForm& Surface() { return *qobject_cast<TEditForm*>(main->DesignArea()->widget()); }
  // Only plain files are listed, so any folder under the custom object folder does not count as a
  // template.
  QStringList CustomFiles() const { return QDir(folders.CustomObjects).entryList(QDir::Files); }

  TTemplateFolders folders;
};

// The pages come in name order, so Buttons comes before Texts even though Texts was made first,
// and Custom is always added last.
TEST_F(TemplateShell, TheStripHasAPagePerGroupAndCustomLast) {
  main->FillTemplateStrip();
  TTemplateStrip& strip = *main->TemplateStrip();
  ASSERT_EQ(strip.count(), 3);
  EXPECT_EQ(strip.tabText(0), QStringLiteral("Buttons"));
  EXPECT_EQ(strip.tabText(1), QStringLiteral("Texts"));
  EXPECT_EQ(strip.tabText(2), QStringLiteral("Custom"));
  EXPECT_EQ(strip.CustomObjectTemplateIndex(), 2);
  EXPECT_EQ(strip.currentIndex(), 0);
  EXPECT_TRUE(strip.isVisibleTo(main.get()));
  EXPECT_TRUE(QFileInfo(folders.CustomForms).isDir());  // made when missing
  EXPECT_TRUE(main->Action(QStringLiteral("Add Custom Template..."))->isVisible());
  EXPECT_EQ(strip.List()->toolTip(),
            QStringLiteral("You can drag and drop an object template item to the form"));

  // Without shipped object templates there is no strip and no custom template commands.
  ASSERT_TRUE(QDir(folders.ShippedObjects).removeRecursively());
  // Reopening makes the shell read the folders again now that the shipped object groups are gone.
  Open();
  main->FillTemplateStrip();
  EXPECT_EQ(main->TemplateStrip()->count(), 0);
  EXPECT_FALSE(main->TemplateStrip()->isVisibleTo(main.get()));
  EXPECT_FALSE(main->Action(QStringLiteral("Add Custom Template..."))->isVisible());
  EXPECT_FALSE(main->Action(QStringLiteral("Delete Custom Template..."))->isVisible());
}

TEST_F(TemplateShell, LoadTemplateReplacesTheFormButKeepsItsCaption) {
  // The template gets its own caption, a Banner panel and a width of 400, so the test can tell
  // which values come from the template and which from the edited form.
  auto form = NewFormRecord(u"Template Caption", false);
  AddNewObject(*form->Root, otPanel).ObjectName = u"Banner";
  form->Width = 400;
  ASSERT_TRUE(SaveFormTemplate((folders.ShippedForms + QStringLiteral("/Banner")).toStdString(),
                               *form, BmpBytes(QImage(8, 8, QImage::Format_RGB32))));
  ASSERT_TRUE(main->SelectForm(0));
  // One button goes on the edited form, so a cancelled load can be seen to leave exactly one
  // object.
  ASSERT_NE(Surface().DoAddKsObject(otStandardButton, QPoint(20, 20)), nullptr);
  const QString caption = main->EditedForm().windowTitle();

  // Cancelled: nothing changes.
  WhenShown<TTemplateForm>([](TTemplateForm& dialog) { dialog.CancelButton()->click(); });
  EXPECT_FALSE(main->LoadTemplate());
  ASSERT_EQ(main->EditedForm().Root().Objects.size(), 1u);

  WhenShown<TTemplateForm>([](TTemplateForm& dialog) {
    // When loading, the dialog hides its Add button, and row 0 is Banner, the only template saved.
    EXPECT_FALSE(dialog.AddButton()->isVisibleTo(&dialog));
    dialog.List()->setCurrentRow(0);
    dialog.OkButton()->click();
  });
  context.ProjectIsNew = false;
  ASSERT_TRUE(main->LoadTemplate());
  TKestrelForm& edited = main->EditedForm();
  // The form keeps its own caption in both the window title and the record, while the objects and
  // the width come from the template.
  EXPECT_EQ(edited.windowTitle(), caption);
  EXPECT_EQ(edited.Record().Caption, caption.toStdU16String());
  ASSERT_EQ(edited.Root().Objects.size(), 1u);
  EXPECT_EQ(edited.Root().Objects[0]->ObjectName, u"Banner");
  EXPECT_EQ(edited.Record().Width, 400);
  EXPECT_TRUE(main->FormChanged());
  EXPECT_TRUE(main->ProjectEditChanged());
  // Stored into the project form, and the tree lists the new objects.
  ASSERT_TRUE(context.Project.Forms[0]->FormInfoData.has_value());
  // The selected form's node is the first child of the first top-level tree item.
  QTreeWidgetItem* formNode = main->Tree()->topLevelItem(0)->child(0);
  EXPECT_EQ(NodeTexts(formNode), (std::vector<QString>{"Banner"}));
}

TEST_F(TemplateShell, LoadTemplateIsRefusedForAWebProject) {
  // No dialog answer is set up here, so the refusal must come before any template dialog and reach
  // the user only through the prompts.
  context.Project.ApplicationType = atWebStandAlone;
  ASSERT_TRUE(main->SelectForm(0));
  EXPECT_FALSE(main->LoadTemplate());
  ASSERT_FALSE(prompts.Asked.empty());
  EXPECT_EQ(prompts.Asked.back(),
            QStringLiteral("Form Template: Can not load form template for Web application."));
}

TEST_F(TemplateShell, AddAndDeleteCustomObjectTemplates) {
  main->FillTemplateStrip();
  TTemplateStrip& strip = *main->TemplateStrip();
  ASSERT_TRUE(main->SelectForm(0));
  TKsObject* label = Surface().DoAddKsObject(otLabel, QPoint(16, 16));
  TKsObject* grid = Surface().DoAddKsObject(otDBGrid, QPoint(16, 100));
  ASSERT_TRUE(label && grid);
  label->Selected = true;
  grid->Selected = true;
  // Both objects are selected but only the label is focused. The result below shows that the
  // focused object, not the whole selection, decides what is saved.
  main->FocusObject(label);

  // Only on the "Custom" page.
  EXPECT_FALSE(main->AddCustomObjectTemplates());
  strip.setCurrentIndex(strip.CustomObjectTemplateIndex());
  // A No to the confirmation writes nothing to the custom folder.
  prompts.Answers = {TMessageAnswer::No};
  EXPECT_FALSE(main->AddCustomObjectTemplates());
  EXPECT_TRUE(CustomFiles().isEmpty());

  prompts.Answers = {TMessageAnswer::Yes};
  ASSERT_TRUE(main->AddCustomObjectTemplates());
  EXPECT_EQ(prompts.Asked.back(),
            QStringLiteral("Confirm: Add selected object(s) to custom template group?"));
  // A saved file is named with the object type's base name and a three-digit counter: the first is
  // 001 and the next one is 002.
  const QString base = QString::fromStdU16String(std::u16string(ObjectTypeBaseName(otLabel)));
  EXPECT_EQ(CustomFiles(), (QStringList{base + QStringLiteral("001")}));  // the grid is skipped
  prompts.Answers = {TMessageAnswer::Yes};
  ASSERT_TRUE(main->AddCustomObjectTemplates());
  EXPECT_EQ(CustomFiles(), (QStringList{base + QStringLiteral("001"), base + QStringLiteral("002")}));
  ASSERT_EQ(strip.List()->count(), 2);  // refilled, each with its preview
  EXPECT_FALSE(strip.List()->item(0)->icon().isNull());
  TKsObject holder;
  auto saved = LoadObjectTemplate((folders.CustomObjects + QLatin1Char('/') + base +
                                   QStringLiteral("001")).toStdString(), &holder);
  ASSERT_NE(saved, nullptr);
  EXPECT_EQ(saved->ObjectType, otLabel);
  EXPECT_EQ(saved->ObjectName, label->ObjectName);

  // A tab sheet makes no template.
  ASSERT_NE(Surface().DoAddKsObject(otTabNotebook, QPoint(300, 16)), nullptr);
  // A new tab sheet is focused. Even with a Yes answer ready, adding it is refused and the custom
  // folder keeps its two files.
  TKsObject* sheet = Surface().AddNewTabSheet();
  ASSERT_NE(sheet, nullptr);
  main->FocusObject(sheet);
  prompts.Answers = {TMessageAnswer::Yes};
  EXPECT_FALSE(main->AddCustomObjectTemplates());
  EXPECT_EQ(CustomFiles().size(), 2);

  // Deleting the selected custom item, after its question.
  strip.List()->setCurrentRow(0);
  prompts.Answers = {TMessageAnswer::No};
  EXPECT_FALSE(main->DeleteCustomObjectTemplate());
  EXPECT_EQ(CustomFiles().size(), 2);
  prompts.Answers = {TMessageAnswer::Yes};
  ASSERT_TRUE(main->DeleteCustomObjectTemplate());
  EXPECT_EQ(prompts.Asked.back(),
            QStringLiteral("Confirm: Delete object template \"") + base + QStringLiteral("001\"?"));
  EXPECT_EQ(CustomFiles(), (QStringList{base + QStringLiteral("002")}));
  EXPECT_EQ(strip.List()->count(), 1);
  // Not on a shipped page.
  strip.setCurrentIndex(0);
  // On a shipped page the delete is refused, although one custom file is still there.
  EXPECT_FALSE(main->DeleteCustomObjectTemplate());
}

}  // namespace
}  // namespace ks
