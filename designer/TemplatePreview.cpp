/*
 * Works out the template folders, lists and names template files, and makes the BMP preview
 * pictures the template windows show. Both preview makers paint a widget into an image while
 * TPreviewingGuard raises IsPreviewing. They fit that image into the icon through FitPreviewSize
 * and PlacePicture and encode the white, icon-sized result as BMP bytes. AddTemplateItems turns
 * stored previews back into list icons through PreviewImage.
 */
#include "designer/TemplatePreview.h"

#include <QDir>
#include <QFileInfo>
#include <QListWidget>
#include <QPainter>
#include <climits>
#include <cmath>

#include "core/model/KsObjectStream.h"
#include "core/platform/ProjectPaths.h"
#include "objects/ObjectFactory.h"
#include "objects/PanelControl.h"
#include "player/KestrelForm.h"
#include "render/PictureImage.h"

namespace ks {

namespace {

QString Q(const std::string& text) { return QString::fromStdString(text); }

constexpr QRgb kPreviewFrame = 0xFFE6E6E6;

// `picture` fitted into `room` and centred in a white bitmap of `icon` size.
QImage PlacePicture(const QImage& picture, QSize icon, QSize room) {
  // RGB32 has no alpha and the bitmap is filled white, so the margins around a smaller picture
  // stay white.
  QImage bitmap(icon, QImage::Format_RGB32);
  bitmap.fill(Qt::white);
  if (picture.isNull() || room.isEmpty()) return bitmap;
  const QSize fit = FitPreviewSize(picture.size(), room);
  // Example: a 200x100 picture in a 91x67 room of a 96x72 icon is fitted to 91x46 and placed at
  // (2, 13).
  const QRect target(QPoint((icon.width() - fit.width()) / 2, (icon.height() - fit.height()) / 2),
                     fit);
  QPainter painter(&bitmap);
  painter.setRenderHint(QPainter::SmoothPixmapTransform);
  painter.drawImage(target, picture);
  return bitmap;
}

// Sets the flag for the lifetime of the guard, then gives it back its value.
class TPreviewingGuard {
 public:
  // The guard holds a reference to the context's flag, so the context must outlive it; nested
  // guards each restore the value they found, in reverse order.
  explicit TPreviewingGuard(TKsContext& context)
      : flag_(context.Run.IsPreviewing), saved_(flag_) {
    flag_ = true;
  }
  ~TPreviewingGuard() { flag_ = saved_; }
  TPreviewingGuard(const TPreviewingGuard&) = delete;
  TPreviewingGuard& operator=(const TPreviewingGuard&) = delete;

 private:
  bool& flag_;
  bool saved_;
};

}  // namespace

TTemplateFolders TemplateFolders(const TKsContext& context) {
  TTemplateFolders folders;
  const QString app = Q(context.AppDir);
  folders.ShippedForms = app + QStringLiteral("/Templates/Forms");
  folders.ShippedObjects = app + QStringLiteral("/Templates/Objects");
  // Custom folders are filled in only when the user's local data folder is known.
  if (!context.LocalAppDataFolder.empty()) {
    // The edition's data folder is kept with backslashes ("\Maker\Product").
    QString data = Q(context.AppDef.LocalDataFolder);
    // Backslashes become slashes and a leading slash is ensured, so "A\B" and "\A\B" both append
    // as "/A/B".
    data.replace(QLatin1Char('\\'), QLatin1Char('/'));
    if (!data.isEmpty() && !data.startsWith(QLatin1Char('/'))) data.prepend(QLatin1Char('/'));
    const QString base = Q(context.LocalAppDataFolder) + data + QStringLiteral("/Templates");
    folders.CustomForms = base + QStringLiteral("/Forms");
    folders.CustomObjects = base + QStringLiteral("/Objects");
  }
  return folders;
}

QStringList ListTemplateFiles(const QString& folder) {
  // An empty folder string returns nothing, because QDir("") would list the current directory.
  if (folder.isEmpty()) return {};
  // Hidden files are included and directories left out, so each entry is a candidate template
  // file.
  return QDir(folder).entryList(QDir::Files | QDir::Hidden, QDir::Name);
}

QStringList ListTemplateGroups(const QString& folder) {
  if (folder.isEmpty()) return {};
  return QDir(folder).entryList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden, QDir::Name);
}

QString NextTemplateName(const QString& prefix, const std::function<bool(const QString&)>& taken) {
  for (int n = 1;; ++n) {
    // n = 7 gives prefix + "007", and n = 1234 gives prefix + "1234", since padding only adds
    // zeros.
    const QString name = prefix + QStringLiteral("%1").arg(n, 3, 10, QLatin1Char('0'));
    if (!taken(name)) return name;
  }
}

QString NextTemplateFileName(const QString& folder, const QString& prefix) {
  const QDir dir(folder);
  return dir.filePath(NextTemplateName(
      prefix, [&](const QString& name) { return QFileInfo::exists(dir.filePath(name)); }));
}

bool IsTemplateKind(TObjectType kind) {
  // The range test relies on the data and report kinds being numbered contiguously from otDBQuery
  // to otRepContainer.
  if (kind >= otDBQuery && kind <= otRepContainer) return false;
  switch (kind) {
    case otTabSheet:
    case otSplitter:
    case otWebBrowser:
    case otMediaPlayer:
    case otFlashPlayer:
    case otPDFReader: return false;
    default: return true;
  }
}

