/*
 * Plays one media file through a player from the media module and keeps the button bar, the track
 * bar and the painted video in step with it. SetFilename handles every file change (Prepare at run
 * start, a changed record, a [FileName] write, Close): it makes the player on first need, resets
 * the error and the buttons, and starts the one-second timer in run mode. The player's callbacks
 * feed TakeLength, ShowPosition, Failed, TakeFrame and Tick, and the timer's Tick also drives the
 * repeat. parked_ makes a player paused from the track bar count as stopped, and movingTrack_
 * keeps track moves made by code from seeking the player.
 */
#include "objects/MediaPlayerControl.h"

#include <QApplication>
#include <QFileInfo>
#include <QPainter>
#include <QSlider>
#include <QStyle>
#include <QToolButton>
#include <algorithm>
#include <limits>

#include "core/platform/ProjectPaths.h"

namespace ks {
namespace {

// The bar's buttons: 28 x 20 each from (0, 1); the track bar starts at 86.
constexpr int kButtonWidth = 28;
constexpr int kButtonHeight = 20;
constexpr int kTrackLeft = 86;
// The platform timer's default interval.
constexpr int kTimerMs = 1000;

// Milliseconds are clamped to the slider's int range; a negative value gives 0.
int TrackValue(std::int64_t ms) {
  return static_cast<int>(std::clamp<std::int64_t>(ms, 0, std::numeric_limits<int>::max()));
}

}  // namespace

TKsMediaPlayer::TKsMediaPlayer(TKsObject& object, const TViewContext& context, QWidget* parent)
    : QFrame(parent), TKsControl(object, context), bar_(new QWidget(this)),
      track_(new QSlider(Qt::Horizontal, bar_)) {
  setAutoFillBackground(true);
  // The frame itself is painted black behind the video.
  QPalette black = palette();
  black.setColor(QPalette::Window, Qt::black);
  setPalette(black);

  // The bar keeps its clicks: they are not the object's.
  bar_->setAttribute(Qt::WA_NoMousePropagation);
  bar_->setAutoFillBackground(true);
  QPalette face = QApplication::palette();
  // The bar takes the application's palette with the button face as its background, not the black
  // of the frame.
  face.setColor(QPalette::Window, face.color(QPalette::Button));
  bar_->setPalette(face);

  // The icons are in TButton order, so buttons_ is indexed by mbPlay, mbPause and mbStop.
  const QStyle::StandardPixmap icons[] = {QStyle::SP_MediaPlay, QStyle::SP_MediaPause,
                                          QStyle::SP_MediaStop};
  for (int i = 0; i < 3; ++i) {
    auto* button = new QToolButton(bar_);
    button->setIcon(style()->standardIcon(icons[i]));
    button->setGeometry(i * kButtonWidth, 1, kButtonWidth, kButtonHeight);
    button->setFocusPolicy(Qt::NoFocus);
    // Every button starts disabled; SetFilename enables play once a file opens.
    button->setEnabled(false);
    const auto which = static_cast<TButton>(i);
    connect(button, &QToolButton::clicked, this, [this, which] { ClickButton(which); });
    buttons_[i] = button;
  }
  track_->setFocusPolicy(Qt::NoFocus);
  track_->setTickPosition(QSlider::NoTicks);
  track_->setEnabled(false);
  // The range stays empty until TakeLength sets the length.
  track_->setRange(0, 0);
  connect(track_, &QSlider::valueChanged, this, [this](int value) {
    // Only a move by hand seeks; changes made while movingTrack_ is set are ignored.
    if (!movingTrack_) MoveTrackBar(value);
  });

  timer_.setInterval(kTimerMs);
  connect(&timer_, &QTimer::timeout, this, [this] { Tick(); });
}

TKsMediaPlayer::~TKsMediaPlayer() = default;

void TKsMediaPlayer::ApplyProperties() {
  const TKsMediaPlayerProps& p = Props();
  // The single window border is the sunken two-pixel edge.
  setFrameStyle(p.Border ? QFrame::WinPanel | QFrame::Sunken : QFrame::NoFrame);
  bar_->setVisible(p.ControlBar);
  LayoutBar();
  // A media file set by an action on the record once the form runs is opened as by [FileName].
  if (prepared_ && p.MediaFile != appliedMediaFile_) {
    appliedMediaFile_ = p.MediaFile;
    SetFilename(p.MediaFile);
  }
  update();
}

void TKsMediaPlayer::Prepare(int phase) {
  // Only phase 0 in run mode opens the file; every other phase, and design mode, does nothing.
  if (phase != 0 || !Context().Running) return;
  prepared_ = true;
  const TKsMediaPlayerProps& p = Props();
  appliedMediaFile_ = p.MediaFile;
  // An empty name leaves the player unmade, so the module is not loaded and error_ stays set.
  if (p.MediaFile.empty()) return;
  SetFilename(p.MediaFile);
  if (p.Active) Play();
}

bool TKsMediaPlayer::RunCommand(TCommandType command, std::int32_t operation) {
  if (command != ctMediaPlayer) return false;
  switch (operation) {
    case 0: DoctPlay(); return true;
    case 1: DoctPause(); return true;
    case 2: DoctStop(); return true;
    case 3: Close(); return true;
    // Operations 0 to 3 are handled; any other number leaves the command unhandled.
    default: return false;
  }
}

std::optional<TKsValue> TKsMediaPlayer::ReadLiveValue(std::u16string_view property) {
  if (property != u"[FileName]") return std::nullopt;
  return TKsValue::OfString(filename_);
}

bool TKsMediaPlayer::WriteLiveValue(std::u16string_view property, const TKsValue& value) {
  // Only a string written to [FileName] is taken; anything else returns false.
  if (property != u"[FileName]" || value.Kind != vkString) return false;
  const std::u16string& name = value.String;
  // The record follows, so that a later look at the record does not open the old file again.
  Props().MediaFile = name;
  appliedMediaFile_ = name;
  SetFilename(name);
  return true;
}

bool TKsMediaPlayer::MakePlayer() {
  if (player_) return true;
  // The player is made once. Once the module has been found missing, missing_ stops every later
  // attempt.
  if (!missing_.isEmpty()) return false;
  QString error;
  IMediaFactory* factory = MediaModule(&error);
  if (!factory) {
    // missing_ is also the message paintEvent shows in the client area.
    missing_ = QStringLiteral("Media cannot be played here: the media module is missing (") +
               error + QStringLiteral(").");
    return false;
  }
  // Pictures are requested, so frames arrive at TakeFrame.
  player_.reset(factory->CreatePlayer(true));
  player_->OnFrame([this](const QImage& frame) { TakeFrame(frame); });
  player_->OnDuration([this](std::int64_t length) { TakeLength(length); });
  player_->OnPosition([this] { ShowPosition(); });
  player_->OnFailed([this] { Failed(); });
  // The end is taken at once rather than at the next tick, so a loop has no gap.
  player_->OnEnd([this] { QTimer::singleShot(0, this, [this] { Tick(); }); });
  return true;
}

void TKsMediaPlayer::SetFilename(std::u16string_view name) {
  filename_ = std::u16string(name);
  frame_ = QImage();
  parked_ = false;
  if (player_) player_->Stop();
  track_->setEnabled(false);
  // Every change first drops the old frame, stops the player and disables the controls, so a
  // failure below leaves nothing that can be played.
  EnableButtons(false, false, false);
  if (name.empty()) {
    // An empty source closes the old file, and error_ makes Play, the buttons and Tick ignore the
    // player.
    if (player_) player_->SetSource({});
    error_ = true;
    update();
    return;
  }
  const QString path = QString::fromStdString(ResolveStoredPath(Context().ProjectFolder, name));
  // A file that is not there fails at once, as opening it would.
  if (!QFileInfo(path).isFile() || !MakePlayer()) {
    if (player_) player_->SetSource({});
    error_ = true;
    update();
    return;
  }
  player_->SetSource(path);
  error_ = false;
  track_->setEnabled(true);
  EnableButtons(true, false, false);
  // The length may still be 0 here; OnDuration calls TakeLength again once it is known.
  TakeLength(player_->Duration());
  // The run mode: the timer keeps the track and the repeating going.
  if (Context().Running) timer_.start();
  update();
}

void TKsMediaPlayer::TakeLength(std::int64_t length) {
  const int max = TrackValue(length);
  // movingTrack_ is held around the range and value changes, so valueChanged does not seek the
  // player.
  movingTrack_ = true;
  track_->setRange(0, max);
  // The page step is a tenth of the length and at least 1: a 50000 ms file steps by 5000.
  track_->setPageStep(std::max(1, max / 10));
  track_->setValue(0);
  movingTrack_ = false;
  ShowPosition();
}

void TKsMediaPlayer::Failed() {
  // error_ makes the buttons, the track and Tick ignore the player until SetFilename opens a file
  // again.
  error_ = true;
  if (player_) player_->Stop();
  parked_ = false;
  track_->setEnabled(false);
  EnableButtons(false, false, false);
}

void TKsMediaPlayer::Play() {
  // Nothing happens before a file has opened cleanly; Prepare's Active also goes through this
  // check.
  if (error_ || filename_.empty() || !player_) return;
  parked_ = false;
  player_->Play();
  lastButton_ = mbPlay;
  EnableButtons(false, true, true);
  ShowPosition();
}

void TKsMediaPlayer::DoctPlay() { ClickButton(mbPlay); }
void TKsMediaPlayer::DoctPause() { ClickButton(mbPause); }

void TKsMediaPlayer::DoctStop() {
  // Clearing IsRepeat in the record stops later ends from restarting the file, beyond this one
  // stop.
  Props().IsRepeat = false;
  ClickButton(mbStop);
}

void TKsMediaPlayer::DoctPrev() {
  if (error_ || !player_) return;
  player_->SetPosition(0);
  ShowPosition();
}

void TKsMediaPlayer::DoctNext() {
  if (error_ || !player_) return;
  player_->SetPosition(Length());
  ShowPosition();
}

void TKsMediaPlayer::DoctFirst() {
  if (error_ || !player_) return;
  // The position goes back a tenth of the length (at least 1 ms) and not before 0: at 3000 of
  // 20000 it goes to 1000.
  player_->SetPosition(std::max<std::int64_t>(0, Position() - std::max<std::int64_t>(1, Length() / 10)));
  ShowPosition();
}

void TKsMediaPlayer::DoctLast() {
  if (error_ || !player_) return;
  // The position goes forward a tenth and not past the end: at 19000 of 20000 it goes to 20000.
  player_->SetPosition(std::min(Length(), Position() + std::max<std::int64_t>(1, Length() / 10)));
  ShowPosition();
}

void TKsMediaPlayer::Close() {
  SetFilename({});
  // SetFilename with an empty name sets error_; the timer that SetFilename started is stopped
  // here.
  timer_.stop();
}

void TKsMediaPlayer::ClickButton(TButton button) {
  if (error_ || !player_) return;
  switch (button) {
    case mbPlay:
      Play();
      return;
    case mbPause:
      // Pause holds a playing player and lets a held one go on.
      if (Mode() == TMode::Paused)
        player_->Play();
      else if (Mode() == TMode::Playing)
        player_->Pause();
      lastButton_ = mbPause;
      EnableButtons(false, true, true);
      break;
    case mbStop:
      player_->Stop();
      parked_ = false;
      lastButton_ = mbStop;
      // After stop, only play is offered.
      EnableButtons(true, false, false);
      break;
  }
  ShowPosition();
}

void TKsMediaPlayer::MoveTrackBar(int position) {
  if (error_ || !player_) return;
  // Stopped where the hand put it: held at the position, counted as stopped.
  if (player_->State() == IMediaPlayback::TState::Playing) player_->Pause();
  player_->SetPosition(position);
  parked_ = true;
  lastButton_ = mbStop;
  EnableButtons(true, false, false);
}

void TKsMediaPlayer::Tick() {
  if (error_ || !player_) return;
  ShowPosition();
  // Only a stopped player has more to do; a playing or paused one keeps its buttons.
  if (Mode() != TMode::Stopped) return;
  EnableButtons(true, false, false);
  // The repeat restarts only a file whose end was reached without the stop button or a track-bar
  // move, since both set lastButton_ to mbStop.
  if (Props().IsRepeat && lastButton_ != mbStop) Play();
}

TKsMediaPlayer::TMode TKsMediaPlayer::Mode() const {
  if (!player_) return TMode::Stopped;
  switch (player_->State()) {
    case IMediaPlayback::TState::Playing: return TMode::Playing;
    // A pause made from the track bar counts as stopped.
    case IMediaPlayback::TState::Paused: return parked_ ? TMode::Stopped : TMode::Paused;
    case IMediaPlayback::TState::Stopped: break;
  }
  return TMode::Stopped;
}

std::int64_t TKsMediaPlayer::Length() const {
  // A negative duration from the player reads as 0, and so does any file with an error.
  return player_ && !error_ ? std::max<std::int64_t>(0, player_->Duration()) : 0;
}

std::int64_t TKsMediaPlayer::Position() const {
  return player_ && !error_ ? std::max<std::int64_t>(0, player_->Position()) : 0;
}

void TKsMediaPlayer::ShowPosition() {
  movingTrack_ = true;
  track_->setValue(TrackValue(Position()));
  movingTrack_ = false;
}

void TKsMediaPlayer::EnableButtons(bool play, bool pause, bool stop) {
  buttons_[mbPlay]->setEnabled(play);
  buttons_[mbPause]->setEnabled(pause);
  buttons_[mbStop]->setEnabled(stop);
}

void TKsMediaPlayer::TakeFrame(const QImage& frame) {
  frame_ = frame;
  update(ClientArea());
}

QRect TKsMediaPlayer::ClientArea() const {
  QRect area = contentsRect();
  // A visible bar takes the bottom of the client area; the area ends one pixel above it.
  if (!bar_->isHidden()) area.setBottom(bar_->geometry().top() - 1);
  return area;
}

void TKsMediaPlayer::LayoutBar() {
  // The bar is as high as the track bar and a pixel above and below it.
  const int trackHeight = std::max(kButtonHeight, track_->sizeHint().height());
  const QRect inner = contentsRect();
  bar_->setGeometry(inner.left(), inner.bottom() + 1 - (trackHeight + 2), inner.width(),
                    trackHeight + 2);
  // The track runs from 86 to one pixel before the bar's right edge, and its width is never
  // negative.
  track_->setGeometry(kTrackLeft, 1, std::max(0, bar_->width() - kTrackLeft - 1), trackHeight);
}

void TKsMediaPlayer::resizeEvent(QResizeEvent* event) {
  QFrame::resizeEvent(event);
  // The bar is placed again on every resize, so it stays at the bottom of the frame.
  LayoutBar();
}

void TKsMediaPlayer::paintEvent(QPaintEvent* event) {
  QFrame::paintEvent(event);
  if (!missing_.isEmpty()) {
    QPainter painter(this);
    painter.setPen(Qt::white);
    // The message replaces the video, in white on the black background, inset 4 pixels on each
    // side.
    painter.drawText(ClientArea().adjusted(4, 4, -4, -4), Qt::AlignCenter | Qt::TextWordWrap,
                     missing_);
    return;
  }
  if (frame_.isNull()) return;
  // The video fills the client area, as the display rectangle did.
  QPainter painter(this);
  painter.setRenderHint(QPainter::SmoothPixmapTransform);
  // The frame is stretched to the whole client area, whatever its aspect ratio.
  painter.drawImage(ClientArea(), frame_);
}

}  // namespace ks
