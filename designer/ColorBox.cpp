/*
 * Builds the colour box: each named colour becomes an entry holding its TColor as item data. A
 * final "Custom" entry has its data and swatch rewritten to hold whatever unnamed colour is shown.
 * SetColor selects an entry with signals blocked, and Activated, connected to user choices, asks
 * PickCustom for the Custom entry when it is set. Activated then shows the result and emits it.
 */
#include "designer/ColorBox.h"

#include <QPainter>
#include <QPixmap>

#include "core/model/Colors.h"
#include "designer/InspectorRows.h"
#include "render/Color.h"

namespace ks {

std::vector<TColor> NamedColors(bool withNone) {
  std::vector<TColor> colors = {0x000000, 0x000080, 0x008000, 0x008080, 0x800000, 0x800080,
                                0x808000, 0x808080, 0xC0C0C0, 0x0000FF, 0x00FF00, 0x00FFFF,
                                0xFF0000, 0xFF00FF, 0xFFFF00, 0xFFFFFF, 0xC0DCC0, 0xF0CAA6,
                                0xF0FBFF, 0xA4A0A0};
  // After the 20 fixed colours come the system colours, indexes 0 through 0x18 (25 entries).
  for (int index = 0; index <= 0x18; ++index) colors.push_back(SystemColor(index));
  if (withNone) colors.push_back(clNone);
  return colors;
}

QIcon ColorSwatchIcon(TColor color) {
  QPixmap pixmap(24, 16);
  pixmap.fill(ToQColor(color));
  QPainter painter(&pixmap);
  painter.setPen(Qt::black);
  // The outline is drawn one pixel inside the edges so that all four sides are visible.
  painter.drawRect(0, 0, pixmap.width() - 1, pixmap.height() - 1);
  return QIcon(pixmap);
}

TColorBox::TColorBox(bool withNone, QWidget* parent) : QComboBox(parent) {
  for (TColor named : NamedColors(withNone))
    addItem(ColorSwatchIcon(named), QString::fromStdU16String(ColorDisplayName(named)),
            QVariant::fromValue(named));
  // The Custom entry starts out holding black.
  addItem(ColorSwatchIcon(clBlack), QStringLiteral("Custom"), QVariant::fromValue(TColor{clBlack}));
  setMaxVisibleItems(16);
  connect(this, &QComboBox::activated, this, &TColorBox::Activated);
}

void TColorBox::SetColor(TColor color) {
  const QSignalBlocker blocker(this);
  shown_ = color;
  const int custom = count() - 1;
  int index = findData(QVariant::fromValue(color));
  // A colour found in no named entry, or only in the Custom entry, goes into Custom; its data and
  // swatch are replaced so the entry shows it.
  if (index < 0 || index == custom) {
    index = custom;
    setItemData(custom, QVariant::fromValue(color));
    setItemIcon(custom, ColorSwatchIcon(color));
  }
  setCurrentIndex(index);
}

TColor TColorBox::Color() const { return shown_; }

void TColorBox::Activated(int index) {
  TColor color = itemData(index).value<TColor>();
  // Without PickCustom, choosing Custom just selects the colour that entry already holds.
  if (index == count() - 1 && PickCustom) {
    if (!PickCustom(color)) {
      // Cancelled: the box shows what it showed before the list opened.
      SetColor(shown_);
      return;
    }
  }
  // Emitted even when the chosen colour equals the one already shown.
  SetColor(color);
  emit ColorChosen(color);
}

}  // namespace ks
