// FlashPlayer movies: Ruffle (the Flash player compiled to WebAssembly) in a web view. A page on
// a file:// address may not fetch Ruffle's .wasm, so the page, Ruffle's files and the movie are
// served through a URL scheme of our own, in a profile of the Flash views alone: no other page
// can reach the scheme, and the scheme serves the movie file and the files directly inside
// Ruffle's folder, nothing else.
#include <QBuffer>
#include <QCoreApplication>
#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPointer>
#include <QWebEngineProfile>
#include <QWebEngineSettings>
#include <QWebEngineUrlRequestJob>
#include <QWebEngineUrlScheme>
#include <QWebEngineUrlSchemeHandler>
#include <QWebEngineView>

#include "modules/web/WebModule.h"

namespace ks {
namespace {

constexpr char kScheme[] = "ksflash";

// The file that a request path of a movie's page reads: the movie at "/movie.swf", a file
// directly inside Ruffle's folder at "/ruffle/<name>"; empty for every other path. The path comes
// decoded, so an encoded slash ("..%2F") arrives as a slash and is refused with it. (What lies in
// Ruffle's folder was put there by whoever installed the program, links included.)
QString ServedFile(const TFlashMovie& movie, const QString& path) {
  if (path == QLatin1String("/movie.swf")) return movie.MovieFile;
  const QLatin1String prefix("/ruffle/");
  if (!path.startsWith(prefix)) return {};
  const QString name = path.mid(prefix.size());
  if (name.isEmpty() || name.startsWith('.') || name.contains('/') || name.contains('\\'))
    return {};
  const QFileInfo file(QDir(movie.PlayerFolder).filePath(name));
  if (!file.isFile()) return {};
  return file.filePath();
}

QByteArray MimeType(const QString& file) {
  const QString suffix = QFileInfo(file).suffix().toLower();
  if (suffix == QLatin1String("js")) return "text/javascript";
  if (suffix == QLatin1String("wasm")) return "application/wasm";
  return "application/x-shockwave-flash";  // the movie, whatever its name ends with
}

// Ruffle fetches its .wasm and the movie with fetch(), which this engine refuses for schemes of
// an application's own (whatever their flags); XMLHttpRequest reads them. So the page's fetch()
// reads addresses of its own scheme through a request and hands back the same response.
constexpr char kFetchOverRequest[] =
    "(()=>{const net=window.fetch.bind(window);"
    "window.fetch=(input,init)=>{"
    "const url=new URL(input instanceof Request?input.url:String(input),location.href);"
    "if(url.protocol!==location.protocol)return net(input,init);"
    "return new Promise((resolve,reject)=>{const x=new XMLHttpRequest();"
    "x.open('GET',url.href);x.responseType='arraybuffer';"
    "x.onload=()=>resolve(new Response(x.response,{status:200,"
    "headers:{'Content-Type':x.getResponseHeader('Content-Type')||''}}));"
    "x.onerror=()=>reject(new TypeError('Failed to fetch '+url.href));x.send();});};})();";

// The page that plays the movie: Ruffle's player filling the page, started at once, without its
// splash screen, its click-to-unmute overlay or its warnings. Ruffle has no setting for whether
// the main timeline loops (a movie loops unless its last frame stops it), so the object's Loop
// is kept in its record only; ContextMenu switches Ruffle's right-click menu.
QByteArray PlayerPage(const TFlashMovie& movie) {
  QJsonObject config{
      {"polyfills", false},
      {"autoplay", "on"},
      {"unmuteOverlay", "hidden"},
      {"splashScreen", false},
      {"warnOnUnsupportedContent", false},
      {"showSwfDownload", false},
      {"logLevel", "error"},
      {"contextMenu", movie.ContextMenu ? "on" : "off"},
  };
  const QByteArray background = movie.Background.name(QColor::HexRgb).toLatin1();
  return QByteArray(
             "<!DOCTYPE html><html><head><meta charset=\"utf-8\"><style>"
             "html,body{margin:0;width:100%;height:100%;overflow:hidden;background:") +
         background +
         "}ruffle-player{display:block;width:100%;height:100%}</style><script>"
         "window.RufflePlayer={config:" +
         QJsonDocument(config).toJson(QJsonDocument::Compact) +
         "};window.RufflePlayer.config.publicPath=new URL('ruffle/',location.href).href;" +
         kFetchOverRequest +
         "</script><script src=\"ruffle/ruffle.js\"></script></head><body><script>"
         "const player=window.RufflePlayer.newest().createPlayer();"
         "document.body.appendChild(player);player.ruffle().load('movie.swf');"
         "</script></body></html>";
}

// Serves each movie's page and files under a host of its own ("movie1", "movie2", ...).
class TFlashSchemeHandler final : public QWebEngineUrlSchemeHandler {
 public:
  using QWebEngineUrlSchemeHandler::QWebEngineUrlSchemeHandler;

