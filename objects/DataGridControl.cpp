/*
 * TKsDBGrid is a table view over TDataGridModel, with TGridIndicator as its vertical header and
 * TGridCellDelegate drawing and editing the cells. The model observes the dataset and reads each
 * cell by grid row through GridValue. Notifications from the dataset adjust the row count and
 * current row, then call FollowCursor to move the view's current index to the dataset's record. In
 * the other direction, a current-row change in the view calls MoveToRow; the following_ flag, held
 * while the model or FollowCursor moves the view, stops that echo. Edits return through setData to
 * WriteCell. Key presses and the focus leaving the grid map to inserting, deleting, cancelling and
 * appending records.
 */
#include "objects/DataGridControl.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPainter>
#include <algorithm>

#include "objects/ControlText.h"
#include "objects/DataPrompts.h"
#include "render/Color.h"
#include "render/Font.h"

namespace ks {
namespace {

// Width in pixels that the indicator column reports as its size hint.
constexpr int kIndicatorWidth = 12;
// Colour of the cell lines the delegate draws.
const QColor kLineColor(0xC0, 0xC0, 0xC0);

QString Q(const std::u16string& s) { return QString::fromStdU16String(s); }

// Any other value aligns left.
Qt::Alignment ToQtAlignment(std::uint8_t alignment) {
  switch (alignment) {
    case kAlignRight: return Qt::AlignRight;
    case kAlignCenter: return Qt::AlignHCenter;
    default: return Qt::AlignLeft;
  }
}

// The field is found by name, then its position is looked up by pointer. The result is -1 with no
// dataset, an inactive one, an empty name or an unknown field; such a column then shows empty
// text.
int FieldIndex(const db::DataSet* dataset, const QString& name) {
  if (!dataset || !dataset->IsActive() || name.isEmpty()) return -1;
  const db::Field* field = dataset->FindField(name);
  for (int i = 0; field && i < dataset->FieldCount(); ++i)
    if (dataset->FieldAt(i) == field) return i;
  return -1;
}

// A column's font and colours, and its title's.
void SetLook(TGridColumn& c, TColor color, const TFont& font, TColor titleColor,
             const TFont& titleFont) {
  c.Color = ToQColor(color);
  c.Font = ToQFont(font);
  c.FontColor = FontColor(font);
  c.TitleColor = ToQColor(titleColor);
  c.TitleFont = ToQFont(titleFont);
  c.TitleFontColor = FontColor(titleFont);
}

}  // namespace

// ---- the model ----------------------------------------------------------------------------------

TDataGridModel::TDataGridModel(TKsDBGrid& grid) : QAbstractTableModel(&grid), grid_(grid) {}

TDataGridModel::~TDataGridModel() {
  // The observer is removed so the dataset does not call a destroyed model.
  if (dataset_) dataset_->RemoveObserver(this);
}

void TDataGridModel::SetDataSet(db::DataSet* dataset) {
  // The same dataset again changes nothing and does not rebuild.
  if (dataset == dataset_) return;
  if (dataset_) dataset_->RemoveObserver(this);
  dataset_ = dataset;
  if (dataset_) dataset_->AddObserver(this);
  Rebuild();
}

QStringList TDataGridModel::FieldNames() const {
  QStringList names;
  if (!Active()) return names;
  for (int i = 0; i < dataset_->FieldCount(); ++i) names.append(dataset_->FieldAt(i)->Name());
  return names;
}

void TDataGridModel::Rebuild() {
  // Held so that the current-index changes caused by the reset do not move the dataset.
  TApplying following(grid_.following_);
  beginResetModel();
  BuildColumns();
  // This snapshot lets DataSetChanged tell an opened, closed or changed field set from a row
  // change.
  fieldNames_ = FieldNames();
  rows_ = Active() ? dataset_->GridRowCount() : 0;
  insertRow_ = Active() ? dataset_->GridInsertRow() : -1;
  currentRow_ = Active() ? dataset_->GridCurrentRow() : -1;
  endResetModel();
  // Sections exist only after the reset ends, so widths are set here, then the cursor is followed.
  grid_.ColumnsRebuilt();
  grid_.FollowCursor();
}

void TDataGridModel::BuildColumns() {
  columns_.clear();
  const TKsDBGridProps& p = grid_.Props();
  // Stored columns are used even while the dataset is inactive; their field indexes stay -1 until
  // it opens.
  if (!p.Columns.empty()) {
    // Colours and fonts left at a column's defaults follow the grid's.
    const TDBGridColumn defaults;
    for (const TDBGridColumn& stored : p.Columns) {
      TGridColumn& c = columns_.emplace_back();
      c.FieldName = Q(stored.FieldName);
      c.FieldIndex = FieldIndex(dataset_, c.FieldName);
      c.Title = stored.TitleCaption.empty() ? c.FieldName : Q(stored.TitleCaption);
      // Negative stored widths become 0.
      c.Width = std::max(0, stored.Width);
      // A stored colour equal to the column default takes the grid's Color; a default title colour
      // takes FixedColor.
      SetLook(c, stored.Color == defaults.Color ? p.Color : stored.Color,
              stored.Font == defaults.Font ? p.Font : stored.Font,
              stored.TitleColor == defaults.TitleColor ? p.FixedColor : stored.TitleColor,
              stored.TitleFont == defaults.TitleFont ? p.TitleFont : stored.TitleFont);
      c.Alignment = ToQtAlignment(stored.Alignment);
      c.ReadOnly = stored.ReadOnly;
      c.PickList = LinesToList(stored.PickList);
      c.DropDownRows = stored.DropDownRows;
      c.TitleAlignment = ToQtAlignment(stored.TitleAlignment);
    }
    return;
  }
  // Without stored columns and an open dataset, there are no columns.
  if (!Active()) return;
  // One column per field, as wide as its display width in average characters, or its title.
  const QFontMetrics cell(ToQFont(p.Font));
  const QFontMetrics title(ToQFont(p.TitleFont));
  const int average = cell.averageCharWidth();
  const bool titles = grid_.HasOption(dgTitles);
  for (int i = 0; i < dataset_->FieldCount(); ++i) {
    const db::Field* field = dataset_->FieldAt(i);
    TGridColumn& c = columns_.emplace_back();
    c.FieldName = field->Name();
    c.FieldIndex = i;
    c.Title = field->Name();
    // With display width 10 and an average character of 7 pixels: 70 - 3 + 3 = 70, widened to
    // title width + 4 if that is larger.
    c.Width = field->DisplayWidth() * average - average / 2 + 3;
    if (titles) c.Width = std::max(c.Width, title.horizontalAdvance(c.Title) + 4);
    SetLook(c, p.Color, p.Font, p.FixedColor, p.TitleFont);
    c.Alignment = field->IsNumeric() ? Qt::AlignRight : Qt::AlignLeft;
    // Fields whose kind is not Data are read-only.
    c.ReadOnly = field->Kind() != db::FieldKind::Data;
  }
}

// Null for an inactive dataset, a column out of range, or an unbound field index.
db::Field* TDataGridModel::FieldOf(int column) const {
  if (!Active() || column < 0 || column >= static_cast<int>(columns_.size())) return nullptr;
  const int index = columns_[static_cast<std::size_t>(column)].FieldIndex;
  return index >= 0 && index < dataset_->FieldCount() ? dataset_->FieldAt(index) : nullptr;
}

int TDataGridModel::rowCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : rows_;
}

