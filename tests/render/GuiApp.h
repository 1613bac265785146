#pragma once
// The one QGuiApplication that text drawing needs, made on first use on the offscreen platform.
#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QImage>
#include <QRect>

namespace ks::test {

inline void EnsureGuiApp() {
  if (QCoreApplication::instance()) return;
  qputenv("QT_QPA_PLATFORM", "offscreen");
  static int argc = 1;
  static char name[] = "render_tests";
  static char* argv[] = {name, nullptr};
  // Never destroyed: it lives until the process ends, past Qt's own globals.
  static QGuiApplication* app = new QGuiApplication(argc, argv);
  (void)app;
}

// The smallest rectangle holding every pixel of `image` that is not `background`.
inline QRect InkBounds(const QImage& image, QRgb background = 0) {
  QRect bounds;
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x)
      if (image.pixel(x, y) != background) bounds |= QRect(x, y, 1, 1);
  return bounds;
}

// Base of the suites that draw text.
class GuiTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { EnsureGuiApp(); }
};

}  // namespace ks::test
