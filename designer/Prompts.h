#pragma once
// Every question, message box and standard dialog of the designer goes through one prompts
// interface, so that a scripted driver can answer them in tests. TQtPrompts shows the real
// dialogs; TScriptedPrompts answers from a queue and records what was asked.
#include <QString>
#include <deque>
#include <string>
#include <vector>

#include "core/interpreter/Host.h"
#include "core/model/Enums.h"
#include "core/stream/Font.h"

class QWidget;

namespace ks {

class TRecentColors;

class IPrompts {
 public:
  virtual ~IPrompts() = default;
  // A message box with the buttons and icon of `style` (TMessageStyle of the message command).
  virtual TMessageAnswer Message(const QString& caption, const QString& text,
                                 TMessageStyle style) = 0;
  // File and folder pickers; false when cancelled. The value passed in is where they start.
  virtual bool OpenFileName(const QString& title, const QString& filter, QString& fileName) = 0;
  virtual bool SaveFileName(const QString& title, const QString& filter, QString& fileName) = 0;
  virtual bool FolderName(const QString& title, QString& folder) = 0;
  // A folder picker whose side bar offers `drives` (the removable drives) first.
  virtual bool DriveFolderName(const QString& title, const std::vector<QString>& drives,
                               QString& folder) = 0;
  virtual bool PickColor(TColor& color) = 0;
  virtual bool PickFont(TFont& font) = 0;
};

// The real dialogs, parented to `parent`.
class TQtPrompts final : public IPrompts {
 public:
  explicit TQtPrompts(QWidget* parent = nullptr) : parent_(parent) {}
  void SetParent(QWidget* parent) { parent_ = parent; }
  // With the designer's recent and custom colours, colours are picked in the designer's own
  // colour dialog (which keeps those lists); without them, in the system's.
  void SetRecentColors(TRecentColors* colors) { recentColors_ = colors; }
  TMessageAnswer Message(const QString& caption, const QString& text,
                         TMessageStyle style) override;
  bool OpenFileName(const QString& title, const QString& filter, QString& fileName) override;
  bool SaveFileName(const QString& title, const QString& filter, QString& fileName) override;
  bool FolderName(const QString& title, QString& folder) override;
  bool DriveFolderName(const QString& title, const std::vector<QString>& drives,
                       QString& folder) override;
  bool PickColor(TColor& color) override;
  bool PickFont(TFont& font) override;

 private:
  QWidget* parent_;
  TRecentColors* recentColors_ = nullptr;
};

// Answers for tests: each prompt takes the next answer of its kind; an empty queue answers Cancel
// (or No for yes/no questions) and false. Everything asked is recorded as "Caption: text" lines.
class TScriptedPrompts final : public IPrompts {
 public:
  std::deque<TMessageAnswer> Answers;
  std::deque<QString> FileNames;  // for open, save and folder pickers, in order
  std::deque<TColor> Colors;
  std::deque<TFont> Fonts;
  std::vector<QString> Asked;
  // The drives the last drive folder picker offered.
  std::vector<QString> OfferedDrives;

  TMessageAnswer Message(const QString& caption, const QString& text,
                         TMessageStyle style) override;
  bool OpenFileName(const QString& title, const QString& filter, QString& fileName) override;
  bool SaveFileName(const QString& title, const QString& filter, QString& fileName) override;
  bool FolderName(const QString& title, QString& folder) override;
  bool DriveFolderName(const QString& title, const std::vector<QString>& drives,
                       QString& folder) override;
  bool PickColor(TColor& color) override;
  bool PickFont(TFont& font) override;

 private:
  bool NextFileName(const QString& title, QString& fileName);
};

}  // namespace ks