int TDataGridModel::columnCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : static_cast<int>(columns_.size());
}

QVariant TDataGridModel::data(const QModelIndex& index, int role) const {
  // A column past the list gives nothing; a column without a field gives empty text.
  if (!index.isValid() || index.column() >= static_cast<int>(columns_.size())) return {};
  const TGridColumn& c = columns_[static_cast<std::size_t>(index.column())];
  switch (role) {
    case Qt::DisplayRole:
    case Qt::EditRole: {
      const db::Field* field = FieldOf(index.column());
      if (!field) return QString();
      // The value is read by grid row without moving the dataset's cursor.
      const QVariant value = dataset_->GridValue(index.row(), c.FieldIndex);
      // The display format shows; the plain text is edited.
      return role == Qt::DisplayRole ? field->DisplayTextOf(value) : field->TextOf(value);
    }
    case Qt::FontRole: return c.Font;
    case Qt::ForegroundRole: return c.FontColor;
    case Qt::BackgroundRole: return c.Color;
    // Each column's horizontal alignment is combined with vertical centring.
    case Qt::TextAlignmentRole: return static_cast<int>(c.Alignment | Qt::AlignVCenter);
    default: return {};
  }
}

QVariant TDataGridModel::headerData(int section, Qt::Orientation orientation, int role) const {
  // The vertical header is the indicator, which draws its own sections; it gets no data.
  if (orientation != Qt::Horizontal || section < 0 ||
      section >= static_cast<int>(columns_.size()))
    return {};
  const TGridColumn& c = columns_[static_cast<std::size_t>(section)];
  switch (role) {
    case Qt::DisplayRole: return c.Title;
    case Qt::FontRole: return c.TitleFont;
    case Qt::ForegroundRole: return c.TitleFontColor;
    case Qt::BackgroundRole: return c.TitleColor;
    case Qt::TextAlignmentRole: return static_cast<int>(c.TitleAlignment | Qt::AlignVCenter);
    default: return {};
  }
}

