#pragma once
// What the editors of a data object's definitions share (SQL parameters, lookup fields,
// calculated fields, field formats): a list of copies of the records with buttons that add,
// delete and clear, editors of the selected record beside it, and OK and Cancel. The records go
// back to the object only on OK after a change; `showing_` mutes the editors' change handlers
// while they are filled.
#include <QComboBox>
#include <QDialog>
#include <QStringList>
#include <functional>

class QPushButton;
class QTreeWidget;
class QVBoxLayout;

namespace ks {

class IPrompts;

// A combo box whose list is filled when it drops down (the names may need an open connection).
class TDropDownCombo final : public QComboBox {
 public:
  explicit TDropDownCombo(bool editable, QWidget* parent = nullptr);
  // Gives the names; false when there are none to offer (after saying why).
  std::function<bool(QStringList&)> Names;
  // Fills the list from Names, keeping the text; what the drop-down does first.
  void FillNames();
  void showPopup() override;
};

// The data-access field type names (codes 1 to 51) and the code of a chosen name: the first code
// of that name.
QStringList FieldTypeNames();
int FieldTypeCodeOfName(const QString& name);
QString FieldTypeNameOfCode(int code);

class TRecordListForm : public QDialog {
  Q_OBJECT

 public:
  bool Changed() const { return changed_; }
  QTreeWidget* List() const { return list_; }
  QPushButton* AddButton() const { return add_; }
  QPushButton* DeleteButton() const { return delete_; }
  QPushButton* ClearButton() const { return clear_; }
  QPushButton* OkButton() const { return ok_; }
  QPushButton* CancelButton() const { return cancel_; }
  // The selected row, -1 when none is.
  int Current() const;

 protected:
  struct TButtonTexts {
    QString Add, Delete, Clear;
  };
  TRecordListForm(const QString& caption, const QStringList& columns, const TButtonTexts& buttons,
                  IPrompts& prompts, QWidget* parent);

  virtual int RecordCount() const = 0;
  virtual QStringList RowTexts(int row) const = 0;
  virtual void AppendRecord() = 0;
  virtual void RemoveRecord(int row) = 0;
  virtual void RemoveAll() = 0;
  // Fills the editors from the record (row -1: none selected, the editors are disabled).
  virtual void ShowRecord(int row) = 0;
  virtual bool ConfirmDelete(int /*row*/) { return true; }
  virtual bool ConfirmClear() = 0;

  // Where the editors go, beside the list.
  QVBoxLayout* Editors() const { return editors_; }
  // Rebuilds the list and selects `select` (clamped; none when empty).
  void FillList(int select);
  // The selected record changed through an editor.
  void RecordEdited();
  bool Ask(const QString& caption, const QString& text);

  IPrompts& prompts_;
  bool showing_ = false;
  bool changed_ = false;

 private:
  void Selected();

  QTreeWidget* list_ = nullptr;
  QVBoxLayout* editors_ = nullptr;
  QPushButton* add_ = nullptr;
  QPushButton* delete_ = nullptr;
  QPushButton* clear_ = nullptr;
  QPushButton* ok_ = nullptr;
  QPushButton* cancel_ = nullptr;
};

}  // namespace ks
