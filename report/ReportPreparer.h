#pragma once
// The band engine: lays out a bound report into pages. The title, page header and page footer,
// column headers, group headers and footers around the detail records, the detail band once per
// record of the report's dataset with the sub-detail bands of each record under it (each over
// its own dataset), child bands after the band that has one, the summary at the end, and
// overlays over each page. Pages break when a band no longer fits above the page footer, carry
// the page header and footer, and split into the report's columns.
//
// Preparation reads the datasets by moving their cursors, so detail datasets linked to a master
// follow it; it therefore runs on the thread that owns the datasets. Each page is handed on as
// soon as it is complete, so a preview shows page 1 while the rest is prepared; Cancel (from any
// thread) or a false from OnPage stops it after the band being printed, and so does the closing
// or destruction of any dataset the report reads.
#include <atomic>
#include <functional>
#include <map>
#include <memory>
#include <vector>

#include "core/model/Clock.h"
#include "report/ReportBinding.h"
#include "report/ReportContent.h"
#include "report/ReportDocument.h"
#include "report/ReportPageSetup.h"

namespace ks {

enum class TReportOutcome { Complete, Cancelled, DataSetClosed };

class TReportPreparer {
 public:
  // The preparer keeps its own copy of the binding.
  explicit TReportPreparer(TReportBinding binding, TDateTime now = NowDateTime());
  ~TReportPreparer();
  TReportPreparer(const TReportPreparer&) = delete;
  TReportPreparer& operator=(const TReportPreparer&) = delete;

  // Called with each page (and its index from 0) as soon as it is complete; false stops. The
  // reference holds during the call only (later pages move the list): keep the index.
  std::function<bool(const TReportPage& page, int index)> OnPage;

  // Lays out the whole report. Pages finished before a stop stay in the document.
  TReportOutcome Prepare();
  void Cancel() { cancelled_ = true; }

  const TReportDocument& Document() const { return document_; }
  TReportDocument TakeDocument() { return std::move(document_); }

 private:
  class DataSetWatch;

  bool Stopped() const { return cancelled_ || closed_; }
  bool HasBody() const { return bodyOnPage_; }
  void StartPage();
  void FinishPage(bool last);
  void NewPage();
  void NextColumn();
  void PrintBands(std::uint8_t type, bool columnWise);
  void PrintBand(int index, bool columnWise);
  double BuildBand(const TBoundBand& band, double width, std::vector<TReportItem>& items);
  void PrintRecord(int master);
  void PrintSubDetail(int index);
  void Accumulate(const db::DataSet* dataset);
  void Watch(db::DataSet* dataset);

  const TReportBinding binding_;
  TReportPageSetup setup_;
  TReportPrintState state_;
  TReportDocument document_;
  std::atomic<bool> cancelled_{false};
  std::atomic<bool> closed_{false};
  std::vector<std::unique_ptr<DataSetWatch>> watches_;
  std::map<const TBoundControl*, double> sums_;
  std::vector<const db::DataSet*> walking_;  // the datasets of the enclosing record loops

  int column_ = 0;
  double y_ = 0;          // where the next band goes
  double lowest_ = 0;     // the lowest point printed on this page, over all columns
  double columnTop_ = 0;  // where the columns start, below the page header and title
  double bottom_ = 0;     // above the page footer
  bool bodyOnPage_ = false;
  int bandLine_ = 0;
};

// Prepares `binding` to its end (or to the first closed dataset).
TReportDocument PrepareReport(const TReportBinding& binding, TDateTime now = NowDateTime());

}  // namespace ks