  // The address of the page that plays `movie`.
  QUrl Serve(const TFlashMovie& movie) {
    const QString host = QStringLiteral("movie%1").arg(++served_);
    movies_.insert(host, movie);
    return QUrl(QStringLiteral("%1://%2/").arg(QLatin1String(kScheme), host));
  }
  void Forget(const QUrl& page) { movies_.remove(page.host()); }

  void requestStarted(QWebEngineUrlRequestJob* job) override {
    const auto movie = movies_.constFind(job->requestUrl().host());
    if (job->requestMethod() != "GET" || movie == movies_.cend()) {
      job->fail(QWebEngineUrlRequestJob::RequestDenied);
      return;
    }
    const QString path = job->requestUrl().path();
    if (path == QLatin1String("/")) {
      auto* page = new QBuffer(job);
      page->setData(PlayerPage(*movie));
      page->open(QIODevice::ReadOnly);
      job->reply("text/html", page);
      return;
    }
    const QString name = ServedFile(*movie, path);
    auto* file = new QFile(name, job);
    if (name.isEmpty() || !file->open(QIODevice::ReadOnly)) {
      delete file;
      job->fail(QWebEngineUrlRequestJob::UrlNotFound);
      return;
    }
    job->reply(MimeType(name), file);
  }

 private:
  QHash<QString, TFlashMovie> movies_;
  int served_ = 0;
};

// The profile of the Flash views (kept in memory only) with the scheme's handler; made with the
// first view, freed with the application.
struct TFlashProfile {
  QPointer<QWebEngineProfile> Profile;
  TFlashSchemeHandler* Handler = nullptr;
};

TFlashProfile& FlashProfile() {
  static TFlashProfile flash;
  if (!flash.Profile) {
    flash.Profile = new QWebEngineProfile(QCoreApplication::instance());
    flash.Handler = new TFlashSchemeHandler(flash.Profile);
    flash.Profile->installUrlSchemeHandler(kScheme, flash.Handler);
  }
  return flash;
}

// The player's page stays on its own scheme: a link the movie opens goes to the desktop's
// browser when it is a web or mail address, and nowhere otherwise.
class TFlashPage final : public TQuietPage {
 public:
  explicit TFlashPage(QWebEngineProfile* profile, QObject* parent) : TQuietPage(profile, parent) {}

 protected:
  bool acceptNavigationRequest(const QUrl& url, NavigationType, bool) override {
    if (url.scheme() == QLatin1String(kScheme)) return true;
    if (url.scheme() == QLatin1String("http") || url.scheme() == QLatin1String("https") ||
        url.scheme() == QLatin1String("mailto"))
      QDesktopServices::openUrl(url);
    return false;
  }
};

class TFlashView final : public IFlashView {
 public:
  explicit TFlashView(QWidget* parent) : view_(new QWebEngineView(parent)) {
    TFlashProfile& flash = FlashProfile();
    handler_ = flash.Handler;
    view_->setPage(new TFlashPage(flash.Profile, view_));
    // Ruffle draws its own menu; the engine's (back, reload, view source) is never shown.
    view_->setContextMenuPolicy(Qt::NoContextMenu);
    view_->setFocusPolicy(Qt::ClickFocus);
    // A movie plays its sounds from the start, as it would in a player of its own.
    view_->settings()->setAttribute(QWebEngineSettings::PlaybackRequiresUserGesture, false);
  }
  ~TFlashView() override {
    if (handler_) handler_->Forget(page_);
  }

  QWidget* Widget() override { return view_; }
  void Play(const TFlashMovie& movie) override {
    if (!handler_) return;
    handler_->Forget(page_);
    page_ = handler_->Serve(movie);
    view_->page()->setBackgroundColor(movie.Background);
    view_->load(page_);
  }
  void OnLoadFinished(std::function<void(bool)> handler) override {
    QObject::connect(view_, &QWebEngineView::loadFinished, view_, std::move(handler));
  }
  void Evaluate(const QString& script, std::function<void(const QVariant&)> done) override {
    view_->page()->runJavaScript(script, std::move(done));
  }

 private:
  QWebEngineView* view_;  // owned by its parent widget
  QPointer<TFlashSchemeHandler> handler_;
  QUrl page_;
};

}  // namespace

void RegisterFlashScheme() {
  QWebEngineUrlScheme scheme(kScheme);
  scheme.setSyntax(QWebEngineUrlScheme::Syntax::Host);
  // Secure and CORS-enabled: the page requests Ruffle's .wasm and the movie from its own origin.
  scheme.setFlags(QWebEngineUrlScheme::SecureScheme | QWebEngineUrlScheme::CorsEnabled);
  QWebEngineUrlScheme::registerScheme(scheme);
}

IFlashView* NewFlashView(QWidget* parent) { return new TFlashView(parent); }

}  // namespace ks
