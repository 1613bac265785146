/*
 * Binds a rich-text editor and a picture frame to a field through TFieldDataLink. Each reads the
 * field's bytes, remembers what it last showed and skips redisplay when the bytes repeat. Without
 * AutoDisplay each shows a caption until Return, Enter or a double click calls Display. Edits,
 * loaded files, pastes and live-value writes go back through WriteUserValue while writing_ is set,
 * so a field-change call arriving during that write is ignored. Free functions convert between
 * field bytes and TPicture records.
 */
#include "objects/DataRichImageControls.h"

#include <QAction>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QFile>
#include <QFileDialog>
#include <QGuiApplication>
#include <QImageReader>
#include <QKeyEvent>
#include <QMenu>
#include <QMimeData>
#include <QPainter>
#include <QSaveFile>
#include <span>

#include "core/stream/Archive.h"
#include "core/stream/StreamReader.h"
#include "core/stream/StreamWriter.h"
#include "objects/ControlText.h"
#include "objects/DataControlSupport.h"
#include "objects/RichTextControl.h"
#include "render/Color.h"
#include "render/Font.h"
#include "render/PictureImage.h"
#include "render/RichText.h"

namespace ks {
namespace {

// Ctrl+L, the shortcut of "Load from File..." in both controls' menus.
const QKeySequence kLoadKey(Qt::CTRL | Qt::Key_L);

// A view without copying, valid only while `bytes` lives and is unchanged.
std::span<const std::uint8_t> Span(const QByteArray& bytes) {
  return {reinterpret_cast<const std::uint8_t*>(bytes.constData()),
          static_cast<std::size_t>(bytes.size())};
}

// Copies the bytes.
QByteArray Bytes(const std::vector<std::uint8_t>& data) {
  return QByteArray(reinterpret_cast<const char*>(data.data()),
                    static_cast<qsizetype>(data.size()));
}

// The graphic class of image file bytes by their signature.
std::u16string_view ClassOfImageBytes(const QByteArray& bytes) {
  // Only leading bytes are compared; anything matching no prefix, including an empty array, gets
  // the WIC image class.
  if (bytes.startsWith("\x89PNG")) return GraphicClassName(gcPngImage);
  if (bytes.startsWith("\xFF\xD8")) return GraphicClassName(gcJPEGImage);
  if (bytes.startsWith("BM")) return GraphicClassName(gcBitmap);
  if (bytes.startsWith("GIF8")) return GraphicClassName(gcGIFImage);
  // The explicit length 4 is needed because the prefix holds zero bytes, where a C string would
  // end.
  if (bytes.startsWith(QByteArray("\0\0\1\0", 4))) return GraphicClassName(gcIcon);
  return GraphicClassName(gcWICImage);
}

// Whether a field keeps bytes as they are: a picture record or rich text written into any other
// field (a number, a date) would be converted into something else, or into nothing.
bool HoldsBytes(const db::Field& field) {
  // A field of unknown type is treated as binary too.
  return field.Type() == db::FieldType::Blob || field.Type() == db::FieldType::Unknown;
}

// Writes rich-text bytes through the link: as bytes into a binary field, as text into a text
// field; false, writing nothing, for a field of another type.
bool WriteRichText(TFieldDataLink& link, const QByteArray& bytes) {
  const db::Field* field = link.Field();
  if (!field) return false;
  if (HoldsBytes(*field)) return WriteUserValue(link, bytes);
  if (field->Type() == db::FieldType::Memo || field->Type() == db::FieldType::String)
    return WriteUserValue(link, QString::fromUtf8(bytes));
  return false;
}

// Reads a whole file; false when it cannot be read.
bool ReadFile(const QString& fileName, QByteArray& bytes) {
  QFile file(fileName);
  if (!file.open(QIODevice::ReadOnly)) return false;
  bytes = file.readAll();
  // readAll may stop early on an error, so the device error is checked after reading.
  return file.error() == QFileDevice::NoError;
}

// A field named Notes gives "(Notes)".
QString FieldCaption(const TFieldDataLink& link) { return u'(' + link.FieldName() + u')'; }

// The key that loads the field into a control that does not display it by itself.
bool IsDisplayKey(const QKeyEvent& event) {
  return event.key() == Qt::Key_Return || event.key() == Qt::Key_Enter;
}

}  // namespace

TPicture PictureFromFieldBytes(const QByteArray& bytes) {
  TPicture picture;
  // No bytes gives the empty picture, with no class name.
  if (bytes.isEmpty()) return picture;
  try {
    TStreamReader reader(Span(bytes));
    TBinaryReadArchive archive(reader);
    // Tries the bytes as a serialized picture record; any exception falls through to the
    // image-file path.
    visit(archive, picture);
    // The record is accepted only if it consumed every byte and is non-empty; trailing bytes make
    // the whole array count as an image file.
    if (reader.Remaining() == 0 && !picture.Empty()) return picture;
  } catch (...) {
    // Not a picture record: image file bytes.
  }
  picture.ClassName = std::u16string(ClassOfImageBytes(bytes));
  picture.Data.assign(bytes.begin(), bytes.end());
  return picture;
}

QByteArray FieldBytesOfPicture(const TPicture& picture) {
  TStreamWriter writer;
  // An empty array when the writer refuses the picture.
  if (!WriteStreamPicture(writer, picture)) return {};
  return Bytes(writer.Bytes());
}

// ---- DBRichText -------------------------------------------------------------------------------

TKsDBRichText::TKsDBRichText(TKsObject& object, const TViewContext& context, QWidget* parent)
    : QTextEdit(parent),
      TKsControl(object, context),
      link_([this] { ShowField(); }),
      popMenu_(new QMenu(this)),
      loadAction_(popMenu_->addAction(QStringLiteral("Load from File..."))) {
  // Lets pasted and loaded rich text keep its formatting.
  setAcceptRichText(true);
  loadAction_->setShortcut(kLoadKey);
  // A cancelled dialog returns an empty name and loads nothing.
  QObject::connect(loadAction_, &QAction::triggered, this, [this] {
    const QString fileName = QFileDialog::getOpenFileName(
        this, {}, {}, QStringLiteral("Rich Text Files (*.rtf);;All Files (*)"));
    if (!fileName.isEmpty()) LoadRichTextFromFile(fileName);
  });
  // textChanged also fires for programmatic changes; applying_ filters those, so only user edits
  // are written back.
  QObject::connect(this, &QTextEdit::textChanged, this, [this] {
    if (!applying_) TakeUserEdit();
  });
}

void TKsDBRichText::ApplyProperties() {
  const TKsDBRichTextProps& p = Props();
  {
    // Held over the settings changes so their textChanged is not taken as a user edit.
    TApplying guard(applying_);
    // The text carries its own fonts; the box's font is the platform's.
    ApplyTextBoxSettings(*this, TFont{}, p.Color, p.WordWrap, p.ScrollBars, p.BorderStyle,
                         p.TabStop, p.Alignment);
    // HideScrollBars turns always-on bars into as-needed ones.
    if (p.HideScrollBars && p.ScrollBars != kScrollNone) {
      // Shown only when the text needs them.
      if (horizontalScrollBarPolicy() == Qt::ScrollBarAlwaysOn)
        setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
      if (verticalScrollBarPolicy() == Qt::ScrollBarAlwaysOn)
        setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    }
  }
  // The menu's shortcut works while the built menu is the control's menu.
  if (KsObject().PopupMenu.empty()) {
    // A widget action's shortcut works only while the action is added to the widget; it is removed
    // when the object's own popup menu replaces this one.
    addAction(loadAction_);
    loadAction_->setShortcutContext(Qt::WidgetWithChildrenShortcut);
  } else {
    removeAction(loadAction_);
  }
  // The field name is set before ShowField so the new field is shown at once.
  link_.SetFieldName(QString::fromStdU16String(p.DataField));
  ShowField();
}

void TKsDBRichText::BindDataSources(db::DataSet* source, db::DataSet*) {
  // Unlike the navigator, the dataset is bound while designing too.
  link_.SetDataSet(source);
}

void TKsDBRichText::ShowField() {
  // Ignores the field-change call caused by this control's own write.
  if (writing_) return;
  const db::Field* field = link_.Field();
  if (!field) {
    // While designing the box shows its name, as the platform's did.
    ShowCaption(Context().Running ? QString() : QString::fromStdU16String(KsObject().ObjectName));
    displayed_ = false;
  } else {
    const QByteArray bytes = FieldBytes(*field);
    // Without AutoDisplay every other value (another record's) waits for the user again.
    if (!Props().AutoDisplay && shown_ && bytes != shownBytes_) displayed_ = false;
    // Caption in place of the value until Display is called.
    if (!Props().AutoDisplay && !displayed_) {
      ShowCaption(FieldCaption(link_));
    } else {
      ShowBytes(bytes);
    }
  }
  // Only the field's own text can be edited.
  setReadOnly(Props().ReadOnly || !shown_);
}

void TKsDBRichText::ShowCaption(const QString& caption) {
  TApplying guard(applying_);
  setPlainText(caption);
  // Clearing shown_ makes the next ShowBytes redraw and makes TakeUserEdit ignore the caption.
  shown_ = false;
}

void TKsDBRichText::ShowBytes(const QByteArray& bytes) {
  // The same bytes again (a scroll back, the echo of a post) keep the document and the cursor.
  if (shown_ && bytes == shownBytes_) return;
  TApplying guard(applying_);
  ShowRichTextBytes(*this, bytes, false);
  shownBytes_ = bytes;
  shown_ = true;
  // displayed_ stays true until a different value arrives without AutoDisplay.
  displayed_ = true;
}

void TKsDBRichText::Display() {
  // Nothing to do when already displayed or without a field.
  if (displayed_ || !link_.Field()) return;
  displayed_ = true;
  ShowField();
}

void TKsDBRichText::TakeUserEdit() {
  if (!shown_) return;  // the caption shown in place of the field (read-only)
  // The whole document is serialized on each text change.
  WriteBytes(WriteRtf(*document()));
}

void TKsDBRichText::WriteBytes(const QByteArray& bytes) {
  bool written = false;
  {
    // writing_ makes ShowField return during the write, so the document and cursor stay as the
    // user left them.
    TApplying busy(writing_);
    written = WriteRichText(link_, bytes);
  }
  if (written) {
    // Remembered so the echo of this write is recognized as the same bytes.
    shownBytes_ = bytes;
    return;
  }
  // The field cannot take it (read-only dataset, no record): show what it holds.
  shown_ = false;
  // With shown_ cleared, ShowField redraws even if the field's bytes equal the ones last shown.
  ShowField();
}

QByteArray TKsDBRichText::RichTextBytes() const {
  if (shown_) return shownBytes_;
  return WriteRtf(*document());
}

void TKsDBRichText::LoadRichText(const QByteArray& bytes) {
  // Edit state first, so that the record the text goes into is the one being edited.
  if (link_.Field()) {
    TApplying busy(writing_);
    // A refused write leaves the control unchanged; without a field the bytes are only shown.
    if (!WriteRichText(link_, bytes)) return;
  }
  // Forces ShowBytes to replace the document even when the bytes match.
  shown_ = false;
  ShowBytes(bytes);
}

bool TKsDBRichText::LoadRichTextFromFile(const QString& fileName) {
  QByteArray bytes;
  // An unreadable file changes nothing.
  if (!ReadFile(fileName, bytes)) return false;
  LoadRichText(bytes);
  return true;
}

bool TKsDBRichText::SaveRichTextToFile(const QString& fileName) const {
  // QSaveFile writes to a temporary file and replaces the target only on commit.
  QSaveFile file(fileName);
  if (!file.open(QIODevice::WriteOnly)) return false;
  file.write(RichTextBytes());
  return file.commit();
}

std::optional<TKsValue> TKsDBRichText::ReadLiveValue(std::u16string_view property) {
  // Other properties are not handled here.
  if (property != u"[RichText]") return std::nullopt;
  const QByteArray bytes = RichTextBytes();
  // Copied into a member so the returned reference stays valid after the call, until the next
  // read.
  liveBytes_.assign(bytes.begin(), bytes.end());
  return TKsValue::OfReference(vkDBRichText, &liveBytes_);
}

bool TKsDBRichText::WriteLiveValue(std::u16string_view property, const TKsValue& value) {
  if (property != u"[RichText]" || !value.Reference) return false;
  // Any of the three rich-text kinds is accepted, its reference read as a byte vector.
  if (value.Kind != vkRichText && value.Kind != vkReportRichText && value.Kind != vkDBRichText)
    return false;
  LoadRichText(Bytes(*static_cast<const std::vector<std::uint8_t>*>(value.Reference)));
  return true;
}

QMenu& TKsDBRichText::UpdatedPopupMenu() {
  // Load is disabled for a read-only control.
  loadAction_->setEnabled(!Props().ReadOnly);
  return *popMenu_;
}

void TKsDBRichText::contextMenuEvent(QContextMenuEvent* event) {
  UpdatedPopupMenu().exec(event->globalPos());
}

void TKsDBRichText::keyPressEvent(QKeyEvent* event) {
  // Return or Enter is consumed when it loads the field.
  if (!displayed_ && IsDisplayKey(*event)) {
    Display();
    return;
  }
  QTextEdit::keyPressEvent(event);
}

void TKsDBRichText::mouseDoubleClickEvent(QMouseEvent* event) {
  // The first double click only loads the field and is not passed on.
  if (!displayed_) {
    Display();
    return;
  }
  QTextEdit::mouseDoubleClickEvent(event);
}

// ---- DBImage ----------------------------------------------------------------------------------

TKsDBImage::TKsDBImage(TKsObject& object, const TViewContext& context, QWidget* parent)
    : QFrame(parent),
      TKsControl(object, context),
      link_([this] { ShowField(); }),
      popMenu_(new QMenu(this)) {
  // Load, a separator, then Cut, Copy and Paste with their usual shortcuts.
  loadAction_ = popMenu_->addAction(QStringLiteral("Load from File..."));
  loadAction_->setShortcut(kLoadKey);
  popMenu_->addSeparator();
  cutAction_ = popMenu_->addAction(QStringLiteral("Cut"));
  cutAction_->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_X));
  copyAction_ = popMenu_->addAction(QStringLiteral("Copy"));
  copyAction_->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_C));
  pasteAction_ = popMenu_->addAction(QStringLiteral("Paste"));
  pasteAction_->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_V));
  QObject::connect(loadAction_, &QAction::triggered, this, [this] {
    QStringList patterns;
    // Builds the filter from the formats QImageReader supports, for example "*.png *.jpg".
    for (const QByteArray& format : QImageReader::supportedImageFormats())
      patterns.append(QStringLiteral("*.") + QString::fromLatin1(format));
    const QString fileName = QFileDialog::getOpenFileName(
        this, {}, {},
        QStringLiteral("Pictures (%1);;All Files (*)").arg(patterns.join(u' ')));
    if (!fileName.isEmpty()) LoadImageFromFile(fileName);
  });
  QObject::connect(cutAction_, &QAction::triggered, this, [this] { CutToClipboard(); });
  QObject::connect(copyAction_, &QAction::triggered, this, [this] { CopyToClipboard(); });
  QObject::connect(pasteAction_, &QAction::triggered, this, [this] { PasteFromClipboard(); });
}

