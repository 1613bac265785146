/*
 * Runs the write of a layout's image through libburn, either into a fresh "<path>.part" file
 * behind a stdio pseudo-drive or onto the medium in a caller's drive. StartIsoFile or StartDisc
 * checks the target and calls Begin, which wraps the layout's source in a one-session, one-track
 * disc and starts libburn's write thread. The caller then calls Poll repeatedly: it drains library
 * messages, maps the drive status to TWriteStatus codes through Enter, and, once the drive is
 * idle, ends the job as Cancelled, Failed or Finished. A disc write with verify first hands over
 * to a verifier thread running VerifySession, which shares only atomics with Poll until Poll joins
 * it.
 */
#include "publish/IsoWriter.h"

#include <fcntl.h>
#include <libburn/libburn.h>
#include <libisofs/libisofs.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>

#include "publish/DiscDrives.h"
#include "publish/DiscLibraries.h"
#include "publish/IsoLayout.h"

using namespace burn;

namespace ks::publish {

namespace fs = std::filesystem;

namespace {

// Binary megabytes with two decimals, e.g. 3145728 bytes gives "3.00 MB".
std::string Megabytes(std::int64_t bytes) {
  char text[64];
  std::snprintf(text, sizeof text, "%.2f MB", static_cast<double>(bytes) / (1024.0 * 1024.0));
  return text;
}

// Used both for the finished image file and for its parent folder; false when either the open or
// the fsync fails.
bool SyncPath(const std::string& path) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return false;
  const bool ok = ::fsync(fd) == 0;
  ::close(fd);
  return ok;
}

// The 10 ms pause of the retry and wait loops below.
void SleepBriefly() { std::this_thread::sleep_for(std::chrono::milliseconds(10)); }

}  // namespace

// Device errors are formatted by DeviceErrorText from their three details; every other kind joins
// its details with single spaces behind a prefix for the kind, e.g. OutputFile with {"a.iso:", "No
// space"} gives "Output File Error: a.iso: No space".
std::string TWriteError::Text() const {
  if (kind == TWriteErrorClass::Device) return DeviceErrorText(details);
  std::string text;
  for (const std::string& d : details) text += (text.empty() ? "" : " ") + d;
  switch (kind) {
    case TWriteErrorClass::OutputFile: return "Output File Error: " + text;
    case TWriteErrorClass::SourceFile: return "Source File Error: " + text;
    case TWriteErrorClass::System: return "System Error: " + text;
    default: return "Write Error: " + text;
  }
}

// Writing and WritingPregap fall to the default, so the write's own progress is never logged, only
// the stages around it.
std::optional<TLogLine> StatusLogLine(TWriteCode code, bool disc) {
  switch (code) {
    case TWriteCode::Preparing: return TLogLine{TLogKind::Status, "Preparing image..."};
    case TWriteCode::Verifying:
      return TLogLine{TLogKind::Status, "Reading the written session back..."};
    case TWriteCode::ClosingTrack: return TLogLine{TLogKind::Status, "Closing track..."};
    case TWriteCode::WritingLeadIn: return TLogLine{TLogKind::Status, "Writing lead-in..."};
    case TWriteCode::WritingLeadOut: return TLogLine{TLogKind::Status, "Writing lead-out..."};
    case TWriteCode::UpdatingVolume: return TLogLine{TLogKind::Status, "Updating volume..."};
    case TWriteCode::Finished:
      return TLogLine{TLogKind::Success,
                      disc ? "Write completed!" : "Save ISO image file completed!"};
    case TWriteCode::Cancelled: return TLogLine{TLogKind::Status, "Write cancelled!"};
    case TWriteCode::Failed: return TLogLine{TLogKind::Error, "Write error!"};
    default: return std::nullopt;
  }
}

std::string NotAddedText(int refusedItems) {
  if (refusedItems == 1) return "1 item was not added to the image.";
  return std::to_string(refusedItems) + " items were not added to the image.";
}

