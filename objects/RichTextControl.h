#pragma once
// RichText: a read-only rich-text box showing the document the record keeps as rich-text bytes.
// The bytes are read, never rewritten: the record re-saves exactly what it was loaded with until
// an editor or an action gives it new bytes.
#include <QByteArray>
#include <QTextEdit>
#include <vector>

#include "core/objects/kinds/ControlKinds.h"
#include "objects/ObjectControl.h"

namespace ks {

// Shows rich-text bytes in `edit`: an RTF document with its formatting, or, for bytes that are
// not rich text or with `plainText`, the text they hold.
void ShowRichTextBytes(QTextEdit& edit, const QByteArray& bytes, bool plainText);

class TKsRichText final : public QTextEdit, public TKsControl {
 public:
  TKsRichText(TKsObject& object, const TViewContext& context, QWidget* parent);

  QWidget* Widget() override { return this; }
  TEventWidgets EventWidgets() override { return {this, viewport()}; }
  void ApplyProperties() override;

 private:
  TKsRichTextProps& Props() const { return PropsAs<TKsRichTextProps>(); }
  void ShowDocument();

  // The bytes and the plain-text switch last shown, so an unchanged document is not read again.
  std::vector<std::uint8_t> shownBytes_;
  bool shownPlain_ = false;
  bool shown_ = false;
};

}  // namespace ks