void TKsDBImage::ApplyProperties() {
  const TKsDBImageProps& p = Props();
  setFont(ToQFont(p.Font));
  setFrameStyle(p.BorderStyle != kBorderNone ? QFrame::StyledPanel | QFrame::Sunken
                                             : QFrame::NoFrame);
  setFocusPolicy(p.TabStop ? Qt::StrongFocus : Qt::ClickFocus);
  // Handled the same way as DBRichText's load action, for all four actions.
  for (QAction* action : {loadAction_, cutAction_, copyAction_, pasteAction_}) {
    if (KsObject().PopupMenu.empty()) {
      addAction(action);
      action->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    } else {
      removeAction(action);
    }
  }
  link_.SetFieldName(FieldNameOf(p));
  ShowField();
  // Repaints for the new colour, font and border.
  update();
}

void TKsDBImage::BindDataSources(db::DataSet* source, db::DataSet*) { link_.SetDataSet(source); }

void TKsDBImage::ShowField() {
  if (writing_) return;
  const db::Field* field = link_.Field();
  if (!field) {
    // No field, no picture; paintEvent draws the object's name while designing.
    shown_ = displayed_ = false;
    Show({});
    return;
  }
  const QByteArray bytes = FieldBytes(*field);
  // Without AutoDisplay every other value (another record's) waits for the user again.
  if (!Props().AutoDisplay && shown_ && bytes != shownBytes_) displayed_ = false;
  if (!Props().AutoDisplay && !displayed_) {
    // Empty picture; paintEvent draws the field caption because a field exists and displayed_ is
    // false.
    shown_ = false;
    Show({});
    return;
  }
  // Skips decoding when the bytes match those last shown.
  if (shown_ && bytes == shownBytes_) return;
  shownBytes_ = bytes;
  shown_ = displayed_ = true;
  Show(PictureFromFieldBytes(bytes));
}

