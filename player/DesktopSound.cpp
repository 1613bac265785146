#include "player/DesktopSound.h"

#include <functional>
#include <memory>
#include <utility>

#include "objects/MediaModule.h"

namespace ks {
namespace {

// A channel's player, from the media module. Without the module the channel stays silent: every
// play request fails. Without an audio device the module's player still plays as far as its
// state goes.
class TMediaSoundPlayer final : public ISoundPlayer {
 public:
  explicit TMediaSoundPlayer(std::function<void()> failed) {
    if (IMediaFactory* factory = MediaModule()) player_.reset(factory->CreatePlayer(false));
    if (!player_) return;
    // A file the layer cannot play silences the channel (the player may still say it plays).
    player_->OnFailed([this, failed = std::move(failed)] {
      player_->Stop();
      failed();
    });
  }
  ~TMediaSoundPlayer() override {
    if (player_) player_->Stop();
  }

  bool Play(const std::u16string& file) override {
    if (!player_) return false;
    player_->SetSource(QString::fromStdU16String(file));
    player_->Play();
    return !player_->HasError();
  }
  bool Replay() override {
    if (!player_) return false;
    player_->SetPosition(0);
    player_->Play();
    return !player_->HasError();
  }
  void Close() override {
    if (!player_) return;
    player_->Stop();
    player_->SetSource({});
  }
  bool Stopped() const override {
    return !player_ || player_->State() == IMediaPlayback::TState::Stopped;
  }
  IMediaPlayback* Player() { return player_.get(); }

 private:
  std::unique_ptr<IMediaPlayback> player_;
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

void TDesktopSound::StopAll() {
  for (int channel = 0; channel < TSoundChannels::kChannelCount; ++channel) StopSound(channel);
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

IMediaPlayback* TDesktopSound::MediaPlayer(int channel) const {
  auto* player = dynamic_cast<TMediaSoundPlayer*>(channels_.Player(channel));
  return player ? player->Player() : nullptr;
}

}  // namespace ks