Qt::ItemFlags TDataGridModel::flags(const QModelIndex& index) const {
  Qt::ItemFlags flags = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
  // Whether a cell can be edited depends on CanEditColumn: a running form, an active dataset that
  // is not read-only, the editing option, no row select, a writable column and a Data field.
  if (index.isValid() && grid_.CanEditColumn(index.column())) flags |= Qt::ItemIsEditable;
  return flags;
}

bool TDataGridModel::setData(const QModelIndex& index, const QVariant& value, int role) {
  if (role != Qt::EditRole || !index.isValid()) return false;
  // A false result leaves the view showing the old value.
  return grid_.WriteCell(index.row(), index.column(), value.toString());
}

// Field changes happen in the current record, so only its row is repainted.
void TDataGridModel::RecordChanged(db::Field*) {
  if (currentRow_ >= 0 && currentRow_ < rows_ && !columns_.empty())
    emit dataChanged(index(currentRow_, 0), index(currentRow_, columnCount() - 1));
}

void TDataGridModel::DataSetChanged() {
  if (FieldNames() != fieldNames_) {
    Rebuild();  // opened, closed or reopened with other fields
    return;
  }
  const int count = Active() ? dataset_->GridRowCount() : 0;
  const int inserted = Active() ? dataset_->GridInsertRow() : -1;
  TApplying following(grid_.following_);
  // With 10 rows, a count of 11 and an insert row of 4, one row is inserted at 4, and the view's
  // other rows keep their places.
  if (count == rows_ + 1 && inserted >= 0) {
    beginInsertRows({}, inserted, inserted);
    rows_ = count;
    endInsertRows();
  } else if (count == rows_ - 1 && rows_ > 0) {
    // A cancelled insert takes its row away; a deleted record was the current one.
    const int at = insertRow_ >= 0 && inserted < 0 ? insertRow_ : std::clamp(currentRow_, 0, rows_ - 1);
    beginRemoveRows({}, at, at);
    rows_ = count;
    endRemoveRows();
  } else if (count != rows_) {
    beginResetModel();  // filtered, refreshed: other rows altogether
    rows_ = count;
    endResetModel();
  }
  // A post of a new record keeps the count and only clears the insert row.
  insertRow_ = inserted;
  currentRow_ = Active() ? dataset_->GridCurrentRow() : -1;
  // Values may differ in any row, e.g. after a refresh with the same count, so every cell is
  // marked changed.
  if (rows_ > 0 && !columns_.empty())
    emit dataChanged(index(0, 0), index(rows_ - 1, columnCount() - 1));
  grid_.FollowCursor();
  // The indicator's marks depend on the current row and the state, so it is repainted.
  grid_.verticalHeader()->viewport()->update();
}