void TKsDBImage::Show(const TPicture& picture) {
  picture_ = picture;
  // picture_ serves live reads, image_ painting and the clipboard.
  image_ = PictureToImage(picture);
  update();
}

void TKsDBImage::Display() {
  if (displayed_ || !link_.Field()) return;
  displayed_ = true;
  ShowField();
}

bool TKsDBImage::SetPicture(const TPicture& picture) {
  // An empty picture becomes a null QVariant, clearing the field.
  const QByteArray bytes = picture.Empty() ? QByteArray() : FieldBytesOfPicture(picture);
  if (const db::Field* field = link_.Field()) {
    // A non-binary field is refused before anything is written.
    if (!HoldsBytes(*field)) return false;
    TApplying busy(writing_);
    if (!WriteUserValue(link_, bytes.isEmpty() ? QVariant() : QVariant(bytes))) return false;
    shownBytes_ = bytes;
    shown_ = displayed_ = true;
  }
  // Without a field the picture is only shown.
  Show(picture);
  return true;
}

bool TKsDBImage::LoadImageFromFile(const QString& fileName) {
  QImageReader reader(fileName);
  const QImage loaded = reader.read();
  if (loaded.isNull()) return false;
  // The picture drawn onto a new bitmap of its size.
  QImage bitmap(loaded.size(), QImage::Format_RGB32);
  bitmap.fill(Qt::white);
  {
    QPainter painter(&bitmap);
    painter.drawImage(0, 0, loaded);
  }
  const TPicture picture = ImagePicture(bitmap, gcBitmap);
  // Short-circuit: an empty picture is neither written nor shown.
  return !picture.Empty() && SetPicture(picture);
}

