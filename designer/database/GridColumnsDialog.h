#pragma once
// A DBGrid's columns ("DBGrid Columns"): the customised columns with their title and their look,
// field and pick list. It edits the grid's record: every change takes effect at once (the grid
// is redrawn) and there is no cancel.
#include <QDialog>
#include <functional>

#include "core/objects/kinds/DataKinds.h"

class QCheckBox;
class QComboBox;
class QLineEdit;
class QListWidget;
class QPushButton;
class QSpinBox;

namespace ks {

class IPrompts;
class TDesignerData;
class TDropDownCombo;
struct TKsObject;

// What the columns dialog needs besides the grid.
struct TGridColumnsServices {
  TDesignerData& Data;
  IPrompts& Prompts;
  // A web project: the click link field takes the pick list's place and new columns have no
  // colour.
  bool Web = false;
  // The text editor on a pick list (lines separated by "\n"); true when confirmed.
  std::function<bool(QString&)> EditPickList;
  // Called after every change, to show it.
  std::function<void()> Changed;
};

class TDBGridColumnsForm final : public QDialog {
  Q_OBJECT

 public:
  TDBGridColumnsForm(TKsObject& grid, TGridColumnsServices services, QWidget* parent = nullptr);
  bool Changed() const { return changed_; }

  void AddColumns();
  void DeleteColumn();
  void ClearColumns();
  void MoveColumn(int by);

  QListWidget* List() const { return list_; }
  QLineEdit* TitleCaptionEdit() const { return titleCaption_; }
  QComboBox* TitleAlignmentCombo() const { return titleAlignment_; }
  TDropDownCombo* FieldNameCombo() const { return fieldName_; }
  QComboBox* AlignmentCombo() const { return alignment_; }
  QCheckBox* ReadOnlyCheck() const { return readOnly_; }
  QSpinBox* WidthSpin() const { return width_; }
  QSpinBox* DropDownRowsSpin() const { return dropDownRows_; }
  QPushButton* PickListButton() const { return pickList_; }
  TDropDownCombo* ClickLinkCombo() const { return clickLink_; }
  QPushButton* TitleFontButton() const { return titleFont_; }
  QPushButton* TitleFontColorButton() const { return titleFontColor_; }
  QPushButton* TitleBackColorButton() const { return titleBackColor_; }
  QPushButton* FontButton() const { return font_; }
  QPushButton* FontColorButton() const { return fontColor_; }
  QPushButton* BackColorButton() const { return backColor_; }
  QPushButton* AddButton() const { return add_; }
  QPushButton* DeleteButton() const { return delete_; }
  QPushButton* ClearButton() const { return clear_; }
  QPushButton* UpButton() const { return up_; }
  QPushButton* DownButton() const { return down_; }
  QPushButton* CloseButton() const { return close_; }

 private:
  std::vector<TDBGridColumn>& Columns() { return props_.Columns; }
  TDBGridColumn* Selected();
  void FillList(int select);
  void ShowColumn();
  // Applies `edit` to the selected column and shows the change.
  void Edit(const std::function<void(TDBGridColumn&)>& edit);
  void Touched();
  bool Ask(const QString& text);
  bool FieldNames(QStringList& names);
  void AppendColumn(const QString& fieldName);
  void Connect();

  TKsObject& grid_;
  TKsDBGridProps& props_;
  TGridColumnsServices services_;
  bool changed_ = false;
  bool showing_ = false;

  QListWidget* list_ = nullptr;
  QLineEdit* titleCaption_ = nullptr;
  QComboBox* titleAlignment_ = nullptr;
  QPushButton* titleFont_ = nullptr;
  QPushButton* titleFontColor_ = nullptr;
  QPushButton* titleBackColor_ = nullptr;
  TDropDownCombo* fieldName_ = nullptr;
  QComboBox* alignment_ = nullptr;
  QPushButton* font_ = nullptr;
  QPushButton* fontColor_ = nullptr;
  QPushButton* backColor_ = nullptr;
  QCheckBox* readOnly_ = nullptr;
  QSpinBox* width_ = nullptr;
  QPushButton* pickList_ = nullptr;
  QSpinBox* dropDownRows_ = nullptr;
  TDropDownCombo* clickLink_ = nullptr;
  QPushButton* add_ = nullptr;
  QPushButton* delete_ = nullptr;
  QPushButton* clear_ = nullptr;
  QPushButton* up_ = nullptr;
  QPushButton* down_ = nullptr;
  QPushButton* close_ = nullptr;
};

// The list's text of a column: its field name, or "[Column<index>]" without one.
QString GridColumnText(const TDBGridColumn& column, int index);

// Edits a DBGrid object's columns; true when anything changed.
bool EditDBGridColumns(TKsObject& grid, TGridColumnsServices services, QWidget* parent = nullptr);

}  // namespace ks
