#pragma once
// The player's two sound channels on the media module (libks_media.so): one player per channel,
// made on the channel's first file to play (a project that plays no sound never loads the media
// layer), and the loop keeper's timer, which ticks once a second while a channel repeats. Errors
// of the media layer are swallowed: the channel simply does not play. Without an audio device (a
// server, a test machine) the players still play as far as their state goes.
#include <QTimer>

#include "core/media/SoundChannels.h"
#include "objects/MediaModule.h"
#include "player/DesktopServices.h"

namespace ks {

class TDesktopSound final : public ISoundServices {
 public:
  TDesktopSound();
  ~TDesktopSound() override;
  TDesktopSound(const TDesktopSound&) = delete;
  TDesktopSound& operator=(const TDesktopSound&) = delete;

  void PlaySound(int channel, std::u16string_view file, bool loop) override;
  void StopSound(int channel) override;
  // Stops both channels (a preview in the designer ends with its sound).
  void StopAll();

  // The loop keeper's step; its timer calls it every second while a channel repeats.
  void KeepLooping();
  bool KeeperRunning() const { return keeper_.isActive(); }
  const TSoundChannels& Channels() const { return channels_; }
  // The channel's media player; null until the channel first had a file to play.
  IMediaPlayback* MediaPlayer(int channel) const;

 private:
  void MediaFailed(int channel);
  // Runs the keeper's timer exactly while a channel repeats.
  void UpdateKeeper();

  TSoundChannels channels_;
  QTimer keeper_;
};

}  // namespace ks