// Browse, edit and insert change only the indicator's mark.
void TDataGridModel::StateChanged() { grid_.verticalHeader()->viewport()->update(); }

// The cursor moved without the rows changing.
void TDataGridModel::Scrolled() {
  currentRow_ = Active() ? dataset_->GridCurrentRow() : -1;
  grid_.FollowCursor();
  grid_.verticalHeader()->viewport()->update();
}

void TDataGridModel::DataSetDestroyed() {
  // With dataset_ null, neither the destructor nor SetDataSet removes the observer from the
  // destroyed dataset.
  dataset_ = nullptr;
  Rebuild();
}

// ---- the indicator ------------------------------------------------------------------------------

TGridIndicator::TGridIndicator(TKsDBGrid& grid) : QHeaderView(Qt::Vertical, &grid), grid_(grid) {
  // Rows all have the default section size that ApplyOptions sets from the font.
  setSectionResizeMode(QHeaderView::Fixed);
  setMinimumSectionSize(1);
}

QSize TGridIndicator::sizeHint() const {
  // Fixed: measuring the sections' texts would visit the rows of a large dataset.
  return {kIndicatorWidth, 0};
}

// Each row gets the fixed colour with a right and bottom line; marks appear only while the dataset
// is active. The current row gets an I-beam in edit state, an asterisk in insert state and a
// triangle otherwise; other rows selected under multi-select get a dot.
void TGridIndicator::paintSection(QPainter* painter, const QRect& rect, int row) const {
  painter->save();
  painter->fillRect(rect, ToQColor(grid_.Props().FixedColor));
  painter->setPen(QColor(0x80, 0x80, 0x80));
  painter->drawLine(rect.topRight(), rect.bottomRight());
  painter->drawLine(rect.bottomLeft(), rect.bottomRight());
  const db::DataSet* dataset = grid_.Model().DataSet();
  if (dataset && dataset->IsActive()) {
    const QPointF c = QRectF(rect).center();
    // For a 12 by 22 section, min is 12, so h = (12 - 5) / 2 = 3.5; the max keeps h at least 1 in
    // small sections.
    const qreal h = std::max(2, std::min(rect.width(), rect.height()) - 5) / 2.0;
    painter->setRenderHint(QPainter::Antialiasing, true);
    painter->setPen(QPen(Qt::black, 1.2));
    painter->setBrush(Qt::black);
    if (row == dataset->GridCurrentRow()) {
      switch (dataset->State()) {
        case db::DataSetState::Edit:  // an I-beam
          painter->drawLine(c + QPointF(0, -h), c + QPointF(0, h));
          painter->drawLine(c + QPointF(-h / 2, -h), c + QPointF(h / 2, -h));
          painter->drawLine(c + QPointF(-h / 2, h), c + QPointF(h / 2, h));
          break;
        case db::DataSetState::Insert:  // an asterisk
          painter->drawLine(c + QPointF(0, -h), c + QPointF(0, h));
          // The point (0.87h, h/2) lies h from the centre at 30 degrees, so the three strokes have
          // equal length and are 60 degrees apart.
          painter->drawLine(c + QPointF(-h * 0.87, -h / 2), c + QPointF(h * 0.87, h / 2));
          painter->drawLine(c + QPointF(-h * 0.87, h / 2), c + QPointF(h * 0.87, -h / 2));
          break;
        default:  // a triangle pointing at the row
          painter->setPen(Qt::NoPen);
          painter->drawPolygon(QPolygonF{c + QPointF(-h / 2, -h), c + QPointF(h / 2, 0),
                                         c + QPointF(-h / 2, h)});
          break;
      }
    } else if (grid_.HasOption(dgMultiSelect) &&
               grid_.selectionModel()->rowIntersectsSelection(row, {})) {
      painter->setPen(Qt::NoPen);
      painter->drawEllipse(c, h / 2, h / 2);
    }
  }
  painter->restore();
}

