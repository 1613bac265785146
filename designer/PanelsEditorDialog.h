#pragma once
// The editor of a form's status bar panels and, in the same shape, of a ListView's columns: a
// report list of caption, alignment and width with editors for the selected row below it.
#include <QDialog>
#include <cstdint>
#include <string>
#include <vector>

#include "core/model/MenuItem.h"
#include "core/objects/kinds/ControlKindsLists.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QSpinBox;
class QTreeWidget;

namespace ks {

// One row of the editor. `Source` is the index of the panel or column the row was loaded from, or
// -1 for a row added in the dialog.
struct TPanelRow {
  std::u16string Caption;
  std::uint8_t Alignment = 0;  // 0 left, 1 right, 2 centre
  std::int32_t Width = 100;
  int Source = -1;
};

class TPanelsEditorForm final : public QDialog {
  Q_OBJECT

 public:
  enum class TKind { StatusPanels, ListColumns };
  static constexpr int kMinWidth = 1;
  static constexpr int kMaxWidth = 9999;

  TPanelsEditorForm(TKind kind, std::vector<TPanelRow> rows, QWidget* parent = nullptr);

  bool Ok() const { return ok_; }
  bool Changed() const { return changed_; }
  const std::vector<TPanelRow>& Rows() const { return rows_; }

  void AddRow();
  void DeleteRow();
  void ClearRows();

  QTreeWidget* List() const { return list_; }
  QLineEdit* CaptionEdit() const { return caption_; }
  QComboBox* AlignmentCombo() const { return alignment_; }
  QSpinBox* WidthSpin() const { return width_; }
  QPushButton* AddButton() const { return add_; }
  QPushButton* DeleteButton() const { return delete_; }
  QPushButton* ClearButton() const { return clear_; }
  QPushButton* OkButton() const { return okButton_; }
  QPushButton* CancelButton() const { return cancelButton_; }

 private:
  void RefreshRow(int row);
  void FillEditors();
  int SelectedRow() const;
  template <class Edit>
  void EditSelected(Edit edit);

  TKind kind_;
  std::vector<TPanelRow> rows_;
  bool ok_ = false;
  bool changed_ = false;
  bool showing_ = false;

  QTreeWidget* list_ = nullptr;
  QLabel* labels_[3] = {};
  QLineEdit* caption_ = nullptr;
  QComboBox* alignment_ = nullptr;
  QSpinBox* width_ = nullptr;
  QPushButton* add_ = nullptr;
  QPushButton* delete_ = nullptr;
  QPushButton* clear_ = nullptr;
  QPushButton* okButton_ = nullptr;
  QPushButton* cancelButton_ = nullptr;
};

// The dialog's names as the status bar editor and as the ListView column editor.
using TStatusBarForm = TPanelsEditorForm;
using TListColumnForm = TPanelsEditorForm;

// Caption "Status Bar Panels Editor". Replaces `panels` with the rows and returns true only when
// OK was pressed after a change.
bool EditStatusBar(std::vector<TKsStatusPanel>& panels, QWidget* parent = nullptr);

// Caption "ListView Column Editor". Replaces `columns` with the rows and returns true only when
// OK was pressed after a change; a column that was already there keeps the fields the dialog does
// not show (AutoSize, ImageIndex, MaxWidth, MinWidth, Tag).
bool EditListViewColumn(std::vector<TListViewColumn>& columns, QWidget* parent = nullptr);

}  // namespace ks
