// The rich text editor: one window for every call; the text comes back only when OK was pressed
// after a modification, and the tool bar formats the selection and shows its format.
#include <QFile>
#include <QFontComboBox>
#include <QPushButton>
#include <QSpinBox>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>
#include <QToolButton>

#include "DialogScript.h"
#include "designer/Prompts.h"
#include "designer/RichEditorDialog.h"
#include "render/RichText.h"
#include "support/TempFolder.h"

namespace ks {
namespace {

using test::WhenShown;

// Builds RTF for a plain string through a temporary document, so that the start value and the file
// to load use the same writer.
QByteArray RtfOf(const QString& text) {
  QTextDocument document;
  document.setPlainText(text);
  return WriteRtf(document);
}

enum class TEdit { Nothing, Type, Clear, Load };

TEST(DialogRichEditor, TrueOnlyWhenOkAfterAModification) {
  test::EnsureQtApp();
  test::TempFolder folder("rich_editor");
  const QString loaded = QString::fromStdString(folder.Path("in.rtf"));
  {
    QFile file(loaded);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(RtfOf(QStringLiteral("loaded text")));
  }
  const QByteArray start = RtfOf(QStringLiteral("hello"));
  struct Case {
    TEdit edit;
    bool ok;
    bool expected;
    QString plain;  // the plain text of the result
  };
  const Case cases[] = {
      {TEdit::Nothing, true, false, QStringLiteral("hello")},
      {TEdit::Type, true, true, QStringLiteral("hello world")},
      {TEdit::Clear, true, true, QString()},
      {TEdit::Load, true, true, QStringLiteral("loaded text")},
      {TEdit::Type, false, false, QStringLiteral("hello")},
      {TEdit::Clear, false, false, QStringLiteral("hello")},
  };
  // RichEditorForm returns one window that is reused. Each script checks that the shown form is
  // that same object.
  TRichEditorForm* window = &RichEditorForm();
  for (const Case& c : cases) {
    TScriptedPrompts prompts;
    if (c.edit == TEdit::Load) prompts.FileNames = {loaded};
    QByteArray rtf = start;
    WhenShown<TRichEditorForm>([&c, window](TRichEditorForm& form) {
      EXPECT_EQ(&form, window);  // the same window every time
      EXPECT_EQ(form.windowTitle(), QStringLiteral("Rich Editor"));
      // Each call refills the window with "hello" and an empty undo history, so one case's edits
      // do not carry into the next.
      EXPECT_EQ(form.Editor()->toPlainText(), QStringLiteral("hello"));
      EXPECT_FALSE(form.UndoButton()->isEnabled());
      switch (c.edit) {
        case TEdit::Nothing: break;
        case TEdit::Type: {
          QTextCursor cursor = form.Editor()->textCursor();
          cursor.movePosition(QTextCursor::End);
          cursor.insertText(QStringLiteral(" world"));
          break;
        }
        case TEdit::Clear: form.ClearButton()->click(); break;
        case TEdit::Load: form.LoadButton()->click(); break;
      }
      (c.ok ? form.OkButton() : form.CancelButton())->click();
    });
    EXPECT_EQ(EditRichText(rtf, prompts), c.expected) << int(c.edit) << " ok " << c.ok;
    if (!c.expected) {
      // When the call returns false, the RTF bytes are left untouched, not merely text-equal.
      EXPECT_EQ(rtf, start);
    }
    // The plain text is compared after trimming surrounding whitespace. A cleared editor gives an
    // empty string.
    EXPECT_EQ(RtfToPlainText(rtf).trimmed(), c.plain) << int(c.edit);
  }
}

TEST(DialogRichEditor, ToolBarFormatsTheSelectionAndShowsIt) {
  test::EnsureQtApp();
  TScriptedPrompts prompts;
  TRichEditorForm& form = RichEditorForm();
  // Fill loads text without opening the dialog. Positions 6 to 10 select "bold" in "plain bold".
  form.Fill(RtfOf(QStringLiteral("plain bold")), prompts);
  QTextEdit* editor = form.Editor();
  QTextCursor cursor = editor->textCursor();
  cursor.setPosition(6);
  cursor.setPosition(10, QTextCursor::KeepAnchor);
  editor->setTextCursor(cursor);
  EXPECT_TRUE(form.CopyButton()->isEnabled());
  form.Bold()->click();
  form.FontSize()->setValue(20);
  EXPECT_TRUE(form.Modified());

  // Only the selection changed.
  cursor.setPosition(2);
  editor->setTextCursor(cursor);
  EXPECT_FALSE(form.Bold()->isChecked());
  cursor.setPosition(8);
  editor->setTextCursor(cursor);
  EXPECT_TRUE(form.Bold()->isChecked());
  EXPECT_EQ(form.FontSize()->value(), 20);

  // Paragraph changes go to the current paragraph and show on the buttons.
  form.AlignButton(1)->click();
  EXPECT_TRUE(form.AlignButton(1)->isChecked());
  EXPECT_FALSE(form.AlignButton(0)->isChecked());
  form.Bullets()->click();
  EXPECT_TRUE(form.Bullets()->isChecked());
  form.Bullets()->click();
  EXPECT_FALSE(form.Bullets()->isChecked());

  // The formatting survives the way out through RTF.
  QTextDocument back;
  // The bold run and the centred first paragraph are read back after a round trip through RTF.
  ASSERT_TRUE(ReadRtf(form.Rtf(), back));
  QTextCursor probe(&back);
  probe.setPosition(8);
  EXPECT_EQ(probe.charFormat().fontWeight(), QFont::Bold);
  EXPECT_EQ(back.firstBlock().blockFormat().alignment() & Qt::AlignHorizontal_Mask,
            Qt::AlignHCenter);
}

}  // namespace
}  // namespace ks
