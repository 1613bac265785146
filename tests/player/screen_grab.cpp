// Grabs the whole X screen and checks pixels of it: the end-to-end test's eye on a player that
// runs on a virtual screen.
//
//   ks_screen_grab OUT.png [--wait SECONDS] X,Y=RRGGBB[~TOLERANCE] ...
//
// Grabs until every point shows its colour (each channel within the tolerance, 0 by default) or
// the wait is over, saves the last grab to OUT.png and lists the points that do not match. Exit
// code 0 when all match, 1 when some do not, 2 for bad arguments or no screen.
#include <QColor>
#include <QGuiApplication>
#include <QImage>
#include <QPixmap>
#include <QRegularExpression>
#include <QScreen>
#include <QThread>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace {

struct TCheck {
  QPoint At;
  QRgb Want = 0;
  int Tolerance = 0;
};

bool Matches(const QImage& image, const TCheck& c) {
  if (!image.rect().contains(c.At)) return false;
  const QRgb got = image.pixel(c.At);
  return std::abs(qRed(got) - qRed(c.Want)) <= c.Tolerance &&
         std::abs(qGreen(got) - qGreen(c.Want)) <= c.Tolerance &&
         std::abs(qBlue(got) - qBlue(c.Want)) <= c.Tolerance;
}

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "xcb");
  QGuiApplication app(argc, argv);
  const QStringList args = app.arguments();
  if (args.size() < 2) {
    std::fprintf(stderr, "usage: ks_screen_grab OUT.png [--wait SECONDS] X,Y=RRGGBB[~TOL] ...\n");
    return 2;
  }
  const QString out = args[1];
  double waitSeconds = 0;
  std::vector<TCheck> checks;
  const QRegularExpression pattern(QStringLiteral("^(\\d+),(\\d+)=([0-9A-Fa-f]{6})(?:~(\\d+))?$"));
  for (qsizetype i = 2; i < args.size(); ++i) {
    if (args[i] == QStringLiteral("--wait") && i + 1 < args.size()) {
      waitSeconds = args[++i].toDouble();
      continue;
    }
    const auto m = pattern.match(args[i]);
    if (!m.hasMatch()) {
      std::fprintf(stderr, "bad check: %s\n", qPrintable(args[i]));
      return 2;
    }
    checks.push_back({QPoint(m.captured(1).toInt(), m.captured(2).toInt()),
                      m.captured(3).toUInt(nullptr, 16) | 0xFF000000u, m.captured(4).toInt()});
  }
  QScreen* screen = QGuiApplication::primaryScreen();
  if (!screen) {
    std::fprintf(stderr, "no screen\n");
    return 2;
  }
  QImage image;
  const int attempts = 1 + static_cast<int>(waitSeconds * 4);
  for (int attempt = 0; attempt < attempts; ++attempt) {
    if (attempt > 0) QThread::msleep(250);
    image = screen->grabWindow(0).toImage().convertToFormat(QImage::Format_RGB32);
    bool all = true;
    for (const TCheck& c : checks) all = all && Matches(image, c);
    if (all) break;
  }
  if (!image.save(out)) std::fprintf(stderr, "could not save %s\n", qPrintable(out));
  int failures = 0;
  for (const TCheck& c : checks) {
    if (Matches(image, c)) continue;
    ++failures;
    const QRgb got = image.rect().contains(c.At) ? image.pixel(c.At) : 0;
    std::fprintf(stderr, "at %d,%d: want %06X, got %06X\n", c.At.x(), c.At.y(),
                 c.Want & 0xFFFFFFu, got & 0xFFFFFFu);
  }
  return failures == 0 ? 0 : 1;
}
