#pragma once
// Reports built in code: a window root with a report, its bands and controls, and the sources
// that resolve their names.
#include <map>
#include <memory>
#include <string>

#include "core/model/KsObject.h"
#include "core/objects/PropertyRecord.h"
#include "core/objects/kinds/ReportKinds.h"
#include "report/ReportBinding.h"

namespace ks::test {

// Adds a child of `kind` to `parent` and returns its record, typed.
template <class Props>
Props& AddObject(TKsObject& parent, const std::u16string& name, int left = 0, int top = 0,
                 int width = 97, int height = 17) {
  auto object = NewKsObject();
  object->ObjectName = name;
  object->ObjectType = Props::kKind;
  object->Left = left;
  object->Top = top;
  object->Width = width;
  object->Height = height;
  object->Props = NewPropertyRecord(Props::kKind);
  TKsObject& added = parent.AddChild(std::move(object));
  return static_cast<Props&>(*added.Props);
}

inline TKsObject& LastChild(TKsObject& parent) { return *parent.Objects.back(); }

// A band of `type` on `report`, `height` pixels tall; returns the band object.
inline TKsObject& AddBand(TKsObject& report, const std::u16string& name, std::uint8_t type,
                          int height = 30) {
  AddObject<TKsRepBandProps>(report, name, 0, 0, 700, height).BandType = type;
  return LastChild(report);
}

// A window root and the datasets its DBQuery and DBTable objects stand for.
struct ReportWindow {
  std::unique_ptr<TKsObject> Root = NewKsObject();
  std::map<std::u16string, db::DataSet*> DataSets;

  // A DBTable object named `name` standing for `dataset`.
  void AddTable(const std::u16string& name, db::DataSet* dataset) {
    auto object = NewKsObject();
    object->ObjectName = name;
    object->ObjectType = otDBTable;
    Root->AddChild(std::move(object));
    DataSets[name] = dataset;
  }

  TReportSources Sources() const {
    TReportSources sources;
    sources.DataSetOf = [this](std::u16string_view name) -> db::DataSet* {
      const auto found = DataSets.find(std::u16string(name));
      return found == DataSets.end() ? nullptr : found->second;
    };
    sources.ObjectOf = [this](std::u16string_view name) {
      return GetKsObjectFromName(*Root, name);
    };
    return sources;
  }
};

}  // namespace ks::test
