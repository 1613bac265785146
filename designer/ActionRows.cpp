/*
 * Turns a tree of actions (each with two nested branch lists) into flat rows carrying an indent,
 * edits those rows, and reads the tree back from them. FlattenActions writes an action row, then
 * for each branch a pseudo row one level deeper, followed by that branch's actions at the same
 * deeper indent. The editing functions all rely on one invariant: an action's block is its own row
 * plus every following row that is deeper. RebuildActions undoes the flattening, so edits must
 * keep each pseudo row directly under its action. The rest renders each row's settings text
 * through a table indexed by command and lists the operations, icons and commands the editor
 * offers.
 */
#include "designer/ActionRows.h"

#include <algorithm>
#include <array>

#include "core/interpreter/CommandTable.h"

namespace ks {

namespace {

using S = std::u16string;

// Empty when the command table has no entry for the command.
S Name(TCommandType command) {
  const TCommandInfo* info = FindCommandInfo(command);
  return info ? S(info->Name) : S();
}

// Bounds-checked lookup: a negative index or one past the end yields `otherwise`, so a stale
// OptionInt renders as a fallback rather than failing.
S Pick(const std::vector<S>& items, std::int32_t index, const S& otherwise = {}) {
  return index >= 0 && static_cast<std::size_t>(index) < items.size()
             ? items[static_cast<std::size_t>(index)]
             : otherwise;
}

// "Name a, b" with the first `count` parameters.
S Operation(const S& name, const TKsAction& a, int count) {
  // Example: name "Copy", count 2, Param1 "a", Param2 "b" gives "Copy a, b"; count 0 gives the
  // bare name with no trailing space.
  const S* params[] = {&a.Param1, &a.Param2, &a.Param3, &a.Param4};
  S text = name;
  if (count > 0) text += u' ';
  for (int i = 0; i < count; ++i) {
    if (i) text += u", ";
    text += *params[i];
  }
  return text;
}

// How many parameters each sub-operation of a variable command shows in its text.
int OperationParams(TCommandType command, std::int32_t op) {
  // The op values are positions in the lists from OperationNames. For ctFileAndDir, 8 is Copy with
  // two parameters and the ini-file operations from 9 on show four. For ctString, Replace (6)
  // shows three and Part, Delete and Pos show two. Commands not listed here, such as ctColor and
  // ctDateTime, show one.
  switch (command) {
    case ctFileAndDir: return op <= 7 ? 1 : op == 8 ? 2 : 4;
    case ctString: return op == 6 ? 3 : (op == 0 || op == 1 || op == 5) ? 2 : 1;
    case ctRegistry:
      return op <= 11 ? 3 : (op == 14 || op == 16) ? 2 : 1;
    case ctShell: return op == 0 ? 4 : op == 1 ? 3 : 1;
    case ctApplication: return op <= 2 ? 1 : 0;
    default: return 1;
  }
}

// The type names of the operands in "X = Y op Z".
struct TArithmetic {
  const char16_t* X;
  const char16_t* Y;
  const char16_t* Z;
  char16_t Op;
};

// Builds 21 entries: string concatenation at 0, then five type combinations per operator. So
// OptionInt 1 to 5 are '+', 6 to 10 '-', 11 to 15 '*' and 16 to 20 '/'; for example, 7 is Float =
// Float - Float.
std::vector<TArithmetic> ArithmeticOperations() {
  std::vector<TArithmetic> ops{{u"String", u"String", u"String", u'+'}};
  for (char16_t op : {u'+', u'-', u'*', u'/'}) {
    ops.push_back({u"Integer", u"Integer", u"Integer", op});
    ops.push_back({u"Float", u"Float", u"Float", op});
    ops.push_back({u"Float", u"Float", u"Integer", op});
    ops.push_back({u"Float", u"Integer", u"Float", op});
    ops.push_back({u"Float", u"Integer", u"Integer", op});
  }
  return ops;
}

// Example: entry 1 with "A", "B", "C" gives "A.Integer = B.Integer + C.Integer".
S ArithmeticText(const TArithmetic& o, const S& x, const S& y, const S& z) {
  return x + u"." + o.X + u" = " + y + u"." + o.Y + u' ' + o.Op + u' ' + z + u"." + o.Z;
}

// Indexed by a DataSet action's OptionInt.
const std::vector<S> kDataSetOps{u"Open", u"Close", u"First", u"Last", u"Prior",
                                 u"Next", u"Edit",  u"Append", u"Insert", u"Delete",
                                 u"Post", u"Cancel", u"Refresh"};
// Indexed by a message action's OptionInt.
const std::vector<S> kMessageStyles{u"WARNING[OK]", u"INFORMATION[OK]", u"STOP[OK]",
                                    u"QUESTION[YES,NO]", u"QUESTION[YES,NO,CANCEL]"};

// One function per command renders its settings text.
using TSettingsFn = S (*)(const TKsAction&);

S Suffix(const TKsAction& a, const char16_t* suffix) { return a.Param1 + suffix; }
S NameAndParam(const TKsAction& a) { return Name(a.Command) + u' ' + a.Param1; }
S NameOnly(const TKsAction& a) { return Name(a.Command); }
// Example: ctString with OptionInt 6 picks "Replace", which shows three parameters, giving the
// command name, a dot and "Replace p1, p2, p3". An out-of-range OptionInt leaves only the command
// name and the dot.
S VariableCommand(const TKsAction& a) {
  const std::vector<S> names = OperationNames(a.Command);
  const S name = Pick(names, a.OptionInt);
  const S op = name.empty() ? S() : Operation(name, a, OperationParams(a.Command, a.OptionInt));
  return Name(a.Command) + u"." + op;
}

// SettingsText indexes this by the command's value, so the entries must stay in the order of
// TCommandType and number exactly kCommandTypeCount.
const std::array<TSettingsFn, kCommandTypeCount> kSettings{{
    // Database
    [](const TKsAction& a) { return a.Param1 + u"." + Pick({u"Open", u"Close"}, a.OptionInt); },
    // DataSet
    [](const TKsAction& a) { return a.Param1 + u"." + Pick(kDataSetOps, a.OptionInt); },
    // DataSetLocate
    [](const TKsAction& a) {
      return a.Param1 + u".Locate(" + a.Param3 + u", " + a.Param2 + u"." + a.Param4 +
             (a.OptionBool ? u", [PartialKey]" : u"") + u")";
    },
    [](const TKsAction& a) { return Suffix(a, u".ExecuteSQL"); },
    [](const TKsAction& a) { return Suffix(a, u".NextPage"); },
    [](const TKsAction& a) { return Suffix(a, u".PriorPage"); },
    [](const TKsAction& a) { return Suffix(a, u".Preview"); },
    // PrintReport
    [](const TKsAction& a) {
      // An out-of-range OptionInt leaves Param1 followed by a lone ".".
      return a.Param1 + Pick({u".ExportPDF", u".Print", u".ExportRichText", u".ExportExcel",
                              u".ExportText", u".ExportWMF", u".ExportCSV"},
                             a.OptionInt, u".");
    },
    [](const TKsAction& a) { return Suffix(a, u".PrinterSetup"); },
    [](const TKsAction&) { return S(u"[Form].Close"); },
    [](const TKsAction&) { return S(u"[Application].Exit"); },
    [](const TKsAction& a) { return Suffix(a, u".Show"); },
    [](const TKsAction& a) { return Suffix(a, u".ShowModal"); },
    // ShowMessage
    [](const TKsAction& a) {
      return u"ShowMessage(" + a.Param1 + u"." + a.Param3 + u", " +
             Pick(kMessageStyles, a.OptionInt) + u")";
    },
    // ShellExecute
    [](const TKsAction& a) {
      return u"ShellExecute([" + a.Param4 + u"], " + a.Param1 + u"." + a.Param3 +
             (a.Param2.empty() ? S() : u", Parameters: " + a.Param2) + u")";
    },
    // SetPropertyValue
    [](const TKsAction& a) {
      return a.Param1 + u"." + a.Param3 + u" = " + a.Param2 + u"." + a.Param4;
    },
    // IfThenElse
    [](const TKsAction& a) {
      // An out-of-range comparison renders as two spaces between the operands.
      return u"If " + a.Param1 + u"." + a.Param3 +
             Pick({u" = ", u" > ", u" >= ", u" < ", u" <= ", u" <> "}, a.OptionInt, u"  ") +
             a.Param2 + u"." + a.Param4;
    },
    [](const TKsAction& a) { return u"Loop Count " + a.Param1; },
    [](const TKsAction& a) {
      return u"Load " + a.Param1 + u"." + a.Param3 + u" From File " + a.Param2 + u"." + a.Param4;
    },
    [](const TKsAction& a) {
      return u"Save " + a.Param1 + u"." + a.Param3 + u" To File " + a.Param2 + u"." + a.Param4;
    },
    // Dialog
    [](const TKsAction& a) {
      S text = a.Param1 + u" -> " + a.Param2;
      // The file filter is shown only for the open and save dialogs, even when Param3 holds text
      // for another dialog.
      if (!a.Param3.empty() && (a.Param1 == u"[Open Dialog]" || a.Param1 == u"[Save Dialog]"))
        text += u", File Filter: " + a.Param3;
      if (a.OptionBool) text += u", VariableBoolean for result (OK or Cancel)";
      return text;
    },
    // DoCustomActions
    [](const TKsAction& a) {
      // Param3 is part of the text only for these two bracketed forms.
      if (a.Param1 == u"[MainForm]" || a.Param1 == u"[ParentForm]")
        return a.Param1 + u"." + a.Param3 + u".DoCustomActions";
      return a.Param1 + u".DoCustomActions";
    },
    [](const TKsAction& a) { return Suffix(a, u".SetFocus"); },
    // OpenRunFile
    [](const TKsAction& a) {
      return u"OpenRunFile " + a.Param1 + u", " + a.Param2 + u", " + a.Param3 +
             (a.OptionBool ? u" [Wait]" : u"");
    },
    NameAndParam, NameAndParam, NameAndParam, NameAndParam,  // VisitWebsite ... Browse
    NameAndParam, NameOnly, NameAndParam, NameOnly,          // sounds and music
    [](const TKsAction& a) {
      return a.Param1 +
             Pick({u".Play", u".Stop", u".First", u".Last", u".Prior", u".Next"}, a.OptionInt);
    },
    [](const TKsAction& a) {
      return a.Param1 + Pick({u".Play", u".Pause", u".Stop", u".Close"}, a.OptionInt);
    },
    [](const TKsAction& a) { return a.Param2 + u".LoadObjects From " + a.Param1; },
    NameAndParam,  // GotoForm
    VariableCommand, VariableCommand, VariableCommand, VariableCommand,  // FileAndDir ...
    VariableCommand, VariableCommand, VariableCommand,                   // ... Application
    // Arithmetic
    [](const TKsAction& a) {
      // Unlike the other commands, an out-of-range OptionInt gives an empty text. The operation
      // list is rebuilt on every call.
      const std::vector<TArithmetic> ops = ArithmeticOperations();
      if (a.OptionInt < 0 || static_cast<std::size_t>(a.OptionInt) >= ops.size()) return S();
      return ArithmeticText(ops[static_cast<std::size_t>(a.OptionInt)], a.Param1, a.Param2,
                            a.Param3);
    },
}};

// Inserts `moved` into `rows` at `at`; returns how many rows went in.
std::size_t InsertRows(TActionRows& rows, std::size_t at, TActionRows moved) {
  const std::size_t count = moved.size();
  // `at` may equal rows.size(), which appends.
  rows.insert(rows.begin() + static_cast<std::ptrdiff_t>(at),
              std::make_move_iterator(moved.begin()), std::make_move_iterator(moved.end()));
  return count;
}

// Deep-copies rows [first, last) and re-bases their indents so rows[first] lands at `indent` while
// deeper rows keep their relative depth. Example: a block at indent 2 with a child at 3, copied to
// indent 0, becomes 0 and 1. Requires first < rows.size().
TActionRows CopyRows(const TActionRows& rows, std::size_t first, std::size_t last, int indent) {
  TActionRows copy;
  const int base = rows[first].Indent;
  for (std::size_t i = first; i < last; ++i) {
    TActionRow row;
    if (rows[i].Action) row.Action = std::make_unique<TKsAction>(*rows[i].Action);
    row.Pseudo = rows[i].Pseudo;
    row.Indent = indent + rows[i].Indent - base;
    copy.push_back(std::move(row));
  }
  return copy;
}

// Reads the list at `indent` from rows[pos] on into `list`.
void Rebuild(const TActionRows& rows, std::size_t& pos, int indent, TKsActions& list) {
  // Stops at the first row shallower than `indent`, which belongs to an enclosing list.
  while (pos < rows.size() && rows[pos].Indent >= indent) {
    const TActionRow& row = rows[pos];
    if (row.IsPseudo()) {
      if (row.Indent == indent) return;  // the next branch of the action above
      ++pos;  // a branch row deeper than any action: its rows join this list
      continue;
    }
    TKsAction& action = *list.Actions.emplace_back(std::make_unique<TKsAction>(*row.Action));
    ++pos;
    // branch counts the pseudo rows seen at indent + 1. Rows before the second one go to Actions1
    // and rows from the second one on go to Actions2. Example: If(0), Then(1), A(1), Else(1),
    // B(1). Then makes branch 1 and A goes into Actions1. The inner call returns at Else without
    // consuming it, this loop consumes it, branch becomes 2 and B goes into Actions2.
    int branch = 0;
    while (pos < rows.size() && rows[pos].Indent > indent) {
      if (rows[pos].IsPseudo() && rows[pos].Indent == indent + 1) {
        ++branch;
        ++pos;
      }
      Rebuild(rows, pos, indent + 1, branch >= 2 ? action.Actions2 : action.Actions1);
    }
  }
}

}  // namespace

// The first word heads the branch stored in Actions1 and the second the one in Actions2. A web
// message gets no branch rows unless keepMessageLists is set.
std::vector<S> PseudoRowsOf(TCommandType command, bool web, bool keepMessageLists) {
  switch (command) {
    case ctIfThenElse: return {u"Then", u"Else"};
    case ctLoop: return {u"Loop"};
    case ctMessage:
      if (web && !keepMessageLists) return {};
      return {u"Yes Button", u"No Button"};
    default: return {};
  }
}

// Example: "Then" gives "Then Actions".
S PseudoCaption(std::u16string_view word) { return S(word) + u" Actions"; }

// Each row's action copies only the command fields, not the branches. The branches appear as the
// rows that follow, which RebuildActions relies on to restore them.
void FlattenActions(const TKsActions& list, const TActionsScope& scope, int indent,
                    TActionRows& rows) {
  for (const auto& action : list.Actions) {
    TActionRow row;
    row.Action = std::make_unique<TKsAction>();
    TKsAction& copy = *row.Action;
    copy.Command = action->Command;
    copy.Param1 = action->Param1;
    copy.Param2 = action->Param2;
    copy.Param3 = action->Param3;
    copy.Param4 = action->Param4;
    copy.OptionBool = action->OptionBool;
    copy.OptionInt = action->OptionInt;
    row.Indent = indent;
    rows.push_back(std::move(row));
    // A web project's message shows no branches, but branches it holds stay in view: dropping
    // them unseen on OK would lose the user's actions.
    const bool keep = !action->Actions1.empty() || !action->Actions2.empty();
    const std::vector<S> words = PseudoRowsOf(action->Command, scope.Web, keep);
    for (std::size_t i = 0; i < words.size(); ++i) {
      // The pseudo row sits at the same indent as its branch's actions, so only IsPseudo tells the
      // two apart.
      rows.push_back(TActionRow{nullptr, indent + 1, words[i]});
      FlattenActions(i == 0 ? action->Actions1 : action->Actions2, scope, indent + 1, rows);
    }
  }
}

TActionRows FlattenActions(const TKsActions& list, const TActionsScope& scope) {
  TActionRows rows;
  FlattenActions(list, scope, 0, rows);
  return rows;
}

// Pseudo rows with no action above them are skipped. Each top-level run is read at the indent of
// its first row.
TKsActions RebuildActions(const TActionRows& rows) {
  TKsActions list;
  std::size_t pos = 0;
  while (pos < rows.size()) {
    if (rows[pos].IsPseudo()) {
      ++pos;
      continue;
    }
    Rebuild(rows, pos, rows[pos].Indent, list);
  }
  return list;
}

// Returns one past the last row deeper than rows[index]. A pseudo row's block is only itself,
// because its branch actions share its indent.
std::size_t BlockEnd(const TActionRows& rows, std::size_t index) {
  std::size_t end = index + 1;
  while (end < rows.size() && rows[end].Indent > rows[index].Indent) ++end;
  return end;
}

// Clears every field; OptionInt starts at 1.
void ResetAction(TKsAction& action, TCommandType command) {
  action = TKsAction{};
  action.Command = command;
  action.OptionInt = 1;
}

// The final range check depends on ctFileAndDir through ctArithmetic being contiguous in
// TCommandType. Every variable command therefore starts at operation 0.
void ApplyCommandDefaults(TKsAction& action, TCommandType command) {
  ResetAction(action, command);
  switch (command) {
    case ctDatabase: case ctDataSet: case ctIfThenElse: case ctSlideShow: case ctMediaPlayer:
      action.OptionInt = 0;
      break;
    case ctDataSetLocate: case ctDialog: case ctGoToForm:
      action.OptionBool = true;
      break;
    case ctMessage:
      action.Param1 = u"[Constant String]";
      break;
    case ctShellExecute:
      action.Param1 = u"[Constant String]";
      action.Param4 = u"open";
      break;
    default:
      break;
  }
  if (command >= ctFileAndDir && command <= ctArithmetic) action.OptionInt = 0;
}

TCommandType NewActionCommand(const TActionsScope& scope, const TAppDef& appDef) {
  if (scope.ProjectList) return ctShowFormModal;
  if (appDef.CDMenu) return ctOpenRunFile;
  return ctSetPropertyValue;
}

// Discards everything nested under the action, including its branch contents, and inserts fresh
// branch rows for the new command. It passes no keepMessageLists, so a web message gets none. A
// pseudo row is left unchanged.
void ChangeCommand(TActionRows& rows, std::size_t index, TCommandType command,
                   const TActionsScope& scope) {
  TActionRow& row = rows[index];
  if (!row.Action) return;
  rows.erase(rows.begin() + static_cast<std::ptrdiff_t>(index + 1),
             rows.begin() + static_cast<std::ptrdiff_t>(BlockEnd(rows, index)));
  ApplyCommandDefaults(*rows[index].Action, command);
  TActionRows pseudo;
  for (const S& word : PseudoRowsOf(command, scope.Web))
    pseudo.push_back(TActionRow{nullptr, rows[index].Indent + 1, word});
  InsertRows(rows, index + 1, std::move(pseudo));
}

// New actions get ResetAction, not ApplyCommandDefaults. With a pseudo row selected, the action
// becomes the first of that branch at the pseudo row's indent. With an action selected, it becomes
// the next sibling after that action's block. With no valid selection, it goes at the end. Returns
// the new action row's index.
std::size_t InsertAction(TActionRows& rows, std::optional<std::size_t> selected,
                         TCommandType command, const TActionsScope& scope) {
  TActionRows added;
  TActionRow row;
  row.Action = std::make_unique<TKsAction>();
  ResetAction(*row.Action, command);
  std::size_t at = rows.size();
  if (selected && *selected < rows.size()) {
    row.Indent = rows[*selected].Indent;
    at = rows[*selected].IsPseudo() ? *selected + 1 : BlockEnd(rows, *selected);
  }
  const int indent = row.Indent;
  added.push_back(std::move(row));
  for (const S& word : PseudoRowsOf(command, scope.Web))
    added.push_back(TActionRow{nullptr, indent + 1, word});
  InsertRows(rows, at, std::move(added));
  return at;
}

void DeleteBlock(TActionRows& rows, std::size_t index) {
  // A pseudo row cannot be deleted on its own; it goes only with its action's block.
  if (index >= rows.size() || rows[index].IsPseudo()) return;
  rows.erase(rows.begin() + static_cast<std::ptrdiff_t>(index),
             rows.begin() + static_cast<std::ptrdiff_t>(BlockEnd(rows, index)));
}

// Returns the index of the last row appended, which may be a nested or pseudo row rather than the
// first new action.
std::optional<std::size_t> AppendActions(TActionRows& rows, const TKsActions& actions,
                                         const TActionsScope& scope) {
  if (actions.empty()) return std::nullopt;
  FlattenActions(actions, scope, 0, rows);
  return rows.size() - 1;
}

// Only the sign of delta matters: the block swaps places with its adjacent sibling block. Returns
// the block's new first index, or nullopt when there is no sibling to swap with.
std::optional<std::size_t> MoveBlockUpDown(TActionRows& rows, std::size_t index, int delta) {
  if (index >= rows.size() || rows[index].IsPseudo()) return std::nullopt;
  const int indent = rows[index].Indent;
  const std::size_t end = BlockEnd(rows, index);
  if (delta < 0) {
    // The previous sibling: the nearest row above at the same indent, with nothing shallower
    // between.
    std::size_t prev = index;
    // Reaching a shallower row first means the block is the first in its list.
    while (prev > 0) {
      --prev;
      if (rows[prev].Indent < indent) return std::nullopt;
      if (rows[prev].Indent == indent) break;
    }
    // A pseudo row above at the same indent heads the current branch, so the block stays inside
    // its branch.
    if (prev == index || rows[prev].Indent != indent || rows[prev].IsPseudo())
      return std::nullopt;
    std::rotate(rows.begin() + static_cast<std::ptrdiff_t>(prev),
                rows.begin() + static_cast<std::ptrdiff_t>(index),
                rows.begin() + static_cast<std::ptrdiff_t>(end));
    return prev;
  }
  // A pseudo row here starts the next branch, and a shallower row ends the list, so there is no
  // next sibling.
  if (end >= rows.size() || rows[end].Indent != indent || rows[end].IsPseudo())
    return std::nullopt;
  const std::size_t nextEnd = BlockEnd(rows, end);
  std::rotate(rows.begin() + static_cast<std::ptrdiff_t>(index),
              rows.begin() + static_cast<std::ptrdiff_t>(end),
              rows.begin() + static_cast<std::ptrdiff_t>(nextEnd));
  // Example: our block is 3 to 4 (end 5) and the next is 5 to 7 (nextEnd 8). After the rotation
  // the next block fills 3 to 5 and ours starts at 3 + 3 = 6.
  return index + (nextEnd - end);
}

// Dropping on a pseudo row puts the block first in that branch. Dropping on a row above, or
// copying, puts it before the target. Moving onto a row below puts it after the target's whole
// block. In every case it takes the target's indent.
std::optional<std::size_t> DropBlock(TActionRows& rows, std::size_t source, std::size_t target,
                                     bool copy) {
  if (source >= rows.size() || target >= rows.size() || rows[source].IsPseudo())
    return std::nullopt;
  const std::size_t end = BlockEnd(rows, source);
  if (target >= source && target < end) return std::nullopt;  // onto itself or inside itself
  std::size_t at;
  int indent;
  if (rows[target].IsPseudo()) {
    at = target + 1;
    indent = rows[target].Indent;
  } else if (target < source || copy) {
    at = target;
    indent = rows[target].Indent;
  } else {
    at = BlockEnd(rows, target);
    indent = rows[target].Indent;
  }
  // Copied before erasing, so the source rows are still intact.
  TActionRows moved = CopyRows(rows, source, end, indent);
  if (copy) {
    InsertRows(rows, at, std::move(moved));
    return at;
  }
  rows.erase(rows.begin() + static_cast<std::ptrdiff_t>(source),
             rows.begin() + static_cast<std::ptrdiff_t>(end));
  // Erasing the source shifts later rows up. Example: source 2, end 4, at 7 gives at 5.
  if (at > source) at -= end - source;
  InsertRows(rows, at, std::move(moved));
  return at;
}

TKsActions BlockActions(const TActionRows& rows, std::size_t index) {
  if (index >= rows.size() || rows[index].IsPseudo()) return {};
  // Re-bases the block to indent 0 so it rebuilds as a one-action list with its branches.
  return RebuildActions(CopyRows(rows, index, BlockEnd(rows, index), 0));
}

S SettingsText(const TKsAction& action) {
  // A command outside the table gives an empty text.
  if (static_cast<int>(action.Command) >= kCommandTypeCount) return {};
  return kSettings[action.Command](action);
}

S RowSettingsText(const TActionRow& row) {
  // Two spaces per indent level, with negative indents treated as 0; indent 2 gives four spaces.
  return S(static_cast<std::size_t>(std::max(row.Indent, 0)) * 2, u' ') +
         (row.Action ? SettingsText(*row.Action) : row.Pseudo);
}

S RowCaption(const TActionRow& row) {
  return row.Action ? Name(row.Action->Command) : PseudoCaption(row.Pseudo);
}

// The positions are the OptionInt values, and OperationParams assumes this order. Arithmetic names
// are bracketed, for example "[X.String = Y.String + Z.String]".
std::vector<S> OperationNames(TCommandType command) {
  switch (command) {
    case ctFileAndDir:
      return {u"GetSpecialFolder",    u"CreateDir",           u"DirExists",
              u"FileExists",          u"GetFolderNames",      u"GetFileNames",
              u"RemoveDir",           u"DeleteFile",          u"Copy",
              u"IniFileReadString",   u"IniFileReadInteger",  u"IniFileReadFloat",
              u"IniFileReadBoolean",  u"IniFileReadColor",    u"IniFileReadDateTime",
              u"IniFileWriteString",  u"IniFileWriteInteger", u"IniFileWriteFloat",
              u"IniFileWriteBoolean", u"IniFileWriteColor",   u"IniFileWriteDateTime"};
    case ctString:
      return {u"Part", u"Delete", u"Length", u"LowerCase", u"UpperCase", u"Pos", u"Replace",
              u"Trim"};
    case ctColor: return {u"GetRed", u"GetGreen", u"GetBlue", u"SetRed", u"SetGreen", u"SetBlue"};
    case ctDateTime:
      return {u"Now",       u"FormatDateTime", u"GetYear",   u"GetMonth",       u"GetDay",
              u"GetHour",   u"GetMinute",      u"GetSecond", u"GetMillisecond", u"SetYear",
              u"SetMonth",  u"SetDay",         u"SetHour",   u"SetMinute",      u"SetSecond",
              u"SetMillisecond"};
    case ctRegistry:
      return {u"ReadString",  u"ReadInteger",   u"ReadFloat",    u"ReadBoolean", u"ReadColor",
              u"ReadDateTime", u"WriteString",  u"WriteInteger", u"WriteFloat",  u"WriteBoolean",
              u"WriteColor",  u"WriteDateTime", u"CreateKey",    u"DeleteKey",   u"DeleteValue",
              u"KeyExists",   u"ValueExists"};
    case ctShell:
      return {u"ShellExecute", u"FindExecutable", u"FindWindow", u"SetForegroundWindow"};
    case ctApplication:
      return {u"GetApplicationDirectory", u"GetParamCount", u"GetParamStr", u"Minimize",
              u"Restore"};
    case ctArithmetic: {
      std::vector<S> names;
      for (const TArithmetic& op : ArithmeticOperations())
        names.push_back(u"[" + ArithmeticText(op, u"X", u"Y", u"Z") + u"]");
      return names;
    }
    default:
      return {};
  }
}

TCommandIcon CommandIcon(TCommandType command) {
  using I = TCommandIcon;
  switch (command) {
    case ctDatabase: case ctDataSet: case ctDataSetLocate: case ctExecuteSQL: return I::Database;
    case ctDBGridNextPage: case ctDBGridPriorPage: return I::GridPaging;
    case ctPreviewPreport: case ctPrintReport: case ctPrinterSetup: return I::Report;
    case ctExit: case ctShellExecute: case ctOpenRunFile: case ctVisitWebsite: case ctSendEmail:
    case ctPrintDocument: case ctBrowse: case ctLoadChildObjects:
      return I::Run;
    case ctMessage: return I::Message;
    case ctSetPropertyValue: return I::SetValue;
    case ctIfThenElse: return I::Branch;
    case ctLoop: return I::Loop;
    case ctLoadFromFile: case ctSaveToFile: return I::LoadSave;
    case ctDialog: return I::Dialog;
    case ctDoCustomActions: return I::CustomActions;
    case ctSetFocus: return I::Focus;
    case ctPlaySound: case ctStopSound: case ctPlayBackMusic: case ctStopBackMusic: return I::Sound;
    case ctSlideShow: return I::SlideShow;
    case ctMediaPlayer: return I::MediaPlayer;
    case ctFileAndDir: case ctString: case ctColor: case ctDateTime: case ctRegistry: case ctShell:
    case ctApplication: case ctArithmetic:
      return I::Variable;
    default: return I::Default;
  }
}

// A project list offers only the two form-showing commands. A web scope offers a fixed subset.
// Otherwise the app definition's flags add command groups, and the returned order is the order in
// which they are listed.
std::vector<TCommandType> OfferedCommands(const TActionsScope& scope, const TAppDef& appDef) {
  if (scope.ProjectList) return {ctShowFormModal, ctShowForm};
  std::vector<TCommandType> c;
  auto add = [&](std::initializer_list<TCommandType> commands) {
    c.insert(c.end(), commands.begin(), commands.end());
  };
  if (scope.Web) {
    add({ctSetPropertyValue, ctIfThenElse, ctLoop, ctDoCustomActions, ctSetFocus});
    if (appDef.VariableActions) add({ctString, ctColor, ctDateTime, ctArithmetic});
    add({ctMessage, ctExit});
    if (appDef.DBAndRep)
      add({ctDataSet, ctExecuteSQL, ctDataSetLocate, ctDBGridNextPage, ctDBGridPriorPage});
    add({ctShowFormModal, ctCloseForm, ctVisitWebsite});
    return c;
  }
  if (appDef.CDMenu || appDef.AppType == adtFalcon)
    add({ctOpenRunFile, ctVisitWebsite, ctSendEmail, ctPrintDocument, ctBrowse,
         ctLoadChildObjects, ctPlaySound, ctStopSound, ctPlayBackMusic, ctStopBackMusic});
  add({ctSetPropertyValue, ctIfThenElse, ctLoop, ctDoCustomActions, ctSetFocus, ctLoadFromFile,
       ctSaveToFile});
  if (appDef.VariableActions)
    add({ctFileAndDir, ctRegistry, ctShell, ctApplication, ctString, ctColor, ctDateTime,
         ctArithmetic});
  add({ctDialog, ctMessage, ctShellExecute, ctExit});
  if (appDef.FadeAndWrapperObjects) add({ctSlideShow, ctMediaPlayer});
  if (appDef.DBAndRep)
    add({ctDataSet, ctExecuteSQL, ctDataSetLocate, ctDatabase, ctPreviewPreport, ctPrintReport,
         ctPrinterSetup});
  add({ctShowFormModal, ctShowForm, ctGoToForm, ctCloseForm});
  return c;
}

}  // namespace ks
