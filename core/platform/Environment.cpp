/*
 * Resolves XDG base and user folders through an environment abstraction. TEnvironment supplies
 * variables and a home folder, TSystemEnvironment reads the process environment and falls back to
 * the account database for home, and TFixedEnvironment serves variables from a map. A resolved
 * path must be absolute and loses its trailing slashes, and a relative or empty variable counts as
 * unset. XdgUserDir first parses user-dirs.dirs under the configuration home, then falls back to a
 * default folder name below home.
 */
#include "core/platform/Environment.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <vector>

#include "core/platform/FileIo.h"

namespace ks {

namespace {

// A user-dirs file is a handful of lines; anything larger is not one.
constexpr std::size_t kMaxUserDirsBytes = 64 * 1024;

bool IsAbsolute(std::string_view path) { return !path.empty() && path.front() == '/'; }

// A lone "/" is kept so the root never becomes empty; "/a//" becomes "/a".
std::string WithoutTrailingSeparators(std::string path) {
  while (path.size() > 1 && path.back() == '/') path.pop_back();
  return path;
}

std::string_view TrimBlanks(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t' || s.front() == '\r')) {
    s.remove_prefix(1);
  }
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r')) {
    s.remove_suffix(1);
  }
  return s;
}

// An absolute path from a variable, or empty when it is unset, empty or relative.
std::string AbsoluteVariable(const TEnvironment& env, std::string_view name) {
  const auto value = env.Get(name);
  if (!value || !IsAbsolute(*value)) return {};
  return WithoutTrailingSeparators(*value);
}

std::string XdgHome(const TEnvironment& env, std::string_view variable,
                    std::string_view belowHome) {
  // The variable wins only when absolute: XDG_CONFIG_HOME=rel falls back to home plus ".config".
  std::string path = AbsoluteVariable(env, variable);
  if (!path.empty()) return path;
  return PathBelow(env.HomeFolder(), belowHome);
}

class TSystemEnvironment final : public TEnvironment {
 public:
  std::optional<std::string> Get(std::string_view name) const override {
    const char* value = std::getenv(std::string(name).c_str());
    if (value == nullptr) return std::nullopt;
    return std::string(value);
  }

  std::string HomeFolder() const override {
    std::string home = TEnvironment::HomeFolder();
    if (!home.empty()) return home;
    // No usable $HOME: ask the account database.
    long size = ::sysconf(_SC_GETPW_R_SIZE_MAX);
    // sysconf gives -1 when there is no fixed limit, so 16384 bytes is used then.
    std::vector<char> buffer(size > 0 ? static_cast<std::size_t>(size) : 16384);
    struct passwd entry {};
    struct passwd* found = nullptr;
    // getpwuid_r returns 0 with found left null when the user has no entry, so both are checked,
    // and a null or relative pw_dir is rejected.
    if (::getpwuid_r(::getuid(), &entry, buffer.data(), buffer.size(), &found) == 0 && found &&
        IsAbsolute(found->pw_dir ? found->pw_dir : "")) {
      return WithoutTrailingSeparators(found->pw_dir);
    }
    return {};
  }
};

// The value of a shell-style assignment: a double-quoted string with backslash escapes, or the
// bare rest of the line.
std::string UnquoteValue(std::string_view value) {
  if (value.empty() || value.front() != '"') return std::string(value);
  std::string out;
  for (std::size_t i = 1; i < value.size(); ++i) {
    const char c = value[i];
    // An unclosed quote runs to the end of the value.
    if (c == '"') break;
    // A backslash as the last character is kept as is; otherwise the next character is taken
    // literally, so "a\"b" gives a"b.
    if (c == '\\' && i + 1 < value.size()) {
      out += value[++i];
    } else {
      out += c;
    }
  }
  return out;
}

