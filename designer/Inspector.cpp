// The inspector's grid: building the rows, value texts, validation and write-back.
#include "designer/Inspector.h"

#include <QComboBox>
#include <QWheelEvent>
#include <QDialog>
#include <QDialogButtonBox>
#include <QPlainTextEdit>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPixmap>
#include <QToolButton>
#include <algorithm>

#include "core/objects/NewObject.h"
#include "core/platform/ProjectPaths.h"
#include "core/stream/Font.h"
#include "core/stream/Picture.h"
#include "core/text/DateFormat.h"
#include "core/text/NumberFormat.h"
#include "designer/ActionEditor.h"
#include "designer/DesignerShell.h"
#include "core/objects/kinds/ControlKindsLists.h"
#include "core/objects/kinds/ReportKinds.h"
#include "designer/ObjectClipboard.h"
#include "designer/Prompts.h"
#include "designer/database/DesignerData.h"
#include "objects/ObjectControl.h"
#include "objects/ObjectFactory.h"
#include "objects/TabNotebookControl.h"
#include "render/Color.h"
#include "render/Font.h"

namespace ks {

namespace {

// A pick list in the grid: the wheel changes its value only while it has the keyboard focus
// (given by a click or Tab, never by the wheel); otherwise the wheel scrolls the grid.
class TGridComboBox final : public QComboBox {
 public:
  // StrongFocus lets a click or Tab focus the box but not the wheel, which is what the wheelEvent
  // override relies on.
  TGridComboBox() { setFocusPolicy(Qt::StrongFocus); }
  // Fills the list of a row whose names are asked for only when it opens.
  std::function<void()> BeforePopup;

  // Runs the fill hook before the list opens, so the popup holds the latest names.
  void showPopup() override {
    if (BeforePopup) BeforePopup();
    QComboBox::showPopup();
  }

