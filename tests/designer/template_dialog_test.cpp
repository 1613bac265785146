// The form templates window: custom templates first, unreadable files left out, picking a
// template, adding the edited form as the next free custom template, deleting custom ones only.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QListWidget>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>

#include "core/project/FormTemplate.h"
#include "designer/DialogScript.h"
#include "designer/FakeDesignerShell.h"
#include "designer/TemplateDialog.h"
#include "designer/TemplatePreview.h"
#include "support/RecordingSink.h"

namespace ks {
namespace {

using test::WhenShown;

// Each test gets its own temporary directory with "app" and "local" subfolders. TemplateFolders
// derives the shipped and custom form folders from them.
class TemplateDialogTest : public ::testing::Test {
 protected:
  // Both form folders are created up front so that listing and adding find them. The test that
  // removes the custom folder relies on them existing first.
  TemplateDialogTest() {
    shell.context.AppDir = (dir.path() + QStringLiteral("/app")).toStdString();
    shell.context.LocalAppDataFolder = (dir.path() + QStringLiteral("/local")).toStdString();
    folders = TemplateFolders(shell.context);
    QDir().mkpath(folders.ShippedForms);
    QDir().mkpath(folders.CustomForms);
  }

  // A form template captioned `caption` with a small real preview.
  void Write(const QString& folder, const QString& name, const std::u16string& caption) {
    // A real preview is needed because a file whose preview cannot be read is left out of the
    // list, as the junk file shows.
    QImage preview(20, 10, QImage::Format_RGB32);
    preview.fill(Qt::darkCyan);
    auto form = NewFormRecord(caption, false);
    // Inside this helper, ASSERT_TRUE returns only from the helper, so the calling test goes on
    // after a failed save.
    ASSERT_TRUE(SaveFormTemplate((folder + QLatin1Char('/') + name).toStdString(), *form,
                                 BmpBytes(preview)));
  }

  // The fields are, in order, context, prompts, host, the edited form, and whether a form is
  // selected. Passing false disables adding.
  TTemplateSetup Setup(bool selected = true) {
    return {&shell.context, &shell.prompts, &shell.host, shell.form.get(), selected};
  }

  static QStringList Captions(const QListWidget& list) {
    QStringList captions;
    for (int i = 0; i < list.count(); ++i) captions << list.item(i)->text();
    return captions;
  }

