/*
 * The radio group and the check box each hold a field link whose callback calls ShowField, which
 * sets the buttons from the field; a user click goes through Pick, which writes through
 * WriteUserValue and shows the field again when nothing was written. Two flags keep the directions
 * apart. applying_ makes the click handlers ignore changes the code makes itself, and writing_
 * makes ShowField skip the link's callbacks while a write is under way. ApplyProperties sets the
 * look under applying_, then gives the link its field name and shows the field; BindDataSources
 * gives the link its dataset.
 */
#include "objects/DataChoiceControls.h"

#include <QButtonGroup>
#include <QPainter>
#include <QStyleOptionButton>

#include "objects/CheckButtonLook.h"
#include "objects/ControlText.h"
#include "objects/DataControlSupport.h"
#include "objects/GroupBoxControl.h"
#include "objects/ObjectEvents.h"
#include "render/Color.h"
#include "render/Font.h"

namespace ks {
namespace {

// Without an events receiver in the context, the click is not reported.
void ReportClick(TKsControl& control) {
  if (IObjectEvents* events = control.Context().Events) events->OnObjectClick(control.KsObject());
}

// Whether `text` is one of the ';'-separated entries of `list`, letter case aside.
bool InValueList(const std::u16string& list, const QString& text) {
  // Splitting keeps empty parts, so an empty list is one empty entry and matches empty text.
  const QStringList entries = QString::fromStdU16String(list).split(u';');
  for (const QString& entry : entries)
    if (entry.compare(text, Qt::CaseInsensitive) == 0) return true;
  return false;
}

// The value a click writes: the list's first entry.
QString FirstValue(const std::u16string& list) {
  // For "Y;Yes" this gives "Y"; a list without ';' is taken whole.
  return QString::fromStdU16String(list).section(u';', 0, 0);
}

}  // namespace

// ---- DBRadioGroup -----------------------------------------------------------------------------

TKsDBRadioGroup::TKsDBRadioGroup(TKsObject& object, const TViewContext& context, QWidget* parent)
    : QWidget(parent),
      TKsControl(object, context),
      link_([this] { ShowField(); }),
      group_(new QButtonGroup(this)) {
  setAttribute(Qt::WA_OpaquePaintEvent);
  // The value is written before the click is reported, so a click handler already sees the new
  // field value.
  QObject::connect(group_, &QButtonGroup::idClicked, this, [this](int id) {
    if (applying_) return;
    Pick(id);
    ReportClick(*this);
  });
}

// The buttons take the mouse themselves, so each one is listed beside the group.
TEventWidgets TKsDBRadioGroup::EventWidgets() {
  TEventWidgets widgets{this};
  for (QRadioButton* button : buttons_) widgets.append(button);
  return widgets;
}

void TKsDBRadioGroup::ApplyProperties() {
  const TKsDBRadioGroupProps& p = Props();
  {
    TApplying guard(applying_);
    setFont(ToQFont(p.Font));
    const QStringList items = LinesToList(p.Items);
    values_ = LinesToList(p.Values);
    // Buttons are rebuilt only when the captions differ, so unchanged items keep their buttons.
    if (!SameItemTexts(items, ButtonCount(), [this](int i) { return Button(i)->text(); })) {
      // The buttons go later: an action run by a button's click may change the items.
      for (QRadioButton* button : buttons_) {
        group_->removeButton(button);
        button->hide();
        button->deleteLater();
      }
      buttons_.clear();
      for (const QString& item : items) {
        auto* button = new QRadioButton(item, this);
        // The id is the button's position in buttons_, so checkedId and the clicked id index
        // Button and ButtonValue directly.
        group_->addButton(button, ButtonCount());
        buttons_.push_back(button);
        button->show();
      }
    }
    // The look is applied to kept buttons as well as new ones.
    for (QRadioButton* button : buttons_)
      ApplyCheckButtonLook(*button, button->text().toStdU16String(), p.Font, p.Color, kAlignRight,
                           p.TabStop);
    ArrangeButtons();
  }
  // The link gets its field only after the guard ends; ShowField then checks the button the
  // field's value names.
  link_.SetFieldName(FieldNameOf(p));
  ShowField();
  update();
}

void TKsDBRadioGroup::BindDataSources(db::DataSet* source, db::DataSet*) {
  link_.SetDataSet(source);
}

// With Items "Red", "Green" and Values "R", button 0 stands for "R" and button 1 for "Green". An
// index out of range gives an empty string.
QString TKsDBRadioGroup::ButtonValue(int index) const {
  if (index < 0 || index >= ButtonCount()) return {};
  if (index < values_.size() && !values_[index].isEmpty()) return values_[index];
  return Button(index)->text();
}

int TKsDBRadioGroup::ItemIndex() const { return group_->checkedId(); }

void TKsDBRadioGroup::ShowField() {
  // A write in progress fires the link's callback; Pick decides afterwards whether the field must
  // be shown again.
  if (writing_) return;
  int index = -1;
  // A missing or null field leaves index at -1, which unchecks every button. Matching is exact and
  // case-sensitive, and the first match wins.
  if (const db::Field* field = link_.Field(); field && !field->IsNull()) {
    const QString text = field->AsString();
    for (int i = 0; i < ButtonCount() && index < 0; ++i)
      if (ButtonValue(i) == text) index = i;
  }
  Check(index);
}

void TKsDBRadioGroup::Check(int index) {
  TApplying guard(applying_);
  // An exclusive group refuses to uncheck its last checked button.
  group_->setExclusive(false);
  for (int i = 0; i < ButtonCount(); ++i) Button(i)->setChecked(i == index);
  group_->setExclusive(true);
}

void TKsDBRadioGroup::Pick(int index) {
  bool written = false;
  {
    TApplying busy(writing_);
    written = !Props().ReadOnly && WriteUserValue(link_, ButtonValue(index));
  }
  // Read-only, or a failed write: the field's old value is shown again, undoing the user's click.
  if (!written) ShowField();
}

// The platform's radio group in one column: the buttons share the height below the caption
// evenly, what is left over split above and below them.
void TKsDBRadioGroup::ArrangeButtons() {
  const int count = ButtonCount();
  if (count == 0) return;
  const int textHeight = fontMetrics().height();
  // With height 100 and text height 16, room is 79. Four buttons get 19 pixels each, the 3 left
  // over give top = 16 + 1 + 1 = 18.
  const int room = std::max(height() - textHeight - 5, 0);
  const int buttonHeight = room / count;
  const int top = textHeight + 1 + (room % count) / 2;
  for (int i = 0; i < count; ++i)
    Button(i)->setGeometry(8, top + i * buttonHeight, std::max(width() - 10, 0), buttonHeight);
}

void TKsDBRadioGroup::resizeEvent(QResizeEvent*) { ArrangeButtons(); }

void TKsDBRadioGroup::paintEvent(QPaintEvent*) {
  const TKsDBRadioGroupProps& p = Props();
  QPainter painter(this);
  PaintGroupBox(painter, rect(), QString::fromStdU16String(p.Caption), font(), FontColor(p.Font),
                ToQColor(p.Color));
}

// ---- DBCheckBox -------------------------------------------------------------------------------

TKsDBCheckBox::TKsDBCheckBox(TKsObject& object, const TViewContext& context, QWidget* parent)
    : QCheckBox(parent), TKsControl(object, context), link_([this] { ShowField(); }) {
  // The palette's window colour fills the area behind the box and its caption.
  setAutoFillBackground(true);
  // clicked comes after nextCheckState has set the new state, which Pick then reads.
  QObject::connect(this, &QCheckBox::clicked, this, [this] {
    if (applying_) return;
    Pick();
    ReportClick(*this);
  });
}

void TKsDBCheckBox::ApplyProperties() {
  const TKsDBCheckBoxProps& p = Props();
  {
    TApplying guard(applying_);
    ApplyCheckButtonLook(*this, p.Caption, p.Font, p.Color, p.Alignment, p.TabStop);
  }
  link_.SetFieldName(FieldNameOf(p));
  ShowField();
}

void TKsDBCheckBox::BindDataSources(db::DataSet* source, db::DataSet*) {
  link_.SetDataSet(source);
}

void TKsDBCheckBox::ShowField() {
  if (writing_) return;
  TApplying guard(applying_);
  const TKsDBCheckBoxProps& p = Props();
  Qt::CheckState state = Qt::Unchecked;
  // No field bound leaves the box unchecked.
  if (const db::Field* field = link_.Field()) {
    if (field->IsNull()) {
      state = Qt::PartiallyChecked;
    } else if (field->Type() == db::FieldType::Boolean) {
      state = field->AsBoolean() ? Qt::Checked : Qt::Unchecked;
    } else {
      const QString text = field->AsString();
      // With ValueChecked "Y;Yes", "yes" checks the box. With ValueUnchecked "N", "N" unchecks it,
      // and "maybe" turns it grey.
      state = InValueList(p.ValueChecked, text)     ? Qt::Checked
              : InValueList(p.ValueUnchecked, text) ? Qt::Unchecked
                                                    : Qt::PartiallyChecked;
    }
  }
  // Tristate is on only while grey, so the grey state comes from the field alone.
  setTristate(state == Qt::PartiallyChecked);
  setCheckState(state);
}

void TKsDBCheckBox::nextCheckState() {
  setCheckState(checkState() == Qt::Checked ? Qt::Unchecked : Qt::Checked);
}

void TKsDBCheckBox::Pick() {
  const TKsDBCheckBoxProps& p = Props();
  const bool checked = checkState() == Qt::Checked;
  const db::Field* field = link_.Field();
  if (field && !p.ReadOnly) {
    TApplying busy(writing_);
    const QVariant value = field->Type() == db::FieldType::Boolean
                               ? QVariant(checked)
                               : QVariant(FirstValue(checked ? p.ValueChecked : p.ValueUnchecked));
    WriteUserValue(link_, value);
  }
  // What the field holds now: the written value, or the old one when it could not be written.
  ShowField();
}

void TKsDBCheckBox::paintEvent(QPaintEvent* event) {
  QStyleOptionButton option;
  initStyleOption(&option);
  // When the wrapping painter does not draw the box, the standard painting is used.
  if (!PaintWrappedCheckButton(*this, Props().WordWrap, option, QStyle::CE_CheckBox,
                               QStyle::SE_CheckBoxContents))
    QCheckBox::paintEvent(event);
}

}  // namespace ks
