#pragma once
// A message sink for tests: records every message shown on this thread while it lives.
#include <string>
#include <vector>

#include "core/report/Messages.h"

namespace ks::test {

struct ShownMessage {
  std::u16string title;
  std::u16string text;
  TMessageIcon icon;
};

class RecordingSink : public IMessageSink {
 public:
  RecordingSink() : scope_(*this) {}
  void ShowMessage(std::u16string_view title, std::u16string_view text,
                   TMessageIcon icon) override {
    messages.push_back({std::u16string(title), std::u16string(text), icon});
  }
  std::vector<ShownMessage> messages;

 private:
  ScopedMessageSink scope_;
};

}  // namespace ks::test
