#pragma once
// The project file: a short header (magic 465567, web flag, title, file version 0, three reserved
// strings) and the project body. The body holds the settings, the database connections, the
// icon, the start and exit actions, and for every form a header, a light object tree and the
// form block. The same body follows the trailer of a built executable. Form blocks are copied as
// byte ranges and read only when a form is opened, from the absolute position in its header.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/model/Context.h"
#include "core/model/FormRecord.h"
#include "core/stream/StreamReader.h"
#include "core/stream/StreamWriter.h"

namespace ks {

inline constexpr std::int32_t kProjectFileMagic = 465567;
// The body version every save and build writes; readers also take version 0.
inline constexpr std::int32_t kProjectBodyVersion = 1;
inline constexpr TStreamCodes kProjectBodyCodes{5522, 5523};
inline constexpr TStreamCodes kFormHeaderCodes{5519, 5520};
inline constexpr TStreamCodes kObjectInfoCodes{5517, 5518};
inline constexpr int kFormBlockCopyCode = 5521;
inline constexpr int kWriteProjectFileCode = 104;
inline constexpr int kReadProjectFileCode = 105;
inline constexpr int kLoadFormFileCode = 102;

// Progress of long work: a caption ("Save Project", "Build"), the step reached and the steps in
// all. Called with position == maximum when the work ends.
using TProgressCallback =
    std::function<void(std::u16string_view caption, int position, int maximum)>;

// Where a form's block went in a file just written. The forms themselves are changed only when
// the caller commits the file (after the rename that puts it in place).
struct TFormPlacement {
  std::int32_t Position = 0;
  std::int32_t Length = 0;
};

// Writes the project body at the writer's position (positions in the headers are the writer's
// absolute positions). Blocks of forms without an in-memory block are copied from `source` at
// their positions; none of the context's records change. False on failure (reported).
bool WriteProjectBody(TStreamWriter& writer, const TKsContext& context, TStreamReader* source,
                      std::u16string_view progressCaption, const TProgressCallback& progress,
                      std::vector<TFormPlacement>& placements);
// Reads a project body into the context's project (its forms get their headers; the light
// object trees only when `readObjectTrees`, as the designer needs and the player does not).
// Notes DBConnectionsPosition and clears ProjectModified. False on failure (reported).
bool ReadProjectBody(TStreamReader& reader, TKsContext& context, bool readObjectTrees);

// Copies one form's block: its in-memory block, else `Length` bytes of `source` at `Position`.
bool CopyFormBlock(TStreamWriter& writer, const TFormData& form, TStreamReader* source);

// Writes a whole project file into the open, empty file `fd` and flushes it to the disk, copying
// unchanged form blocks from the open source file. False on failure (reported; a file error with
// code 104 and `fileName`).
bool WriteProjectFile(int fd, std::u16string_view fileName, const TKsContext& context,
                      TStreamReader* source, const TProgressCallback& progress,
                      std::vector<TFormPlacement>& placements);
// Clears the project and reads the file at `path`; the file stays open in the context, since
// the forms are read from it later, and becomes the context's ProjectFileName. False on failure
// (reported).
bool ReadProjectFile(const std::string& path, TKsContext& context);
// The web flag of a project file (0 or 1), or -1 when it is not one. When `title` is given it
// receives the title, or "[Too Long]" when it holds more than 100 characters.
int PeekProjectFile(const std::string& path, std::u16string* title = nullptr);

// Saves the project to `path` (the context's own file, or a new name): the file is written
// beside the target under a temporary name of its own (TReplacementFile), flushed and renamed over
// the target; a symbolic link is followed, and a target that is not a regular file is refused. Only then do the
// forms take their new positions, drop their in-memory blocks and ProjectModified clear; any
// failure leaves the previous file and the context as they were.
bool SaveProject(TKsContext& context, const std::string& path, const TProgressCallback& progress = {});

// Reads a form's block: its in-memory block when it changed since the last save, else from the
// context's open project file at its position. Null on failure (reported).
std::unique_ptr<TFormRecord> LoadFormRecord(const TKsContext& context, const TFormData& form);

// The stream halves of ReadProjectFile and PeekProjectFile (`fileName` names the file in
// messages).
bool ReadProjectStream(TStreamReader& reader, TKsContext& context, std::u16string_view fileName);
int PeekProjectStream(TStreamReader& reader, std::u16string* title);

// A message for positions past what an Int32 holds.
inline constexpr std::u16string_view kProjectTooLarge =
    u"The project is too large: project files and built applications are limited to 2 GB.";

}  // namespace ks
