#pragma once
// SlideShow: a fading picture that shows the pictures of a folder in turn. The list holds the
// folder's picture files sorted by name without regard to case (a folder here has no order of its
// own); a change of picture fades out, takes the new picture and fades back in, as a Label's new
// text does. The next picture is decoded ahead on a worker thread, so that a change never waits
// for a large file to decode.
#include <QImage>
#include <QTimer>
#include <future>
#include <optional>
#include <string_view>
#include <string>
#include <vector>

#include "core/interpreter/Value.h"
#include "core/objects/kinds/MediaKinds.h"
#include "objects/AlphaPicture.h"

namespace ks {

// The names of the picture files (gif, png, jpg, jpeg, bmp, tif, tiff, ico, emf, wmf, in any
// case) directly in `folder`, sorted without regard to case; empty when the folder is missing.
std::vector<std::string> SlideShowFileList(const std::string& folder);

// The index a step goes to from `index` in a list of `count`, or `index` when it stays.
// Next: -1 and the end go to 0 (the end only with `loop`); prior: -1 and 0 go to the last (0
// only with `loop`).
int SlideShowNext(int index, int count, bool loop);
int SlideShowPrior(int index, int count, bool loop);

class TKsSlideShow final : public TFadePngImage {
 public:
  TKsSlideShow(TKsObject& object, const TViewContext& context, QWidget* parent);
  ~TKsSlideShow() override;

  void ApplyProperties() override;
  void BuildImage() override;

  void DoFileList();
  void SetIndex(int index);
  void DoNext();
  void DoPrior();
  void DoFirst();
  void DoLast();
  void DoPlay();
  void DoStop();
  // The name of the shown picture's file; empty when none is shown.
  std::u16string GetFileName() const;

  const std::vector<std::string>& FileList() const { return files_; }
  int Index() const { return index_; }
  const std::string& FolderPath() const { return folderPath_; }
  bool TimerActive() const { return timer_.isActive(); }
  // The picture shown now (a new one may still wait for the fade-out).
  const QImage& ShownPicture() const { return picture_; }
  const std::string& ShownFile() const { return shownFile_; }

 protected:
  TFadeProps& FadeProps() override { return fade_; }
  void ApplyContent(const TContentChange& content) override;
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  TKsSlideShowProps& Props() const { return PropsAs<TKsSlideShowProps>(); }
  std::string PathOf(int index) const;
  // The decoded picture of `path`: the one decoded ahead when it is that file, else decoded now.
  QImage TakePicture(const std::string& path);
  // Starts decoding the picture after the one shown.
  void DecodeAhead();
  void Shown();

  bool loaded_ = false;
  TFadeProps fade_;
  // The resting alpha last taken from the record ("[Alpha]" sets it).
  std::int32_t normalAlpha_ = 100;
  std::u16string loadedFolder_;
  std::string folderPath_;
  std::vector<std::string> files_;
  int index_ = -1;
  QTimer timer_;
  QImage picture_;
  std::string shownFile_;
  std::string aheadPath_;
  std::future<QImage> ahead_;
};

// The slide-show command on `object`'s view: 0 play, 1 stop, 2 first, 3 last, 4 prior, 5 next.
// False (nothing done) for another kind, an object without a view or another operation.
bool SlideShowCommand(TKsObject& object, int operation);
// The values only the view knows: "[FileName]" (the shown picture's file name) and "[Count]"
// (the pictures in the list); nothing for other properties or kinds.
std::optional<TKsValue> SlideShowLiveValue(TKsObject& object, std::u16string_view property);

}  // namespace ks
