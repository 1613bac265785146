#pragma once
// FlashPlayer: a Flash movie, played by Ruffle (the Flash player compiled to WebAssembly) in a
// view of the web module (libks_web.so). Ruffle's files sit in a folder beside the program; when
// that folder or the module is missing, a message takes the movie's place. While designing, and
// while no movie is named, it is an empty box; the web engine starts only for a running movie.
#include <QFrame>
#include <QString>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "core/interpreter/Value.h"
#include "core/objects/kinds/MediaKinds.h"
#include "objects/ObjectControl.h"

class QLabel;
class QVBoxLayout;

namespace ks {

class IFlashView;

class TKsFlashPlayer final : public QFrame, public TKsControl {
 public:
  TKsFlashPlayer(TKsObject& object, const TViewContext& context, QWidget* parent);
  ~TKsFlashPlayer() override;

  QWidget* Widget() override { return this; }
  TEventWidgets EventWidgets() override;
  void ApplyProperties() override;
  // "[FileName]": the record's movie file; writing it shows that movie at once.
  std::optional<TKsValue> ReadLiveValue(std::u16string_view property) override;
  bool WriteLiveValue(std::u16string_view property, const TKsValue& value) override;

  // Stores the name in the record and, when running, shows the movie.
  void SetMovieFile(std::u16string_view name);

  // The movie's view; null while designing, before a movie is shown, or when the player is
  // missing.
  IFlashView* View() const { return view_.get(); }
  // The message shown in place of the movie (empty when none).
  QString Message() const;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  TKsFlashPlayerProps& Props() const { return PropsAs<TKsFlashPlayerProps>(); }
  // Shows the record's movie, or why it cannot be shown.
  void Run();
  // Whether Ruffle's folder and the web module are there; the missing-player message otherwise.
  bool PlayerPresent();
  void ShowMessage(const QString& text, bool clickable);

  QVBoxLayout* layout_;
  QLabel* message_;
  std::unique_ptr<IFlashView> view_;
  // Why the player is missing, told when the message is clicked; empty while it is present.
  QString missingReason_;
  bool checked_ = false;
  // The name last shown, so that a changed record shows the new movie.
  std::optional<std::u16string> shown_;
};

// Ruffle's folder: KS_RUFFLE_DIR when set (tests), else "ruffle" beside the program.
QString FlashPlayerFolder();

}  // namespace ks