// The value of the XDG_<name>_DIR line of a user-dirs file with "$HOME" expanded, or nullopt
// when there is no valid line. A value must be "$HOME" followed by a path, or an absolute path.
std::optional<std::string> ParseUserDirsLine(std::string_view fileText, std::string_view name,
                                             std::string_view home) {
  const std::string variable = "XDG_" + std::string(name) + "_DIR";
  std::optional<std::string> result;
  while (!fileText.empty()) {
    const std::size_t end = fileText.find('\n');
    std::string_view line = TrimBlanks(fileText.substr(0, end));
    // The remaining text is advanced before any continue, so no line is read twice.
    fileText.remove_prefix(end == std::string_view::npos ? fileText.size() : end + 1);
    if (line.substr(0, variable.size()) != variable) continue;
    line = TrimBlanks(line.substr(variable.size()));
    // This '=' test is what rejects longer names that share the prefix, such as
    // "XDG_DESKTOP_DIRX=...".
    if (line.empty() || line.front() != '=') continue;
    const std::string value = UnquoteValue(TrimBlanks(line.substr(1)));
    std::string path;
    for (const std::string_view prefix : {"$HOME", "${HOME}"}) {
      if (value.compare(0, prefix.size(), prefix) == 0 &&
          (value.size() == prefix.size() || value[prefix.size()] == '/')) {
        // With no home a $HOME value cannot be expanded, and since "$HOME..." is not absolute the
        // line is skipped.
        if (home.empty()) break;
        const std::string rest = value.substr(prefix.size());
        // With home "/" the rest is used alone to avoid a double slash: "$HOME/Music" gives
        // "/Music", and a bare "$HOME" gives "/".
        path = home == "/" && !rest.empty() ? rest : std::string(home) + rest;
        break;
      }
    }
    // A value such as "$HOMEX/a" fails the prefix test and, not being absolute, is skipped.
    if (path.empty() && IsAbsolute(value)) path = value;
    // Like the shell that reads this file, the last valid assignment wins.
    if (!path.empty()) result = WithoutTrailingSeparators(path);
  }
  return result;
}

}  // namespace

std::string TEnvironment::HomeFolder() const {
  const auto home = Get("HOME");
  // A relative HOME gives empty here; TSystemEnvironment then asks the account database.
  if (!home || !IsAbsolute(*home)) return {};
  return WithoutTrailingSeparators(*home);
}

const TEnvironment& TEnvironment::System() {
  // A function-local static gives one shared instance, built on first use.
  static const TSystemEnvironment system;
  return system;
}

TFixedEnvironment::TFixedEnvironment(
    std::initializer_list<std::pair<const std::string, std::string>> variables)
    : variables_(variables.begin(), variables.end()) {}

void TFixedEnvironment::Set(std::string name, std::string value) {
  variables_[std::move(name)] = std::move(value);
}

void TFixedEnvironment::Unset(std::string_view name) {
  const auto it = variables_.find(name);
  if (it != variables_.end()) variables_.erase(it);
}

std::optional<std::string> TFixedEnvironment::Get(std::string_view name) const {
  const auto it = variables_.find(name);
  if (it == variables_.end()) return std::nullopt;
  return it->second;
}

std::string XdgConfigHome(const TEnvironment& env) {
  return XdgHome(env, "XDG_CONFIG_HOME", ".config");
}

std::string XdgDataHome(const TEnvironment& env) {
  return XdgHome(env, "XDG_DATA_HOME", ".local/share");
}

std::string XdgCacheHome(const TEnvironment& env) {
  return XdgHome(env, "XDG_CACHE_HOME", ".cache");
}

std::string XdgFirstDataDir(const TEnvironment& env) {
  // The first absolute entry wins and empty or relative entries are skipped: ":rel:/opt/share/"
  // gives "/opt/share".
  if (const auto dirs = env.Get("XDG_DATA_DIRS")) {
    std::string_view rest = *dirs;
    while (!rest.empty()) {
      const std::size_t colon = rest.find(':');
      const std::string_view entry = rest.substr(0, colon);
      if (IsAbsolute(entry)) return WithoutTrailingSeparators(std::string(entry));
      if (colon == std::string_view::npos) break;
      rest.remove_prefix(colon + 1);
    }
  }
  return "/usr/local/share";
}

std::string XdgUserDir(const TEnvironment& env, std::string_view name) {
  static constexpr std::pair<std::string_view, std::string_view> kDefaults[] = {
      {"DESKTOP", "Desktop"},     {"DOCUMENTS", "Documents"}, {"DOWNLOAD", "Downloads"},
      {"MUSIC", "Music"},         {"PICTURES", "Pictures"},   {"PUBLICSHARE", "Public"},
      {"TEMPLATES", "Templates"}, {"VIDEOS", "Videos"}};
  const std::string home = env.HomeFolder();
  const std::string config = XdgConfigHome(env);
  if (!config.empty()) {
    std::string text;
    // Any result other than Ok falls through to the built-in defaults.
    if (ReadWholeFile(PathBelow(config, "user-dirs.dirs"), kMaxUserDirsBytes, text) ==
        TReadFileResult::Ok) {
      // A valid absolute line in the file wins even when home is empty.
      if (auto path = ParseUserDirsLine(text, name, home)) return *path;
    }
  }
  for (const auto& [key, folder] : kDefaults) {
    // Names must match exactly, in upper case; an unknown name gives an empty string.
    if (key == name) return PathBelow(home, folder);
  }
  return {};
}

}  // namespace ks