// ---- the cells ----------------------------------------------------------------------------------

TGridCellDelegate::TGridCellDelegate(TKsDBGrid& grid) : QStyledItemDelegate(&grid), grid_(grid) {}

void TGridCellDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                              const QModelIndex& index) const {
  // The view's grid is off, so only the lines chosen by the options are drawn: each cell's right
  // and bottom edge, shared with its neighbours.
  QStyledItemDelegate::paint(painter, option, index);
  const bool columnLines = grid_.HasOption(dgColLines);
  const bool rowLines = grid_.HasOption(dgRowLines);
  if (!columnLines && !rowLines) return;
  painter->save();
  painter->setPen(kLineColor);
  const QRect& r = option.rect;
  if (columnLines) painter->drawLine(r.topRight(), r.bottomRight());
  if (rowLines) painter->drawLine(r.bottomLeft(), r.bottomRight());
  painter->restore();
}

QWidget* TGridCellDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                                         const QModelIndex& index) const {
  const std::vector<TGridColumn>& columns = grid_.Model().Columns();
  const TGridColumn& column = columns[static_cast<std::size_t>(index.column())];
  // A pick list gives an editable combo box, so other text can still be typed; at least one row is
  // shown.
  if (!column.PickList.isEmpty()) {
    auto* box = new QComboBox(parent);
    box->setEditable(true);
    box->addItems(column.PickList);
    box->setMaxVisibleItems(std::max(1, column.DropDownRows));
    return box;
  }
  QWidget* editor = QStyledItemDelegate::createEditor(parent, option, index);
  const db::Field* field = grid_.Model().FieldOf(index.column());
  // The editor's length is capped at the size of a sized string field.
  if (auto* line = qobject_cast<QLineEdit*>(editor);
      line && field && field->Type() == db::FieldType::String && field->Size() > 0)
    line->setMaxLength(field->Size());
  return editor;
}

void TGridCellDelegate::setEditorData(QWidget* editor, const QModelIndex& index) const {
  if (auto* box = qobject_cast<QComboBox*>(editor)) {
    // The combo box starts from the plain edit text, not the display format.
    box->setEditText(index.data(Qt::EditRole).toString());
    return;
  }
  QStyledItemDelegate::setEditorData(editor, index);
}

void TGridCellDelegate::setModelData(QWidget* editor, QAbstractItemModel* model,
                                     const QModelIndex& index) const {
  if (auto* box = qobject_cast<QComboBox*>(editor)) {
    // The text goes through setData to WriteCell like any other editor's.
    model->setData(index, box->currentText(), Qt::EditRole);
    return;
  }
  QStyledItemDelegate::setModelData(editor, model, index);
}

// ---- the grid -----------------------------------------------------------------------------------

TKsDBGrid::TKsDBGrid(TKsObject& object, const TViewContext& context, QWidget* parent)
    : QTableView(parent),
      TKsControl(object, context),
      model_(new TDataGridModel(*this)),
      delegate_(new TGridCellDelegate(*this)),
      indicator_(new TGridIndicator(*this)) {
  setVerticalHeader(indicator_);
  setModel(model_);
  setItemDelegate(delegate_);
  setShowGrid(false);  // the delegate draws the lines the options ask for
  setWordWrap(false);
  setCornerButtonEnabled(false);
  horizontalHeader()->setHighlightSections(false);
  // The focus leaves the grid also from a cell's editor, which the grid hears nothing of. Only
  // a control of the same window counts: a message box or another window is no exit.
  connect(qApp, &QApplication::focusChanged, this, [this](QWidget* old, QWidget* now) {
    const auto inside = [this](const QWidget* w) { return w && (w == this || isAncestorOf(w)); };
    if (inside(old) && now && !inside(now) && now->window() == window()) FocusLeft();
  });
  // Row moves the user makes in the view move the dataset; moves made while following the dataset
  // are ignored.
  connect(selectionModel(), &QItemSelectionModel::currentRowChanged, this,
          [this](const QModelIndex& current) {
            if (!following_ && current.isValid()) MoveToRow(current.row());
          });
}

