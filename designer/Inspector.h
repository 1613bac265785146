#pragma once
// The inspector: a two-column grid of the rows of the project, the edited form or one
// object, driven by the row tables (InspectorRows.h). Each row's value column holds its editor:
// a line edit for texts and numbers, a pick list for flags, enumerations, cursors and names, and
// a "..." button for the rows edited by a dialog. An accepted value is written into the record at
// once, the object's control is refreshed and the form (or, for the project's rows, the project)
// is marked changed.
#include <QTableWidget>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "designer/InspectorDialogs.h"
#include "designer/InspectorRows.h"

class QLineEdit;

namespace ks {

class IDesignerShell;

class TInspector final : public QTableWidget {
  Q_OBJECT

 public:
  enum class TEditResult { Changed, Unchanged, Invalid };

  explicit TInspector(IDesignerShell& shell, QWidget* parent = nullptr);
  ~TInspector() override;

  // Replaces the dialogs that the rows open (the designer's own by default); tests answer them.
  void SetDialogs(IInspectorDialogs& dialogs) { dialogs_ = &dialogs; }

  // Rebuild the rows for the project, a form (its record and its entry in the project) or one
  // object of the form.
  void ShowProject();
  void ShowForm(TFormData* form, TFormRecord& record);
  void ShowObject(TKsObject& object, TFormData* form = nullptr, TFormRecord* record = nullptr);
  void ClearRows();

  int RowCount() const { return static_cast<int>(rows_.size()); }
  std::u16string RowName(int row) const;
  // The row's value as text ("True", "Center", "[None]", "Custom"); a disabled row's real value.
  std::u16string ValueText(int row) const;
  bool RowEnabled(int row) const;
  const TRowDef& Def(int row) const { return *rows_[row].Def; }
  // The row's number by its name from `from` on; -1 when there is none.
  int FindRow(std::u16string_view name, int from = 0) const;
  // The names that the row's pick list offers (empty for rows without one).
  std::vector<std::u16string> PickList(int row) const;

  // Validates `text` for the row and writes it back. An invalid number shows
  // `"text" is not a valid value.` (or "... is not a float value.") and keeps the stored value.
  TEditResult SetValueText(int row, const std::u16string& text);
  // The row's "..." button: opens its dialog and writes back what it gives. True when the value
  // changed.
  bool PressEditor(int row);

  // Commits the pending cell edit; false (after the message) when its value is invalid, and the
  // caller's command must not run. The edit keeps the focus then.
  bool UpdateValueEdit();

  // The line edit of a typed row or of a pick row that takes typed names (null for other rows),
  // for the keyboard and for tests.
  QLineEdit* LineEditOf(int row) const;

 signals:
  // A row's new value was written into its record. The main window follows what its tree and
  // windows show of it: the project's and the form's node names ("ApplicationTitle",
  // "FormName"), an object's node ("Name"), the edited window's size ("Width", "Height").
  void RowChanged(const QString& name);

 private:
  struct TShownRow {
    const TRowDef* Def;
    bool Enabled;
  };

  void Rebuild();
  void AddRows(const std::vector<TRowDef>& rows);
  void Refill();
  void RefreshCell(int row);
  bool IsWeb() const;
  bool RowWebDisabled(const TRowDef& def) const;
  void Written(const TRowDef& def);
  void Message(const std::u16string& text, const char* caption = "Information");
  TEditResult CommitLineEdit(int row);
  bool AddTabSheet();
  bool AddReportColumns(TKsObject& owner);
  bool EditText(const TRowDef& def);

  IDesignerShell& shell_;
  TInspectTarget target_;
  bool PressDialogRow(const TRowDef& def);
  // The shown object's property record as `T`; null for another kind or no object.
  template <class T>
  T* TargetProps() const {
    return target_.Object ? dynamic_cast<T*>(target_.Object->Props.get()) : nullptr;
  }
  const TKsObject* FormRoot() const;

  std::unique_ptr<IInspectorDialogs> ownDialogs_;
  IInspectorDialogs* dialogs_;
  std::unique_ptr<TDesignerData> data_;
  std::vector<TShownRow> rows_;
  bool showing_ = false;
  bool committing_ = false;
};

}  // namespace ks
