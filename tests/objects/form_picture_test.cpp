// A whole form of containers and fading objects painted together: nested gradient panels, a tab
// notebook, a group box, a scroll box, effect texts and a fade button. With KS_SCREENSHOT_DIR
// set, the picture is saved there to be looked at.
#include <gtest/gtest.h>

#include <QBuffer>
#include <QImage>
#include <QPainter>

#include "core/objects/kinds/AnimatedKinds.h"
#include "core/objects/kinds/ContainerKinds.h"
#include "tests/objects/ViewFixture.h"

namespace ks {
namespace {

using test::ViewForm;

void SaveShot(const QImage& image, const char* name) {
  // Saves only when the variable is non-empty, joining folder and name with '/'.
  if (!qEnvironmentVariableIsEmpty("KS_SCREENSHOT_DIR"))
    image.save(qEnvironmentVariable("KS_SCREENSHOT_DIR") + "/" + name);
}

// A round icon with a see-through background, as a stored PNG picture.
TPicture RoundIcon(int size, QColor color) {
  // The corners stay transparent, and the ellipse is inset one pixel so its black outline fits.
  // The PNG bytes are stored under the class name TPngImage.
  QImage image(size, size, QImage::Format_ARGB32);
  image.fill(Qt::transparent);
  QPainter painter(&image);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setBrush(color);
  painter.setPen(Qt::black);
  painter.drawEllipse(1, 1, size - 2, size - 2);
  // The painter ends before the image is encoded, so the drawing is complete in the saved bytes.
  painter.end();
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  image.save(&buffer, "PNG");
  return {u"TPngImage", std::vector<std::uint8_t>(bytes.begin(), bytes.end())};
}

// Sets the colour and gradient and returns the record so callers can change more fields.
TKsPanelProps& Panel(TKsObject& o, TColor color, TPanelGradientStyle style, TColor to) {
  auto& p = ViewForm::PropsOf<TKsPanelProps>(o);
  p.Color = color;
  p.Back.GradientStyle = style;
  p.Back.GradientColor = to;
  return p;
}

TEST(FormPicture, ContainersAndFadingObjectsPaintTogether) {
  for (bool running : {true, false}) {
    ViewForm form(running, 640, 420);
    // A plain root with no caption or border, so only the children add detail.
    TPanelBack& rootBack = Panel(*form.Root, 0xF0E0D0, gsNone, 0).Back;
    rootBack.Caption.clear();
    rootBack.Border = pbbNone;
    TKsObject& outer = form.Add(otPanel, u"Outer", {10, 10, 300, 200});
    Panel(outer, 0xFF8040, gsTopBottom, 0xFFFFFF).Back.Caption.clear();
    // Added inside Outer, so its position is relative to Outer.
    TKsObject& inner = form.Add(outer, otPanel, u"Inner", {20, 20, 140, 90});
    Panel(inner, 0x40C0FF, gsMiddleLeftRight, 0x0000A0).Back.Caption = u"Inner";

    TKsObject& label = form.Add(outer, otLabel, u"Label", {20, 120, 260, 36});
    auto& lp = ViewForm::PropsOf<TKsLabelProps>(label);
    lp.Caption = u"Fade label";
    lp.Font.Size = 20;
    lp.Font.Style.Include(fsBold);
    lp.Font.Color = 0x000080;
    lp.FontEffect.GradientEnabled = true;
    lp.FontEffect.GradientStartColor = 0x0000C0;
    lp.FontEffect.GradientEndColor = 0x00C0FF;
    lp.FontEffect.TextureEnabled = false;
    lp.FontEffect.ShadowEnabled = true;
    lp.FontEffect.ShadowOffsetX = lp.FontEffect.ShadowOffsetY = 2;
    lp.FontEffect.ShadowColor = 0x404040;
    lp.FontEffect.ShadowAlpha = 60;

    TKsObject& button = form.Add(outer, otFadeButton, u"Button", {170, 20, 120, 40});
    ViewForm::PropsOf<TKsFadeButtonProps>(button).Caption = u"Fade button";
    ViewForm::PropsOf<TKsFadeButtonProps>(button).Picture = RoundIcon(24, Qt::green);

    TKsObject& notebook = form.Add(otTabNotebook, u"Notebook", {320, 10, 300, 200});
    // Each sheet's caption is its name.
    for (const char16_t* name : {u"First", u"Second", u"Third"})
      ViewForm::PropsOf<TKsTabSheetProps>(form.Add(notebook, otTabSheet, name)).Caption = name;
    ViewForm::PropsOf<TKsTabSheetProps>(*notebook.Objects[0]).Icon = RoundIcon(32, Qt::red);
    auto& np = ViewForm::PropsOf<TKsTabNotebookProps>(notebook);
    // Both indexes are 1, so the second sheet, which holds the text, is the one shown.
    np.DefaultActivePageIndex = np.ActivePageIndex = 1;
    TKsObject& text = form.Add(*notebook.Objects[1], otText, u"Text", {10, 10, 270, 140});
    auto& tp = ViewForm::PropsOf<TKsTextProps>(text);
    tp.Text = u"Fade text with an outline, wrapped over several rows of this sheet.";
    tp.Font.Size = 16;
    tp.Font.Color = 0x008000;
    tp.FontEffect.Outline = true;
    tp.FontEffect.TextureEnabled = false;
    tp.FontEffect.ShadowEnabled = true;
    tp.FontEffect.ShadowOffsetX = tp.FontEffect.ShadowOffsetY = 3;
    tp.FontEffect.ShadowBlur = 30;

    TKsObject& group = form.Add(otGroupBox, u"Group", {10, 220, 300, 190});
    ViewForm::PropsOf<TKsGroupBoxProps>(group).Caption = u"Group box";
    form.Add(group, otPanel, u"InGroup", {10, 30, 120, 60});
    TKsObject& scroll = form.Add(otScrollBox, u"Scroll", {320, 220, 300, 190});
    // Far reaches to (400, 250), beyond the 300 x 190 box, so scroll bars are needed. Near stays
    // inside.
    form.Add(scroll, otPanel, u"Far", {200, 150, 200, 100});
    form.Add(scroll, otPanel, u"Near", {10, 10, 100, 60});

    ASSERT_TRUE(form.Build());
    form.Window->show();
    QApplication::processEvents();  // the scroll box lays out its scroll bars
    const QImage image = form.Window->grab().toImage().convertToFormat(QImage::Format_RGB32);
    SaveShot(image, running ? "form-running.png" : "form-designing.png");

    // The gradient shows through the label around its text and through the faded button face.
    const QRgb besideText = image.pixel(10 + 20 + 255, 10 + 120 + 2);
    const QRgb panelThere = image.pixel(10 + 5, 10 + 120 + 2);
    EXPECT_EQ(besideText, panelThere);
    // x 240 is the middle of the 120-wide button, and x 178 is two pixels left of it on Outer.
    // They differ because the face is painted at its alpha over the gradient.
    const QRgb face = image.pixel(10 + 170 + 60, 10 + 20 + 3);
    EXPECT_NE(face, image.pixel(10 + 168, 10 + 20 + 3));
  }
}

}  // namespace
}  // namespace ks
