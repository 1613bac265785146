#pragma once
// The action editor's model: an action tree flattened into rows with indents. Every action is a
// row of its own holding a copy of the action without its nested lists; a nested list opens with
// a pseudo row ("Then Actions", "Else Actions", "Loop Actions", "Yes Button Actions", "No Button
// Actions") one level deeper than its action. Committing rebuilds the tree from the indents.
// Also here: the "Settings" text of every command and the commands offered by context.
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/model/Actions.h"
#include "core/model/AppDef.h"

namespace ks {

struct TActionRow {
  std::unique_ptr<TKsAction> Action;  // null for a pseudo row; nested lists always empty
  int Indent = 0;
  std::u16string Pseudo;  // "Then", "Else", "Loop", "Yes Button", "No Button"

  bool IsPseudo() const { return !Action; }
};
using TActionRows = std::vector<TActionRow>;

// Where the edited list belongs; decides the commands offered and the rows of a message.
struct TActionsScope {
  bool ProjectList = false;  // the project's start or exit list
  bool Web = false;          // the project is a web application
  bool operator==(const TActionsScope&) const = default;
};

// The pseudo rows that follow an action of `command` ("Then", "Else" for IfThenElse). A message
// of a web project has none; `keepMessageLists` asks for them all the same (it holds actions
// that must stay reachable).
std::vector<std::u16string> PseudoRowsOf(TCommandType command, bool web,
                                         bool keepMessageLists = false);
// The caption of a pseudo row: "Then" gives "Then Actions".
std::u16string PseudoCaption(std::u16string_view word);

// The rows of `list`, nested lists included, starting at `indent`.
void FlattenActions(const TKsActions& list, const TActionsScope& scope, int indent,
                    TActionRows& rows);
TActionRows FlattenActions(const TKsActions& list, const TActionsScope& scope);
// The tree the rows describe (rows at one indent are one list; the rows after an action with a
// greater indent its nested lists, the second one opening with its second pseudo row).
TKsActions RebuildActions(const TActionRows& rows);

// The block of row `index`: the row and every following row with a greater indent. Returns the
// index one past the block.
std::size_t BlockEnd(const TActionRows& rows, std::size_t index);

// A new action as Add and Paste make it: parameters empty, OptionBool false, OptionInt 1.
void ResetAction(TKsAction& action, TCommandType command);
// ResetAction and then the command's own defaults (the editor's command change).
void ApplyCommandDefaults(TKsAction& action, TCommandType command);
// The command a new action gets.
TCommandType NewActionCommand(const TActionsScope& scope, const TAppDef& appDef);

// Changes the command of action row `index`: its nested block is deleted, the action reset with
// the command's defaults and the new command's pseudo rows added below it.
void ChangeCommand(TActionRows& rows, std::size_t index, TCommandType command,
                   const TActionsScope& scope);
// Inserts a new action after the block of `selected` at its indent (first in the branch of a
// pseudo row), or at the end when nothing is selected; returns its row.
std::size_t InsertAction(TActionRows& rows, std::optional<std::size_t> selected,
                         TCommandType command, const TActionsScope& scope);
// Deletes the block of action row `index`.
void DeleteBlock(TActionRows& rows, std::size_t index);
// Appends the rows of `actions` at the top level; the last row's index, or nothing when empty.
std::optional<std::size_t> AppendActions(TActionRows& rows, const TKsActions& actions,
                                         const TActionsScope& scope);
// Moves the block of row `index` one place up or down among its siblings; the row's new index,
// or nothing when it cannot move.
std::optional<std::size_t> MoveBlockUpDown(TActionRows& rows, std::size_t index, int delta);
// Drags the block of action row `source` onto row `target` (copies it with `copy`): onto an
// action row above the source (or when copying) before that row, onto one below after its block,
// onto a pseudo row right after it. A block never lands on itself or inside itself. The moved
// (or copied) action row's index, or nothing when nothing moved.
std::optional<std::size_t> DropBlock(TActionRows& rows, std::size_t source, std::size_t target,
                                     bool copy);
// The actions of the block of action row `index`, nested lists included.
TKsActions BlockActions(const TActionRows& rows, std::size_t index);

// The "Settings" text of an action (without indent).
std::u16string SettingsText(const TKsAction& action);
// The text of a row: two blanks per indent level, then the settings or the pseudo word.
std::u16string RowSettingsText(const TActionRow& row);
// The caption of a row: the command's name or the pseudo row's caption.
std::u16string RowCaption(const TActionRow& row);

// The operation names of a command with sub-operations, by OptionInt ("GetRed" ...), and the
// picker texts of the 21 arithmetic operations ("[X.String = Y.String + Z.String]").
std::vector<std::u16string> OperationNames(TCommandType command);

// The icon group of a command: the database commands, grid paging, reports, running and
// opening, ShowMessage, SetPropertyValue, IfThenElse, Loop, load and save, Dialog,
// DoCustomActions, SetFocus, sounds, SlideShow, MediaPlayer, the variable commands; the rest 0.
enum class TCommandIcon : std::uint8_t {
  Default, Database, GridPaging, Report, Run, Message, SetValue, Branch, Loop, LoadSave, Dialog,
  CustomActions, Focus, Sound, SlideShow, MediaPlayer, Variable
};
TCommandIcon CommandIcon(TCommandType command);

// The commands the picker offers, in order.
std::vector<TCommandType> OfferedCommands(const TActionsScope& scope, const TAppDef& appDef);

}  // namespace ks
