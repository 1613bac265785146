// The sound channels on the real media layer, with a WAV file the test writes: the loop keeper
// (stepped by hand, never waited for) starts a looping channel again after its end and not after
// a stop; a missing file silences the channel; a file the layer cannot play is swallowed; music
// goes on while forms come and go. These run where there is no audio device (offscreen, CI): the
// channels must still play as far as their state goes, and no wait is longer than a few seconds.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <fstream>
#include <string>

#include "player/DesktopSound.h"
#include "player/PlayerProject.h"
#include "support/TempFolder.h"
#include "support/WaveFile.h"

namespace ks {
namespace {

using test::RunUntil;

// The longest wait for the media layer: a quarter-second file ends well within it, also on a
// busy machine.
constexpr int kWaitMs = 5000;

std::u16string U16(const std::string& s) { return QString::fromStdString(s).toStdU16String(); }

bool Stopped(const IMediaPlayback* player) {
  return player->State() == IMediaPlayback::TState::Stopped;
}
bool Playing(const IMediaPlayback* player) {
  return player->State() == IMediaPlayback::TState::Playing;
}

class DesktopSoundTest : public ::testing::Test {
 protected:
  DesktopSoundTest() : temp("ks_sound") {
    test::EnsureQtApp();
    test::WriteTone(tone, 0.25);
  }
  test::TempFolder temp;
  const std::string tone = temp.Path("tone.wav");
};

TEST_F(DesktopSoundTest, TheKeeperPlaysALoopingChannelAgainAfterItsEndAndNotAfterAStop) {
  TDesktopSound sound;
  EXPECT_EQ(sound.MediaPlayer(1), nullptr);  // nothing of the media layer before a sound
  EXPECT_FALSE(sound.KeeperRunning());
  sound.PlaySound(1, U16(tone), true);
  IMediaPlayback* player = sound.MediaPlayer(1);
  ASSERT_NE(player, nullptr);
  EXPECT_EQ(sound.MediaPlayer(0), nullptr);
  EXPECT_TRUE(sound.Channels().PlayOK(1));
  EXPECT_TRUE(sound.KeeperRunning());

  ASSERT_TRUE(RunUntil([&] { return player->AtEnd(); }, kWaitMs));
  EXPECT_TRUE(Stopped(player));
  EXPECT_TRUE(sound.Channels().PlayOK(1));
  sound.KeepLooping();
  EXPECT_TRUE(Playing(player));
  // It plays the whole file again, from its start.
  ASSERT_TRUE(RunUntil([&] { return player->AtEnd(); }, kWaitMs));

  sound.KeepLooping();
  sound.StopSound(1);
  EXPECT_TRUE(Stopped(player));
  EXPECT_FALSE(sound.KeeperRunning());
  sound.KeepLooping();
  EXPECT_TRUE(Stopped(player));
}

TEST_F(DesktopSoundTest, AMissingFileSilencesTheChannel) {
  TDesktopSound sound;
  sound.PlaySound(0, U16(tone), true);
  IMediaPlayback* player = sound.MediaPlayer(0);
  ASSERT_NE(player, nullptr);
  EXPECT_TRUE(Playing(player));
  sound.PlaySound(0, U16(temp.Path("missing.wav")), true);
  EXPECT_TRUE(Stopped(player));
  EXPECT_TRUE(player->Source().isEmpty());
  EXPECT_FALSE(sound.Channels().PlayOK(0));
  EXPECT_FALSE(sound.KeeperRunning());
  sound.KeepLooping();
  EXPECT_TRUE(Stopped(player));
}

TEST_F(DesktopSoundTest, AFileTheMediaLayerCannotPlayIsSwallowedAndNotRetried) {
  const std::string broken = temp.Path("broken.wav");
  std::ofstream(broken) << "RIFF, but no sound in it";
  TDesktopSound sound;
  sound.PlaySound(1, U16(broken), true);
  IMediaPlayback* player = sound.MediaPlayer(1);
  ASSERT_NE(player, nullptr);
  ASSERT_TRUE(RunUntil([&] { return !sound.Channels().PlayOK(1); }, kWaitMs));
  EXPECT_FALSE(sound.KeeperRunning());
  sound.KeepLooping();
  EXPECT_TRUE(Stopped(player));
  // The channel still plays what it is given next.
  sound.PlaySound(1, U16(tone), false);
  EXPECT_TRUE(sound.Channels().PlayOK(1));
  EXPECT_TRUE(Playing(player));
}

class SoundAcrossFormsTest : public test::PlayerTest {};

TEST_F(SoundAcrossFormsTest, MusicStartedByOneFormGoesOnWhenItCloses) {
  test::TempFolder temp("ks_sound");
  const std::string music = temp.Path("music.wav");
  test::WriteTone(music, 2.0);
  const int first = AddForm(u"First", [&](TFormRecord& f) {
    TKsAction& play = f.OnShowActions.Add(ctPlayBackMusic);
    play.Param1 = U16(music);
    play.OptionBool = true;
  });
  const int second = AddForm(u"Second");
  TKestrelForm* window = Host().ShowProjectForm(first, smNormal, false, nullptr, 0);
  ASSERT_NE(window, nullptr);
  ASSERT_TRUE(RunUntil([&] { return Host().Sound().Channels().PlayOK(1); }, kWaitMs));
  Host().ShowProjectForm(second, smNormal, false, nullptr, 0);
  window->close();
  test::Settle();
  const IMediaPlayback* player = Host().Sound().MediaPlayer(1);
  ASSERT_NE(player, nullptr);
  EXPECT_TRUE(Playing(player));
  EXPECT_TRUE(Host().Sound().KeeperRunning());
  EXPECT_EQ(Host().Sound().MediaPlayer(0), nullptr);
}

}  // namespace
}  // namespace ks