QSize FitPreviewSize(QSize picture, QSize room) {
  // A picture that already fits, an empty one included, is returned unchanged and never enlarged.
  if (picture.width() <= room.width() && picture.height() <= room.height()) return picture;
  // This keeps a zero side out of the divisions below; e.g. a too-wide 200x0 picture gives 0x0.
  if (picture.isEmpty()) return {0, 0};
  // Scaling to the room's height first: 200x100 into 91x67 gives 134 wide, too wide, so it is
  // scaled to the width instead, 91 by 45.5, rounded to 46.
  double w = static_cast<double>(picture.width()) * room.height() / picture.height();
  double h = room.height();
  if (w > room.width()) {
    w = room.width();
    h = static_cast<double>(picture.height()) * room.width() / picture.width();
  }
  // Each side is at least one pixel: 1000x1 into 91x67 becomes 91 by 0.091, which would round to
  // 0.
  return {std::max(1, static_cast<int>(std::lround(w))), std::max(1, static_cast<int>(std::lround(h)))};
}

std::vector<std::uint8_t> FormTemplatePreview(TKestrelForm& form, TKsContext& context, QSize icon) {
  QWidget* client = form.ScrollBox1();
  // Only a panel root has a design grid; without one the grid steps are skipped.
  auto* panel = dynamic_cast<TKsPanel*>(WidgetOf(form.Root()));
  const bool grid = panel && panel->PaintGrid();
  QImage picture(client->size(), QImage::Format_ARGB32_Premultiplied);
  picture.fill(Qt::white);
  {
    // The inner scope bounds the guard and the painter, so IsPreviewing is restored and painting
    // has finished before the grid comes back on.
    const TPreviewingGuard previewing(context);
    if (panel) panel->SetPaintGrid(false);
    QPainter painter(&picture);
    // Only children are drawn, without the window background, which is why the image is filled
    // white first.
    client->render(&painter, QPoint(), QRegion(), QWidget::DrawChildren);
  }
  if (panel) panel->SetPaintGrid(grid);
  // The room is 5 pixels smaller than the icon each way, leaving space around the picture for the
  // frame drawn next.
  QImage bitmap = PlacePicture(picture, icon, icon - QSize(5, 5));
  QPainter painter(&bitmap);
  painter.setPen(QColor::fromRgb(kPreviewFrame));
  // The right and bottom edges lie at width - 1 and height - 1, the last pixel column and row.
  painter.drawRect(0, 0, icon.width() - 1, icon.height() - 1);
  painter.end();
  return BmpBytes(bitmap);
}

std::vector<std::uint8_t> ObjectTemplatePreview(const TKsObject& object, TKsContext& context,
                                                QWidget& holder, QSize icon) {
  const TPreviewingGuard previewing(context);
  TStreamWriter writer;
  // The object is copied by writing and reading back its record, so building controls never
  // touches the original.
  if (!WriteObjectRecord(writer, object)) return {};
  const std::vector<std::uint8_t> bytes = writer.TakeBytes();
  TStreamReader reader(bytes);
  auto copy = std::make_unique<TKsObject>();
  if (!ReadObjectRecord(reader, *copy)) return {};
  // At the origin the copy fills the holder, which is resized to the object's size but at least
  // 1x1.
  copy->Left = 0;
  copy->Top = 0;
  holder.resize(std::max(1, object.Width), std::max(1, object.Height));
  TViewContext view;
  view.Running = context.Run.IsRunning();
  view.WebProject = context.Project.ApplicationType == atWebStandAlone;
  view.Still = true;
  view.ProjectFolder = GetProjectFolder({true, context.ProjectFileName, {}}, /*quiet=*/true);
  QImage picture;
  // When the controls cannot be built, the picture stays null and an empty vector is returned
  // after the copy is freed.
  if (CreateObjectControls(*copy, &holder, view)) {
    picture = QImage(holder.size(), QImage::Format_ARGB32_Premultiplied);
    picture.fill(Qt::white);
    QPainter painter(&picture);
    holder.render(&painter, QPoint(), QRegion(), QWidget::DrawChildren);
  }
  FreeKsObject(copy);
  if (picture.isNull()) return {};
  return BmpBytes(PlacePicture(picture, icon, icon));
}

void AddTemplateItems(QListWidget& list, const QString& folder,
                      bool (*readPreview)(const std::string&, std::vector<std::uint8_t>&)) {
  for (const QString& name : ListTemplateFiles(folder)) {
    const QString path = folder + QLatin1Char('/') + name;
    std::vector<std::uint8_t> bmp;
    // Files whose preview cannot be read are left out of the list.
    if (!readPreview(path.toStdString(), bmp)) continue;
    auto* item = new QListWidgetItem(QIcon(QPixmap::fromImage(PreviewImage(bmp))), name, &list);
    item->setData(Qt::UserRole, path);
  }
}

QImage PreviewImage(const std::vector<std::uint8_t>& bmp) {
  QImage image;
  // loadFromData takes an int length, so a larger buffer gives a null image instead.
  if (bmp.size() > static_cast<std::size_t>(INT_MAX)) return image;
  image.loadFromData(bmp.data(), static_cast<int>(bmp.size()), "BMP");
  return image;
}

std::vector<std::uint8_t> BmpBytes(const QImage& image) { return EncodeImage(image, "BMP"); }

}  // namespace ks
