/*
 * Maps the DBChart's dialog rows to the dialogs that edit them. kPartRows holds one entry per row,
 * with its display text, caption, and for titles, walls and axes a pointer to the chart member the
 * dialog edits. ChartDialogRow builds the inspector row from this table. EditChartRow finds the
 * entry, builds the dialog environment whose repaint refreshes the chart object's control, and
 * calls the matching editor.
 */
#include "designer/chart/ChartInspectorRows.h"

#include <algorithm>
#include <iterator>

#include "core/objects/kinds/DataKinds.h"
#include "designer/chart/Chart3DDialog.h"
#include "designer/chart/ChartAxisDialog.h"
#include "designer/chart/ChartLegendDialog.h"
#include "designer/chart/ChartSeriesDialog.h"
#include "designer/chart/ChartTitleDialog.h"
#include "designer/chart/ChartWallDialog.h"
#include "objects/ObjectFactory.h"

namespace ks {

namespace {

// The chart parts that a row's dialog edits, with the dialog's caption and the row's text.
struct TChartPartRow {
  // Row is the inspector row name, Shown the text the row displays, Caption the dialog title.
  const char16_t* Row;
  const char16_t* Shown;
  const char* Caption;
  // At most one of the three member pointers is set per entry; entries with none are told apart by
  // their row name.
  TChartTitle TKsDBChartProps::*Title = nullptr;
  TChartWall TKsDBChartProps::*Wall = nullptr;
  TChartAxis TKsDBChartProps::*Axis = nullptr;
};

// Legend, 3DOptions and Series have no caption here, because their dialogs set their own.
const TChartPartRow kPartRows[] = {
    {u"Title", u"[Title]", "Chart Title", &TKsDBChartProps::Title},
    {u"Foot", u"[Foot]", "Chart Foot", &TKsDBChartProps::Foot},
    {u"LeftWall", u"[Wall]", "Chart Left Wall", nullptr, &TKsDBChartProps::LeftWall},
    {u"BackWall", u"[Wall]", "Chart Back Wall", nullptr, &TKsDBChartProps::BackWall},
    {u"BottomWall", u"[Wall]", "Chart Bottom Wall", nullptr, &TKsDBChartProps::BottomWall},
    {u"LeftAxis", u"[Axis]", "Chart Left Axis", nullptr, nullptr, &TKsDBChartProps::LeftAxis},
    {u"BottomAxis", u"[Axis]", "Chart Bottom Axis", nullptr, nullptr,
     &TKsDBChartProps::BottomAxis},
    {u"RightAxis", u"[Axis]", "Chart Right Axis", nullptr, nullptr, &TKsDBChartProps::RightAxis},
    {u"TopAxis", u"[Axis]", "Chart Top Axis", nullptr, nullptr, &TKsDBChartProps::TopAxis},
    {u"Legend", u"[Legend]", nullptr},
    {u"3DOptions", u"[3D]", nullptr},
    {u"Series", u"[Series]", nullptr},
};

TKsDBChartProps* ChartOf(const TInspectTarget& t) {
  // Null when there is no object or its properties are not a chart.
  return t.Object ? dynamic_cast<TKsDBChartProps*>(t.Object->Props.get()) : nullptr;
}

const TKsObject* FormRootOf(const TInspectTarget& t) {
  // The form record's root wins; otherwise the chain of parents is climbed to the topmost object.
  if (t.FormRecord && t.FormRecord->Root) return t.FormRecord->Root.get();
  const TKsObject* root = t.Object;
  while (root && root->Parent) root = root->Parent;
  return root;
}

}  // namespace

TRowDef ChartDialogRow(std::u16string name) {
  TRowDef row;
  row.Name = std::move(name);
  row.Kind = TRowKind::Editor;
  row.Editor = TRowEditor::Chart;
  // A name missing from the table still gives an editor row, just without display texts.
  for (const TChartPartRow& part : kPartRows) {
    if (row.Name != part.Row) continue;
    row.Filled = part.Shown;
    row.EmptyText = part.Shown;
    // Only the Series row varies: Get reports whether the chart has any series, so the row shows
    // "[Series]" or "[None]".
    if (row.Name == u"Series") {
      row.EmptyText = u"[None]";
      row.Get = [](const TInspectTarget& t) {
        const TKsDBChartProps* chart = ChartOf(t);
        return TNamedValue{chart && !chart->Series.empty()};
      };
    }
  }
  return row;
}

bool EditChartRow(std::u16string_view row, TInspectTarget& target, IPrompts& prompts,
                  QWidget* parent, const TChartDataLink& link) {
  TKsDBChartProps* chart = ChartOf(target);
  const auto part = std::find_if(std::begin(kPartRows), std::end(kPartRows),
                                 [row](const TChartPartRow& p) { return row == p.Row; });
  // Not a chart, or a row the table does not know: nothing is opened and nothing is reported as
  // changed.
  if (!chart || part == std::end(kPartRows)) return false;
  TKsObject* object = target.Object;
  // The repaint refreshes the chart's control only when the object has one, so editing works even
  // with no control on the design surface.
  const TChartDialogEnv env{prompts,
                            [object] {
                              if (object->ObjectControl) RefreshObjectControl(*object);
                            },
                            parent};
  const QString caption = part->Caption ? QString::fromLatin1(part->Caption) : QString();
  // `chart->*part->Title` selects the chart member the row stands for, e.g. Foot for the "Foot"
  // row.
  if (part->Title) return EditChartTitle(*chart, chart->*part->Title, caption, env);
  if (part->Wall) return EditChartWall(*chart, chart->*part->Wall, caption, env);
  if (part->Axis) return EditChartAxis(*chart, chart->*part->Axis, caption, env);
  if (row == u"Legend") return EditChartLegend(*chart, env);
  if (row == u"3DOptions") return EditChart3D(*chart, env);
  // Series is the only row left here. Without a context there is no connection list, so every data
  // set's connection will be reported as not found.
  const TChartDataSets dataSets(FormRootOf(target),
                                target.Context ? &target.Context->Project.DBConnections : nullptr,
                                link, prompts);
  return EditChartSeries(*chart, dataSets, env);
}

}  // namespace ks
