/*
 * Binds a list box and a combo box to one field through a field link whose callback shows the
 * field again. Two flags keep the two directions apart. applying_ is set while the code itself
 * changes the widget, so the widget's signals are not taken as the user's choice. writing_ is set
 * while the user's choice is written, so the field's echo of that write does not reset the widget.
 * A write that is refused or fails shows the field's value again.
 */
#include "objects/DataListControls.h"

#include <QLineEdit>
#include <algorithm>

#include "objects/ControlText.h"
#include "objects/DataControlSupport.h"
#include "objects/ObjectEvents.h"

namespace ks {
namespace {

// The most items a drop-down shows at once when the record asks for more (or for none).
constexpr int kMaxDropDownCount = 100;

// The text the field holds, empty for none or null.
QString FieldText(const TFieldDataLink& link) {
  // With no bound field, or a null value, the result is empty, and neither control's ShowField
  // selects an item for it.
  const db::Field* field = link.Field();
  return field && !field->IsNull() ? field->AsString() : QString();
}

}  // namespace

// ---- DBListBox --------------------------------------------------------------------------------

TKsDBListBox::TKsDBListBox(TKsObject& object, const TViewContext& context, QWidget* parent)
    : QListWidget(parent), TKsControl(object, context), link_([this] { ShowField(); }) {
  // Row changes made by the code run under applying_ and are not written back to the field.
  QObject::connect(this, &QListWidget::currentRowChanged, this, [this](int row) {
    if (!applying_) Pick(row);
  });
}

void TKsDBListBox::ApplyProperties() {
  const TKsDBListBoxProps& p = Props();
  {
    TApplying guard(applying_);
    ApplyDataControlLook(*this, p);
    setFrameShape(p.BorderStyle != kBorderNone ? QFrame::StyledPanel : QFrame::NoFrame);
    const QStringList items = LinesToList(p.Items);
    ShowItemTexts(*this, items, [this](int i) { return item(i)->text(); });
  }
  // The field is bound after the items are in place, so ShowField finds the record's text among
  // them.
  link_.SetFieldName(FieldNameOf(p));
  ShowField();
}

void TKsDBListBox::BindDataSources(db::DataSet* source, db::DataSet*) { link_.SetDataSet(source); }

void TKsDBListBox::ShowField() {
  // While Pick writes, the field's change notice would move the selection mid-write; the control
  // already shows the chosen item.
  if (writing_) return;
  TApplying guard(applying_);
  const QString text = FieldText(link_);
  int row = -1;
  if (!text.isEmpty()) {
    // MatchFixedString ignores letter case; with duplicate texts the first item wins.
    const QList<QListWidgetItem*> found = findItems(text, Qt::MatchFixedString);
    if (!found.isEmpty()) row = QListWidget::row(found.front());
  }
  if (row != currentRow()) setCurrentRow(row);
  // No item matches the field, so no item is left selected.
  if (row < 0) clearSelection();
}

void TKsDBListBox::Pick(int row) {
  // A row of -1 comes from emptying the list or the current row, not from a choice.
  if (row < 0) return;
  bool written = false;
  {
    TApplying busy(writing_);
    // writing_ is released before ShowField below, so a refused write really puts the field's item
    // back.
    written = !Props().ReadOnly && WriteUserValue(link_, item(row)->text());
  }
  if (!written) ShowField();
}

// ---- DBComboBox -------------------------------------------------------------------------------

TKsDBComboBox::TKsDBComboBox(TKsObject& object, const TViewContext& context, QWidget* parent)
    : QComboBox(parent), TKsControl(object, context), link_([this] { ShowField(); }) {
  QObject::connect(this, &QComboBox::activated, this, [this](int index) {
    if (applying_) return;
    Write(itemText(index));
    if (IObjectEvents* events = Context().Events) events->OnObjectClick(KsObject());
  });
}

void TKsDBComboBox::ApplyProperties() {
  const TKsDBComboBoxProps& p = Props();
  {
    TApplying guard(applying_);
    ApplyDataControlLook(*this, p);
    // A DropDownCount of 0 or less, or above 100, shows 100 rows; 8 shows 8.
    setMaxVisibleItems(p.DropDownCount > 0 ? std::min(p.DropDownCount, kMaxDropDownCount)
                                           : kMaxDropDownCount);
    // Drop-down and simple take typed text; the drop-down list and the owner-drawn styles only
    // their items.
    const bool editable = p.Style == kComboDropDown || p.Style == kComboSimple;
    // setEditable(true) makes a new line edit, so its textEdited signal is connected only on that
    // change; each typed change is written at once.
    if (editable != isEditable()) {
      setEditable(editable);
      if (editable)
        QObject::connect(lineEdit(), &QLineEdit::textEdited, this,
                         [this](const QString& text) { Write(text); });
    }
    if (QLineEdit* edit = lineEdit()) edit->setReadOnly(p.ReadOnly);
    const QStringList items = LinesToList(p.Items);
    ShowItemTexts(*this, items, [this](int i) { return itemText(i); });
  }
  link_.SetFieldName(FieldNameOf(p));
  ShowField();
}

void TKsDBComboBox::BindDataSources(db::DataSet* source, db::DataSet*) {
  link_.SetDataSet(source);
}

void TKsDBComboBox::ShowField() {
  // Skipped during Write, so the echo does not call setEditText on the text the user is typing.
  if (writing_) return;
  TApplying guard(applying_);
  const QString text = FieldText(link_);
  // The field's text need not be an item: the index is then -1, and an editable box still shows
  // the text itself.
  const int index = text.isEmpty() ? -1 : findText(text, Qt::MatchFixedString);
  if (index != currentIndex()) setCurrentIndex(index);
  if (isEditable() && currentText() != text) setEditText(text);
}

void TKsDBComboBox::Write(const QString& text) {
  if (applying_) return;
  bool written = false;
  {
    TApplying busy(writing_);
    written = !Props().ReadOnly && WriteUserValue(link_, text);
  }
  // A read-only box, or a write the field refused, shows the field's value again.
  if (!written) ShowField();
}

}  // namespace ks