 protected:
  void wheelEvent(QWheelEvent* event) override {
    // An unfocused box ignores the wheel, so the event goes on to the widgets behind it and the
    // grid scrolls.
    if (hasFocus())
      QComboBox::wheelEvent(event);
    else
      event->ignore();
  }
};

QString Q(const std::u16string& s) {
  return QString::fromUtf16(s.data(), static_cast<qsizetype>(s.size()));
}
std::u16string U(const QString& s) { return s.toStdU16String(); }

// Null when the value does not hold an integer.
const std::int64_t* AsInt(const TNamedValue& v) { return std::get_if<std::int64_t>(&v.Value); }

// Flags may be stored as bool or as a 0/1 integer; any other type, including an empty value, reads
// as false.
bool AsFlag(const TNamedValue& v) {
  if (const auto* b = std::get_if<bool>(&v.Value)) return *b;
  if (const auto* i = AsInt(v)) return *i != 0;
  return false;
}

// One of the four common action rows (a kind's custom action rows are not among them).
bool IsActionRow(const TRowDef& def) {
  // The address of the definition decides, not its name: def counts only when it is an element of
  // the ActionRows vector, so a row elsewhere that has the same name does not.
  const auto& rows = ActionRows();
  return &def >= &rows.front() && &def <= &rows.back();
}

// A file name the output may take: not empty, no folder in it and none of the characters that
// file names cannot hold.
bool ValidFileName(std::u16string_view name) {
  if (name.empty()) return false;
  return name.find_first_of(u"\\/:*?\"<>|") == std::u16string_view::npos;
}

// Only spaces are trimmed, not tabs. For example, "  a b  " gives "a b", and a text made only of
// spaces gives an empty string, which ValidFileName then refuses.
std::u16string Trimmed(const std::u16string& text) {
  const auto first = text.find_first_not_of(u' ');
  if (first == std::u16string::npos) return {};
  const auto last = text.find_last_not_of(u' ');
  return text.substr(first, last - first + 1);
}

// Edits the record a row holds as named values (a font, a picture, a frame): reads it, lets
// `edit` change it and, when `edit` says it did, writes it back.
template <class T, class Edit>
bool EditNamedRecordRow(const TRowDef& def, TInspectTarget& target, Edit edit,
                        TStreamCodes codes = T::kStreamCodes) {
  // Both accessors are needed; a row with only one of them is left alone.
  if (!def.Get || !def.Set) return false;
  const TNamedValue now = def.Get(target);
  T record;
  // Nothing is written when the value is not an object, cannot be read as T with `codes`, or the
  // edit reports no change.
  if (!now.IsObject() || !ReadNamedRecord(now, record, codes) || !edit(record)) return false;
  TNamedValue value;
  // The whole record is written back through Set rather than patched in place.
  WriteNamedRecord(value, record, codes);
  def.Set(target, value);
  return true;
}

}  // namespace

// The inspector owns its dialogs and its designer data; dialogs_ starts out pointing at the owned
// dialogs, which get a callback that returns the current form root.
TInspector::TInspector(IDesignerShell& shell, QWidget* parent)
    : QTableWidget(0, 2, parent),
      shell_(shell),
      ownDialogs_(std::make_unique<TInspectorDialogs>(shell, this, [this] { return FormRoot(); })),
      dialogs_(ownDialogs_.get()),
      data_(std::make_unique<TDesignerData>(shell)) {
  // Two columns, name and value. Values are edited only through cell widgets, never through item
  // editors, hence NoEditTriggers.
  setHorizontalHeaderLabels({QStringLiteral("Property"), QStringLiteral("Value")});
  horizontalHeader()->setStretchLastSection(true);
  verticalHeader()->hide();
  setSelectionMode(QAbstractItemView::SingleSelection);
  setEditTriggers(QAbstractItemView::NoEditTriggers);
  // Each Show method and ClearRows resets target_ and then sets this context again, so every
  // target carries it.
  target_.Context = &shell_.Context();
}

TInspector::~TInspector() = default;

const TKsObject* TInspector::FormRoot() const {
  // With a form record, the root is the record's Root object; without one, the loop walks Parent
  // links from the object up to the top.
  const TKsObject* root = target_.FormRecord ? target_.FormRecord->Root.get() : target_.Object;
  while (!target_.FormRecord && root && root->Parent) root = root->Parent;
  return root;
}

void TInspector::ClearRows() {
  target_ = {};
  target_.Context = &shell_.Context();
  // Refill with no rows leaves an empty grid.
  rows_.clear();
  Refill();
}

bool TInspector::IsWeb() const {
  return shell_.Context().Project.ApplicationType == atWebStandAlone;
}

void TInspector::ShowProject() {
  target_ = {};
  target_.Context = &shell_.Context();
  Rebuild();
}

void TInspector::ShowForm(TFormData* form, TFormRecord& record) {
  target_ = {};
  target_.Context = &shell_.Context();
  target_.Form = form;
  target_.FormRecord = &record;
  Rebuild();
}

void TInspector::ShowObject(TKsObject& object, TFormData* form, TFormRecord* record) {
  target_ = {};
  target_.Context = &shell_.Context();
  target_.Form = form;
  target_.FormRecord = record;
  target_.Object = &object;
  Rebuild();
}

void TInspector::AddRows(const std::vector<TRowDef>& rows) {
  const TKsContext& context = shell_.Context();
  for (const TRowDef& def : rows) {
    // Rows are left out entirely, not shown as disabled, when they belong to the other application
    // type, when start/exit forms or databases are off, or when the row's own When test refuses
    // the target.
    if ((def.Flags & kRowWebOnly) && !IsWeb()) continue;
    if ((def.Flags & kRowDesktopOnly) && IsWeb()) continue;
    if ((def.Flags & kRowStartExit) && !context.AppDef.StartAndExitForms) continue;
    if ((def.Flags & kRowDatabase) && !context.AppDef.DBAndRep) continue;
    if (def.When && !def.When(target_)) continue;
    // Every row starts out enabled; Rebuild decides the web disabling afterwards.
    rows_.push_back({&def, true});
  }
}

// Only web projects disable rows. The checks run in order: a row marked web-off, then the kind's
// named list, then the kind's WebOff policy. For example, under Defaults OnClick stays enabled
// while the other common action rows and the popup menu row are disabled.
bool TInspector::RowWebDisabled(const TRowDef& def) const {
  if (!IsWeb()) return false;
  if (def.Flags & kRowWebOff) return true;
  if (!target_.Object) return false;
  const TKindRows& kind = KindRows(target_.Object->ObjectType);
  if (std::find(kind.WebDisabled.begin(), kind.WebDisabled.end(), def.Name) !=
      kind.WebDisabled.end())
    return true;
  const bool popup = def.Kind == TRowKind::Menu;
  switch (kind.WebOff) {
    case TWebOff::Named:
      return false;
    case TWebOff::Defaults:
      return popup || (IsActionRow(def) && def.Name != u"OnClick");
    case TWebOff::PopupAndActions:
      return popup || IsActionRow(def);
  }
  return false;
}

void TInspector::Rebuild() {
  rows_.clear();
  // Data is set before AddRows, so the rows' When tests already see it.
  target_.Data = data_.get();
  if (target_.Object) {
    const TObjectType kind = target_.Object->ObjectType;
    // Rows come from the kind's own rows, then its groups, then its custom actions, and this order
    // is the grid's row order.
    AddRows(KindRows(kind).Rows);
    for (const auto* group : KindGroups(kind)) AddRows(*group);
    AddRows(CustomActionRows(kind));
  } else if (target_.FormRecord) {
    AddRows(FormRows());
  } else {
    AddRows(ProjectRows());
  }
  // Rows that stay visible on the web but cannot be used there are drawn by Refill as disabled.
  for (TShownRow& row : rows_) row.Enabled = !RowWebDisabled(*row.Def);
  Refill();
}

std::u16string TInspector::RowName(int row) const { return rows_[row].Def->Name; }

bool TInspector::RowEnabled(int row) const { return rows_[row].Enabled; }

// A negative `from` starts the search at 0. The result is -1 when no row with that name lies at or
// after `from`, which lets callers step through repeated names.
int TInspector::FindRow(std::u16string_view name, int from) const {
  for (int i = std::max(from, 0); i < RowCount(); ++i)
    if (rows_[i].Def->Name == name) return i;
  return -1;
}

std::vector<std::u16string> TInspector::PickList(int row) const {
  const TRowDef& def = *rows_[row].Def;
  switch (def.Kind) {
    case TRowKind::Flag:
      return {u"False", u"True"};
    case TRowKind::Choice:
      return def.Choices;
    case TRowKind::Cursor: {
      std::vector<std::u16string> names;
      const auto& cursors = CursorNames();
      // Web projects list only the first kWebCursorCount cursors.
      const std::size_t count = IsWeb() ? kWebCursorCount : cursors.size();
      for (std::size_t i = 0; i < count; ++i) names.emplace_back(cursors[i].Name);
      return names;
    }
    case TRowKind::Pick:
      return def.PickList ? def.PickList(target_) : std::vector<std::u16string>{};
    default:
      return {};
  }
}

// Gives the text the grid shows, which SetValueText also compares against. A value of an
// unexpected type gives an empty string (or a fixed label) and is never converted.
std::u16string TInspector::ValueText(int row) const {
  const TRowDef& def = *rows_[row].Def;
  auto& target = const_cast<TInspectTarget&>(target_);
  const TNamedValue v = def.Get ? def.Get(target_) : TNamedValue{};
  switch (def.Kind) {
    case TRowKind::Text:
    case TRowKind::Pick:
    case TRowKind::File:
    case TRowKind::Folder:
      if (const auto* s = std::get_if<std::u16string>(&v.Value)) return *s;
      return {};
    case TRowKind::Integer:
      return AsInt(v) ? IntToStr(*AsInt(v)) : std::u16string{};
    case TRowKind::Float:
      if (const auto* d = std::get_if<double>(&v.Value)) return FloatToStr(*d);
      return {};
    case TRowKind::Flag:
      if (std::holds_alternative<std::monostate>(v.Value)) return {};
      return AsFlag(v) ? u"True" : u"False";
    case TRowKind::Choice: {
      const auto* i = AsInt(v);
      if (!i) return {};
      // The stored integer is mapped back to its label. With Stored empty, the index is the value.
      // With Choices {A,B,C} and Stored {0,5,9}, the value 5 shows B and the value 1 shows
      // nothing.
      for (std::size_t k = 0; k < def.Choices.size(); ++k) {
        const std::int64_t stored =
            def.Stored.empty() ? static_cast<std::int64_t>(k) : def.Stored[k];
        if (stored == *i) return def.Choices[k];
      }
      return {};
    }
    case TRowKind::Cursor: {
      const auto* i = AsInt(v);
      if (!i) return {};
      for (const TCursorName& c : CursorNames())
        if (c.Value == *i) return c.Name;
      // A cursor value with no name shows as its number.
      return IntToStr(*i);
    }
    case TRowKind::Color:
      return AsInt(v) ? ColorDisplayName(static_cast<std::int32_t>(*AsInt(v))) : u"";
    case TRowKind::Font: {
      TFont font;
      if (v.IsObject() && ReadNamedRecord(v, font)) return font.Name;
      return {};
    }
    case TRowKind::Picture: {
      TPicture picture;
      if (!v.IsObject() || !ReadNamedRecord(v, picture) || picture.Empty()) return u"[None]";
      return u"[" + GraphicTypeName(picture) + u"]";
    }
    case TRowKind::Actions: {
      TKsActions* list = def.ActionList ? def.ActionList(target) : nullptr;
      return list && !list->Actions.empty() ? u"[Actions]" : u"[None]";
    }
    case TRowKind::Menu: {
      const TKsObject* object =
          target_.Object ? target_.Object
                         : (target_.FormRecord ? target_.FormRecord->Root.get() : nullptr);
      return object && !object->PopupMenu.empty() ? u"[Items]" : u"[None]";
    }
    case TRowKind::Editor: {
      // A row without a getter always shows its Filled text.
      if (!def.Get) return def.Filled;
      bool filled = false;
      // A date is shown as the date itself; any other value shows Filled or EmptyText, depending
      // on whether it holds anything.
      if (const auto* d = std::get_if<double>(&v.Value)) return DateTimeToStr(*d);
      if (const auto* s = std::get_if<std::u16string>(&v.Value)) filled = !s->empty();
      if (const auto* b = std::get_if<TNamedValue::TBytes>(&v.Value)) filled = !b->empty();
      if (const auto* f = std::get_if<bool>(&v.Value)) filled = *f;
      if (const auto* a = std::get_if<TNamedArray>(&v.Value)) filled = !a->empty();
      return filled ? def.Filled : def.EmptyText;
    }
    case TRowKind::Command:
      return {};
  }
  return {};
}

void TInspector::Message(const std::u16string& text, const char* caption) {
  // Always an information box; the caption is Latin-1 text.
  shell_.Prompts().Message(QString::fromLatin1(caption), Q(text), msInformation);
}

// Project rows mark the project modified. Other rows, and name rows even in the project, refresh
// the object's surface control and mark the form changed. A renamed object also tells the shell
// that its parent's children changed. RowChanged is emitted for every write.
void TInspector::Written(const TRowDef& def) {
  if (def.Flags & kRowProject) shell_.Context().ProjectModified = true;
  if (!(def.Flags & kRowProject) || (def.Flags & kRowName)) {
    if (target_.Object) {
      if (target_.Object->ObjectControl) RefreshObjectControl(*target_.Object);
      if ((def.Flags & kRowName) && target_.Object->Parent)
        shell_.ObjectsChanged(*target_.Object->Parent);
    }
    shell_.MarkFormChanged(true);
  }
  emit RowChanged(Q(def.Name));
}

bool TInspector::EditText(const TRowDef& def) {
  const TNamedValue now = def.Get(target_);
  const auto* stored = std::get_if<std::u16string>(&now.Value);
  if (!stored || !def.Set) return false;
  QString text = Q(*stored);
  // Line breaks are edited as \n and stored as \r\n; converting before the edit lets an unchanged
  // text compare equal afterwards.
  text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  const QString before = text;
  if (!dialogs_->EditText(Q(def.Name), text) || text == before) return false;
  // These two replacements, in this order, turn both a lone \n and a \r\n into a single \r\n
  // without doubling the \r: "a\r\nb" becomes "a\nb" and then "a\r\nb".
  text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  text.replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
  def.Set(target_, TNamedValue{U(text)});
  return true;
}

TInspector::TEditResult TInspector::SetValueText(int row, const std::u16string& text) {
  // Rows out of range and disabled rows are never written.
  if (row < 0 || row >= RowCount() || !rows_[row].Enabled) return TEditResult::Unchanged;
  const TRowDef& def = *rows_[row].Def;
  // Text equal to what is already shown counts as no change, so committing an untouched value
  // again does nothing.
  if (!def.Set || text == ValueText(row)) return TEditResult::Unchanged;
  TNamedValue value;
  switch (def.Kind) {
    case TRowKind::Text:
    case TRowKind::Pick:
    case TRowKind::File:
    case TRowKind::Folder: {
      std::u16string s = text;
      // Name rows refuse an empty name and any name that contains a dot.
      if ((def.Flags & kRowName) && (s.empty() || s.find(u'.') != std::u16string::npos)) {
        Message(u"\"" + s + u"\" is not a valid name.");
        RefreshCell(row);
        return TEditResult::Invalid;
      }
      if (def.Flags & kRowFileName) {
        // File names are trimmed of spaces before the check and stored trimmed.
        s = Trimmed(s);
        if (!ValidFileName(s)) {
          Message(u"Invalid file name!", "File Name");
          RefreshCell(row);
          return TEditResult::Invalid;
        }
      }
      // A pick row without kRowTyped accepts only one of its listed names; any other text is
      // ignored without a message.
      if (def.Kind == TRowKind::Pick && !(def.Flags & kRowTyped)) {
        const auto names = PickList(row);
        if (std::find(names.begin(), names.end(), s) == names.end()) return TEditResult::Unchanged;
      }
      value.Value = s;
      break;
    }
    case TRowKind::Integer: {
      std::int32_t n = 0;
      // With kRowRefuseOutside a number outside Min to Max is an error; without it the number is
      // clamped. With Min 0 and Max 100, "150" stores 100 and shows no message.
      if (!TryStrToInt(text, n) ||
          ((def.Flags & kRowRefuseOutside) && (n < def.Min || n > def.Max))) {
        Message(u"\"" + text + u"\" is not a valid value.");
        RefreshCell(row);
        return TEditResult::Invalid;
      }
      value.Value = std::clamp<std::int64_t>(n, def.Min, def.Max);
      break;
    }
    case TRowKind::Float: {
      double d = 0;
      if (!TryStrToFloat(text, d)) {
        Message(u"\"" + text + u"\" is not a float value.");
        RefreshCell(row);
        return TEditResult::Invalid;
      }
      value.Value = d;
      break;
    }
    case TRowKind::Flag: {
      if (text != u"True" && text != u"False") return TEditResult::Unchanged;
      const bool on = text == u"True";
      const TNamedValue now = def.Get(target_);
      // The new flag keeps the stored type: an integer flag stays a 0/1 integer and a bool stays a
      // bool.
      if (AsInt(now))
        value.Value = std::int64_t{on ? 1 : 0};
      else
        value.Value = on;
      break;
    }
    case TRowKind::Choice: {
      const auto at = std::find(def.Choices.begin(), def.Choices.end(), text);
      if (at == def.Choices.end()) return TEditResult::Unchanged;
      const auto k = static_cast<std::size_t>(at - def.Choices.begin());
      // The inverse of the Choice case in ValueText: a label maps back to its index, or to the
      // Stored entry at that index.
      value.Value = def.Stored.empty() ? static_cast<std::int64_t>(k) : def.Stored[k];
      break;
    }
    case TRowKind::Cursor: {
      // The last matching name wins, should a name appear twice.
      std::int64_t cursor = 0;  // a name not in the list gives the default cursor
      for (const TCursorName& c : CursorNames())
        if (text == c.Name) cursor = c.Value;
      value.Value = cursor;
      break;
    }
    default:
      return TEditResult::Unchanged;
  }
  // The setter may adjust or refuse the value. Comparing the shown text before and after the write
  // decides whether anything changed, so a refused write puts the old text back in the cell and
  // reports Unchanged.
  const std::u16string before = ValueText(row);
  def.Set(target_, value);
  if (ValueText(row) == before) {
    RefreshCell(row);
    return TEditResult::Unchanged;
  }
  Written(def);
  // A kRowRebuild row can change which rows exist, so the whole grid is rebuilt rather than one
  // cell.
  if (def.Flags & kRowRebuild)
    Rebuild();
  else
    RefreshCell(row);
  return TEditResult::Changed;
}

// Works only on a tab notebook. The sheet is added to the object tree first. When the notebook has
// a live control, the sheet's controls are created; if that fails, the last child, which is the
// sheet just added, is taken out and freed so the tree keeps no sheet without controls.
bool TInspector::AddTabSheet() {
  TKsObject* notebook = target_.Object;
  if (!notebook || notebook->ObjectType != otTabNotebook) return false;
  auto* control = dynamic_cast<TKsTabNotebook*>(ControlOf(*notebook));
  TKsObject& sheet = AddNewObject(*notebook, otTabSheet);
  if (control) {
    if (!CreateObjectControls(sheet, nullptr, control->Context())) {
      std::unique_ptr<TKsObject> failed = notebook->TakeChild(notebook->Objects.size() - 1);
      FreeKsObject(failed);
      return false;
    }
    control->RebuildIcons();
  }
  shell_.ObjectsChanged(*notebook);
  shell_.MarkFormChanged(true);
  shell_.FocusObject(&sheet);
  return true;
}

// A column gets controls when its band has a live control and the column does not have one yet.
// Each band is reported to the shell once, however many columns went into it.
bool TInspector::AddReportColumns(TKsObject& owner) {
  std::vector<TKsObject*> added;
  if (!dialogs_->AddReportColumns(owner, added)) return false;
  std::vector<TKsObject*> parents;
  for (TKsObject* object : added) {
    TKsObject& band = *object->Parent;
    if (TKsControl* control = ControlOf(band); control && !object->ObjectControl)
      CreateObjectControls(*object, nullptr, control->Context());
    if (std::find(parents.begin(), parents.end(), &band) == parents.end()) parents.push_back(&band);
  }
  for (TKsObject* band : parents) shell_.ObjectsChanged(*band);
  return true;
}

bool TInspector::PressEditor(int row) {
  if (row < 0 || row >= RowCount() || !rows_[row].Enabled) return false;
  const TRowDef& def = *rows_[row].Def;
  switch (def.Kind) {
    case TRowKind::Color: {
      const TNamedValue now = def.Get(target_);
      // A value that is not an integer starts the picker at black; picking the colour already
      // stored counts as no change.
      TColor color = AsInt(now) ? static_cast<TColor>(*AsInt(now)) : clBlack;
      const TColor old = color;
      if (!def.Set || !shell_.Prompts().PickColor(color) || color == old) return false;
      def.Set(target_, TNamedValue{std::int64_t{color}});
      break;
    }
    case TRowKind::Font: {
      const bool picked = EditNamedRecordRow<TFont>(def, target_, [this](TFont& font) {
        const TFont old = font;
        // Only a font that differs from the old one counts as picked.
        return shell_.Prompts().PickFont(font) && !(font == old);
      });
      if (!picked) return false;
      break;
    }
    case TRowKind::Command:
      // A Command row's only action here is adding a tab sheet.
      return AddTabSheet();
    case TRowKind::Actions: {
      TKsActions* list = def.ActionList ? def.ActionList(target_) : nullptr;
      const QString caption = QStringLiteral("Actions (") + Q(def.Name) + QLatin1Char(')');
      if (!list || !dialogs_->EditActions(*list, def.Flags & kRowProject, caption)) return false;
      break;
    }
    case TRowKind::Picture: {
      // Rows whose editor is Icon make the image editor accept only icons or an empty picture.
      const bool iconOnly = def.Editor == TRowEditor::Icon;
      const bool edited = EditNamedRecordRow<TPicture>(def, target_, [this, iconOnly](TPicture& p) {
        return dialogs_->EditImage(p, iconOnly);
      });
      if (!edited) return false;
      break;
    }
    case TRowKind::Menu: {
      TKsObject* object =
          target_.Object ? target_.Object
                         : (target_.FormRecord ? target_.FormRecord->Root.get() : nullptr);
      // The editor works on the object's popup menu, which an empty result leaves empty.
      if (!object || !dialogs_->EditMenu(object->PopupMenu)) return false;
      break;
    }
    case TRowKind::Editor:
      // A row with its own Press hook uses it; any other row goes through the shared dialog
      // dispatch.
      if (def.Press) {
        if (!def.Press(target_, shell_.Prompts())) return false;
        break;
      }
      if (!PressDialogRow(def)) return false;
      break;
    case TRowKind::File:
    case TRowKind::Folder: {
      // The picker starts from the path the row shows.
      QString path = Q(ValueText(row));
      const QString title = Q(def.Name);
      const bool picked = def.Kind == TRowKind::File
                              ? shell_.Prompts().OpenFileName(title, Q(def.Filter), path)
                              : shell_.Prompts().FolderName(title, path);
      if (!picked) return false;
      // Inside the project folder the stored path is relative to it ("\media\intro.mp4"), so
      // the project still finds its files when its folder is moved or burned to a disc.
      const std::u16string stored = MakeProjectRelativePath(
          path.toStdString(), true,
          TProjectFolderSource{true, shell_.Context().ProjectFileName, {}});
      // The path is written through SetValueText, so the file-name checks and the change test
      // apply as they do for typed text; that call also reports the write.
      return SetValueText(row, stored) == TEditResult::Changed;
    }
    default:
      return false;
  }
  // Every other successful edit is reported here and its cell redrawn.
  Written(def);
  RefreshCell(row);
  return true;
}

// Returns true only when the dialog changed the target. A value of an unexpected type breaks out
// of the switch and ends in the "not available" message.
bool TInspector::PressDialogRow(const TRowDef& def) {
  TFormRecord* form = target_.FormRecord;
  const TNamedValue now = def.Get ? def.Get(target_) : TNamedValue{};
  switch (def.Editor) {
    case TRowEditor::Text:
    case TRowEditor::Icon:
      // Text and Icon editors need a string value.
      if (!std::holds_alternative<std::u16string>(now.Value)) break;
      return EditText(def);
    case TRowEditor::RichText: {
      const auto* bytes = std::get_if<TNamedValue::TBytes>(&now.Value);
      if (!bytes || !def.Set) break;
      TNamedValue::TBytes rtf = *bytes;
      // The rich text is edited as raw bytes on a copy and written back only when the dialog
      // confirms.
      if (!dialogs_->EditRichText(rtf)) return false;
      def.Set(target_, TNamedValue{std::move(rtf)});
      return true;
    }
    case TRowEditor::Date:
    case TRowEditor::DateTime: {
      const auto* stored = std::get_if<double>(&now.Value);
      if (!stored || !def.Set) break;
      TDateTime value = *stored;
      const bool picked =
          def.Editor == TRowEditor::Date
              ? dialogs_->SelectDate(value)
              : dialogs_->SelectDateTime(def.DateTimeMode ? def.DateTimeMode(target_) : 2, value);
      // Picking the same date and time counts as no change.
      if (!picked || value == *stored) return false;
      def.Set(target_, TNamedValue{value});
      return true;
    }
    case TRowEditor::MainMenu:
      return form && dialogs_->EditMenu(form->MainMenu);
    case TRowEditor::StatusBar:
      return form && dialogs_->EditStatusBar(form->StatusPanels);
    case TRowEditor::Columns: {
      auto* list = TargetProps<TKsListViewProps>();
      return list && dialogs_->EditListColumns(list->Columns);
    }
    case TRowEditor::Items:
      return target_.Object && dialogs_->EditViewItems(*target_.Object);
    case TRowEditor::Pen:
    case TRowEditor::Brush: {
      auto* shape = TargetProps<TKsRepShapeProps>();
      if (!shape) break;
      const QString caption = Q(def.Name);
      if (def.Editor == TRowEditor::Pen) {
        // The pen is edited on copies that go back to the shape only when the dialog confirms; the
        // style is narrowed to a byte for storage.
        TColor color = shape->PenColor;
        int style = shape->PenStyle;
        int width = shape->PenWidth;
        if (!dialogs_->EditPen(color, style, width, caption)) return false;
        shape->PenColor = color;
        shape->PenStyle = static_cast<std::uint8_t>(style);
        shape->PenWidth = width;
      } else {
        int style = shape->BrushStyle;
        TColor color = shape->BrushColor;
        if (!dialogs_->EditBrush(style, color, caption)) return false;
        shape->BrushStyle = static_cast<std::uint8_t>(style);
        shape->BrushColor = color;
      }
      return true;
    }
    case TRowEditor::Frame: {
      // A frame is part of its element's record and has no codes of its own.
      constexpr TStreamCodes kFrameCodes{0, 0};
      // Empty stream codes make the frame record read and write without codes of its own.
      return EditNamedRecordRow<TReportFrame>(
          def, target_, [this](TReportFrame& frame) { return dialogs_->EditFrame(frame); },
          kFrameCodes);
    }
    case TRowEditor::Mask: {
      const auto* stored = std::get_if<std::u16string>(&now.Value);
      if (!stored || !def.Set) break;
      QString mask = Q(*stored);
      if (!dialogs_->EditMask(mask)) return false;
      def.Set(target_, TNamedValue{U(mask)});
      return true;
    }
    case TRowEditor::SQLParams:
      return TargetProps<TKsDBQueryProps>() && dialogs_->EditSQLParams(*target_.Object);
    case TRowEditor::LookupFields:
      // The field editors need an object that has data set fields.
      return target_.Object && DataSetFieldsOf(*target_.Object) &&
             dialogs_->EditTableFields(*target_.Object);
    case TRowEditor::CalcFields:
      return target_.Object && DataSetFieldsOf(*target_.Object) &&
             dialogs_->EditTableCalFields(*target_.Object);
    case TRowEditor::FieldFormats:
      return target_.Object && DataSetFieldsOf(*target_.Object) &&
             dialogs_->EditFieldFormats(*target_.Object);
    case TRowEditor::GridColumns: {
      // Only a DB grid target gets the column editor.
      TKsObject* grid = TargetProps<TKsDBGridProps>() ? target_.Object : nullptr;
      // Each change shows on the surface at once.
      return grid && dialogs_->EditDBGridColumns(*grid, [grid] {
        if (grid->ObjectControl) RefreshObjectControl(*grid);
      });
    }
    case TRowEditor::GridOptions: {
      auto* grid = TargetProps<TKsDBGridProps>();
      if (!grid) break;
      std::int16_t options = grid->Options;
      // Options equal to the old ones count as no change.
      if (!dialogs_->EditDBGridOptions(options) || options == grid->Options) return false;
      grid->Options = options;
      return true;
    }
    case TRowEditor::Connections:
      return dialogs_->EditDBConnections();
    case TRowEditor::ReportColumns:
      return target_.Object && AddReportColumns(*target_.Object);
    case TRowEditor::Chart:
      return target_.Object && dialogs_->EditChartRow(def.Name, target_);
    case TRowEditor::Later:
      break;
  }
  // A row whose dialog this designer does not have yet says so.
  Message(u"The editor of \"" + def.Name + u"\" is not available yet.");
  return false;
}

// Returns the line edit of typed rows and of editable pick rows, or null for any other cell.
QLineEdit* TInspector::LineEditOf(int row) const {
  QWidget* cell = cellWidget(row, 1);
  // A pick row that also takes typed names is committed as a typed row is.
  if (auto* combo = qobject_cast<QComboBox*>(cell); combo && combo->isEditable())
    return combo->lineEdit();
  return qobject_cast<QLineEdit*>(cell);
}

TInspector::TEditResult TInspector::CommitLineEdit(int row) {
  QLineEdit* edit = LineEditOf(row);
  // Only what was typed is written back: a cell the user did not touch may show a value that the
  // surface has changed since (a drag, a key), which must not return.
  if (!edit || committing_ || !edit->isModified()) return TEditResult::Unchanged;
  // committing_ blocks re-entry: SetValueText can open a message box or rebuild the grid, either
  // of which can make the edit emit editingFinished again.
  committing_ = true;
  const TEditResult result = SetValueText(row, U(edit->text()));
  committing_ = false;
  // An invalid entry keeps the focus in its editor so the user can correct it.
  if (result == TEditResult::Invalid) edit->setFocus();
  return result;
}

// Commits any cell that was typed in but not committed, before a list choice or an editor button
// acts. It returns false, and so stops that action, as soon as one entry is invalid.
bool TInspector::UpdateValueEdit() {
  for (int row = 0; row < RowCount(); ++row) {
    QLineEdit* edit = LineEditOf(row);
    if (!edit || !edit->isModified() || U(edit->text()) == ValueText(row)) continue;
    if (CommitLineEdit(row) == TEditResult::Invalid) return false;
  }
  return true;
}

void TInspector::RefreshCell(int row) {
  // showing_ is saved and restored rather than cleared, because RefreshCell also runs inside
  // Refill, which sets it. While it is set, the widgets' signal handlers do not write anything
  // back.
  const bool was = showing_;
  showing_ = true;
  const QString text = Q(ValueText(row));
  QWidget* cell = cellWidget(row, 1);
  if (auto* edit = qobject_cast<QLineEdit*>(cell)) {
    edit->setText(text);
  } else if (auto* combo = qobject_cast<QComboBox*>(cell)) {
    // A fixed list is rebuilt from PickList each time. A list filled on open holds only the
    // current value when it is not editable, so that value can be shown until the popup fills the
    // list.
    combo->clear();
    // A list that needs the database is asked for only when it opens.
    if (!(rows_[row].Def->Flags & kRowListOnOpen))
      for (const std::u16string& name : PickList(row)) combo->addItem(Q(name));
    else if (!combo->isEditable())
      combo->addItem(text);
    // A value not found in the list is put in the edit text instead.
    combo->setCurrentIndex(combo->findText(text));
    if (combo->currentIndex() < 0) combo->setEditText(text);
  } else if (cell) {
    // Button cells are found through the object names Refill gives them: "value", plus "swatch" on
    // colour rows.
    auto* label = cell->findChild<QLabel*>(QStringLiteral("value"));
    if (label) label->setText(text);
    const TRowDef& def = *rows_[row].Def;
    const TNamedValue v = def.Get ? def.Get(target_) : TNamedValue{};
    if (auto* swatch = cell->findChild<QLabel*>(QStringLiteral("swatch")); swatch && AsInt(v)) {
      // The colour in a 14-pixel square with a black outline.
      QPixmap square(14, 14);
      square.fill(Qt::black);
      QPainter painter(&square);
      painter.fillRect(1, 1, 12, 12, ToQColor(static_cast<TColor>(*AsInt(v))));
      painter.end();
      swatch->setPixmap(square);
    }
    TFont font;
    if (label && def.Kind == TRowKind::Font && v.IsObject() && ReadNamedRecord(v, font)) {
      // The font's name in the font itself, at the grid's size.
      QFont shown = ToQFont(font);
      shown.setPointSizeF(this->font().pointSizeF());
      label->setFont(shown);
    }
  }
  showing_ = was;
}

void TInspector::Refill() {
  // Builds every cell widget again from rows_. showing_ stays set throughout, so putting texts
  // into the new widgets commits nothing.
  showing_ = true;
  clearContents();
  setRowCount(RowCount());
  for (int row = 0; row < RowCount(); ++row) {
    const TRowDef& def = *rows_[row].Def;
    auto* name = new QTableWidgetItem(Q(def.Name));
    name->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
    setItem(row, 0, name);
    // A disabled row shows a grey "Disabled" label in place of an editor, so no signal can write
    // it.
    if (!rows_[row].Enabled) {
      auto* label = new QLabel(QStringLiteral("Disabled"));
      label->setStyleSheet(QStringLiteral(
          "font-weight: bold; color: silver; background-color: rgb(245,245,245);"));
      setCellWidget(row, 1, label);
      continue;
    }
    switch (def.Kind) {
      case TRowKind::Text:
      case TRowKind::Integer:
      case TRowKind::Float: {
        auto* edit = new QLineEdit;
        edit->setFrame(false);
        // Text, number and float rows commit on Enter or when the editor loses focus.
        connect(edit, &QLineEdit::editingFinished, this, [this, row] {
          if (!showing_) CommitLineEdit(row);
        });
        setCellWidget(row, 1, edit);
        break;
      }
      case TRowKind::Flag:
      case TRowKind::Choice:
      case TRowKind::Cursor:
      case TRowKind::Pick: {
        auto* combo = new TGridComboBox;
        // activated fires only on a choice by the user, not when the code changes the index.
        connect(combo, &QComboBox::activated, this, [this, row, combo](int) {
          // Read the choice first: committing a pending edit may rebuild the rows.
          const std::u16string choice = U(combo->currentText());
          // UpdateValueEdit first commits any other typed cell; when that entry is invalid, the
          // choice is dropped.
          if (!showing_ && UpdateValueEdit()) SetValueText(row, choice);
        });
        if (def.Flags & kRowTyped) {
          // Typed rows take free text as well as a pick from the list, and commit it the same way
          // as text rows.
          combo->setEditable(true);
          // NoInsert keeps typed names from being added to the list.
          combo->setInsertPolicy(QComboBox::NoInsert);
          connect(combo->lineEdit(), &QLineEdit::editingFinished, this, [this, row] {
            if (!showing_) CommitLineEdit(row);
          });
        }
        if (def.Flags & kRowListOnOpen) {
          // Lists that need the database are filled just before they open. The current text stays
          // selected, or stays typed when it is not in the list.
          combo->BeforePopup = [this, row, combo] {
            const QString text = combo->currentText();
            const std::vector<std::u16string> names = PickList(row);
            const bool was = showing_;
            showing_ = true;
            combo->clear();
            for (const std::u16string& name : names) combo->addItem(Q(name));
            combo->setCurrentIndex(combo->findText(text));
            if (combo->currentIndex() < 0 && combo->isEditable()) combo->setEditText(text);
            showing_ = was;
          };
        }
        setCellWidget(row, 1, combo);
        break;
      }
      default: {
        auto* box = new QWidget;
        auto* layout = new QHBoxLayout(box);
        layout->setContentsMargins(2, 0, 0, 0);
        if (def.Kind == TRowKind::Color) {
          auto* swatch = new QLabel;
          swatch->setObjectName(QStringLiteral("swatch"));
          layout->addWidget(swatch);
        }
        auto* value = new QLabel;
        value->setObjectName(QStringLiteral("value"));
        layout->addWidget(value, 1);
        auto* button = new QToolButton;
        button->setText(QStringLiteral("..."));
        // The "..." button commits pending typed edits and then opens the row's editor.
        connect(button, &QToolButton::clicked, this, [this, row] {
          if (UpdateValueEdit()) PressEditor(row);
        });
        layout->addWidget(button);
        setCellWidget(row, 1, box);
        break;
      }
    }
    // Each row gets its value text only after its widget is in the cell, since RefreshCell finds
    // the widget through cellWidget.
    RefreshCell(row);
  }
  showing_ = false;
}

}  // namespace ks