void TKsDBGrid::ApplyProperties() {
  const TKsDBGridProps& p = Props();
  setFont(ToQFont(p.Font));
  setFrameShape(p.BorderStyle != 0 ? QFrame::StyledPanel : QFrame::NoFrame);
  setFocusPolicy(p.TabStop ? Qt::StrongFocus : Qt::ClickFocus);
  horizontalHeader()->setFont(ToQFont(p.TitleFont));
  // The options come before the rebuild, which reads dgTitles for column widths.
  ApplyOptions();
  model_->Rebuild();
}

void TKsDBGrid::ApplyOptions() {
  const TKsDBGridProps& p = Props();
  horizontalHeader()->setVisible(HasOption(dgTitles));
  indicator_->setVisible(HasOption(dgIndicator));
  horizontalHeader()->setSectionResizeMode(HasOption(dgColumnResize) ? QHeaderView::Interactive
                                                                     : QHeaderView::Fixed);
  setTabKeyNavigation(HasOption(dgTabs));
  setSelectionBehavior(HasOption(dgRowSelect) ? SelectRows : SelectItems);
  setSelectionMode(HasOption(dgMultiSelect) ? ExtendedSelection : SingleSelection);
  // Typing starts editing a cell; with "always show editor" so does arriving at it.
  EditTriggers triggers = NoEditTriggers;
  // No editing while designing, with row select, or when read-only.
  if (Context().Running && HasOption(dgEditing) && !HasOption(dgRowSelect) && !p.ReadOnly) {
    triggers = DoubleClicked | EditKeyPressed | AnyKeyPressed;
    if (HasOption(dgAlwaysShowEditor)) triggers |= CurrentChanged | SelectedClicked;
  }
  setEditTriggers(triggers);
  // With a font height of 16, a row is 19 pixels high, or 20 with row lines.
  const int rowHeight = QFontMetrics(font()).height() + 3 + (HasOption(dgRowLines) ? 1 : 0);
  indicator_->setDefaultSectionSize(rowHeight);
  // Without "always show selection" the selection shows only while the grid has the focus.
  QPalette palette = this->palette();
  const QColor back = ToQColor(p.Color), text = FontColor(p.Font);
  for (const QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive}) {
    palette.setColor(group, QPalette::Base, back);
    palette.setColor(group, QPalette::Text, text);
  }
  const bool always = HasOption(dgAlwaysShowSelection);
  // Without dgAlwaysShowSelection, an unfocused grid draws selected cells in the base colours, so
  // the selection vanishes.
  palette.setColor(QPalette::Inactive, QPalette::Highlight,
                   always ? palette.color(QPalette::Active, QPalette::Highlight) : back);
  palette.setColor(QPalette::Inactive, QPalette::HighlightedText,
                   always ? palette.color(QPalette::Active, QPalette::HighlightedText) : text);
  setPalette(palette);
  // The fixed cells' colour also fills the indicator below the last row and the corner; the
  // title row right of the last column is the grid's colour, as the cells below it.
  const QColor fixed = ToQColor(p.FixedColor);
  // The corner button is the view's direct button child; if there is none, it is skipped.
  QWidget* corner = findChild<QAbstractButton*>(QString(), Qt::FindDirectChildrenOnly);
  for (QWidget* w : {static_cast<QWidget*>(indicator_), corner}) {
    if (!w) continue;
    QPalette fixedPalette = w->palette();
    for (const QPalette::ColorRole role : {QPalette::Window, QPalette::Base, QPalette::Button})
      fixedPalette.setColor(role, fixed);
    w->setPalette(fixedPalette);
  }
  QPalette titles = horizontalHeader()->palette();
  for (const QPalette::ColorRole role : {QPalette::Window, QPalette::Base, QPalette::Button})
    titles.setColor(role, back);  // each title takes its own colour from the model
  horizontalHeader()->setPalette(titles);
}

