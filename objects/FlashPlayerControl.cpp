/*
 * Shows a movie file in a web view made by the "web" extension module, or a message label in its
 * place. Run picks the case: it checks once for the player's files and module, resolves the stored
 * name against the project folder, and then shows the message, hides everything for an empty name,
 * or creates the view on first use and plays. ApplyProperties calls Run only when the record's
 * name differs from shown_. The frame filters the label's clicks, so the short missing-player text
 * can be swapped for the cached reason.
 */
#include "objects/FlashPlayerControl.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QMouseEvent>
#include <QVBoxLayout>

#include "core/platform/ProjectPaths.h"
#include "objects/ExtensionModule.h"
#include "objects/PlayerBox.h"
#include "objects/WebViewModule.h"
#include "render/Color.h"

namespace ks {
namespace {

// The click on it explains what is missing and where; it opens nothing (no address of an
// installer is followed from a program's window).
const QString kNotInstalled =
    QStringLiteral("Flash player is not installed.\nPlease click here to get it.");

}  // namespace

QString FlashPlayerFolder() {
  // An empty KS_RUFFLE_DIR counts as unset, because isEmpty cannot tell it from a missing
  // variable.
  const QString folder = qEnvironmentVariable("KS_RUFFLE_DIR");
  return folder.isEmpty() ? QDir(QCoreApplication::applicationDirPath()).filePath("ruffle")
                          : folder;
}

TKsFlashPlayer::TKsFlashPlayer(TKsObject& object, const TViewContext& context, QWidget* parent)
    : QFrame(parent), TKsControl(object, context), layout_(new QVBoxLayout(this)),
      message_(new QLabel(this)) {
  setFocusPolicy(Qt::NoFocus);
  layout_->setContentsMargins(0, 0, 0, 0);
  layout_->setSpacing(0);
  StylePlayerMessage(*message_);
  // The frame watches the label's events, so a click on the missing-player message reaches
  // eventFilter.
  message_->installEventFilter(this);
  layout_->addWidget(message_);
}

// The view goes before the widgets it lives in.
TKsFlashPlayer::~TKsFlashPlayer() { view_.reset(); }

// Both widgets are returned, because the label fills the frame whenever it is shown.
TEventWidgets TKsFlashPlayer::EventWidgets() { return {this, message_}; }

void TKsFlashPlayer::ApplyProperties() {
  const TKsFlashPlayerProps& p = Props();
  ApplyPlayerBox(*this, p.Color, p.BorderStyle);
  // On the first call shown_ holds no value, so Run happens even for an empty name, which hides
  // the label. Later applies with the same name skip Run, so a playing movie is not played again.
  if (Context().Running && shown_ != p.MovieFile) Run();
}

std::optional<TKsValue> TKsFlashPlayer::ReadLiveValue(std::u16string_view property) {
  // Any other property yields nullopt.
  if (property != u"[FileName]") return std::nullopt;
  return TKsValue::OfString(Props().MovieFile);
}

bool TKsFlashPlayer::WriteLiveValue(std::u16string_view property, const TKsValue& value) {
  // Values that are not strings are refused, and the record keeps its name.
  if (property != u"[FileName]" || value.Kind != vkString) return false;
  SetMovieFile(value.String);
  return true;
}

void TKsFlashPlayer::SetMovieFile(std::u16string_view name) {
  Props().MovieFile = std::u16string(name);
  // While designing only the record changes.
  if (Context().Running) Run();
}

bool TKsFlashPlayer::PlayerPresent() {
  // The checks run once per control. Later calls only look at the cached missingReason_ and show
  // the message again.
  if (!checked_) {
    checked_ = true;
    const QString folder = FlashPlayerFolder();
    QString error;
    // Ruffle's script is checked first, and the web module is loaded only when it is there. Either
    // failure's text becomes the reason shown on click.
    if (!QFileInfo(QDir(folder).filePath("ruffle.js")).isFile()) {
      missingReason_ = QStringLiteral("Flash movies play with Ruffle, whose files are not "
                                      "beside this program. They belong in the folder \"%1\".")
                           .arg(QDir::toNativeSeparators(QDir(folder).absolutePath()));
    } else if (!LoadExtensionModule(QStringLiteral("web"), &error)) {
      missingReason_ = QStringLiteral("Flash movies play in the web module, which could not be "
                                      "loaded (%1).")
                           .arg(error);
    }
  }
  if (missingReason_.isEmpty()) return true;
  // Every call while the player is missing puts up the clickable message again.
  ShowMessage(kNotInstalled, true);
  return false;
}

void TKsFlashPlayer::Run() {
  const TKsFlashPlayerProps& p = Props();
  // shown_ is set before the presence check, so ApplyProperties does not retry the same name while
  // the player is missing.
  shown_ = p.MovieFile;
  if (!PlayerPresent()) return;
  const QString path =
      QString::fromStdString(ResolveStoredPath(Context().ProjectFolder, p.MovieFile));
  // The view is hidden here rather than destroyed, so a later valid name reuses it.
  if (p.MovieFile.empty() || !QFileInfo(path).isFile()) {
    // No movie: the empty box, or what is wrong with the name.
    if (view_) view_->Widget()->hide();
    if (p.MovieFile.empty())
      message_->hide();
    else
      ShowMessage(QStringLiteral("The file \"%1\" was not found.")
                      .arg(QString::fromStdU16String(p.MovieFile)),
                  false);
    return;
  }
  if (!view_) {
    // The view is made once, for the first playable movie, from the module already loaded in
    // PlayerPresent. It takes the rest of the layout (stretch 1).
    auto* factory = static_cast<IWebViewFactory*>(LoadExtensionModule(QStringLiteral("web")));
    view_.reset(factory->CreateFlashView(this));
    layout_->addWidget(view_->Widget(), 1);
  }
  TFlashMovie movie;
  // The movie and player folder are passed as absolute paths.
  movie.MovieFile = QFileInfo(path).absoluteFilePath();
  movie.PlayerFolder = QDir(FlashPlayerFolder()).absolutePath();
  movie.ContextMenu = p.ContextMenu;
  movie.Background = ToQColor(p.Color);
  view_->Play(movie);
  message_->hide();
  view_->Widget()->show();
}

void TKsFlashPlayer::ShowMessage(const QString& text, bool clickable) {
  // The view is hidden, so only the message shows in the frame.
  if (view_) view_->Widget()->hide();
  message_->setText(text);
  // Only the missing-player message gets the pointing hand, which marks it as clickable.
  message_->setCursor(clickable ? Qt::PointingHandCursor : Qt::ArrowCursor);
  message_->show();
}

QString TKsFlashPlayer::Message() const {
  // A hidden label reports an empty string, so Message() tells only what is visible.
  return message_->isHidden() ? QString() : message_->text();
}

bool TKsFlashPlayer::eventFilter(QObject* watched, QEvent* event) {
  // The text is replaced only for a left-button release on the label, while it still shows the
  // short not-installed text and a reason is known. The event then still goes on to QFrame's
  // filter.
  if (watched == message_ && event->type() == QEvent::MouseButtonRelease &&
      static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton &&
      message_->text() == kNotInstalled && !missingReason_.isEmpty()) {
    message_->setText(missingReason_);
    message_->setCursor(Qt::ArrowCursor);
  }
  return QFrame::eventFilter(watched, event);
}

}  // namespace ks
