/*
 * Implements the three single-field data controls. Each owns a TFieldDataLink whose callback
 * (FieldChanged or ShowField) refreshes the control whenever the field or record changes.
 * ApplyProperties names the field, BindDataSources attaches the dataset only while running, and
 * user input flows back through WriteField into the link. DBEdit and DBMemo raise applying_ with a
 * TApplying guard around their own text changes; their user-input handlers return early while it
 * is set.
 */
#include "objects/DataTextControls.h"

#include <QPainter>

#include "core/interpreter/PropertyRows.h"
#include "objects/ControlText.h"
#include "objects/DataPrompts.h"
#include "objects/DesignFrame.h"
#include "render/Caption.h"
#include "render/Color.h"
#include "render/Font.h"

namespace ks {
namespace {

QString NameOf(const TKsControl& control) {
  // The object's own name, shown in place of field data while designing.
  return QString::fromStdU16String(control.KsObject().ObjectName);
}

// The user may change the field: the control is bound to a data field and is not read-only.
bool CanWrite(const TFieldDataLink& link, bool readOnly) {
  const db::Field* field = link.Field();
  // Unbound controls, controls with no resolved field, and fields whose kind is not Data all count
  // as read-only.
  return !readOnly && field && field->Kind() == db::FieldKind::Data;
}

// Writes user input into the field; what the database refuses is shown.
void WriteField(QWidget* control, TFieldDataLink& link, const QString& text) {
  RunDataOperation(control, [&] { link.WriteValue(text); });
}

// The field's whole text, with the line breaks a text box shows.
QString FieldLines(const db::Field* field) {
  // A missing field yields an empty string, so an unbound control shows nothing.
  return field ? LinesToQt(field->AsString().toStdU16String()) : QString();
}

}  // namespace

// ---- DBText -------------------------------------------------------------------------------------

TKsDBText::TKsDBText(TKsObject& object, const TViewContext& context, QWidget* parent)
    : QWidget(parent), TKsControl(object, context), link_([this] { FieldChanged(); }) {}

void TKsDBText::ApplyProperties() {
  // The field is named before FieldChanged so the refit and repaint already use the new binding.
  link_.SetFieldName(QString::fromStdU16String(Props().DataField));
  FieldChanged();
}

void TKsDBText::BindDataSources(db::DataSet* source, db::DataSet*) {
  // While designing the link gets no dataset, so Field() stays null and the label falls back to
  // the object's name.
  link_.SetDataSet(Context().Running ? source : nullptr);
}

QString TKsDBText::ShownText() const {
  if (!Context().Running) return NameOf(*this);
  const db::Field* field = link_.Field();
  return field ? field->DisplayText() : QString();
}

void TKsDBText::FieldChanged() {
  FitText();
  update();
}

void TKsDBText::FitText() {
  const TKsDBTextProps& p = Props();
  // Without AutoSize the bounds stay exactly as the record set them.
  if (!p.AutoSize) return;
  // With word wrap only the height follows, as the width decides where lines break; a
  // right-aligned label keeps its right edge.
  const QSize size = MeasureCaption(ShownText(), ToQFont(p.Font), p.WordWrap, width());
  QRect bounds = geometry();
  if (!p.WordWrap) {
    // Example: right edge 99 and a measured width of 40 give a left edge of 60, so the right edge
    // stays at 99.
    if (p.Alignment == kAlignRight)
      bounds.setLeft(bounds.right() - size.width() + 1);
    else
      bounds.setWidth(size.width());
  }
  bounds.setHeight(size.height());
  // Setting geometry only when it differs is what ends the resizeEvent loop: the second pass
  // measures the same size and stops here.
  if (bounds != geometry()) setGeometry(bounds);
}

void TKsDBText::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  FitText();  // a second pass finds the size it set and stops
}

void TKsDBText::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  const TKsDBTextProps& p = Props();
  if (!p.Transparent) painter.fillRect(rect(), ToQColor(p.Color));
  DrawCaption(painter, ShownText(), rect(), p.WordWrap, 0, p.Alignment, ToQFont(p.Font),
              FontColor(p.Font));
  // The frame marks the label while designing; a running form shows none.
  if (!Context().Running) DrawDesignFrame(painter, rect());
}