void TKsDBGrid::BindDataSources(db::DataSet* source, db::DataSet*) {
  // While designing, no dataset is bound, so the grid shows only columns from its properties and
  // no rows.
  model_->SetDataSet(Context().Running ? source : nullptr);
}

void TKsDBGrid::ColumnsRebuilt() {
  const std::vector<TGridColumn>& columns = model_->Columns();
  for (std::size_t i = 0; i < columns.size(); ++i)
    horizontalHeader()->resizeSection(static_cast<int>(i), columns[i].Width);
}

bool TKsDBGrid::CanChangeRecords() const {
  return Context().Running && model_->Active() && !Props().ReadOnly;
}

bool TKsDBGrid::CanInsert() const { return CanChangeRecords() && HasOption(dgEditing); }

bool TKsDBGrid::CanEditColumn(int column) const {
  if (!CanInsert() || HasOption(dgRowSelect)) return false;
  const std::vector<TGridColumn>& columns = model_->Columns();
  if (column < 0 || column >= static_cast<int>(columns.size()) ||
      columns[static_cast<std::size_t>(column)].ReadOnly)
    return false;
  const db::Field* field = model_->FieldOf(column);
  return field && field->Kind() == db::FieldKind::Data;
}

bool TKsDBGrid::WriteCell(int row, int column, const QString& text) {
  if (!CanEditColumn(column)) return false;
  db::DataSet* dataset = model_->DataSet();
  db::Field* field = model_->FieldOf(column);
  // An editor closed without a change writes nothing: the record stays unmodified.
  if (field->TextOf(dataset->GridValue(row, model_->Columns()[std::size_t(column)].FieldIndex)) ==
      text)
    return true;
  // Empty text is let through; other text must convert to the field's type.
  if (!text.isEmpty() && db::ConvertValue(text, field->Type()).isNull()) {
    ShowDataError(this, QStringLiteral("'%1' is not a valid value for the field '%2'.")
                            .arg(text, field->Name()));
    return false;
  }
  // While the view follows the dataset, a write to another row is refused instead of moving the
  // cursor again.
  if (row != dataset->GridCurrentRow() && (following_ || !MoveToRow(row))) return false;
  // The result is whether the edit and the assignment ran without error.
  return RunDataOperation(this, [&] {
    if (dataset->State() == db::DataSetState::Browse) dataset->Edit();
    field->SetValue(text);
  });
}

bool TKsDBGrid::MoveToRow(int row) {
  db::DataSet* dataset = model_->DataSet();
  if (!model_->Active() || row < 0) return false;
  if (row == dataset->GridCurrentRow()) return true;
  const bool moved = RunDataOperation(this, [&] {
    int target = row;
    // With a new record at row 3 left empty and row 5 chosen, the cancel removes row 3, so the
    // target becomes record 4.
    if (const int inserted = dataset->GridInsertRow(); inserted >= 0) {
      // Leaving a new record: it is kept when something was entered, else dropped. A kept one
      // stays in its row; a dropped one moves the rows below it up.
      if (dataset->IsModified()) {
        dataset->Post();
      } else {
        dataset->Cancel();
        if (row > inserted) --target;
      }
    }
    dataset->SetRecNo(target);
  });
  // Also when the post failed: the selection goes back to the record still being edited.
  FollowCursor();
  return moved;
}

void TKsDBGrid::FollowCursor() {
  const db::DataSet* dataset = model_->DataSet();
  const int row = model_->Active() ? dataset->GridCurrentRow() : -1;
  // Without a valid current row or any column, the view is left as it is.
  if (row < 0 || row >= model_->rowCount() || model_->columnCount() == 0) return;
  TApplying guard(following_);
  const QModelIndex current = currentIndex();
  // The current column is kept when the row changes.
  const QModelIndex target = model_->index(row, current.isValid() ? current.column() : 0);
  if (target != current) {
    selectionModel()->setCurrentIndex(
        target, QItemSelectionModel::ClearAndSelect |
                    (HasOption(dgRowSelect) ? QItemSelectionModel::Rows
                                            : QItemSelectionModel::NoUpdate));
  }
  // The current row is always scrolled into view.
  scrollTo(target);
}

