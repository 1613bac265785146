#pragma once
// The about box: a gradient banner with the product title, the application icon, the version
// and "&OK".
#include <QDialog>
#include <QIcon>
#include <QImage>
#include <QString>

class QLabel;
class QPushButton;

namespace ks {

// The banner as the about box paints it: a vertical gradient with `title` centred in white
// 28-point "Impact" (or the nearest font there is), outlined, over a black shadow.
QImage PaintAboutBanner(QSize size, const QString& title);

class TAboutForm final : public QDialog {
  Q_OBJECT

 public:
  TAboutForm(const QString& title, const QString& version, const QIcon& icon,
             QWidget* parent = nullptr);

  QLabel* Banner() const { return banner_; }
  QLabel* VersionLabel() const { return version_; }
  QLabel* IconLabel() const { return icon_; }
  QPushButton* OkButton() const { return ok_; }

 private:
  QLabel* banner_;
  QLabel* icon_;
  QLabel* version_;
  QPushButton* ok_;
};

// Shows the about box modally; `icon` is the application's icon (none shows no picture).
void ShowAbout(const QString& title, const QString& version, const QIcon& icon, QWidget* parent);

}  // namespace ks
