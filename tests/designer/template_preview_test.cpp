// Template helpers: the next free file name, fitting previews, the folders, the kinds that make
// templates, and the form and object preview pictures.
#include <gtest/gtest.h>

#include <QSet>

#include "core/objects/NewObject.h"
#include "core/objects/kinds/ContainerKinds.h"
#include "designer/FakeDesignerShell.h"
#include "designer/TemplatePreview.h"
#include "objects/PanelControl.h"

namespace ks {
namespace {

TEST(TemplateNames, NextFreeName) {
  struct Case {
    QString prefix;
    QStringList taken;
    QString next;
  };
  QStringList toThousand;
  for (int n = 1; n <= 999; ++n) toThousand << QStringLiteral("%1").arg(n, 3, 10, QLatin1Char('0'));
  const Case cases[] = {
      {{}, {}, QStringLiteral("001")},
      {{}, {QStringLiteral("001")}, QStringLiteral("002")},
      {{}, {QStringLiteral("001"), QStringLiteral("003")}, QStringLiteral("002")},
      {{}, {QStringLiteral("002")}, QStringLiteral("001")},
      {{}, toThousand, QStringLiteral("1000")},  // wider numbers as they are
      {QStringLiteral("FadeLabel"), {QStringLiteral("FadeLabel001"), QStringLiteral("001")},
       QStringLiteral("FadeLabel002")},
  };
  for (const Case& c : cases) {
    const QSet<QString> taken(c.taken.begin(), c.taken.end());
    EXPECT_EQ(NextTemplateName(c.prefix, [&](const QString& n) { return taken.contains(n); }),
              c.next)
        << c.prefix.toStdString() << " with " << c.taken.size() << " taken";
  }
}

TEST(TemplatePreviews, FitKeepsSmallPicturesAndScalesLargeOnesDown) {
  const QSize room(91, 67);
  struct Case {
    QSize picture, fit;
  };
  const Case cases[] = {
      {{50, 40}, {50, 40}},      // fits: kept
      {{91, 67}, {91, 67}},      // exactly
      {{680, 429}, {91, 57}},    // wide: to the height gives 106, too wide, so to the width
      {{100, 400}, {17, 67}},    // tall: to the height
      {{200, 67}, {91, 30}},     // only too wide
      {{134, 100}, {90, 67}},    // to the height, 89.78 rounds to 90
  };
  for (const Case& c : cases)
    EXPECT_EQ(FitPreviewSize(c.picture, room), c.fit) << c.picture.width() << "x" << c.picture.height();
}

TEST(TemplateKinds, TheKindsThatMakeNoTemplate) {
  for (TObjectType kind : {otTabSheet, otSplitter, otDBQuery, otDBGrid, otReport, otRepContainer,
                           otWebBrowser, otMediaPlayer, otFlashPlayer, otPDFReader})
    EXPECT_FALSE(IsTemplateKind(kind)) << static_cast<int>(kind);
  for (TObjectType kind : {otPanel, otLabel, otSimpleText, otImage, otScrollBar, otGroupBox,
                           otMultilineText, otTimer})
    EXPECT_TRUE(IsTemplateKind(kind)) << static_cast<int>(kind);
}

TEST(TemplateFolders, ShippedBesideTheProgramCustomBelowTheLocalData) {
  TKsContext context;
  context.AppDir = "/opt/ks";
  context.LocalAppDataFolder = "/home/u/.local/share";
  context.AppDef.LocalDataFolder = "\\Maker\\Product";
  const TTemplateFolders f = TemplateFolders(context);
  EXPECT_EQ(f.ShippedForms, QStringLiteral("/opt/ks/Templates/Forms"));
  EXPECT_EQ(f.ShippedObjects, QStringLiteral("/opt/ks/Templates/Objects"));
  EXPECT_EQ(f.CustomForms, QStringLiteral("/home/u/.local/share/Maker/Product/Templates/Forms"));
  EXPECT_EQ(f.CustomObjects, QStringLiteral("/home/u/.local/share/Maker/Product/Templates/Objects"));
  context.LocalAppDataFolder.clear();
  EXPECT_TRUE(TemplateFolders(context).CustomForms.isEmpty());  // not known: no custom folder
}

class TemplatePreviewTest : public ::testing::Test {
 protected:
  test::FakeDesignerShell shell;
};

TEST_F(TemplatePreviewTest, FormPreviewIsFramedCentredAndLeavesTheDesignState) {
  TKestrelForm& form = shell.EditedForm();
  auto* panel = dynamic_cast<TKsPanel*>(WidgetOf(form.Root()));
  ASSERT_NE(panel, nullptr);
  panel->SetPaintGrid(true);
  // A black panel over the whole client area shows where the picture lands.
  TKsObject& black = shell.Add(form.Root(), otPanel, 0, 0, form.ScrollBox1()->width(),
                               form.ScrollBox1()->height());
  static_cast<TKsPanelProps&>(*black.Props).Color = 0;
  RefreshObjectControl(black);

  const QImage image = PreviewImage(FormTemplatePreview(form, shell.context, QSize(96, 72)));
  ASSERT_EQ(image.size(), QSize(96, 72));
  for (QPoint corner : {QPoint(0, 0), QPoint(95, 0), QPoint(0, 71), QPoint(95, 71)})
    EXPECT_EQ(image.pixel(corner) & 0xFFFFFF, 0xE6E6E6u) << corner.x() << "," << corner.y();
  // 680 x 429 fits into 91 x 67 as 91 x 57, centred: rows 7..63 dark, rows 1..6 white.
  EXPECT_EQ(image.pixel(48, 3) & 0xFFFFFF, 0xFFFFFFu);
  EXPECT_LT(qGray(image.pixel(48, 36)), 40);
  EXPECT_EQ(image.pixel(1, 36) & 0xFFFFFF, 0xFFFFFFu);
  EXPECT_TRUE(panel->PaintGrid());
  EXPECT_FALSE(shell.context.Run.IsPreviewing);
}

TEST_F(TemplatePreviewTest, ObjectPreviewPaintsACopyAndFreesIt) {
  TKsObject& red = shell.Add(shell.Root(), otPanel, 100, 50, 40, 20);
  static_cast<TKsPanelProps&>(*red.Props).Color = 0x0000FF;
  static_cast<TKsPanelProps&>(*red.Props).Back.Border = pbbNone;
  static_cast<TKsPanelProps&>(*red.Props).Back.Caption.clear();
  RefreshObjectControl(red);
  QWidget holder;
  holder.hide();
  const QImage image = PreviewImage(ObjectTemplatePreview(red, shell.context, holder, QSize(96, 72)));
  ASSERT_EQ(image.size(), QSize(96, 72));
  // 40 x 20 fits: kept, centred at (28, 26); white around it, no frame.
  EXPECT_EQ(image.pixel(48, 36) & 0xFFFFFF, 0xFF0000u);
  EXPECT_EQ(image.pixel(0, 0) & 0xFFFFFF, 0xFFFFFFu);
  EXPECT_EQ(image.pixel(27, 36) & 0xFFFFFF, 0xFFFFFFu);
  EXPECT_EQ(image.pixel(28, 36) & 0xFFFFFF, 0xFF0000u);
  EXPECT_TRUE(holder.children().isEmpty());  // the copy is gone
  EXPECT_EQ(red.Left, 100);                  // the original stays where it was
  EXPECT_FALSE(shell.context.Run.IsPreviewing);
}

}  // namespace
}  // namespace ks
