/*
 * Maps core's message styles and icons onto QMessageBox and shows the boxes. ExecMessageBox styles
 * a box with ApplyMessageStyle and turns the pressed button into an answer with AnswerOfButton.
 * Both ExecMessageBox and TQtMessageSink first ask ScreenIsSeen, and when no one can see a window
 * they write to stderr instead of blocking.
 */
#include "player/MessageBoxes.h"

#include <QApplication>
#include <QGuiApplication>
#include <QThread>

namespace ks {
namespace {

QString Text(std::u16string_view s) {
  return QString::fromUtf16(s.data(), static_cast<qsizetype>(s.size()));
}

}  // namespace

void ApplyMessageStyle(QMessageBox& box, TMessageStyle style) {
  QMessageBox::Icon icon = QMessageBox::NoIcon;
  QMessageBox::StandardButtons buttons = QMessageBox::Ok;
  // first becomes the default button: Ok for single-button styles, Yes for the question styles.
  QMessageBox::StandardButton first = QMessageBox::Ok;
  switch (style) {
    case msError: icon = QMessageBox::Critical; break;
    case msWarning: icon = QMessageBox::Warning; break;
    case msInformation: icon = QMessageBox::Information; break;
    case msQuestionYesNo:
      icon = QMessageBox::Question;
      buttons = QMessageBox::Yes | QMessageBox::No;
      first = QMessageBox::Yes;
      break;
    case msQuestionYesNoCancel:
      icon = QMessageBox::Question;
      buttons = QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel;
      first = QMessageBox::Yes;
      break;
    case msPlain: break;
  }
  box.setIcon(icon);
  box.setStandardButtons(buttons);
  box.setDefaultButton(first);
  // Escape answers the box's cancelling button, or its only one.
  if (buttons & QMessageBox::Cancel) box.setEscapeButton(QMessageBox::Cancel);
  else if (buttons & QMessageBox::No) box.setEscapeButton(QMessageBox::No);
  else box.setEscapeButton(QMessageBox::Ok);
}

// The four buttons any style can have map directly to their answer; any other value is treated as
// a close without a button.
TMessageAnswer AnswerOfButton(const QMessageBox& box, int standardButton) {
  switch (standardButton) {
    case QMessageBox::Yes: return TMessageAnswer::Yes;
    case QMessageBox::No: return TMessageAnswer::No;
    case QMessageBox::Cancel: return TMessageAnswer::Cancel;
    case QMessageBox::Ok: return TMessageAnswer::Ok;
    default: break;
  }
  const QMessageBox::StandardButtons buttons = box.standardButtons();
  // The fallback order matches the escape button chosen in ApplyMessageStyle, so a close and
  // Escape give the same answer.
  if (buttons & QMessageBox::Cancel) return TMessageAnswer::Cancel;
  if (buttons & QMessageBox::No) return TMessageAnswer::No;
  return TMessageAnswer::Ok;
}

bool ScreenIsSeen() {
  const QString platform = QGuiApplication::platformName();
  // The platform names are compared exactly; any other platform, xcb or wayland for example,
  // counts as seen.
  return platform != QStringLiteral("offscreen") && platform != QStringLiteral("minimal");
}

TMessageAnswer ExecMessageBox(std::u16string_view caption, std::u16string_view text,
                              TMessageStyle style) {
  if (!ScreenIsSeen()) {
    StderrMessageSink().ShowMessage(caption, text, TMessageIcon::None);
    // Without a screen nothing waits for input: questions answer Yes, every other style answers
    // Ok, and the stderr text carries no icon.
    const bool question = style == msQuestionYesNo || style == msQuestionYesNoCancel;
    return question ? TMessageAnswer::Yes : TMessageAnswer::Ok;
  }
  QMessageBox box;
  box.setWindowTitle(Text(caption));
  box.setText(Text(text));
  ApplyMessageStyle(box, style);
  const int pressed = box.exec();
  return AnswerOfButton(box, pressed);
}

QMessageBox::Icon QtIconOf(TMessageIcon icon) {
  switch (icon) {
    case TMessageIcon::Error: return QMessageBox::Critical;
    case TMessageIcon::Warning: return QMessageBox::Warning;
    case TMessageIcon::Information: return QMessageBox::Information;
    case TMessageIcon::Question: return QMessageBox::Question;
    case TMessageIcon::None: break;
  }
  return QMessageBox::NoIcon;
}

void TQtMessageSink::ShowMessage(std::u16string_view title, std::u16string_view text,
                                 TMessageIcon icon) {
  auto* app = qobject_cast<QApplication*>(QCoreApplication::instance());
  // qobject_cast yields null when only a QCoreApplication or QGuiApplication exists, where no
  // widget can be shown; a call from a thread other than the application's also goes to stderr,
  // since widgets live only on that thread.
  if (!app || QThread::currentThread() != app->thread() || !ScreenIsSeen()) {
    fallback_.ShowMessage(title, text, icon);
    return;
  }
  QMessageBox box(QtIconOf(icon), Text(title), Text(text), QMessageBox::Ok);
  box.exec();
}

}  // namespace ks
