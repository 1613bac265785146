/*
 * Shows a website, a local file or a folder listing in a view made by the web module, which is
 * loaded on first need. In design mode it only paints a description of what it will browse.
 * ApplyProperties browses only while the form runs, and only when the type or address differs from
 * the last one browsed. Browse records these before anything can fail, so an empty address or a
 * missing module is not retried until the record changes. EnsureView makes either the view or an
 * explanatory label once, and resizeEvent keeps whichever exists filling the control.
 */
#include "objects/WebBrowserControl.h"

#include <QDir>
#include <QFileInfo>
#include <QPainter>
#include <QUrl>

#include "core/platform/ProjectPaths.h"
#include "objects/ExtensionModule.h"
#include "objects/WebViewModule.h"

namespace ks {
namespace {

QString Text(const std::u16string& s) { return QString::fromStdU16String(s); }

}  // namespace

QString FolderListingHtml(const QString& folder) {
  QDir dir(folder);
  // Leaves out "." and "..", lists folders before files, and sorts names without regard to case.
  const QFileInfoList entries =
      dir.entryInfoList(QDir::AllEntries | QDir::NoDotAndDotDot,
                        QDir::DirsFirst | QDir::Name | QDir::IgnoreCase);
  // The folder's own name becomes the title, and its absolute path with native separators becomes
  // the heading; both are HTML-escaped.
  QString html = QStringLiteral("<!DOCTYPE html><html><head><meta charset=\"utf-8\"><title>") +
                 dir.dirName().toHtmlEscaped() +
                 QStringLiteral("</title><style>body{font-family:sans-serif;margin:8px}"
                                "li{list-style:none;padding:2px 0}</style></head><body><h3>") +
                 QDir::toNativeSeparators(dir.absolutePath()).toHtmlEscaped() +
                 QStringLiteral("</h3><ul>");
  for (const QFileInfo& e : entries) {
    const QString name = e.fileName() + (e.isDir() ? QStringLiteral("/") : QString());
    // Each link is the entry's file URL in fully encoded form, so a name such as "a b.txt" appears
    // as "a%20b.txt" in the href. A folder's shown name gets a trailing "/".
    html += QStringLiteral("<li><a href=\"") +
            QUrl::fromLocalFile(e.absoluteFilePath()).toString(QUrl::FullyEncoded) +
            QStringLiteral("\">") + name.toHtmlEscaped() + QStringLiteral("</a></li>");
  }
  return html + QStringLiteral("</ul></body></html>");
}

TKsWebBrowser::TKsWebBrowser(TKsObject& object, const TViewContext& context, QWidget* parent)
    : QWidget(parent), TKsControl(object, context) {}

TKsWebBrowser::~TKsWebBrowser() = default;

void TKsWebBrowser::ApplyProperties() {
  if (Context().Running) {
    // Comparing with the last browsed values means reapplying unchanged properties does not reload
    // the page.
    if (Props().BrowserType != browsedType_ || Props().Address != browsedAddress_) Browse();
  } else {
    update();
  }
}

bool TKsWebBrowser::EnsureView() {
  if (view_) return true;
  // While the failure label exists, no further attempt is made to load the module.
  if (missing_) return false;
  QString error;
  // On failure, error receives the loader's reason, which the label then shows.
  auto* factory = static_cast<IWebViewFactory*>(LoadExtensionModule(QStringLiteral("web"), &error));
  if (factory) view_.reset(factory->CreateView(this));
  if (!view_) {
    missing_ = new QLabel(QStringLiteral("Web pages cannot be shown here: the web module is "
                                         "missing (") + error + QStringLiteral(")."),
                          this);
    missing_->setWordWrap(true);
    missing_->setAlignment(Qt::AlignCenter);
    missing_->setGeometry(rect());
    missing_->show();
    return false;
  }
  view_->Widget()->setGeometry(rect());
  view_->Widget()->show();
  return true;
}

void TKsWebBrowser::Browse() {
  const TKsWebBrowserProps& p = Props();
  // Recorded before the early return, so a failed or empty attempt still counts as browsed for
  // ApplyProperties.
  browsedType_ = p.BrowserType;
  browsedAddress_ = p.Address;
  if (p.Address.empty() || !EnsureView()) return;
  if (p.BrowserType == kBrowseWebsite) {
    // fromUserInput gives a bare host name a scheme, so an address typed without one still
    // navigates.
    view_->Navigate(QUrl::fromUserInput(Text(p.Address)));
    return;
  }
  // The file and folder kinds resolve a relative address against the project folder first.
  const QString path =
      QString::fromStdString(ResolveStoredPath(Context().ProjectFolder, p.Address));
  // A folder address that is not an existing directory falls through and is navigated to as a
  // file.
  if (p.BrowserType == kBrowseFolder && QFileInfo(path).isDir()) {
    // The trailing "/" makes the folder itself, not its parent, the base for the page's links.
    view_->ShowHtml(FolderListingHtml(path), QUrl::fromLocalFile(QDir(path).absolutePath() + '/'));
    return;
  }
  view_->Navigate(QUrl::fromLocalFile(QFileInfo(path).absoluteFilePath()));
}

QString TKsWebBrowser::MissingText() const { return missing_ ? missing_->text() : QString(); }

std::optional<TKsValue> TKsWebBrowser::ReadLiveValue(std::u16string_view property) {
  if (property != u"URL") return std::nullopt;
  // Prefers the URL the view actually shows, which can differ from the stored address after link
  // clicks, and falls back to the address.
  if (view_ && !view_->Url().isEmpty())
    return TKsValue::OfString(view_->Url().toString().toStdU16String());
  return TKsValue::OfString(Props().Address);
}

bool TKsWebBrowser::WriteLiveValue(std::u16string_view property, const TKsValue& value) {
  if (property != u"URL") return false;
  Props().Address = ValueToText(value);
  // In design mode the write only changes the stored address, which the design painting shows.
  if (Context().Running) Browse();
  return true;
}

void TKsWebBrowser::paintEvent(QPaintEvent*) {
  if (Context().Running) return;  // the page view covers it
  // While designing: a blank page with its frame, and what the browser will show.
  QPainter painter(this);
  painter.fillRect(rect(), Qt::white);
  painter.setPen(QColor(0xA0, 0xA0, 0xA0));
  painter.drawRect(rect().adjusted(0, 0, -1, -1));
  static const char* const kKinds[] = {"Website", "File", "Folder"};
  const std::int32_t type = Props().BrowserType;
  // A BrowserType outside 0 to 2 is labelled as the first kind.
  const QString kind =
      QString::fromLatin1(type >= 0 && type <= 2 ? kKinds[type] : kKinds[0]);
  painter.setPen(QColor(0x40, 0x40, 0x40));
  painter.drawText(rect().adjusted(6, 4, -6, -4), Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap,
                   QStringLiteral("Web Browser (") + kind + QStringLiteral(")\n") +
                       Text(Props().Address));
}

void TKsWebBrowser::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  if (view_) view_->Widget()->setGeometry(rect());
  if (missing_) missing_->setGeometry(rect());
}

}  // namespace ks
