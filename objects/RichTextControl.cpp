/*
 * Shows the record's rich-text bytes in a read-only text box. ShowRichTextBytes keeps the RTF
 * formatting when it can read it. ShowDocument calls it only when the bytes or the plain-text
 * switch differ from what was last shown, so repeated applies do not parse the document again.
 */
#include "objects/RichTextControl.h"

#include <QByteArray>

#include "objects/ControlText.h"
#include "render/RichText.h"

namespace ks {

void ShowRichTextBytes(QTextEdit& edit, const QByteArray& bytes, bool plainText) {
  // Bytes that are not rich text (or a box switched to plain text) show as the text they hold.
  if (plainText || !IsRtf(bytes) || !ReadRtf(bytes, *edit.document()))
    edit.setPlainText(plainText && IsRtf(bytes) ? RtfToPlainText(bytes)
                                                : QString::fromLocal8Bit(bytes));
}

TKsRichText::TKsRichText(TKsObject& object, const TViewContext& context, QWidget* parent)
    : QTextEdit(parent), TKsControl(object, context) {
  setReadOnly(true);
  // Arrow cursor, since the text cannot be edited.
  viewport()->setCursor(Qt::ArrowCursor);
}

void TKsRichText::ApplyProperties() {
  const TKsRichTextProps& p = Props();
  ApplyTextBoxSettings(*this, p.Font, p.BackColor, p.WordWrap, p.ScrollBars, p.BorderStyle,
                       p.TabStop, p.Alignment);
  ShowDocument();
}

void TKsRichText::ShowDocument() {
  const TKsRichTextProps& p = Props();
  // shown_ makes the first call show the document even when the record's bytes are empty.
  if (shown_ && shownBytes_ == p.RichText && shownPlain_ == p.PlainText) return;
  const QByteArray bytes(reinterpret_cast<const char*>(p.RichText.data()),
                         static_cast<qsizetype>(p.RichText.size()));
  ShowRichTextBytes(*this, bytes, p.PlainText);
  shownBytes_ = p.RichText;
  shownPlain_ = p.PlainText;
  shown_ = true;
}

}  // namespace ks
