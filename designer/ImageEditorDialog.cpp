/*
 * Implements the picture editor dialog and its preview widget. The form edits its own copy of the
 * picture: Load and Clear replace the copy and set the changed flag, and Accept sets the OK flag.
 * After each change ShowPicture pushes the copy to the view, the info label and the enabled state
 * of Save and Clear. The view decodes the picture on each SetPicture and draws the movie's current
 * frame in place of the still image whenever there is one. EditImage runs the form modally and
 * copies the picture back only when OK was pressed after a change.
 */
#include "designer/ImageEditorDialog.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>
#include <string_view>

#include "core/layout/ImagePlacement.h"
#include "core/platform/FileIo.h"
#include "designer/PictureFiles.h"
#include "designer/Prompts.h"
#include "render/PictureImage.h"

namespace ks {
namespace {

// Builds the QString from the view's pointer and explicit length, because a u16string_view need
// not end in a terminator.
QString Q(std::u16string_view s) {
  return QString::fromUtf16(s.data(), static_cast<qsizetype>(s.size()));
}

constexpr int kSquare = 8;
const QColor kSilver(0xC0, 0xC0, 0xC0);

}  // namespace

TPictureView::TPictureView(QWidget* parent) : QWidget(parent) { setMinimumSize(240, 180); }

void TPictureView::SetPicture(const TPicture& picture) {
  image_ = PictureToImage(picture);
  // A picture that does not decode stops the movie left over from the previous picture.
  if (image_.isNull()) {
    movie_.Stop();
  } else {
    // Each frame the movie produces asks for a repaint of the view.
    movie_.Play(picture, [this] { update(); });
  }
  update();
}

QImage TPictureView::Image() const {
  // When the movie has no frame, the still decoded image is drawn instead.
  const QImage frame = movie_.Frame();
  return frame.isNull() ? image_ : frame;
}

QRect TPictureView::PictureRect() const {
  const QImage image = Image();
  if (image.isNull()) return {};
  // Shown as an Image object shows a proportional, centred picture.
  TImageEx placement;
  placement.Proportional = true;
  placement.Center = true;
  const TRect r = ImagePlacement(placement, image.width(), image.height(), width(), height());
  return QRect(r.Left, r.Top, r.Width, r.Height);
}

void TPictureView::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  // Squares alternate by the parity of their column plus row index: the square at (0,0) is silver,
  // (8,0) is white and (8,8) is silver again. Squares on the right and bottom edges are clipped by
  // the widget.
  for (int y = 0; y < height(); y += kSquare) {
    for (int x = 0; x < width(); x += kSquare) {
      const bool silver = ((x / kSquare) + (y / kSquare)) % 2 == 0;
      painter.fillRect(x, y, kSquare, kSquare, silver ? kSilver : QColor(Qt::white));
    }
  }
  const QImage image = Image();
  if (image.isNull()) return;
  // Smooth scaling, because PictureRect may shrink the image to fit the view.
  painter.setRenderHint(QPainter::SmoothPixmapTransform);
  painter.drawImage(PictureRect(), image);
}

QString PictureInfoText(const TPicture& picture) {
  // A picture that holds data but does not decode still shows its type name, with the size "0 X 0"
  // that a null QImage reports.
  if (picture.Empty()) return QStringLiteral("[None]");
  const QImage image = PictureToImage(picture);
  return Q(GraphicTypeName(picture)) + QStringLiteral("  [") + QString::number(image.width()) +
         QStringLiteral(" X ") + QString::number(image.height()) + QLatin1Char(']');
}

