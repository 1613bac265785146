#include "player/PlayerStart.h"

#include <QApplication>
#include <QEvent>
#include <QPixmap>
#include <QTimer>
#include <QWidget>

#include "core/project/Executable.h"
#include "core/report/Messages.h"
#include "objects/Fonts.h"
#include "player/KestrelForm.h"
#include "player/LoginForm.h"
#include "player/MessageBoxes.h"

namespace ks {
namespace {

QString Text(const std::u16string& s) {
  return QString::fromUtf16(s.data(), static_cast<qsizetype>(s.size()));
}

QIcon IconOf(const std::vector<std::uint8_t>& iconFile) {
  if (iconFile.empty()) return {};
  QPixmap pixmap;
  if (!pixmap.loadFromData(iconFile.data(), static_cast<uint>(iconFile.size()))) return {};
  return QIcon(pixmap);
}

// For the start-up benchmark: ends the run once the main window has painted for the first time
// (KESTREL_QUIT_AFTER_FIRST_PAINT set; an environment variable, since a built application's
// arguments belong to its actions).
class TQuitAfterFirstPaint final : public QObject {
 public:
  explicit TQuitAfterFirstPaint(QWidget* window) : QObject(window), window_(window) {
    qApp->installEventFilter(this);
  }
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Paint && watched->isWidgetType() &&
        static_cast<QWidget*>(watched)->window() == window_) {
      qApp->removeEventFilter(this);
      QTimer::singleShot(0, qApp, [] { QCoreApplication::exit(0); });
    }
    return false;
  }

 private:
  QWidget* window_;
};

}  // namespace

TPlayer::TPlayer(TKsContext& context)
    : context_(context), host_(std::make_unique<TDesktopHost>(context)) {}

TPlayer::~TPlayer() { Shutdown(); }

TKestrelForm* TPlayer::MainForm() const { return host_ ? host_->MainForm() : nullptr; }

bool TPlayer::Start() {
  TKestrelProject& project = context_.Project;
  TRunState& run = context_.Run;
  QCoreApplication::setApplicationName(Text(project.AppTitle));
  icon_ = IconOf(project.AppIconFileStream);
  if (!icon_.isNull()) QApplication::setWindowIcon(icon_);

  // The connections saved connected open before any form, as the project's reader opens them.
  host_->Connections().Assign(project.DBConnections);
  host_->Connections().OpenConnected(1, MakeConnectionHost(context_));

  {
    // A window of the application exists from the start: a 1 x 1 stub off the screen, until
    // the login is over.
    QWidget stub(nullptr, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowDoesNotAcceptFocus);
    stub.setAttribute(Qt::WA_ShowWithoutActivating);
    stub.setGeometry(-20, 0, 1, 1);
    stub.show();
    if (!run.RunTerminated) {
      host_->ShowSplashForm();
      host_->ShowFullScreenForm();
    }
    if (!run.RunTerminated && context_.AppDef.StartAndExitForms &&
        !ShowLoginDialog(context_, icon_))
      run.RunTerminated = true;
  }
  if (run.RunTerminated) return false;

  if (project.ApplicationType == atWebStandAlone) {
    ShowMessageBox(u"Error", kWebServerNotAvailable, TMessageIcon::Error);
    run.RunTerminated = true;
    return false;
  }

  auto* main = new TKestrelForm(*host_);  // the host frees it at the end
  host_->SetMainForm(main);
  const bool hasForm = !project.Forms.empty();
  if (hasForm) {
    main->LoadFormData(*project.Forms.front(), kLoadWholeForm);
    main->DoPosition();
    main->SetFormIndex(0);
  }
  host_->RunStartActions();
  if (run.RunTerminated || !hasForm) return false;
  // Closing the main window ends the run, also from inside a modal window's loop.
  QObject::connect(main, &TKestrelForm::FormClosed, qApp, [] { QCoreApplication::exit(0); });
  if (qEnvironmentVariableIsSet("KESTREL_QUIT_AFTER_FIRST_PAINT")) new TQuitAfterFirstPaint(main);
  QTimer::singleShot(0, main, [main] { main->show(); });
  return true;
}

void TPlayer::Shutdown() {
  if (shutDown_) return;
  shutDown_ = true;
  host_.reset();
  ClearProject(context_, false, false);
}

int RunPlayer(TKsContext& context, int argc, char** argv, const std::string& exe) {
  // The web module's engine (loaded when a form holds a web browser) shares the application's
  // graphics contexts, which must be asked for before the application exists.
  QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
  QApplication app(argc, argv);
  // The run ends when the main window closes, not when the last window does (the splash).
  QApplication::setQuitOnLastWindowClosed(false);
  // Forms were laid out with Tahoma and Arial: fonts that measure the same stand in for them.
  InstallFontAliases();
  SetMessageSink(std::make_shared<TQtMessageSink>());
  context.ProjectFileName = exe;
  int code = 0;
  if (!ReadProjectFromExe(exe, context)) {
    ShowMessageBox(u"Error", kPlayerLoadFailed, TMessageIcon::Error);
    code = 1;
  } else {
    TPlayer player(context);
    if (player.Start()) code = app.exec();
    player.Shutdown();
  }
  // The designer starts a built project with its own window handle as the second argument, to
  // be brought to the front at the end. A window of another process cannot be raised from here
  // on this platform; the designer raises itself when the player it started has ended.
  SetMessageSink(nullptr);
  return code;
}

}  // namespace ks
