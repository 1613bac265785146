/*
 * Lays out a bound report page by page. Prepare walks the report's dataset and, within each
 * record, each sub-detail dataset, printing bands through PrintBand, which builds a band's items,
 * breaks to the next column or page when it does not fit above bottom_, and places them at the
 * cursor y_. StartPage and FinishPage print the page-level bands around the body and hand each
 * finished page to OnPage. One DataSetWatch per dataset shares closed_, and the loops check it and
 * cancelled_ after each band.
 */
#include "report/ReportPreparer.h"

#include <algorithm>

namespace ks {

// Registers itself with a dataset for its own lifetime and sets the preparer's closed_ flag when
// that dataset turns inactive or is destroyed; after destruction it holds null and skips
// unregistering.
class TReportPreparer::DataSetWatch final : public db::DataSetObserver {
 public:
  DataSetWatch(db::DataSet* dataset, std::atomic<bool>& closed)
      : dataset_(dataset), closed_(closed) {
    dataset_->AddObserver(this);
  }
  ~DataSetWatch() override {
    if (dataset_) dataset_->RemoveObserver(this);
  }
  db::DataSet* DataSet() const { return dataset_; }
  void DataSetChanged() override {
    if (!dataset_->IsActive()) closed_ = true;
  }
  void DataSetDestroyed() override {
    dataset_ = nullptr;
    closed_ = true;
  }

