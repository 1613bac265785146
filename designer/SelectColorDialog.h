#pragma once
// The colour dialog: a palette of swatches, the named colours, the system colour dialog, "None",
// and the five custom and five recent colours the main window keeps.
#include <QDialog>
#include <QImage>
#include <array>
#include <functional>

#include "core/model/Enums.h"
#include "core/model/RecentColors.h"

class QLabel;
class QPushButton;
class QToolButton;

namespace ks {

// The palette picture is a grid of cells 25 pixels wide and 17 high; the lines between them are
// three pixels wide, centred on the multiples of the cell size.
inline constexpr int kPaletteCellWidth = 25;
inline constexpr int kPaletteCellHeight = 17;
bool IsPaletteSwatch(int x, int y);
QImage PaintColorPalette();

// A stored colour from the red, green and blue of a pixel.
TColor StoredColorOf(QRgb rgb);

class TColorBox;
class TColorPaletteView;

class TSelectColorForm final : public QDialog {
  Q_OBJECT

 public:
  TSelectColorForm(TColor color, TRecentColors& colors, QWidget* parent = nullptr);

  TColor Chosen() const { return chosen_; }
  void Choose(TColor color);
  bool Ok() const { return ok_pressed_; }
  // The system colour dialog; replaceable so that the dialog can be driven without it. Returns
  // false when cancelled.
  std::function<bool(TColor&)> PickCustom;

  QWidget* Palette() const;  // the palette picture
  TColorBox* ColorBox() const { return colorBox_; }
  // "R: ", "G: " and "B: " with the parts of the colour's RGB value (0 red, 1 green, 2 blue).
  QLabel* RgbLabel(int part) const { return rgb_[std::size_t(part)]; }
  QLabel* HexLabel() const { return hex_; }
  QToolButton* CustomPanel(int index) const { return panels_[std::size_t(index)]; }
  QToolButton* RecentPanel(int index) const {
    return panels_[std::size_t(TRecentColors::kCount + index)];
  }
  QPushButton* CustomButton() const { return custom_; }
  QPushButton* NoneButton() const { return none_; }
  QPushButton* AddButton() const { return add_; }
  QPushButton* OkButton() const { return ok_; }
  QPushButton* CancelButton() const { return cancel_; }

 private:
  void ShowChosen();
  void ShowPanels();

  TRecentColors& colors_;
  TColor chosen_;
  bool ok_pressed_ = false;
  bool showing_ = false;
  TColorPaletteView* palette_;
  TColorBox* colorBox_;
  std::array<QLabel*, 3> rgb_{};
  QLabel* hex_;
  std::array<QToolButton*, 2 * TRecentColors::kCount> panels_{};
  QPushButton* custom_;
  QPushButton* none_;
  QPushButton* add_;
  QPushButton* ok_;
  QPushButton* cancel_;
};

// Shows the dialog modally. Returns true only when OK was pressed with a colour other than the
// one passed in; the colour is then written and added to the recent colours (in front, unless it
// is already among them). "Add ->" changes the custom colours of `colors` at once.
bool SelectColor(TColor& color, TRecentColors& colors, QWidget* parent);

}  // namespace ks
