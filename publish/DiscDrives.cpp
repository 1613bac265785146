/*
 * Lists and drives optical writers through libburn, after EnsureDiscLibraries has succeeded.
 * ListWriterDrives scans all drives and keeps those that can write, names them from vendor,
 * product and address, and reads their speeds; an environment variable can add a test drive.
 * TDrive holds one grabbed drive: Media, Speeds, Eject and CloseTray grab it again as needed, and
 * Release waits for libburn's thread to go idle before letting go. StartQuickErase starts a fast
 * erase and returns a TEraseJob, whose Poll is called repeatedly to report progress and then
 * success or the drive's last error message.
 */
#include "publish/DiscDrives.h"

#include <libburn/libburn.h>

#include <algorithm>
#include <chrono>
#include <thread>
#include <cstdio>
#include <cstdlib>

#include "publish/DiscLibraries.h"

using namespace burn;

namespace ks::publish {

namespace {

// Removes trailing spaces and NULs and leading spaces from the fixed-width vendor and product
// fields, so "VENDOR  " becomes "VENDOR".
std::string Trimmed(const char* text) {
  std::string s(text);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\0')) s.pop_back();
  while (!s.empty() && s.front() == ' ') s.erase(s.begin());
  return s;
}

// kB/s of "1x" for the medium family of an MMC profile: CD without a DVD or BD loaded.
double OneX(int profile) {
  if (profile >= 0x40 && profile <= 0x43) return 4495.625;
  if (profile >= 0x10 && profile <= 0x2f) return 1385.0;
  return 176.4;
}

bool IsRewritableProfile(int profile) {
  switch (profile) {
    case 0x0a: case 0x12: case 0x13: case 0x14: case 0x1a: case 0x43:
      return true;
    default:
      return false;
  }
}

// Media written from their first block whatever they hold.
bool IsOverwritableProfile(int profile) {
  return profile == 0x12 || profile == 0x13 || profile == 0x1a || profile == 0x43;
}

bool CanWrite(burn_drive_info& info) {
  // A drive that sets none of these flags is still accepted when one of its profiles is in the
  // list below.
  if (info.write_cdr || info.write_cdrw || info.write_dvdr || info.write_dvdram) return true;
  int count = 0;
  // The buffers hold at most 64 profiles; count tells how many were filled.
  int profiles[64];
  char current[64];
  // An error, or a drive that reports no profiles, counts as not a writer.
  if (burn_drive_get_all_profiles(info.drive, &count, profiles, current) <= 0) return false;
  for (int i = 0; i < count; ++i) {
    switch (profiles[i]) {
      case 0x09: case 0x0a: case 0x11: case 0x12: case 0x13: case 0x14: case 0x15: case 0x16:
      case 0x1a: case 0x1b: case 0x2b: case 0x41: case 0x43:
        return true;
      default:
        break;
    }
  }
  return false;
}

std::vector<TWriteSpeed> SpeedsOf(burn_drive* drive) {
  std::vector<TWriteSpeed> speeds;
  burn_speed_descriptor* list = nullptr;
  if (burn_drive_get_speedlist(drive, &list) <= 0 || !list) return speeds;
  for (burn_speed_descriptor* s = list; s; s = s->next) {
    // Zero and negative speeds are skipped. A rate already listed, for example one given for
    // several profiles, is kept only once, with the text from its first entry.
    if (s->write_speed <= 0) continue;
    if (std::any_of(speeds.begin(), speeds.end(),
                    [&](const TWriteSpeed& t) { return t.kilobytesPerSecond == s->write_speed; })) {
      continue;
    }
    char text[32];
    // A write speed of 5540 kB/s under profile 0x11 falls in the 1385.0 range, giving "4.00x".
    std::snprintf(text, sizeof text, "%.2fx", s->write_speed / OneX(s->profile_loaded));
    speeds.push_back({s->write_speed, text});
  }
  burn_drive_free_speedlist(&list);
  // The fastest speed comes first.
  std::sort(speeds.begin(), speeds.end(), [](const TWriteSpeed& a, const TWriteSpeed& b) {
    return a.kilobytesPerSecond > b.kilobytesPerSecond;
  });
  return speeds;
}

std::vector<std::string> ErrorDetails(const std::string& address) {
  std::vector<std::string> details;
  // TakeDiscMessages drains the queued messages. Each error overwrites the details, so only the
  // last error is kept.
  for (const TDiscMessage& m : TakeDiscMessages()) {
    if (!m.IsError()) continue;
    char code[32];
    std::snprintf(code, sizeof code, "error 0x%x", static_cast<unsigned>(m.code));
    details = {address, code, m.text};
  }
  // The details always have three parts, for example "Device Error: /dev/sr0; no error code; the
  // drive did not say why".
  if (details.empty()) details = {address, "no error code", "the drive did not say why"};
  return details;
}

}  // namespace

std::string DeviceErrorText(const std::vector<std::string>& details) {
  std::string text = "Device Error: ";
  for (std::size_t i = 0; i < details.size(); ++i) {
    if (i) text += "; ";
    text += details[i];
  }
  return text;
}

std::vector<std::string> SpeedTexts(const std::vector<TWriteSpeed>& speeds) {
  // A drive with no reported speeds still offers one choice, "MAX".
  if (speeds.empty()) return {"MAX"};
  std::vector<std::string> texts;
  for (const TWriteSpeed& s : speeds) texts.push_back(s.text);
  return texts;
}

std::vector<TDriveListEntry> ListWriterDrives(std::string& error) {
  std::vector<TDriveListEntry> drives;
  if (!EnsureDiscLibraries(error)) return drives;
  burn_drive_info* infos = nullptr;
  unsigned count = 0;
  int rc;
  // The loop repeats without a pause for as long as the scan returns 0, and stops at a positive or
  // negative result.
  while ((rc = burn_drive_scan(&infos, &count)) == 0) {
  }
  if (rc < 0) {
    error = "The disc drives could not be listed.";
  } else {
    for (unsigned i = 0; i < count; ++i) {
      char address[BURN_DRIVE_ADR_LEN] = {};
      // Drives whose address cannot be read, or that cannot write, are left out of the list.
      if (burn_drive_get_adr(&infos[i], address) <= 0 || !CanWrite(infos[i])) continue;
      std::string name;
      // Empty parts are skipped so the name has no doubled spaces, as in "VENDOR MODEL
      // (/dev/sr0)".
      for (const std::string& part : {Trimmed(infos[i].vendor), Trimmed(infos[i].product),
                                      std::string("(").append(address).append(")")}) {
        if (part.empty()) continue;
        if (!name.empty()) name.push_back(' ');
        name.append(part);
      }
      drives.push_back({address, name, SpeedsOf(infos[i].drive)});
    }
    // Each entry is released to libburn and then the array is freed. The names and addresses were
    // already copied into strings, so nothing in the list points into the freed array.
    for (unsigned i = 0; i < count; ++i) burn_drive_info_forget(&infos[i], 0);
    burn_drive_info_free(infos);
  }
  // The test drive is added even after a failed scan, and it has no speeds, so SpeedTexts shows
  // "MAX" for it.
  if (const char* test = std::getenv(kTestDriveVariable); test && *test) {
    drives.push_back({test, std::string("Test drive (") + test + ")", {}});
  }
  return drives;
}

std::unique_ptr<TDrive> TDrive::Open(const std::string& address, bool load, std::string& error) {
  if (!EnsureDiscLibraries(error)) return nullptr;
  std::unique_ptr<TDrive> drive(new TDrive);
  drive->address_ = address;
  // If the grab fails, the drive is destroyed here and the caller gets null with the error filled
  // in.
  if (!drive->Grab(load, error)) return nullptr;
  return drive;
}

TDrive::~TDrive() { Release(false); }

bool TDrive::Grab(bool load, std::string& error) {
  // Grab does nothing when the drive is already held, so callers may call it before any operation.
  if (drive_) return true;
  // Old messages are drained so that ErrorDetails sees only this grab's messages.
  TakeDiscMessages();
  if (burn_drive_scan_and_grab(&infos_, const_cast<char*>(address_.c_str()), load ? 1 : 0) <= 0) {
    // Clearing infos_ keeps Release and the destructor from freeing an array that was never handed
    // out.
    infos_ = nullptr;
    error = DeviceErrorText(ErrorDetails(address_));
    return false;
  }
  drive_ = infos_[0].drive;
  return true;
}

void TDrive::Release(bool eject) {
  if (!drive_) return;
  // Releasing a drive that libburn's thread still works on would pull it from under that thread.
  if (burn_drive_get_status(drive_, nullptr) != BURN_DRIVE_IDLE) {
    burn_drive_cancel(drive_);
    while (burn_drive_get_status(drive_, nullptr) != BURN_DRIVE_IDLE) {
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
  }
  // The drive is released before infos_ is freed, because drive_ came from infos_[0].
  burn_drive_release(drive_, eject ? 1 : 0);
  burn_drive_info_free(infos_);
  drive_ = nullptr;
  infos_ = nullptr;
}

// Addresses starting with "stdio:" name files rather than devices; Media keeps these grabbed
// instead of grabbing them again.
bool TDrive::IsFile() const { return address_.rfind("stdio:", 0) == 0; }

TMediaInfo TDrive::Media() {
  TMediaInfo media;
  std::string error;
  // A medium may have been changed while the drive was held: a real drive is grabbed anew,
  // which makes libburn read the medium again (not while a job works on it).
  if (!IsFile() && !Busy()) Release(false);
  // If the grab fails, the caller gets a default TMediaInfo.
  if (!Grab(false, error)) return media;
  const burn_disc_status status = burn_disc_get_status(drive_);
  // Any other disc status means no usable medium is present, and the remaining fields stay at
  // their defaults.
  media.present = status == BURN_DISC_BLANK || status == BURN_DISC_APPENDABLE ||
                  status == BURN_DISC_FULL;
  if (!media.present) return media;
  int profile = 0;
  char name[80] = {};
  burn_disc_get_profile(drive_, &profile, name);
  media.type = name;
  media.blank = status == BURN_DISC_BLANK;
  media.rewritable = IsRewritableProfile(profile);
  media.erasable = burn_disc_erasable(drive_) != 0;
  // Images are made for the start of a medium: blank media, overwritable media and files.
  media.writable = media.blank || IsOverwritableProfile(profile) ||
                   burn_drive_get_drive_role(drive_) == 2;
  burn_write_opts* opts = burn_write_opts_new(drive_);
  // libburn reports free space in bytes, which is divided into blocks. The write options object is
  // needed only for this call and is freed right after it.
  media.freeBlocks = burn_disc_available_space(drive_, opts) / TMediaInfo::kBlockSize;
  burn_write_opts_free(opts);
  return media;
}

std::vector<TWriteSpeed> TDrive::Speeds() {
  std::string error;
  if (!Grab(false, error)) return {};
  return SpeedsOf(drive_);
}

bool TDrive::Busy() const {
  return drive_ && burn_drive_get_status(drive_, nullptr) != BURN_DRIVE_IDLE;
}

bool TDrive::Eject(std::string& error) {
  // A busy drive is refused. Otherwise the drive is grabbed if needed and released with eject set.
  if (Busy()) {
    error = "The drive is busy.";
    return false;
  }
  if (!Grab(false, error)) return false;
  Release(true);
  return true;
}

bool TDrive::CloseTray(std::string& error) {
  if (Busy()) {
    error = "The drive is busy.";
    return false;
  }
  // Releasing and grabbing again with load set makes libburn load the tray.
  Release(false);
  return Grab(true, error);
}

TDrive::TEraseCheck TDrive::CheckErase() {
  // Media may release and grab the drive again, so the result reflects the medium loaded now.
  const TMediaInfo media = Media();
  if (!media.present) return TEraseCheck::NoMedia;
  if (!media.rewritable) return TEraseCheck::NotRewritable;
  if (!media.erasable) return TEraseCheck::NotSupported;
  return TEraseCheck::Ok;
}

std::string TDrive::EraseCheckText(TEraseCheck check) {
  switch (check) {
    case TEraseCheck::Ok: return {};
    case TEraseCheck::NoMedia: return "No media loaded!";
    case TEraseCheck::NotRewritable: return "The current media is not re-writable!";
    case TEraseCheck::NotSupported:
      return "Selected drive does not support re-writable discs of this format.";
  }
  // Reached only for values outside the enum.
  return {};
}

std::unique_ptr<TEraseJob> TDrive::StartQuickErase(const TLogSink& log, std::string& error) {
  if (log) log({TLogKind::Header, "========== ERASE DISC ... "});
  // A medium that passes CheckErase means the grab succeeded, so drive_ is valid here. The idle
  // test also refuses a drive that a job is still using.
  if (CheckErase() != TEraseCheck::Ok ||
      burn_drive_get_status(drive_, nullptr) != BURN_DRIVE_IDLE) {
    error = "Can not start erase operation!";
    return nullptr;
  }
  // A blank medium would be refused by the drive; libburn wants it marked as written.
  if (burn_disc_get_status(drive_) == BURN_DISC_BLANK) burn_disc_pretend_full(drive_);
  // Messages are drained so that a failure found in Poll reports only this erase's errors.
  TakeDiscMessages();
  // Starts a fast erase, which returns at once while libburn's thread does the work. The job keeps
  // a reference to this drive, so the drive must outlive the job.
  burn_disc_erase(drive_, 1);
  return std::make_unique<TEraseJob>(*this, log);
}

TEraseJob::TStatus TEraseJob::Poll() {
  // Once the job is done or has failed, its stored status is returned without asking the drive
  // again.
  if (status_.state != TState::Running) return status_;
  if (!announced_) Log(TLogKind::Status, "Erasing disc, please wait...");
  announced_ = true;
  burn_progress p{};
  const burn_drive_status s = burn_drive_get_status(drive_.Handle(), &p);
  if (s == BURN_DRIVE_SPAWNING || s == BURN_DRIVE_ERASING || s == BURN_DRIVE_GRABBING) {
    // Progress is computed in 64 bits: sector 250 of 1000 gives 25.
    if (p.sectors > 0) status_.progress = static_cast<int>(100LL * p.sector / p.sectors);
    return status_;
  }
  // The medium is assessed again so that its status reflects the erase. A blank medium means
  // success; anything else is a failure with the drive's last error.
  burn_drive_re_assess(drive_.Handle(), 0);
  if (burn_disc_get_status(drive_.Handle()) == BURN_DISC_BLANK) {
    status_ = {TState::Done, 100};
    Log(TLogKind::Success, "Erase operation complete!");
  } else {
    status_.state = TState::Failed;
    error_ = DeviceErrorText(ErrorDetails(drive_.Address()));
    Log(TLogKind::Error, error_);
    Log(TLogKind::Error, "Error erasing disc!");
  }
  return status_;
}

}  // namespace ks::publish
