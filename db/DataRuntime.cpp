/*
 * Connects form objects that describe tables and queries to live db::DataSet instances, one Entry
 * per object, created on first use and kept in entries_. DoDBObjects prepares a window in a fixed
 * order: it closes its datasets, sets their lookup and calculated fields, opens each through its
 * named connection, links details to masters, fills list controls and hands data-aware controls to
 * the binders. Dataset events run the object's action lists in its window. Interpreter commands
 * and property reads and writes arrive through ObjectCommand, ReadLiveValue and WriteLiveValue.
 * Entries observe their connection, and FormClosing and the destructor unhook events and masters
 * before any dataset is freed.
 */
#include "db/DataRuntime.h"

#include <QByteArray>
#include <QDateTime>
#include <QFile>
#include <QSaveFile>
#include <algorithm>

#include "core/interpreter/Interpreter.h"
#include "core/interpreter/Properties.h"
#include "core/objects/kinds/ControlKinds.h"
#include "core/objects/kinds/DataKinds.h"
#include "core/report/Messages.h"
#include "core/records/ChartData.h"
#include "core/stream/Picture.h"
#include "db/FieldTypeCodes.h"

namespace ks {
namespace {

// Copies the UTF-16 code units into a QString; U below converts back the other way.
QString Q(std::u16string_view text) {
  return QString::fromUtf16(text.data(), static_cast<qsizetype>(text.size()));
}
std::u16string U(const QString& text) { return text.toStdU16String(); }


// Failures of the engine become errors that end the running lists, shown by the host.
template <class F>
auto Raising(F&& run) -> decltype(run()) {
  // Only std::exception is translated; anything else passes through unchanged, and on success the
  // value of run is returned as is.
  try {
    return run();
  } catch (const std::exception& e) {
    throw TActionError(U(QString::fromUtf8(e.what())));
  }
}

// Whether `object` is among the objects under `root`. Found by walking down from the root and
// comparing addresses only: an entry's object may have been freed with its container (child
// objects loaded over it), and is never read before it is found here.
bool Contains(const TKsObject& root, const TKsObject* object) {
  // Depth-first over every descendant, stopping at the first address match.
  for (const auto& child : root.Objects) {
    if (child.get() == object || Contains(*child, object)) return true;
  }
  return false;
}

// An index past the end gives an empty QString instead of failing, e.g. two lines and index 5 give
// "".
QString LinesText(const std::vector<std::u16string_view>& lines, std::size_t index) {
  return index < lines.size() ? Q(lines[index]) : QString();
}

}  // namespace

// ---- a field as actions see it -----------------------------------------------------------

class TDataRuntime::FieldValue final : public IDataField {
 public:
  // Repoints this view at another field; KeepField reuses the same FieldValue objects this way.
  void Set(db::DataSet* dataset, db::Field* field) {
    dataset_ = dataset;
    field_ = field;
  }
  db::Field* Field() const { return field_; }
  // With no field set, the value counts as null and its text is empty.
  bool IsNull() const override { return !field_ || field_->IsNull(); }
  std::u16string Text() const override { return field_ ? U(field_->DisplayText()) : u""; }
  // Maps the field's type to an interpreter value kind; any type not listed, such as Blob, gives
  // no value.
  std::optional<TKsValue> Converted() const override {
    if (!field_) return std::nullopt;
    switch (field_->Type()) {
      case db::FieldType::String:
      case db::FieldType::Memo:
        return TKsValue::OfString(U(field_->AsString()));
      case db::FieldType::Integer:
      case db::FieldType::LargeInt:
        // The engine's integer is narrowed to std::int32_t for OfInteger, so LargeInt values
        // beyond that range do not keep their value.
        return TKsValue::OfInteger(static_cast<std::int32_t>(field_->AsInteger()));
      case db::FieldType::Boolean:
        return TKsValue::OfBoolean(field_->AsBoolean());
      case db::FieldType::Float:
      case db::FieldType::Currency:
        return TKsValue::OfFloat(field_->AsFloat());
      case db::FieldType::Date:
        // Date and time kinds are floats holding db::ToDateTimeNumber of the value, tagged so the
        // interpreter keeps Date, Time and DateTime apart.
        return TKsValue::OfFloat(db::ToDateTimeNumber(field_->Value()), vkDate);
      case db::FieldType::Time:
        return TKsValue::OfFloat(db::ToDateTimeNumber(field_->Value()), vkTime);
      case db::FieldType::DateTime:
        return TKsValue::OfFloat(db::ToDateTimeNumber(field_->Value()), vkDateTime);
      default:
        return std::nullopt;
    }
  }

