// libks_pdf.so: PDF documents of PDFReader objects on Qt PDF, loaded only when a running reader
// first shows a file.
#include <QPdfDocument>
#include <QPdfPageNavigator>
#include <QPdfPageRenderer>
#include <QPdfView>
#include <QPointer>
#include <memory>
#include <utility>

#include "objects/PdfModule.h"

namespace ks {
namespace {

class TPdfView final : public IPdfView {
 public:
  explicit TPdfView(QWidget* parent) : view_(new QPdfView(parent)) {
    // Pages render on this thread: the view's own render thread is never freed by this Qt, and a
    // page of a reader this size renders in a few milliseconds.
    if (auto* renderer = view_->findChild<QPdfPageRenderer*>())
      renderer->setRenderMode(QPdfPageRenderer::RenderMode::SingleThreaded);
    view_->setPageMode(QPdfView::PageMode::SinglePage);
    view_->setFrameStyle(QFrame::NoFrame);
    QObject::connect(view_->pageNavigator(), &QPdfPageNavigator::currentPageChanged, view_,
                     [this] {
                       if (pageChanged_) pageChanged_();
                     });
  }
  // The view goes before the document it shows (its parent would delete it later).
  ~TPdfView() override { delete view_; }

  QWidget* Widget() override { return view_; }
  QWidget* Surface() override { return view_->viewport(); }

  TLoad Load(const QString& path) override {
    view_->setDocument(nullptr);
    switch (document_.load(path)) {
      case QPdfDocument::Error::None:
        break;
      case QPdfDocument::Error::IncorrectPassword:
      case QPdfDocument::Error::UnsupportedSecurityScheme:
        return TLoad::Protected;
      default:
        return TLoad::Unreadable;
    }
    view_->setDocument(&document_);
    return TLoad::Loaded;
  }
  void Close() override {
    view_->setDocument(nullptr);
    document_.close();
  }
  int PageCount() const override {
    return document_.status() == QPdfDocument::Status::Ready ? document_.pageCount() : 0;
  }
  int CurrentPage() const override { return view_->pageNavigator()->currentPage(); }
  void GoToPage(int page) override {
    if (page != CurrentPage()) view_->pageNavigator()->jump(page, {}, view_->zoomFactor());
  }
  void SetZoom(TZoomMode mode, double factor) override {
    switch (mode) {
      case TZoomMode::FitWidth: view_->setZoomMode(QPdfView::ZoomMode::FitToWidth); break;
      case TZoomMode::FitPage: view_->setZoomMode(QPdfView::ZoomMode::FitInView); break;
      case TZoomMode::Custom:
        view_->setZoomMode(QPdfView::ZoomMode::Custom);
        view_->setZoomFactor(factor);
        break;
    }
  }
  double ZoomFactor() const override { return view_->zoomFactor(); }
  void OnPageChanged(std::function<void()> handler) override {
    pageChanged_ = std::move(handler);
  }

 private:
  QPdfDocument document_;
  QPointer<QPdfView> view_;  // owned here, though a child of the reader
  std::function<void()> pageChanged_;
};

class TPdfFactory final : public IPdfFactory {
 public:
  IPdfView* CreateView(QWidget* parent) override { return new TPdfView(parent); }
};

}  // namespace
}  // namespace ks

extern "C" __attribute__((visibility("default"))) void* KsModuleEntry() {
  static ks::TPdfFactory factory;
  return static_cast<ks::IPdfFactory*>(&factory);
}
