#pragma once
// MediaPlayer: audio and video with a bar of three buttons (play, pause, stop) and a position
// track at the bottom, and the video painted in the black client area above it. The video comes
// through a video sink and is painted by the control itself, so it takes part in the form's
// transparency, fades and the designer's painted copy as every other object does.
//
// The media module (libks_media.so) is loaded only when a file is set (the player is made then),
// so a form without a media file costs nothing of it. While designing nothing plays: the bar and
// an empty client area show.
#include <QFrame>
#include <QImage>
#include <QTimer>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "core/interpreter/Value.h"
#include "core/objects/kinds/MediaKinds.h"
#include "objects/MediaModule.h"
#include "objects/ObjectControl.h"

class QSlider;
class QToolButton;

namespace ks {

class TKsMediaPlayer final : public QFrame, public TKsControl {
 public:
  enum TButton { mbPlay, mbPause, mbStop };
  // What the player is doing, as the object's rules see it: a position chosen on the track bar
  // leaves it stopped there.
  enum class TMode { Stopped, Playing, Paused };

  TKsMediaPlayer(TKsObject& object, const TViewContext& context, QWidget* parent);
  ~TKsMediaPlayer() override;

  QWidget* Widget() override { return this; }
  void ApplyProperties() override;
  // After the form is shown: the record's media file is set, and it plays when Active.
  void Prepare(int phase) override;
  // ctMediaPlayer: 0 play, 1 pause, 2 stop, 3 close.
  bool RunCommand(TCommandType command, std::int32_t operation) override;
  // "[FileName]": the file given to the player; writing it sets the file (it does not play).
  std::optional<TKsValue> ReadLiveValue(std::u16string_view property) override;
  bool WriteLiveValue(std::u16string_view property, const TKsValue& value) override;

  // Gives the player a file (a stored name, relative to the project folder when it starts with
  // a backslash); an empty name closes it. A file that cannot be opened leaves Error set.
  void SetFilename(std::u16string_view name);
  // Plays when a file is open and there was no error.
  void Play();
  void DoctPlay();
  void DoctPause();
  // Stops, rewinds, and ends the repeating.
  void DoctStop();
  // To the start, to the end, a tenth of the length back and forward.
  void DoctPrev();
  void DoctNext();
  void DoctFirst();
  void DoctLast();
  void Close();
  // The timer's work, which tests step: the track follows the position, a stopped player offers
  // only play, and a repeating one that ended (not by the stop button) plays again.
  void Tick();

  // What the buttons, the track bar and the player say.
  void ClickButton(TButton button);
  void MoveTrackBar(int position);
  const std::u16string& Filename() const { return filename_; }
  bool Error() const { return error_; }
  TButton LastButton() const { return lastButton_; }
  TMode Mode() const;
  bool TimerActive() const { return timer_.isActive(); }
  // The length in milliseconds once the player knows it, else 0.
  std::int64_t Length() const;
  std::int64_t Position() const;
  QSlider* TrackBar() const { return track_; }
  QWidget* ControlBar() const { return bar_; }
  QToolButton* Button(TButton button) const { return buttons_[button]; }
  // The client area and the last video frame painted into it.
  QRect ClientArea() const;
  const QImage& VideoFrame() const { return frame_; }
  // The player, or null before a file was set (or without the media module).
  IMediaPlayback* Player() const { return player_.get(); }
  // Why nothing can play (the media module is missing), else empty.
  const QString& Missing() const { return missing_; }

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  TKsMediaPlayerProps& Props() const { return PropsAs<TKsMediaPlayerProps>(); }
  // False when the media module cannot be loaded.
  bool MakePlayer();
  void LayoutBar();
  void EnableButtons(bool play, bool pause, bool stop);
  void Failed();
  // The track bar follows the player without taking it as a move by hand.
  void ShowPosition();
  void TakeLength(std::int64_t length);
  void TakeFrame(const QImage& frame);

  QWidget* bar_;
  QToolButton* buttons_[3];
  QSlider* track_;
  QTimer timer_;
  std::unique_ptr<IMediaPlayback> player_;
  QImage frame_;
  QString missing_;
  std::u16string filename_;
  // The record's media file as last seen, so that a changed record sets the new file.
  std::u16string appliedMediaFile_;
  bool prepared_ = false;
  bool error_ = true;
  // A position chosen on the track bar: the player is paused there but counts as stopped.
  bool parked_ = false;
  bool movingTrack_ = false;
  TButton lastButton_ = mbStop;
};

}  // namespace ks
