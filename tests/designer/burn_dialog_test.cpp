// The "Burn CD/DVD" window: without a drive it offers only the ISO file; with the test's
// pseudo-drive a whole write runs from the window's timer and cannot be closed meanwhile.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QThread>
#include <filesystem>
#include <fstream>

#include "modules/disc/BurnDialog.h"
#include "designer/Prompts.h"
#include "support/QtApp.h"
#include "support/TempFolder.h"

namespace ks {
namespace {

namespace fs = std::filesystem;

// Only a whole-row match counts, so a log line that merely contains the text does not.
bool LogHas(const TCDBurnerForm& form, const QString& text) {
  for (int i = 0; i < form.Log()->count(); ++i)
    if (form.Log()->item(i)->text() == text) return true;
  return false;
}

// Lets the window's timer poll until the job is over.
bool RunUntilIdle(TCDBurnerForm& form) {
  // Processing events for up to 20 ms at a time lets the window's timer run the job's steps. The
  // 30 s cap stops a stuck job from hanging the test, and the result then reports false.
  QElapsedTimer clock;
  clock.start();
  while (form.Busy() && clock.elapsed() < 30000) {
    QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    QThread::msleep(10);
  }
  return !form.Busy();
}

// Each test gets a fresh project folder holding a project file and a media subfolder with one
// file. The Qt application is ensured before any window is built.
struct BurnFolder {
  BurnFolder() : temp("ks_burn") {
    fs::create_directories(temp.Dir() / "proj" / "media");
    std::ofstream(temp.Dir() / "proj" / "Menu.kesprj") << "project";
    std::ofstream(temp.Dir() / "proj" / "media" / "clip.txt") << "clip";
    test::EnsureQtApp();
  }
  std::string Folder() const { return (temp.Dir() / "proj").string(); }
  test::TempFolder temp;
  TScriptedPrompts prompts;
};

TEST(BurnDialog, WithoutADriveOnlyTheIsoFileIsOffered) {
  BurnFolder f;
  // Clearing the variable keeps a value left by the shell or another test from giving the window a
  // drive.
  qunsetenv("KS_BURN_TEST_DRIVE");
  TCDBurnerForm form(f.prompts);
  ASSERT_TRUE(form.Prepare(f.Folder(), "Disc", "Menu.kesprj"));
  // The prompts record each message with its kind as a prefix, so the last entry shows what
  // Prepare reported.
  EXPECT_EQ(f.prompts.Asked.back(), QStringLiteral("Information: There is no compatible device!"));
  EXPECT_TRUE(LogHas(form, QStringLiteral("========== ADD FILES TO CD/DVD LAYOUT ... ")));
  for (QPushButton* b : {form.WriteButton(), form.EraseButton(), form.EjectButton(),
                         form.CloseTrayButton(), form.AbortButton()})
    EXPECT_FALSE(b->isEnabled()) << b->text().toStdString();
  EXPECT_TRUE(form.SaveIsoButton()->isEnabled());
  EXPECT_TRUE(form.CloseButton()->isEnabled());
  if (!qEnvironmentVariableIsEmpty("KS_SCREENSHOT_DIR")) {
    form.show();
    form.grab().save(qEnvironmentVariable("KS_SCREENSHOT_DIR") + "/designer-burn.png");
  }

  // Save ISO File writes the image and says so.
  const QString iso = QString::fromStdString((f.temp.Dir() / "disc.iso").string());
  // The queued name answers the save-file question that SaveIsoFile asks.
  f.prompts.FileNames = {iso};
  form.SaveIsoFile();
  // SaveIsoFile returns before the image is written: the job stays busy, and Close stays disabled,
  // until the timer finishes it.
  EXPECT_TRUE(form.Busy());
  EXPECT_FALSE(form.CloseButton()->isEnabled());
  ASSERT_TRUE(RunUntilIdle(form));
  EXPECT_EQ(f.prompts.Asked.back(), QStringLiteral("Information: Save ISO image completed!"));
  EXPECT_GT(fs::file_size(iso.toStdString()), 0u);
  EXPECT_TRUE(LogHas(form, QStringLiteral("File name: ") + iso));
}

TEST(BurnDialog, AWriteToThePseudoDriveRunsToItsEndAndTheWindowStaysOpenMeanwhile) {
  BurnFolder f;
  const std::string disc = (f.temp.Dir() / "disc.img").string();
  // The pseudo-drive is named through the environment and points at an image file inside the
  // temporary folder.
  qputenv("KS_BURN_TEST_DRIVE", QByteArray("stdio:") + disc.c_str());
  TCDBurnerForm form(f.prompts);
  ASSERT_TRUE(form.Prepare(f.Folder(), "Disc", "Menu.kesprj"));
  // The device list is checked after the variable is gone, so it was taken during Prepare;
  // unsetting it here also keeps it from leaking into later tests.
  qunsetenv("KS_BURN_TEST_DRIVE");
  ASSERT_EQ(form.Devices()->count(), 1);
  EXPECT_GE(form.Speeds()->count(), 1);
  EXPECT_TRUE(form.WriteButton()->isEnabled());
  form.show();
  form.Write();
  // On failure, the last prompt is printed to show why the write did not start.
  ASSERT_TRUE(form.Busy()) << f.prompts.Asked.back().toStdString();
  EXPECT_TRUE(form.AbortButton()->isEnabled());
  EXPECT_FALSE(form.WriteButton()->isEnabled());
  form.reject();  // refused while the drive is in use
  EXPECT_TRUE(form.isVisible());
  ASSERT_TRUE(RunUntilIdle(form));
  EXPECT_TRUE(LogHas(form, QStringLiteral("========== WRITE DATA TO CD/DVD ... ")));
  EXPECT_TRUE(LogHas(form, QStringLiteral("Write completed!")));
  EXPECT_EQ(f.prompts.Asked.back(), QStringLiteral("Information: Write and verify complete!"));
  EXPECT_EQ(form.Progress()->value(), 100);
  // Once the job is idle, the same reject closes the window.
  form.reject();
  EXPECT_FALSE(form.isVisible());
}

}  // namespace
}  // namespace ks
