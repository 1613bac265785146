// The floor of the player start-up benchmark: a bare Qt widget program that shows one window and
// ends once the window has painted for the first time.
#include <QApplication>
#include <QEvent>
#include <QTimer>
#include <QWidget>

namespace {

class TQuitAfterPaint final : public QWidget {
 protected:
  void paintEvent(QPaintEvent*) override {
    if (!painted_) QTimer::singleShot(0, qApp, [] { QCoreApplication::exit(0); });
    painted_ = true;
  }

 private:
  bool painted_ = false;
};

}  // namespace

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  TQuitAfterPaint window;
  window.resize(640, 480);
  window.setWindowTitle(QStringLiteral("Floor"));
  window.show();
  return app.exec();
}
