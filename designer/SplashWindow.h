#pragma once
// The designer's splash window: a borderless 582 x 112 band with a gradient that is white in the
// middle, the product title and the maker line, fading in at start; the main window closes it
// when it is first shown.
#include <QTimer>
#include <QWidget>

namespace ks {

class TSplashWindow final : public QWidget {
  Q_OBJECT

 public:
  explicit TSplashWindow(QString title, QWidget* parent = nullptr);

  // Centres the window on the screen and fades it in (opacity up by 30 every 10 ms).
  void Start();
  // After `waitMs`, fades out (down by 20 every 10 ms) and frees the window.
  void FinishAndClose(int waitMs = 2000);
  int Opacity() const { return opacity_; }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  void Step();

  QString title_;
  QTimer fade_;
  int opacity_ = 0;
  int step_ = 30;
};

}  // namespace ks
