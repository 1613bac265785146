// Pictures of the designer's windows for people to look at: with KS_SCREENSHOT_DIR set, each test
// fills a window as a user would see it and saves its grab there as a PNG. Without it they skip.
#include <QBuffer>
#include <QDir>
#include <QImage>
#include <QWidget>
#include <cstdlib>

#include "DialogScript.h"
#include "designer/ImageEditorDialog.h"
#include "designer/PenBrushDialogs.h"
#include "designer/ReportFrameDialog.h"
#include "designer/Prompts.h"

namespace ks {
namespace {

QString ShotFolder() { return QString::fromLocal8Bit(std::getenv("KS_SCREENSHOT_DIR")); }

#define KS_NEEDS_SHOT_FOLDER() \
  test::EnsureQtApp(); \
  if (ShotFolder().isEmpty()) GTEST_SKIP() << "KS_SCREENSHOT_DIR is not set"

void Save(QWidget& window, const QString& name) {
  QDir().mkpath(ShotFolder());
  EXPECT_TRUE(window.grab().save(ShotFolder() + QLatin1Char('/') + name + QStringLiteral(".png")));
}

TEST(Screenshots, ImageEditor) {
  KS_NEEDS_SHOT_FOLDER();
  QImage image(120, 80, QImage::Format_ARGB32);
  image.fill(Qt::transparent);
  for (int y = 10; y < 70; ++y)
    for (int x = 10; x < 110; ++x) image.setPixelColor(x, y, QColor(30, 120, 220, 200));
  QByteArray png;
  QBuffer buffer(&png);
  buffer.open(QIODevice::WriteOnly);
  image.save(&buffer, "PNG");
  TPicture picture;
  picture.ClassName = u"TPngImage";
  picture.Data.assign(png.begin(), png.end());
  TScriptedPrompts prompts;
  TImageEditorForm form(picture, false, prompts);
  form.show();
  Save(form, QStringLiteral("image-editor"));
}

TEST(Screenshots, PenAndFrameDialogs) {
  KS_NEEDS_SHOT_FOLDER();
  TScriptedPrompts prompts;
  TChartPenForm pen(0x0000FF, 1, 2, QStringLiteral("Chart Grid"), prompts);
  pen.show();
  Save(pen, QStringLiteral("pen-dialog"));
  TReportFrame frame;
  frame.DrawBottom = true;
  TReportFrameForm form(frame, prompts);
  form.show();
  Save(form, QStringLiteral("frame-dialog"));
}

}  // namespace
}  // namespace ks
