#pragma once
// Message boxes of the desktop player: the boxes that actions show, with the icon and buttons of
// their style, and the message sink through which core reports to the user.
#include <QMessageBox>
#include <string_view>

#include "core/interpreter/Host.h"
#include "core/report/Messages.h"

namespace ks {

// Gives `box` the icon and buttons of `style`: plain (no icon) with OK; error, warning and
// information icons with OK; the question icon with Yes and No, or Yes, No and Cancel. An
// unknown style is plain. The first button is the default.
void ApplyMessageStyle(QMessageBox& box, TMessageStyle style);

// The answer of a pressed button; closing the box without a button answers Cancel when the box
// has that button, else No when it has that, else OK.
TMessageAnswer AnswerOfButton(const QMessageBox& box, int standardButton);

// Whether anybody can see the windows: false on Qt's offscreen and minimal platforms, where a
// box would wait for a click that cannot come.
bool ScreenIsSeen();

// Shows a modal box with the given caption and text and returns the answer. Where no screen is
// seen, the message goes to stderr as "caption: text" and the first button answers.
TMessageAnswer ExecMessageBox(std::u16string_view caption, std::u16string_view text,
                              TMessageStyle style);

// The icon of a core message.
QMessageBox::Icon QtIconOf(TMessageIcon icon);

// Shows core's messages in a box while a QApplication runs on this thread and its screen is
// seen; elsewhere (no application, another thread, no screen) they go to stderr.
class TQtMessageSink final : public IMessageSink {
 public:
  void ShowMessage(std::u16string_view title, std::u16string_view text,
                   TMessageIcon icon) override;

 private:
  StderrMessageSink fallback_;
};

}  // namespace ks
