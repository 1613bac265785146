// libks_web.so: the web pages of WebBrowser objects and the Flash movies of FlashPlayer objects
// on Qt WebEngine, loaded only by programs whose forms hold one (the engine takes as long to load
// as the rest of the player).
#include <unistd.h>

#include <QDesktopServices>
#include <QWebEnginePage>
#include <QWebEngineView>

#include "modules/web/WebModule.h"

namespace ks {

TQuietPage::TQuietPage(QWebEngineProfile* profile, QObject* parent)
    : QWebEnginePage(profile, parent) {
  connect(this, &QWebEnginePage::featurePermissionRequested, this,
          [this](const QUrl& origin, Feature feature) {
            setFeaturePermission(origin, feature, PermissionDeniedByUser);
          });
}

QWebEnginePage* TQuietPage::createWindow(WebWindowType) {
  // The address is known once the new page navigates: a throw-away page hands it over.
  auto* handover = new QWebEnginePage(profile(), this);
  connect(handover, &QWebEnginePage::urlChanged, handover, [handover](const QUrl& url) {
    if (url.isValid() && !url.isEmpty()) QDesktopServices::openUrl(url);
    handover->deleteLater();
  });
  return handover;
}

namespace {

class TWebView final : public IWebView {
 public:
  explicit TWebView(QWidget* parent) : view_(new QWebEngineView(parent)) {
    view_->setPage(new TQuietPage(QWebEngineProfile::defaultProfile(), view_));
  }
  QWidget* Widget() override { return view_; }
  void Navigate(const QUrl& url) override { view_->load(url); }
  void ShowHtml(const QString& html, const QUrl& base) override { view_->setHtml(html, base); }
  QUrl Url() const override { return view_->url(); }
  void OnLoadFinished(std::function<void(bool)> handler) override {
    QObject::connect(view_, &QWebEngineView::loadFinished, view_, std::move(handler));
  }

 private:
  QWebEngineView* view_;  // owned by its parent widget
};

class TWebViewFactory final : public IWebViewFactory {
 public:
  IWebView* CreateView(QWidget* parent) override { return new TWebView(parent); }
  IFlashView* CreateFlashView(QWidget* parent) override { return NewFlashView(parent); }
};

}  // namespace
}  // namespace ks

extern "C" __attribute__((visibility("default"))) void* KsModuleEntry() {
  // The engine's sandbox cannot start as root (a player run from a root shell, or a container):
  // it is turned off only then, before the engine starts.
  if (::geteuid() == 0) qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
  ks::RegisterFlashScheme();
  static ks::TWebViewFactory factory;
  return static_cast<ks::IWebViewFactory*>(&factory);
}
