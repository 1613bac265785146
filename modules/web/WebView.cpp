// libks_web.so: the web pages of WebBrowser objects on Qt WebEngine, loaded only by programs
// whose forms hold one (the engine takes as long to load as the rest of the player).
#include <unistd.h>

#include <QDesktopServices>
#include <QWebEnginePage>
#include <QWebEngineView>

#include "objects/WebViewModule.h"

namespace ks {
namespace {

// A page that asks for nothing: permission requests (camera, location, notifications) are
// denied, and a page's new windows go to the desktop's browser.
class TQuietPage final : public QWebEnginePage {
 public:
  explicit TQuietPage(QObject* parent) : QWebEnginePage(parent) {
    connect(this, &QWebEnginePage::featurePermissionRequested, this,
            [this](const QUrl& origin, Feature feature) {
              setFeaturePermission(origin, feature, PermissionDeniedByUser);
            });
  }

 protected:
  QWebEnginePage* createWindow(WebWindowType) override {
    // The address is known once the new page navigates: a throw-away page hands it over.
    auto* handover = new QWebEnginePage(this);
    connect(handover, &QWebEnginePage::urlChanged, handover, [handover](const QUrl& url) {
      if (url.isValid() && !url.isEmpty()) QDesktopServices::openUrl(url);
      handover->deleteLater();
    });
    return handover;
  }
};

class TWebView final : public IWebView {
 public:
  explicit TWebView(QWidget* parent) : view_(new QWebEngineView(parent)) {
    view_->setPage(new TQuietPage(view_));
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
};

}  // namespace
}  // namespace ks

extern "C" __attribute__((visibility("default"))) void* KsModuleEntry() {
  // The engine's sandbox cannot start as root (a player run from a root shell, or a container):
  // it is turned off only then, before the engine starts.
  if (::geteuid() == 0) qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
  static ks::TWebViewFactory factory;
  return static_cast<ks::IWebViewFactory*>(&factory);
}
