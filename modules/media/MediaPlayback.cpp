// libks_media.so: sound and video on Qt Multimedia, loaded only by programs that play a sound or
// hold a media player with a file (the media layer takes as long to load as the rest of the
// player).
#include <QAudioDevice>
#include <QAudioOutput>
#include <QMediaPlayer>
#include <QUrl>
#include <QVideoFrame>
#include <QVideoSink>
#include <memory>
#include <utility>

#include "objects/MediaModule.h"

namespace ks {
namespace {

class TMediaPlayback final : public IMediaPlayback {
 public:
  explicit TMediaPlayback(bool pictures) {
    if (pictures) {
      sink_ = std::make_unique<QVideoSink>();
      player_.setVideoSink(sink_.get());
      QObject::connect(sink_.get(), &QVideoSink::videoFrameChanged, sink_.get(),
                       [this](const QVideoFrame& frame) {
                         // An empty frame (the end of a stream) keeps the last picture.
                         if (frame.isValid() && frame_) frame_(frame.toImage());
                       });
    }
    // Without an audio device the media layer plays into an output that discards the sound (a
    // player of sound with no output at all would fail at once).
    player_.setAudioOutput(&output_);
    QObject::connect(&player_, &QMediaPlayer::durationChanged, &player_, [this](qint64 length) {
      if (duration_) duration_(length);
    });
    QObject::connect(&player_, &QMediaPlayer::positionChanged, &player_, [this] {
      if (position_) position_();
    });
    QObject::connect(&player_, &QMediaPlayer::errorOccurred, &player_,
                     [this](QMediaPlayer::Error error, const QString&) {
                       if (error != QMediaPlayer::NoError && failed_) failed_();
                     });
    QObject::connect(&player_, &QMediaPlayer::mediaStatusChanged, &player_,
                     [this](QMediaPlayer::MediaStatus status) {
                       if (status == QMediaPlayer::InvalidMedia && failed_) failed_();
                       if (status == QMediaPlayer::EndOfMedia && end_) end_();
                     });
  }
  ~TMediaPlayback() override {
    // Nothing is heard of the player once its owner lets it go.
    QObject::disconnect(&player_, nullptr, nullptr, nullptr);
    if (sink_) QObject::disconnect(sink_.get(), nullptr, nullptr, nullptr);
    player_.stop();
  }

  void SetSource(const QString& path) override {
    player_.setSource(path.isEmpty() ? QUrl() : QUrl::fromLocalFile(path));
  }
  QString Source() const override { return player_.source().toLocalFile(); }
  void Play() override { player_.play(); }
  void Pause() override { player_.pause(); }
  void Stop() override { player_.stop(); }
  TState State() const override {
    switch (player_.playbackState()) {
      case QMediaPlayer::PlayingState: return TState::Playing;
      case QMediaPlayer::PausedState: return TState::Paused;
      default: return TState::Stopped;
    }
  }
  bool AtEnd() const override { return player_.mediaStatus() == QMediaPlayer::EndOfMedia; }
  bool HasError() const override { return player_.error() != QMediaPlayer::NoError; }
  std::int64_t Duration() const override { return player_.duration(); }
  std::int64_t Position() const override { return player_.position(); }
  void SetPosition(std::int64_t ms) override { player_.setPosition(ms); }

  void OnDuration(std::function<void(std::int64_t)> handler) override {
    duration_ = std::move(handler);
  }
  void OnPosition(std::function<void()> handler) override { position_ = std::move(handler); }
  void OnFailed(std::function<void()> handler) override { failed_ = std::move(handler); }
  void OnEnd(std::function<void()> handler) override { end_ = std::move(handler); }
  void OnFrame(std::function<void(const QImage&)> handler) override {
    frame_ = std::move(handler);
  }

 private:
  // The player is made after its sink and output and goes before them.
  std::unique_ptr<QVideoSink> sink_;
  QAudioOutput output_;
  QMediaPlayer player_;
  std::function<void(std::int64_t)> duration_;
  std::function<void()> position_;
  std::function<void()> failed_;
  std::function<void()> end_;
  std::function<void(const QImage&)> frame_;
};

class TMediaFactory final : public IMediaFactory {
 public:
  IMediaPlayback* CreatePlayer(bool pictures) override { return new TMediaPlayback(pictures); }
};

}  // namespace
}  // namespace ks

extern "C" __attribute__((visibility("default"))) void* KsModuleEntry() {
  static ks::TMediaFactory factory;
  return static_cast<ks::IMediaFactory*>(&factory);
}
