#pragma once
// What the PDF module (libks_pdf.so, on Qt PDF) offers the PDFReader: a scrolling view of one
// document. The reader's tool bar and messages stay on the objects' side.
#include <QString>
#include <QWidget>
#include <functional>

namespace ks {

class IPdfView {
 public:
  enum class TLoad { Loaded, Protected, Unreadable };
  enum class TZoomMode { FitWidth, FitPage, Custom };

  virtual ~IPdfView() = default;
  // The view's widget, a child of the parent it was made for, and the surface that takes the
  // mouse.
  virtual QWidget* Widget() = 0;
  virtual QWidget* Surface() = 0;
  virtual TLoad Load(const QString& path) = 0;
  virtual void Close() = 0;
  // Pages of the loaded document (0 without one), the page shown (from 0).
  virtual int PageCount() const = 0;
  virtual int CurrentPage() const = 0;
  virtual void GoToPage(int page) = 0;
  virtual void SetZoom(TZoomMode mode, double factor) = 0;
  virtual double ZoomFactor() const = 0;
  virtual void OnPageChanged(std::function<void()> handler) = 0;
};

class IPdfFactory {
 public:
  virtual IPdfView* CreateView(QWidget* parent) = 0;

 protected:
  ~IPdfFactory() = default;
};

// The module's factory, loaded on first use; null when the module is missing, with the reason
// in `error` when given.
IPdfFactory* PdfModule(QString* error = nullptr);

}  // namespace ks
