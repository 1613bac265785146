// The MediaPlayer object with a real clip (tests/data/media/clip.ogv: one second of a moving
// ball, 64 x 48 Theora at 10 frames a second, with a Vorbis tone): the length sizes the track
// bar, the buttons and the track follow the rules, a repeating player plays again after the end
// unless stopped, the action commands and [FileName] reach it, and nothing plays while
// designing. The machine may have no audio device; the player must work all the same.
//
// The clip was made with GStreamer's tools:
//   gst-launch-1.0 videotestsrc num-buffers=10 pattern=ball
//     ! video/x-raw,width=64,height=48,framerate=10/1 ! theoraenc ! queue ! oggmux name=m
//     ! filesink location=clip.ogv
//     audiotestsrc num-buffers=10 samplesperbuffer=4410 volume=0.1
//     ! audio/x-raw,rate=44100,channels=1 ! audioconvert ! vorbisenc ! queue ! m.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QSlider>
#include <QTemporaryDir>
#include <QThread>
#include <QToolButton>
#include <functional>

#include "core/objects/kinds/MediaKinds.h"
#include "objects/MediaPlayerControl.h"
#include "tests/objects/ViewFixture.h"

namespace ks {
namespace {

using test::ViewForm;
using TButton = TKsMediaPlayer::TButton;
using TMode = TKsMediaPlayer::TMode;

// The tests' data folder: KS_TEST_DATA as CTest sets it, else (a test program run by hand or by
// the sanitizer script) the repository's tests/data above the working folder or the program.
std::string DataFolder() {
  if (qEnvironmentVariableIsSet("KS_TEST_DATA"))
    return qEnvironmentVariable("KS_TEST_DATA").toStdString();
  for (const QString& start :
       {QDir::currentPath(), QFileInfo(QStringLiteral("/proc/self/exe")).canonicalPath()}) {
    for (QDir dir(start);; ) {
      if (dir.exists(QStringLiteral("tests/data/media"))) return dir.filePath("tests/data").toStdString();
      if (!dir.cdUp()) break;
    }
  }
  return {};
}

// Runs the event loop until `done` holds or 10 seconds passed; whether it holds.
bool WaitFor(const std::function<bool()>& done) {
  QElapsedTimer clock;
  clock.start();
  while (!done()) {
    if (clock.elapsed() > 10000) return false;
    QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    QThread::msleep(5);
  }
  return true;
}

// With KS_SCREENSHOT_DIR set, the picture of `view` is saved there to be looked at.
void SaveShot(QWidget& view, const char* name) {
  if (qEnvironmentVariableIsEmpty("KS_SCREENSHOT_DIR")) return;
  view.grab().save(qEnvironmentVariable("KS_SCREENSHOT_DIR") + "/" + name);
}

// "PSS": which of play, pause and stop are enabled, upper case for enabled.
std::string Buttons(const TKsMediaPlayer& view) {
  std::string s;
  const char names[] = {'p', 'a', 's'};
  for (int i = 0; i < 3; ++i) {
    const bool on = view.Button(static_cast<TButton>(i))->isEnabled();
    s += on ? static_cast<char>(names[i] - 'a' + 'A') : names[i];
  }
  return s;
}

struct MediaForm {
  explicit MediaForm(bool running, std::u16string file = u"\\media\\clip.ogv", bool active = false)
      : form(running) {
    form.Context.ProjectFolder = DataFolder();
    object = &form.Add(otMediaPlayer, u"Media1", {0, 0, 289, 193});
    auto& p = ViewForm::PropsOf<TKsMediaPlayerProps>(*object);
    p.MediaFile = std::move(file);
    p.Active = active;
    EXPECT_TRUE(form.Build());
    form.Window->show();
  }
  TKsMediaPlayer& View() const { return ViewForm::ViewOf<TKsMediaPlayer>(*object); }
  TKsMediaPlayerProps& Props() const { return ViewForm::PropsOf<TKsMediaPlayerProps>(*object); }
  // The form was shown: the file is set and plays when Active. Waits for the length.
  void Shown() {
    View().Prepare(1);
    View().Prepare(0);
  }
  bool Loaded() const {
    return WaitFor([this] { return View().Length() > 0; });
  }