 private:
  db::DataSet* dataset_ = nullptr;
  db::Field* field_ = nullptr;
};

// ---- the dataset of one object -------------------------------------------------------------

struct TDataRuntime::Entry {
  // Compared by address only; RunList dereferences it just after Contains finds it under the
  // window.
  TKsObject* object = nullptr;
  IRunWindow* window = nullptr;  // where it was prepared; null until then
  // Owned by the entry and created with it in EntryOf, so the dataset lives exactly as long as its
  // entry.
  std::unique_ptr<db::DataSet> dataset;
  // While this is set the runtime is registered as an observer of that connection; ConnectionFor
  // swaps it and ConnectionDestroying clears it.
  TDBConnection* connection = nullptr;  // observed while set
};

// Keeps references to the interpreter and the connection list, so both must outlive the runtime.
TDataRuntime::TDataRuntime(TInterpreter& interpreter, TConnectionList& connections,
                           TConnectionHost host)
    : interpreter_(interpreter), connections_(connections), host_(std::move(host)) {}

TDataRuntime::~TDataRuntime() {
  // The objects may be gone already (a host frees its windows first): no event runs their lists
  // from here on. Then details first: a detail observes its master.
  for (auto& e : entries_) {
    db::DataSet& ds = *e->dataset;
    // Callbacks hold raw pointers to the runtime and the entry, so they are cleared before any
    // dataset is closed or freed.
    ds.AfterScroll = ds.AfterInsert = ds.AfterPost = ds.AfterDelete = ds.OnCalcFields = nullptr;
  }
  // A separate pass, so no detail still points at a master when clear() frees it below.
  for (auto& e : entries_) e->dataset->SetMaster(nullptr, {}, {});
  for (auto& e : entries_) {
    // Unregistering stops connections calling back into a runtime that is being destroyed.
    if (e->connection) e->connection->RemoveObserver(this);
  }
  entries_.clear();
}

// Linear search by address; null when the object has no entry yet.
TDataRuntime::Entry* TDataRuntime::FindEntry(const TKsObject& object) const {
  for (const auto& e : entries_) {
    if (e->object == &object) return e.get();
  }
  return nullptr;
}

// Makes at most one entry per object. Entries are held through unique_ptr, so `made` and the
// pointer captured by the event lambdas stay valid when entries_ grows.
TDataRuntime::Entry& TDataRuntime::EntryOf(TKsObject& object) {
  if (Entry* e = FindEntry(object)) return *e;
  auto entry = std::make_unique<Entry>();
  entry->object = &object;
  entry->dataset = std::make_unique<db::DataSet>();
  Entry& made = *entry;
  entries_.push_back(std::move(entry));
  AttachEvents(made);
  return made;
}

// Non-dataset objects get null and never get an entry.
db::DataSet* TDataRuntime::DataSetOf(TKsObject& object) {
  if (!IsDataSetObject(object)) return nullptr;
  return EntryOf(object).dataset.get();
}

// Looks only at direct children of the window's root, taking the first dataset object with that
// name; an empty name or no match gives null. A found entry is tied to this window if it has none
// yet.
db::DataSet* TDataRuntime::GetDataSourceFromName(IRunWindow& window, std::u16string_view name) {
  if (name.empty()) return nullptr;
  for (const auto& child : window.Root().Objects) {
    if (IsDataSetObject(*child) && child->ObjectName == name) {
      Entry& e = EntryOf(*child);
      if (!e.window) e.window = &window;
      return e.dataset.get();
    }
  }
  return nullptr;
}

// Falls back to the main window when the object lies under its root and caches it; otherwise the
// window stays null and a later call tries again.
IRunWindow* TDataRuntime::WindowOf(Entry& entry) {
  if (entry.window) return entry.window;
  if (IRunWindow* main = interpreter_.Host().MainWindow();
      main && Contains(main->Root(), entry.object)) {
    entry.window = main;
  }
  return entry.window;
}

// Level 0 is always silent; level 1 and above show messages only when the host allows it.
bool TDataRuntime::ShowMessages(std::int32_t level) const {
  return level >= 1 && host_.ShowMessages;
}

void TDataRuntime::Message(std::u16string_view caption, std::u16string_view text,
                           TMessageStyle style) {
  interpreter_.Host().MessageBox(caption, text, style);
}

// ---- events --------------------------------------------------------------------------------

void TDataRuntime::RunList(Entry& entry, TObjectEvent list) {
  IRunWindow* window = WindowOf(entry);
  // The object may have gone with its container (child objects loaded over it): it is read only
  // once it is found under its window.
  if (!window || !Contains(window->Root(), entry.object)) return;
  const TKsActions& actions = entry.object->EventActions(list);
  // An object with no actions for this event never reaches the interpreter.
  if (actions.empty()) return;
  interpreter_.RunActions(window, actions);
}

// `e` points at the heap entry, so the lambdas stay valid until FormClosing or the destructor
// clears them before the entry is freed.
void TDataRuntime::AttachEvents(Entry& entry) {
  db::DataSet& ds = *entry.dataset;
  Entry* e = &entry;
  // The sixth list after scrolling, only where the form runs (not while designing).
  ds.AfterScroll = [this, e](db::DataSet&) {
    if (!interpreter_.Context().Run.IsDesigning()) RunList(*e, oeMouseUp);
  };
  // Each dataset event reuses one of the object's event lists: insert runs the MouseDown list,
  // post Enter, delete DblClick and calculating fields Leave.
  ds.AfterInsert = [this, e](db::DataSet&) { RunList(*e, oeMouseDown); };
  ds.AfterPost = [this, e](db::DataSet&) { RunList(*e, oeEnter); };
  ds.AfterDelete = [this, e](db::DataSet&) { RunList(*e, oeDblClick); };
  ds.OnCalcFields = [this, e](db::DataSet&) { RunList(*e, oeLeave); };
}

// ---- connections ---------------------------------------------------------------------------

TDBConnection* TDataRuntime::ConnectionFor(Entry& entry, std::int32_t level) {
  // The connection is looked up by DatabaseName on every call, so a changed name or a replaced
  // connection is picked up. The observer registration follows the entry before any early return
  // below.
  const TDataSetFields& fields = *DataSetFieldsOf(*entry.object);
  TDBConnection* connection = connections_.FindDBConnection(fields.DatabaseName);
  if (connection != entry.connection) {
    if (entry.connection) entry.connection->RemoveObserver(this);
    entry.connection = connection;
    if (connection) connection->AddObserver(this);
  }
  // The dataset gets the connection's name, or an empty one when none is found, even when the
  // checks below then fail.
  entry.dataset->SetConnectionName(connection ? connection->ConnectionName() : QString());
  const bool show = ShowMessages(level);
  if (fields.DatabaseName.empty()) {
    // Each failure returns null, and a message is shown only where ShowMessages allows it for this
    // level.
    if (show) Message(u"Information", u"Database property is missing.", msInformation);
    return nullptr;
  }
  if (!connection) {
    if (show) {
      Message(u"Information",
              QuotedMessage(u"Database connection can not be found ", fields.DatabaseName,
                            u"."),
              msInformation);
    }
    return nullptr;
  }
  if (!connection->IsConnected()) {
    // Only the designer, with messages shown, offers to open a closed connection; everywhere else
    // a closed connection just gives null.
    if (!(interpreter_.Context().Run.IsDesigner && show)) return nullptr;
    const TMessageAnswer answer = interpreter_.Host().MessageBox(
        u"Information",
        QuotedMessage(u"The database connection ", fields.DatabaseName,
                      u" is not connected. Open it?"),
        msQuestionYesNo);
    if (answer != TMessageAnswer::Yes) return nullptr;
    // Opened with the caller's level, then checked again, because opening can fail without
    // throwing.
    connection->DoOpen(level, host_);
    if (!connection->IsConnected()) return nullptr;
  }
  return connection;
}

void TDataRuntime::ConnectionClosing(TDBConnection& connection) {
  for (auto& e : entries_) {
    // Datasets are closed but keep their connection link, so a later DoActive can reopen them once
    // the connection opens again.
    if (e->connection == &connection) e->dataset->Close();
  }
}

void TDataRuntime::ConnectionDestroying(TDBConnection& connection) {
  // Every entry on the dying connection is closed, loses the connection name and stops observing
  // it.
  for (auto& e : entries_) {
    if (e->connection != &connection) continue;
    e->dataset->Close();
    e->dataset->SetConnectionName({});
    connection.RemoveObserver(this);
    e->connection = nullptr;
  }
}

// ---- opening -------------------------------------------------------------------------------

bool TDataRuntime::DoActive(IRunWindow& window, TKsObject& object, bool active,
                            std::int32_t level) {
  // Returns whether the dataset ended up open; a non-dataset object gives false.
  if (!IsDataSetObject(object)) return false;
  Entry& entry = EntryOf(object);
  if (!entry.window) entry.window = &window;
  // The dataset is always closed first, because the SQL, table, formats and connection are only
  // set while it is closed.
  Raising([&] { entry.dataset->Close(); });
  if (!active) {
    // Deactivating still runs ConnectionFor with level 0, silently, to keep the observed
    // connection in step with DatabaseName.
    ConnectionFor(entry, 0);
    return false;
  }
  if (!ConnectionFor(entry, level)) return false;
  db::DataSet& ds = *entry.dataset;
  const TDataSetFields& fields = *DataSetFieldsOf(object);
  std::vector<db::FieldFormat> formats;
  // Only formats with non-empty text are passed on.
  for (const TFieldFormat& f : fields.FieldFormats) {
    if (!f.Format.empty()) formats.push_back({Q(f.FieldName), Q(f.Format)});
  }
  ds.SetFieldFormats(std::move(formats));
  if (object.ObjectType == otDBQuery) {
    // A query takes its SQL text with parameters filled in from the window's controls; a failure
    // to fill them leaves the dataset closed.
    std::optional<db::SqlText> sql = DoSQL(window, object, level);
    if (!sql) return false;
    ds.SetSql(sql->sql, sql->binds);
  } else {
    const auto& table = static_cast<const TKsDBTableProps&>(*object.Props);
    ds.SetTableName(Q(table.TableName));
    ds.SetIndexFieldNames(Q(table.IndexFieldNames));
  }
  return OpenDataSet(entry, level);
}

bool TDataRuntime::OpenDataSet(Entry& entry, std::int32_t level) {
  db::DataSet& ds = *entry.dataset;
  TKsObject& object = *entry.object;
  // The filter is applied after Open, and filtering is on only when Filtered is set and the filter
  // text is non-empty.
  auto open = [&] {
    ds.Open();
    if (object.ObjectType == otDBTable) {
      const auto& table = static_cast<const TKsDBTableProps&>(*object.Props);
      ds.SetFilter(Q(table.Filter));
      ds.SetFiltered(table.Filtered && !table.Filter.empty());
    }
  };
  // From level 2 an engine error becomes an action error that ends the running lists; below that
  // it is caught, the dataset is closed and false is returned.
  if (level >= 2) {
    Raising(open);
    return true;
  }
  try {
    open();
    return true;
  } catch (const std::exception&) {
    try {
      // Errors while closing after a failed open are ignored, so the failure is reported only
      // once.
      ds.Close();
    } catch (const std::exception&) {
    }
    if (ShowMessages(level)) {
      // For a query the message also shows the SQL text that failed.
      if (object.ObjectType == otDBQuery) {
        Message(u"Information",
                QuotedMessage(u"Failed to open DBQuery ", object.ObjectName, u". SQL: ") +
                    U(ds.Sql()),
                msError);
      } else {
        Message(u"Information",
                QuotedMessage(u"Failed to open DBTable ", object.ObjectName, u"."),
                msError);
      }
    }
    return false;
  }
}

// ---- SQL parameters ------------------------------------------------------------------------

std::optional<db::SqlText> TDataRuntime::DoSQL(IRunWindow& window, TKsObject& query,
                                               std::int32_t level) {
  // Names are collected in the order of Params, and the source below uses the index it gets
  // directly into Params.
  const auto& props = static_cast<const TKsDBQueryProps&>(*query.Props);
  QStringList names;
  for (const TSQLParam& p : props.Params) names.append(Q(p.Name));

  const db::SqlParamSource source = [&](int index,
                                        QString& error) -> std::optional<db::SqlParamValue> {
    const TSQLParam& param = props.Params[static_cast<std::size_t>(index)];
    // Writes the error text and returns no value, which ends the filling with that error.
    auto fail = [&](std::u16string_view lead, std::u16string_view reason,
                    std::u16string_view second) {
      error = Q(QuotedMessage(lead, param.Name, QuotedMessage(reason, second, u"")));
      return std::nullopt;
    };
    // The parameter's object is found by name under the window's root.
    TKsObject* o = GetKsObjectFromName(window.Root(), param.ObjectName);
    if (!o || !o->Props) {
      return fail(u"SQLParameter", u": Object can not be found. ", param.ObjectName);
    }
    db::SqlParamValue value;
    value.objectName = Q(param.ObjectName);
    switch (o->ObjectType) {
      case otEdit:
        value.value = Q(static_cast<const TKsEditProps&>(*o->Props).Text);
        break;
      case otMaskEdit:
        value.value = Q(static_cast<const TKsMaskEditProps&>(*o->Props).Text);
        break;
      // A check box gives its checked or unchecked value, or "true" or "false" when that value is
      // empty; checked with an empty CheckedValue gives "true".
      case otCheckBox: {
        const auto& p = static_cast<const TKsCheckBoxProps&>(*o->Props);
        const std::u16string& v = p.Checked() ? p.CheckedValue : p.UncheckedValue;
        value.value = v.empty() ? QString(p.Checked() ? "true" : "false") : Q(v);
        break;
      }
      case otRadioButton: {
        const auto& p = static_cast<const TKsRadioButtonProps&>(*o->Props);
        const std::u16string& v = p.Checked ? p.CheckedValue : p.UncheckedValue;
        value.value = v.empty() ? QString(p.Checked ? "true" : "false") : Q(v);
        break;
      }
      case otListBox:
      case otComboBox: {
        const TListSource& list = o->ObjectType == otListBox
                                      ? static_cast<const TListSource&>(
                                            static_cast<const TKsListBoxProps&>(*o->Props))
                                      : static_cast<const TKsComboBoxProps&>(*o->Props);
        const std::int32_t index = o->ObjectType == otListBox
                                       ? static_cast<const TKsListBoxProps&>(*o->Props).ItemIndex
                                       : static_cast<const TKsComboBoxProps&>(*o->Props).ItemIndex;
        const auto items = SplitLines(list.Items);
        const auto values = SplitLines(list.Values);
        // The Values line at ItemIndex is used when there is one, else the Items line. Items
        // "A","B", Values "1" and index 1 give "B". An index out of range leaves the value at its
        // default.
        if (index >= 0 && static_cast<std::size_t>(index) < items.size()) {
          const auto i = static_cast<std::size_t>(index);
          value.value = i < values.size() ? LinesText(values, i) : LinesText(items, i);
        }
        break;
      }
      case otMemo:
        value.value = Q(static_cast<const TKsMemoProps&>(*o->Props).Lines);
        break;
      case otSpinEdit:
        // The spin edit's number is sent as decimal text.
        value.value = QString::number(static_cast<const TKsSpinEditProps&>(*o->Props).Value);
        break;
      case otDateTimePicker: {
        // The date picker's text is read through the interpreter's "[FormatString]" property; a
        // result that is not a string leaves the value at its default.
        const std::optional<TKsValue> text =
            GetKsObjectValue(interpreter_, &window, param.ObjectName, u"[FormatString]");
        if (text && text->Kind == vkString) value.value = Q(text->String);
        break;
      }
      // A dataset parameter takes the named field of its current record as text, and needs the
      // dataset to be open, a field name and an existing field.
      case otDBQuery:
      case otDBTable: {
        db::DataSet* ds = DataSetOf(*o);
        if (!ds || !ds->IsActive()) {
          return fail(u"SQLParameter ", u": The DataSet is not active. ", param.ObjectName);
        }
        if (param.FieldName.empty()) {
          return fail(u"SQLParameter ", u": The Field Name is missing. ", param.ObjectName);
        }
        db::Field* f = ds->FindField(Q(param.FieldName));
        if (!f) {
          return fail(u"SQLParameter ", u": The Field Name can not be found. ", param.FieldName);
        }
        value.value = f->AsString();
        break;
      }
      default:
        // Object types not listed above cannot supply a parameter value.
        return fail(u"SQLParameter ", u": The object can not work as a SQLParameter. ",
                    param.ObjectName);
    }
    return value;
  };

  // Text with an error is reported as a message at level 1 and above, and gives no value at every
  // level.
  db::SqlText text = db::FillSqlParams(Q(props.SQLText), names, source);
  if (!text.ok) {
    if (ShowMessages(level)) Message(u"SQLParameter Error", U(text.error), msError);
    return std::nullopt;
  }
  return text;
}

bool TDataRuntime::DoExecuteSQL(IRunWindow& window, TKsObject& query, std::int32_t level) {
  // Only queries with properties can execute SQL; anything else gives false.
  if (query.ObjectType != otDBQuery || !query.Props) return false;
  Entry& entry = EntryOf(query);
  if (!entry.window) entry.window = &window;
  // The query's dataset is closed first, and the script then runs on the connection's database
  // directly, so no rows are fetched into the dataset.
  Raising([&] { entry.dataset->Close(); });
  TDBConnection* connection = ConnectionFor(entry, level);
  if (!connection) return false;
  std::optional<db::SqlText> sql = DoSQL(window, query, level);
  if (!sql) return false;
  const db::ExecResult result = db::ExecuteSqlScript(connection->Database(), *sql);
  if (result.ok) return true;
  // Level 2 and above raise the engine's own error text; lower levels show a message that includes
  // the SQL.
  if (level >= 2) throw TActionError(U(result.error));
  if (ShowMessages(level)) {
    Message(u"Information",
            QuotedMessage(u"Failed to ExecuteSQL ", query.ObjectName, u". SQL: ") + U(sql->sql),
            msError);
  }
  return false;
}

// ---- preparing a form ----------------------------------------------------------------------

void TDataRuntime::SetDataSetLookupFields(IRunWindow& window, TKsObject& object,
                                          std::int32_t level) {
  if (!IsDataSetObject(object)) return;
  const TDataSetFields& fields = *DataSetFieldsOf(object);
  // With no lookup or calculated field definitions the dataset keeps whatever definitions it had.
  if (fields.Fields.empty() && fields.CalFields.empty()) return;
  db::DataSet& ds = *EntryOf(object).dataset;
  std::vector<db::LookupFieldDef> lookups;
  for (const TTableField& f : fields.Fields) {
    // Definitions whose type code is not known are skipped.
    const std::optional<db::FieldType> type = db::FieldTypeOfCode(f.FieldType);
    if (!type) continue;
    db::LookupFieldDef def;
    def.fieldName = Q(f.FieldName);
    def.type = *type;
    def.size = f.FieldSize;
    def.keyFields = Q(f.KeyFields);
    // The lookup dataset is resolved by name in the same window and may be null when the name is
    // empty or unknown.
    def.lookupDataSet = GetDataSourceFromName(window, f.LookupDataSet);
    def.lookupKeyFields = Q(f.LookupKeyFields);
    def.lookupResultField = Q(f.LookupResultField);
    lookups.push_back(std::move(def));
  }
  std::vector<db::CalcFieldDef> calcs;
  // Turns each term's field name, multiply text and divide text into a db::CalcTerm; the plus and
  // minus lists are converted separately.
  auto terms = [](const std::vector<TCalFieldParam>& params) {
    std::vector<db::CalcTerm> out;
    for (const TCalFieldParam& p : params) out.push_back({Q(p.FieldName), Q(p.Multiply), Q(p.Divide)});
    return out;
  };
  for (const TTableCalField& f : fields.CalFields) {
    const std::optional<db::FieldType> type = db::FieldTypeOfCode(f.FieldType);
    if (!type) continue;
    calcs.push_back({Q(f.FieldName), *type, f.FieldSize, terms(f.PlusFields), terms(f.MinusFields)});
  }
  // The dataset is closed before its field definitions change.
  Raising([&] { ds.Close(); });
  ds.SetLookupFields(std::move(lookups));
  ds.SetCalcFields(std::move(calcs));
  (void)level;  // the caller opens the dataset with its own level
}

// The order matters. All datasets close before any is reconfigured, masters are linked only once
// every dataset has been opened, and lists are filled and controls bound after that, when the
// datasets hold rows.
void TDataRuntime::DoDBObjects(IRunWindow& window) {
  std::vector<TKsObject*> datasets;
  for (const auto& child : window.Root().Objects) {
    // Only direct children of the root count, matching how GetDataSourceFromName resolves names.
    if (IsDataSetObject(*child)) datasets.push_back(child.get());
  }
  for (TKsObject* o : datasets) {
    Entry& e = EntryOf(*o);
    e.window = &window;
    try {
      // Errors while closing are ignored here so that every dataset gets prepared.
      e.dataset->Close();
    } catch (const std::exception&) {
    }
  }
  for (TKsObject* o : datasets) {
    SetDataSetLookupFields(window, *o, 1);
    // Level 1 reports problems as messages without raising, so one failing dataset does not stop
    // the others.
    DoActive(window, *o, DataSetFieldsOf(*o)->Active, 1);
  }
  for (TKsObject* o : datasets) {
    if (o->ObjectType != otDBTable) continue;
    const auto& table = static_cast<const TKsDBTableProps&>(*o->Props);
    db::DataSet* master = GetDataSourceFromName(window, table.MasterSource);
    // A detail shows the rows whose fields equal the master's current fields of the same names.
    const QString fields = Q(table.MasterFields);
    // A table cannot be its own master. MasterFields serves as both the master's and the detail's
    // field list.
    EntryOf(*o).dataset->SetMaster(master && master != DataSetOf(*o) ? master : nullptr, fields,
                                   fields);
  }
  FillListsFromDataSets(window);
  BindObjects(window, window.Root());
}

// Recurses into every descendant. The data binder is called only for controls that name a dataset
// or list dataset; names that do not resolve pass null.
void TDataRuntime::BindObjects(IRunWindow& window, TKsObject& object) {
  for (const auto& child : object.Objects) {
    if (binder_) {
      const TDataSourceNames names = DataSourceNamesOf(*child);
      if (!names.DataSet.empty() || !names.ListDataSet.empty()) {
        binder_(*child, GetDataSourceFromName(window, names.DataSet),
                GetDataSourceFromName(window, names.ListDataSet));
      }
    }
    if (chartBinder_ && child->ObjectType == otDBChart) {
      // The resolver captures `window` by reference and is valid only during this call.
      chartBinder_(*child, [&](std::u16string_view name) {
        return GetDataSourceFromName(window, name);
      });
    }
    BindObjects(window, *child);
  }
}

void TDataRuntime::FillListsFromDataSets(IRunWindow& window) {
  std::vector<TKsObject*> lists;
  // Collects list and combo boxes with properties at any depth under the root.
  std::function<void(TKsObject&)> walk = [&](TKsObject& o) {
    for (const auto& c : o.Objects) {
      if ((c->ObjectType == otListBox || c->ObjectType == otComboBox) && c->Props) {
        lists.push_back(c.get());
      }
      walk(*c);
    }
  };
  walk(window.Root());
  for (TKsObject* o : lists) {
    TListSource& list = o->ObjectType == otListBox
                            ? static_cast<TListSource&>(static_cast<TKsListBoxProps&>(*o->Props))
                            : static_cast<TKsComboBoxProps&>(*o->Props);
    // A list is skipped when it names no dataset or item field, when its dataset is missing or
    // closed, or when the item field is not found.
    if (list.DataSetName.empty() || list.ItemField.empty()) continue;
    db::DataSet* ds = GetDataSourceFromName(window, list.DataSetName);
    if (!ds || !ds->IsActive()) continue;
    const db::Field* item = ds->FindField(Q(list.ItemField));
    const db::Field* value = list.ValueField.empty() ? nullptr : ds->FindField(Q(list.ValueField));
    if (!item) continue;
    QStringList items, values;
    // Walking the rows moves the cursor, so the current record number is saved and restored after
    // the walk when it is not negative.
    const int keep = ds->RecNo();
    try {
      for (ds->First(); !ds->Eof(); ds->Next()) {
        items.append(item->DisplayText());
        if (value) values.append(value->AsString());
      }
      if (keep >= 0) ds->SetRecNo(keep);
    } catch (const std::exception&) {
      // On an engine error this list keeps its old items and the next list is tried.
      continue;
    }
    // Lines are joined with CRLF; Values is emptied when no value field is named.
    list.Items = U(items.join(QStringLiteral("\r\n")));
    list.Values = U(values.join(QStringLiteral("\r\n")));
    window.ObjectChanged(*o);
  }
}

void TDataRuntime::FormClosing(IRunWindow& window) {
  // Details first, then every dataset of the window; the entries go with the window's objects.
  for (auto& e : entries_) {
    // An entry belongs to the window if it was recorded there or its object is still under the
    // root.
    if (e->window == &window || Contains(window.Root(), e->object)) {
      db::DataSet& ds = *e->dataset;
      ds.AfterScroll = ds.AfterInsert = ds.AfterPost = ds.AfterDelete = ds.OnCalcFields = nullptr;
      ds.SetMaster(nullptr, {}, {});
    }
  }
  // Each removed entry is closed with errors ignored and stops observing its connection, and its
  // dataset is freed with it.
  std::erase_if(entries_, [&](const std::unique_ptr<Entry>& e) {
    if (e->window != &window && !Contains(window.Root(), e->object)) return false;
    try {
      e->dataset->Close();
    } catch (const std::exception&) {
    }
    if (e->connection) e->connection->RemoveObserver(this);
    return true;
  });
  // Lookup fields of the remaining datasets may point into the freed ones: nothing of another
  // window reads this window's datasets (names resolve within a window).
}

// ---- commands ------------------------------------------------------------------------------

bool TDataRuntime::RunDataSetOperation(Entry& entry, std::int32_t operation) {
  // Operation 0 opens through DoActive at level 1 and needs a known window; 1 to 12 map to dataset
  // calls; other codes do nothing. Every path returns true.
  db::DataSet& ds = *entry.dataset;
  if (operation == 0) {
    IRunWindow* window = WindowOf(entry);
    if (window) DoActive(*window, *entry.object, true, 1);
    return true;
  }
  Raising([&] {
    switch (operation) {
      case 1: ds.Close(); break;
      case 2: ds.First(); break;
      case 3: ds.Last(); break;
      case 4: ds.Prior(); break;
      case 5: ds.Next(); break;
      case 6: ds.Edit(); break;
      case 7: ds.Append(); break;
      case 8: ds.Insert(); break;
      case 9: ds.Delete(); break;
      case 10: ds.Post(); break;
      case 11: ds.Cancel(); break;
      case 12: ds.Refresh(); break;
      default: break;
    }
  });
  return true;
}

void TDataRuntime::Locate(Entry& entry) {
  // Reads the running action: Param3 names the field to search, Param2 and Param4 name the object
  // and property that supply the key, and OptionBool selects a partial key.
  const TKsAction* action = interpreter_.RunningAction();
  IRunWindow* window = WindowOf(entry);
  db::DataSet& ds = *entry.dataset;
  // Returns quietly when there is no action, no window, the dataset is closed, or the field or key
  // value is missing.
  if (!action || !window || !ds.IsActive()) return;
  const db::Field* field = ds.FindField(Q(action->Param3));
  if (action->Param3.empty() || !field) return;
  const std::optional<TKsValue> operand =
      GetKsObjectValue(interpreter_, window, action->Param2, action->Param4);
  if (!operand) return;
  QVariant key;
  // Date and time kinds are searched by their float number. A field operand from this runtime
  // gives its raw value, any other field its text. Other kinds stop the search.
  switch (operand->Kind) {
    case vkString: key = Q(operand->String); break;
    case vkInteger:
    case vkColor: key = operand->Integer; break;
    case vkBoolean: key = operand->Boolean; break;
    case vkFloat:
    case vkDateTime:
    case vkDate:
    case vkTime: key = operand->Float; break;
    case vkField: {
      const auto* value = dynamic_cast<const FieldValue*>(operand->Field());
      if (value && value->Field()) {
        key = value->Field()->Value();
      } else if (operand->Field()) {
        key = Q(operand->Field()->Text());
      }
      break;
    }
    default:
      return;
  }
  db::LocateOptions options;
  options.partialKey = action->OptionBool;
  // The result of Locate is not used; engine errors raise.
  Raising([&] { return ds.Locate(field->Name(), key, options); });
}

// A field's content from or to a file: text fields as UTF-8 text, others as bytes. Loading puts
// a browsing dataset into edit state first.
void TDataRuntime::LoadOrSaveField(TCommandType command, db::DataSet& ds, db::Field& field) {
  // The file path comes from the running action; an empty path does nothing.
  const std::string& path = interpreter_.RunningFilePath();
  if (path.empty()) return;
  const QString file = QString::fromStdString(path);
  const bool text = field.Type() == db::FieldType::String || field.Type() == db::FieldType::Memo;
  if (command == ctSaveToFile) {
    // QSaveFile writes to a temporary file and replaces the target only on commit; a file that
    // cannot be opened is ignored.
    QSaveFile out(file);
    if (!out.open(QIODevice::WriteOnly)) return;
    out.write(text ? field.AsString().toUtf8() : field.Value().toByteArray());
    out.commit();
    return;
  }
  QFile in(file);
  if (!in.open(QIODevice::ReadOnly)) return;
  const QByteArray bytes = in.readAll();
  Raising([&] {
    // A dataset in browse state is put into edit first, because the field is written only from
    // there.
    if (ds.State() == db::DataSetState::Browse) ds.Edit();
    field.SetValue(text ? QVariant(QString::fromUtf8(bytes)) : QVariant(bytes));
  });
}

db::DataSet* TDataRuntime::DataSetOfControl(TKsObject& control) {
  const TDataSourceNames names = DataSourceNamesOf(control);
  // The window that holds the control names the data set among its root's objects.
  std::vector<IRunWindow*> windows;
  // The main window and each entry's window are candidates; the first one that holds the control
  // resolves its DataSet name. Repeated windows are harmless.
  if (IRunWindow* main = interpreter_.Host().MainWindow()) windows.push_back(main);
  for (const auto& e : entries_) {
    if (e->window) windows.push_back(e->window);
  }
  for (IRunWindow* window : windows) {
    if (Contains(window->Root(), &control)) return GetDataSourceFromName(*window, names.DataSet);
  }
  return nullptr;
}

bool TDataRuntime::ObjectCommand(TCommandType command, TKsObject& object, std::int32_t operation) {
  // A database command acts on the connection named by the object's name: 0 opens at level 1 and 1
  // closes. An unknown connection is ignored and still returns true.
  if (command == ctDatabase) {
    TDBConnection* connection = connections_.FindDBConnection(object.ObjectName);
    if (!connection) return true;
    if (operation == 0) {
      connection->DoOpen(1, host_);
    } else if (operation == 1) {
      connection->DoClose();
    }
    return true;
  }
  // The data-aware controls that hold a field's content load and save it through the field.
  if ((command == ctLoadFromFile || command == ctSaveToFile) &&
      (object.ObjectType == otDBMemo || object.ObjectType == otDBRichText ||
       object.ObjectType == otDBImage)) {
    // These controls load or save the field named by their DataField, in the dataset of the window
    // that holds them.
    db::DataSet* ds = DataSetOfControl(object);
    db::Field* field =
        ds && ds->IsActive() ? ds->FindField(Q(DataSourceNamesOf(object).DataField)) : nullptr;
    if (field) LoadOrSaveField(command, *ds, *field);
    return true;
  }
  // A false result means the command was not handled here.
  if (!IsDataSetObject(object)) return false;
  Entry& entry = EntryOf(object);
  switch (command) {
    case ctDataSet:
      return RunDataSetOperation(entry, operation);
    case ctDataSetLocate:
      Locate(entry);
      return true;
    case ctExecuteSQL: {
      IRunWindow* window = WindowOf(entry);
      if (window) DoExecuteSQL(*window, object, 1);
      return true;
    }
    case ctLoadFromFile:
    case ctSaveToFile: {
      const TKsAction* action = interpreter_.RunningAction();
      db::DataSet& ds = *entry.dataset;
      // For a dataset object the field is named by the running action's Param3.
      db::Field* field = action && ds.IsActive() ? ds.FindField(Q(action->Param3)) : nullptr;
      if (field) LoadOrSaveField(command, ds, *field);
      return true;
    }
    default:
      return false;
  }
}

// ---- values --------------------------------------------------------------------------------

TKsValue TDataRuntime::KeepField(db::DataSet& dataset, db::Field& field) {
  // A ring of 16 reusable views. The first 16 calls append; after that each call overwrites the
  // next slot, so call 17 turns (15+1)%16 into slot 0. A value kept through 16 later calls sees a
  // different field.
  constexpr std::size_t kRing = 16;
  if (fieldValues_.size() < kRing) {
    fieldValues_.push_back(std::make_unique<FieldValue>());
    nextFieldValue_ = fieldValues_.size() - 1;
  } else {
    nextFieldValue_ = (nextFieldValue_ + 1) % kRing;
  }
  FieldValue& value = *fieldValues_[nextFieldValue_];
  value.Set(&dataset, &field);
  return TKsValue::OfField(value);
}

std::optional<TKsValue> TDataRuntime::ReadLiveValue(TKsObject& object,
                                                    std::u16string_view property,
                                                    TValueKind wanted) {
  if (!IsDataSetObject(object)) return std::nullopt;
  db::DataSet& ds = *EntryOf(object).dataset;
  const bool active = ds.IsActive();
  // Bracketed names are read-only states. A closed dataset reports 0 records and both first and
  // last as true.
  if (property == u"[RecordCount]") return TKsValue::OfInteger(active ? ds.RecordCount() : 0);
  if (property == u"[IsFirstRecord]") return TKsValue::OfBoolean(!active || ds.Bof());
  if (property == u"[IsLastRecord]") return TKsValue::OfBoolean(!active || ds.Eof());
  if (property == u"[IsActive]") return TKsValue::OfBoolean(active);
  // Any other bracketed name is not handled here.
  if (property.empty() || property.front() == u'[') return std::nullopt;
  db::Field* field = active ? ds.FindField(Q(property)) : nullptr;
  // A closed dataset or an unknown field raises an action error that names the field and the
  // object.
  if (!field) {
    throw TActionError(QuotedMessage(u"Field ", property, u" not found in ") + object.ObjectName + u".");
  }
  const TKsValue value = KeepField(ds, *field);
  if (wanted == vkField) return value;
  // Conversions follow the wanted kind, engine errors raise, and kinds not listed get the field
  // reference itself.
  return Raising([&]() -> std::optional<TKsValue> {
    switch (wanted) {
      case vkString: return TKsValue::OfString(U(field->AsString()));
      case vkInteger: return TKsValue::OfInteger(static_cast<std::int32_t>(field->AsInteger()));
      case vkColor: return TKsValue::OfColor(static_cast<TColor>(field->AsInteger()));
      case vkFloat: return TKsValue::OfFloat(field->AsFloat());
      case vkDateTime:
      case vkDate:
      case vkTime: return TKsValue::OfFloat(db::ToDateTimeNumber(field->Value()), wanted);
      case vkBoolean: return TKsValue::OfBoolean(field->AsBoolean());
      default: return value;
    }
  });
}

bool TDataRuntime::WriteLiveValue(TKsObject& object, std::u16string_view property,
                                  const TKsValue& value) {
  if (!IsDataSetObject(object)) return false;
  db::DataSet& ds = *EntryOf(object).dataset;
  // Only tables take a filter; empty text turns filtering off and any other text turns it on.
  if (property == u"[Filter]") {
    if (object.ObjectType != otDBTable) return false;
    Raising([&] {
      ds.SetFilter(Q(value.String));
      ds.SetFiltered(!value.String.empty());
    });
    return true;
  }
  // Other bracketed names cannot be written. For a field, false means the dataset is closed or the
  // field is missing; true is returned even when the value kind is ignored.
  if (property.empty() || property.front() == u'[') return false;
  db::Field* field = ds.IsActive() ? ds.FindField(Q(property)) : nullptr;
  if (!field) return false;
  Raising([&] {
    switch (value.Kind) {
      case vkString: field->SetValue(Q(value.String)); break;
      case vkInteger:
      case vkColor: field->SetValue(static_cast<qint64>(value.Integer)); break;
      case vkFloat: field->SetValue(value.Float); break;
      case vkDateTime:
      case vkDate:
      // The float date number is converted back according to the field's own type.
      case vkTime: field->SetValue(db::FromDateTimeNumber(value.Float, field->Type())); break;
      case vkBoolean: field->SetValue(value.Boolean); break;
      case vkField: {
        const auto* other = dynamic_cast<const FieldValue*>(value.Field());
        // A field from this runtime copies its raw value; any other field copies its text.
        if (other && other->Field()) {
          field->SetValue(other->Field()->Value());
        } else if (value.Field()) {
          field->SetValue(Q(value.Field()->Text()));
        }
        break;
      }
      case vkPicture: {
        // Picture bytes are copied into the field as one byte array.
        const auto* picture = static_cast<const TPicture*>(value.Reference);
        if (picture) {
          field->SetValue(QByteArray(reinterpret_cast<const char*>(picture->Data.data()),
                                     static_cast<qsizetype>(picture->Data.size())));
        }
        break;
      }
      case vkRichText:
      case vkReportRichText:
      case vkDBRichText: {
        // Rich text is stored only in Blob or Memo fields; other field types are left unchanged.
        if (field->Type() != db::FieldType::Blob && field->Type() != db::FieldType::Memo) break;
        const auto* bytes = static_cast<const std::vector<std::uint8_t>*>(value.Reference);
        if (bytes) {
          field->SetValue(QByteArray(reinterpret_cast<const char*>(bytes->data()),
                                     static_cast<qsizetype>(bytes->size())));
        }
        break;
      }
      case vkNull: field->Clear(); break;
      default: break;
    }
  });
  return true;
}

}  // namespace ks
