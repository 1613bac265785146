#pragma once
// The designer's undo history: a bounded list of snapshots of the project, one per change. A
// snapshot holds the project's settings block and, per form, its name and its exact form block
// (or, for a form unchanged since the file was read or saved, where its block lies in that file).
// Blocks that a change did not touch are shared with the snapshot before, so a step costs about
// the size of what it changed. What an undo restores is what a save would have written then.
#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace ks {

using TBlock = std::shared_ptr<const std::vector<std::uint8_t>>;

struct TFormSnapshot {
  std::u16string Name;
  TBlock Block;  // null: the block is the project file's `Length` bytes at `Position`
  std::int32_t Position = 0;
  std::int32_t Length = 0;

  bool SameContent(const TFormSnapshot& other) const;
};

struct TProjectSnapshot {
  TBlock Settings;  // the project body without forms
  std::vector<TFormSnapshot> Forms;
  int Edited = -1;  // the form on the surface when the snapshot was taken

  // Same settings and the same forms in the same order (where the surface was does not count).
  bool SameContent(const TProjectSnapshot& other) const;
  // Bytes held here that `previous` does not share.
  std::size_t OwnBytes(const TProjectSnapshot* previous) const;
};

// Shares, in `now`, the blocks equal to blocks of `previous` (the same form first, then any).
void ShareBlocks(TProjectSnapshot& now, const TProjectSnapshot& previous);

class TUndoHistory {
 public:
  // At least `maxSteps` undo steps are kept unless they together hold more than `maxBytes`.
  explicit TUndoHistory(std::size_t maxSteps = 200, std::size_t maxBytes = 64u << 20);

  // Starts again from `start`, which is the state of the file on disk when `saved`.
  void Reset(TProjectSnapshot start, bool saved);
  bool Empty() const { return states_.empty(); }
  // Adds `now` after the current state, dropping the states that Redo would have returned to,
  // when it differs from the current state. True when added.
  bool Record(TProjectSnapshot now);
  // Replaces the current state by `now` (where the surface is, or the file positions after a
  // save) without a new step.
  void ReplaceCurrent(TProjectSnapshot now);
  // The current state is now the file on disk.
  void MarkSaved(TProjectSnapshot savedNow);

  bool CanUndo() const { return !states_.empty() && current_ > 0; }
  bool CanRedo() const { return current_ + 1 < states_.size(); }
  // Moves one step back (forward); the state to restore, or null when there is none.
  const TProjectSnapshot* Undo();
  const TProjectSnapshot* Redo();

  const TProjectSnapshot& Current() const { return states_[current_]; }
  // The state the file on disk holds, while it is still in the history.
  const TProjectSnapshot* Saved() const;
  bool AtSaved() const { return saved_ && *saved_ == current_; }
  std::size_t Steps() const { return states_.size(); }
  std::size_t HeldBytes() const { return bytes_; }

  // Gives every block that lies in the project file (null Block) its bytes, read by `read`
  // (position, length); the file is about to be replaced. Blocks at the same place are read once.
  void LoadFileBlocks(const std::function<TBlock(std::int32_t, std::int32_t)>& read);

 private:
  void Trim();
  void Recount();

  std::size_t maxSteps_, maxBytes_;
  std::deque<TProjectSnapshot> states_;
  std::size_t current_ = 0;
  std::optional<std::size_t> saved_;
  std::size_t bytes_ = 0;
};

}  // namespace ks