  test::FakeDesignerShell shell;
  QTemporaryDir dir;
  TTemplateFolders folders;
};

// Entries show file names, not stored captions: "Mine" appears as "001". Custom templates come
// before shipped ones, so row 1 is "Blank".
TEST_F(TemplateDialogTest, PickModeListsCustomFirstAndReturnsTheChosenPath) {
  Write(folders.ShippedForms, QStringLiteral("Blank"), u"Blank");
  Write(folders.CustomForms, QStringLiteral("001"), u"Mine");
  QFile junk(folders.ShippedForms + QStringLiteral("/junk"));  // no preview: left out
  ASSERT_TRUE(junk.open(QIODevice::WriteOnly));
  junk.write("not a template");
  junk.close();

  // The path is filled beforehand so the test can see DoTemplate overwrite it in both the OK case
  // and the Cancel case.
  QString path = QStringLiteral("left over");
  // The callback is registered before DoTemplate, which does not return until the window closes;
  // pressing OK inside the callback is what ends it.
  WhenShown<TTemplateForm>([&](TTemplateForm& form) {
    EXPECT_EQ(form.windowTitle(), QStringLiteral("Form Templates"));
    EXPECT_EQ(Captions(*form.List()), (QStringList{"001", "Blank"}));
    EXPECT_EQ(form.CustomTemplateCount(), 1);
    EXPECT_FALSE(form.AddButton()->isVisibleTo(&form));
    EXPECT_FALSE(form.DeleteButton()->isVisibleTo(&form));
    EXPECT_TRUE(form.CancelButton()->isVisibleTo(&form));
    EXPECT_FALSE(form.OkButton()->isEnabled());  // nothing chosen yet
    EXPECT_FALSE(form.PreviewButton()->isEnabled());
    form.List()->setCurrentRow(1);
    EXPECT_TRUE(form.OkButton()->isEnabled());
    EXPECT_TRUE(form.PreviewButton()->isEnabled());
    form.OkButton()->click();
  });
  // false selects pick mode, in which Add and Delete stay hidden.
  DoTemplate(false, path, Setup(), nullptr);
  EXPECT_EQ(path, folders.ShippedForms + QStringLiteral("/Blank"));

  WhenShown<TTemplateForm>([](TTemplateForm& form) {
    form.List()->setCurrentRow(0);
    form.CancelButton()->click();
  });
  // Cancel empties the path even though a row was chosen first.
  DoTemplate(false, path, Setup(), nullptr);
  EXPECT_TRUE(path.isEmpty());
}

// With 001 and 003 taken, the next free number is 002. Edit mode turns OK into Close and hides
// Cancel.
TEST_F(TemplateDialogTest, EditModeAddsTheFormUnderTheNextFreeNumber) {
  Write(folders.CustomForms, QStringLiteral("001"), u"One");
  Write(folders.CustomForms, QStringLiteral("003"), u"Three");
  shell.form->setWindowTitle(QStringLiteral("Edited"));
  TTemplateForm form(true, Setup(), nullptr);
  EXPECT_EQ(form.OkButton()->text(), QStringLiteral("&Close"));
  EXPECT_FALSE(form.CancelButton()->isVisibleTo(&form));
  EXPECT_TRUE(form.AddButton()->isEnabled());

  // The fake prompt consumes queued answers. "No" aborts before anything is written.
  shell.prompts.Answers = {TMessageAnswer::No};
  EXPECT_FALSE(form.AddTemplate());
  EXPECT_FALSE(QFile::exists(folders.CustomForms + QStringLiteral("/002")));

  shell.prompts.Answers = {TMessageAnswer::Yes};
  ASSERT_TRUE(form.AddTemplate());
  EXPECT_EQ(shell.prompts.Asked.back(),
            QStringLiteral("Confirm: Add current form as a template, continue?"));
  const QString added = folders.CustomForms + QStringLiteral("/002");
  auto record = LoadFormTemplate(added.toStdString());
  ASSERT_NE(record, nullptr);
  // The caption comes from the edited form's window title, not from a file name. The saved preview
  // is scaled to kTemplateIconSize.
  EXPECT_EQ(record->Caption, u"Edited");
  std::vector<std::uint8_t> bmp;
  ASSERT_TRUE(LoadFormTemplatePreview(added.toStdString(), bmp));
  EXPECT_EQ(PreviewImage(bmp).size(), kTemplateIconSize);
  EXPECT_EQ(Captions(*form.List()), (QStringList{"001", "002", "003"}));  // refilled

  // Nothing to add from without a selected form, or without the custom folder.
  EXPECT_FALSE(TTemplateForm(true, Setup(false), nullptr).AddButton()->isEnabled());
  // Once the custom folder is gone, AddTemplate fails before asking. The queued "Yes" is never
  // taken, so one answer is left.
  ASSERT_TRUE(QDir(folders.CustomForms).removeRecursively());
  shell.prompts.Answers = {TMessageAnswer::Yes};
  EXPECT_FALSE(form.AddTemplate());
  EXPECT_EQ(shell.prompts.Answers.size(), 1u);  // not even asked
}

// Deleting is allowed only for rows that come from the custom folder. A shipped row refuses
// without removing its file, even after a "Yes".
TEST_F(TemplateDialogTest, DeleteOnlyForCustomTemplates) {
  Write(folders.CustomForms, QStringLiteral("001"), u"Mine");
  Write(folders.ShippedForms, QStringLiteral("Blank"), u"Blank");
  TTemplateForm form(true, Setup(), nullptr);
  form.List()->setCurrentRow(1);  // shipped
  EXPECT_FALSE(form.DeleteButton()->isEnabled());
  shell.prompts.Answers = {TMessageAnswer::Yes};
  EXPECT_FALSE(form.DeleteTemplate());
  EXPECT_TRUE(QFile::exists(folders.ShippedForms + QStringLiteral("/Blank")));

  form.List()->setCurrentRow(0);  // custom
  EXPECT_TRUE(form.DeleteButton()->isEnabled());
  shell.prompts.Answers = {TMessageAnswer::No};
  EXPECT_FALSE(form.DeleteTemplate());
  EXPECT_TRUE(QFile::exists(folders.CustomForms + QStringLiteral("/001")));
  shell.prompts.Answers = {TMessageAnswer::Yes};
  ASSERT_TRUE(form.DeleteTemplate());
  EXPECT_EQ(shell.prompts.Asked.back(), QStringLiteral("Confirm: Delete selected form template?"));
  EXPECT_FALSE(QFile::exists(folders.CustomForms + QStringLiteral("/001")));
  EXPECT_EQ(Captions(*form.List()), (QStringList{"Blank"}));
  EXPECT_EQ(form.CustomTemplateCount(), 0);
}

// The timer fires while PreviewFormTemplate runs the preview window. It finds that window among
// the visible top-level forms, notes that IsPreviewing is set, and closes it so the call returns.
// Afterwards the flag must be cleared again, and it also stays clear when loading a missing file
// fails.
TEST_F(TemplateDialogTest, PreviewPlaysTheTemplateInItsOwnWindow) {
  Write(folders.ShippedForms, QStringLiteral("Blank"), u"Blank");
  bool previewing = false;
  QString caption;
  QTimer::singleShot(50, [&] {
    TKestrelForm* window = nullptr;
    for (QWidget* w : QApplication::topLevelWidgets())
      if (auto* form = qobject_cast<TKestrelForm*>(w); form && form->IsPreview && form->isVisible())
        window = form;
    ASSERT_NE(window, nullptr);
    previewing = shell.context.Run.IsPreviewing;
    caption = window->windowTitle();
    window->close();
  });
  EXPECT_TRUE(PreviewFormTemplate(folders.ShippedForms + QStringLiteral("/Blank"), shell.host));
  EXPECT_TRUE(previewing);
  EXPECT_EQ(caption, QStringLiteral("Form Template"));
  EXPECT_FALSE(shell.context.Run.IsPreviewing);

  test::RecordingSink sink;
  EXPECT_FALSE(PreviewFormTemplate(folders.ShippedForms + QStringLiteral("/missing"), shell.host));
  EXPECT_FALSE(shell.context.Run.IsPreviewing);
}

}  // namespace
}  // namespace ks
