#pragma once
// Start-up of libisofs and libburn, once per process, and their shared message queue.
#include <string>
#include <vector>

namespace ks::publish {

// Initialises both libraries (file names are UTF-8 on both sides; messages are queued, never
// printed). False with `error` set when either library cannot start; later calls repeat the answer.
bool EnsureDiscLibraries(std::string& error);

// One message of either library. Codes 0x0002xxxx come from libburn, 0x0003xxxx from libisofs.
struct TDiscMessage {
  int code = 0;
  int osErrno = 0;
  std::string severity;  // "WARNING", "SORRY", "FAILURE", ...
  std::string text;

  bool FromImageLibrary() const { return (code & 0xffff0000) == 0x00030000; }
  // SORRY and above: the operation the message belongs to did not do what was asked.
  bool IsError() const;
};

// Empties the queue and returns its messages of at least WARNING severity, oldest first.
std::vector<TDiscMessage> TakeDiscMessages();

}  // namespace ks::publish
