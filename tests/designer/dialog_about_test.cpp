// The about box: its texts, its banner and its one button.
#include <QLabel>
#include <QPushButton>

#include "DialogScript.h"
#include "designer/AboutDialog.h"

namespace ks {
namespace {

TEST(DialogAbout, ShowsTitleAndVersionAndClosesWithOk) {
  bool shown = false;
  test::WhenShown<TAboutForm>([&shown](TAboutForm& form) {
    shown = true;
    EXPECT_EQ(form.windowTitle(), QStringLiteral("About Kestrel Studio"));
    EXPECT_EQ(form.VersionLabel()->text(), QStringLiteral("Version: 1.2.3"));
    EXPECT_EQ(form.OkButton()->text(), QStringLiteral("&OK"));
    EXPECT_FALSE(form.Banner()->pixmap().isNull());
    EXPECT_FALSE(form.IconLabel()->pixmap().isNull());
    form.OkButton()->click();
    EXPECT_FALSE(form.isVisible());
  });
  QPixmap icon(16, 16);
  icon.fill(Qt::red);
  ShowAbout(QStringLiteral("Kestrel Studio"), QStringLiteral("1.2.3"), QIcon(icon), nullptr);
  EXPECT_TRUE(shown);
}

// The title is painted over the gradient: white glyph pixels appear only with a title, and the
// gradient runs from a dark top to a light bottom.
TEST(DialogAbout, BannerPaintsTheTitleOverTheGradient) {
  test::EnsureQtApp();
  const QSize size(360, 90);
  const auto whitePixels = [](const QImage& image) {
    int count = 0;
    for (int y = 0; y < image.height(); ++y)
      for (int x = 0; x < image.width(); ++x)
        if (image.pixel(x, y) == qRgb(255, 255, 255)) ++count;
    return count;
  };
  const QImage empty = PaintAboutBanner(size, QString());
  const QImage titled = PaintAboutBanner(size, QStringLiteral("Kestrel"));
  EXPECT_EQ(whitePixels(empty), 0);
  EXPECT_GT(whitePixels(titled), 20);
  EXPECT_LT(qGray(empty.pixel(5, 0)), qGray(empty.pixel(5, size.height() - 1)));
  // The shadow leaves black pixels that the gradient alone never has.
  const auto blackPixels = [](const QImage& image) {
    int count = 0;
    for (int y = 0; y < image.height(); ++y)
      for (int x = 0; x < image.width(); ++x)
        if (qGray(image.pixel(x, y)) < 10) ++count;
    return count;
  };
  EXPECT_EQ(blackPixels(empty), 0);
  EXPECT_GT(blackPixels(titled), 20);
}

}  // namespace
}  // namespace ks
