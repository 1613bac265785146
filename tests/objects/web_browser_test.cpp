// The WebBrowser: a local page shown through the web module when running (its colours on the
// screen, its address as [URL]), a folder's listing, and while designing no engine at all.
#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QEventLoop>
#include <QTimer>
#include <filesystem>
#include <fstream>

#include "objects/WebBrowserControl.h"
#include "objects/WebViewModule.h"
#include "support/TempFolder.h"
#include "tests/objects/ViewFixture.h"

namespace ks {
namespace {

using test::ViewForm;

// Waits for the page to finish loading, at most `ms`.
bool WaitForLoad(IWebView& view, int ms) {
  QEventLoop loop;
  bool loaded = false;
  // The callback stores the reported success and quits the loop at once, so a load that finishes
  // but fails also returns false, not only a timeout.
  view.OnLoadFinished([&](bool ok) {
    loaded = ok;
    loop.quit();
  });
  // Ends the loop after `ms` when no load has finished; `loaded` then keeps its false start value.
  QTimer::singleShot(ms, &loop, &QEventLoop::quit);
  loop.exec();
  return loaded;
}

TEST(WebBrowser, ShowsAProjectPageWhenRunningAndNothingWhileDesigning) {
  test::TempFolder temp("ks_web");
  std::ofstream(temp.Path("page.html"))
      << "<html><body style='margin:0;background:#3060c0'><p>Hello</p></body></html>";
  // Each pass builds a new form with the same page, first while designing (false), then running
  // (true).
  for (bool running : {false, true}) {
    ViewForm form(running);
    form.Context.ProjectFolder = temp.Dir().string();
    TKsObject& o = form.Add(otWebBrowser, u"Web", QRect(0, 0, 200, 150));
    auto& props = ViewForm::PropsOf<TKsWebBrowserProps>(o);
    props.BrowserType = kBrowseFile;
    // The address starts with a backslash and names page.html in the project folder set above; the
    // URL check at the end expects it to end in "/page.html".
    props.Address = u"\\page.html";
    ASSERT_TRUE(form.Build());
    form.Window->show();
    auto& browser = ViewForm::ViewOf<TKsWebBrowser>(o);
    // While designing no web view is made, and the browser itself is white at the sampled point
    // instead of the page's blue.
    if (!running) {
      EXPECT_EQ(browser.View(), nullptr);
      EXPECT_EQ(browser.grab().toImage().pixelColor(100, 120), QColor(Qt::white));
      continue;
    }
    // When no view was made, the failure shows the browser's MissingText.
    ASSERT_NE(browser.View(), nullptr) << browser.MissingText().toStdString();
    ASSERT_TRUE(WaitForLoad(*browser.View(), 20000));
    // The page paints a moment after it loaded.
    QColor seen;
    QElapsedTimer clock;
    clock.start();
    // Polls every 100 ms for up to 5 s, grabbing the view's widget each time and stopping at the
    // first blue pixel; if blue never shows, `seen` keeps the last colour and the check below
    // prints it.
    while (clock.elapsed() < 5000) {
      QEventLoop wait;
      QTimer::singleShot(100, &wait, &QEventLoop::quit);
      wait.exec();
      seen = browser.View()->Widget()->grab().toImage().pixelColor(100, 120);
      // 0x3060c0 is the body's background; margin:0 lets it reach the sampled point (100, 120).
      if (seen == QColor(0x30, 0x60, 0xc0)) break;
    }
    EXPECT_EQ(seen, QColor(0x30, 0x60, 0xc0));
    // The URL is read from the running view as a live value, not from the stored Address.
    const auto url = browser.ReadLiveValue(u"URL");
    ASSERT_TRUE(url.has_value());
    EXPECT_TRUE(QString::fromStdU16String(url->String).endsWith("/page.html"));
  }
}

TEST(WebBrowser, AFoldersListingLinksItsEntriesFoldersFirst) {
  test::TempFolder temp("ks_web");
  std::filesystem::create_directories(temp.Dir() / "Sub");
  // "c d.html" holds a space so that the link target's encoding can be checked.
  for (const char* name : {"b.txt", "A.txt", "c d.html"}) std::ofstream(temp.Path(name)) << "x";
  const QString html = FolderListingHtml(QString::fromStdString(temp.Dir().string()));
  // Each index is where that entry's link text starts, or -1 if it is missing; only `sub` is
  // checked for -1, because `sub < a < b < cd` fails as soon as any later entry is -1.
  const qsizetype sub = html.indexOf(">Sub/<"), a = html.indexOf(">A.txt<"),
                  b = html.indexOf(">b.txt<"), cd = html.indexOf(">c d.html<");
  ASSERT_GE(sub, 0);
  // The folder comes before every file, then the files follow in name order.
  EXPECT_LT(sub, a);
  EXPECT_LT(a, b);
  EXPECT_LT(b, cd);
  // The space in the link target is written as %20, followed by the closing quote of the
  // attribute.
  EXPECT_TRUE(html.contains("c%20d.html\""));
}

}  // namespace
}  // namespace ks
