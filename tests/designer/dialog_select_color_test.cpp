// The colour dialog: the colour comes back only when OK was pressed with another colour, and
// only then does it join the recent colours, in front unless it is already among them.
#include <QComboBox>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QToolButton>
#include <vector>

#include "DialogScript.h"
#include "designer/ColorBox.h"
#include "designer/SelectColorDialog.h"

namespace ks {
namespace {

using test::WhenShown;

// Reads every recent slot from index 0 up, so comparing the result with a vector checks the
// colours and their order; the expected lists below hold five entries, so they match only when
// kCount is five.
std::vector<TColor> Recents(const TRecentColors& colors) {
  std::vector<TColor> list;
  for (int i = 0; i < TRecentColors::kCount; ++i) list.push_back(colors.Recent(i));
  return list;
}

TRecentColors StartColors() {
  TRecentColors colors;
  // Index 0 holds the newest recent colour. The customs become 0x111111, 0x222222 and so on up to
  // 0x555555 for i = 0 to 4, so the second custom panel holds 0x222222.
  const TColor recent[] = {0x0000FF, 0x00FF00, 0xFF0000, 0x123456, 0x654321};
  for (int i = 0; i < TRecentColors::kCount; ++i) {
    colors.SetRecent(i, recent[i]);
    colors.SetCustom(i, 0x111111 * (i + 1));
  }
  return colors;
}

void ClickPalette(TSelectColorForm& form, QPoint at) {
  // Only a press is sent, straight to the palette widget, with the point in palette coordinates
  // and its global mapping, so the palette has to choose on the press alone.
  QMouseEvent press(QEvent::MouseButtonPress, QPointF(at), QPointF(form.Palette()->mapToGlobal(at)),
                    Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(form.Palette(), &press);
}

enum class TPick { Nothing, Same, RecentThird, CustomSecond, None, Palette, Custom };

TEST(DialogSelectColor, TrueOnlyWhenOkWithAnotherColourAndRecentRules) {
  const QImage palette = PaintColorPalette();
  // StoredColorOf turns the painted pixel at (12, 8), which lies inside a swatch, into the colour
  // the dialog should hand back for that click.
  const TColor paletteColor = StoredColorOf(palette.pixel(12, 8));
  const TColor start = 0x0000FF;  // the newest recent colour
  struct Case {
    TPick pick;
    bool ok;
    bool expected;
    TColor result;
    std::vector<TColor> recents;
  };
  const std::vector<TColor> before = {0x0000FF, 0x00FF00, 0xFF0000, 0x123456, 0x654321};
  const Case cases[] = {
      {TPick::Nothing, true, false, start, before},
      {TPick::Same, true, false, start, before},
      // Already among the recent colours: their order stays.
      {TPick::RecentThird, true, true, 0xFF0000, before},
      // New colours go in front and the oldest drops.
      {TPick::CustomSecond, true, true, 0x222222,
       {0x222222, 0x0000FF, 0x00FF00, 0xFF0000, 0x123456}},
      {TPick::None, true, true, clNone, {clNone, 0x0000FF, 0x00FF00, 0xFF0000, 0x123456}},
      {TPick::Palette, true, true, paletteColor,
       {paletteColor, 0x0000FF, 0x00FF00, 0xFF0000, 0x123456}},
      {TPick::Custom, true, true, 0x0A0B0C, {0x0A0B0C, 0x0000FF, 0x00FF00, 0xFF0000, 0x123456}},
      {TPick::CustomSecond, false, false, start, before},
      {TPick::Palette, false, false, start, before},
  };
  for (const Case& c : cases) {
    // Each case starts from fresh recent colours and the start colour, so no case sees another
    // case's changes.
    TRecentColors colors = StartColors();
    TColor color = start;
    // The script is set up before SelectColor runs and acts on the form that call shows; it ends
    // with OK or Cancel so the dialog closes.
    WhenShown<TSelectColorForm>([&c](TSelectColorForm& form) {
      EXPECT_EQ(form.windowTitle(), QStringLiteral("Select Color"));
      switch (c.pick) {
        case TPick::Nothing: break;
        // Choosing another colour and then the start colour again leaves the colour unchanged, so
        // OK still yields false.
        case TPick::Same: form.Choose(0x00FF00); form.Choose(0x0000FF); break;
        case TPick::RecentThird: form.RecentPanel(2)->click(); break;
        case TPick::CustomSecond: form.CustomPanel(1)->click(); break;
        case TPick::None: form.NoneButton()->click(); break;
        case TPick::Palette: ClickPalette(form, QPoint(12, 8)); break;
        case TPick::Custom:
          // PickCustom is replaced, so the custom button receives 0x0A0B0C and a true result from
          // this lambda.
          form.PickCustom = [](TColor& value) {
            value = 0x0A0B0C;
            return true;
          };
          form.CustomButton()->click();
          break;
      }
      (c.ok ? form.OkButton() : form.CancelButton())->click();
    });
    // The pick alone does not identify a case, since CustomSecond and Palette appear both with OK
    // and with Cancel, so the message also prints the OK flag.
    EXPECT_EQ(SelectColor(color, colors, nullptr), c.expected) << int(c.pick) << " ok " << c.ok;
    EXPECT_EQ(color, c.result) << int(c.pick);
    EXPECT_EQ(Recents(colors), c.recents) << int(c.pick);
  }
}

TEST(DialogSelectColor, SwatchesLeaveThreePixelLinesOnTheCellGrid) {
  struct Case {
    int x, y;
    bool swatch;
  };
  // In x, 2 to 23 and 27 lie in cells while 0, 1 and 24 to 26 are lines; in y, 2 to 15 and 19 lie
  // in cells while 0 and 16 to 18 are lines. (50, 34) is no swatch either.
  const Case cases[] = {
      {2, 2, true},   {12, 8, true},  {23, 15, true}, {27, 19, true},
      {0, 8, false},  {1, 8, false},  {24, 8, false}, {25, 8, false}, {26, 8, false},
      {12, 0, false}, {12, 16, false}, {12, 17, false}, {12, 18, false}, {50, 34, false},
  };
  for (const Case& c : cases) EXPECT_EQ(IsPaletteSwatch(c.x, c.y), c.swatch) << c.x << "," << c.y;

  // A click on a line between cells chooses nothing.
  test::EnsureQtApp();
  TRecentColors colors = StartColors();
  TSelectColorForm form(0x123456, colors);
  // x 25 is on the line between the first two cells, so the chosen colour stays at the start
  // colour; x 30 below lies in the next cell and does choose.
  ClickPalette(form, QPoint(25, 8));
  EXPECT_EQ(form.Chosen(), 0x123456);
  ClickPalette(form, QPoint(30, 8));
  EXPECT_EQ(form.Chosen(), StoredColorOf(PaintColorPalette().pixel(30, 8)));
}

TEST(DialogSelectColor, ShowsPartsHexAndName) {
  test::EnsureQtApp();
  TRecentColors colors = StartColors();
  TSelectColorForm form(0x0A141E, colors);  // red 30, green 20, blue 10
  EXPECT_EQ(form.RgbLabel(0)->text(), QStringLiteral("R: 30"));
  EXPECT_EQ(form.RgbLabel(1)->text(), QStringLiteral("G: 20"));
  EXPECT_EQ(form.RgbLabel(2)->text(), QStringLiteral("B: 10"));
  EXPECT_EQ(form.HexLabel()->text(), QStringLiteral("000A141E"));
  EXPECT_EQ(form.ColorBox()->currentText(), QStringLiteral("Custom"));
  form.NoneButton()->click();
  EXPECT_EQ(form.HexLabel()->text(), QStringLiteral("1FFFFFFF"));
  EXPECT_EQ(form.ColorBox()->currentText(), QStringLiteral("None"));
  form.Choose(0x0000FF);
  // The low byte is red, so 0x0000FF names Red and shows R: 255.
  EXPECT_EQ(form.ColorBox()->currentText(), QStringLiteral("Red"));
  EXPECT_EQ(form.RgbLabel(0)->text(), QStringLiteral("R: 255"));
  // Choosing from the box takes the entry's colour.
  const int navy = form.ColorBox()->findText(QStringLiteral("Navy"));
  ASSERT_GE(navy, 0);
  form.ColorBox()->setCurrentIndex(navy);
  // setCurrentIndex alone does not emit activated, which Qt sends only for user choices, so the
  // signal is emitted by hand; Navy's value 0x800000 has blue 128 in the high byte.
  emit form.ColorBox()->activated(navy);
  EXPECT_EQ(form.Chosen(), 0x800000);
}

TEST(DialogSelectColor, AddPutsTheChosenColourFirstAmongTheCustomOnes) {
  test::EnsureQtApp();
  TRecentColors colors = StartColors();
  TSelectColorForm form(0x222222, colors);
  form.AddButton()->click();  // the same colour may appear twice
  // The added colour goes to slot 0, the others shift one place and the last custom, 0x555555,
  // drops; 0x222222 was already in slot 1 and now sits in slot 2 as well.
  const TColor expected[] = {0x222222, 0x111111, 0x222222, 0x333333, 0x444444};
  for (int i = 0; i < TRecentColors::kCount; ++i) EXPECT_EQ(colors.Custom(i), expected[i]) << i;
}

}  // namespace
}  // namespace ks