// ---- DBEdit -------------------------------------------------------------------------------------

TKsDBEdit::TKsDBEdit(TKsObject& object, const TViewContext& context, QWidget* parent)
    : QLineEdit(parent), TKsControl(object, context), link_([this] { ShowField(); }) {
  // textEdited fires only for user typing, so ShowField's own setText never lands here.
  connect(this, &QLineEdit::textEdited, this, [this](const QString& text) { TakeUserText(text); });
}

void TKsDBEdit::ApplyProperties() {
  // Held while properties are applied, so the text set by ShowField is not taken as user input.
  TApplying guard(applying_);
  const TKsDBEditProps& p = Props();
  setFont(ToQFont(p.Font));
  ApplyControlColors(*this, {{QPalette::Text, FontColor(p.Font)},
                             {QPalette::Base, ToQColor(p.Color)}});
  setFrame(p.BorderStyle != 0);
  setFocusPolicy(p.TabStop ? Qt::StrongFocus : Qt::ClickFocus);
  link_.SetFieldName(QString::fromStdU16String(p.DataField));
  ShowField();
}

void TKsDBEdit::BindDataSources(db::DataSet* source, db::DataSet*) {
  link_.SetDataSet(Context().Running ? source : nullptr);
}

void TKsDBEdit::ShowField() {
  TApplying guard(applying_);
  const TKsDBEditProps& p = Props();
  const db::Field* field = link_.Field();
  // A text field limits the length to its size unless the edit sets a limit of its own.
  const bool sized = field && field->Type() == db::FieldType::String && field->Size() > 0;
  // Example: a String field of Size 20 with MaxLength 0 limits the edit to 20; MaxLength 10 limits
  // it to 10; any other field type uses MaxLength as it stands.
  ApplyMaxLength(*this, p.MaxLength > 0 || !sized ? p.MaxLength : field->Size());
  // While designing the edit is never made read-only here; while running it is read-only unless
  // CanWrite holds.
  setReadOnly(Context().Running && !CanWrite(link_, p.ReadOnly));
  QString text;
  if (!Context().Running)
    text = NameOf(*this);
  else if (field)
    text = hasFocus() ? field->AsString() : field->DisplayText();
  // Skipping an unchanged text avoids resetting the cursor while the user types.
  if (QLineEdit::text() != text) setText(text);
}

void TKsDBEdit::TakeUserText(const QString& typed) {
  // Ignores changes that ShowField or WriteLiveValue make themselves.
  if (applying_) return;
  // setText does not signal textEdited: the case change is not taken as typed again.
  const QString text = ShowInCharCase(*this, typed, Props().CharCase);
  // The cased text is written, so the field receives the case the edit shows.
  WriteField(this, link_, text);
  ReportChange();
}

void TKsDBEdit::focusInEvent(QFocusEvent* event) {
  QLineEdit::focusInEvent(event);
  ShowField();  // the plain text to edit
}

void TKsDBEdit::focusOutEvent(QFocusEvent* event) {
  QLineEdit::focusOutEvent(event);
  ShowField();  // the display text again
}

std::optional<TKsValue> TKsDBEdit::ReadLiveValue(std::u16string_view property) {
  // Any other property is left to the caller by returning nullopt.
  if (property != u"[Text]") return std::nullopt;
  return TKsValue::OfString(text().toStdU16String());
}

bool TKsDBEdit::WriteLiveValue(std::u16string_view property, const TKsValue& value) {
  if (property != u"[Text]" || value.Kind != vkString) return false;
  const QString text = QString::fromStdU16String(value.String);
  // Writable: the value goes to the field and the edit re-reads it. Unbound: it is only shown. A
  // bound but read-only field ignores it, yet the write still counts as handled.
  if (CanWrite(link_, Props().ReadOnly)) {
    WriteField(this, link_, text);
    ShowField();
  } else if (!link_.Field()) {
    TApplying guard(applying_);
    setText(text);  // nothing to write: the edit only shows it
  }
  return true;
}

