/*
 * Builds the about box. PaintAboutBanner renders the title over a gradient into an image, once per
 * dialog. The constructor shows that image in a label above a row holding the icon, the version
 * text and an OK button. ShowAbout creates the form on the stack and blocks in exec until it
 * closes.
 */
#include "designer/AboutDialog.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/records/TextEffect.h"
#include "render/Gradient.h"
#include "render/TextEffect.h"

namespace ks {
namespace {

constexpr QSize kBannerSize(360, 90);
constexpr TColor kBannerTop = 0x7A3A10;     // deep blue (BGR)
constexpr TColor kBannerBottom = 0xE8C89A;  // pale blue
constexpr int kIconSize = 32;

}  // namespace

QImage PaintAboutBanner(QSize size, const QString& title) {
  QImage image(size, QImage::Format_ARGB32);
  image.fill(Qt::white);
  // An empty size returns the white image unpainted, so no painter is ever opened on an image with
  // no pixels.
  if (size.isEmpty()) return image;
  QPainter painter(&image);
  FillGradient(painter, 1, kBannerTop, QRect(QPoint(0, 0), size), kBannerBottom);
  QFont font(QStringLiteral("Impact"));
  font.setPointSize(28);
  font.setStyleHint(QFont::SansSerif);
  TTextEffect effect;
  effect.Outline = true;
  effect.ShadowEnabled = true;
  effect.ShadowColor = clBlack;
  effect.ShadowOffsetX = 3;
  effect.ShadowOffsetY = 3;
  TTextLayoutOptions options;
  options.Alignment = 2;
  options.Layout = 1;
  DrawEffectText(painter, QRect(QPoint(0, 0), size), title, font, Qt::white, effect, options);
  return image;
}

TAboutForm::TAboutForm(const QString& title, const QString& version, const QIcon& icon,
                       QWidget* parent)
    : QDialog(parent) {
  setWindowTitle(QStringLiteral("About ") + title);
  setModal(true);
  auto* layout = new QVBoxLayout(this);
  banner_ = new QLabel(this);
  banner_->setPixmap(QPixmap::fromImage(PaintAboutBanner(kBannerSize, title)));
  layout->addWidget(banner_);
  auto* row = new QHBoxLayout;
  icon_ = new QLabel(this);
  // A null icon leaves the label empty but still in the row, so the version text and OK keep their
  // places.
  if (!icon.isNull()) icon_->setPixmap(icon.pixmap(kIconSize, kIconSize));
  version_ = new QLabel(QStringLiteral("Version: ") + version, this);
  ok_ = new QPushButton(QStringLiteral("&OK"), this);
  ok_->setDefault(true);
  row->addWidget(icon_);
  // Stretch factor 1 gives the version label all spare width, which pushes OK to the right edge.
  row->addWidget(version_, 1);
  row->addWidget(ok_);
  layout->addLayout(row);
  // OK only accepts the dialog; the form carries no result beyond being closed.
  connect(ok_, &QPushButton::clicked, this, &QDialog::accept);
}

void ShowAbout(const QString& title, const QString& version, const QIcon& icon, QWidget* parent) {
  TAboutForm form(title, version, icon, parent);
  form.exec();
}

}  // namespace ks
