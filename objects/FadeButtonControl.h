#pragma once
// FadeButton: a rounded button face faded by its alpha, with a picture and a caption on top at
// full strength, placed by ImageLayout.
#include <QFont>
#include <QImage>
#include <QRect>

#include "core/objects/kinds/AnimatedKinds.h"
#include "objects/AlphaPicture.h"

namespace ks {

// Where a FadeButton of `size` puts a picture of `picture` size (empty: none) and its caption,
// and how the caption sits in its rectangle (layout 0 top, 1 centre, 2 bottom; alignment 0 left,
// 1 right, 2 centre). ImageLayout: 0 left, 1 top, 2 right, 3 bottom, 4 centre, 5 the picture
// stretched into the margin (any other value counts as left). Rectangles never have a negative
// size; edges far beyond any screen are held there, so that sums never overflow.
struct TFadeButtonLayout {
  QRect Picture;
  QRect Caption;
  int CaptionLayout = 1;
  int CaptionAlignment = 0;
};
TFadeButtonLayout FadeButtonLayout(QSize size, QSize picture, int imageLayout, int margin,
                                   int space);

class TKsFadeButton final : public TFadePngImage {
 public:
  TKsFadeButton(TKsObject& object, const TViewContext& context, QWidget* parent);

  void ApplyProperties() override;
  void BuildImage() override;

  // The caption and picture shown now.
  const std::u16string& ShownCaption() const { return caption_; }
  const TPicture& ShownPicture() const { return picture_; }

 protected:
  TFadeProps& FadeProps() override { return Props(); }
  void ApplyContent(const TContentChange& content) override;
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  TKsFadeButtonProps& Props() const { return PropsAs<TKsFadeButtonProps>(); }
  void ShowPicture(const TPicture& picture);

  bool loaded_ = false;
  std::u16string caption_;
  TPicture picture_;
  QImage pictureImage_;  // decoded, a bitmap's transparent colour keyed out
  QFont font_;
};

}  // namespace ks
