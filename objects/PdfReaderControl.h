#pragma once
// PDFReader: a PDF document in a scrolling view under a small tool bar (previous and next page,
// the page number, the zoom). A file that is missing or cannot be read shows a message in place
// of the document. While designing, and while no file is named, it is an empty box.
//
// The PDF module (libks_pdf.so) is loaded only when a running reader first shows a file.
#include <QFrame>
#include <QString>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "core/interpreter/Value.h"
#include "core/objects/kinds/MediaKinds.h"
#include "objects/ObjectControl.h"
#include "objects/PdfModule.h"

class QComboBox;
class QLabel;
class QSpinBox;
class QToolButton;
class QVBoxLayout;

namespace ks {

class TKsPDFReader final : public QFrame, public TKsControl {
 public:
  TKsPDFReader(TKsObject& object, const TViewContext& context, QWidget* parent);
  ~TKsPDFReader() override;

  QWidget* Widget() override { return this; }
  TEventWidgets EventWidgets() override;
  void ApplyProperties() override;
  // "[FileName]": the record's file name; writing it shows that file at once.
  std::optional<TKsValue> ReadLiveValue(std::u16string_view property) override;
  bool WriteLiveValue(std::u16string_view property, const TKsValue& value) override;

  // Stores the name in the record and, when running, shows the file.
  void SetFileName(std::u16string_view name);
  // The zoom choices of the tool bar, in its order.
  enum TZoom { zFitWidth, zFitPage, z50, z75, z100, z125, z150, z200 };
  void SetZoom(TZoom zoom);
  // Shows page `page` (from 0); out of range does nothing.
  void GoToPage(int page);

  // The loaded document's pages (0 without one), the page shown (from 0), and the message shown
  // in place of the document (empty when none).
  int PageCount() const;
  int CurrentPage() const;
  QString Message() const;
  // The zoom factor of the document view (1 before there is one).
  double ZoomFactor() const;
  // The document view, or null before a running reader loaded a file.
  QWidget* View() const;
  QWidget* ToolBar() const { return toolBar_; }

 private:
  TKsPDFReaderProps& Props() const { return PropsAs<TKsPDFReaderProps>(); }
  void Load();
  // False when the PDF module cannot be loaded.
  bool MakeView();
  void ShowMessage(const QString& text);
  void ShowPageNumber();

  QVBoxLayout* layout_;
  QLabel* message_ = nullptr;
  QWidget* toolBar_ = nullptr;
  QToolButton* prior_ = nullptr;
  QToolButton* next_ = nullptr;
  QSpinBox* page_ = nullptr;
  QLabel* pageCount_ = nullptr;
  QComboBox* zoom_ = nullptr;
  std::unique_ptr<IPdfView> view_;
  // Why no document can be shown (the PDF module is missing), else empty.
  QString missing_;
  // The name last shown, so that a changed record loads the new file.
  std::optional<std::u16string> loaded_;
};

}  // namespace ks
