#pragma once
// Writing a layout's image: into an ISO file through libburn's stdio pseudo-drive, or onto a
// disc in a grabbed drive. A write runs on libburn's and libisofs's threads; the caller polls it
// from its own thread (a window's timer, the command-line tool's loop) and every status, log line
// and error is produced inside Poll(), never on the libraries' threads.
#include <atomic>
#include <functional>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "publish/DiscLibraries.h"
#include "publish/PublishLog.h"

struct Iso_Image;

namespace burn {
struct burn_disc;
struct burn_write_opts;
}  // namespace burn

namespace ks::publish {

class TDrive;
class TIsoLayout;

// The status codes of a write as a window shows them.
enum class TWriteCode : int {
  Preparing = 0,
  Writing = 1,         // progress: the share of the image written
  WritingPregap = 2,   // progress as for Writing
  Verifying = 3,       // progress: the share of the session read back
  ClosingTrack = 4,
  WritingLeadIn = 5,
  WritingLeadOut = 6,
  UpdatingVolume = 8,  // closing the session
  Finished = 9,
  Cancelled = 10,
  Failed = 11,
};

struct TWriteStatus {
  TWriteCode code = TWriteCode::Preparing;
  int progress = 0;  // 0..100 for codes 1 to 3
  bool operator==(const TWriteStatus&) const = default;
};

enum class TWriteErrorClass { Device, OutputFile, SourceFile, System, Other };

struct TWriteError {
  TWriteErrorClass kind = TWriteErrorClass::Other;
  // For device errors the three details (drive, error code, the library's text), else one text.
  std::vector<std::string> details;
  // "Device Error: a; b; c", "Output File Error: ...", "Source File Error: ...",
  // "System Error: ...", "Write Error: ...".
  std::string Text() const;
};

struct TDiscWriteOptions {
  int speedKilobytesPerSecond = 0;  // 0: the drive's best
  bool verify = true;               // read the session back and compare its MD5
};

class TWriteJob {
 public:
  // Starts writing the image into "<path>.part", which is renamed over `path` only when the
  // whole image is written and flushed to disk; a cancelled or failed write removes it and leaves
  // an older file at `path` untouched. Null with `error` set when the write cannot start.
  static std::unique_ptr<TWriteJob> StartIsoFile(const TIsoLayout& layout, const std::string& path,
                                                 const TLogSink& log, std::string& error);
  // Starts writing the image onto the medium in `drive`, which must stay open until the job is
  // over. Refuses a medium that is missing, not writable or too small, with the texts the
  // user sees.
  static std::unique_ptr<TWriteJob> StartDisc(const TIsoLayout& layout, TDrive& drive,
                                              const TDiscWriteOptions& options,
                                              const TLogSink& log, std::string& error);
  ~TWriteJob();
  TWriteJob(const TWriteJob&) = delete;
  TWriteJob& operator=(const TWriteJob&) = delete;

  // Advances the job: the statuses reached since the last call (each code once as it is entered,
  // and again whenever its progress moves), with their log lines written to the sink.
  std::vector<TWriteStatus> Poll();
  // Asks the write to stop, logging "Aborting write..."; Poll() then reaches Cancelled (or
  // Finished, not verified, when only the read-back check was left).
  void Abort();

  bool Over() const;
  TWriteStatus Status() const { return status_; }
  const std::optional<TWriteError>& Error() const { return error_; }
  // True only when the written session was read back and its MD5 matched the recorded one.
  bool Verified() const { return verified_; }
  bool WritesDisc() const { return !isoFile_; }

 private:
  TWriteJob() = default;
  bool Begin(const TIsoLayout& layout, std::string& error);
  void Enter(TWriteStatus status, std::vector<TWriteStatus>& out);
  void Finish(std::vector<TWriteStatus>& out);
  void Fail(TWriteError error, std::vector<TWriteStatus>& out);
  TWriteError ErrorFromMessages() const;
  void FreeDisc();
  void Cleanup();
  // Moves queued errors into errors_ and logs file warnings. True when libburn refused to start
  // the write because its thread of an earlier job had not ended yet.
  bool TakeErrors();
  void VerifySession();

  TLogSink log_;
  std::unique_ptr<TDrive> ownDrive_;  // the stdio pseudo-drive of an ISO file
  TDrive* drive_ = nullptr;
  Iso_Image* image_ = nullptr;  // referenced while the job lives
  burn::burn_disc* disc_ = nullptr;
  burn::burn_write_opts* opts_ = nullptr;
  bool isoFile_ = false;
  std::string path_;
  std::string partPath_;
  bool verify_ = false;
  std::int64_t imageBlocks_ = 0;
  bool abortAsked_ = false;
  TWriteStatus status_;
  bool over_ = false;
  bool verified_ = false;
  std::optional<TWriteError> error_;
  bool announced_ = false;
  bool started_ = false;  // libburn's write thread was started
  int refused_ = 0;
  std::vector<TDiscMessage> errors_;

  // The read-back check runs on its own thread; Poll() reads its progress.
  std::thread verifier_;
  std::atomic<bool> verifying_{false};
  std::atomic<bool> stopVerify_{false};
  std::atomic<int> verifyProgress_{0};
  std::atomic<int> verifyResult_{0};  // 1 matched, -1 mismatch or unreadable
};

// Writes the image into an ISO file and waits for the end, polling on the calling thread (for the
// command-line tool). `progress` is called there with each status; returning false cancels the
// write. True when the file was written; else `error` holds the error's text, or
// "Write cancelled!".
bool WriteIsoFile(const TIsoLayout& layout, const std::string& path, const TLogSink& log,
                  const std::function<bool(const TWriteStatus&)>& progress, std::string& error);

// The line logged when a write enters a status, if any ("Preparing image...", "Write completed!").
std::optional<TLogLine> StatusLogLine(TWriteCode code, bool disc);
// The text of the box shown when a write is over: "Write and verify complete!", "Write complete!"
// or "Save ISO image completed!", followed by how many items were not added, if any.
std::string CompletionText(bool disc, bool verified, int refusedItems);
// "1 item was not added to the image." / "N items were not added to the image."
std::string NotAddedText(int refusedItems);

}  // namespace ks::publish
