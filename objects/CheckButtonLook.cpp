/*
 * Sets up and paints check boxes and radio buttons alike. ApplyCheckButtonLook pushes the stored
 * look into the widget, and PaintWrappedCheckButton lets the style draw only the box so that the
 * wrapped caption can be drawn separately.
 */
#include "objects/CheckButtonLook.h"

#include <QAbstractButton>
#include <QStyleOptionButton>
#include <QStylePainter>

#include "core/objects/kinds/PlatformBytes.h"
#include "objects/ControlText.h"
#include "render/Font.h"

namespace ks {

void ApplyCheckButtonLook(QAbstractButton& button, const std::u16string& caption,
                          const TFont& font, TColor back, std::uint8_t alignment, bool tabStop) {
  button.setText(QString::fromStdU16String(caption));
  button.setFont(ToQFont(font));
  button.setPalette(
      ControlPalette(button.palette(), font, QPalette::WindowText, back, QPalette::Window));
  // Alignment kAlignLeft lays the widget out right to left, which puts the box on the right and
  // the caption on its left; any other value keeps the box first.
  button.setLayoutDirection(alignment == kAlignLeft ? Qt::RightToLeft : Qt::LeftToRight);
  button.setFocusPolicy(tabStop ? Qt::StrongFocus : Qt::ClickFocus);
}

bool PaintWrappedCheckButton(QAbstractButton& button, bool wordWrap, QStyleOptionButton& option,
                             QStyle::ControlElement box, QStyle::SubElement contents) {
  if (!wordWrap) return false;
  QStylePainter painter(&button);
  // The caption is saved and cleared so that the style draws only the box; otherwise it would also
  // draw the unwrapped caption under the wrapped one.
  const QString caption = option.text;
  option.text.clear();
  painter.drawControl(box, option);
  const QRect area = button.style()->subElementRect(contents, &option, &button);
  // The caption keeps to the side facing the box, which flips with the layout direction.
  const int side = button.layoutDirection() == Qt::RightToLeft ? Qt::AlignRight : Qt::AlignLeft;
  painter.setPen(button.palette().color(
      button.isEnabled() ? QPalette::Active : QPalette::Disabled, QPalette::WindowText));
  // TextShowMnemonic keeps '&' underlining the access key while the text wraps between words.
  painter.drawText(area, side | Qt::AlignVCenter | Qt::TextWordWrap | Qt::TextShowMnemonic,
                   caption);
  return true;
}

}  // namespace ks
