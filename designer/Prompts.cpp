/*
 * Implements both prompt classes. TQtPrompts turns each request into a Qt dialog or message box
 * parented to parent_. TScriptedPrompts takes its answers from the public queues and appends a
 * line to Asked for each request. In both, the in/out argument is where a real dialog starts and
 * what a scripted file request records.
 */
#include "designer/Prompts.h"

#include <QColorDialog>
#include <QDir>
#include <QFileDialog>
#include <QFontDialog>
#include <QMessageBox>
#include <QUrl>

#include "designer/SelectColorDialog.h"
#include "player/DesktopServices.h"
#include "player/MessageBoxes.h"
#include "render/Color.h"
#include "render/Font.h"

namespace ks {

TMessageAnswer TQtPrompts::Message(const QString& caption, const QString& text,
                                   TMessageStyle style) {
  // When ScreenIsSeen() is false, the box goes through ExecMessageBox with the strings as UTF-16
  // instead of a QMessageBox parented to parent_.
  if (!ScreenIsSeen())
    return ExecMessageBox(caption.toStdU16String(), text.toStdU16String(), style);
  QMessageBox box(parent_);
  box.setWindowTitle(caption);
  box.setText(text);
  ApplyMessageStyle(box, style);
  return AnswerOfButton(box, box.exec());
}

bool TQtPrompts::OpenFileName(const QString& title, const QString& filter, QString& fileName) {
  const QString chosen = QFileDialog::getOpenFileName(parent_, title, fileName, filter);
  // An empty result means the dialog was cancelled, and fileName then keeps its starting value.
  if (chosen.isEmpty()) return false;
  fileName = chosen;
  return true;
}

bool TQtPrompts::SaveFileName(const QString& title, const QString& filter, QString& fileName) {
  const QString chosen = QFileDialog::getSaveFileName(parent_, title, fileName, filter);
  if (chosen.isEmpty()) return false;
  fileName = chosen;
  return true;
}

bool TQtPrompts::FolderName(const QString& title, QString& folder) {
  const QString chosen = QFileDialog::getExistingDirectory(parent_, title, folder);
  if (chosen.isEmpty()) return false;
  folder = chosen;
  return true;
}

bool TQtPrompts::DriveFolderName(const QString& title, const std::vector<QString>& drives,
                                 QString& folder) {
  // Qt's own dialog: the system's has no side bar of ours.
  QFileDialog dialog(parent_, title, folder);
  dialog.setFileMode(QFileDialog::Directory);
  dialog.setOption(QFileDialog::ShowDirsOnly);
  dialog.setOption(QFileDialog::DontUseNativeDialog);
  // Side bar order: each drive in the order given, then the home folder, then the root "/".
  QList<QUrl> places;
  for (const QString& drive : drives) places << QUrl::fromLocalFile(drive);
  places << QUrl::fromLocalFile(QDir::homePath()) << QUrl::fromLocalFile(QStringLiteral("/"));
  dialog.setSidebarUrls(places);
  // A rejected dialog, or one with no selection, answers false and leaves folder as it was;
  // otherwise the first selected path is taken.
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return false;
  folder = dialog.selectedFiles().first();
  return true;
}

bool TQtPrompts::PickColor(TColor& color) {
  // With recent colours set, the choice goes to SelectColor with that list; otherwise the system
  // dialog is used, and its invalid QColor marks a cancel.
  if (recentColors_) return SelectColor(color, *recentColors_, parent_);
  const QColor chosen = QColorDialog::getColor(ToQColor(color), parent_);
  if (!chosen.isValid()) return false;
  color = ToStoredColor(chosen);
  return true;
}

bool TQtPrompts::PickFont(TFont& font) {
  bool ok = false;
  const QFont chosen = QFontDialog::getFont(&ok, ToQFont(font), parent_);
  if (!ok) return false;
  font = ToStoredFont(chosen, font);
  return true;
}

// ---- scripted answers

TMessageAnswer TScriptedPrompts::Message(const QString& caption, const QString& text,
                                         TMessageStyle style) {
  // The request is recorded before answering, so Asked holds every message in order even when the
  // queue is empty.
  Asked.push_back(caption + QStringLiteral(": ") + text);
  const bool question = style == msQuestionYesNo || style == msQuestionYesNoCancel;
  // With an empty queue, a yes/no question answers No, a yes/no/cancel question answers Cancel,
  // and any other style answers Ok.
  if (Answers.empty()) return question ? (style == msQuestionYesNo ? TMessageAnswer::No
                                                                    : TMessageAnswer::Cancel)
                                       : TMessageAnswer::Ok;
  const TMessageAnswer answer = Answers.front();
  Answers.pop_front();
  return answer;
}

// The open, save and folder pickers share this, so they consume one FileNames queue in call order;
// the recorded line is the title with the starting value.
bool TScriptedPrompts::NextFileName(const QString& title, QString& fileName) {
  Asked.push_back(title + QStringLiteral(": ") + fileName);
  if (FileNames.empty()) return false;
  fileName = FileNames.front();
  FileNames.pop_front();
  // A queued empty name is consumed and written into fileName, yet it answers false like a cancel.
  return !fileName.isEmpty();
}

bool TScriptedPrompts::OpenFileName(const QString& title, const QString&, QString& fileName) {
  return NextFileName(title, fileName);
}

bool TScriptedPrompts::SaveFileName(const QString& title, const QString&, QString& fileName) {
  return NextFileName(title, fileName);
}

bool TScriptedPrompts::FolderName(const QString& title, QString& folder) {
  return NextFileName(title, folder);
}

bool TScriptedPrompts::DriveFolderName(const QString& title, const std::vector<QString>& drives,
                                       QString& folder) {
  // The drives are stored before answering, so a test can check them even when no name is queued.
  OfferedDrives = drives;
  return NextFileName(title, folder);
}

namespace {

// Takes the next scripted value of a picker into `value`; false (value kept) when none is left.
template <class T>
bool TakeNext(std::deque<T>& queue, T& value) {
  if (queue.empty()) return false;
  value = queue.front();
  queue.pop_front();
  return true;
}

}  // namespace

bool TScriptedPrompts::PickColor(TColor& color) {
  Asked.push_back(QStringLiteral("Color"));
  return TakeNext(Colors, color);
}

bool TScriptedPrompts::PickFont(TFont& font) {
  Asked.push_back(QStringLiteral("Font"));
  return TakeNext(Fonts, font);
}

}  // namespace ks
