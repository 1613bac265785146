#pragma once
// What the web module's files share: the quiet page both views use, and the Flash view's scheme
// and factory (FlashView.cpp).
#include <QWebEnginePage>
#include <QWebEngineProfile>

#include "objects/WebViewModule.h"

namespace ks {

// A page that asks for nothing: permission requests (camera, location, notifications) are
// denied, and a page's new windows go to the desktop's browser.
class TQuietPage : public QWebEnginePage {
 public:
  TQuietPage(QWebEngineProfile* profile, QObject* parent);

 protected:
  QWebEnginePage* createWindow(WebWindowType) override;
};

// Registers the Flash view's URL scheme with the web engine; called by the module's entry, before
// any page or profile exists.
void RegisterFlashScheme();

IFlashView* NewFlashView(QWidget* parent);

}  // namespace ks
