#pragma once
// What the inspector's pick lists and the data objects' editors ask of the designer's database
// side: the connection names, a connection's tables, the field names of a DBQuery or DBTable
// object and the data sets of the edited form. Names that need an open connection ask to open
// it; every missing or closed piece is said in the wording of whoever asks.
//
// The designer keeps no open datasets of its own: the field names are read by opening the
// object's dataset through the data runtime over the designer's live connections for as long as
// the reading takes, so nothing stays attached to an object the user may delete next. A data set
// counts as open in the designer when its record says it is active.
#include <QString>
#include <QStringList>
#include <string>
#include <string_view>
#include <vector>

#include "core/model/KsObject.h"
#include "core/objects/kinds/DataKinds.h"

namespace ks {

class IDesignerShell;
class TDBConnection;

// The messages about a dataset's connection, as each asker words them.
enum class TConnectionWording {
  Own,      // the object's own connection ("The Database property is missing.")
  DataSet,  // the connection of a named data set ("... (Database property of the DataSet) ...")
  Param,    // the SQL parameters dialog's ("Database property of the DataSet is missing.")
};

class TDesignerData {
 public:
  explicit TDesignerData(IDesignerShell& shell) : shell_(shell) {}

  // The project's connection names in order.
  std::vector<std::u16string> ConnectionNames() const;
  // The connection named `name`, connected: a missing name or connection is said, and a closed
  // one is opened after the question (a failure to open shows in the error box). Null otherwise.
  TDBConnection* ConnectedConnection(std::u16string_view name, TConnectionWording wording);

  // The tables of the connection named `connection`; false (after the message) when it cannot be
  // reached.
  bool TryGetTableNames(std::u16string_view connection, QStringList& names);
  // The field names of a DBQuery or DBTable object (its data fields, then its lookup and
  // calculated fields); false (after the message) when its connection cannot be reached or the
  // dataset does not open.
  bool TryGetFieldNames(TKsObject& dataset, QStringList& names,
                        TConnectionWording wording = TConnectionWording::DataSet);
  // The field names of the data set named in another object's row `role` ("DataSet",
  // "MasterDataSet", "ListDataSet"), looked up in the form of `root`: "The <role> propery is
  // missing." for an empty name, "The <role> "name" can not be found." for an unknown one.
  bool TryGetFieldNamesOf(const TKsObject& root, std::u16string_view role,
                          std::u16string_view name, QStringList& names);

  // Opens the dataset as the designer does when the user agrees: with errors shown in the error
  // box, and on success its record becomes active. True when it opened.
  bool OpenDataSet(TKsObject& dataset);

 private:
  void Say(const QString& text);
  bool ReadFieldNames(TKsObject& dataset, QStringList& names);

  IDesignerShell& shell_;
};

// The DBQuery and DBTable objects of the form of `root`, by qualified name.
std::vector<std::u16string> DataSetObjectNames(const TKsObject& root);
// The objects of the form that can give a query parameter its value, by qualified name.
std::vector<std::u16string> SQLParamObjectNames(const TKsObject& root);
// The DBQuery or DBTable object of that qualified name in the form of `root`; null otherwise.
TKsObject* FindDataSetObject(const TKsObject& root, std::u16string_view name);
// The form's root of an object.
const TKsObject& FormRootOf(const TKsObject& object);

}  // namespace ks
