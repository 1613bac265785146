/*
 * Keeps a linear undo list of project snapshots in a deque, with an index of the current state and
 * an optional index of the state on disk. Record skips a snapshot whose content equals the current
 * one, shares unchanged blocks with it, drops the redo tail, appends, then recounts and trims.
 * Recount sums each snapshot's OwnBytes against its predecessor, so a block shared by neighbours
 * counts once. Trim pops the oldest states while over a limit, shifting both indices down.
 * LoadFileBlocks gives every file-located form its bytes before the file is replaced.
 */
#include "designer/UndoHistory.h"

#include <algorithm>
#include <map>
#include <utility>

namespace ks {
namespace {

// Pointer identity first, so shared blocks and two nulls match without comparing bytes; otherwise
// both must be non-null with equal contents.
bool SameBlock(const TBlock& a, const TBlock& b) {
  if (a == b) return true;
  return a && b && *a == *b;
}

}  // namespace

bool TFormSnapshot::SameContent(const TFormSnapshot& other) const {
  if (Name != other.Name) return false;
  // A form without a block equals only another unread form at the same file place; a loaded block
  // never equals a file place, even with the same bytes.
  if (!Block || !other.Block)
    return !Block && !other.Block && Position == other.Position && Length == other.Length;
  return SameBlock(Block, other.Block);
}

bool TProjectSnapshot::SameContent(const TProjectSnapshot& other) const {
  // Forms are compared by index, so reordering the same forms counts as a change.
  if (!SameBlock(Settings, other.Settings) || Forms.size() != other.Forms.size()) return false;
  for (std::size_t i = 0; i < Forms.size(); ++i)
    if (!Forms[i].SameContent(other.Forms[i])) return false;
  return true;
}

std::size_t TProjectSnapshot::OwnBytes(const TProjectSnapshot* previous) const {
  // Only pointer identity counts here, with the previous settings or any of its form blocks;
  // ShareBlocks must already have made equal blocks identical.
  const auto shared = [&](const TBlock& block) {
    if (!previous) return false;
    if (previous->Settings == block) return true;
    for (const TFormSnapshot& f : previous->Forms)
      if (f.Block == block) return true;
    return false;
  };
  // Example: settings shared, two forms, one with 300 unshared bytes: sizeof(TProjectSnapshot) + 2
  // * sizeof(TFormSnapshot) + 300.
  std::size_t bytes = sizeof(TProjectSnapshot) + Forms.size() * sizeof(TFormSnapshot);
  if (Settings && !shared(Settings)) bytes += Settings->size();
  for (const TFormSnapshot& f : Forms)
    if (f.Block && !shared(f.Block)) bytes += f.Block->size();
  return bytes;
}

void ShareBlocks(TProjectSnapshot& now, const TProjectSnapshot& previous) {
  if (SameBlock(now.Settings, previous.Settings)) now.Settings = previous.Settings;
  for (std::size_t i = 0; i < now.Forms.size(); ++i) {
    TBlock& block = now.Forms[i].Block;
    if (!block) continue;
    // The same index is tried first; the scan of all forms then catches a form that moved or was
    // renamed.
    if (i < previous.Forms.size() && SameBlock(block, previous.Forms[i].Block)) {
      block = previous.Forms[i].Block;
      continue;
    }
    for (const TFormSnapshot& f : previous.Forms)
      if (SameBlock(block, f.Block)) {
        block = f.Block;
        break;
      }
  }
}

// maxSteps is raised to 2 when smaller; maxBytes is used as given, so zero makes Trim drop every
// state before the current one.
TUndoHistory::TUndoHistory(std::size_t maxSteps, std::size_t maxBytes)
    : maxSteps_(std::max<std::size_t>(maxSteps, 2)), maxBytes_(maxBytes) {}

void TUndoHistory::Reset(TProjectSnapshot start, bool saved) {
  states_.clear();
  states_.push_back(std::move(start));
  current_ = 0;
  saved_ = saved ? std::optional<std::size_t>(0) : std::nullopt;
  Recount();
}

bool TUndoHistory::Record(TProjectSnapshot now) {
  if (states_.empty()) {
    Reset(std::move(now), false);
    return true;
  }
  // Only the edited form differs: Edited is updated in place and no step is added.
  if (now.SameContent(Current())) {
    states_[current_].Edited = now.Edited;
    return false;
  }
  ShareBlocks(now, Current());
  states_.erase(states_.begin() + static_cast<std::ptrdiff_t>(current_) + 1, states_.end());
  // A saved state in the dropped redo tail can no longer be reached, so Saved becomes null and
  // AtSaved false.
  if (saved_ && *saved_ > current_) saved_.reset();
  states_.push_back(std::move(now));
  current_ = states_.size() - 1;
  Recount();
  // Trim relies on the bytes_ that Recount just set.
  Trim();
  return true;
}

void TUndoHistory::ReplaceCurrent(TProjectSnapshot now) {
  if (states_.empty()) {
    Reset(std::move(now), false);
    return;
  }
  // saved_ is left as it is.
  ShareBlocks(now, Current());
  states_[current_] = std::move(now);
  Recount();
}

void TUndoHistory::MarkSaved(TProjectSnapshot savedNow) {
  ReplaceCurrent(std::move(savedNow));
  // Replacing first matters: on an empty history ReplaceCurrent resets with no saved state, and
  // only then is index 0 marked.
  saved_ = current_;
}

const TProjectSnapshot* TUndoHistory::Undo() {
  if (!CanUndo()) return nullptr;
  return &states_[--current_];
}

const TProjectSnapshot* TUndoHistory::Redo() {
  if (!CanRedo()) return nullptr;
  return &states_[++current_];
}

const TProjectSnapshot* TUndoHistory::Saved() const {
  return saved_ ? &states_[*saved_] : nullptr;
}

void TUndoHistory::LoadFileBlocks(const std::function<TBlock(std::int32_t, std::int32_t)>& read) {
  // Keyed by (position, length), so states naming the same file place get one shared block and
  // read runs once per place.
  std::map<std::pair<std::int32_t, std::int32_t>, TBlock> loaded;
  for (TProjectSnapshot& state : states_)
    for (TFormSnapshot& form : state.Forms) {
      if (form.Block) continue;
      TBlock& block = loaded[{form.Position, form.Length}];
      // A null result leaves the form unread, and the place is read again at its next occurrence.
      if (!block) block = read(form.Position, form.Length);
      form.Block = block;
    }
  Recount();
}

void TUndoHistory::Trim() {
  // The oldest steps go first; the current state always stays.
  while (current_ > 0 && (states_.size() > maxSteps_ + 1 || bytes_ > maxBytes_)) {
    states_.pop_front();
    --current_;
    // The saved index follows the shift; a saved state at index 0 was just dropped, so saved_ is
    // cleared.
    if (saved_) saved_ = *saved_ == 0 ? std::nullopt : std::optional<std::size_t>(*saved_ - 1);
    // A full recount, because the new first state has no predecessor and its blocks now count in
    // full.
    Recount();
  }
}

void TUndoHistory::Recount() {
  bytes_ = 0;
  for (std::size_t i = 0; i < states_.size(); ++i)
    bytes_ += states_[i].OwnBytes(i > 0 ? &states_[i - 1] : nullptr);
}

}  // namespace ks
