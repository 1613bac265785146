#pragma once
// The inspector's rows as tables: for the project, the form and each object kind, the list of
// rows it shows, each naming what it edits. A kind's own rows name a field of its property
// record by its stored name (the record is read and written as a tree of named values, so the
// tables never repeat a record's layout); the project's, the form's and the common object rows
// name accessors of their records.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "core/model/Context.h"
#include "core/model/FormRecord.h"
#include "core/model/KsObject.h"
#include "core/stream/NamedArchive.h"

namespace ks {

class IPrompts;
class TDesignerData;

// What a row holds and how it is shown and edited.
enum class TRowKind : std::uint8_t {
  Text,     // typed
  Integer,  // typed, whole number within the row's limits
  Float,    // typed, decimal number
  Flag,     // "False" / "True" pick list
  Choice,   // pick list of display names
  Cursor,   // pick list of cursor names
  Color,    // colour dialog
  Font,     // font dialog
  Picture,  // picture editor
  Actions,  // action editor
  Menu,     // menu editor of the popup menu
  Editor,   // a dialog named by the row; the value shows as "[...]" or "[None]"
  Command,  // a button that does something (adds a tab sheet); shows no value
  Pick,     // pick list of names that depend on the project or the object (form names)
  File,     // a file name, typed or picked
  Folder,   // a folder, typed or picked
};

// Which dialog an editor row opens (the rows of the font, colour, picture, action and popup menu
// kinds know theirs).
enum class TRowEditor : std::uint8_t {
  Text,       // the text editor (a text value) or, for other values, nothing yet
  RichText,   // the rich text editor over RTF bytes
  Date,       // the date dialog
  DateTime,   // the date-time dialog in the row's mode
  Icon,       // the picture editor taking only icons (a picture row)
  MainMenu,   // the menu editor on the form's menu bar
  StatusBar,  // the status bar panels editor
  Columns,    // the list view columns editor
  Items,      // the list view and tree view items editor
  Pen,        // the pen dialog of a report shape
  Brush,      // the brush dialog of a report shape
  Frame,      // the report frame dialog
  Mask,       // the edit mask dialog
  SQLParams,     // a query's SQL parameters
  LookupFields,  // a data set's lookup fields
  CalcFields,    // a data set's calculated fields
  FieldFormats,  // a data set's field display formats
  GridColumns,   // a DBGrid's columns
  GridOptions,   // a DBGrid's option bits
  Connections,   // the project's database connections
  ReportColumns,  // report columns from picked fields (a report's or a sub-detail band's)
  Chart,      // the chart dialog of a DBChart row, named by the row
  Later,      // a dialog that is not in this designer yet
};

// Row flags.
enum : std::uint16_t {
  kRowWebOnly = 1,      // shown only in a web project
  kRowDesktopOnly = 2,  // shown only in a desktop project
  kRowWebOff = 4,       // disabled in a web project
  kRowLocation = 8,     // a location row: applied at once, the control shows the result
  kRowName = 16,        // the object's or form's name: not empty, no "."
  kRowStartExit = 32,   // shown only in a desktop project of an edition with start and exit forms
  kRowDatabase = 64,    // shown only in an edition with database and report objects
  kRowFileName = 128,   // must be a valid file name; stored trimmed
  kRowProject = 256,    // a change marks the project changed, not the form
  kRowRebuild = 512,    // a change changes which rows show: they are built again
  kRowRefuseOutside = 1024,  // a number outside Min..Max is refused, not clamped
  kRowTyped = 2048,          // a pick row that also takes a typed name its list does not offer
  kRowListOnOpen = 4096,     // a pick list asked for only when the user opens it (it may need
                             // an open connection, and says why it has no names)
};

// The record that the rows edit.
struct TInspectTarget {
  TKsContext* Context = nullptr;
  TFormData* Form = nullptr;          // the form whose rows, or whose object's rows, show
  TFormRecord* FormRecord = nullptr;  // its open record
  TKsObject* Object = nullptr;        // the object; null for the project's or the form's rows
  // The designer's database side, for the pick lists of connections, tables and fields.
  TDesignerData* Data = nullptr;
};

using TRowGet = std::function<TNamedValue(const TInspectTarget&)>;
using TRowSet = std::function<void(TInspectTarget&, const TNamedValue&)>;
using TRowActions = std::function<TKsActions*(TInspectTarget&)>;
using TRowPick = std::function<std::vector<std::u16string>(const TInspectTarget&)>;
// A row's own "..." handler: true when it changed the value.
using TRowPress = std::function<bool(TInspectTarget&, IPrompts&)>;

struct TRowDef {
  std::u16string Name;
  TRowKind Kind = TRowKind::Text;
  TRowGet Get;
  TRowSet Set;
  // Choice rows: the display names in the order offered, and the stored value of each (empty:
  // the position in the list is the stored value).
  std::vector<std::u16string> Choices;
  std::vector<std::int64_t> Stored;
  std::int64_t Min = INT32_MIN;
  std::int64_t Max = INT32_MAX;
  std::uint16_t Flags = 0;
  // Editor rows: what the value shows when there is content ("[Text]") and when there is none.
  std::u16string Filled;
  std::u16string EmptyText = u"[None]";
  // Pick rows: the names offered.
  TRowPick PickList;
  // File rows: the picker's filter.
  std::u16string Filter;
  // Editor rows: the dialog they open; date-time rows: its mode (0 date, 1 time, 2 both).
  TRowEditor Editor = TRowEditor::Text;
  std::function<int(const TInspectTarget&)> DateTimeMode;
  // Editor rows with a handler of their own (the application icon).
  TRowPress Press;
  // Shown only when this holds (a row whose meaning follows another row's value).
  std::function<bool(const TInspectTarget&)> When;
  // Action rows: the list they edit.
  TRowActions ActionList;
};

// Which rows a kind turns off in a web project: the named rows, and either the object defaults
// ("PopupMenu" and every action row after "OnClick") or "PopupMenu" with every action row.
enum class TWebOff : std::uint8_t { Named, Defaults, PopupAndActions };

struct TKindRows {
  std::vector<TRowDef> Rows;  // the kind's own rows, font effect and fade rows included
  std::vector<std::u16string> WebDisabled;
  TWebOff WebOff = TWebOff::Named;
  bool Tabled = false;  // the kind's own rows are in the table (else only its name row)
};

// The rows of the project, without and with the web and start-and-exit groups decided: all of
// them, each flagged; the inspector leaves out those the project does not show.
const std::vector<TRowDef>& ProjectRows();
const std::vector<TRowDef>& FormRows();
const TKindRows& KindRows(TObjectType kind);
// The common groups in their order.
const std::vector<TRowDef>& AlignRows();
const std::vector<TRowDef>& CursorRows();
const std::vector<TRowDef>& LocationRows();
const std::vector<TRowDef>& ActionRows();
// The groups a kind takes after its own rows, and its custom action rows.
std::vector<const std::vector<TRowDef>*> KindGroups(TObjectType kind);
const std::vector<TRowDef>& CustomActionRows(TObjectType kind);

// Cursor names in the pick list's order with their values; desktop projects offer all of them,
// web projects the first eight.
struct TCursorName {
  const char16_t* Name;
  std::int16_t Value;
};
const std::vector<TCursorName>& CursorNames();
inline constexpr int kWebCursorCount = 8;

// The name of a colour among the standard, extended and system colours and "None", else "Custom".
std::u16string ColorDisplayName(std::int32_t color);

}  // namespace ks
