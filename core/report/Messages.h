#pragma once
// Message boxes from code that has no window. Everything core reports to the user goes through one
// injectable sink: the designer and the desktop player show a box, kestrel-cli prints to stderr, a
// web-server player logs and shows nothing. A thread may override the process-wide sink (tests, and
// web sessions on their worker threads).
#include <memory>
#include <string>
#include <string_view>

namespace ks {

enum class TMessageIcon { None, Error, Warning, Information, Question };

class IMessageSink {
 public:
  virtual ~IMessageSink() = default;
  virtual void ShowMessage(std::u16string_view title, std::u16string_view text,
                           TMessageIcon icon) = 0;
};

// Writes "title: text" lines to stderr; the default until a host installs its own.
class StderrMessageSink : public IMessageSink {
 public:
  void ShowMessage(std::u16string_view title, std::u16string_view text, TMessageIcon icon) override;
};

// Installs the process-wide sink (null restores the stderr sink).
void SetMessageSink(std::shared_ptr<IMessageSink> sink);

// Replaces the sink for the current thread while it lives.
class ScopedMessageSink {
 public:
  explicit ScopedMessageSink(IMessageSink& sink);
  ~ScopedMessageSink();
  ScopedMessageSink(const ScopedMessageSink&) = delete;
  ScopedMessageSink& operator=(const ScopedMessageSink&) = delete;

 private:
  IMessageSink* previous_;
};

// A message made of a lead, a name in double quotes and a tail ("Failed to open DBTable "Orders".").
std::u16string QuotedMessage(std::u16string_view lead, std::u16string_view name,
                             std::u16string_view tail);

// Shows a message through the current thread's sink.
void ShowMessageBox(std::u16string_view title, std::u16string_view text, TMessageIcon icon);

}  // namespace ks