// For a file the verified flag is ignored; CompletionText(true, false, 2) gives "Write complete!",
// a newline and "2 items were not added to the image."
std::string CompletionText(bool disc, bool verified, int refusedItems) {
  std::string text = !disc ? "Save ISO image completed!"
                           : verified ? "Write and verify complete!" : "Write complete!";
  if (refusedItems > 0) text.append("\n").append(NotAddedText(refusedItems));
  return text;
}

// A false from progress calls Abort, which ignores repeats, so the loop keeps polling until the
// job reaches Cancelled; without a stored error a non-finished end is reported as cancelled.
bool WriteIsoFile(const TIsoLayout& layout, const std::string& path, const TLogSink& log,
                  const std::function<bool(const TWriteStatus&)>& progress, std::string& error) {
  std::unique_ptr<TWriteJob> job = TWriteJob::StartIsoFile(layout, path, log, error);
  if (!job) return false;
  while (!job->Over()) {
    for (const TWriteStatus& status : job->Poll()) {
      if (progress && !progress(status)) job->Abort();
    }
    if (!job->Over()) std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  if (job->Status().code == TWriteCode::Finished) return true;
  error = job->Error() ? job->Error()->Text() : "Write cancelled!";
  return false;
}

std::unique_ptr<TWriteJob> TWriteJob::StartIsoFile(const TIsoLayout& layout,
                                                   const std::string& path, const TLogSink& log,
                                                   std::string& error) {
  if (!EnsureDiscLibraries(error)) return nullptr;
  std::unique_ptr<TWriteJob> job(new TWriteJob);
  job->log_ = log;
  job->isoFile_ = true;
  std::error_code ec;
  // One normalised absolute spelling is used for the log, the part file name and the final rename.
  job->path_ = fs::absolute(path, ec).lexically_normal().string();
  // E.g. "/tmp/x.iso" is written as "/tmp/x.iso.part".
  job->partPath_ = job->path_ + ".part";
  if (log) {
    log({TLogKind::Header, "========== SAVE IMAGE AS ISO FILE ... "});
    log({TLogKind::Status, "File name: " + job->path_});
  }
  // A folder at the target could not be replaced by the final rename, so it is refused before any
  // file is created.
  if (fs::is_directory(job->path_, ec)) {
    error = "Output File Error: \"" + job->path_ + "\" is a folder.";
    return nullptr;
  }
  // A part file left by an earlier run would count as a written medium.
  if (::unlink(job->partPath_.c_str()) != 0 && errno != ENOENT) {
    // Only a missing part file is the normal case; any other unlink failure leaves the file in
    // place, where O_EXCL below would fail anyway.
    error = "Output File Error: " + job->partPath_ + ": " + std::strerror(errno);
    return nullptr;
  }
  // O_EXCL guarantees a new empty file with mode 0666 minus the umask; it is closed at once
  // because the pseudo-drive opens it again by name.
  const int fd = ::open(job->partPath_.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
  if (fd < 0) {
    error = "Output File Error: " + job->partPath_ + ": " + std::strerror(errno);
    return nullptr;
  }
  ::close(fd);
  // The "stdio:" address selects libburn's file-backed pseudo-drive; an open failure removes the
  // empty part file.
  job->ownDrive_ = TDrive::Open("stdio:" + job->partPath_, false, error);
  if (!job->ownDrive_) {
    error = "Output File Error: " + job->partPath_ + " can not be written (" + error + ")";
    ::unlink(job->partPath_.c_str());
    return nullptr;
  }
  // drive_ points at the owned drive so Begin and Poll treat file and disc writes alike; ownDrive_
  // keeps it alive until Cleanup.
  job->drive_ = job->ownDrive_.get();
  if (!job->Begin(layout, error)) {
    job->Cleanup();
    ::unlink(job->partPath_.c_str());
    return nullptr;
  }
  return job;
}

std::unique_ptr<TWriteJob> TWriteJob::StartDisc(const TIsoLayout& layout, TDrive& drive,
                                                const TDiscWriteOptions& options,
                                                const TLogSink& log, std::string& error) {
  if (!EnsureDiscLibraries(error)) return nullptr;
  const TMediaInfo media = drive.Media();
  if (!media.present || !media.writable) {
    error = "Please insert writable media before continuing!";
    return nullptr;
  }
  // Free space is free blocks times the block size; a negative image size is refused too and shown
  // as 0 MB.
  const std::int64_t need = layout.ImageBytes();
  const std::int64_t free = media.freeBlocks * TMediaInfo::kBlockSize;
  if (need < 0 || free < need) {
    error = "Free space on the loaded disc is " + Megabytes(free) + "\nThis data image requires " +
            Megabytes(need < 0 ? 0 : need) + " of free space!";
    return nullptr;
  }
  std::unique_ptr<TWriteJob> job(new TWriteJob);
  job->log_ = log;
  job->drive_ = &drive;
  job->verify_ = options.verify;
  if (log) log({TLogKind::Header, "========== WRITE DATA TO CD/DVD ... "});
  // The speed is set on the drive before the write is started in Begin.
  burn_drive_set_speed(drive.Handle(), 0, options.speedKilobytesPerSecond);
  if (!job->Begin(layout, error)) {
    job->Cleanup();
    // Begin's own reason, if it gave one, follows the general message on a second line.
    error = "Disc write can not be started!" + (error.empty() ? "" : "\n" + error);
    return nullptr;
  }
  return job;
}

bool TWriteJob::Begin(const TIsoLayout& layout, std::string& error) {
  burn_drive* drive = drive_->Handle();
  // Only a drive libburn reports as idle is accepted.
  if (!drive || burn_drive_get_status(drive, nullptr) != BURN_DRIVE_IDLE) {
    error = "The drive is busy.";
    return false;
  }
  // Messages of earlier work are not this job's; libisofs's thread starts with the source.
  TakeDiscMessages();
  // Kept for the warning logged at Finish.
  refused_ = static_cast<int>(layout.Refused().size());
  image_ = layout.Image();
  // Referenced here and released in the destructor, so the image outlives the layout while the
  // generator runs and Poll queries it.
  iso_image_ref(image_);
  auto* source = reinterpret_cast<burn::burn_source*>(layout.CreateSource(error));
  if (!source) return false;
  // VerifySession reads back exactly this many blocks.
  imageBlocks_ = source->get_size(source) / TIsoLayout::kBlockSize;
  disc_ = burn_disc_create();
  burn_session* session = burn_session_create();
  burn_disc_add_session(disc_, session, BURN_POS_END);
  burn_track* track = burn_track_create();
  burn_track_define_data(track, 0, 0, 1, BURN_MODE1);
  const bool sourceSet = burn_track_set_source(track, source) == BURN_SOURCE_OK;
  burn_session_add_track(session, track, BURN_POS_END);
  // The disc keeps its own references, so the local session and track handles are released right
  // after adding.
  burn_track_free(track);
  burn_session_free(session);
  if (!sourceSet) {
    // The track did not take the source, so nothing else holds it; it is cancelled and freed here.
    source->cancel(source);
    burn_source_free(source);
    error = "The image could not be given to the drive.";
    return false;
  }
  burn_source_free(source);  // the track holds it now

  // No power calibration, a closed single session, and buffer underrun protection.
  opts_ = burn_write_opts_new(drive);
  burn_write_opts_set_perform_opc(opts_, 0);
  burn_write_opts_set_multi(opts_, 0);
  burn_write_opts_set_underrun_proof(opts_, 1);
  char reasons[BURN_REASONS_LEN] = {};
  // libburn picks a write type fitting the medium; when none fits, its reasons text becomes the
  // error.
  if (burn_write_opts_auto_write_type(opts_, disc_, reasons, 0) == BURN_WRITE_NONE) {
    error = reasons;
    return false;
  }
  // libburn's thread of an earlier job on the same drive slot may still be ending after the drive
  // went idle; libburn then refuses the write at once and it is tried again shortly.
  for (int attempt = 0;; ++attempt) {
    // The write starts asynchronously; waiting out SPAWNING lets a refusal post its message before
    // TakeErrors looks. At most 201 starts with 200 pauses, about 2 s.
    burn_disc_write(opts_, disc_);
    while (burn_drive_get_status(drive, nullptr) == BURN_DRIVE_SPAWNING) SleepBriefly();
    if (!TakeErrors() || attempt == 200) break;
    SleepBriefly();
  }
  started_ = true;
  return true;
}

// A running job is cancelled and polled to its end before the disc, options and drive are freed,
// then the verifier is joined and the image released last.
TWriteJob::~TWriteJob() {
  if (started_ && !over_) {
    Abort();
    while (!over_) {
      Poll();
      if (!over_) SleepBriefly();
    }
  }
  if (verifier_.joinable()) verifier_.join();
  Cleanup();
  if (image_) iso_image_unref(image_);
}

// Pointers are nulled so the repeated calls from Poll, Fail and Cleanup free each object once.
void TWriteJob::FreeDisc() {
  if (disc_) burn_disc_free(disc_);
  if (opts_) burn_write_opts_free(opts_);
  disc_ = nullptr;
  opts_ = nullptr;
}

// For a disc ownDrive_ is already null; drive_ still points at the caller's drive.
void TWriteJob::Cleanup() {
  FreeDisc();
  ownDrive_.reset();
}

// Drains the message queue each call: errors are kept for ErrorFromMessages, image-library
// warnings are logged, other messages are dropped.
bool TWriteJob::TakeErrors() {
  constexpr int kStillBusy = 0x00020102;  // "A drive operation is still going on"
  bool stillBusy = false;
  for (TDiscMessage& m : TakeDiscMessages()) {
    // The still-busy message counts only before the write started; afterwards it is handled like
    // any other message.
    if (m.code == kStillBusy && !started_) {
      stillBusy = true;
    } else if (m.IsError()) {
      errors_.push_back(std::move(m));
    } else if (m.FromImageLibrary() && m.severity == "WARNING" && log_) {
      log_({TLogKind::Warning, "File Warning: " + m.text});
    }
  }
  return stillBusy;
}

// A job that never started counts as over, so polling loops end at once.
bool TWriteJob::Over() const { return over_ || !started_; }

// During the read-back only the flag VerifySession checks is set; otherwise libburn is cancelled
// and Poll later sees the idle drive with abortAsked_ set.
void TWriteJob::Abort() {
  if (over_ || abortAsked_) return;
  abortAsked_ = true;
  if (log_) log_({TLogKind::Status, "Aborting write..."});
  if (verifying_) {
    stopVerify_ = true;
  } else if (drive_ && drive_->Handle()) {
    burn_drive_cancel(drive_->Handle());
  }
}

// A status is passed on when its code changes, on the first call, or when progress moves within a
// code: Writing 40 after Writing 40 is dropped, Writing 41 is reported. The log line comes only
// with a new code.
void TWriteJob::Enter(TWriteStatus status, std::vector<TWriteStatus>& out) {
  const bool newCode = status.code != status_.code || !announced_;
  if (!newCode && status.progress == status_.progress) return;
  announced_ = true;
  status_ = status;
  out.push_back(status);
  if (newCode && log_) {
    if (auto line = StatusLogLine(status.code, !isoFile_)) log_(*line);
  }
}

// The pseudo-drive is released before the part file is removed; over_ is set before Failed is
// entered.
void TWriteJob::Fail(TWriteError error, std::vector<TWriteStatus>& out) {
  Cleanup();
  if (isoFile_) ::unlink(partPath_.c_str());
  if (log_) log_({TLogKind::Error, error.Text()});
  error_ = std::move(error);
  over_ = true;
  Enter({TWriteCode::Failed, 0}, out);
}

void TWriteJob::Finish(std::vector<TWriteStatus>& out) {
  over_ = true;
  if (log_ && refused_ > 0) log_({TLogKind::Warning, NotAddedText(refused_)});
  Enter({TWriteCode::Finished, 100}, out);
}

// The first image-library error decides alone (System for ENOMEM, else SourceFile). Otherwise the
// last error decides: System for ENOMEM, OutputFile for an ISO file, Device with drive address,
// hex code and text for a disc, or Other with "The write did not finish." when no error was
// queued.
TWriteError TWriteJob::ErrorFromMessages() const {
  TWriteError error;
  const TDiscMessage* last = nullptr;
  for (const TDiscMessage& m : errors_) {
    if (m.FromImageLibrary()) {
      error.kind = m.osErrno == ENOMEM ? TWriteErrorClass::System : TWriteErrorClass::SourceFile;
      error.details = {m.text};
      return error;
    }
    last = &m;
  }
  std::string text = last ? last->text : "The write did not finish.";
  const int osErrno = last ? last->osErrno : 0;
  // E.g. ENOSPC appends " (No space left on device)".
  if (osErrno) text += std::string(" (") + std::strerror(osErrno) + ")";
  if (osErrno == ENOMEM) {
    error.kind = TWriteErrorClass::System;
  } else if (isoFile_) {
    error.kind = TWriteErrorClass::OutputFile;
  } else if (last) {
    char code[32];
    std::snprintf(code, sizeof code, "error 0x%x", static_cast<unsigned>(last->code));
    error.kind = TWriteErrorClass::Device;
    error.details = {drive_->Address(), code, text};
    return error;
  }
  error.details = {text};
  return error;
}

std::vector<TWriteStatus> TWriteJob::Poll() {
  std::vector<TWriteStatus> out;
  if (over_) return out;
  if (!announced_) Enter({TWriteCode::Preparing, 0}, out);
  TakeErrors();

  if (verifying_ || verifier_.joinable()) {
    // verifyResult_ stays 0 while the thread runs; a nonzero value means VerifySession has
    // returned, so the join below does not wait on reading.
    const int result = verifyResult_;
    if (result == 0) {
      Enter({TWriteCode::Verifying, verifyProgress_}, out);
      return out;
    }
    verifier_.join();
    verifying_ = false;
    verified_ = result == 1;
    // A read-back stopped by Abort ends as Finished, not verified, without the mismatch warning.
    if (!verified_ && log_ && !stopVerify_) {
      log_({TLogKind::Warning, "The written session does not match the image."});
    }
    Finish(out);
    return out;
  }

  burn_progress p{};
  const burn_drive_status s = burn_drive_get_status(drive_->Handle(), &p);
  // 64-bit product before dividing: sector 1500 of 6000 gives 25; an unknown total gives 0.
  const int share = p.sectors > 0 ? static_cast<int>(100LL * p.sector / p.sectors) : 0;
  switch (s) {
    case BURN_DRIVE_IDLE:
      break;
    case BURN_DRIVE_WRITING:
    case BURN_DRIVE_WRITING_SYNC:
      Enter({TWriteCode::Writing, share}, out);
      return out;
    case BURN_DRIVE_WRITING_PREGAP:
      Enter({TWriteCode::WritingPregap, share}, out);
      return out;
    case BURN_DRIVE_CLOSING_TRACK:
      Enter({TWriteCode::ClosingTrack, 0}, out);
      return out;
    case BURN_DRIVE_WRITING_LEADIN:
      Enter({TWriteCode::WritingLeadIn, 0}, out);
      return out;
    case BURN_DRIVE_WRITING_LEADOUT:
      Enter({TWriteCode::WritingLeadOut, 0}, out);
      return out;
    case BURN_DRIVE_CLOSING_SESSION:
      Enter({TWriteCode::UpdatingVolume, 0}, out);
      return out;
    default:
      return out;  // spawning, grabbing: still preparing
  }

  // The drive is idle: the write is over one way or another.
  const bool wroteWell = burn_drive_wrote_well(drive_->Handle()) != 0;
  FreeDisc();
  // libisofs's thread may still be posting why it stopped when libburn is already idle.
  for (int i = 0; i < 1000 && iso_image_generator_is_running(image_) == 1; ++i) SleepBriefly();
  // After up to 1000 pauses, about 10 s, the generator's last messages are collected.
  TakeErrors();
  // A cancel is checked before errors, so the errors a cancel causes do not turn it into Failed.
  if (abortAsked_) {
    Cleanup();
    if (isoFile_) ::unlink(partPath_.c_str());
    over_ = true;
    Enter({TWriteCode::Cancelled, 0}, out);
    return out;
  }
  if (!wroteWell || !errors_.empty()) {
    Fail(ErrorFromMessages(), out);
    return out;
  }
  // The pseudo-drive is released before the part file is synced and renamed.
  if (isoFile_) {
    Cleanup();
    // The image reaches the disk before it takes the chosen name; then the folder is flushed.
    if (!SyncPath(partPath_) || ::rename(partPath_.c_str(), path_.c_str()) != 0) {
      Fail({TWriteErrorClass::OutputFile, {path_ + ": " + std::strerror(errno)}}, out);
      return out;
    }
    // The folder's sync result does not change the outcome; the rename has already happened.
    SyncPath(fs::path(path_).parent_path().string());
    Finish(out);
    return out;
  }
  if (!verify_) {
    Cleanup();
    Finish(out);
    return out;
  }
  // Set before the thread starts, so an Abort from now on stops the read-back instead of
  // cancelling an idle drive, and the next Poll takes the verify branch.
  verifying_ = true;
  Enter({TWriteCode::Verifying, 0}, out);
  verifier_ = std::thread([this] { VerifySession(); });
  return out;
}

// Reads the session back from its first block and feeds it through MD5 until the session's
// checksum tag; the tags libisofs wrote (superblock, tree, session) each record the MD5 of the
// blocks before them, and all must match what was read.
void TWriteJob::VerifySession() {
  burn_drive* drive = drive_->Handle();
  // A disc drive is re-assessed so it sees the newly written session; the file pseudo-drive is
  // not.
  if (!drive_->IsFile()) burn_drive_re_assess(drive, 0);
  void* md5 = nullptr;
  // Failure here is stored as -1, which Poll treats as not verified.
  if (iso_md5_start(&md5) < 0) {
    verifyResult_ = -1;
    return;
  }
  constexpr int kChunk = 32;
  std::vector<char> buffer(kChunk * TIsoLayout::kBlockSize);
  int result = -1;
  bool done = false;
  for (std::int64_t lba = 0; !done && lba < imageBlocks_ && !stopVerify_;) {
    // The last chunk is shortened: 100 blocks are read as 32, 32, 32 and 4.
    const std::int64_t blocks = std::min<std::int64_t>(kChunk, imageBlocks_ - lba);
    off_t count = 0;
    if (burn_read_data(drive, static_cast<off_t>(lba) * TIsoLayout::kBlockSize, buffer.data(),
                       blocks * TIsoLayout::kBlockSize, &count, 2) <= 0) {
      break;
    }
    for (std::int64_t i = 0; i < blocks && !done; ++i, ++lba) {
      char* block = buffer.data() + i * TIsoLayout::kBlockSize;
      int type = 0;
      uint32_t pos = 0, rangeStart = 0, rangeSize = 0, next = 0;
      char recorded[16];
      // A block is taken as a tag only when it decodes, records its own block number and has type
      // 1 to 3; the clone holds the MD5 of every block before it.
      if (iso_util_decode_md5_tag(block, &type, &pos, &rangeStart, &rangeSize, &next, recorded,
                                  0) == 1 &&
          pos == lba && type >= 1 && type <= 3) {
        void* copy = nullptr;
        char computed[16];
        iso_md5_clone(md5, &copy);
        iso_md5_end(&copy, computed);
        // The running hash starts at block 0, so a tag covering any other range cannot be compared
        // and ends the check unmatched.
        if (rangeStart != 0 || !iso_md5_match(recorded, computed)) {
          done = true;
          break;
        }
        // A type 1 tag is the one that ends the check with a match.
        if (type == 1) {
          result = 1;
          done = true;
          break;
        }
      }
      // Blocks holding matched type 2 or 3 tags are hashed too, since later tags cover all blocks
      // before them.
      iso_md5_compute(md5, block, TIsoLayout::kBlockSize);
    }
    // E.g. block 640 of 1600 gives 40; the max keeps an empty image from dividing by zero.
    verifyProgress_ = static_cast<int>(100 * lba / std::max<std::int64_t>(imageBlocks_, 1));
  }
  // The context is ended only to release it; the digest written into the buffer is not used.
  iso_md5_end(&md5, buffer.data());
  // Without a matching type 1 tag, including a read failure, a stop or reaching the end, the
  // result stays -1.
  verifyResult_ = result;
}

}  // namespace ks::publish
