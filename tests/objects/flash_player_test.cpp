// The FlashPlayer: a movie made here (one frame that sets its background colour) played by Ruffle
// through the web module, a written [FileName] shown at once, the page's scheme serving the movie
// and Ruffle's files and nothing else; the missing-player message, whose click opens nothing;
// while designing, an empty white box without the web engine.
#include <gtest/gtest.h>

#include <QDesktopServices>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QLabel>
#include <QMouseEvent>
#include <QTimer>
#include <QUrl>
#include <filesystem>
#include <fstream>

#include "objects/FlashPlayerControl.h"
#include "objects/WebViewModule.h"
#include "support/TempFolder.h"
#include "tests/objects/ViewFixture.h"

namespace ks {
namespace {

using test::ViewForm;

// Bits written high bit first, as the movie header's frame rectangle packs them.
class BitWriter {
 public:
  void Put(std::uint32_t value, int bits) {
    for (int i = bits - 1; i >= 0; --i) {
      if (used_ % 8 == 0) bytes_.push_back(0);
      if ((value >> i) & 1) bytes_.back() |= static_cast<char>(0x80 >> (used_ % 8));
      ++used_;
    }
  }
  std::string Bytes() const { return bytes_; }

 private:
  std::string bytes_;
  int used_ = 0;
};

// An uncompressed movie of `width` x `height` pixels and one frame whose background is `rgb`.
std::string MovieBytes(int width, int height, std::uint32_t rgb) {
  BitWriter rect;  // Xmin, Xmax, Ymin, Ymax in twips, 15 bits each
  rect.Put(15, 5);
  for (int twips : {0, width * 20, 0, height * 20}) rect.Put(static_cast<std::uint32_t>(twips), 15);
  std::string body = rect.Bytes();
  body += std::string{0x00, 0x0C};  // 12 frames a second (8.8 fixed point)
  body += std::string{0x01, 0x00};  // one frame
  const auto tag = [&](int code, int length) {
    const int head = code << 6 | length;
    body += static_cast<char>(head & 0xFF);
    body += static_cast<char>(head >> 8);
  };
  tag(9, 3);  // SetBackgroundColor
  body += static_cast<char>(rgb >> 16);
  body += static_cast<char>(rgb >> 8 & 0xFF);
  body += static_cast<char>(rgb & 0xFF);
  tag(1, 0);  // ShowFrame
  tag(0, 0);  // End
  const std::uint32_t size = static_cast<std::uint32_t>(8 + body.size());
  std::string movie = "FWS";
  movie += static_cast<char>(10);
  for (int i = 0; i < 4; ++i) movie += static_cast<char>(size >> (8 * i) & 0xFF);
  return movie + body;
}

void Wait(int ms) {
  QEventLoop loop;
  QTimer::singleShot(ms, &loop, &QEventLoop::quit);
  loop.exec();
}

// The colour at the view's centre once it is `expected`, or the last one seen after `ms`.
QColor WaitForColour(QWidget& view, const QColor& expected, int ms) {
  QElapsedTimer clock;
  clock.start();
  QColor seen;
  while (clock.elapsed() < ms) {
    Wait(100);
    seen = view.grab().toImage().pixelColor(view.width() / 2, view.height() / 2);
    if (seen == expected) break;
  }
  return seen;
}

QVariant Evaluate(IFlashView& view, const QString& script) {
  QVariant result;
  QEventLoop loop;
  view.Evaluate(script, [&](const QVariant& value) {
    result = value;
    loop.quit();
  });
  QTimer::singleShot(10000, &loop, &QEventLoop::quit);
  loop.exec();
  return result;
}

// Records the addresses the desktop would be asked to open.
class UrlRecorder : public QObject {
  Q_OBJECT
 public:
  QList<QUrl> Opened;
 public slots:
  void Open(const QUrl& url) { Opened << url; }
};

TEST(FlashPlayerEngine, PlaysTheMovieAWrittenFileAtOnceAndServesNothingElse) {
  qputenv("KS_RUFFLE_DIR", KS_RUFFLE_TEST_DIR);
  ASSERT_TRUE(std::filesystem::exists(KS_RUFFLE_TEST_DIR "/ruffle.js"))
      << "Ruffle is missing from the build (scripts/install-deps.sh fetches it)";
  test::TempFolder temp("ks_flash");
  std::ofstream(temp.Path("green.swf"), std::ios::binary) << MovieBytes(200, 150, 0x20C040);
  std::ofstream(temp.Path("red.swf"), std::ios::binary) << MovieBytes(200, 150, 0xC04020);
  std::ofstream(temp.Path("secret.txt")) << "not for the page";

  ViewForm form(true);
  form.Context.ProjectFolder = temp.Dir().string();
  TKsObject& o = form.Add(otFlashPlayer, u"Flash", QRect(0, 0, 200, 150));
  auto& props = ViewForm::PropsOf<TKsFlashPlayerProps>(o);
  props.MovieFile = u"\\green.swf";
  props.ContextMenu = false;
  props.BorderStyle = kBorderNone;
  ASSERT_TRUE(form.Build());
  form.Window->show();
  auto& flash = ViewForm::ViewOf<TKsFlashPlayer>(o);
  ASSERT_NE(flash.View(), nullptr) << flash.Message().toStdString();
  QWidget& view = *flash.View()->Widget();
  // Ruffle compiles its WebAssembly before the first frame: allow it some seconds.
  EXPECT_EQ(WaitForColour(view, QColor(0x20, 0xC0, 0x40), 30000), QColor(0x20, 0xC0, 0x40));
  EXPECT_EQ(Evaluate(*flash.View(), "window.RufflePlayer.config.contextMenu").toString(), "off");

  // Each path the page might ask for, and whether it is served.
  const struct {
    const char* Path;
    bool Served;
  } requests[] = {
      {"movie.swf", true},
      {"ruffle/ruffle.js", true},
      {"ruffle/../secret.txt", false},       // the page's address resolves the dots away
      {"ruffle/..%2Fsecret.txt", false},     // an encoded slash
      {"ruffle/%2E%2E%2F%2E%2E%2Fetc%2Fpasswd", false},
      {"ruffle/.version", false},
      {"ruffle/", false},
      {"secret.txt", false},
      {"green.swf", false},
      {"/etc/passwd", false},
  };
  for (const auto& r : requests) {
    const QString script = QStringLiteral(
        "(() => { const x = new XMLHttpRequest(); x.open('GET', '%1', false);"
        " try { x.send(); return x.status; } catch (e) { return -1; } })()")
                               .arg(QLatin1String(r.Path));
    const int status = Evaluate(*flash.View(), script).toInt();
    EXPECT_EQ(status == 200, r.Served) << r.Path << " answered " << status;
  }

  // Writing [FileName] shows the other movie at once.
  ASSERT_TRUE(flash.WriteLiveValue(u"[FileName]", TKsValue::OfString(u"\\red.swf")));
  EXPECT_EQ(flash.ReadLiveValue(u"[FileName]")->String, u"\\red.swf");
  EXPECT_EQ(WaitForColour(view, QColor(0xC0, 0x40, 0x20), 30000), QColor(0xC0, 0x40, 0x20));
}

TEST(FlashPlayer, WithoutRuffleShowsTheMessageWhoseClickOpensNothing) {
  test::TempFolder temp("ks_flash");
  std::ofstream(temp.Path("movie.swf"), std::ios::binary) << MovieBytes(100, 100, 0x20C040);
  // An empty folder in place of Ruffle's.
  qputenv("KS_RUFFLE_DIR", temp.Dir().string().c_str());
  UrlRecorder recorder;
  for (const char* scheme : {"http", "https", "file", "mailto"})
    QDesktopServices::setUrlHandler(scheme, &recorder, "Open");

  for (bool running : {false, true}) {
    SCOPED_TRACE(running ? "running" : "designing");
    ViewForm form(running);
    form.Context.ProjectFolder = temp.Dir().string();
    TKsObject& o = form.Add(otFlashPlayer, u"Flash", QRect(0, 0, 200, 150));
    ViewForm::PropsOf<TKsFlashPlayerProps>(o).MovieFile = u"\\movie.swf";
    ASSERT_TRUE(form.Build());
    form.Window->show();
    auto& flash = ViewForm::ViewOf<TKsFlashPlayer>(o);
    EXPECT_EQ(flash.View(), nullptr);
    if (!running) {
      // The empty white box.
      EXPECT_EQ(flash.Message(), QString());
      EXPECT_EQ(flash.grab().toImage().pixelColor(100, 75), QColor(Qt::white));
      continue;
    }
    EXPECT_EQ(flash.Message(),
              QStringLiteral("Flash player is not installed.\nPlease click here to get it."));
    auto* label = flash.findChild<QLabel*>();
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->cursor().shape(), Qt::PointingHandCursor);
    EXPECT_TRUE(label->font().bold());
    const QPointF at(label->width() / 2.0, label->height() / 2.0);
    for (QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
      QMouseEvent click(type, at, label->mapToGlobal(at), Qt::LeftButton,
                        type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton,
                        Qt::NoModifier);
      QCoreApplication::sendEvent(label, &click);
    }
    Wait(50);
    // The click tells where Ruffle's files belong, and nothing is opened.
    EXPECT_TRUE(flash.Message().contains(QString::fromStdString(temp.Dir().string())))
        << flash.Message().toStdString();
    EXPECT_TRUE(recorder.Opened.isEmpty());
  }
  for (const char* scheme : {"http", "https", "file", "mailto"})
    QDesktopServices::unsetUrlHandler(scheme);
  qunsetenv("KS_RUFFLE_DIR");
}

}  // namespace
}  // namespace ks

#include "flash_player_test.moc"
