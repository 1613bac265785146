/*
 * Converts between paths on disk and the stored project form, where a leading backslash means
 * relative to the project folder, and back again. GetProjectFolder takes the folder from the
 * project file in the designer or the executable in the player. MakeProjectRelativePath normalizes
 * a chosen path and strips that folder at a separator boundary to give the stored form.
 * ResolveStoredPath joins a stored path to the folder with JoinPath; when the result is missing,
 * it walks the components and fixes each missing one's letter case through FindEntryIgnoringCase.
 */
#include "core/platform/ProjectPaths.h"

#include <algorithm>
#include <filesystem>
#include <system_error>
#include <vector>

#include "core/platform/FileIo.h"
#include "core/report/Messages.h"
#include "core/text/Utf.h"

namespace ks {

namespace {

namespace fs = std::filesystem;

// Absolute, with "." and ".." resolved by name and no trailing separator except for the root.
std::string NormalPath(std::string_view path) {
  std::error_code ec;
  fs::path p = fs::absolute(fs::path(path), ec);
  // When the path cannot be made absolute it is kept as given, so the result can be relative and
  // callers must handle a path without a leading "/". lexically_normal works on names only and
  // does not follow symlinks, so "/p/a/../b/" gives "/p/b".
  if (ec) p = fs::path(path);
  std::string out = p.lexically_normal().string();
  while (out.size() > 1 && out.back() == '/') out.pop_back();
  return out;
}

bool Exists(const std::string& path) {
  std::error_code ec;
  // symlink_status makes a dangling symlink count as existing. An error leaves a status of type
  // none, which exists() treats as missing.
  return fs::exists(fs::symlink_status(path, ec));
}

// The entry of folder whose name equals name without regard to case; the first in name order
// when several do, so the choice does not depend on the order of the folder listing.
std::string FindEntryIgnoringCase(const std::string& folder, std::string_view name) {
  const std::u16string wanted = FromUtf8(name);
  std::vector<std::string> matches;
  std::error_code ec;
  // An empty folder means the root. A listing error ends the loop quietly, so an unreadable folder
  // just yields fewer matches.
  for (fs::directory_iterator it(folder.empty() ? "/" : folder, ec), end; !ec && it != end;
       it.increment(ec)) {
    std::string entry = it->path().filename().string();
    if (SameText(FromUtf8(entry), wanted)) matches.push_back(std::move(entry));
  }
  if (matches.empty()) return {};
  // min_element compares the UTF-8 bytes, so "Logo.png" wins over "logo.png".
  return *std::min_element(matches.begin(), matches.end());
}

}  // namespace

std::string GetProjectFolder(const TProjectFolderSource& source, bool quiet) {
  const std::string& file = source.IsDesigner ? source.ProjectFileName : source.ExeFileName;
  if (file.empty()) {
    if (source.IsDesigner && !quiet) {
      ShowMessageBox(u"Project Folder",
                     u"The project has not been saved. Please save your project first.",
                     TMessageIcon::Information);
    }
    return {};
  }
  // "/p/game.prj" gives "/p", and "/game.prj" gives "/". A relative result from NormalPath with no
  // "/" gives an empty folder.
  const std::string normal = NormalPath(file);
  const std::size_t slash = normal.rfind('/');
  if (slash == std::string::npos) return {};
  return slash == 0 ? "/" : normal.substr(0, slash);
}

std::string JoinPath(std::string_view folder, std::u16string_view storedPath) {
  if (folder.empty()) return {};
  std::string rest = ToUtf8(storedPath);
  // Leading separators are dropped so that the stored "\a" and "a" both land under folder. A
  // stored "\" becomes empty and yields the folder itself, as in ("/", "\") giving "/".
  std::replace(rest.begin(), rest.end(), '\\', '/');
  const std::size_t start = rest.find_first_not_of('/');
  rest.erase(0, start == std::string::npos ? rest.size() : start);
  while (folder.size() > 1 && folder.back() == '/') folder.remove_suffix(1);
  std::string joined(folder);
  if (rest.empty()) return joined;
  if (joined.back() != '/') joined += '/';
  return joined + rest;
}

std::u16string MakeProjectRelativePath(std::string_view path, bool allowOutside,
                                       const TProjectFolderSource& source) {
  if (path.empty()) return {};
  // allowOutside doubles as quiet: the save-the-project prompt appears only when a path outside
  // the folder is not acceptable.
  const std::string folder = GetProjectFolder(source, allowOutside);
  if (folder.empty()) return allowOutside ? FromUtf8(path) : std::u16string();
  const std::string normal = NormalPath(path);
  std::string rest;
  bool inside = false;
  if (normal == folder) {
    inside = true;
  } else if (folder == "/") {
    // Under the root folder every absolute path is inside, and rest keeps its leading "/": "/a/b"
    // becomes "\a\b".
    inside = normal.size() > 1 && normal.front() == '/';
    rest = normal;
  } else if (normal.size() > folder.size() && normal.compare(0, folder.size(), folder) == 0 &&
             normal[folder.size()] == '/') {
    inside = true;
    // With folder "/p" and path "/p/sub/x.png", rest is "/sub/x.png" and the result is
    // "\sub\x.png".
    rest = normal.substr(folder.size());
  }
  if (inside) {
    if (rest.empty()) return u"\\";
    std::replace(rest.begin(), rest.end(), '/', '\\');
    return FromUtf8(rest);
  }
  // The path is returned as the caller gave it, not in normalized form.
  if (allowOutside) return FromUtf8(path);
  ShowMessageBox(u"Information", u"The file or folder you selected is not in the project folder.",
                 TMessageIcon::Information);
  return {};
}

std::string ResolveStoredPath(std::string_view folder, std::u16string_view storedPath) {
  if (storedPath.empty() || storedPath.front() != u'\\') return ToUtf8(storedPath);
  const std::string joined = JoinPath(folder, storedPath);
  if (joined.empty() || Exists(joined)) return joined;

  std::string rest = ToUtf8(storedPath);
  std::replace(rest.begin(), rest.end(), '\\', '/');
  // The walk starts from the folder in JoinPath's form. Trailing and doubled separators give empty
  // parts, which are skipped.
  std::string found = JoinPath(folder, u"");
  std::size_t pos = 0;
  while (pos <= rest.size()) {
    std::size_t next = rest.find('/', pos);
    if (next == std::string::npos) next = rest.size();
    const std::string_view part = std::string_view(rest).substr(pos, next - pos);
    pos = next + 1;
    if (part.empty()) continue;
    std::string candidate = PathBelow(found, part);
    if (!Exists(candidate)) {
      // "." and ".." are not looked up by case, so they end the search with the path as written.
      if (part == "." || part == "..") return joined;
      // With a stored "\Pictures\Logo.png" and "pictures/logo.png" on disk, "Pictures" is missing
      // and resolves to "pictures", and then "Logo.png" resolves to "logo.png".
      const std::string entry = FindEntryIgnoringCase(found, part);
      if (entry.empty()) return joined;
      candidate = PathBelow(found, entry);
    }
    found = std::move(candidate);
  }
  return found;
}

}  // namespace ks
