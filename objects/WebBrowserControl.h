#pragma once
// WebBrowser: a web page, a local file or a folder's listing in the form. The page view comes
// from the web module (libks_web.so), loaded when a running form first shows a browser; while
// designing, the control shows what it will browse.
#include <QLabel>
#include <QPointer>
#include <QWidget>
#include <memory>

#include "core/objects/kinds/MediaKinds.h"
#include "objects/ObjectControl.h"

namespace ks {

class IWebView;

class TKsWebBrowser final : public QWidget, public TKsControl {
 public:
  TKsWebBrowser(TKsObject& object, const TViewContext& context, QWidget* parent);
  ~TKsWebBrowser() override;

  QWidget* Widget() override { return this; }
  void ApplyProperties() override;
  // [URL]: the page shown (the address while none is); writing it browses there, a local
  // address of the file or folder kinds taking the project-relative rule first.
  std::optional<TKsValue> ReadLiveValue(std::u16string_view property) override;
  bool WriteLiveValue(std::u16string_view property, const TKsValue& value) override;

  // The view of the web module; null while designing, before the address is browsed, or when
  // the module is missing (then MissingText() says why).
  IWebView* View() const { return view_.get(); }
  QString MissingText() const;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  TKsWebBrowserProps& Props() const { return PropsAs<TKsWebBrowserProps>(); }
  // Shows the record's address in the view, making the view first.
  void Browse();
  bool EnsureView();

  std::unique_ptr<IWebView> view_;
  QPointer<QLabel> missing_;
  std::int32_t browsedType_ = -1;
  std::u16string browsedAddress_;
};

// The page that lists a folder's files and folders (names sorted without regard to case, folders
// first), each a link to it.
QString FolderListingHtml(const QString& folder);

}  // namespace ks
