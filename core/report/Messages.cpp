/*
 * Routes each user message to one sink. A thread-local sink installed by ScopedMessageSink wins,
 * then the process-wide sink from SetMessageSink, then a fresh stderr sink. Scoped sinks nest,
 * each restoring the one it replaced, so they must end in reverse order on their own thread.
 */
#include "core/report/Messages.h"

#include <cstdio>
#include <mutex>

#include "core/text/Utf.h"

namespace ks {

namespace {

std::mutex g_sinkMutex;
std::shared_ptr<IMessageSink> g_processSink;
thread_local IMessageSink* t_threadSink = nullptr;

}  // namespace

void StderrMessageSink::ShowMessage(std::u16string_view title, std::u16string_view text,
                                    TMessageIcon) {
  std::string line = ToUtf8(title) + ": " + ToUtf8(text) + "\n";
  std::fputs(line.c_str(), stderr);
}

void SetMessageSink(std::shared_ptr<IMessageSink> sink) {
  std::lock_guard lock(g_sinkMutex);
  g_processSink = std::move(sink);
}

ScopedMessageSink::ScopedMessageSink(IMessageSink& sink) : previous_(t_threadSink) {
  t_threadSink = &sink;
}

ScopedMessageSink::~ScopedMessageSink() { t_threadSink = previous_; }

void ShowMessageBox(std::u16string_view title, std::u16string_view text, TMessageIcon icon) {
  if (t_threadSink) {
    t_threadSink->ShowMessage(title, text, icon);
    return;
  }
  std::shared_ptr<IMessageSink> sink;
  {
    std::lock_guard lock(g_sinkMutex);
    // The pointer is copied under the lock and used after it, so the sink may call SetMessageSink
    // without deadlock and stays alive if another thread replaces it meanwhile.
    sink = g_processSink;
  }
  if (sink) {
    sink->ShowMessage(title, text, icon);
  } else {
    StderrMessageSink().ShowMessage(title, text, icon);
  }
}

std::u16string QuotedMessage(std::u16string_view lead, std::u16string_view name,
                             std::u16string_view tail) {
  std::u16string text(lead);
  text.append(1, u'"').append(name).append(1, u'"').append(tail);
  return text;
}

}  // namespace ks
