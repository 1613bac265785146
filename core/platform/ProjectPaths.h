#pragma once
// Project-relative paths. A path stored in a project that begins with a backslash is relative to
// the project folder ("\pictures\logo.png"); any other stored path is used as it is. Stored
// paths keep the backslashes they were written with and are turned into this system's paths
// only when they are used.
#include <string>
#include <string_view>

namespace ks {

// What the project folder is taken from.
struct TProjectFolderSource {
  bool IsDesigner = true;
  std::string ProjectFileName;  // designer: the project file, empty while it was never saved
  std::string ExeFileName;      // player: the running executable
};

// The project folder, absolute and without a trailing separator ("/" only for the root): in the
// designer the folder of the project file, in the player the folder of the executable. Empty in
// the designer while the project has no file; unless quiet, the user is then told to save the
// project first.
std::string GetProjectFolder(const TProjectFolderSource& source, bool quiet);

// folder + the stored relative path, with the backslashes turned into "/" and exactly one
// separator between them: ("/p", "\a\b.png") gives "/p/a/b.png". Empty when folder is empty.
std::string JoinPath(std::string_view folder, std::u16string_view storedPath);

// Turns a path chosen in the designer into its stored form: "\sub\file.png" for a path inside
// the project folder, "\" for the folder itself. A path outside the folder (or any path while
// the project has no folder) is returned unchanged when allowOutside is set; otherwise the user
// is told and the result is empty. "Inside" means below the folder at a separator boundary,
// with letter case significant: "/p/Proj" does not hold "/p/Project2/x".
std::u16string MakeProjectRelativePath(std::string_view path, bool allowOutside,
                                       const TProjectFolderSource& source);

// The file system path of a stored path: a relative one is joined to the folder, any other is
// used as it is. When the joined path does not exist as written, each component that is missing
// is looked up in its folder without regard to letter case (projects made on a system that
// ignores case do not keep it); the path as written is returned when that finds nothing.
std::string ResolveStoredPath(std::string_view folder, std::u16string_view storedPath);

}  // namespace ks