void TKsDBImage::CopyToClipboard() {
  // Without an image the clipboard is left as it is.
  if (!image_.isNull()) QGuiApplication::clipboard()->setImage(image_);
}

void TKsDBImage::CutToClipboard() {
  if (Props().ReadOnly || image_.isNull()) return;
  CopyToClipboard();
  // Clears by storing the empty picture, which writes a null value.
  SetPicture({});
}

void TKsDBImage::PasteFromClipboard() {
  if (Props().ReadOnly) return;
  const QImage pasted = QGuiApplication::clipboard()->image();
  if (pasted.isNull()) return;
  // Converted to RGB32, dropping any alpha, as a loaded file is.
  const TPicture picture = ImagePicture(pasted.convertToFormat(QImage::Format_RGB32), gcBitmap);
  if (!picture.Empty()) SetPicture(picture);
}

std::optional<TKsValue> TKsDBImage::ReadLiveValue(std::u16string_view property) {
  if (property != u"[Image]") return std::nullopt;
  // Refers to picture_, which changes on the next Show.
  return TKsValue::OfReference(vkPicture, &picture_);
}

bool TKsDBImage::WriteLiveValue(std::u16string_view property, const TKsValue& value) {
  // A field's content goes through the data layer, which reads its bytes.
  if (property != u"[Image]" || value.Kind != vkPicture || !value.Reference) return false;
  // A field that cannot keep it refuses it silently, as actions fail.
  SetPicture(*static_cast<const TPicture*>(value.Reference));
  return true;
}

