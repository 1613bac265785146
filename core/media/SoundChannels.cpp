/*
 * Keeps a player and two flags per channel. Play closes the old file, makes the player on first
 * need and records whether the new play started. KeepLooping restarts finished repeating channels,
 * while Stop and MediaFailed clear the flags the keeper checks. Every media-layer call runs
 * through Guarded, so anything thrown becomes false.
 */
#include "core/media/SoundChannels.h"

#include <filesystem>
#include <system_error>
#include <utility>

#include "core/text/Utf.h"

namespace ks {
namespace {

bool FileExists(std::u16string_view file) {
  // An empty name is refused before the filesystem is asked. The error code overload keeps the
  // check from throwing.
  if (file.empty()) return false;
  std::error_code ec;
  return std::filesystem::is_regular_file(std::filesystem::path(ToUtf8(file)), ec);
}

// Runs a call into the media layer; whatever it throws counts as a refusal.
template <class Call>
bool Guarded(Call&& call) {
  try {
    return call();
  } catch (...) {
    return false;
  }
}

}  // namespace

TSoundChannels::TSoundChannels(TPlayerMaker makePlayer) : makePlayer_(std::move(makePlayer)) {}

TSoundChannels::~TSoundChannels() = default;

void TSoundChannels::Play(int channel, std::u16string_view file, bool loop) {
  if (!Valid(channel)) return;
  TChannel& c = channels_[static_cast<std::size_t>(channel)];
  // PlayOK is cleared first so that every early return, whether for a missing file or a failed
  // player, leaves the channel silent and skipped by the keeper.
  c.PlayOK = false;
  if (c.Player) Guarded([&] { c.Player->Close(); return true; });
  if (!FileExists(file)) return;
  if (!c.Player && !Guarded([&] { return static_cast<bool>(c.Player = makePlayer_(channel)); }))
    return;
  const std::u16string name(file);
  c.PlayOK = Guarded([&] { return c.Player->Play(name); });
  // When play fails, Loop keeps its old value, but the keeper still skips the channel because
  // PlayOK is false.
  if (c.PlayOK) c.Loop = loop;
}

void TSoundChannels::Stop(int channel) {
  if (!Valid(channel)) return;
  TChannel& c = channels_[static_cast<std::size_t>(channel)];
  c.Loop = false;
  if (c.Player) Guarded([&] { c.Player->Close(); return true; });
}

void TSoundChannels::KeepLooping() {
  for (TChannel& c : channels_) {
    if (!c.Loop || !c.PlayOK || !c.Player) continue;
    if (!Guarded([&] { return c.Player->Stopped(); })) continue;
    c.PlayOK = Guarded([&] { return c.Player->Replay(); });
  }
}

void TSoundChannels::MediaFailed(int channel) {
  if (Valid(channel)) channels_[static_cast<std::size_t>(channel)].PlayOK = false;
}

bool TSoundChannels::PlayOK(int channel) const {
  return Valid(channel) && channels_[static_cast<std::size_t>(channel)].PlayOK;
}

bool TSoundChannels::Loops(int channel) const {
  return Valid(channel) && channels_[static_cast<std::size_t>(channel)].Loop;
}

bool TSoundChannels::NeedsKeeper() const {
  for (const TChannel& c : channels_)
    if (c.Loop && c.PlayOK) return true;
  return false;
}

ISoundPlayer* TSoundChannels::Player(int channel) const {
  return Valid(channel) ? channels_[static_cast<std::size_t>(channel)].Player.get() : nullptr;
}

}  // namespace ks
