#pragma once
// The picture editor ("Image Editor"): shows a copy of a picture over a checkerboard with its type
// and size, loads it from a file, saves it with its own extension and clears it. The copy is
// handed back only on OK after a load or a clear; a file that cannot be read completely never
// replaces the picture.
#include <QDialog>
#include <QWidget>

#include "core/stream/Picture.h"
#include "render/PictureMovie.h"

class QLabel;
class QPushButton;

namespace ks {

class IPrompts;

// The picture drawn centred over 8-pixel silver and white squares: at its size when it fits, else
// scaled down with its aspect ratio. A GIF plays its animation.
class TPictureView final : public QWidget {
  Q_OBJECT

 public:
  explicit TPictureView(QWidget* parent = nullptr);
  void SetPicture(const TPicture& picture);
  // The decoded picture (the current frame of an animation); null when nothing is drawn.
  QImage Image() const;
  // Where the picture is drawn within the view.
  QRect PictureRect() const;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QImage image_;
  TPictureMovie movie_;
};

class TImageEditorForm final : public QDialog {
  Q_OBJECT

 public:
  TImageEditorForm(const TPicture& picture, bool iconOnly, IPrompts& prompts,
                   QWidget* parent = nullptr);

  const TPicture& Picture() const { return picture_; }
  bool Ok() const { return ok_pressed_; }
  // A picture was loaded or the picture was cleared.
  bool Changed() const { return changed_; }
  QLabel* InfoLabel() const { return info_; }
  TPictureView* View() const { return view_; }
  QPushButton* LoadButton() const { return load_; }
  QPushButton* SaveButton() const { return save_; }
  QPushButton* ClearButton() const { return clear_; }
  QPushButton* OkButton() const { return ok_; }
  QPushButton* CancelButton() const { return cancel_; }

 private:
  void ShowPicture();
  void Load();
  void SaveAs();
  void Clear();
  void Accept();

  TPicture picture_;
  bool iconOnly_;
  IPrompts& prompts_;
  TPictureView* view_;
  QLabel* info_;
  QPushButton* load_;
  QPushButton* save_;
  QPushButton* clear_;
  QPushButton* ok_;
  QPushButton* cancel_;
  bool ok_pressed_ = false;
  bool changed_ = false;
};

// The label text of a picture: its type name and size ("PngImage  [32 X 16]"), or "[None]".
QString PictureInfoText(const TPicture& picture);

// Edits `picture`; with `iconOnly` only icons (or nothing) are accepted. True when the user
// loaded or cleared the picture and pressed OK; `picture` is then the new one.
bool EditImage(TPicture& picture, bool iconOnly, IPrompts& prompts, QWidget* parent = nullptr);

}  // namespace ks
