#include "player/DesktopSound.h"

#include <QAudioOutput>
#include <QMediaPlayer>
#include <QUrl>
#include <functional>
#include <utility>

namespace ks {
namespace {

// A channel's player. The audio output goes to the system's default device; where there is
// none, the media layer plays into a sink that discards the sound (a player without any output
// would fail at once).
class TMediaSoundPlayer final : public ISoundPlayer {
 public:
  explicit TMediaSoundPlayer(std::function<void()> failed) {
    player_.setAudioOutput(&output_);
    // A file the layer cannot play silences the channel (the player may still say it plays).
    QObject::connect(&player_, &QMediaPlayer::errorOccurred, &player_,
                     [this, failed = std::move(failed)](QMediaPlayer::Error error, const QString&) {
                       if (error == QMediaPlayer::NoError) return;
                       player_.stop();
                       failed();
                     });
  }
  ~TMediaSoundPlayer() override {
    // The channels that hear of failures go away with this player.
    QObject::disconnect(&player_, nullptr, nullptr, nullptr);
    player_.stop();
  }

  bool Play(const std::u16string& file) override {
    player_.setSource(QUrl::fromLocalFile(QString::fromStdU16String(file)));
    player_.play();
    return player_.error() == QMediaPlayer::NoError;
  }
  bool Replay() override {
    player_.setPosition(0);
    player_.play();
    return player_.error() == QMediaPlayer::NoError;
  }
  void Close() override {
    player_.stop();
    player_.setSource(QUrl());
  }
  bool Stopped() const override {
    return player_.playbackState() == QMediaPlayer::StoppedState;
  }
  QMediaPlayer& Player() { return player_; }

 private:
  QAudioOutput output_;
  QMediaPlayer player_;
};

}  // namespace

TDesktopSound::TDesktopSound()
    : channels_([this](int channel) {
        return std::make_unique<TMediaSoundPlayer>([this, channel] { MediaFailed(channel); });
      }) {
  keeper_.setInterval(1000);
  QObject::connect(&keeper_, &QTimer::timeout, &keeper_, [this] { KeepLooping(); });
}

TDesktopSound::~TDesktopSound() = default;

void TDesktopSound::PlaySound(int channel, std::u16string_view file, bool loop) {
  channels_.Play(channel, file, loop);
  UpdateKeeper();
}

void TDesktopSound::StopSound(int channel) {
  channels_.Stop(channel);
  UpdateKeeper();
}

void TDesktopSound::KeepLooping() {
  channels_.KeepLooping();
  UpdateKeeper();
}

void TDesktopSound::MediaFailed(int channel) {
  channels_.MediaFailed(channel);
  UpdateKeeper();
}

void TDesktopSound::UpdateKeeper() {
  const bool needed = channels_.NeedsKeeper();
  if (needed && !keeper_.isActive()) keeper_.start();
  if (!needed && keeper_.isActive()) keeper_.stop();
}

QMediaPlayer* TDesktopSound::MediaPlayer(int channel) const {
  auto* player = dynamic_cast<TMediaSoundPlayer*>(channels_.Player(channel));
  return player ? &player->Player() : nullptr;
}

}  // namespace ks
