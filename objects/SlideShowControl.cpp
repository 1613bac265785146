/*
 * Shows a folder's pictures one at a time as a fading picture. ApplyProperties loads the file list
 * on the first record or a folder change, otherwise moves to the record's ActiveIndex, and runs
 * the play timer. Every step goes through SetIndex, which hands a picture-file change to the fade
 * machinery. ApplyContent then takes the decoded picture, preferring the one DecodeAhead started
 * on a worker thread, and BuildImage draws it. Shown reports the change and starts decoding the
 * following picture, and the destructor waits for a pending decode before the members go.
 */
#include "objects/SlideShowControl.h"

#include <QImageReader>
#include <QPainter>
#include <QResizeEvent>
#include <QString>
#include <algorithm>
#include <filesystem>
#include <system_error>

#include "core/platform/ProjectPaths.h"
#include "objects/DesignFrame.h"
#include "render/ShapePicture.h"

namespace ks {
namespace {

// Only the extension counts, lowercased and without its dot: "photo.JPG" passes, while a name with
// no extension gives an empty string and fails.
bool IsPictureName(const std::filesystem::path& name) {
  static const QStringList kExtensions = {QStringLiteral("gif"), QStringLiteral("png"),
                                          QStringLiteral("jpg"), QStringLiteral("jpeg"),
                                          QStringLiteral("bmp"), QStringLiteral("tif"),
                                          QStringLiteral("tiff"), QStringLiteral("ico"),
                                          QStringLiteral("emf"), QStringLiteral("wmf")};
  QString ext = QString::fromStdString(name.extension().string());
  if (ext.startsWith(u'.')) ext.remove(0, 1);
  return kExtensions.contains(ext.toLower());
}

// Case-insensitive, so ".PNG" counts too; BuildImage passes the result on as the look's
// PictureIsPng.
bool IsPng(const std::string& path) {
  return QString::fromStdString(std::filesystem::path(path).extension().string())
             .compare(QStringLiteral(".png"), Qt::CaseInsensitive) == 0;
}

// Applies any orientation stored in the file; a failed read returns the null image unconverted,
// any other image comes back as ARGB32.
QImage Decode(const std::string& path) {
  QImageReader reader(QString::fromStdString(path));
  reader.setAutoTransform(true);
  const QImage image = reader.read();
  return image.isNull() ? image : image.convertToFormat(QImage::Format_ARGB32);
}

}  // namespace

std::vector<std::string> SlideShowFileList(const std::string& folder) {
  std::vector<std::string> names;
  std::error_code ec;
  // A missing folder, an empty name or a failed check all give an empty list.
  if (folder.empty() || !std::filesystem::is_directory(folder, ec)) return names;
  // An error while iterating stops the loop and keeps the names gathered so far; an entry whose
  // type check fails is skipped.
  for (std::filesystem::directory_iterator it(folder, ec), end; !ec && it != end;
       it.increment(ec)) {
    if (!it->is_regular_file(ec)) continue;
    if (IsPictureName(it->path().filename())) names.push_back(it->path().filename().string());
  }
  // Case-insensitive order with byte order breaking ties, so "a.png" and "A.png" always sort the
  // same way.
  std::sort(names.begin(), names.end(), [](const std::string& a, const std::string& b) {
    const int c = QString::fromStdString(a).compare(QString::fromStdString(b), Qt::CaseInsensitive);
    return c != 0 ? c < 0 : a < b;
  });
  return names;
}

// Example with count 3: index 2 gives 0 with loop and stays 2 without it; index -1 gives 0; count
// 0 returns the index unchanged.
int SlideShowNext(int index, int count, bool loop) {
  if (count <= 0) return index;
  if (index < 0) return 0;
  if (index >= count - 1) return loop ? 0 : index;
  return index + 1;
}

int SlideShowPrior(int index, int count, bool loop) {
  if (count <= 0) return index;
  if (index < 0) return count - 1;
  if (index == 0) return loop ? count - 1 : index;
  // An index past the end steps back to the last one: index 7, count 3 gives min(6, 2) = 2.
  return std::min(index - 1, count - 1);
}

TKsSlideShow::TKsSlideShow(TKsObject& object, const TViewContext& context, QWidget* parent)
    : TFadePngImage(object, context, parent) {
  QObject::connect(&timer_, &QTimer::timeout, &timer_, [this] { DoNext(); });
}

TKsSlideShow::~TKsSlideShow() {
  if (ahead_.valid()) ahead_.wait();
}

// fade_ is the copy of the fade settings the base reads through FadeProps; the alpha is reset only
// on the first record or a changed NormalAlpha, so an unchanged record leaves the current alpha
// alone.
void TKsSlideShow::ApplyProperties() {
  TKsSlideShowProps& p = Props();
  fade_.FadeParam = p.FadeParam;
  if (p.FadeParam.NormalAlpha != normalAlpha_ || !loaded_) {
    normalAlpha_ = p.FadeParam.NormalAlpha;
    fade_.SetAlpha(normalAlpha_);
  }
  if (!loaded_) {
    loaded_ = true;
    LoadFade();
    BuildImage();
    DoFileList();
    // The list starts at -1, so DoNext moves to the first picture.
    if (Context().Running && p.Play) DoNext();
  } else {
    SyncFade();
    if (p.Folder != loadedFolder_) {
      DoFileList();
      if (Context().Running && p.Play) DoNext();
    } else if (p.ActiveIndex != index_) {
      // SetIndex ignores an out-of-range index, and the write-back below then puts the index
      // actually shown into the record.
      SetIndex(p.ActiveIndex);
    }
  }
  p.ActiveIndex = index_;
  if (Context().Running && !Context().Still && p.Play && p.Interval > 0) {
    // Restarting only when stopped or retimed keeps reapplied records from resetting the
    // countdown.
    if (!timer_.isActive() || timer_.interval() != p.Interval) timer_.start(p.Interval);
  } else {
    // An interval of 0 or less stops the show rather than spinning.
    timer_.stop();
  }
}

void TKsSlideShow::DoFileList() {
  TKsSlideShowProps& p = Props();
  loadedFolder_ = p.Folder;
  std::u16string folder = p.Folder;
  while (folder.size() > 1 && (folder.back() == u'\\' || folder.back() == u'/')) folder.pop_back();
  folderPath_ = folder.empty() ? std::string() : ResolveStoredPath(Context().ProjectFolder, folder);
  files_ = SlideShowFileList(folderPath_);
  index_ = -1;
  p.ActiveIndex = -1;
}

// The index must be within files_.
std::string TKsSlideShow::PathOf(int index) const {
  return (std::filesystem::path(folderPath_) / files_[static_cast<std::size_t>(index)]).string();
}

void TKsSlideShow::SetIndex(int index) {
  // An equal, negative or past-the-end index does nothing, so DoLast on an empty list (index -1)
  // is a no-op.
  if (index == index_ || index < 0 || index >= static_cast<int>(files_.size())) return;
  index_ = index;
  Props().ActiveIndex = index;
  TContentChange change;
  const std::string path = PathOf(index);
  change.PictureFile = std::u16string(QString::fromStdString(path).toStdU16String());
  // With Fade on and the show visible the picture waits for the fade-out; else it shows now.
  ChangeContent(std::move(change));
}

void TKsSlideShow::DoNext() {
  SetIndex(SlideShowNext(index_, static_cast<int>(files_.size()), Props().Loop));
}
void TKsSlideShow::DoPrior() {
  SetIndex(SlideShowPrior(index_, static_cast<int>(files_.size()), Props().Loop));
}
void TKsSlideShow::DoFirst() { SetIndex(0); }
void TKsSlideShow::DoLast() { SetIndex(static_cast<int>(files_.size()) - 1); }

void TKsSlideShow::DoPlay() {
  Props().Play = true;
  // When not running, or with no positive interval, only the flag is set; ApplyProperties decides
  // about the timer later.
  if (Context().Running && Props().Interval > 0) timer_.start(Props().Interval);
}

void TKsSlideShow::DoStop() {
  Props().Play = false;
  timer_.stop();
}

std::u16string TKsSlideShow::GetFileName() const {
  if (index_ < 0 || index_ >= static_cast<int>(files_.size())) return {};
  return QString::fromStdString(files_[static_cast<std::size_t>(index_)]).toStdU16String();
}

QImage TKsSlideShow::TakePicture(const std::string& path) {
  // get() consumes the future, leaving it invalid; a mismatched path leaves the ahead decode
  // pending and decodes here on this thread.
  if (ahead_.valid() && aheadPath_ == path) {
    aheadPath_.clear();
    return ahead_.get();
  }
  return Decode(path);
}

void TKsSlideShow::DecodeAhead() {
  const int next = SlideShowNext(index_, static_cast<int>(files_.size()), Props().Loop);
  // Next equals the index at the end without loop or with a single file, so there is nothing to
  // decode ahead.
  if (next == index_ || next < 0) return;
  const std::string path = PathOf(next);
  if (aheadPath_ == path && ahead_.valid()) return;
  // A running decode is finished before its future is replaced; the path is captured by value, so
  // the worker touches no member.
  if (ahead_.valid()) ahead_.wait();
  aheadPath_ = path;
  ahead_ = std::async(std::launch::async, [path] { return Decode(path); });
}

// Only picture-file changes matter here; picture_ is set before the base builds the image.
void TKsSlideShow::ApplyContent(const TContentChange& content) {
  if (!content.PictureFile) return;
  shownFile_ = QString::fromStdU16String(*content.PictureFile).toStdString();
  picture_ = TakePicture(shownFile_);
  Shown();
}

void TKsSlideShow::Shown() {
  // Built by the base after ApplyContent; the change list runs once per picture shown.
  ReportChange();
  DecodeAhead();
}

void TKsSlideShow::BuildImage() {
  TShapeLook look;
  look.Figure = -1;
  look.Fill = 1001;
  look.BorderWidth = 0;
  look.Picture = picture_;
  look.PictureIsPng = IsPng(shownFile_);
  // The look covers the whole record-sized picture with no border.
  const QSize size(KsObject().Width, KsObject().Height);
  SetPNGObject(BuildShapePicture(size, QRect(QPoint(0, 0), size), look));
}

void TKsSlideShow::resizeEvent(QResizeEvent* event) {
  TFadePngImage::resizeEvent(event);
  // Rebuilds only when the record's size differs from the picture last built.
  if (loaded_ && PNGObject().size() != QSize(KsObject().Width, KsObject().Height)) BuildImage();
}

void TKsSlideShow::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  PaintImage(painter);
  if (!Context().Running) DrawDesignFrame(painter, rect());
}

bool SlideShowCommand(TKsObject& object, int operation) {
  // The cast also rejects a view that is not a slide show.
  auto* view = object.ObjectType == otSlideShow ? dynamic_cast<TKsSlideShow*>(ControlOf(object))
                                                : nullptr;
  if (!view) return false;
  switch (operation) {
    case 0: view->DoPlay(); return true;
    case 1: view->DoStop(); return true;
    case 2: view->DoFirst(); return true;
    case 3: view->DoLast(); return true;
    case 4: view->DoPrior(); return true;
    case 5: view->DoNext(); return true;
    default: return false;
  }
}

std::optional<TKsValue> SlideShowLiveValue(TKsObject& object, std::u16string_view property) {
  auto* view = object.ObjectType == otSlideShow ? dynamic_cast<TKsSlideShow*>(ControlOf(object))
                                                : nullptr;
  if (!view) return std::nullopt;
  // Property names are compared exactly, brackets included.
  if (property == u"[FileName]") return TKsValue::OfString(view->GetFileName());
  if (property == u"[Count]")
    return TKsValue::OfInteger(static_cast<std::int32_t>(view->FileList().size()));
  return std::nullopt;
}

}  // namespace ks