TImageEditorForm::TImageEditorForm(const TPicture& picture, bool iconOnly, IPrompts& prompts,
                                   QWidget* parent)
    : QDialog(parent), picture_(picture), iconOnly_(iconOnly), prompts_(prompts) {
  setWindowTitle(QStringLiteral("Image Editor"));
  setModal(true);
  auto* layout = new QVBoxLayout(this);
  view_ = new TPictureView(this);
  layout->addWidget(view_, 1);
  info_ = new QLabel(this);
  layout->addWidget(info_);
  auto* row = new QHBoxLayout;
  load_ = new QPushButton(QStringLiteral("&Load..."), this);
  save_ = new QPushButton(QStringLiteral("&Save As..."), this);
  clear_ = new QPushButton(QStringLiteral("&Clear"), this);
  ok_ = new QPushButton(QStringLiteral("&OK"), this);
  cancel_ = new QPushButton(QStringLiteral("Cancel"), this);
  // Load, Save As and Clear sit on the left; the stretch pushes OK and Cancel to the right.
  for (QPushButton* button : {load_, save_, clear_}) row->addWidget(button);
  row->addStretch();
  for (QPushButton* button : {ok_, cancel_}) row->addWidget(button);
  layout->addLayout(row);
  // OK is the default button, so Enter in the dialog runs Accept and its icon check.
  ok_->setDefault(true);
  resize(420, 360);

  connect(load_, &QPushButton::clicked, this, &TImageEditorForm::Load);
  connect(save_, &QPushButton::clicked, this, &TImageEditorForm::SaveAs);
  connect(clear_, &QPushButton::clicked, this, &TImageEditorForm::Clear);
  connect(ok_, &QPushButton::clicked, this, &TImageEditorForm::Accept);
  connect(cancel_, &QPushButton::clicked, this, &QDialog::reject);
  // Fills the view and label from the initial copy before the dialog is shown.
  ShowPicture();
}

void TImageEditorForm::ShowPicture() {
  view_->SetPicture(picture_);
  info_->setText(PictureInfoText(picture_));
  // Save and Clear are disabled while the copy is empty, since there is nothing for them to act
  // on.
  save_->setEnabled(!picture_.Empty());
  clear_->setEnabled(!picture_.Empty());
}

void TImageEditorForm::Load() {
  QString name;
  // A cancelled file prompt leaves the picture and the changed flag as they were.
  if (!prompts_.OpenFileName(QStringLiteral("Load"), PictureOpenFilter(iconOnly_), name)) return;
  std::optional<TPicture> loaded = PictureFromFile(name);
  // Pictures that cannot be drawn here are refused, except metafiles, which are kept as bytes.
  if (loaded && loaded->GraphicClass() != gcMetafile && PictureToImage(*loaded).isNull())
    loaded.reset();
  // A file that could not be read, or a picture refused above, shows the error and keeps the
  // current picture.
  if (!loaded) {
    prompts_.Message(QStringLiteral("Error"), QStringLiteral("Can not load the picture: ") + name,
                     msError);
    return;
  }
  // The changed flag is set even when the same file is loaded again, so OK then hands back the
  // reloaded copy.
  picture_ = std::move(*loaded);
  changed_ = true;
  ShowPicture();
}

void TImageEditorForm::SaveAs() {
  if (picture_.Empty()) return;
  QString name;
  if (!prompts_.SaveFileName(QStringLiteral("Save As"), PictureSaveFilter(picture_), name)) return;
  // The name goes through WithGraphicFileExtension with the picture, so the extension follows the
  // picture's format rather than whatever the user typed.
  name = Q(WithGraphicFileExtension(name.toStdU16String(), picture_));
  // The stored bytes are written out as they are, with no re-encoding.
  const std::string_view bytes(reinterpret_cast<const char*>(picture_.Data.data()),
                               picture_.Data.size());
  // A failed write is only reported; the dialog stays open and the picture is untouched.
  if (!WriteFileAtomically(name.toStdString(), bytes)) {
    prompts_.Message(QStringLiteral("Error"), QStringLiteral("Can not write file: ") + name,
                     msError);
  }
}

void TImageEditorForm::Clear() {
  // Clearing marks the copy as changed, so OK hands an empty picture back to the caller.
  picture_ = TPicture{};
  changed_ = true;
  ShowPicture();
}

void TImageEditorForm::Accept() {
  // In icon-only mode an empty picture is accepted, so an icon can still be cleared; any other
  // graphic class keeps the dialog open.
  if (iconOnly_ && !picture_.Empty() && picture_.GraphicClass() != gcIcon) {
    prompts_.Message(QStringLiteral("Information"), QStringLiteral("The image is not an icon."),
                     msInformation);
    return;
  }
  ok_pressed_ = true;
  accept();
}

bool EditImage(TPicture& picture, bool iconOnly, IPrompts& prompts, QWidget* parent) {
  TImageEditorForm form(picture, iconOnly, prompts, parent);
  form.exec();
  // Cancel, closing the window, or OK without a load or clear all leave the caller's picture as it
  // was.
  if (!form.Ok() || !form.Changed()) return false;
  picture = form.Picture();
  return true;
}

}  // namespace ks
