#pragma once
// The range controls: ScrollBar and TrackBar, whose moves are written into the record before the
// form hears of the change, and ProgressBar.
#include <QProgressBar>
#include <QSlider>
#include <QWidget>
#include <cstdint>
#include <memory>

#include "core/objects/kinds/ControlKinds.h"
#include "objects/ObjectControl.h"

class QScrollBar;

namespace ks {

// ScrollBar: a box holding a scroll bar that fills it. The stored maximum includes the page:
// with a page size the position goes up to Max - PageSize + 1.
class TKsScrollBar final : public QWidget, public TKsControl {
 public:
  TKsScrollBar(TKsObject& object, const TViewContext& context, QWidget* parent);
  QWidget* Widget() override { return this; }
  TEventWidgets EventWidgets() override;
  void ApplyProperties() override;

  QScrollBar* Bar() const { return bar_; }

 private:
  TKsScrollBarProps& Props() const { return PropsAs<TKsScrollBarProps>(); }
  QScrollBar* bar_;
  bool applying_ = false;
};

// The thickness of a track bar's thumb for a stored ThumbLength, within 4..100 pixels.
int TrackBarThumbLength(std::int32_t stored);

// TrackBar: a slider with tick marks every Frequency steps, and the selection range (SelStart to
// SelEnd, when it is not empty) painted as a band along the groove. Without SliderVisible the
// thumb is not drawn; with it, the thumb is ThumbLength thick.
class TKsTrackBar final : public QSlider, public TKsControl {
 public:
  TKsTrackBar(TKsObject& object, const TViewContext& context, QWidget* parent);
  ~TKsTrackBar() override;
  QWidget* Widget() override { return this; }
  void ApplyProperties() override;

  // The band of the selection range in widget coordinates; empty when there is none.
  QRect SelectionBand() const;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  TKsTrackBarProps& Props() const { return PropsAs<TKsTrackBarProps>(); }
  std::unique_ptr<QStyle> style_;
  bool applying_ = false;
};

// ProgressBar: position within Min..Max, horizontal or vertical, without text. Step is what the
// step action adds; Smooth is kept in the record (Qt's bars are drawn as the style draws them).
class TKsProgressBar final : public QProgressBar, public TKsControl {
 public:
  TKsProgressBar(TKsObject& object, const TViewContext& context, QWidget* parent);
  QWidget* Widget() override { return this; }
  void ApplyProperties() override;

 private:
  TKsProgressBarProps& Props() const { return PropsAs<TKsProgressBarProps>(); }
};

}  // namespace ks
