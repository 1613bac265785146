#pragma once
// What the web module (libks_web.so, on Qt WebEngine) offers the objects: a page view in a
// widget, and a Flash movie played by Ruffle in such a view. Only Qt types cross, and nothing of
// the objects layer: the module holds no copy of it.
#include <QColor>
#include <QString>
#include <QUrl>
#include <QVariant>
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

// A Flash movie and the player that plays it.
struct TFlashMovie {
  QString MovieFile;     // absolute path of the .swf
  QString PlayerFolder;  // Ruffle's folder: ruffle.js with its scripts and .wasm files
  bool ContextMenu = true;
  QColor Background = Qt::white;  // shown until the movie paints, and around it
};

// Ruffle playing one movie at a time in a page of the module's own URL scheme. The page reads
// only the movie file and the files directly inside Ruffle's folder; nothing else is served.
class IFlashView {
 public:
  virtual ~IFlashView() = default;
  virtual QWidget* Widget() = 0;
  // Shows `movie`, replacing the one shown.
  virtual void Play(const TFlashMovie& movie) = 0;
  // Called with each end of loading of the player's page (true when it loaded).
  virtual void OnLoadFinished(std::function<void(bool)> handler) = 0;
  // Runs a script in the player's page and hands its result to `done` (tests ask the page what it
  // sees and what it may fetch).
  virtual void Evaluate(const QString& script, std::function<void(const QVariant&)> done) = 0;
};

// The module's factory: a view inside `parent`. Permission requests of pages are denied, and a
// page's new windows open in the desktop's browser.
class IWebViewFactory {
 public:
  virtual IWebView* CreateView(QWidget* parent) = 0;
  virtual IFlashView* CreateFlashView(QWidget* parent) = 0;

 protected:
  ~IWebViewFactory() = default;
};

}  // namespace ks
