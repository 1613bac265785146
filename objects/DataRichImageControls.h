#pragma once
// DBRichText and DBImage: a large field shown as a document or a picture, each with its own
// popup menu (the object's popup menu replaces it when that has items).
//
// DBRichText shows the field's rich-text bytes (text that is not rich text shows as it is). The
// field keeps its bytes until the user edits the text or a file is loaded: only then is the
// document written back, as rich text.
//
// DBImage shows the field's picture: a stored picture record (class name, size, graphic bytes),
// or plain image file bytes. Loading a file, pasting and actions store a picture record.
#include <QByteArray>
#include <QFrame>
#include <QImage>
#include <QTextEdit>
#include <cstdint>
#include <vector>

#include "core/objects/kinds/DataKinds.h"
#include "core/stream/Picture.h"
#include "objects/FieldDataLink.h"
#include "objects/ObjectControl.h"

class QAction;
class QMenu;

namespace ks {

// The picture that a field's bytes hold: the stored picture record when they are exactly one,
// else the bytes taken as an image file of the class their signature names (PNG, JPEG, bitmap,
// GIF, icon; any other format as a WIC image). No picture for no bytes.
TPicture PictureFromFieldBytes(const QByteArray& bytes);
// The bytes a picture field stores: one picture record.
QByteArray FieldBytesOfPicture(const TPicture& picture);

class TKsDBRichText final : public QTextEdit, public TKsControl {
 public:
  TKsDBRichText(TKsObject& object, const TViewContext& context, QWidget* parent);

  QWidget* Widget() override { return this; }
  TEventWidgets EventWidgets() override { return {this, viewport()}; }
  void ApplyProperties() override;
  void BindDataSources(db::DataSet* source, db::DataSet* listSource) override;
  // "[RichText]": the rich-text bytes shown; written with any rich text.
  std::optional<TKsValue> ReadLiveValue(std::u16string_view property) override;
  bool WriteLiveValue(std::u16string_view property, const TKsValue& value) override;

  // Puts the dataset into edit state, shows the bytes and writes them into the field as they are
  // (as text into a text field). A field of another type, or one that cannot be written, keeps
  // its value and the control shows it.
  void LoadRichText(const QByteArray& bytes);
  // The bytes shown: the field's as stored, or the edited document as rich text.
  QByteArray RichTextBytes() const;
  // False, changing nothing, when the file cannot be read.
  bool LoadRichTextFromFile(const QString& fileName);
  bool SaveRichTextToFile(const QString& fileName) const;

  // The built popup menu with its items enabled as when it opens.
  QMenu& UpdatedPopupMenu();

 protected:
  void contextMenuEvent(QContextMenuEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;

 private:
  const TKsDBRichTextProps& Props() const { return PropsAs<const TKsDBRichTextProps>(); }
  void ShowField();
  void ShowBytes(const QByteArray& bytes);
  void ShowCaption(const QString& caption);
  void TakeUserEdit();
  void WriteBytes(const QByteArray& bytes);
  // Loads the field into a control that does not display automatically.
  void Display();

  TFieldDataLink link_;
  QMenu* popMenu_;
  QAction* loadAction_;
  QByteArray shownBytes_;
  bool shown_ = false;
  bool displayed_ = false;
  bool applying_ = false;
  bool writing_ = false;
  std::vector<std::uint8_t> liveBytes_;  // what a read of "[RichText]" refers to
};

class TKsDBImage final : public QFrame, public TKsControl {
 public:
  TKsDBImage(TKsObject& object, const TViewContext& context, QWidget* parent);

  QWidget* Widget() override { return this; }
  void ApplyProperties() override;
  void BindDataSources(db::DataSet* source, db::DataSet* listSource) override;
  // "[Image]": the picture shown; written with a picture.
  std::optional<TKsValue> ReadLiveValue(std::u16string_view property) override;
  bool WriteLiveValue(std::u16string_view property, const TKsValue& value) override;

  // Loads an image file as a bitmap picture; false, changing nothing, when the file cannot be
  // read or holds an empty picture, or the field cannot keep it.
  bool LoadImageFromFile(const QString& fileName);
  // Puts the dataset into edit state, shows the picture and stores it in the field. False,
  // changing nothing, when the field is not binary or cannot be written; without a field the
  // picture is only shown.
  bool SetPicture(const TPicture& picture);
  const TPicture& Picture() const { return picture_; }
  const QImage& ShownImage() const { return image_; }
  // Where the picture is drawn.
  QRect PictureRect() const;

  void CutToClipboard();
  void CopyToClipboard();
  void PasteFromClipboard();

  QMenu& UpdatedPopupMenu();

 protected:
  void paintEvent(QPaintEvent* event) override;
  void contextMenuEvent(QContextMenuEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;

 private:
  const TKsDBImageProps& Props() const { return PropsAs<const TKsDBImageProps>(); }
  void ShowField();
  void Show(const TPicture& picture);
  void Display();

  TFieldDataLink link_;
  QMenu* popMenu_;
  QAction *loadAction_, *cutAction_, *copyAction_, *pasteAction_;
  TPicture picture_;
  QImage image_;
  QByteArray shownBytes_;
  bool shown_ = false;
  bool displayed_ = false;
  bool writing_ = false;
};

}  // namespace ks