 private:
  db::DataSet* dataset_;
  std::atomic<bool>& closed_;
};

TReportPreparer::TReportPreparer(TReportBinding binding, TDateTime now)
    : binding_(std::move(binding)) {
  state_.Now = now;
  if (!binding_.Props) return;
  setup_ = ReportPageSetup(*binding_.Props);
  state_.Title = binding_.Props->ReportTitle;
  document_.Title = QString::fromStdU16String(binding_.Props->ReportTitle);
  Watch(binding_.DataSet);
  for (const TBoundBand& band : binding_.Bands) {
    Watch(band.DataSet);
    for (const TBoundControl& control : band.Controls) {
      Watch(control.DataSet);
      Watch(control.Sum.DataSet);
      // Running totals are keyed by the control's address in binding_, which is const and stays
      // put for the preparer's life.
      if (control.Sum.DataSet) sums_[&control] = 0;
    }
  }
}

TReportPreparer::~TReportPreparer() = default;

void TReportPreparer::Watch(db::DataSet* dataset) {
  if (!dataset) return;
  // One watch per dataset, however many bands and controls read it.
  for (const auto& watch : watches_)
    if (watch->DataSet() == dataset) return;
  watches_.push_back(std::make_unique<DataSetWatch>(dataset, closed_));
}

TReportOutcome TReportPreparer::Prepare() {
  if (!binding_.Props) return TReportOutcome::Complete;
  db::DataSet* data = binding_.DataSet;
  const bool hasRecords = data && data->IsActive() && !data->IsEmpty();
  // An empty or closed report dataset without PrintIfEmpty gives a document with no pages.
  if (data && !hasRecords && !binding_.Props->PrintIfEmpty) return TReportOutcome::Complete;
  state_.DetailCount = hasRecords ? data->RecordCount() : 0;

  double footer = 0;
  for (const TBoundBand& band : binding_.Bands)
    if (band.BandType == kBandPageFooter) footer += FormPixelsToUnits(band.Object->Height);
  // The footer zone is capped at half the printable height: bottom 7000, height 6000 and 100
  // pixels of footer (750 units) put bottom_ at 6250.
  bottom_ = setup_.Printable.bottom() - std::min(footer, setup_.Printable.height() / 2);

  StartPage();
  PrintBands(kBandGroupHeader, true);
  if (hasRecords) {
    walking_.push_back(data);
    // DetailNo is also capped at the count taken before the walk, so a cursor that is set back
    // cannot print records without end.
    for (data->First(); !Stopped() && !data->Eof() && state_.DetailNo < state_.DetailCount;) {
      ++state_.DetailNo;
      Accumulate(data);
      PrintRecord(kMasterIsReport);
      if (Stopped()) break;
      data->Next();
    }
    walking_.pop_back();
  } else if (!data) {
    // A report without a dataset prints its detail once.
    PrintRecord(kMasterIsReport);
  }
  if (!Stopped()) {
    PrintBands(kBandGroupFooter, true);
    PrintBands(kBandSummary, false);
  }
  // A closed dataset still finishes the last page with its footer; only a cancel skips it.
  if (!cancelled_) FinishPage(true);
  if (cancelled_) return TReportOutcome::Cancelled;
  return closed_ ? TReportOutcome::DataSetClosed : TReportOutcome::Complete;
}

void TReportPreparer::StartPage() {
  document_.Pages.push_back(TReportPage{setup_.Paper, {}});
  state_.PageNumber = static_cast<int>(document_.Pages.size());
  y_ = lowest_ = setup_.Printable.top();
  bodyOnPage_ = false;
  if (state_.PageNumber > 1 || (binding_.Props->Options & kReportFirstPageHeader))
    PrintBands(kBandPageHeader, false);
  if (state_.PageNumber == 1) PrintBands(kBandTitle, false);
  // bodyOnPage_ is cleared after each page-level group so headers never count as body: a forced
  // break or an overflow then cannot fire on a page holding only headers.
  bodyOnPage_ = false;
  columnTop_ = y_;
  column_ = 0;
  PrintBands(kBandColumnHeader, true);
  bodyOnPage_ = false;
}

void TReportPreparer::FinishPage(bool last) {
  // The footer goes at bottom_ on every page except the last, where the report option decides.
  if (!last || (binding_.Props->Options & kReportLastPageFooter)) {
    y_ = bottom_;
    column_ = 0;
    PrintBands(kBandPageFooter, false);
  }
  y_ = setup_.Printable.top();
  // Overlays print from the printable top over whatever the page already holds.
  PrintBands(kBandOverlay, false);
  const int index = static_cast<int>(document_.Pages.size()) - 1;
  if (OnPage && !OnPage(document_.Pages.back(), index)) cancelled_ = true;
}

void TReportPreparer::NewPage() {
  FinishPage(false);
  if (!cancelled_) StartPage();
}

void TReportPreparer::NextColumn() {
  if (column_ + 1 >= setup_.Columns) {
    NewPage();
    return;
  }
  ++column_;
  y_ = columnTop_;
  PrintBands(kBandColumnHeader, true);
  bodyOnPage_ = false;
}

void TReportPreparer::PrintBands(std::uint8_t type, bool columnWise) {
  for (int i = 0; i < static_cast<int>(binding_.Bands.size()) && !cancelled_; ++i)
    if (binding_.Bands[i].BandType == type) PrintBand(i, columnWise);
}

double TReportPreparer::BuildBand(const TBoundBand& band, double width,
                                  std::vector<TReportItem>& items) {
  std::vector<TReportItem> content;
  double height = FormPixelsToUnits(std::max(band.Object->Height, 0));
  for (const TBoundControl& control : band.Controls) {
    const auto sum = sums_.find(&control);
    state_.Sum = sum == sums_.end() ? 0 : sum->second;
    height = std::max(height, ReportControlItems(control, state_, width, content));
  }
  // The band's look goes in before its controls' items so the background paints under them, sized
  // to the band's grown height.
  if (band.Look) ReportLookItems(*band.Look, QRectF(0, 0, width, height), items);
  for (TReportItem& item : content) items.push_back(std::move(item));
  return height;
}

void TReportPreparer::PrintBand(int index, bool columnWise) {
  const TBoundBand& band = binding_.Bands[index];
  const bool pageBand = band.BandType == kBandPageHeader || band.BandType == kBandPageFooter ||
                        band.BandType == kBandOverlay;
  if (!pageBand) {
    if (band.ForceNewPage && bodyOnPage_) NewPage();
    else if (band.ForceNewColumn && bodyOnPage_) NextColumn();
    if (Stopped()) return;
    // A full-width band starts below the lowest point of any column.
    if (!columnWise) y_ = std::max(y_, lowest_);
  }
  const double width = columnWise ? setup_.ColumnWidth() : setup_.Printable.width();
  std::vector<TReportItem> items;
  double height = BuildBand(band, width, items);
  // Only a page that already has body breaks, so a band taller than the page still prints once on
  // an empty page instead of breaking without end.
  if (!pageBand && bodyOnPage_ && y_ + height > bottom_) {
    if (columnWise) NextColumn();
    else NewPage();
    if (Stopped()) return;
    items.clear();
    height = BuildBand(band, width, items);  // the page number may have changed
  }
  const double x = columnWise ? setup_.ColumnLeft(column_) : setup_.Printable.left();
  ++bandLine_;
  TReportPage& page = document_.Pages.back();
  for (TReportItem& item : items) {
    item.Rect.translate(x, y_);
    item.BandLine = bandLine_;
    page.Items.push_back(std::move(item));
  }
  y_ += height;
  lowest_ = std::max(lowest_, y_);
  if (!pageBand) bodyOnPage_ = true;

  // Totals restart after each group footer has printed them.
  if (band.BandType == kBandGroupFooter)
    for (const TBoundControl& control : band.Controls)
      if (sums_.count(&control)) sums_[&control] = 0;
  // A child band prints right after its parent, in the same column mode, when it is the next band
  // in the list.
  if (band.HasChild && index + 1 < static_cast<int>(binding_.Bands.size()) &&
      binding_.Bands[index + 1].BandType == kBandChild)
    PrintBand(index + 1, columnWise);
}

void TReportPreparer::PrintRecord(int master) {
  // Sub-detail bands of this master print before or after its own band according to their
  // PrintBefore flag.
  const auto subDetails = [&](bool before) {
    for (int i = 0; i < static_cast<int>(binding_.Bands.size()) && !Stopped(); ++i) {
      const TBoundBand& band = binding_.Bands[i];
      if (band.BandType == kBandSubDetail && band.Object->ObjectType == otRepSubDetailBand &&
          band.Master == master && band.PrintBefore == before)
        PrintSubDetail(i);
    }
  };
  subDetails(true);
  if (Stopped()) return;
  if (master == kMasterIsReport) PrintBands(kBandDetail, true);
  else PrintBand(master, true);
  subDetails(false);
}

// A sub-detail band over a dataset that an enclosing band is walking would move its master's
// cursor and start it over without end, so it prints nothing. And no walk prints more records
// than its dataset held when it began, even when moving another dataset set its cursor back.
void TReportPreparer::PrintSubDetail(int index) {
  db::DataSet* data = binding_.Bands[index].DataSet;
  if (!data || !data->IsActive()) return;
  if (std::find(walking_.begin(), walking_.end(), data) != walking_.end()) return;
  walking_.push_back(data);
  const int records = data->RecordCount();
  int printed = 0;
  for (data->First(); !Stopped() && !data->Eof() && printed < records; ++printed) {
    Accumulate(data);
    PrintRecord(index);
    if (Stopped()) break;
    data->Next();
  }
  walking_.pop_back();
}

void TReportPreparer::Accumulate(const db::DataSet* dataset) {
  for (auto& [control, total] : sums_) {
    if (control->Sum.DataSet != dataset) continue;
    const db::Field* field = dataset->FindField(QString::fromStdU16String(control->Sum.FieldName));
    // Null fields add nothing to a total.
    if (field && !field->IsNull()) total += field->AsFloat();
  }
}

TReportDocument PrepareReport(const TReportBinding& binding, TDateTime now) {
  TReportPreparer preparer(binding, now);
  // The outcome is dropped: a stop returns the pages finished so far.
  preparer.Prepare();
  return preparer.TakeDocument();
}

}  // namespace ks
