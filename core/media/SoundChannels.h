#pragma once
// The two sound channels of a running application, 0 for sound effects and 1 for background
// music, as the actions see them: the file a channel plays, whether its last play request
// succeeded, whether it repeats, and the loop keeper that starts a repeating channel again once
// its player has stopped at the end of the file. The media layer sits behind ISoundPlayer; a
// channel's player is made on the first request that has a file to play, so an application that
// never plays a sound never loads that layer. Channels belong to the application, not to a
// window: music goes on while forms come and go.
#include <array>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace ks {

// One channel's player in the media layer. Calls may throw; the channels swallow what they
// throw, as they swallow every error of the media layer.
class ISoundPlayer {
 public:
  virtual ~ISoundPlayer() = default;
  // Opens the file (a local path) and starts playing it from its start; false when the layer
  // refused at once. Errors found later are reported through TSoundChannels::MediaFailed.
  virtual bool Play(const std::u16string& file) = 0;
  // Plays the open file again from its start (after it stopped at its end).
  virtual bool Replay() = 0;
  // Stops playing and lets go of the file.
  virtual void Close() = 0;
  // Whether the player is stopped: at the end of its file, after Close, after an error.
  virtual bool Stopped() const = 0;
};

class TSoundChannels {
 public:
  static constexpr int kChannelCount = 2;
  // Makes the player of a channel; called at most once per channel.
  using TPlayerMaker = std::function<std::unique_ptr<ISoundPlayer>(int channel)>;

  explicit TSoundChannels(TPlayerMaker makePlayer);
  ~TSoundChannels();
  TSoundChannels(const TSoundChannels&) = delete;
  TSoundChannels& operator=(const TSoundChannels&) = delete;

  // Replaces what the channel plays by `file`. An empty name or a file that does not exist
  // silences the channel. A channel outside 0..1 does nothing.
  void Play(int channel, std::u16string_view file, bool loop);
  // Stops the channel, which then does not repeat.
  void Stop(int channel);
  // The loop keeper's step, once a second: a repeating channel whose last play succeeded and
  // whose player has stopped plays its file again.
  void KeepLooping();
  // The media layer failed on the channel's file after Play had started it: the play request
  // did not succeed after all, and the keeper leaves the channel alone.
  void MediaFailed(int channel);

  bool PlayOK(int channel) const;
  bool Loops(int channel) const;
  // Whether the keeper has something to watch: a repeating channel whose play succeeded.
  bool NeedsKeeper() const;
  // The channel's player; null until the channel first had a file to play.
  ISoundPlayer* Player(int channel) const;

 private:
  struct TChannel {
    std::unique_ptr<ISoundPlayer> Player;
    bool PlayOK = false;
    bool Loop = false;
  };
  static bool Valid(int channel) { return channel >= 0 && channel < kChannelCount; }

  TPlayerMaker makePlayer_;
  std::array<TChannel, kChannelCount> channels_;
};

}  // namespace ks
