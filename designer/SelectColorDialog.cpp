/*
 * Builds the modal colour dialog and the palette picture it shows. PaintColorPalette draws
 * swatches separated by grey lines, and IsPaletteSwatch tells swatch pixels from line pixels, so
 * the palette view reacts only over a swatch and reads the colour straight from the clicked pixel.
 * Every way of picking (palette, colour box, custom and recent panels, Custom..., None) ends in
 * Choose, which stores chosen_ and refreshes the box and labels through ShowChosen. SelectColor
 * runs the form with exec and writes the colour back only after OK with a change.
 */
#include "designer/SelectColorDialog.h"

#include <QColorDialog>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

#include "designer/ColorBox.h"
#include "designer/InspectorRows.h"
#include "render/Color.h"

namespace ks {

class TColorPaletteView final : public QLabel {
 public:
  TColorPaletteView(std::function<void(TColor)> pick, QWidget* parent)
      : QLabel(parent), pick_(std::move(pick)), image_(PaintColorPalette()) {
    setPixmap(QPixmap::fromImage(image_));
    setFixedSize(image_.size());
    // Mouse tracking makes move events arrive with no button held, so the cursor changes while
    // merely hovering.
    setMouseTracking(true);
  }

 protected:
  void mouseMoveEvent(QMouseEvent* event) override {
    const QPoint p = event->position().toPoint();
    setCursor(IsPaletteSwatch(p.x(), p.y()) ? Qt::PointingHandCursor : Qt::ArrowCursor);
  }
  // The pixel is read only after the bounds check, since QImage::pixel needs a point inside the
  // image; line pixels are ignored, so a press on a grid line picks nothing.
  void mousePressEvent(QMouseEvent* event) override {
    const QPoint p = event->position().toPoint();
    if (event->button() == Qt::LeftButton && image_.rect().contains(p) &&
        IsPaletteSwatch(p.x(), p.y()))
      pick_(StoredColorOf(image_.pixel(p)));
  }

