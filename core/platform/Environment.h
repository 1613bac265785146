#pragma once
// The environment as the platform layer sees it: variables such as HOME and the XDG base
// directories, and the user-dirs file below the configuration home. Everything that derives a
// place from the environment takes a TEnvironment, so tests can point HOME at a temporary folder.
#include <initializer_list>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

namespace ks {

class TEnvironment {
 public:
  virtual ~TEnvironment() = default;
  // The value of a variable, or nullopt when it is not set.
  virtual std::optional<std::string> Get(std::string_view name) const = 0;
  // The user's home folder without a trailing separator: $HOME when it is an absolute path,
  // otherwise whatever fallback the environment has (the account's home for the real one).
  // Empty when there is none.
  virtual std::string HomeFolder() const;

  // The process's own environment.
  static const TEnvironment& System();
};

// An environment made of explicit variables (tests, and tools that want a fixed view).
class TFixedEnvironment final : public TEnvironment {
 public:
  TFixedEnvironment() = default;
  TFixedEnvironment(std::initializer_list<std::pair<const std::string, std::string>> variables);
  void Set(std::string name, std::string value);
  void Unset(std::string_view name);
  std::optional<std::string> Get(std::string_view name) const override;

 private:
  std::map<std::string, std::string, std::less<>> variables_;
};

// The XDG base directories, each without a trailing separator. A variable that is unset, empty
// or not an absolute path is ignored and the default below the home folder is used; the result is
// empty when that default is needed and there is no home folder.
std::string XdgConfigHome(const TEnvironment& env);  // $XDG_CONFIG_HOME, else ~/.config
std::string XdgDataHome(const TEnvironment& env);    // $XDG_DATA_HOME, else ~/.local/share
std::string XdgCacheHome(const TEnvironment& env);   // $XDG_CACHE_HOME, else ~/.cache
// The first absolute entry of $XDG_DATA_DIRS, else "/usr/local/share".
std::string XdgFirstDataDir(const TEnvironment& env);

// A user directory by its user-dirs name ("DESKTOP", "DOCUMENTS", "DOWNLOAD", "MUSIC",
// "PICTURES", "PUBLICSHARE", "TEMPLATES", "VIDEOS"): the XDG_<name>_DIR line of
// $XDG_CONFIG_HOME/user-dirs.dirs when it is there and valid, else the usual folder below the
// home folder ("Desktop", "Documents", ...). Empty when neither can be found.
std::string XdgUserDir(const TEnvironment& env, std::string_view name);

}  // namespace ks
