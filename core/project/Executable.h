#pragma once
// A built application: a copy of the player executable with its version block patched and the
// project appended behind a trailer. With P the size of the executable before appending:
//
//   P       Int32      magic 82375
//   P + 4   Int32      reserved, written 0
//   P + 8   date-time  when it was built
//   P + 16  the project body, its form headers holding absolute offsets within the executable
//   end - 4 Int32      P
//
// The player finds the trailer from the last four bytes and reads its forms from its own file.
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "core/model/Context.h"
#include "core/project/ProjectFile.h"
#include "core/stream/StreamReader.h"
#include "core/stream/StreamWriter.h"

namespace ks {

inline constexpr std::int32_t kExeTrailerMagic = 82375;
inline constexpr int kAppendProjectCode = 100;
inline constexpr int kReadExeCode = 101;
// The largest icon a build takes.
inline constexpr std::size_t kMaxIconBytes = 1048576;

// How often a file that is busy is tried again, and how long apart. Only errors that can pass
// (a file being executed or locked) are retried; a missing file or a refused permission fails at
// once.
struct TFileRetry {
  int Attempts = 1;
  int DelayMs = 0;
};
inline constexpr TFileRetry kAppendRetry{21, 1000};
inline constexpr TFileRetry kReadExeRetry{28, 1000};

// Appends the trailer and the project (progress caption "Build") to the end of `target`. Blocks
// of forms not held in memory are copied from `source` (the open project file), or the append
// fails when there is none. The context does not change. On failure (reported: code 100 for the
// file, the body's own report, or the 2 GB limit) the target is cut back to its size before.
bool AppendProjectToExe(const std::string& target, const TKsContext& context,
                        TStreamReader* source, const TProgressCallback& progress = {},
                        TFileRetry retry = kAppendRetry);

// The writing half over any stream: the trailer and the project at the writer's end, whose size
// is P. The writer is not flushed. False on failure (reported).
bool WriteExeTrailer(TStreamWriter& writer, const TKsContext& context, TStreamReader* source,
                     const TProgressCallback& progress = {});

// Clears the project and reads the project appended to the executable at `path` (the form
// headers, and the light object trees when the context runs as the designer; the blocks are read
// later from the file, which stays open in context.ProjectFile).
// A file without a valid trailer shows "Invalid file format." (title "File Format"); a failed
// read is reported with code 101 and the path. On failure the project is left cleared.
bool ReadProjectFromExe(const std::string& path, TKsContext& context,
                        TFileRetry retry = kReadExeRetry);
// The reading half over any stream whose end is the end of the executable (`fileName` names it
// in messages). The form blocks must lie between the trailer and the final offset.
bool ReadProjectFromExeStream(TStreamReader& reader, TKsContext& context,
                              std::u16string_view fileName);

// Where the designer puts the built application: the project folder, then AppFileName trimmed,
// with a final ".exe" of any letter case removed (built programs here have no ending), or, when
// that leaves nothing, the project file's name without its extension. Only a bare name is
// taken from AppFileName: a folder part in it is dropped, so a project cannot make the build
// write outside its folder. Empty while the project has no file.
std::string BuiltFileName(const TKsContext& context);

// Whether the project's AppFileName can name the built application: empty (the project file's
// name is taken), or a bare file name without any of \ / : * ? " < > | and other than "." and
// "..", so that the build stays in the project folder.
bool IsValidAppFileName(std::u16string_view name);

// Whether `bytes` are an icon file a build takes: at most kMaxIconBytes, a 6-byte directory with
// reserved 0, type 1 and at least one image, and every image it lists inside the file.
bool IsValidIconFile(std::span<const std::uint8_t> bytes);

// The designer's Build: copies `playerPath` (mode 0755), patches the copy's version block (the
// project's company, description, copyright and version; a blanked original file name, so the
// copy plays under any name) and appends the project. The copy is made under a temporary name
// beside `target` and renamed over it only when it is whole and ends in its trailer, so a failed
// build leaves an earlier application exactly as it was; a target that is running, or cannot be
// written at all, is refused before anything is made. The project's icon travels inside the
// appended project; an invalid one refuses the build. Progress: caption "Build", 5
// steps. Positions, ProjectModified and the form data are as before whatever the outcome. After
// a build, the extension modules beside the player (libks_*.so) are copied beside the target,
// and with the edition's CDMenu set, "autorun.inf" beside the target gets "autorun"/"open"
// = the target's file name; `autorunWritten`, when given, says whether that worked (a failure is
// reported but leaves the build a success). False on failure (reported).
bool BuildExecutable(TKsContext& context, const std::string& playerPath, const std::string& target,
                     const TProgressCallback& progress = {}, bool* autorunWritten = nullptr);

}  // namespace ks
