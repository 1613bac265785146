// The sound channels over a scripted player: what plays after each request, the loop keeper
// restarting a repeating channel at its end and never after a stop, a missing file silencing
// the channel, errors of the media layer swallowed, and no player made before there is a file.
#include <gtest/gtest.h>

#include <fstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/media/SoundChannels.h"
#include "core/text/Utf.h"
#include "support/TempFolder.h"

namespace ks {
namespace {

// What a channel's player was asked, as lines ("play a.wav", "replay", "close"); `ended` makes it
// report the end of its file.
struct TScriptedPlayer final : ISoundPlayer {
  std::vector<std::string>* log;
  bool playing = false;
  bool refuse = false;
  bool throwOnPlay = false;
  explicit TScriptedPlayer(std::vector<std::string>* l) : log(l) {}
  bool Play(const std::u16string& file) override {
    if (throwOnPlay) throw std::runtime_error("media layer");
    log->push_back("play " + std::filesystem::path(ToUtf8(file)).filename().string());
    playing = !refuse;
    return !refuse;
  }
  bool Replay() override {
    log->push_back("replay");
    playing = true;
    return true;
  }
  void Close() override {
    log->push_back("close");
    playing = false;
  }
  bool Stopped() const override { return !playing; }
};

class SoundChannelsTest : public ::testing::Test {
 protected:
  SoundChannelsTest() : temp("ks_sound") {
    for (const char* name : {"a.wav", "b.ogg"}) std::ofstream(temp.Path(name)) << "sound";
  }
  std::u16string File(const char* name) const { return FromUtf8(temp.Path(name)); }
  TScriptedPlayer& Scripted(int channel) {
    return *static_cast<TScriptedPlayer*>(channels.Player(channel));
  }

  test::TempFolder temp;
  std::vector<std::string> log[2];
  std::vector<int> made;
  TSoundChannels channels{[this](int channel) {
    made.push_back(channel);
    return std::make_unique<TScriptedPlayer>(&log[channel]);
  }};
};

TEST_F(SoundChannelsTest, TheKeeperRestartsALoopingChannelAtItsEndButNotAfterAStop) {
  channels.Play(1, File("a.wav"), true);
  EXPECT_TRUE(channels.PlayOK(1));
  EXPECT_TRUE(channels.NeedsKeeper());
  channels.KeepLooping();  // still playing: nothing to do
  Scripted(1).playing = false;  // the file has ended
  channels.KeepLooping();
  EXPECT_TRUE(Scripted(1).playing);
  channels.Stop(1);
  EXPECT_FALSE(channels.Loops(1));
  EXPECT_FALSE(channels.NeedsKeeper());
  channels.KeepLooping();
  channels.KeepLooping();
  EXPECT_EQ(log[1], (std::vector<std::string>{"play a.wav", "replay", "close"}));
  EXPECT_TRUE(log[0].empty());
}

TEST_F(SoundChannelsTest, AChannelThatDoesNotLoopIsLeftStoppedAtItsEnd) {
  channels.Play(0, File("a.wav"), false);
  EXPECT_FALSE(channels.NeedsKeeper());
  Scripted(0).playing = false;
  channels.KeepLooping();
  EXPECT_EQ(log[0], (std::vector<std::string>{"play a.wav"}));
}

TEST_F(SoundChannelsTest, AMissingFileSilencesTheChannelAndItDoesNotRestart) {
  channels.Play(1, File("a.wav"), true);
  channels.Play(1, File("missing.wav"), true);
  EXPECT_FALSE(channels.PlayOK(1));
  EXPECT_TRUE(Scripted(1).Stopped());
  channels.KeepLooping();
  channels.Play(1, u"", true);
  channels.Play(1, FromUtf8(temp.Dir().string()), true);  // a folder is no sound file
  EXPECT_EQ(log[1], (std::vector<std::string>{"play a.wav", "close", "close", "close"}));
}

TEST_F(SoundChannelsTest, SoundAndMusicPlayTogetherAndANewRequestReplacesAChannelsFile) {
  channels.Play(0, File("a.wav"), false);
  channels.Play(1, File("b.ogg"), true);
  channels.Play(0, File("b.ogg"), false);
  EXPECT_EQ(log[0], (std::vector<std::string>{"play a.wav", "close", "play b.ogg"}));
  EXPECT_EQ(log[1], (std::vector<std::string>{"play b.ogg"}));
  EXPECT_TRUE(channels.PlayOK(0) && channels.PlayOK(1));
  EXPECT_EQ(made, (std::vector<int>{0, 1}));
}

TEST_F(SoundChannelsTest, NoPlayerIsMadeUntilAChannelHasAFileToPlay) {
  channels.Stop(0);
  channels.Play(0, File("missing.wav"), false);
  channels.Play(1, u"", true);
  channels.Play(2, File("a.wav"), false);  // no such channel
  channels.Play(-1, File("a.wav"), false);
  channels.Stop(7);
  channels.KeepLooping();
  EXPECT_TRUE(made.empty());
  EXPECT_EQ(channels.Player(0), nullptr);
  EXPECT_FALSE(channels.PlayOK(2));
}

TEST_F(SoundChannelsTest, ErrorsOfTheMediaLayerLeaveThePlayRequestFailedAndNothingRestarts) {
  channels.Play(1, File("a.wav"), true);
  Scripted(1).refuse = true;
  channels.Play(1, File("b.ogg"), true);
  EXPECT_FALSE(channels.PlayOK(1));
  Scripted(1).refuse = false;
  Scripted(1).throwOnPlay = true;
  channels.Play(1, File("a.wav"), true);  // swallowed
  EXPECT_FALSE(channels.PlayOK(1));
  Scripted(1).throwOnPlay = false;
  // A failure the layer reports after playing started.
  channels.Play(1, File("a.wav"), true);
  channels.MediaFailed(1);
  Scripted(1).playing = false;
  channels.KeepLooping();
  EXPECT_FALSE(channels.NeedsKeeper());
  EXPECT_EQ(log[1].back(), "play a.wav");
  // A maker that fails leaves the channel silent, and the next request asks again.
  TSoundChannels failing([](int) -> std::unique_ptr<ISoundPlayer> { throw std::bad_alloc(); });
  failing.Play(0, File("a.wav"), false);
  EXPECT_FALSE(failing.PlayOK(0));
  EXPECT_EQ(failing.Player(0), nullptr);
}

}  // namespace
}  // namespace ks
