#pragma once
// The plain text editor: a memo with loading from and saving to text files and clearing.
#include <QDialog>
#include <QString>

class QPlainTextEdit;
class QPushButton;

namespace ks {

class IPrompts;

class TTextEditorForm final : public QDialog {
  Q_OBJECT

 public:
  TTextEditorForm(const QString& text, IPrompts& prompts, QWidget* parent = nullptr);

  // The memo's lines joined with CR LF, without a line break after the last.
  QString Text() const;
  bool Ok() const { return ok_pressed_; }
  bool Changed() const { return changed_; }

  QPlainTextEdit* Memo() const { return memo_; }
  QPushButton* LoadButton() const { return load_; }
  QPushButton* SaveButton() const { return save_; }
  QPushButton* ClearButton() const { return clear_; }
  QPushButton* OkButton() const { return ok_; }
  QPushButton* CancelButton() const { return cancel_; }

 private:
  void Load();
  void SaveAs();

  IPrompts& prompts_;
  QPlainTextEdit* memo_;
  QPushButton* load_;
  QPushButton* save_;
  QPushButton* clear_;
  QPushButton* ok_;
  QPushButton* cancel_;
  bool ok_pressed_ = false;
  bool changed_ = false;
  bool showing_ = false;
};

// Caption "Text Editor". Returns true, with `text` replaced, only when OK was pressed after the
// memo changed (typing, "&Load..." or "Clear").
bool EditText(QString& text, IPrompts& prompts, QWidget* parent);

}  // namespace ks
