#pragma once
// The player's start-up once its project is read, the run, and the shutdown: the application's
// title and icon, the off-screen stub window, the splash and full-screen forms, the login, the
// main window with the first form loaded (shown only when the message loop starts, so that all
// start actions run before its show actions), the start actions, and at the end every window
// freed and the project cleared.
#include <QIcon>
#include <memory>
#include <string>

#include "core/model/Context.h"
#include "player/DesktopHost.h"

namespace ks {

class TKestrelForm;

// What the player says when its own file holds no readable project.
inline constexpr std::u16string_view kPlayerLoadFailed =
    u"Failed to load data. The application terminated.";
// What it says for a web application, which needs the web server.
inline constexpr std::u16string_view kWebServerNotAvailable =
    u"Web server applications are not available in this player.";

class TPlayer {
 public:
  // The context holds the project read from the player's file. A QApplication must exist.
  explicit TPlayer(TKsContext& context);
  ~TPlayer();
  TPlayer(const TPlayer&) = delete;
  TPlayer& operator=(const TPlayer&) = delete;

  // Everything up to the message loop. True when the loop is to run: the main window is then
  // loaded and placed and shows as soon as the loop starts, and closing it ends the loop (after
  // its close actions, the exit actions and the exit form). False when the run ended before:
  // a failed login, an exit among the start actions, a project without forms.
  bool Start();
  // Frees every window and clears the project; the player ends. Called by the destructor too.
  void Shutdown();

  TDesktopHost& Host() { return *host_; }
  TKestrelForm* MainForm() const;
  // The application's icon: the project's icon file, or none.
  const QIcon& AppIcon() const { return icon_; }

 private:
  TKsContext& context_;
  std::unique_ptr<TDesktopHost> host_;
  QIcon icon_;
  bool shutDown_ = false;
};

// The whole player: the application object, the project appended to the executable `exe`, the
// start-up, the message loop and the shutdown. The exit code of the process.
int RunPlayer(TKsContext& context, int argc, char** argv, const std::string& exe);

}  // namespace ks