// ---- DBMemo -------------------------------------------------------------------------------------

TKsDBMemo::TKsDBMemo(TKsObject& object, const TViewContext& context, QWidget* parent)
    : QTextEdit(parent), TKsControl(object, context), link_([this] { ShowField(); }) {
  // Plain text only, so pasted formatting never reaches the field.
  setAcceptRichText(false);
  // Unlike textEdited, textChanged also fires for setPlainText, which is why every programmatic
  // change here runs under applying_.
  connect(this, &QTextEdit::textChanged, this, [this] { TakeUserText(); });
}

void TKsDBMemo::ApplyProperties() {
  TApplying guard(applying_);
  const TKsDBMemoProps& p = Props();
  ApplyTextBoxSettings(*this, p.Font, p.Color, p.WordWrap, p.ScrollBars, p.BorderStyle,
                       p.TabStop, p.Alignment);
  link_.SetFieldName(QString::fromStdU16String(p.DataField));
  ShowField();
}

void TKsDBMemo::BindDataSources(db::DataSet* source, db::DataSet*) {
  link_.SetDataSet(Context().Running ? source : nullptr);
}

void TKsDBMemo::ShowField() {
  TApplying guard(applying_);
  setReadOnly(Context().Running && !CanWrite(link_, Props().ReadOnly));
  // Field text is converted to the memo's own line breaks; while designing the name is shown.
  const QString text = Context().Running ? FieldLines(link_.Field()) : NameOf(*this);
  // Only a real change resets the document, so the cursor stays put during user edits.
  if (toPlainText() != text) setPlainText(text);
}

void TKsDBMemo::TakeUserText() {
  if (applying_) return;
  const std::int32_t limit = Props().MaxLength;
  // Example: limit 5 and a paste leaving "abcdefgh" with the cursor at 8 keeps "abcde" and puts
  // the cursor at 5.
  if (limit > 0 && toPlainText().size() > limit) {
    // Typing or pasting past the limit keeps the first characters.
    TApplying guard(applying_);
    QTextCursor cursor = textCursor();
    // The cursor is clamped before the text is cut, since the old position may lie past the new
    // end.
    const int at = std::min<int>(cursor.position(), limit);
    setPlainText(toPlainText().left(limit));
    cursor = textCursor();
    cursor.setPosition(at);
    setTextCursor(cursor);
  }
  // Line breaks go back to the stored CR LF form before writing.
  WriteField(this, link_, QString::fromStdU16String(LinesFromQt(toPlainText())));
  ReportChange();
}

void TKsDBMemo::SetText(const QString& text) {
  // Same three cases as DBEdit's WriteLiveValue: write and re-show, only show when unbound, or
  // ignore a read-only field.
  if (CanWrite(link_, Props().ReadOnly)) {
    WriteField(this, link_, text);
    ShowField();
  } else if (!link_.Field()) {
    TApplying guard(applying_);
    setPlainText(LinesToQt(text.toStdU16String()));
  }
}

std::optional<TKsValue> TKsDBMemo::ReadLiveValue(std::u16string_view property) {
  const std::u16string text = LinesFromQt(toPlainText());
  if (property == u"[Text]") return TKsValue::OfString(text);
  // "[Add Line]" only takes writes, so reading it always gives an empty string.
  if (property == u"[Add Line]") return TKsValue::OfString(u"");
  if (property == u"[LineCount]")
    return TKsValue::OfInteger(rows::LineCount(text));
  return std::nullopt;
}

bool TKsDBMemo::WriteLiveValue(std::u16string_view property, const TKsValue& value) {
  // Non-string values are refused for every property, "[LineCount]" included.
  if (value.Kind != vkString) return false;
  if (property == u"[Text]") {
    SetText(QString::fromStdU16String(value.String));
    return true;
  }
  if (property == u"[Add Line]") {
    std::u16string text = LinesFromQt(toPlainText());
    // The whole text, with the new line appended, goes through SetText, so the memo's read-only
    // rules apply to appends too.
    rows::AppendLine(text, value.String);
    SetText(QString::fromStdU16String(text));
    return true;
  }
  return false;
}

}  // namespace ks
