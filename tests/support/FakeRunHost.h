/*
 * Implements the interpreter's window, services and host interfaces in memory. Each call records
 * its arguments in public vectors or flags and returns a value the test set beforehand. FakeHost
 * owns one FakeServices, which Services() returns, and leaves mainWindow for the test to point at
 * a FakeWindow. MessageBox hands out queued answers in order; once the queue is empty it answers
 * Yes to yes/no questions and Ok to anything else. Nothing clears the records, so a test reads
 * them after making its calls.
 */
#pragma once
// A host, window and services for interpreter tests: a window over an object tree, message boxes
// answered from a script, and every request recorded.
#include <deque>
#include <string>
#include <vector>

#include "core/interpreter/Host.h"

namespace ks::test {

class FakeWindow : public IRunWindow {
 public:
  // The root is held by reference, so the object tree must outlive the window. A null parent means
  // the window has no parent form.
  explicit FakeWindow(TKsObject& root, int formIndex = 0, FakeWindow* parent = nullptr)
      : root_(root), formIndex_(formIndex), parent_(parent) {}
  TKsObject& Root() override { return root_; }
  IRunWindow* ParentForm() override { return parent_; }
  int FormIndex() const override { return formIndex_; }
  bool IsModal() const override { return modal; }
  void RequestClose() override { closeRequested = true; }
  // goTo stays -1 until a request arrives; the comma expression stores the index and the keep flag
  // together.
  void RequestGoToForm(int index, bool keep) override { goTo = index, goToKeep = keep; }
  // Every notification is appended in call order, with repeats kept.
  void ObjectChanged(TKsObject& object) override { changed.push_back(&object); }
  void SetFocus(TKsObject& object) override { focused = &object; }

  bool modal = false;
  bool closeRequested = false;
  int goTo = -1;
  bool goToKeep = false;
  std::vector<TKsObject*> changed;
  TKsObject* focused = nullptr;

 private:
  TKsObject& root_;
  int formIndex_;
  FakeWindow* parent_;
};

class FakeServices : public IRunServices {
 public:
  // The views are copied into owned strings before being recorded. The call returns shellResult,
  // which is 42 unless the test changes it.
  std::int32_t ShellExecute(std::u16string_view verb, std::u16string_view file,
                            std::u16string_view parameters, std::u16string_view folder,
                            std::int32_t showCode, bool wait) override {
    shell.push_back({std::u16string(verb), std::u16string(file), std::u16string(parameters),
                     std::u16string(folder), showCode, wait});
    return shellResult;
  }
  std::u16string FindExecutable(std::u16string_view, std::u16string_view) override { return {}; }
  std::int32_t FindWindow(std::u16string_view) override { return 0; }
  void SetForegroundWindow(std::int32_t) override {}
  void MinimizeApplication() override {}
  void RestoreApplication() override {}
  void PlaySound(int channel, std::u16string_view file, bool loop) override {
    sounds.push_back({channel, std::u16string(file), loop});
  }
  void StopSound(int channel) override { stopped.push_back(channel); }
  // One dialogAnswer flag drives every dialog. When it is false, nothing is written and false is
  // returned; FontDialog never changes the font either way.
  bool FileDialog(TFileDialogKind, std::u16string_view, std::u16string& fileName) override {
    if (!dialogAnswer) return false;
    fileName = dialogText;
    return true;
  }
  bool ColorDialog(TColor& color) override {
    if (dialogAnswer) color = dialogColor;
    return dialogAnswer;
  }
  bool FontDialog(TFont&) override { return dialogAnswer; }
  bool SelectDirectory(std::u16string& folder, bool) override {
    if (dialogAnswer) folder = dialogText;
    return dialogAnswer;
  }
  TDateTime Now() override { return now; }
  double Random() override { return random; }
  std::u16string UserName() override { return u"tester"; }
  // Always reports version 6.2, build 9200.
  void OsVersion(std::int32_t& major, std::int32_t& minor, std::int32_t& build) override {
    major = 6, minor = 2, build = 9200;
  }
  bool Is64Bit() override { return true; }
  std::vector<std::u16string> CommandLine() override { return commandLine; }
  // Records the command and always reports success.
  bool ObjectCommand(TCommandType command, TKsObject& object, std::int32_t operation) override {
    objectCommands.push_back({command, &object, operation});
    return true;
  }

  struct Shell {
    std::u16string verb, file, parameters, folder;
    std::int32_t showCode;
    bool wait;
  };
  struct Sound {
    int channel;
    std::u16string file;
    bool loop;
  };
  struct ObjectCall {
    TCommandType command;
    TKsObject* object;
    std::int32_t operation;
  };
  std::vector<Shell> shell;
  std::int32_t shellResult = 42;
  std::vector<Sound> sounds;
  std::vector<int> stopped;
  bool dialogAnswer = true;
  std::u16string dialogText;
  TColor dialogColor = 0;
  TDateTime now = 46000.5;
  double random = 0.25;
  std::vector<std::u16string> commandLine{u"/opt/app/player"};
  std::vector<ObjectCall> objectCommands;
};

class FakeHost : public IRunHost {
 public:
  TRunMode RunMode() const override { return mode; }
  IRunWindow* MainWindow() override { return mainWindow; }
  bool ShowForm(int index, bool modal, bool anyKeyClose, IRunWindow* parent) override {
    shown.push_back({index, modal, anyKeyClose, parent});
    return true;
  }
  void RequestExit() override { exitRequested = true; }
  TMessageAnswer MessageBox(std::u16string_view caption, std::u16string_view text,
                            TMessageStyle style) override {
    messages.push_back({std::u16string(caption), std::u16string(text), style});
    // With no queued answers, yes/no questions get Yes and every other style gets Ok.
    if (answers.empty()) {
      return style == msQuestionYesNo || style == msQuestionYesNoCancel ? TMessageAnswer::Yes
                                                                         : TMessageAnswer::Ok;
    }
    // Queued answers are used front first, one per call, so a test can script a sequence of
    // replies.
    const TMessageAnswer a = answers.front();
    answers.pop_front();
    return a;
  }
  // Action errors are collected in order rather than shown.
  void ShowActionError(std::u16string_view text) override { errors.emplace_back(text); }
  IRunServices& Services() override { return services; }

  struct Message {
    std::u16string caption, text;
    TMessageStyle style;
  };
  struct Shown {
    int index;
    bool modal, anyKeyClose;
    IRunWindow* parent;
  };
  TRunMode mode = TRunMode::Player;
  IRunWindow* mainWindow = nullptr;
  std::vector<Shown> shown;
  bool exitRequested = false;
  std::deque<TMessageAnswer> answers;
  std::vector<Message> messages;
  std::vector<std::u16string> errors;
  // The host owns its services, so they live as long as the host.
  FakeServices services;
};

}  // namespace ks::test