 private:
  std::function<void(TColor)> pick_;
  QImage image_;
};

namespace {

constexpr int kPaletteColumns = 12;
constexpr int kPaletteRows = 8;

// True within one pixel of a multiple of `step`, which makes each line three pixels wide; with
// step 25, x = 24, 25 and 26 are line pixels.
bool NearLine(int v, int step) {
  return (v - 1) % step == 0 || v % step == 0 || (v + 1) % step == 0;
}

}  // namespace

// With 25 x 17 cells, x = 2..23 and y = 2..15 of the first cell are swatch pixels, 22 x 14 in all.
bool IsPaletteSwatch(int x, int y) {
  return !NearLine(x, kPaletteCellWidth) && !NearLine(y, kPaletteCellHeight);
}

// Red goes in the low byte, green in the next and blue in the third; alpha is dropped.
TColor StoredColorOf(QRgb rgb) {
  return static_cast<TColor>(qRed(rgb) | (qGreen(rgb) << 8) | (qBlue(rgb) << 16));
}

// Rows of hues from red round to magenta, lighter towards the top and darker towards the bottom;
// the last column runs through the greys.
QImage PaintColorPalette() {
  // The extra pixel of width and height holds the closing line on the right and bottom: 301 x 137
  // for 12 x 8 cells.
  QImage image(kPaletteColumns * kPaletteCellWidth + 1, kPaletteRows * kPaletteCellHeight + 1,
               QImage::Format_RGB32);
  // Whatever no swatch covers keeps this grey, which draws the lines.
  image.fill(QColor(0x80, 0x80, 0x80));
  for (int row = 0; row < kPaletteRows; ++row) {
    for (int column = 0; column < kPaletteColumns; ++column) {
      QColor color;
      if (column == kPaletteColumns - 1) {
        // Runs from 255 in the top row to 0 in the bottom row; row 3 gives 255 - 765 / 7 = 146.
        const int grey = 255 - row * 255 / (kPaletteRows - 1);
        color = QColor(grey, grey, grey);
      } else {
        // Hue steps over 11 columns, from 0 to 327 in column 10; lightness falls from 225 in row 0
        // to 35 in row 7.
        const int hue = column * 360 / (kPaletteColumns - 1);
        const int lightness = 225 - row * 190 / (kPaletteRows - 1);
        color = QColor::fromHsl(hue, 255, lightness);
      }
      // The loop covers the shared border pixel too, but only swatch pixels are painted, so
      // neighbouring cells never overwrite each other.
      for (int y = row * kPaletteCellHeight; y < (row + 1) * kPaletteCellHeight + 1; ++y)
        for (int x = column * kPaletteCellWidth; x < (column + 1) * kPaletteCellWidth + 1; ++x)
          if (IsPaletteSwatch(x, y)) image.setPixel(x, y, color.rgb());
    }
  }
  return image;
}

TSelectColorForm::TSelectColorForm(TColor color, TRecentColors& colors, QWidget* parent)
    : QDialog(parent), colors_(colors), chosen_(color) {
  setWindowTitle(QStringLiteral("Select Color"));
  setModal(true);
  // The default picker starts the system dialog at the current colour; a cancelled dialog gives an
  // invalid colour, and `value` is then left alone.
  PickCustom = [this](TColor& value) {
    const QColor picked = QColorDialog::getColor(ToQColor(value), this, QString());
    if (!picked.isValid()) return false;
    value = StoredColorOf(picked.rgb());
    return true;
  };
  auto* layout = new QVBoxLayout(this);
  palette_ = new TColorPaletteView([this](TColor c) { Choose(c); }, this);
  layout->addWidget(palette_);

  auto* info = new QHBoxLayout;
  colorBox_ = new TColorBox(true, this);
  info->addWidget(colorBox_);
  for (QLabel*& label : rgb_) {
    label = new QLabel(this);
    info->addWidget(label);
  }
  hex_ = new QLabel(this);
  info->addWidget(new QLabel(QStringLiteral("HEX:"), this));
  info->addWidget(hex_);
  layout->addLayout(info);
  // showing_ is set while ShowChosen updates the box, so a ColorChosen raised during that update
  // does not call Choose again.
  connect(colorBox_, &TColorBox::ColorChosen, this, [this](TColor c) {
    if (!showing_) Choose(c);
  });

  auto* panels = new QGridLayout;
  for (int i = 0; i < int(panels_.size()); ++i) {
    auto* panel = new QToolButton(this);
    panel->setIconSize(QSize(24, 16));
    panels_[std::size_t(i)] = panel;
    // The first kCount buttons are the custom row and the rest the recent row; column 0 holds "Add
    // ->" and "Recent:". If kCount is 5, i = 7 sits in row 1, column 3 and picks Recent(2).
    panels->addWidget(panel, i / TRecentColors::kCount, i % TRecentColors::kCount + 1);
    connect(panel, &QToolButton::clicked, this, [this, i] {
      Choose(i < TRecentColors::kCount ? colors_.Custom(i)
                                       : colors_.Recent(i - TRecentColors::kCount));
    });
  }
  add_ = new QPushButton(QStringLiteral("Add ->"), this);
  panels->addWidget(add_, 0, 0);
  panels->addWidget(new QLabel(QStringLiteral("Recent:"), this), 1, 0);
  layout->addLayout(panels);
  // The custom colours change in `colors` at once, so Cancel does not take them back.
  connect(add_, &QPushButton::clicked, this, [this] {
    colors_.AddCustom(chosen_);
    ShowPanels();
  });

  auto* buttons = new QHBoxLayout;
  custom_ = new QPushButton(QStringLiteral("Custom..."), this);
  none_ = new QPushButton(QStringLiteral("None"), this);
  ok_ = new QPushButton(QStringLiteral("&OK"), this);
  cancel_ = new QPushButton(QStringLiteral("&Cancel"), this);
  ok_->setDefault(true);
  for (QPushButton* button : {custom_, none_}) buttons->addWidget(button);
  buttons->addStretch();
  for (QPushButton* button : {ok_, cancel_}) buttons->addWidget(button);
  layout->addLayout(buttons);
  // Works on a copy, so a cancelled pick leaves chosen_ untouched; PickCustom is tested first
  // because it may be replaced or cleared.
  connect(custom_, &QPushButton::clicked, this, [this] {
    TColor value = chosen_;
    if (PickCustom && PickCustom(value)) Choose(value);
  });
  connect(none_, &QPushButton::clicked, this, [this] { Choose(clNone); });
  // ok_pressed_ is what Ok() reports; Cancel and closing the window leave it false.
  connect(ok_, &QPushButton::clicked, this, [this] {
    ok_pressed_ = true;
    accept();
  });
  connect(cancel_, &QPushButton::clicked, this, &QDialog::reject);

  // Fills the panel icons and the labels once, before any choice is made.
  ShowPanels();
  ShowChosen();
}

QWidget* TSelectColorForm::Palette() const { return palette_; }

void TSelectColorForm::Choose(TColor color) {
  chosen_ = color;
  ShowChosen();
}

void TSelectColorForm::ShowChosen() {
  showing_ = true;
  colorBox_->SetColor(chosen_);
  const QRgb rgb = ToQRgb(chosen_);
  rgb_[0]->setText(QStringLiteral("R: ") + QString::number(qRed(rgb)));
  rgb_[1]->setText(QStringLiteral("G: ") + QString::number(qGreen(rgb)));
  rgb_[2]->setText(QStringLiteral("B: ") + QString::number(qBlue(rgb)));
  // The hex text is the stored value itself, padded to eight digits, not the RGB shown above it,
  // so a value such as clNone shows its own stored bits.
  hex_->setText(QStringLiteral("%1").arg(static_cast<std::uint32_t>(chosen_), 8, 16, QLatin1Char('0'))
                    .toUpper());
  showing_ = false;
}

void TSelectColorForm::ShowPanels() {
  for (int i = 0; i < TRecentColors::kCount; ++i) {
    CustomPanel(i)->setIcon(ColorSwatchIcon(colors_.Custom(i)));
    RecentPanel(i)->setIcon(ColorSwatchIcon(colors_.Recent(i)));
  }
}

bool SelectColor(TColor& color, TRecentColors& colors, QWidget* parent) {
  TSelectColorForm form(color, colors, parent);
  form.exec();
  // An OK with the colour unchanged counts as no change and leaves the recent list as it was.
  if (!form.Ok() || form.Chosen() == color) return false;
  color = form.Chosen();
  colors.AddRecent(color);
  return true;
}

}  // namespace ks
