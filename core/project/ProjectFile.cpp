/*
 * Writes and reads the project file and its body, and saves a project by writing a replacement
 * file before the in-memory project is touched. WriteProjectBody writes the settings, connections,
 * icon and actions, then each form's header and object tree, then copies every form block from
 * memory or from the previously opened file, and finally seeks back to overwrite the headers with
 * the blocks' final positions. Reading keeps the opened TReadOnlyFile in the context, because
 * LoadFormRecord later seeks to a form's stored position in that same descriptor. SaveProject
 * applies the new placements and swaps the held file only after Commit succeeds, so a failed save
 * leaves the old positions pointing into the old, still open file.
 */
#include "core/project/ProjectFile.h"

#include <unistd.h>

#include <cerrno>
#include <limits>

#include "core/model/ActionsStream.h"
#include "core/platform/FileIo.h"
#include "core/project/ProjectSettings.h"
#include "core/report/Messages.h"
#include "core/text/Utf.h"

namespace ks {

// ---- the records of the body

namespace {

// A form's header; its strings do not change between the first and the final pass, so the final
// pass takes the same room.
struct TFormHeaderRef {
  static constexpr TStreamCodes kStreamCodes = kFormHeaderCodes;
  // Eight 4-byte words, 32 bytes, is the smallest size of a stored header; ReadProjectBody hands
  // it to ReadCount together with the form count.
  static constexpr std::size_t kMinStoredBytes = 4 + 4 + 4 + 4 + 4 + 4 + 4 + 4;
  TFormData& Form;
};

template <class Ar>
void visit(Ar& ar, TFormHeaderRef& h) {
  // The header's own record version is 0, apart from the body version written before the settings.
  ar.Version(0);
  ar("WebFormCaption", h.Form.WebFormCaption);
  ar("WebFormColor", h.Form.WebFormColor);
  ar("WebFormObjectsPosition", h.Form.WebFormObjectsPosition);
  ar("WebFormActionsPosition", h.Form.WebFormActionsPosition);
  ar("FormName", h.Form.FormName);
  ar("Position", h.Form.Position);
  ar("Length", h.Form.Length);
}

// Refuses a position that an Int32 cannot hold.
std::int32_t CheckedPosition(std::uint64_t position) {
  // 2147483647 is accepted and 2147483648 is refused; headers and placements store positions as
  // Int32.
  if (position > static_cast<std::uint64_t>(std::numeric_limits<std::int32_t>::max())) {
    ShowMessageBox(u"Error", kProjectTooLarge, TMessageIcon::Error);
    // The message is shown here, before the throw, so the exception carries no error code of its
    // own.
    throw TAlreadyReported();
  }
  return static_cast<std::int32_t>(position);
}

void Progress(const TProgressCallback& progress, std::u16string_view caption, int position,
              int maximum) {
  if (progress) progress(caption, position, maximum);
}

}  // namespace

// ---- form blocks

bool CopyFormBlock(TStreamWriter& writer, const TFormData& form, TStreamReader* source) {
  return GuardStream(kFormBlockCopyCode, [&] {
    // A form changed since the last save carries its block in memory, and that block is used
    // instead of any bytes in the source file.
    if (form.FormInfoData) {
      writer.Write(*form.FormInfoData);
      return;
    }
    if (!source) {
      ShowMessageBox(u"Error", u"System Error, \"OrgStream\" Error!", TMessageIcon::Error);
      throw TAlreadyReported();
    }
    // A negative position or length can only come from a damaged header, and is refused before any
    // seek.
    if (form.Position < 0 || form.Length < 0) throw TStreamError(EBADMSG);
    source->Seek(static_cast<std::uint64_t>(form.Position));
    // Exactly Length bytes: a source that ends early fails instead of giving a short block.
    std::size_t left = static_cast<std::size_t>(form.Length);
    if (source->Remaining() < left) throw TStreamError(ENODATA);
    std::vector<std::uint8_t> chunk;
    while (left > 0) {
      // The copy goes in pieces of at most 65536 bytes through one reused buffer: a 150000-byte
      // block goes as 65536, 65536 and 18928 bytes.
      const std::size_t n = std::min<std::size_t>(left, 1 << 16);
      chunk.resize(n);
      source->Read(chunk.data(), n);
      writer.Write(chunk);
      left -= n;
    }
  });
}

// ---- the body

bool WriteProjectBody(TStreamWriter& writer, const TKsContext& context, TStreamReader* source,
                      std::u16string_view progressCaption, const TProgressCallback& progress,
                      std::vector<TFormPlacement>& placements) {
  const TKestrelProject& project = context.Project;
  const int formCount = static_cast<int>(project.Forms.size());
  // Placements are gathered here and handed to the caller only on success, so a failed write
  // leaves the caller's vector as it was.
  std::vector<TFormPlacement> result(project.Forms.size());
  const bool ok = GuardStream(kProjectBodyCodes.Write, [&] {
    TBinaryWriteArchive ar(writer);
    // Always the current version: a project first made by an old version has the newer fields
    // (splash, login, exit and full-screen forms) with their defaults, and whatever the designer
    // set in them since must reach the file.
    std::int32_t version = kProjectBodyVersion;
    ar("BodyVersion", version);
    VisitProjectSettings(ar, Visited(ar, project), version);
    ar("DBConnections", Visited(ar, project.DBConnections));
    ar("AppIcon", Visited(ar, project.AppIconFileStream));
    ar("OnStartActions", Visited(ar, project.OnStartActions));
    ar("OnExitActions", Visited(ar, project.OnExitActions));

    Progress(progress, progressCaption, 0, formCount);
    writer.WriteInt32(formCount);
    // Remembers where the first header starts, so the second pass can overwrite exactly those
    // bytes.
    const std::uint64_t headersAt = writer.Position();
    for (const auto& form : project.Forms) {
      // First pass: the headers carry the forms' current Position and Length as placeholders, to
      // be replaced once the blocks have been written.
      TFormHeaderRef header{Visited(ar, *form)};
      ar("FormHeader", header);
    }
    // All object trees come before any block, so the blocks form one run at the end of the body.
    for (const auto& form : project.Forms)
      ar.Record("ObjectInfo", Visited(ar, *form->ObjectInfo), kObjectInfoCodes);
    for (int i = 0; i < formCount; ++i) {
      Progress(progress, progressCaption, i, formCount);
      const std::uint64_t start = writer.Position();
      result[i].Position = CheckedPosition(start);
      // CopyFormBlock has already reported its failure, so it is rethrown as already reported.
      if (!CopyFormBlock(writer, *project.Forms[i], source)) throw TAlreadyReported();
      // Checking the end too keeps Length, the end minus a non-negative start, inside an Int32: a
      // start of 100 and an end of 2147483647 give 2147483547.
      CheckedPosition(writer.Position());
      result[i].Length = static_cast<std::int32_t>(writer.Position() - start);
    }
    // The headers again, now with the final positions, over the first ones.
    const std::uint64_t end = writer.Position();
    writer.Seek(headersAt);
    for (int i = 0; i < formCount; ++i) {
      // A fresh TFormData receives only the header fields plus the new placement, because the
      // context is const here and the project's own forms must not change until the file is
      // committed.
      TFormData header;
      const TFormData& form = *project.Forms[i];
      header.WebFormCaption = form.WebFormCaption;
      header.WebFormColor = form.WebFormColor;
      header.WebFormObjectsPosition = form.WebFormObjectsPosition;
      header.WebFormActionsPosition = form.WebFormActionsPosition;
      header.FormName = form.FormName;
      header.Position = result[i].Position;
      header.Length = result[i].Length;
      TFormHeaderRef ref{header};
      ar("FormHeader", ref);
    }
    // Returns to the end of the body, so any later write continues after the last block instead of
    // over the headers.
    writer.Seek(end);
  });
  // This runs even when the write failed, so a progress display always ends with position equal to
  // maximum.
  Progress(progress, progressCaption, formCount, formCount);
  if (ok) placements = std::move(result);
  return ok;
}

bool ReadProjectBody(TStreamReader& reader, TKsContext& context, bool readObjectTrees) {
  TKestrelProject& project = context.Project;
  const bool ok = GuardStream(kProjectBodyCodes.Read, [&] {
    TBinaryReadArchive ar(reader);
    const std::int32_t version = ar.Version(kProjectBodyVersion);
    // The version read is kept in Stored.BodyVersion; VisitProjectSettings reads the version-1
    // fields only when it is at least 1 and sets defaults otherwise.
    project.Stored.BodyVersion = version;
    VisitProjectSettings(ar, project, version);
    // The offset of the connections record in this reader, noted just before that record is read.
    context.DBConnectionsPosition = static_cast<std::int64_t>(reader.Position());
    ar("DBConnections", project.DBConnections);
    ar("AppIcon", project.AppIconFileStream);
    ar("OnStartActions", project.OnStartActions);
    ar("OnExitActions", project.OnExitActions);

    const std::size_t formCount = reader.ReadCount(TFormHeaderRef::kMinStoredBytes);
    // Earlier forms are dropped, and the list is rebuilt with one new form per stored header.
    project.Forms.clear();
    for (std::size_t i = 0; i < formCount; ++i) project.Forms.push_back(std::make_unique<TFormData>());
    for (auto& form : project.Forms) {
      TFormHeaderRef header{*form};
      // For example, Position 100 and Length 50 in a 120-byte file end at 150 and are refused;
      // both are widened to 64 bits before the addition, so the sum cannot overflow.
      ar("FormHeader", header);
      // A block must lie inside the file: a cut file fails now, not when the form is opened.
      if (form->Position < 0 || form->Length < 0 ||
          static_cast<std::uint64_t>(form->Position) + static_cast<std::uint64_t>(form->Length) >
              reader.Size())
        throw TStreamError(EBADMSG);
    }
    // Without object trees the reader stops after the headers and the forms' ObjectInfo records
    // are not read.
    if (readObjectTrees) {
      for (auto& form : project.Forms) ar.Record("ObjectInfo", *form->ObjectInfo, kObjectInfoCodes);
    }
  });
  // Only a complete read clears the modified flag.
  if (ok) context.ProjectModified = false;
  return ok;
}

// ---- files

namespace {

// Header fields before the body.
void WriteFileHeader(TStreamWriter& writer, const TKestrelProject& project) {
  writer.WriteInt32(kProjectFileMagic);
  // 1 only for atWebStandAlone and 0 for every other application type; ReadProjectStream skips
  // this word and takes the type from the body.
  writer.WriteInt32(project.ApplicationType == atWebStandAlone ? 1 : 0);
  writer.WriteString(project.AppTitle);
  // 0 is the only file version ReadProjectStream accepts.
  writer.WriteInt32(0);  // file version
  // The reserved strings are written back exactly as they were read.
  for (const auto& reserved : project.Stored.HeaderReserved) writer.WriteString(reserved);
}

// Writes the whole file into `writer`.
bool WriteProjectStream(TStreamWriter& writer, const TKsContext& context, TStreamReader* source,
                        const TProgressCallback& progress,
                        std::vector<TFormPlacement>& placements) {
  // Three guarded steps (header, body, flush); each one reports its own failure, and a failure
  // skips the steps after it.
  if (!GuardStream(kProjectBodyCodes.Write, [&] { WriteFileHeader(writer, context.Project); }))
    return false;
  if (!WriteProjectBody(writer, context, source, u"Save Project", progress, placements))
    return false;
  return GuardStream(kProjectBodyCodes.Write, [&] { writer.Flush(); });
}

}  // namespace

bool WriteProjectFile(int fd, std::u16string_view fileName, const TKsContext& context,
                      TStreamReader* source, const TProgressCallback& progress,
                      std::vector<TFormPlacement>& placements) {
  bool ok;
  {
    // The writer starts at offset 0 of the descriptor, and its scope ends before fsync runs on
    // that descriptor.
    TStreamWriter writer(fd, 0);
    ok = WriteProjectStream(writer, context, source, progress, placements);
  }
  // fsync runs only after a successful write, and its failure is reported with code 104 and the
  // errno.
  if (ok && ::fsync(fd) != 0) {
    ReportFileError(kWriteProjectFileCode, fileName, errno);
    ok = false;
  }
  return ok;
}

bool ReadProjectStream(TStreamReader& reader, TKsContext& context, std::u16string_view fileName) {
  // The project is cleared first so the body is read into an empty project; outcome starts as
  // kFailed, which also covers a body read that returns false.
  ClearProject(context, false, false);
  enum { kOk, kBadMagic, kTooNew, kFailed } outcome = kFailed;
  try {
    // A file shorter than 4 bytes is treated as the wrong format rather than as a read error.
    if (reader.Size() < 4 || reader.ReadInt32() != kProjectFileMagic) {
      outcome = kBadMagic;
    } else {
      reader.ReadInt32();   // web flag: the body says
      reader.ReadString();  // title: the body holds it too
      // Any file version other than 0 is treated as too new.
      if (reader.ReadInt32() != 0) {
        outcome = kTooNew;
      } else {
        // The reserved strings are kept so that a later save writes them back.
        for (auto& reserved : context.Project.Stored.HeaderReserved) reserved = reader.ReadString();
        outcome = ReadProjectBody(reader, context, true) ? kOk : kFailed;
      }
    }
  } catch (const TStreamError& e) {
    // A stream error is reported as a file error with its errno; the format message boxes below
    // are not shown for it.
    ReportFileError(kReadProjectFileCode, fileName, e.Errno());
    outcome = kFailed;
  }
  if (outcome == kBadMagic)
    ShowMessageBox(u"File Format", u"Invalid file format.", TMessageIcon::Information);
  if (outcome == kTooNew)
    ShowMessageBox(u"Information",
                   u"The file is too new to read, maybe you need install newest version of the "
                   u"software.",
                   TMessageIcon::Information);
  // Every failed outcome clears the project again, so a half-read project is never left in the
  // context.
  if (outcome != kOk) {
    ClearProject(context, false, false);
    return false;
  }
  return true;
}

bool ReadProjectFile(const std::string& path, TKsContext& context) {
  auto file = std::make_shared<TReadOnlyFile>(path);
  if (!file->Ok()) {
    ClearProject(context, false, false);
    ReportFileError(kReadProjectFileCode, FromUtf8(path), file->Errno());
    return false;
  }
  TStreamReader reader(file->Fd(), file->Size());
  if (!ReadProjectStream(reader, context, FromUtf8(path))) return false;
  // The file is stored only after a successful read, because LoadFormRecord reads forms from it
  // later; on failure it closes when `file` is released here.
  context.ProjectFile = std::move(file);
  context.ProjectFileName = path;
  return true;
}

int PeekProjectStream(TStreamReader& reader, std::u16string* title) {
  int web = -1;
  try {
    // A file that is not a project gives -1 and leaves `title` untouched.
    if (reader.ReadInt32() != kProjectFileMagic) return -1;
    // The flag is returned as stored, with no check that it is 0 or 1.
    web = reader.ReadInt32();
    if (title) {
      const std::uint64_t countAt = reader.Position();
      const std::int32_t count = reader.ReadInt32();
      // The length prefix is checked first; then the reader seeks back so ReadString reads the
      // same prefix itself.
      if (count < 0 || count > 100) {
        *title = u"[Too Long]";
      } else {
        reader.Seek(countAt);
        *title = reader.ReadString();
      }
    }
  } catch (const TStreamError&) {
  }
  return web;
}

int PeekProjectFile(const std::string& path, std::u16string* title) {
  TReadOnlyFile file(path);
  // A file that cannot be opened gives -1, the same result as a file that is not a project.
  if (!file.Ok()) return -1;
  TStreamReader reader(file.Fd(), file.Size());
  return PeekProjectStream(reader, title);
}

// ---- saving

bool SaveProject(TKsContext& context, const std::string& path, const TProgressCallback& progress) {
  std::vector<TFormPlacement> placements;
  // Unchanged forms are copied from the file the project was read from, through the descriptor
  // held open since, whatever has happened to its path.
  std::unique_ptr<TStreamReader> source;
  // A source exists only while a project file is held open; without one, any form lacking an
  // in-memory block fails the copy.
  if (context.ProjectFile && context.ProjectFile->Ok())
    source = std::make_unique<TStreamReader>(context.ProjectFile->Fd(), context.ProjectFile->Size());
  TReplacementFile file(path);
  if (!file.Ok()) {
    ReportFileError(kWriteProjectFileCode, FromUtf8(path), file.Errno());
    return false;
  }
  // A failed write returns before Commit, with the context still unchanged.
  if (!WriteProjectFile(file.Fd(), FromUtf8(path), context, source.get(), progress, placements))
    return false;
  // Opened before the rename, so that it is the file just written whatever happens to the path.
  auto written = std::make_shared<TReadOnlyFile>(file.TemporaryPath());
  if (!written->Ok() || !file.Commit()) {
    // The error comes from whichever step failed: the open of the written file if that failed,
    // otherwise the Commit.
    const int error = written->Ok() ? file.Errno() : written->Errno();
    ShowErrorMessage(u"Unable to rename file \"" + FromUtf8(file.TemporaryPath()) + u"\". " +
                     StreamErrorText(0, error));
    return false;
  }
  // The new file is in place: only now do the forms take their new positions.
  for (std::size_t i = 0; i < placements.size(); ++i) {
    TFormData& form = *context.Project.Forms[i];
    form.Position = placements[i].Position;
    form.Length = placements[i].Length;
    form.FormInfoData.reset();
  }
  // The body was just written at the current version, so the stored version is moved up to match.
  context.Project.Stored.BodyVersion = kProjectBodyVersion;
  // The held file becomes the one just written, and the previous one is released.
  context.ProjectFile = std::move(written);
  context.ProjectFileName = path;
  context.ProjectModified = false;
  context.ProjectIsNew = false;
  return true;
}

// ---- opening forms

std::unique_ptr<TFormRecord> LoadFormRecord(const TKsContext& context, const TFormData& form) {
  // A block changed since the last save is read from memory, without touching the file.
  if (form.FormInfoData) {
    TStreamReader reader(*form.FormInfoData);
    return ReadFormRecord(reader);
  }
  const TReadOnlyFile* file = context.ProjectFile.get();
  if (!file || !file->Ok()) {
    // When no file is held, the error is reported as ENOENT.
    ReportFileError(kLoadFormFileCode, FromUtf8(context.ProjectFileName), file ? file->Errno() : ENOENT);
    return nullptr;
  }
  TStreamReader reader(file->Fd(), file->Size());
  // A position past the end of the held file is refused before the seek.
  if (form.Position < 0 || static_cast<std::uint64_t>(form.Position) > reader.Size()) {
    ReportFileError(kLoadFormFileCode, FromUtf8(context.ProjectFileName), EBADMSG);
    return nullptr;
  }
  reader.Seek(static_cast<std::uint64_t>(form.Position));
  return ReadFormRecord(reader);
}

}  // namespace ks
