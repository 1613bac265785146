#pragma once
// DBGrid: the records of its dataset as rows and its fields as columns. The columns are the
// stored column records when the object has any (title, width, field, colours, fonts, alignment,
// read-only, pick list), else one per field of the dataset. The grid and the dataset's cursor
// follow each other: selecting a row moves the cursor, the cursor's moves select the row. An
// edited cell is written into the field (the dataset goes into edit state) and leaving the row
// posts it, as the dataset posts whenever its cursor moves. Insert inserts a record,
// Ctrl+Delete deletes, Escape cancels the record's changes, Down on the last row appends.
//
// The cells are read from the dataset's buffered rows when they are painted, without moving the
// cursor and without a copy of the rows, so a grid over a large dataset scrolls as fast as one
// over a small one.
#include <QAbstractTableModel>
#include <QHeaderView>
#include <QStringList>
#include <QStyledItemDelegate>
#include <QTableView>
#include <vector>

#include "core/objects/kinds/DataKinds.h"
#include "db/DataSet.h"
#include "objects/ObjectControl.h"

namespace ks {

class TKsDBGrid;

// A column as the grid shows it, its look ready for painting.
struct TGridColumn {
  QString FieldName;
  // The field's index in the dataset; -1 when the dataset is closed or has no such field.
  int FieldIndex = -1;
  QString Title;
  int Width = 64;
  QColor Color;
  QFont Font;
  QColor FontColor;
  Qt::Alignment Alignment = Qt::AlignLeft;
  bool ReadOnly = false;
  QStringList PickList;
  int DropDownRows = 7;
  Qt::Alignment TitleAlignment = Qt::AlignLeft;
  QColor TitleColor;
  QFont TitleFont;
  QColor TitleFontColor;
};

// The grid's rows and columns over the dataset. It observes the dataset and tells the view
// what changed: a changed field list rebuilds the columns, an inserted or deleted record is one
// row in or out, a changed value repaints.
class TDataGridModel final : public QAbstractTableModel, public db::DataSetObserver {
 public:
  explicit TDataGridModel(TKsDBGrid& grid);
  ~TDataGridModel() override;

  void SetDataSet(db::DataSet* dataset);
  db::DataSet* DataSet() const { return dataset_; }
  bool Active() const { return dataset_ && dataset_->IsActive(); }
  // Builds the columns again from the record and the dataset's fields.
  void Rebuild();
  const std::vector<TGridColumn>& Columns() const { return columns_; }
  // The field of a column, null when there is none.
  db::Field* FieldOf(int column) const;

  int rowCount(const QModelIndex& parent = {}) const override;
  int columnCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role) const override;
  QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
  Qt::ItemFlags flags(const QModelIndex& index) const override;
  bool setData(const QModelIndex& index, const QVariant& value, int role) override;

  // db::DataSetObserver
  void RecordChanged(db::Field* field) override;
  void DataSetChanged() override;
  void StateChanged() override;
  void Scrolled() override;
  void DataSetDestroyed() override;

 private:
  QStringList FieldNames() const;
  void BuildColumns();

  TKsDBGrid& grid_;
  db::DataSet* dataset_ = nullptr;
  std::vector<TGridColumn> columns_;
  // What the view was last told: the fields the columns were built for, the rows, the row of
  // the record being inserted and the current row.
  QStringList fieldNames_;
  int rows_ = 0;
  int insertRow_ = -1;
  int currentRow_ = -1;
};

// The fixed column at the left: the current record's mark (a triangle while browsing, an
// I-beam while editing, an asterisk while inserting) and a dot on the other selected rows.
class TGridIndicator final : public QHeaderView {
 public:
  explicit TGridIndicator(TKsDBGrid& grid);
  QSize sizeHint() const override;

 protected:
  void paintSection(QPainter* painter, const QRect& rect, int logicalIndex) const override;

 private:
  TKsDBGrid& grid_;
};

// Cells: the column and row lines the options ask for, and a pick list as a drop-down editor.
class TGridCellDelegate final : public QStyledItemDelegate {
 public:
  explicit TGridCellDelegate(TKsDBGrid& grid);
  void paint(QPainter* painter, const QStyleOptionViewItem& option,
             const QModelIndex& index) const override;
  QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                        const QModelIndex& index) const override;
  void setEditorData(QWidget* editor, const QModelIndex& index) const override;
  void setModelData(QWidget* editor, QAbstractItemModel* model,
                    const QModelIndex& index) const override;

 private:
  TKsDBGrid& grid_;
};

class TKsDBGrid final : public QTableView, public TKsControl {
 public:
  TKsDBGrid(TKsObject& object, const TViewContext& context, QWidget* parent);

  QWidget* Widget() override { return this; }
  TEventWidgets EventWidgets() override { return {this, viewport()}; }
  void ApplyProperties() override;
  void BindDataSources(db::DataSet* source, db::DataSet* listSource) override;

  const TKsDBGridProps& Props() const { return PropsAs<const TKsDBGridProps>(); }
  bool HasOption(TDBGridOption option) const { return (Props().Options >> option) & 1; }
  TDataGridModel& Model() const { return *model_; }

  // The user may change the cells of `column`.
  bool CanEditColumn(int column) const;
  // Writes a cell as the editor does: moves to its row first, puts the dataset into edit state
  // and writes the field. False when nothing was written (read-only, a value the field's type
  // does not take, an error of the database, which is shown).
  bool WriteCell(int row, int column, const QString& text);
  // Moves the dataset's cursor to a shown row, posting or dropping a record being inserted or
  // edited; false when the database refused the post (the error is shown).
  bool MoveToRow(int row);
  // Selects the row of the dataset's current record.
  void FollowCursor();
  // Deletes the current record, or the selected ones of a multi-select grid, after the
  // question when the options ask for it.
  void DeleteRecords();
  // The model's columns were built again: their widths.
  void ColumnsRebuilt();

 protected:
  void keyPressEvent(QKeyEvent* event) override;

 private:
  // The focus went from the grid (or a cell's editor) to another control: an empty new record
  // is dropped when the options say so.
  void FocusLeft();
  // Writes what an open cell editor holds and closes it.
  void CommitEditor();
  bool CanChangeRecords() const;
  bool CanInsert() const;
  void ApplyOptions();

  // Children of the view, so that they outlive it as Qt expects.
  TDataGridModel* model_;
  TGridCellDelegate* delegate_;
  TGridIndicator* indicator_;
  // Set while the view follows the dataset (and while the model adds and removes rows, which
  // moves the current index), so that such a selection change is not taken as the user's.
  friend class TDataGridModel;
  bool following_ = false;
};

}  // namespace ks
