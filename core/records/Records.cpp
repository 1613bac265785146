// The named writers and readers of the shared composite records; each layout is its visit function.
#include "core/records/ChartParts.h"
#include "core/records/FadeParam.h"
#include "core/records/TableField.h"
#include "core/records/TextEffect.h"

namespace ks {

// Each wrapper returns exactly what WriteRecord or ReadRecord returns for its record and adds no
// logic. A layout change belongs in the record's visit function, not here.
bool WriteFadeParam(TStreamWriter& w, const TFadeParam& r) { return WriteRecord(w, r); }
bool ReadFadeParam(TStreamReader& s, TFadeParam& r) { return ReadRecord(s, r); }
bool WriteTextEffect(TStreamWriter& w, const TTextEffect& r) { return WriteRecord(w, r); }
bool ReadTextEffect(TStreamReader& s, TTextEffect& r) { return ReadRecord(s, r); }
// The lookup field record, with a version word.
bool WriteTableField(TStreamWriter& w, const TTableField& r) { return WriteRecord(w, r); }
bool ReadTableField(TStreamReader& s, TTableField& r) { return ReadRecord(s, r); }
// The calculated field record. Its PlusFields and MinusFields hold TCalFieldParam terms, which
// have no version word of their own.
bool WriteTableCalField(TStreamWriter& w, const TTableCalField& r) { return WriteRecord(w, r); }
bool ReadTableCalField(TStreamReader& s, TTableCalField& r) { return ReadRecord(s, r); }

// The part every series shares. The header of the chart parts puts it after the kind's own part,
// so the caller must keep that order of calls.
bool WriteChartSeriesCommon(TStreamWriter& w, const TChartSeriesCommon& r) { return WriteRecord(w, r); }
bool ReadChartSeriesCommon(TStreamReader& s, TChartSeriesCommon& r) { return ReadRecord(s, r); }
bool WriteChartLineSeries(TStreamWriter& w, const TChartLineSeries& r) { return WriteRecord(w, r); }
bool ReadChartLineSeries(TStreamReader& s, TChartLineSeries& r) { return ReadRecord(s, r); }
bool WriteChartAreaSeries(TStreamWriter& w, const TChartAreaSeries& r) { return WriteRecord(w, r); }
bool ReadChartAreaSeries(TStreamReader& s, TChartAreaSeries& r) { return ReadRecord(s, r); }
bool WriteChartPointSeries(TStreamWriter& w, const TChartPointSeries& r) { return WriteRecord(w, r); }
bool ReadChartPointSeries(TStreamReader& s, TChartPointSeries& r) { return ReadRecord(s, r); }
// The bar and horizontal bar records both go through the constrained bar visit; only the bar
// record stores CustomBarWidth.
bool WriteChartBarSeries(TStreamWriter& w, const TChartBarSeries& r) { return WriteRecord(w, r); }
bool ReadChartBarSeries(TStreamReader& s, TChartBarSeries& r) { return ReadRecord(s, r); }
// Same forwarding as the other wrappers, split over lines only because of its length.
bool WriteChartHorizBarSeries(TStreamWriter& w, const TChartHorizBarSeries& r) {
  return WriteRecord(w, r);
}
bool ReadChartHorizBarSeries(TStreamReader& s, TChartHorizBarSeries& r) { return ReadRecord(s, r); }
bool WriteChartPieSeries(TStreamWriter& w, const TChartPieSeries& r) { return WriteRecord(w, r); }
bool ReadChartPieSeries(TStreamReader& s, TChartPieSeries& r) { return ReadRecord(s, r); }
// The same record type and wrapper serve both the title and the foot.
bool WriteChartTitle(TStreamWriter& w, const TChartTitle& r) { return WriteRecord(w, r); }
bool ReadChartTitle(TStreamReader& s, TChartTitle& r) { return ReadRecord(s, r); }
bool WriteChartWall(TStreamWriter& w, const TChartWall& r) { return WriteRecord(w, r); }
bool ReadChartWall(TStreamReader& s, TChartWall& r) { return ReadRecord(s, r); }
bool WriteChartAxis(TStreamWriter& w, const TChartAxis& r) { return WriteRecord(w, r); }
bool ReadChartAxis(TStreamReader& s, TChartAxis& r) { return ReadRecord(s, r); }
bool WriteChartLegend(TStreamWriter& w, const TChartLegend& r) { return WriteRecord(w, r); }
bool ReadChartLegend(TStreamReader& s, TChartLegend& r) { return ReadRecord(s, r); }

}  // namespace ks
