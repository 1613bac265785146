// The plain text editor: the text comes back only when OK was pressed after the memo changed;
// loading and clearing count as changes; lines come back joined with CR LF.
#include <QFile>
#include <QPlainTextEdit>
#include <QPushButton>

#include "DialogScript.h"
#include "designer/Prompts.h"
#include "designer/TextEditorDialog.h"
#include "support/TempFolder.h"

namespace ks {
namespace {

using test::WhenShown;

// LoadCancelled presses Load with no file name queued in the scripted prompts, so nothing is
// loaded.
enum class TEdit { Nothing, Type, Clear, Load, LoadCancelled, Save };

TEST(DialogTextEditor, TrueOnlyWhenOkAfterAChange) {
  test::TempFolder folder("text_editor");
  const QString loaded = QString::fromStdString(folder.Path("in.txt"));
  {
    QFile file(loaded);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // Written with bare LF; the Load case expects "from\r\nfile" back, so the file's line ends are
    // not kept as they are.
    file.write("from\nfile");
  }
  // The text comes in with CR LF, yet the memo reads "one\ntwo", so the CR LF pairs do not show up
  // as extra characters.
  const QString start = QStringLiteral("one\r\ntwo");
  struct Case {
    TEdit edit;
    bool ok;
    bool expected;
    QString result;
  };
  const Case cases[] = {
      {TEdit::Nothing, true, false, start},
      {TEdit::Save, true, false, start},  // saving is no change
      {TEdit::LoadCancelled, true, false, start},
      {TEdit::Type, true, true, QStringLiteral("one\r\ntwo\r\nthree")},
      {TEdit::Clear, true, true, QString()},
      {TEdit::Load, true, true, QStringLiteral("from\r\nfile")},
      {TEdit::Type, false, false, start},
      {TEdit::Load, false, false, start},
  };
  for (const Case& c : cases) {
    TScriptedPrompts prompts;
    const QString saved = QString::fromStdString(folder.Path("out.txt"));
    // Removing out.txt before each case lets the Save check read only what this case wrote.
    QFile::remove(saved);
    // The scripted prompts answer file dialogs from FileNames: the input file for Load, the output
    // file for Save.
    if (c.edit == TEdit::Load) prompts.FileNames = {loaded};
    if (c.edit == TEdit::Save) prompts.FileNames = {saved};
    QString text = start;
    WhenShown<TTextEditorForm>([&c](TTextEditorForm& form) {
      EXPECT_EQ(form.windowTitle(), QStringLiteral("Text Editor"));
      EXPECT_EQ(form.Memo()->toPlainText(), QStringLiteral("one\ntwo"));
      switch (c.edit) {
        case TEdit::Nothing: break;
        case TEdit::Type: form.Memo()->appendPlainText(QStringLiteral("three")); break;
        case TEdit::Clear: form.ClearButton()->click(); break;
        case TEdit::Load:
        case TEdit::LoadCancelled: form.LoadButton()->click(); break;
        case TEdit::Save: form.SaveButton()->click(); break;
      }
      (c.ok ? form.OkButton() : form.CancelButton())->click();
    });
    EXPECT_EQ(EditText(text, prompts, nullptr), c.expected) << int(c.edit) << " ok " << c.ok;
    EXPECT_EQ(text, c.result) << int(c.edit);
    if (c.edit == TEdit::Save) {
      QFile file(saved);
      ASSERT_TRUE(file.open(QIODevice::ReadOnly));
      // The saved file holds the memo's lines joined with CR LF.
      EXPECT_EQ(file.readAll(), QByteArray("one\r\ntwo"));
    }
  }
}

TEST(DialogTextEditor, AMissingFileLeavesTheTextAndSaysSo) {
  TScriptedPrompts prompts;
  prompts.FileNames = {QStringLiteral("/nonexistent/folder/none.txt")};
  QString text = QStringLiteral("kept");
  WhenShown<TTextEditorForm>([](TTextEditorForm& form) {
    form.LoadButton()->click();
    // A failed load does not count as a change, so OK below still yields false.
    EXPECT_FALSE(form.Changed());
    form.OkButton()->click();
  });
  EXPECT_FALSE(EditText(text, prompts, nullptr));
  EXPECT_EQ(text, QStringLiteral("kept"));
  // Two prompts are recorded, and the error naming the failed path is the second.
  ASSERT_EQ(prompts.Asked.size(), 2u);
  EXPECT_EQ(prompts.Asked[1], QStringLiteral("Error: Can not open file: /nonexistent/folder/none.txt"));
}

}  // namespace
}  // namespace ks
