/*
 * Gives every player the same look: ApplyPlayerBox sets the box's colour and border from the
 * record, and StylePlayerMessage styles the label that takes the player's place.
 */
#include "objects/PlayerBox.h"

#include <QFrame>
#include <QLabel>

#include "core/objects/kinds/PlatformBytes.h"
#include "render/Color.h"

namespace ks {

void ApplyPlayerBox(QFrame& box, TColor color, std::uint8_t borderStyle) {
  // Without auto fill the palette's window colour would not be painted.
  box.setAutoFillBackground(true);
  QPalette palette = box.palette();
  palette.setColor(QPalette::Window, ToQColor(color));
  box.setPalette(palette);
  // Any border style other than kBorderSingle gives no frame.
  box.setFrameStyle(borderStyle == kBorderSingle ? QFrame::WinPanel | QFrame::Sunken
                                                 : QFrame::NoFrame);
}

void StylePlayerMessage(QLabel& message) {
  message.setAlignment(Qt::AlignCenter);
  message.setWordWrap(true);
  QFont bold = message.font();
  bold.setBold(true);
  message.setFont(bold);
  QPalette blue = message.palette();
  blue.setColor(QPalette::WindowText, Qt::blue);
  message.setPalette(blue);
  message.hide();
}

}  // namespace ks