  ViewForm form;
  TKsObject* object = nullptr;
};

TEST(MediaPlayer, WhileDesigningNothingPlaysAndTheBarShows) {
  MediaForm media(false, u"\\media\\clip.ogv", true);
  TKsMediaPlayer& view = media.View();
  media.Shown();  // the designer never prepares; even so nothing may start
  EXPECT_EQ(view.Player(), nullptr);
  EXPECT_TRUE(view.Error());
  EXPECT_EQ(Buttons(view), "pas");
  EXPECT_FALSE(view.TrackBar()->isEnabled());
  // The bar sits at the bottom inside the border; the track bar from 86 to one pixel before its
  // end; the client area above it is black and empty.
  const QRect bar = view.ControlBar()->geometry();
  EXPECT_EQ(bar.bottom(), view.contentsRect().bottom());
  EXPECT_EQ(bar.height(), view.TrackBar()->height() + 2);
  EXPECT_EQ(view.TrackBar()->geometry().left(), 86);
  EXPECT_EQ(view.TrackBar()->geometry().right(), bar.width() - 2);
  const QImage shot = view.grab().toImage();
  EXPECT_EQ(shot.pixelColor(view.ClientArea().center()), QColor(Qt::black));
  SaveShot(view, "media-player-designing.png");

  // Without the bar the client area reaches the border.
  media.Props().ControlBar = false;
  view.ApplyProperties();
  EXPECT_EQ(view.ClientArea(), view.contentsRect());
}

TEST(MediaPlayer, OpensTheFileAfterTheFormIsShownAndSizesTheTrackByItsLength) {
  MediaForm media(true, u"\\media\\clip.ogv", true);
  TKsMediaPlayer& view = media.View();
  EXPECT_EQ(view.Player(), nullptr);  // nothing of the media library before the form shows
  media.Shown();
  ASSERT_TRUE(media.Loaded());
  EXPECT_FALSE(view.Error());
  EXPECT_TRUE(view.TimerActive());
  EXPECT_NEAR(view.Length(), 1000, 150);
  EXPECT_EQ(view.TrackBar()->maximum(), view.Length());
  EXPECT_EQ(view.TrackBar()->pageStep(), view.Length() / 10);
  EXPECT_TRUE(view.TrackBar()->isEnabled());
  // Active: it plays, with pause and stop offered, and its pictures reach the client area.
  EXPECT_EQ(view.LastButton(), TKsMediaPlayer::mbPlay);
  EXPECT_EQ(Buttons(view), "pAS");
  ASSERT_TRUE(WaitFor([&] { return !view.VideoFrame().isNull(); }));
  EXPECT_EQ(view.VideoFrame().size(), QSize(64, 48));
  ASSERT_TRUE(WaitFor([&] { return view.TrackBar()->value() > 300; }));
  // The ball of the picture shows in the client area.
  const QImage shot = view.grab(view.ClientArea()).toImage();
  bool lit = false;
  for (int y = 0; y < shot.height() && !lit; y += 2)
    for (int x = 0; x < shot.width() && !lit; x += 2) lit = shot.pixelColor(x, y).lightness() > 200;
  EXPECT_TRUE(lit);
  SaveShot(view, "media-player-playing.png");
}

TEST(MediaPlayer, AFileThatCannotOpenLeavesThePlayerSilent) {
  const std::u16string bad[] = {u"\\media\\missing.ogv", u"\\media"};
  for (const std::u16string& file : bad) {
    MediaForm media(true, file, true);
    TKsMediaPlayer& view = media.View();
    media.Shown();
    EXPECT_TRUE(view.Error());
    EXPECT_EQ(view.Mode(), TMode::Stopped);
    EXPECT_EQ(Buttons(view), "pas");
    EXPECT_FALSE(view.TrackBar()->isEnabled());
    view.DoctPlay();
    EXPECT_EQ(view.Mode(), TMode::Stopped);
    EXPECT_EQ(view.ReadLiveValue(u"[FileName]")->String, file);
  }
  // Bytes that are no media: the player says so a little later.
  QTemporaryDir dir;
  QFile junk(dir.filePath(QStringLiteral("junk.ogv")));
  ASSERT_TRUE(junk.open(QIODevice::WriteOnly));
  junk.write(QByteArray(4096, 'x'));
  junk.close();
  MediaForm media(true, junk.fileName().toStdU16String(), true);
  media.Shown();
  EXPECT_TRUE(WaitFor([&] { return media.View().Error(); }));
  EXPECT_EQ(Buttons(media.View()), "pas");
}

TEST(MediaPlayer, ButtonsAndTheTrackBarFollowTheRules) {
  MediaForm media(true);
  TKsMediaPlayer& view = media.View();
  media.Shown();
  ASSERT_TRUE(media.Loaded());
  // Not Active: opened and stopped, only play offered.
  EXPECT_EQ(view.Mode(), TMode::Stopped);
  EXPECT_EQ(Buttons(view), "Pas");
  EXPECT_EQ(view.LastButton(), TKsMediaPlayer::mbStop);

  struct Step {
    const char* what;
    std::function<void()> act;
    TMode mode;
    TButton last;
    const char* buttons;
  } steps[] = {
      {"play", [&] { view.ClickButton(TKsMediaPlayer::mbPlay); }, TMode::Playing,
       TKsMediaPlayer::mbPlay, "pAS"},
      {"pause holds", [&] { view.ClickButton(TKsMediaPlayer::mbPause); }, TMode::Paused,
       TKsMediaPlayer::mbPause, "pAS"},
      {"pause again goes on", [&] { view.ClickButton(TKsMediaPlayer::mbPause); }, TMode::Playing,
       TKsMediaPlayer::mbPause, "pAS"},
      {"stop", [&] { view.ClickButton(TKsMediaPlayer::mbStop); }, TMode::Stopped,
       TKsMediaPlayer::mbStop, "Pas"},
      {"play again", [&] { view.ClickButton(TKsMediaPlayer::mbPlay); }, TMode::Playing,
       TKsMediaPlayer::mbPlay, "pAS"},
      // A move by hand: the player goes there and stops; a tick keeps it so.
      {"track moved", [&] { view.TrackBar()->setValue(view.Length() / 2); }, TMode::Stopped,
       TKsMediaPlayer::mbStop, "Pas"},
      {"tick", [&] { view.Tick(); }, TMode::Stopped, TKsMediaPlayer::mbStop, "Pas"},
  };
  for (const Step& step : steps) {
    SCOPED_TRACE(step.what);
    step.act();
    EXPECT_EQ(view.Mode(), step.mode);
    EXPECT_EQ(view.LastButton(), step.last);
    EXPECT_EQ(Buttons(view), step.buttons);
  }
  EXPECT_NEAR(view.Position(), view.Length() / 2, 100);
  // The track follows the player without being taken for a move by hand.
  view.ClickButton(TKsMediaPlayer::mbPlay);
  ASSERT_TRUE(WaitFor([&] { return view.Position() > view.Length() / 2 + 100; }));
  view.Tick();
  // The clip plays on between the tick and the reading (a slow run reads a millisecond later).
  EXPECT_NEAR(view.TrackBar()->value(), view.Position(), 50);
  EXPECT_EQ(view.Mode(), TMode::Playing);
}

TEST(MediaPlayer, ARepeatingPlayerPlaysAgainAfterTheEndUnlessStopped) {
  struct Case {
    const char* what;
    bool repeat;
    bool playsAgain;
  } cases[] = {
      {"repeat", true, true},
      {"no repeat", false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    MediaForm media(true, u"\\media\\clip.ogv", true);
    media.Props().IsRepeat = c.repeat;
    TKsMediaPlayer& view = media.View();
    media.Shown();
    ASSERT_TRUE(media.Loaded());
    ASSERT_EQ(view.Mode(), TMode::Playing);
    // Played to its end (one second); a repeating player starts over, another stops and
    // offers play.
    ASSERT_TRUE(WaitFor([&] { return view.Position() > view.Length() - 150; }));
    ASSERT_TRUE(WaitFor([&] {
      view.Tick();
      return c.playsAgain ? view.Mode() == TMode::Playing && view.Position() < view.Length() / 2
                          : view.Mode() == TMode::Stopped;
    }));
    EXPECT_EQ(Buttons(view), c.playsAgain ? "pAS" : "Pas");
  }

  // Stopped by the user it stays stopped, whatever ticks come.
  MediaForm media(true, u"\\media\\clip.ogv", true);
  TKsMediaPlayer& view = media.View();
  media.Shown();
  ASSERT_TRUE(media.Loaded());
  view.ClickButton(TKsMediaPlayer::mbStop);
  view.Tick();
  EXPECT_EQ(view.Mode(), TMode::Stopped);
  EXPECT_TRUE(media.Props().IsRepeat);  // the button does not end the repeating
}

TEST(MediaPlayer, TakesTheActionCommandsAndItsFileName) {
  MediaForm media(true, u"");
  TKsMediaPlayer& view = media.View();
  media.Shown();
  EXPECT_TRUE(view.Error());
  EXPECT_EQ(view.Player(), nullptr);  // no file, no player
  EXPECT_EQ(view.ReadLiveValue(u"[FileName]")->String, u"");
  EXPECT_FALSE(view.ReadLiveValue(u"[Caption]"));

  // Writing [FileName] opens the file, without playing it.
  EXPECT_FALSE(view.WriteLiveValue(u"[FileName]", TKsValue::OfInteger(3)));
  ASSERT_TRUE(view.WriteLiveValue(u"[FileName]", TKsValue::OfString(u"\\media\\clip.ogv")));
  EXPECT_EQ(view.ReadLiveValue(u"[FileName]")->String, u"\\media\\clip.ogv");
  ASSERT_TRUE(media.Loaded());
  EXPECT_EQ(view.Mode(), TMode::Stopped);
  EXPECT_TRUE(view.TimerActive());

  EXPECT_FALSE(view.RunCommand(ctSlideShow, 0));
  EXPECT_FALSE(view.RunCommand(ctMediaPlayer, 4));
  EXPECT_FALSE(view.RunCommand(ctMediaPlayer, -1));
  ASSERT_TRUE(view.RunCommand(ctMediaPlayer, 0));
  EXPECT_EQ(view.Mode(), TMode::Playing);
  ASSERT_TRUE(view.RunCommand(ctMediaPlayer, 1));
  EXPECT_EQ(view.Mode(), TMode::Paused);
  // Stop also ends the repeating.
  ASSERT_TRUE(media.Props().IsRepeat);
  ASSERT_TRUE(view.RunCommand(ctMediaPlayer, 2));
  EXPECT_EQ(view.Mode(), TMode::Stopped);
  EXPECT_EQ(view.LastButton(), TKsMediaPlayer::mbStop);
  EXPECT_FALSE(media.Props().IsRepeat);
  // Next and previous go to the end and the start; last and first step a tenth.
  view.DoctLast();
  EXPECT_NEAR(view.Position(), view.Length() / 10, 50);
  view.DoctNext();
  EXPECT_NEAR(view.Position(), view.Length(), 50);
  view.DoctFirst();
  EXPECT_NEAR(view.Position(), view.Length() - view.Length() / 10, 50);
  view.DoctPrev();
  EXPECT_EQ(view.Position(), 0);
  // Close: nothing is open any more, and play does nothing.
  ASSERT_TRUE(view.RunCommand(ctMediaPlayer, 3));
  EXPECT_TRUE(view.Error());
  EXPECT_FALSE(view.TimerActive());
  EXPECT_EQ(Buttons(view), "pas");
  view.DoctPlay();
  EXPECT_EQ(view.Mode(), TMode::Stopped);

  // An action that writes the record's media file once the form runs opens that file too.
  media.Props().MediaFile = u"\\media\\missing.ogv";
  view.ApplyProperties();
  EXPECT_EQ(view.Filename(), u"\\media\\missing.ogv");
  media.Props().MediaFile = u"\\media\\clip.ogv";
  view.ApplyProperties();
  EXPECT_FALSE(view.Error());
  EXPECT_TRUE(media.Loaded());
}

}  // namespace
}  // namespace ks
