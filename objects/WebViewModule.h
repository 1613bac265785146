#pragma once
// What the web module (libks_web.so, on Qt WebEngine) offers the objects: a page view in a
// widget. Only Qt types cross, and nothing of the objects layer: the module holds no copy of it.
#include <QString>
#include <QUrl>
#include <QWidget>
#include <functional>

namespace ks {

class IWebView {
 public:
  virtual ~IWebView() = default;
  // The view's widget, a child of the parent it was made for.
  virtual QWidget* Widget() = 0;
  virtual void Navigate(const QUrl& url) = 0;
  // A page of our own (a folder's listing), whose links resolve against `base`.
  virtual void ShowHtml(const QString& html, const QUrl& base) = 0;
  virtual QUrl Url() const = 0;
  // Called with each page's end of loading (true when it loaded).
  virtual void OnLoadFinished(std::function<void(bool)> handler) = 0;
};

// The module's factory: a view inside `parent`. Permission requests of pages are denied, and a
// page's new windows open in the desktop's browser.
class IWebViewFactory {
 public:
  virtual IWebView* CreateView(QWidget* parent) = 0;

 protected:
  ~IWebViewFactory() = default;
};

}  // namespace ks