QMenu& TKsDBImage::UpdatedPopupMenu() {
  const bool readOnly = Props().ReadOnly;
  const bool holds = !image_.isNull();
  // mimeData may be null, which is checked below.
  const QMimeData* clip = QGuiApplication::clipboard()->mimeData();
  loadAction_->setEnabled(!readOnly);
  cutAction_->setEnabled(!readOnly && holds);
  copyAction_->setEnabled(holds);
  pasteAction_->setEnabled(!readOnly && clip && clip->hasImage());
  return *popMenu_;
}

void TKsDBImage::contextMenuEvent(QContextMenuEvent* event) {
  UpdatedPopupMenu().exec(event->globalPos());
}

void TKsDBImage::keyPressEvent(QKeyEvent* event) {
  if (!displayed_ && IsDisplayKey(*event)) {
    Display();
    return;
  }
  QFrame::keyPressEvent(event);
}

void TKsDBImage::mouseDoubleClickEvent(QMouseEvent* event) {
  // Display does nothing when already displayed, and the event still reaches QFrame.
  Display();
  QFrame::mouseDoubleClickEvent(event);
}

QRect TKsDBImage::PictureRect() const {
  if (image_.isNull()) return {};
  const TKsDBImageProps& p = Props();
  const QRect area = contentsRect();
  // Stretch scales the image to the whole contents rectangle, ignoring its proportions.
  if (p.Stretch) return area;
  // Natural size at the top-left; with Center a 40×20 image in a 100×80 area keeps about 30 px on
  // each side.
  QRect r(area.topLeft(), image_.size());
  if (p.Center) r.moveCenter(area.center());
  return r;
}

void TKsDBImage::paintEvent(QPaintEvent* event) {
  const TKsDBImageProps& p = Props();
  {
    QPainter painter(this);
    const QRect area = contentsRect();
    // The background is filled with Color before the picture.
    painter.fillRect(area, ToQColor(p.Color));
    // The clip keeps a large unstretched image inside the frame.
    painter.setClipRect(area);
    if (!image_.isNull()) {
      // Smooth scaling for stretched images.
      painter.setRenderHint(QPainter::SmoothPixmapTransform);
      painter.drawImage(PictureRect(), image_);
    } else if (!Context().Running || (link_.Field() && !displayed_)) {
      // The name of what would show: the object while designing, the field before it is loaded.
      painter.setFont(font());
      painter.setPen(FontColor(p.Font));
      painter.drawText(area, Qt::AlignCenter | Qt::TextSingleLine,
                       Context().Running ? FieldCaption(link_)
                                         : u'(' + QString::fromStdU16String(KsObject().ObjectName) +
                                               u')');
    }
  }
  // The painter above is destroyed first, since only one QPainter can paint on the widget at a
  // time; the frame then draws over the content.
  QFrame::paintEvent(event);
}

}  // namespace ks
