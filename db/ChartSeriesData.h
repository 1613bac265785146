#pragma once
// The points of a chart series from its data: the data text, or the records of a dataset read
// in one pass without moving its cursor, so a chart over a large dataset costs one walk over its
// buffered rows and its data links see no scrolling. Pure functions of the series and the
// dataset: the DBChart view, the web picture and the benchmarks share them.
#include <vector>

#include "core/objects/kinds/DataKinds.h"
#include "core/records/ChartData.h"

namespace ks::db {

class DataSet;

// The points a series of a dataset source type takes from an open dataset (none when it is
// closed or a field the series names is not there):
// - dstDataSet: a point per record, Y from the Y value source, X from the X value source (the
//   record's index when there is none), the label from the X labels source. Records whose Y is
//   null or no number add no point.
// - dstSingleRecord: a point per field of the Y value source (names separated by ';', missing
//   ones skipped) from the current record, labelled with the field's name.
// - dstCalculated: a point per group of records, X the group's index. The Y value source is
//   "#SUM#", "#COUNT#", "#HIGH#", "#LOW#" or "#AVG#" and the value field (a plain field sums);
//   the X labels source groups by a field (in the order groups first appear, or sorted by the
//   group's value with "#SORTASC#" and "#SORTDES#") or by a part of a date field ("#HOUR#",
//   "#DAY#", "#WEEK#", "#WEEKDAY#", "#MONTH#", "#QUARTER#", "#YEAR#", in the part's order); no
//   labels source makes one group of all records.
std::vector<TChartPoint> SeriesPointsOf(const TDBChartSeries& series, const DataSet& dataset);

// Connects one series to its data again: clears its points, then parses its data text (showing
// "Chart data error." at a bad line when `showErrors`), or reads `dataset` (the dataset that its
// DataSetName names; null when none does) for the dataset source types.
void LoadSeriesData(TDBChartSeries& series, const DataSet* dataset, bool showErrors);

}  // namespace ks::db
