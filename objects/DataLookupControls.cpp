/*
 * Fills lookup lists from a list dataset and writes the chosen record's key into a data field.
 * TLookupList observes the list dataset, reads the key and display text of each buffered row into
 * rows_, and calls its changed callback after every reload. TLookupBinding pairs that list with a
 * field link and handles choosing, clearing and the writing_ flag. The two controls hand their
 * props to the binding, fill their items again on listChanged and reselect on fieldChanged.
 * applying_ is set while a control changes itself, so its own signals are not taken as choices.
 */
#include "objects/DataLookupControls.h"

#include <QAbstractItemView>
#include <QKeyEvent>
#include <algorithm>
#include <utility>

#include "objects/ControlText.h"
#include "objects/DataControlSupport.h"
#include "objects/Menus.h"
#include "objects/ObjectEvents.h"

namespace ks {
namespace {

// The FieldAt index of the field of that name (without regard to case), -1 when there is none.
int FieldIndex(const db::DataSet& dataset, const QString& name) {
  // FindField gives the field; its position is found by pointer so that GridValue can read it by
  // index. When there is no field the loop does not run.
  const db::Field* field = dataset.FindField(name);
  for (int i = 0; field && i < dataset.FieldCount(); ++i) {
    if (dataset.FieldAt(i) == field) return i;
  }
  return -1;
}


QString Text(const std::u16string& s) { return QString::fromStdU16String(s); }

// A context without an events sink reports no click.
void ReportClick(TKsControl& control) {
  if (IObjectEvents* events = control.Context().Events) events->OnObjectClick(control.KsObject());
}

}  // namespace

// ---- TLookupList ------------------------------------------------------------------------------

TLookupList::TLookupList(std::function<void()> changed) : changed_(std::move(changed)) {}

TLookupList::~TLookupList() {
  // Detaching keeps the dataset from calling an observer that no longer exists.
  if (dataset_) dataset_->RemoveObserver(this);
}

void TLookupList::SetDataSet(db::DataSet* dataset) {
  // The same dataset again: no reload, and the rows stay.
  if (dataset == dataset_) return;
  if (dataset_) dataset_->RemoveObserver(this);
  dataset_ = dataset;
  if (dataset_) dataset_->AddObserver(this);
  rows_.clear();  // the rows of another dataset
  Reload();
}

void TLookupList::SetFields(const QString& keyField, const QString& listFields,
                            int listFieldIndex) {
  // Example: listFields "Name; City" with index 1 shows "City"; index 5 or -1 shows "Name"; an
  // empty listFields shows the key field.
  const QStringList names = listFields.split(u';', Qt::SkipEmptyParts);
  QString shown = keyField;
  if (!names.isEmpty())
    shown = names[listFieldIndex >= 0 && listFieldIndex < names.size() ? listFieldIndex : 0]
                .trimmed();
  // Unchanged fields keep the rows and send no change notice.
  if (keyField == keyField_ && shown == shownField_) return;
  keyField_ = keyField;
  shownField_ = shown;
  rows_.clear();  // the rows of other fields
  Reload();
}

int TLookupList::IndexOfKey(const QVariant& key) const {
  // A linear search; with duplicate keys the earliest row wins.
  for (std::size_t i = 0; i < rows_.size(); ++i)
    if (SameKey(rows_[i].Key, key)) return static_cast<int>(i);
  return -1;
}

void TLookupList::DataSetDestroyed() {
  // The dataset is going away, so it is not asked to remove the observer; the reload empties the
  // rows and tells the control.
  dataset_ = nullptr;
  Reload();
}

void TLookupList::Reload() {
  // The rows are read where they are, without moving the list dataset's cursor (which would
  // post an edited record, re-filter its details and run its scroll actions); a record being
  // inserted is not in the list until it is posted.
  rows_.clear();
  const bool active = dataset_ && dataset_->IsActive();
  // A closed dataset, a missing key field or a missing shown field leaves the list empty, and the
  // change notice still goes out.
  const int key = active ? FieldIndex(*dataset_, keyField_) : -1;
  const int shown = key >= 0 ? FieldIndex(*dataset_, shownField_) : -1;
  if (shown >= 0) {
    const db::Field& shownField = *dataset_->FieldAt(shown);
    const int count = dataset_->GridRowCount();
    rows_.reserve(static_cast<std::size_t>(count));
    for (int row = 0; row < count; ++row) {
      // Rows without a record number are left out.
      if (dataset_->GridRecNo(row) < 0) continue;
      rows_.push_back({dataset_->GridValue(row, key),
                       shownField.DisplayTextOf(dataset_->GridValue(row, shown))});
    }
  }
  if (changed_) changed_();
}

// ---- TLookupBinding ---------------------------------------------------------------------------

TLookupBinding::TLookupBinding(std::function<void()> listChanged,
                               std::function<void()> fieldChanged)
    : link_(std::move(fieldChanged)), list_(std::move(listChanged)) {}

void TLookupBinding::Apply(const TDataControlFields& data, const TLookupFields& lookup) {
  readOnly_ = data.ReadOnly;
  nullValueKey_ = lookup.NullValueKey;
  // Only the key and shown field names go to the list; a change to either reloads it.
  list_.SetFields(Text(lookup.KeyField), Text(lookup.ListField), lookup.ListFieldIndex);
  link_.SetFieldName(FieldNameOf(data));
}

void TLookupBinding::Bind(db::DataSet* source, db::DataSet* listSource) {
  // The list is bound first, so when the data field is shown its key is looked up among the new
  // list's rows.
  list_.SetDataSet(listSource);
  link_.SetDataSet(source);
}

QStringList TLookupBinding::Texts() const {
  QStringList texts;
  // The texts keep the order of Rows(), so an item's index is the row index that Choose and
  // CurrentRow use.
  texts.reserve(static_cast<qsizetype>(Rows().size()));
  for (const TLookupList::TRow& row : Rows()) texts.append(row.Text);
  return texts;
}

int TLookupBinding::CurrentRow() const {
  const db::Field* field = link_.Field();
  // With no bound field there is no row; otherwise the field's value is matched against the keys.
  return field ? list_.IndexOfKey(field->Value()) : -1;
}

bool TLookupBinding::Choose(int row) {
  // A read-only control, -1 from an emptied selection or an index past the rows writes nothing,
  // and the caller shows the field again.
  if (readOnly_ || row < 0 || row >= static_cast<int>(Rows().size())) return false;
  // writing_ holds until the return, so the field's echo of this write does not reselect.
  TApplying busy(writing_);
  return WriteUserValue(link_, Rows()[static_cast<std::size_t>(row)].Key);
}

bool TLookupBinding::ClearOnKey(const QKeyEvent& key) {
  // A NullValueKey of 0 means there is no shortcut.
  if (nullValueKey_ == 0) return false;
  const QKeySequence shortcut = ShortCutToKeySequence(nullValueKey_);
  // The modifiers count too: the whole key combination must equal the shortcut.
  if (shortcut.isEmpty() || shortcut != QKeySequence(key.keyCombination())) return false;
  // A read-only control still takes the shortcut but writes nothing.
  if (!readOnly_) {
    TApplying busy(writing_);
    // An invalid QVariant writes null into the field.
    WriteUserValue(link_, QVariant());
  }
  return true;
}

// ---- DBLookupListBox --------------------------------------------------------------------------

TKsDBLookupListBox::TKsDBLookupListBox(TKsObject& object, const TViewContext& context,
                                       QWidget* parent)
    : QListWidget(parent),
      TKsControl(object, context),
      binding_([this] { ShowList(); }, [this] { ShowField(); }) {
  // A refused choice puts the selection back on the field's key.
  QObject::connect(this, &QListWidget::currentRowChanged, this, [this](int row) {
    if (applying_) return;
    if (!binding_.Choose(row)) ShowField();
  });
}

void TKsDBLookupListBox::ApplyProperties() {
  const TKsDBLookupListBoxProps& p = Props();
  {
    TApplying guard(applying_);
    ApplyDataControlLook(*this, p);
    setFrameShape(p.BorderStyle != kBorderNone ? QFrame::StyledPanel : QFrame::NoFrame);
  }
  // The props serve as both the data fields and the lookup fields.
  binding_.Apply(p, p);
  // The list is shown even when Apply did not reload it.
  ShowList();
}

void TKsDBLookupListBox::BindDataSources(db::DataSet* source, db::DataSet* listSource) {
  binding_.Bind(source, listSource);
}

void TKsDBLookupListBox::ShowList() {
  {
    TApplying guard(applying_);
    const QStringList texts = binding_.Texts();
    ShowItemTexts(*this, texts, [this](int i) { return item(i)->text(); });
  }
  ShowField();
}

void TKsDBLookupListBox::ShowField() {
  // Echoes of the binding's own write are skipped.
  if (binding_.Writing()) return;
  TApplying guard(applying_);
  const int row = binding_.CurrentRow();
  if (row != currentRow()) setCurrentRow(row);
  // The key is not in the list, so no item is left selected.
  if (row < 0) clearSelection();
}

void TKsDBLookupListBox::keyPressEvent(QKeyEvent* event) {
  // The key is taken by the binding; the field is shown here because the echo of the write was
  // skipped while writing.
  if (binding_.ClearOnKey(*event)) {
    ShowField();
    return;
  }
  QListWidget::keyPressEvent(event);
}

// ---- DBLookupComboBox -------------------------------------------------------------------------

TKsDBLookupComboBox::TKsDBLookupComboBox(TKsObject& object, const TViewContext& context,
                                         QWidget* parent)
    : QComboBox(parent),
      TKsControl(object, context),
      binding_([this] { ShowList(); }, [this] { ShowField(); }) {
  // Only the list's items can be chosen; there is no typed text.
  setEditable(false);
  QObject::connect(this, &QComboBox::activated, this, [this](int index) {
    if (applying_) return;
    if (!binding_.Choose(index)) ShowField();
    // The click is reported even when the choice was refused.
    ReportClick(*this);
  });
}

void TKsDBLookupComboBox::ApplyProperties() {
  const TKsDBLookupComboBoxProps& p = Props();
  {
    TApplying guard(applying_);
    ApplyDataControlLook(*this, p);
    // At least one row shows, even for a DropDownRows of 0.
    setMaxVisibleItems(std::max(p.DropDownRows, 1));
  }
  binding_.Apply(p, p);
  ShowList();
}

void TKsDBLookupComboBox::BindDataSources(db::DataSet* source, db::DataSet* listSource) {
  binding_.Bind(source, listSource);
}

void TKsDBLookupComboBox::ShowList() {
  {
    TApplying guard(applying_);
    const QStringList texts = binding_.Texts();
    ShowItemTexts(*this, texts, [this](int i) { return itemText(i); });
  }
  ShowField();
}

void TKsDBLookupComboBox::ShowField() {
  if (binding_.Writing()) return;
  TApplying guard(applying_);
  const int row = binding_.CurrentRow();
  // An index of -1 leaves the box without text when the key is not in the list.
  if (row != currentIndex()) setCurrentIndex(row);
}

void TKsDBLookupComboBox::showPopup() {
  QComboBox::showPopup();
  // The popup's own window; when it is the box's window there is no separate popup to size or
  // move.
  QWidget* popup = view()->window();
  if (!popup || popup == window()) return;
  const TKsDBLookupComboBoxProps& p = Props();
  // The popup is widened to DropDownWidth, never narrowed.
  if (p.DropDownWidth > popup->width()) popup->resize(p.DropDownWidth, popup->height());
  const std::uint8_t align = p.DropDownAlign;
  if (align != kAlignRight && align != kAlignCenter) return;
  const int left = mapToGlobal(QPoint(0, 0)).x();
  // Example: a box 100 wide at x 40 with a popup 160 wide gives a spare of -60; right alignment
  // moves the popup to -20, so its right edge meets the box's at 140, and centre moves it to 10.
  // Left alignment keeps the place the base class chose.
  const int spare = width() - popup->width();
  popup->move(align == kAlignRight ? left + spare : left + spare / 2, popup->y());
}

void TKsDBLookupComboBox::keyPressEvent(QKeyEvent* event) {
  // As in the list box, the shortcut is taken and the field is shown explicitly.
  if (binding_.ClearOnKey(*event)) {
    ShowField();
    return;
  }
  QComboBox::keyPressEvent(event);
}

}  // namespace ks
