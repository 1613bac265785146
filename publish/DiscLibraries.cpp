#include "publish/DiscLibraries.h"

#include <libburn/libburn.h>
#include <libisofs/libisofs.h>

#include <mutex>

using namespace burn;

namespace ks::publish {

namespace {

struct TStartResult {
  bool ok = false;
  std::string error;
};

TStartResult Start() {
  TStartResult result;
  if (iso_init() < 0) {
    result.error = "The ISO image library could not be initialised.";
    return result;
  }
  // Names come from std::filesystem as UTF-8 whatever the process locale says.
  iso_set_local_charset(const_cast<char*>("UTF-8"), 0);
  if (!burn_initialize()) {
    result.error = "The disc writing library could not be initialised.";
    return result;
  }
  // One queue for both, read by the caller's thread only; nothing goes to stderr. Everything is
  // queued and taken (see TakeDiscMessages).
  burn_set_messenger(iso_get_messenger());
  burn_msgs_set_severities(const_cast<char*>("ALL"), const_cast<char*>("NEVER"),
                           const_cast<char*>("libburn: "));
  iso_set_msgs_severities(const_cast<char*>("ALL"), const_cast<char*>("NEVER"),
                          const_cast<char*>("libisofs: "));
  // A source file that cannot be read while the image is made stops the write instead of
  // leaving zeros in the image.
  iso_set_abort_severity(const_cast<char*>("MISHAP"));
  result.ok = true;
  return result;
}

}  // namespace

bool EnsureDiscLibraries(std::string& error) {
  static const TStartResult started = Start();
  if (!started.ok) error = started.error;
  return started.ok;
}

bool TDiscMessage::IsError() const {
  return severity == "SORRY" || severity == "MISHAP" || severity == "FAILURE" ||
         severity == "FATAL" || severity == "ABORT";
}

std::vector<TDiscMessage> TakeDiscMessages() {
  // The queue is process-wide; two callers must not interleave their reads.
  static std::mutex mutex;
  std::lock_guard lock(mutex);
  std::vector<TDiscMessage> messages;
  std::string text(BURN_MSGS_MESSAGE_LEN + 1, '\0');
  char severity[81] = {};
  for (;;) {
    TDiscMessage m;
    // Taken at every severity and filtered here: asked for WARNING and above, the queue loses a
    // source file's MISHAP that follows its ERRFILE record.
    if (burn_msgs_obtain(const_cast<char*>("ALL"), &m.code, text.data(), &m.osErrno,
                         severity) <= 0) {
      break;
    }
    m.severity = severity;
    if (m.severity != "WARNING" && !m.IsError()) continue;
    m.text = text.c_str();
    messages.push_back(std::move(m));
  }
  return messages;
}

}  // namespace ks::publish
