/*
 * Maps each action command to the layout of the editor's five-row settings panel, and gives the
 * helpers that read and write those fields. PanelLayout fills a TPanelLayout per command using
 * small builders; each starts from a Text field and changes its kind, target or items. Variable
 * commands go through VariableLayout, whose rows depend on the operation held in OptionInt.
 * FieldText and SetFieldText route a field's target to one of the action's four text parameters.
 * PropertyNames lists what a Property field may name for the object that another field names.
 */
#include "designer/ActionEditorPanel.h"

#include <algorithm>

#include "core/objects/kinds/DataKinds.h"
#include "designer/ActionRows.h"

namespace ks {

namespace {

using S = std::u16string;
using T = TFieldTarget;

// Every other builder starts here, so label and target are set in one place and all other members
// keep their defaults.
TPanelField Text(S label, T target) {
  TPanelField f;
  f.Label = std::move(label);
  f.Kind = TFieldKind::Text;
  f.Target = target;
  return f;
}

// Offers `extra` first, then the root object's names of kind `list`.
TPanelField Names(S label, T target, TNameList list, std::vector<S> extra = {}) {
  TPanelField f = Text(std::move(label), target);
  f.Kind = TFieldKind::Names;
  f.Source = TNameSource::Objects;
  f.List = list;
  f.Items = std::move(extra);
  return f;
}

// Names come from the project, forms or connections, rather than from objects, with no extra
// items.
TPanelField Source(S label, T target, TNameSource source) {
  TPanelField f = Text(std::move(label), target);
  f.Kind = TFieldKind::Names;
  f.Source = source;
  return f;
}

// `objectOf` is the field whose text names the object that owns the listed properties.
// `saveTarget` adds a report's export targets, as PropertyNames shows.
TPanelField Property(S label, T target, T objectOf, bool saveTarget = false) {
  TPanelField f = Text(std::move(label), target);
  f.Kind = TFieldKind::Property;
  f.ObjectOf = objectOf;
  f.SaveTarget = saveTarget;
  return f;
}

// Always writes OptionInt. With no `values`, item k stores k; otherwise it stores values[k].
TPanelField Choice(S label, std::vector<S> items, std::vector<std::int32_t> values = {}) {
  TPanelField f = Text(std::move(label), T::OptionInt);
  f.Kind = TFieldKind::Choice;
  f.Items = std::move(items);
  f.Values = std::move(values);
  return f;
}

TPanelField TextChoice(S label, T target, std::vector<S> items) {
  TPanelField f = Text(std::move(label), target);
  f.Kind = TFieldKind::TextChoice;
  f.Items = std::move(items);
  return f;
}

// Always writes OptionBool; the editor shows every Check through its single check box.
TPanelField Check(S label) {
  TPanelField f = Text(std::move(label), T::OptionBool);
  f.Kind = TFieldKind::Check;
  return f;
}

// Always edits Param1 and asks for the Select button, which the editor offers only on row 0.
TPanelField File(S label) {
  TPanelField f = Text(std::move(label), T::Param1);
  f.Select = true;
  return f;
}

TPanelField Var(S label, T target) { return Names(std::move(label), target, TNameList::Label); }

const std::vector<S> kValueConstants{u"[Constant]",         u"[Constant String]",
                                     u"[Constant Integer]", u"[Constant Float]",
                                     u"[Constant Boolean]"};

// Row 0 picks the operation; rows from 1 onward take Param1, Param2 and so on, in order. Changing
// the operation changes these rows, which FieldEdited detects and rebuilds.
TPanelLayout VariableLayout(const TKsAction& a) {
  TPanelLayout p;
  p[0] = Choice(u"Action:", OperationNames(a.Command));
  const int op = a.OptionInt;
  // Three labels fill rows 1 to 3 with targets Param1 to Param3; at most four labels fit. The cast
  // needs Param1 to Param4 to be consecutive values of TFieldTarget.
  auto vars = [&](std::initializer_list<const char16_t*> labels) {
    std::size_t row = 1;
    int param = 0;
    for (const char16_t* label : labels)
      p[row++] = Var(label, static_cast<T>(static_cast<int>(T::Param1) + param++));
  };
  switch (a.Command) {
    case ctFileAndDir:
      if (op == 8) vars({u"Source Variable:", u"Target Variable:"});
      else if (op >= 9) vars({u"File Name:", u"Section:", u"Ident:", u"Value:"});
      else vars({u"Variable Object:"});
      break;
    // The string operations read the variable from Param1 and their other operands from
    // Param2 and Param3; each row is labelled by what its variable holds there.
    case ctString:
      if (op == 0 || op == 1) vars({u"String and Index:", u"Count:"});
      else if (op == 5) vars({u"Substring and Result:", u"String:"});
      else if (op == 6) vars({u"String:", u"OldPattern:", u"NewPattern:"});
      else vars({u"Variable Object:"});
      break;
    case ctRegistry:
      if (op == 15) vars({u"Key and Result:"});
      else if (op == 16) vars({u"Key and Result:", u"Value Name:"});
      else if (op == 14) vars({u"Key:", u"Value Name:"});
      else if (op == 12 || op == 13) vars({u"Key:"});
      else vars({u"Key:", u"Value Name:", u"Value:"});
      break;
    case ctShell:
      if (op == 0)
        vars({u"Operation and ShowCmd:", u"File:", u"Parameters:", u"Directory and Result:"});
      else if (op == 1) vars({u"File:", u"Directory:", u"Result:"});
      else vars({u"Variable Object:"});
      break;
    case ctApplication:
      // For operations 3 and 4, rows 1 to 4 stay unused.
      if (op != 3 && op != 4) vars({u"Variable Object:"});
      break;
    case ctArithmetic:
      vars({u"Variable Object X:", u"Variable Object Y:", u"Variable Object Z:"});
      break;
    default:  // Color, DateTime
      vars({u"Variable Object:"});
      break;
  }
  return p;
}

}  // namespace

// Rows not set here keep their defaults. The layout depends on Command, and for Dialog and
// DoCustomActions also on Param1, so editing those fields rebuilds the panel.
TPanelLayout PanelLayout(const TKsAction& a) {
  TPanelLayout p;
  const std::vector<S> forms{u"[ParentForm]", u"[MainForm]"};
  switch (a.Command) {
    case ctDatabase:
      p[0] = Source(u"Database:", T::Param1, TNameSource::Connections);
      p[1] = Choice(u"Action:", {u"Open", u"Close"});
      break;
    case ctDataSet:
      p[0] = Names(u"DataSet:", T::Param1, TNameList::DataSet);
      p[1] = Choice(u"Action:", {u"Open", u"Close", u"First", u"Last", u"Prior", u"Next",
                                 u"Edit", u"Append", u"Insert", u"Delete", u"Post", u"Cancel",
                                 u"Refresh"});
      break;
    case ctDataSetLocate:
      p[0] = Names(u"DataSet Object:", T::Param1, TNameList::DataSet);
      // Lists the properties of the data set named in Param1 and stores the choice in Param3.
      p[1] = Property(u"Key Field:", T::Param3, T::Param1);
      p[2] = Names(u"Key Value Object:", T::Param2, TNameList::SetValue,
                   {u"[Constant String]", u"[Constant Integer]", u"[Constant Float]",
                    u"[Constant Boolean]"});
      p[3] = Property(u"Key Value:", T::Param4, T::Param2);
      p[4] = Check(u"Partial Key");
      break;
    case ctExecuteSQL:
      p[0] = Names(u"DBQuery:", T::Param1, TNameList::DBQuery);
      break;
    case ctDBGridNextPage:
    case ctDBGridPriorPage:
      p[0] = Names(u"DBGrid:", T::Param1, TNameList::DBGrid);
      break;
    case ctPreviewPreport:
    case ctPrinterSetup:
      p[0] = Names(u"Report:", T::Param1, TNameList::Report);
      break;
    case ctPrintReport:
      p[0] = Names(u"Report:", T::Param1, TNameList::Report);
      // Each item stores its value: "Printer" stores 1, "PDF File (.pdf)" stores 0.
      p[1] = Choice(u"Output:",
                    {u"Printer", u"PDF File (.pdf)", u"RichText File (.rtf)",
                     u"Excel File (.xls)", u"Text File (.txt)"},
                    {1, 0, 2, 3, 4});
      break;
    case ctShowForm:
    case ctShowFormModal:
    case ctGoToForm:
      p[0] = Source(u"Form Name:", T::Param1, TNameSource::Forms);
      // Only GoToForm gets the check on row 4; rows 1 to 3 stay unused.
      if (a.Command == ctGoToForm) p[4] = Check(u"Keep form size and menu bar");
      break;
    case ctMessage:
      p[0] = Names(u"Message Object:", T::Param1, TNameList::SetValue, {u"[Constant String]"});
      p[1] = Property(u"Message String:", T::Param3, T::Param1);
      p[2] = Choice(u"Icon and Buttons:", {u"WARNING[OK]", u"INFORMATION[OK]", u"STOP[OK]",
                                           u"QUESTION[YES,NO]", u"QUESTION[YES,NO,CANCEL]"});
      break;
    case ctShellExecute:
      p[0] = Names(u"File Object:", T::Param1, TNameList::SetValue, {u"[Constant String]"});
      p[1] = Property(u"File Name String:", T::Param3, T::Param1);
      p[2] = Names(u"Parameters:", T::Param2, TNameList::Label);
      p[3] = TextChoice(u"Operation:", T::Param4, {u"open", u"print", u"explore"});
      // The show codes in the list's order; OptionInt holds the code itself.
      p[4] = Choice(u"ShowCmd:",
                    {u"SW_HIDE", u"SW_MAXIMIZE", u"SW_MINIMIZE", u"SW_RESTORE", u"SW_SHOW",
                     u"SW_SHOWDEFAULT", u"SW_SHOWMINIMIZED", u"SW_SHOWMINNOACTIVE", u"SW_SHOWNA",
                     u"SW_SHOWNOACTIVATE", u"SW_SHOWNORMAL"},
                    {0, 3, 6, 9, 5, 10, 2, 7, 8, 4, 1});
      break;
    case ctSetPropertyValue: {
      // The order here is the display order: the value constants, then the arithmetic constants,
      // "[Global]" and the two form names.
      std::vector<S> source = kValueConstants;
      for (const char16_t* s :
           {u"[Constant String + ]", u"[Constant Integer + ]", u"[Constant Integer - ]",
            u"[Constant Integer * ]", u"[Constant Integer / ]", u"[Constant Float + ]",
            u"[Constant Float - ]", u"[Constant Float * ]", u"[Constant Float / ]", u"[Global]",
            u"[ParentForm]", u"[MainForm]"})
        source.push_back(s);
      p[0] = Names(u"Target Object:", T::Param1, TNameList::SetValue, forms);
      p[1] = Property(u"Target Property(Field):", T::Param3, T::Param1);
      p[2] = Names(u"Source Object:", T::Param2, TNameList::SetValue, std::move(source));
      p[3] = Property(u"Source Property(Field):", T::Param4, T::Param2);
      break;
    }
    case ctIfThenElse: {
      // Both operands share one list: the value constants plus the two form names.
      std::vector<S> operand = kValueConstants;
      operand.insert(operand.end(), forms.begin(), forms.end());
      p[0] = Names(u"Target Object:", T::Param1, TNameList::SetValue, operand);
      p[1] = Property(u"Target Property(Field):", T::Param3, T::Param1);
      p[2] = Names(u"Source Object:", T::Param2, TNameList::SetValue, operand);
      p[3] = Property(u"Source Property(Field):", T::Param4, T::Param2);
      p[4] = Choice(u"If:", {u"Target = Source", u"Target > Source", u"Target >= Source",
                             u"Target < Source", u"Target <= Source", u"Target <> Source"});
      break;
    }
    case ctLoop:
      p[0] = Names(u"Counter(VariableInteger):", T::Param1, TNameList::LoopCounter);
      break;
    case ctLoadFromFile:
    case ctSaveToFile: {
      const bool save = a.Command == ctSaveToFile;
      p[0] = Names(u"Object:", T::Param1, save ? TNameList::SaveObject : TNameList::LoadObject);
      p[1] = Property(u"Property(Field):", T::Param3, T::Param1, save);
      p[2] = Names(u"File Variable(Label):", T::Param2, TNameList::Label, {u"[Constant String]"});
      p[3] = Property(u"File Name:", T::Param4, T::Param2);
      break;
    }
    case ctDialog: {
      p[0] = TextChoice(u"Dialog Type:", T::Param1,
                        {u"[Open Dialog]", u"[Save Dialog]", u"[Open Picture Dialog]",
                         u"[Save Picture Dialog]", u"[Open Text File Dialog]",
                         u"[Save Text File Dialog]", u"[Color Dialog]", u"[Font Dialog]",
                         u"[Select Directory]"});
      // Only the plain open and save dialogs get a File Filter row; the other types leave row 1
      // unused.
      if (a.Param1 == u"[Open Dialog]" || a.Param1 == u"[Save Dialog]")
        p[1] = Text(u"File Filter:", T::Param3);
      p[2] = Var(u"Variable Object (Label):", T::Param2);
      p[4] = Check(u"VariableBoolean return result state (OK or Cancel)");
      break;
    }
    case ctDoCustomActions:
      p[0] = Names(u"CustomActions Object:", T::Param1, TNameList::Label, forms);
      // The Label row appears only when the object is one of the two form names.
      if (a.Param1 == u"[ParentForm]" || a.Param1 == u"[MainForm]")
        p[1] = Text(u"Label:", T::Param3);
      break;
    case ctSetFocus:
      p[0] = Names(u"Object:", T::Param1, TNameList::SetFocus);
      break;
    case ctOpenRunFile:
      p[0] = File(u"File Name:");
      p[1] = Text(u"Parameter:", T::Param2);
      p[2] = Text(u"Default Directory:", T::Param3);
      p[4] = Check(u"Wait for the process to finish executing");
      break;
    case ctVisitWebsite:
      p[0] = Text(u"Website URL:", T::Param1);
      break;
    case ctSendEmail:
      p[0] = Text(u"Email Address:", T::Param1);
      break;
    case ctPrintDocument:
      p[0] = File(u"File Name:");
      break;
    case ctBrowse:
      p[0] = File(u"Folder Name:");
      // Browse picks a folder, so SelectFile asks for a folder name instead of a file.
      p[0].SelectFolder = true;
      break;
    case ctPlaySound:
    case ctPlayBackMusic:
      p[0] = File(u"File Name:");
      p[4] = Check(u"Loop");
      break;
    case ctSlideShow:
      p[0] = Names(u"SlideShow Object:", T::Param1, TNameList::SlideShow);
      p[1] = Choice(u"Action:", {u"Play", u"Stop", u"First", u"Last", u"Prior", u"Next"});
      break;
    case ctMediaPlayer:
      p[0] = Names(u"MediaPlayer Object:", T::Param1, TNameList::MediaPlayer);
      p[1] = Choice(u"Action:", {u"Play", u"Pause", u"Stop", u"Close"});
      break;
    case ctLoadChildObjects:
      p[0] = File(u"File Name:");
      p[1] = Names(u"Parent Object:", T::Param2, TNameList::LoadObjectsParent);
      break;
    case ctFileAndDir: case ctString: case ctColor: case ctDateTime: case ctRegistry:
    case ctShell: case ctApplication: case ctArithmetic:
      return VariableLayout(a);
    default:  // CloseForm, Exit, StopSound, StopBackMusic
      break;
  }
  return p;
}

// OptionInt, OptionBool and any other non-text target give empty text; those values are read
// directly from the action.
std::u16string FieldText(const TKsAction& a, TFieldTarget target) {
  switch (target) {
    case T::Param1: return a.Param1;
    case T::Param2: return a.Param2;
    case T::Param3: return a.Param3;
    case T::Param4: return a.Param4;
    default: return {};
  }
}

// Non-text targets are ignored, so nothing is written.
void SetFieldText(TKsAction& a, TFieldTarget target, std::u16string text) {
  switch (target) {
    case T::Param1: a.Param1 = std::move(text); break;
    case T::Param2: a.Param2 = std::move(text); break;
    case T::Param3: a.Param3 = std::move(text); break;
    case T::Param4: a.Param4 = std::move(text); break;
    default: break;
  }
}

std::vector<std::u16string> PropertyNames(const TKsObject* root, std::u16string_view name,
                                          bool saveTarget, bool web) {
  // The two constants are answered before any lookup. Any other name, other constants included,
  // gives an empty list when no root or no object of that name exists.
  if (name == u"[Constant Boolean]") return {u"False", u"True"};
  if (name == u"[Constant]") return {u"Null"};
  const TKsObject* object = root ? GetKsObjectFromName(*root, name) : nullptr;
  if (!object) return {};
  std::vector<S> names;
  // A data set offers the fields its record names (formats, lookup and calculated fields);
  // the table's own columns are known only to a live connection.
  if ((object->ObjectType == otDBQuery || object->ObjectType == otDBTable) && object->Props) {
    const TDataSetFields& data =
        object->ObjectType == otDBQuery
            ? static_cast<const TDataSetFields&>(static_cast<const TKsDBQueryProps&>(*object->Props))
            : static_cast<const TDataSetFields&>(static_cast<const TKsDBTableProps&>(*object->Props));
    // Skips empty names and repeats, so the first occurrence wins. A field named in both
    // FieldFormats and Fields appears once, at its place among the formats.
    auto addField = [&](const S& field) {
      if (!field.empty() && std::find(names.begin(), names.end(), field) == names.end())
        names.push_back(field);
    };
    for (const TFieldFormat& f : data.FieldFormats) addField(f.FieldName);
    for (const TTableField& f : data.Fields) addField(f.FieldName);
    for (const TTableCalField& f : data.CalFields) addField(f.FieldName);
  }
  // The kind's own properties follow the fields, filtered by the web or desktop flag.
  for (const TPropertyInfo& row : KindProperties(object->ObjectType))
    if (web ? row.Web : row.Desktop) names.emplace_back(row.Name);
  auto add = [&](std::initializer_list<const char16_t*> extra) {
    for (const char16_t* e : extra) names.emplace_back(e);
  };
  // Bracketed pseudo-properties for the kind are added last.
  switch (object->ObjectType) {
    case otPanel: case otGroupBox: case otScrollBox: add({u"[Objects]"}); break;
    case otImage: case otDBImage: add({u"[Image]"}); break;
    case otListBox: case otComboBox: case otDBRadioGroup: add({u"[Items]", u"[Values]"}); break;
    case otDBListBox: case otDBComboBox: add({u"[Items]"}); break;
    case otMemo: case otDBMemo: case otRepMemo: case otMultilineText: add({u"[Text]"}); break;
    case otRichText: case otDBRichText: case otRepRichText: add({u"[RichText]"}); break;
    case otReport:
      // A report's export targets are offered only when the field stores a save target, as
      // SaveToFile's Property(Field) row does.
      if (saveTarget)
        add({u"[ExportPDF]", u"[ExportRichText]", u"[ExportExcel]", u"[ExportText]"});
      break;
    default: break;
  }
  return names;
}

}  // namespace ks