void TKsDBGrid::DeleteRecords() {
  db::DataSet* dataset = model_->DataSet();
  if (!CanChangeRecords()) return;
  if (dataset->State() == db::DataSetState::Insert) {
    // A record not yet posted is only dropped: nothing of the database is deleted.
    RunDataOperation(this, [&] { dataset->Cancel(); });
    return;
  }
  if (dataset->IsEmpty()) return;
  std::vector<int> rows;
  if (HasOption(dgMultiSelect)) {
    // Selected indexes come one per cell, so rows are sorted and duplicates removed. Fewer than
    // two selected rows delete the current record.
    for (const QModelIndex& index : selectionModel()->selectedIndexes()) rows.push_back(index.row());
    std::sort(rows.begin(), rows.end());
    rows.erase(std::unique(rows.begin(), rows.end()), rows.end());
  }
  const bool several = rows.size() > 1;
  if (HasOption(dgConfirmDelete) &&
      !ConfirmData(this, several ? kDeleteRecordsQuestion : kDeleteRecordQuestion))
    return;
  RunDataOperation(this, [&] {
    if (!several) {
      dataset->Delete();
      return;
    }
    // From the last, so that the rows still to go keep their numbers.
    for (auto it = rows.rbegin(); it != rows.rend(); ++it) {
      dataset->SetRecNo(*it);
      dataset->Delete();
    }
  });
  if (several) {
    // After several deletes the stale selection is cleared and the view is moved to the record now
    // current.
    clearSelection();
    FollowCursor();
  }
}

void TKsDBGrid::CommitEditor() {
  if (state() != EditingState) return;
  if (QWidget* editor = indexWidget(currentIndex())) {
    // Commits through setModelData and WriteCell, then closes the editor without moving.
    commitData(editor);
    closeEditor(editor, QAbstractItemDelegate::NoHint);
  }
}

void TKsDBGrid::keyPressEvent(QKeyEvent* event) {
  db::DataSet* dataset = model_->DataSet();
  // The keypad modifier is dropped so the keypad's Ins and Del act like the main keys.
  const Qt::KeyboardModifiers modifiers = event->modifiers() & ~Qt::KeypadModifier;
  if (Context().Running && model_->Active()) {
    // These keys also come from a cell's editor, which ignores them: what it holds is written
    // before the record changes.
    if (event->key() == Qt::Key_Insert && modifiers == Qt::NoModifier) {
      CommitEditor();
      if (CanInsert()) RunDataOperation(this, [&] { dataset->Insert(); });
      return;
    }
    if (event->key() == Qt::Key_Delete && modifiers == Qt::ControlModifier) {
      CommitEditor();
      DeleteRecords();
      return;
    }
    if (event->key() == Qt::Key_Escape && modifiers == Qt::NoModifier) {
      // Escape cancels the dataset's edit or insert.
      RunDataOperation(this, [&] { dataset->Cancel(); });
      return;
    }
    // Only when new records may be added and the cursor is on the last row.
    if (event->key() == Qt::Key_Down && modifiers == Qt::NoModifier && CanInsert() &&
        dataset->GridCurrentRow() == model_->rowCount() - 1) {
      // Below the last record a new one is appended, unless the last is a new one still empty.
      CommitEditor();
      if (dataset->State() != db::DataSetState::Insert || dataset->IsModified())
        RunDataOperation(this, [&] { dataset->Append(); });
      return;
    }
  }
  QTableView::keyPressEvent(event);
}

void TKsDBGrid::FocusLeft() {
  db::DataSet* dataset = model_->DataSet();
  // With dgCancelOnExit, only a new record still empty is dropped; an edited one stays as it is.
  if (HasOption(dgCancelOnExit) && Context().Running && model_->Active() &&
      dataset->State() == db::DataSetState::Insert && !dataset->IsModified())
    RunDataOperation(this, [&] { dataset->Cancel(); });
}

}  // namespace ks
