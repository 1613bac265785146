#pragma once
// What check boxes and radio buttons (plain and data-aware) show alike: caption, font, colours,
// the side of the caption and the tab stop, and the caption broken into lines beside the box.
#include <QStyle>
#include <cstdint>
#include <string>

#include "core/model/Colors.h"
#include "core/stream/Font.h"

class QAbstractButton;
class QStyleOptionButton;

namespace ks {

// Alignment 0 puts the caption left of the box: the widget is then laid out right to left.
void ApplyCheckButtonLook(QAbstractButton& button, const std::u16string& caption,
                          const TFont& font, TColor back, std::uint8_t alignment, bool tabStop);

// With word wrap, the box or circle as the style draws it and the caption broken into lines
// beside it; false without, for the widget's own painting.
bool PaintWrappedCheckButton(QAbstractButton& button, bool wordWrap, QStyleOptionButton& option,
                             QStyle::ControlElement box, QStyle::SubElement contents);

}  // namespace ks
