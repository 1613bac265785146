#pragma once
// Player tests: a project built in code (each form's block stored in memory), a desktop host
// whose message boxes are recorded instead of shown, and helpers to let the event loop run until
// something happened. Everything runs on Qt's offscreen platform.
#include <gtest/gtest.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QTimer>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/model/Context.h"
#include "core/model/FormRecord.h"
#include "core/objects/PropertyRecord.h"
#include "player/DesktopHost.h"
#include "player/KestrelForm.h"
#include "support/ObjectTrees.h"
#include "support/QtApp.h"

namespace ks::test {

// Appends a message action showing `text`: what the tests record the order of lists by.
inline void AddMessage(TKsActions& list, std::u16string text) {
  TKsAction& message = list.Add(ctMessage);
  message.Param1 = u"[Constant String]";
  message.Param3 = std::move(text);
}

// A child panel with its own property record, at the given bounds.
inline TKsObject& AddPanel(TKsObject& parent, std::u16string name, int left, int top, int width,
                           int height) {
  TKsObject& o = AddNamed(parent, std::move(name), otPanel);
  o.Props = NewPropertyRecord(otPanel);
  o.Left = left;
  o.Top = top;
  o.Width = width;
  o.Height = height;
  return o;
}

// Lets the event loop run until `done` holds or `ms` have passed; the final value of `done`.
inline bool RunUntil(const std::function<bool()>& done, int ms = 3000) {
  QElapsedTimer clock;
  clock.start();
  while (!done() && clock.elapsed() < ms) {
    QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }
  return done();
}

// Runs what was posted (the lists of object events), and no timers.
inline void RunPosted() { QCoreApplication::sendPostedEvents(); }

// Lets pending events (timers of 0 ms, posted calls) run.
inline void Settle(int ms = 30) {
  RunUntil([] { return false; }, ms);
}

class PlayerTest : public ::testing::Test {
 protected:
  PlayerTest() {
    EnsureQtApp();
    QApplication::setQuitOnLastWindowClosed(false);
    context.Project.AppTitle = u"Test App";
    // A test that waits on a window that never closes ends instead of hanging.
    watchdog.setSingleShot(true);
    watchdog.setInterval(15000);
    QObject::connect(&watchdog, &QTimer::timeout, [] {
      ADD_FAILURE() << "timed out: closing every window";
      for (QWidget* w : QApplication::topLevelWidgets()) w->hide();
      QCoreApplication::exit(1);
    });
    watchdog.start();
  }
  // Every window is freed with the host that made it.
  ~PlayerTest() override {
    host.reset();
    Settle(0);
    for (QWidget* w : QApplication::topLevelWidgets())
      if (qobject_cast<TKestrelForm*>(w)) ADD_FAILURE() << "a form window outlived its host";
  }

  // Adds a form named `name` with a new form's settings (no fade, so that nothing waits), as
  // `edit` changes them; returns its index.
  int AddForm(std::u16string name, const std::function<void(TFormRecord&)>& edit = {}) {
    auto record = NewFormRecord(name, false);
    record->FormFade = false;
    if (edit) edit(*record);
    auto form = std::make_unique<TFormData>();
    form->FormName = std::move(name);
    EXPECT_TRUE(StoreFormRecord(*form, *record));
    context.Project.Forms.push_back(std::move(form));
    return static_cast<int>(context.Project.Forms.size()) - 1;
  }

  TDesktopHost& Host() {
    if (!host) {
      host = std::make_unique<TDesktopHost>(context);
      host->SetMessagePresenter(
          [this](std::u16string_view caption, std::u16string_view text, TMessageStyle style) {
            messages.emplace_back(text);
            lastCaption = caption;
            lastStyle = style;
            return style == msQuestionYesNo || style == msQuestionYesNoCancel
                       ? TMessageAnswer::Yes
                       : TMessageAnswer::Ok;
          });
    }
    return *host;
  }

  // A window of the host with the form loaded in mode 0.
  TKestrelForm& Window(int formIndex) {
    auto* w = new TKestrelForm(Host());  // the host frees it
    EXPECT_TRUE(w->LoadFormData(*context.Project.Forms[static_cast<std::size_t>(formIndex)],
                                kLoadWholeForm));
    w->SetFormIndex(formIndex);
    return *w;
  }

  TKsContext context;
  std::unique_ptr<TDesktopHost> host;
  std::vector<std::u16string> messages;
  std::u16string lastCaption;
  TMessageStyle lastStyle = msPlain;
  QTimer watchdog;
};

}  // namespace ks::test
