#pragma once
// The rich text editor: one window, made on first use and reused for every call, that edits a
// rich text (RTF) with a tool bar of font, size, colour, style, alignment, bullets and the
// clipboard.
#include <QByteArray>
#include <QDialog>

class QCheckBox;
class QComboBox;
class QFontComboBox;
class QPushButton;
class QSpinBox;
class QTextCharFormat;
class QTextEdit;
class QToolButton;

namespace ks {

class IPrompts;

class TRichEditorForm final : public QDialog {
  Q_OBJECT

 public:
  explicit TRichEditorForm(QWidget* parent = nullptr);

  // Fills the editor from `rtf`, with nothing modified and nothing to undo.
  void Fill(const QByteArray& rtf, IPrompts& prompts);
  QByteArray Rtf() const;
  bool Ok() const { return ok_pressed_; }
  bool Modified() const;

  QTextEdit* Editor() const { return editor_; }
  QFontComboBox* FontName() const { return fontName_; }
  QSpinBox* FontSize() const { return fontSize_; }
  QComboBox* FontColor() const { return fontColor_; }
  QToolButton* Bold() const { return bold_; }
  QToolButton* Italic() const { return italic_; }
  QToolButton* Underline() const { return underline_; }
  QToolButton* AlignButton(int alignment) const;  // 0 left, 1 centre, 2 right
  QToolButton* Bullets() const { return bullets_; }
  QToolButton* CutButton() const { return cut_; }
  QToolButton* CopyButton() const { return copy_; }
  QToolButton* PasteButton() const { return paste_; }
  QToolButton* UndoButton() const { return undo_; }
  QPushButton* OkButton() const { return ok_; }
  QPushButton* CancelButton() const { return cancel_; }
  QPushButton* LoadButton() const { return load_; }
  QPushButton* ClearButton() const { return clear_; }

 private:
  void ShowSelection();
  void MergeFormat(const QTextCharFormat& format);
  void SetAlignment(Qt::Alignment alignment);
  void ToggleBullets();
  void Load();
  void SaveAs();
  void Clear();

  IPrompts* prompts_ = nullptr;
  QTextEdit* editor_;
  QFontComboBox* fontName_;
  QSpinBox* fontSize_;
  QComboBox* fontColor_;
  QToolButton* bold_;
  QToolButton* italic_;
  QToolButton* underline_;
  QToolButton* align_[3]{};
  QToolButton* bullets_;
  QToolButton* cut_;
  QToolButton* copy_;
  QToolButton* paste_;
  QToolButton* undo_;
  QPushButton* ok_;
  QPushButton* cancel_;
  QPushButton* load_;
  QPushButton* save_;
  QPushButton* clear_;
  bool ok_pressed_ = false;
  bool showing_ = false;
};

// The one window of the rich text editor, made on first use; it has no owner, since it outlives
// every window that opens it.
TRichEditorForm& RichEditorForm();

// Caption "Rich Editor". Returns true, with `rtf` replaced, only when OK was pressed and the text
// was modified ("Clear" and "&Load..." count as modifications).
bool EditRichText(QByteArray& rtf, IPrompts& prompts);

}  // namespace ks
