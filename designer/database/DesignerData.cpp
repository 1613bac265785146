/*
 * Answers the designer's database questions. It lists connection names and the data-set or
 * parameter objects of a form by walking that form's object tree. It reaches a named connection
 * through the designer host and tells the user through the shell's prompts when the name is empty,
 * unknown or closed. Field names go through ConnectedConnection first and then ReadFieldNames,
 * which opens the dataset in a short-lived data runtime and appends the stored field names the
 * runtime did not report. Without a designer host, every host-backed call returns empty or false
 * with no message.
 */
#include "designer/database/DesignerData.h"

#include <exception>

#include "core/interpreter/Interpreter.h"
#include "db/ConnectionList.h"
#include "db/DataRuntime.h"
#include "db/Schema.h"
#include "designer/DesignerShell.h"
#include "designer/database/DatabaseTools.h"
#include "player/DesktopHost.h"
#include "player/KestrelForm.h"

namespace ks {

namespace {

QString Quoted(std::u16string_view name) {
  return QLatin1Char('"') + QText(name) + QLatin1Char('"');
}

// Each wording gives its own sentence; the trailing empty return only covers a value outside the
// three enumerators.
QString MissingText(TConnectionWording wording) {
  switch (wording) {
    case TConnectionWording::Own: return QStringLiteral("The Database property is missing.");
    case TConnectionWording::DataSet:
      return QStringLiteral("The Database property of DataSet is missing.");
    case TConnectionWording::Param:
      return QStringLiteral("Database property of the DataSet is missing.");
  }
  return {};
}

QString NotFoundText(TConnectionWording wording, std::u16string_view name) {
  switch (wording) {
    case TConnectionWording::Own:
      return QStringLiteral("The database connection ") + Quoted(name) +
             QStringLiteral(" can not be found.");
    case TConnectionWording::DataSet:
      return QStringLiteral("The database connection ") + Quoted(name) +
             QStringLiteral(" (Database property of the DataSet) can not be found.");
    case TConnectionWording::Param:
      return QStringLiteral("Database connection ") + Quoted(name) +
             QStringLiteral(" can not be found.");
  }
  return {};
}

QString NotConnectedText(TConnectionWording wording, std::u16string_view name) {
  // Only the DataSet wording adds the parenthesis; Own and Param share the short tail, so here the
  // Param text also begins with "The database connection".
  const QString tail = wording == TConnectionWording::DataSet
                           ? QStringLiteral(" (Database property of the DataSet) is not connected. Open it?")
                           : QStringLiteral(" is not connected. Open it?");
  return QStringLiteral("The database connection ") + Quoted(name) + tail;
}

// Pre-order, depth-first walk: a child's name is added before its own children are visited, so
// names follow tree order; the starting object itself is never tested, only its descendants.
void AddNames(const TKsObject& parent, bool (*take)(TObjectType),
              std::vector<std::u16string>& names) {
  for (const auto& child : parent.Objects) {
    if (take(child->ObjectType)) names.push_back(QualifiedObjectName(*child));
    AddNames(*child, take, names);
  }
}

bool IsDataSetKind(TObjectType kind) { return kind == otDBQuery || kind == otDBTable; }

// Input controls and the DBQuery and DBTable kinds can all give a parameter its value, so data
// sets appear in both name lists.
bool IsParamKind(TObjectType kind) {
  switch (kind) {
    case otEdit: case otMaskEdit: case otCheckBox: case otRadioButton: case otListBox:
    case otComboBox: case otMemo: case otSpinEdit: case otDateTimePicker: case otDBQuery:
    case otDBTable:
      return true;
    default:
      return false;
  }
}

}  // namespace

// Climbs Parent links until one is null; an object with no parent is its own root.
const TKsObject& FormRootOf(const TKsObject& object) {
  const TKsObject* root = &object;
  while (root->Parent) root = root->Parent;
  return *root;
}

std::vector<std::u16string> DataSetObjectNames(const TKsObject& root) {
  std::vector<std::u16string> names;
  AddNames(root, IsDataSetKind, names);
  return names;
}

std::vector<std::u16string> SQLParamObjectNames(const TKsObject& root) {
  std::vector<std::u16string> names;
  AddNames(root, IsParamKind, names);
  return names;
}

// An empty name is refused before any lookup, and a found object that is not a data set also gives
// null, so a name pointing at an edit box counts as not found.
TKsObject* FindDataSetObject(const TKsObject& root, std::u16string_view name) {
  if (name.empty()) return nullptr;
  TKsObject* object = GetKsObjectFromName(root, name);
  return object && IsDataSetObject(*object) ? object : nullptr;
}

void TDesignerData::Say(const QString& text) {
  shell_.Prompts().Message(QStringLiteral("Information"), text, msInformation);
}

std::vector<std::u16string> TDesignerData::ConnectionNames() const {
  TDesktopHost* host = shell_.DesignerHost();
  return host ? host->Connections().Names() : std::vector<std::u16string>{};
}

TDBConnection* TDesignerData::ConnectedConnection(std::u16string_view name,
                                                  TConnectionWording wording) {
  TDesktopHost* host = shell_.DesignerHost();
  if (!host) return nullptr;
  // The checks run in order: empty name, unknown name, then closed connection, each ending in its
  // own message; an already connected connection returns at once with no prompt.
  if (name.empty()) {
    Say(MissingText(wording));
    return nullptr;
  }
  TDBConnection* connection = host->Connections().FindDBConnection(name);
  if (!connection) {
    Say(NotFoundText(wording, name));
    return nullptr;
  }
  if (connection->IsConnected()) return connection;
  // Any answer but Yes returns null without a further message.
  if (shell_.Prompts().Message(QStringLiteral("Information"), NotConnectedText(wording, name),
                               msQuestionYesNo) != TMessageAnswer::Yes)
    return nullptr;
  // The open runs inside a prompts message scope and any std::exception from it is shown, not
  // passed on; the result is then read from IsConnected, so a failed open that throws nothing
  // still gives null.
  TPromptsMessageScope messages(shell_.Prompts());
  try {
    connection->DoOpen(2, MakeConnectionHost(host->Context()));
  } catch (const std::exception& error) {
    ShowDatabaseError(shell_.Prompts(), QString::fromUtf8(error.what()));
  }
  return connection->IsConnected() ? connection : nullptr;
}

// On false the caller's list is left untouched; the connection is reported in the Own wording.
bool TDesignerData::TryGetTableNames(std::u16string_view connection, QStringList& names) {
  TDBConnection* c = ConnectedConnection(connection, TConnectionWording::Own);
  if (!c) return false;
  names = db::TableNames(c->Database());
  return true;
}

bool TDesignerData::ReadFieldNames(TKsObject& dataset, QStringList& names) {
  TDesktopHost* host = shell_.DesignerHost();
  if (!host) return false;
  // A runtime of its own for this one reading: it lets go of the dataset when it goes.
  TDataRuntime runtime(host->Interpreter(), host->Connections(),
                       MakeConnectionHost(host->Context()));
  TPromptsMessageScope messages(shell_.Prompts());
  try {
    // A failed DoActive returns false with no message from this method; names is cleared only
    // after the dataset opened, so any failure leaves the caller's list as it was.
    if (!runtime.DoActive(shell_.EditedForm(), dataset, true, 2)) return false;
    const db::DataSet* ds = runtime.DataSetOf(dataset);
    if (!ds) return false;
    names.clear();
    for (int i = 0; i < ds->FieldCount(); ++i) names << ds->FieldAt(i)->Name();
  } catch (const TActionError& error) {
    ShowDatabaseError(shell_.Prompts(), QText(error.Message()));
    return false;
  } catch (const std::exception& error) {
    ShowDatabaseError(shell_.Prompts(), QString::fromUtf8(error.what()));
    return false;
  }
  // The record's data fields, then its calculated fields, are appended after the runtime's names,
  // skipping empty names and names already present in any letter case: runtime ID and NAME with
  // stored name and Total adds only Total.
  const TDataSetFields& fields = *DataSetFieldsOf(dataset);
  for (const TTableField& f : fields.Fields)
    if (!f.FieldName.empty() && !names.contains(QText(f.FieldName), Qt::CaseInsensitive))
      names << QText(f.FieldName);
  for (const TTableCalField& f : fields.CalFields)
    if (!f.FieldName.empty() && !names.contains(QText(f.FieldName), Qt::CaseInsensitive))
      names << QText(f.FieldName);
  return true;
}

bool TDesignerData::TryGetFieldNames(TKsObject& dataset, QStringList& names,
                                     TConnectionWording wording) {
  const TDataSetFields* fields = DataSetFieldsOf(dataset);
  // The connection check runs first so a missing or closed connection is reported in the caller's
  // wording before any opening is tried; the returned connection itself is not used, only whether
  // it is non-null.
  if (!fields || !ConnectedConnection(fields->DatabaseName, wording)) return false;
  return ReadFieldNames(dataset, names);
}

bool TDesignerData::TryGetFieldNamesOf(const TKsObject& root, std::u16string_view role,
                                       std::u16string_view name, QStringList& names) {
  // No host ends here silently, before any message about the role or name.
  if (!shell_.DesignerHost()) return false;
  if (name.empty()) {
    Say(QStringLiteral("The ") + QText(role) + QStringLiteral(" propery is missing."));
    return false;
  }
  TKsObject* dataset = FindDataSetObject(root, name);
  if (!dataset) {
    Say(QStringLiteral("The ") + QText(role) + QLatin1Char(' ') + Quoted(name) +
        QStringLiteral(" can not be found."));
    return false;
  }
  // The found data set is read with the default DataSet wording.
  return TryGetFieldNames(*dataset, names);
}

bool TDesignerData::OpenDataSet(TKsObject& dataset) {
  TDataSetFields* fields = DataSetFieldsOf(dataset);
  if (!fields || !ConnectedConnection(fields->DatabaseName, TConnectionWording::DataSet))
    return false;
  QStringList names;
  // The names read here are discarded; Active is set only after they were read, so a dataset that
  // fails to open keeps its record inactive.
  if (!ReadFieldNames(dataset, names)) return false;
  fields->Active = true;
  return true;
}

}  // namespace ks
