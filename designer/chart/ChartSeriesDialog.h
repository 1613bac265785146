#pragma once
// The series editor ("Chart Series"): the chart's series in a list ("Title", "Series Type"), the
// buttons that add, delete and clear them, and the pages of the selected series. Its pages show
// what fits the series' kind; the "DataSource" page chooses where the points come from: a data
// set's records through its fields, a data set's current record, a calculation over a data set,
// or data text typed in the dialog.
#include "core/objects/kinds/DataKinds.h"
#include "designer/chart/ChartDataSets.h"
#include "designer/chart/ChartDialogBase.h"

class QComboBox;
class QGroupBox;
class QTabWidget;
class QTreeWidget;

namespace ks {


class TChartSeriesForm final : public TChartDialogBase {
  Q_OBJECT

 public:
  // `random` gives the sample numbers of new series (a process-wide generator when unset).
  TChartSeriesForm(TKsDBChartProps& chart, const TChartDataSets& dataSets,
                   const TChartDialogEnv& env, TRandomSource random = {});

  QTreeWidget* SeriesList() const { return list_; }
  QPushButton* AddButton() const { return add_; }
  QPushButton* DeleteButton() const { return delete_; }
  QPushButton* ClearButton() const { return clear_; }
  // The pages of the selected series; hidden while none is selected.
  QTabWidget* Pages() const { return pages_; }
  // The page of that title, null when the selected series does not show it.
  QWidget* Page(const QString& title) const;
  void SelectSeries(int index);

  // The "DataSource" page.
  QComboBox* SourceTypeBox() const { return sourceType_; }
  TDropComboBox* DataSetBox() const { return dataSet_; }
  TDropComboBox* LabelsFieldBox() const { return labelsField_; }
  TDropComboBox* XFieldBox() const { return xField_; }
  TDropComboBox* YFieldBox() const { return yField_; }
  QGroupBox* DataSetGroup() const { return group_; }
  // The group's button ("Fields..." or "Calculation..." as the type asks) and the page's own
  // "Data..." button.
  QPushButton* GroupButton() const { return groupButton_; }
  QPushButton* DataButton() const { return dataButton_; }

 protected:
  void Touched() override;

 private:
  TDBChartSeries* Selected();
  void FillList();
  void AddSeries();
  void DeleteSeries();
  void ClearSeries();
  void BuildPages();
  QWidget* GeneralPage(TDBChartSeries& series);
  QWidget* MarksPage(TDBChartSeries& series);
  QWidget* DataSourcePage(TDBChartSeries& series);
  QWidget* KindPage(TDBChartSeries& series, const QString& title);
  // Enables the data source controls for the series' source type.
  void EnableDataSource(const TDBChartSeries& series);
  void SetSourceType(TDBChartSeries& series, TDataSourceType type);
  void SetDataSet(TDBChartSeries& series, const std::u16string& name);
  // Fills a field list with the data set's field names (after the checks).
  void FillFieldList(TDropComboBox& box, const TDBChartSeries& series);
  void PressGroupButton(TDBChartSeries& series);
  void PressDataButton(TDBChartSeries& series);
  // The series' points follow its source again.
  void ReloadPoints(TDBChartSeries& series);

  const TChartDataSets& dataSets_;
  TRandomSource random_;
  int selected_ = -1;
  QTreeWidget* list_;
  QPushButton* add_;
  QPushButton* delete_;
  QPushButton* clear_;
  QTabWidget* pages_ = nullptr;
  QComboBox* sourceType_ = nullptr;
  TDropComboBox* dataSet_ = nullptr;
  TDropComboBox* labelsField_ = nullptr;
  TDropComboBox* xField_ = nullptr;
  TDropComboBox* yField_ = nullptr;
  QGroupBox* group_ = nullptr;
  QPushButton* groupButton_ = nullptr;
  QPushButton* dataButton_ = nullptr;
};

// Edits the chart's series live; true when anything changed.
bool EditChartSeries(TKsDBChartProps& chart, const TChartDataSets& dataSets,
                     const TChartDialogEnv& env);

}  // namespace ks
