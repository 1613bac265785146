#pragma once
// Disc writers as libburn sees them: the list of drives that can write, their speeds, the loaded
// medium, quick erase, eject and closing the tray. libburn has no events: a running erase is
// polled from the caller's thread, and nothing here calls back from libburn's threads.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "publish/PublishLog.h"

// libburn declares its types in this namespace when compiled as C++.
namespace burn {
struct burn_drive;
struct burn_drive_info;
}  // namespace burn

namespace ks::publish {

// Set to a "stdio:/path/file" address, this adds a pseudo-drive writing into that file to the
// drive list, so the whole write path runs where there is no real drive.
inline constexpr const char* kTestDriveVariable = "KS_BURN_TEST_DRIVE";

struct TWriteSpeed {
  int kilobytesPerSecond = 0;  // 1000 bytes per second, as libburn counts
  std::string text;            // "16.00x"
};

struct TDriveListEntry {
  std::string address;      // what TDrive::Open takes: "/dev/sr0", "stdio:/tmp/disc.iso"
  std::string displayName;  // vendor and product, then the address
  std::vector<TWriteSpeed> speeds;
};

// The drives that can write, in libburn's order, then the test drive. Empty with `error` set when
// the scan itself fails.
std::vector<TDriveListEntry> ListWriterDrives(std::string& error);

// "MAX" alone when the drive reports no speed, else each speed.
std::vector<std::string> SpeedTexts(const std::vector<TWriteSpeed>& speeds);

struct TMediaInfo {
  bool present = false;
  bool blank = false;
  bool writable = false;    // a new session can be written from the start of the medium
  bool rewritable = false;  // CD-RW, DVD-RW, DVD+RW, DVD-RAM, BD-RE
  bool erasable = false;    // the drive can blank this medium
  std::string type;         // "CD-R", "DVD+RW", ...
  std::int64_t freeBlocks = 0;
  static constexpr int kBlockSize = 2048;
};

class TEraseJob;

// One grabbed drive. A drive is grabbed for as long as the object lives, so writes, erases and
// media checks see the same state; it must outlive any job started on it.
class TDrive {
 public:
  // Null with `error` set when the drive cannot be grabbed. `load` closes the tray first.
  static std::unique_ptr<TDrive> Open(const std::string& address, bool load, std::string& error);
  // A write or erase still running is cancelled and waited for before the drive is released;
  // a job started on the drive must be gone first.
  ~TDrive();
  TDrive(const TDrive&) = delete;
  TDrive& operator=(const TDrive&) = delete;

  const std::string& Address() const { return address_; }
  bool IsFile() const;  // a stdio pseudo-drive
  // Reads the medium's state again (after a write, an erase or a tray change).
  TMediaInfo Media();
  std::vector<TWriteSpeed> Speeds();
  // Whether a write or erase is running on the drive.
  bool Busy() const;
  // Ejects the medium; the next use grabs the drive again, without loading. Refused while busy.
  bool Eject(std::string& error);
  // Closes the tray (loads the medium) where the drive can. Refused while busy.
  bool CloseTray(std::string& error);

  // Why a quick erase cannot start, with the texts the user sees.
  enum class TEraseCheck { Ok, NoMedia, NotRewritable, NotSupported };
  TEraseCheck CheckErase();
  static std::string EraseCheckText(TEraseCheck check);
  // Starts a quick erase after CheckErase() said Ok, logging "========== ERASE DISC ... "; null
  // with `error` set ("Can not start erase operation!") when it cannot start.
  std::unique_ptr<TEraseJob> StartQuickErase(const TLogSink& log, std::string& error);

  burn::burn_drive* Handle() const { return drive_; }

 private:
  TDrive() = default;
  bool Grab(bool load, std::string& error);
  void Release(bool eject);

  std::string address_;
  burn::burn_drive_info* infos_ = nullptr;
  burn::burn_drive* drive_ = nullptr;
};

// A running quick erase; Poll() from the caller's thread until it is no longer running. The
// first Poll() logs "Erasing disc, please wait..."; the end logs "Erase operation complete!" or
// the device error and "Error erasing disc!".
class TEraseJob {
 public:
  enum class TState { Running, Done, Failed };
  struct TStatus {
    TState state = TState::Running;
    int progress = 0;  // 0..100
  };
  TEraseJob(TDrive& drive, TLogSink log) : drive_(drive), log_(std::move(log)) {}
  TStatus Poll();
  // "Device Error: ..." when the erase failed.
  const std::string& ErrorText() const { return error_; }

 private:
  void Log(TLogKind kind, const std::string& text) {
    if (log_) log_({kind, text});
  }

  TDrive& drive_;
  TLogSink log_;
  TStatus status_;
  bool announced_ = false;
  std::string error_;
};

// The device error text: "Device Error: " and the details joined by "; ".
std::string DeviceErrorText(const std::vector<std::string>& details);

}  // namespace ks::publish
