#pragma once
// The designer's colour box: a drop-down list of the standard, extended and system colours (and
// "None" where a colour may be absent) by their names, each after a swatch, with a last "Custom"
// entry that holds any other colour. Choosing "Custom" asks for a colour when a picker is set.
#include <QComboBox>
#include <functional>
#include <vector>

#include "core/model/Enums.h"

namespace ks {

// The named colours in the order the box lists them; "None" last when asked for.
std::vector<TColor> NamedColors(bool withNone);

// A swatch of the colour with a black outline.
QIcon ColorSwatchIcon(TColor color);

class TColorBox final : public QComboBox {
  Q_OBJECT

 public:
  explicit TColorBox(bool withNone, QWidget* parent = nullptr);

  // Shows `color`: its named entry, or the "Custom" entry holding it.
  void SetColor(TColor color);
  TColor Color() const;

  // Asks for a custom colour (preset with the current one); null: "Custom" keeps the colour it
  // holds.
  std::function<bool(TColor&)> PickCustom;

 signals:
  // The user chose a colour (not emitted by SetColor).
  void ColorChosen(TColor color);

 private:
  void Activated(int index);

  TColor shown_ = 0;
};

}  // namespace ks
