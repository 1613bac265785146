#pragma once
// The data side of running actions: the datasets of a host's DBQuery and DBTable objects over
// the host's live connections. It prepares a newly built form (opens its datasets with their
// lookup and calculated fields and display formats, links master and detail tables, hands every
// data-aware object its datasets), fills a query's SQL parameters from the other objects, runs
// the dataset, locate, execute and connection commands, turns the dataset events into the
// objects' action lists, and reads and writes fields for actions. One per host (the desktop
// player, the designer's preview, a headless run, a web session), on the thread that owns the
// host's connections.
#include <QString>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/interpreter/Host.h"
#include "core/interpreter/ObjectServices.h"
#include "db/Connection.h"
#include "db/ConnectionList.h"
#include "db/DataSet.h"
#include "db/SqlParams.h"

namespace ks {

class TInterpreter;

class TDataRuntime final : public IObjectServices,
                           public IFormObserver,
                           private IConnectionObserver {
 public:
  // `connections` are the host's live connections; `host` says where message boxes may appear
  // and where relative database files are.
  TDataRuntime(TInterpreter& interpreter, TConnectionList& connections, TConnectionHost host);
  ~TDataRuntime() override;
  TDataRuntime(const TDataRuntime&) = delete;
  TDataRuntime& operator=(const TDataRuntime&) = delete;

  // Hands a data-aware object its data set and list data set (null where the name finds none);
  // the desktop gives them to the object's control. Called for every object of a prepared form.
  using TBinder = std::function<void(TKsObject& object, db::DataSet* source,
                                     db::DataSet* listSource)>;
  void SetBinder(TBinder binder) { binder_ = std::move(binder); }
  // Hands a DBChart a finder of the window's datasets by name, since each of its series names
  // its own; the desktop gives it to the chart's control, which loads its series' data.
  using TDataSetFinder = std::function<db::DataSet*(std::u16string_view name)>;
  using TChartBinder = std::function<void(TKsObject& chart, const TDataSetFinder& find)>;
  void SetChartBinder(TChartBinder binder) { chartBinder_ = std::move(binder); }

  // The dataset of a DBQuery or DBTable object; made (closed) on first use.
  db::DataSet* DataSetOf(TKsObject& object);
  // The dataset of the DBQuery or DBTable object of that name among the window's root's direct
  // children; null for any other name.
  db::DataSet* GetDataSourceFromName(IRunWindow& window, std::u16string_view name);

  // Error levels: 0 silent, 1 messages and failures swallowed, 2 failures of the database layer
  // raised as TActionError.
  bool DoActive(IRunWindow& window, TKsObject& object, bool active, std::int32_t level);
  // The query's SQL with its parameters filled in; nothing after a failure (reported at level 1
  // and above).
  std::optional<db::SqlText> DoSQL(IRunWindow& window, TKsObject& query, std::int32_t level);
  bool DoExecuteSQL(IRunWindow& window, TKsObject& query, std::int32_t level);
  // Opens the datasets of a newly built form and binds its data-aware objects.
  void DoDBObjects(IRunWindow& window);
  void SetDataSetLookupFields(IRunWindow& window, TKsObject& object, std::int32_t level);
  // Fills ListBox and ComboBox objects that name a data set from its records (items from the
  // item field, values from the value field).
  void FillListsFromDataSets(IRunWindow& window);

  // IFormObserver
  void FormBuilt(IRunWindow& window) override { DoDBObjects(window); }
  void FormClosing(IRunWindow& window) override;

  // IObjectServices: ctDataSet, ctDataSetLocate, ctExecuteSQL, ctDatabase, and loading and saving
  // a field from and to a file; the state rows and the fields of DBQuery and DBTable objects.
  bool ObjectCommand(TCommandType command, TKsObject& object, std::int32_t operation) override;
  std::optional<TKsValue> ReadLiveValue(TKsObject& object, std::u16string_view property,
                                        TValueKind wanted) override;
  bool WriteLiveValue(TKsObject& object, std::u16string_view property,
                      const TKsValue& value) override;

 private:
  struct Entry;
  class FieldValue;

  Entry* FindEntry(const TKsObject& object) const;
  Entry& EntryOf(TKsObject& object);
  // The window that holds the object: the one it was prepared in, else the first open window of
  // the host whose objects contain it.
  IRunWindow* WindowOf(Entry& entry);
  // Steps 1 to 3 of opening: the connection named by the object's DatabaseName, connected.
  TDBConnection* ConnectionFor(Entry& entry, std::int32_t level);
  bool OpenDataSet(Entry& entry, std::int32_t level);
  void AttachEvents(Entry& entry);
  void RunList(Entry& entry, TObjectEvent list);
  bool RunDataSetOperation(Entry& entry, std::int32_t operation);
  void Locate(Entry& entry);
  void LoadOrSaveField(TCommandType command, db::DataSet& ds, db::Field& field);
  // The dataset a DBMemo, DBRichText or DBImage shows.
  db::DataSet* DataSetOfControl(TKsObject& control);
  void BindObjects(IRunWindow& window, TKsObject& object);
  bool ShowMessages(std::int32_t level) const;
  void Message(std::u16string_view caption, std::u16string_view text, TMessageStyle style);
  TKsValue KeepField(db::DataSet& dataset, db::Field& field);

  // IConnectionObserver
  void ConnectionClosing(TDBConnection& connection) override;
  void ConnectionDestroying(TDBConnection& connection) override;

  TInterpreter& interpreter_;
  TConnectionList& connections_;
  TConnectionHost host_;
  TBinder binder_;
  TChartBinder chartBinder_;
  std::vector<std::unique_ptr<Entry>> entries_;
  // Field values handed to actions: a value is used at once, so a small ring is enough.
  std::vector<std::unique_ptr<FieldValue>> fieldValues_;
  std::size_t nextFieldValue_ = 0;
};

}  // namespace ks
