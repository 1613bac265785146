#pragma once
// The form templates window: a list of large previews, custom templates first, then the shipped
// ones. In edit mode ("Form Templates...") templates are added from the edited form and custom
// ones deleted; in pick mode ("Load Template...") one is chosen. Either mode previews a template
// in a player window.
#include <QDialog>
#include <QString>

class QListWidget;
class QPushButton;

namespace ks {

class IPrompts;
class TDesktopHost;
class TKestrelForm;
struct TKsContext;

// What the window works with.
struct TTemplateSetup {
  TKsContext* Context = nullptr;
  IPrompts* Prompts = nullptr;
  TDesktopHost* Host = nullptr;        // makes the "Preview..." windows; none: no preview
  TKestrelForm* EditedForm = nullptr;  // what "&Add..." saves; none: nothing to add
  bool FormOrObjectSelected = false;   // a form or object node is selected in the project tree
};

class TTemplateForm final : public QDialog {
  Q_OBJECT

 public:
  TTemplateForm(bool editMode, const TTemplateSetup& setup, QWidget* parent = nullptr);

  // Fills the list again: custom templates, then shipped ones, each only when its preview reads.
  void ShowPages();
  // The full path of the item at `row`, or of the selected item (row -1); empty for none.
  QString ItemPath(int row = -1) const;
  int CustomTemplateCount() const { return customCount_; }
  bool Ok() const { return ok_pressed_; }

  bool Preview();
  bool AddTemplate();
  bool DeleteTemplate();

  QListWidget* List() const { return list_; }
  QPushButton* OkButton() const { return ok_; }
  QPushButton* CancelButton() const { return cancel_; }
  QPushButton* PreviewButton() const { return preview_; }
  QPushButton* AddButton() const { return add_; }
  QPushButton* DeleteButton() const { return delete_; }

 private:
  void UpdateButtons();

  bool editMode_;
  TTemplateSetup setup_;
  QString customFolder_, shippedFolder_;
  int customCount_ = 0;
  QListWidget* list_;
  QPushButton* ok_;
  QPushButton* cancel_;
  QPushButton* preview_;
  QPushButton* add_;
  QPushButton* delete_;
  bool ok_pressed_ = false;
};

// Caption "Form Templates". `path` becomes the chosen template's full path when OK is pressed in
// pick mode, and empty otherwise.
void DoTemplate(bool editMode, QString& path, const TTemplateSetup& setup, QWidget* parent);

// Saves the form as the window shows it (caption, frame, size, objects) to `path` as a form
// template, with its preview.
bool SaveFormAsTemplate(TKestrelForm& form, TKsContext& context, const QString& path);

// Shows the form template at `path` in a new player window captioned "Form Template", modally,
// with IsPreviewing set meanwhile. False when the template does not load.
bool PreviewFormTemplate(const QString& path, TDesktopHost& host);

}  // namespace ks
