/*
 * Wraps Qt's line edit, check box, radio button and text edit as form controls. Each
 * ApplyProperties copies the record into the widget under a TApplying guard on applying_. The
 * signal handlers return early while that flag is set, so only user actions write back to the
 * record and report a change or click. ValueText maps the current state to one of the record's
 * value strings.
 */
#include "objects/InputControls.h"

#include <QStyleOptionButton>
#include <QStylePainter>
#include <QTextOption>

#include "objects/CheckButtonLook.h"
#include "objects/ControlText.h"
#include "objects/ObjectEvents.h"
#include "render/Color.h"
#include "render/Font.h"

namespace ks {
namespace {

enum : std::uint8_t { kAlignLeft, kAlignRight, kAlignCenter };

// Without a tab stop, the control can still take focus by a click.
Qt::FocusPolicy TabPolicy(bool tabStop) { return tabStop ? Qt::StrongFocus : Qt::ClickFocus; }

void ReportClick(TKsControl& control) {
  // With no events sink in the context, nothing is reported.
  if (IObjectEvents* events = control.Context().Events) events->OnObjectClick(control.KsObject());
}

}  // namespace

// ---- Edit ---------------------------------------------------------------------------------------

TKsEdit::TKsEdit(TKsObject& object, const TViewContext& context, QWidget* parent)
    : QLineEdit(parent), TKsControl(object, context) {
  QObject::connect(this, &QLineEdit::textEdited, this,
                   [this](const QString& text) { TakeUserText(text); });
}

void TKsEdit::TakeUserText(const QString& typed) {
  if (applying_) return;
  // setText does not signal textEdited: the case change is not taken as typed again.
  const QString text = ShowInCharCase(*this, typed, Props().CharCase);
  Props().Text = text.toStdU16String();
  ReportChange();
}

void TKsEdit::ApplyProperties() {
  TApplying guard(applying_);
  const TKsEditProps& p = Props();
  setFont(ToQFont(p.Font));
  ApplyControlColors(*this, {{QPalette::Text, FontColor(p.Font)},
                             {QPalette::Base, ToQColor(p.BackColor)}});
  ApplyMaxLength(*this, p.MaxLength);
  // Any nonzero PasswordChar selects Qt's password echo; the character itself is not used.
  setEchoMode(p.PasswordChar != 0 ? QLineEdit::Password : QLineEdit::Normal);
  setFrame(p.BorderStyle != 0);
  setFocusPolicy(TabPolicy(p.TabStop));
  const QString text = QString::fromStdU16String(p.Text);
  // setText runs only when the text differs, so an apply after typing leaves the cursor in place.
  if (QLineEdit::text() != text) setText(text);
}

// ---- CheckBox -----------------------------------------------------------------------------------

TKsCheckBox::TKsCheckBox(TKsObject& object, const TViewContext& context, QWidget* parent)
    : QCheckBox(parent), TKsControl(object, context) {
  setAutoFillBackground(true);
  QObject::connect(this, &QCheckBox::clicked, this, [this] {
    // clicked comes after nextCheckState has set the new state, so the record takes the state
    // after the click.
    if (applying_) return;
    switch (checkState()) {
      case Qt::Checked: Props().State = kChecked; break;
      case Qt::PartiallyChecked: Props().State = kGrayed; break;
      default: Props().State = kUnchecked; break;
    }
    ReportClick(*this);
  });
}

void TKsCheckBox::nextCheckState() {
  // Unchecked, checked, grayed (when allowed), unchecked.
  switch (checkState()) {
    case Qt::Unchecked: setCheckState(Qt::Checked); break;
    case Qt::Checked:
      // With graying allowed, checked goes to grayed; without it, checked goes straight to
      // unchecked.
      setCheckState(isTristate() ? Qt::PartiallyChecked : Qt::Unchecked);
      break;
    default: setCheckState(Qt::Unchecked); break;
  }
}

void TKsCheckBox::ApplyProperties() {
  TApplying guard(applying_);
  const TKsCheckBoxProps& p = Props();
  ApplyCheckButtonLook(*this, p.Caption, p.Font, p.BackColor, p.Alignment, p.TabStop);
  // A stored grayed state shows even when graying is not allowed; clicks then skip it.
  setTristate(p.AllowGrayed || p.State == kGrayed);
  setCheckState(p.State == kChecked  ? Qt::Checked
                : p.State == kGrayed ? Qt::PartiallyChecked
                                     : Qt::Unchecked);
  setTristate(p.AllowGrayed);
}

void TKsCheckBox::paintEvent(QPaintEvent* event) {
  QStyleOptionButton option;
  initStyleOption(&option);
  // When the helper paints nothing, Qt's own painting is used.
  if (!PaintWrappedCheckButton(*this, Props().WordWrap, option, QStyle::CE_CheckBox,
                               QStyle::SE_CheckBoxContents))
    QCheckBox::paintEvent(event);
}

const std::u16string& TKsCheckBox::ValueText() const {
  const TKsCheckBoxProps& p = Props();
  // A state that is neither checked nor grayed picks UncheckedValue.
  return p.State == kChecked ? p.CheckedValue : p.State == kGrayed ? p.GrayedValue
                                                                    : p.UncheckedValue;
}

// ---- RadioButton --------------------------------------------------------------------------------

TKsRadioButton::TKsRadioButton(TKsObject& object, const TViewContext& context, QWidget* parent)
    : QRadioButton(parent), TKsControl(object, context) {
  setAutoFillBackground(true);
  // A sibling's check unchecks this one; its record follows whoever caused it.
  QObject::connect(this, &QRadioButton::toggled, this, [this](bool on) {
    // toggled also fires for a button unchecked by a sibling. That sibling is not applying, so its
    // record follows.
    if (!applying_) Props().Checked = on;
  });
  QObject::connect(this, &QRadioButton::clicked, this, [this] {
    if (!applying_) ReportClick(*this);
  });
}

void TKsRadioButton::ApplyProperties() {
  TApplying guard(applying_);
  const TKsRadioButtonProps& p = Props();
  ApplyCheckButtonLook(*this, p.Caption, p.Font, p.BackColor, p.Alignment, p.TabStop);
  // Unchecking a radio button by hand: the exclusive group would refuse it.
  setAutoExclusive(p.Checked);
  setChecked(p.Checked);
  setAutoExclusive(true);
}

void TKsRadioButton::paintEvent(QPaintEvent* event) {
  QStyleOptionButton option;
  initStyleOption(&option);
  if (!PaintWrappedCheckButton(*this, Props().WordWrap, option, QStyle::CE_RadioButton,
                               QStyle::SE_RadioButtonContents))
    QRadioButton::paintEvent(event);
}

const std::u16string& TKsRadioButton::ValueText() const {
  const TKsRadioButtonProps& p = Props();
  return p.Checked ? p.CheckedValue : p.UncheckedValue;
}

// ---- Memo ---------------------------------------------------------------------------------------

TKsMemo::TKsMemo(TKsObject& object, const TViewContext& context, QWidget* parent)
    : QTextEdit(parent), TKsControl(object, context) {
  setAcceptRichText(false);
  // The arrow cursor replaces the text cursor over the viewport.
  viewport()->setCursor(Qt::ArrowCursor);
  QObject::connect(this, &QTextEdit::textChanged, this, [this] {
    if (applying_) return;
    // Every textChanged, one per keystroke, rebuilds Lines and reports a change.
    Props().Lines = LinesFromQt(toPlainText());
    ReportChange();
  });
}

void TKsMemo::ApplyProperties() {
  TApplying guard(applying_);
  const TKsMemoProps& p = Props();
  setReadOnly(p.ReadOnly);
  ApplyTextBoxSettings(*this, p.Font, p.BackColor, p.WordWrap, p.ScrollBars, p.BorderStyle,
                       p.TabStop, p.Alignment);
  const QString text = LinesToQt(p.Lines);
  // The text is replaced only when it differs, so an apply after typing keeps the cursor and undo
  // history.
  if (toPlainText() != text) setPlainText(text);
}

}  // namespace ks
