/*
 * Runs the interpreter's utility commands: dialogs, files, folders and INI files, string edits,
 * colour bytes, date parts, the registry, shell calls, application facts and arithmetic.
 * RunUtilityCommand wraps the interpreter, window, action and environment in a TRun and switches
 * on the action's command to one handler. Each handler finds its operands as variable objects
 * named by Param1 to Param4, and returns without effect when one is missing or OptionInt is out of
 * range. It writes results into the variables' typed fields and then calls Changed so the window
 * hears of them. Checked turns conversion and registry errors into TActionError, and stored paths
 * that start with a backslash resolve against the project folder.
 */
#include "core/interpreter/UtilityCommands.h"

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <system_error>
#include <vector>

#include "core/interpreter/Interpreter.h"
#include "core/interpreter/Variables.h"
#include "core/model/Colors.h"
#include "core/platform/IniFile.h"
#include "core/platform/ProjectPaths.h"
#include "core/platform/Registry.h"
#include "core/platform/SystemFolders.h"
#include "core/text/Format.h"
#include "core/text/Utf.h"

namespace ks {

namespace {

namespace fs = std::filesystem;

// A variable object and its typed fields.
struct TVar {
  // The object that was found by name. It is used to notify the window of changes.
  TKsObject* Object = nullptr;
  // The variable's typed fields. They are null when the name did not resolve to a variable.
  TKsSimpleTextProps* Value = nullptr;
  explicit operator bool() const { return Value != nullptr; }
  TKsSimpleTextProps* operator->() const { return Value; }
};

// An empty name returns an empty TVar without a lookup. A name that resolves to an object that is
// not a variable also gives an empty TVar, which makes callers return.
TVar FindVar(IRunWindow& window, std::u16string_view path) {
  if (path.empty()) return {};
  TKsObject* object = GetKsObjectFromName(window.Root(), path);
  TKsSimpleTextProps* value = AsVariable(object);
  if (!value) return {};
  return {object, value};
}

// What a command that runs in a window works with.
struct TRun {
  // All four members are references, so a TRun must live no longer than the RunUtilityCommand call
  // that builds it.
  TInterpreter& Interpreter;
  IRunWindow& Window;
  const TKsAction& Action;
  const TEnvironment& Env;

  IRunServices& Services() { return Interpreter.Host().Services(); }
  // Every handler calls this after writing a variable so the window can reflect the new value.
  void Changed(const TVar& var) { Window.ObjectChanged(*var.Object); }

  // The project folder (empty, after telling the user, in the designer while the project was
  // never saved).
  std::string ProjectFolder() {
    const TKsContext& context = Interpreter.Context();
    // Both name fields of the source are given the project file name.
    const TProjectFolderSource source{context.Run.IsDesigner, context.ProjectFileName,
                                      context.ProjectFileName};
    return GetProjectFolder(source, false);
  }
  // A path as the file system takes it, with the project-relative rule applied.
  std::string Path(std::u16string_view stored) {
    // Only text starting with a backslash counts as project-relative, and any other text is
    // converted to UTF-8 unchanged. An empty project folder gives an empty path, which the callers
    // treat as failure.
    if (stored.empty() || stored.front() != u'\\') return ToUtf8(stored);
    const std::string folder = ProjectFolder();
    if (folder.empty()) return {};
    return ResolveStoredPath(folder, stored);
  }
  // The same as text handed to the services.
  std::u16string PathText(std::u16string_view stored) {
    // Applies the same rule but hands non-relative text back as UTF-16 without a round trip
    // through UTF-8.
    if (stored.empty() || stored.front() != u'\\') return std::u16string(stored);
    return FromUtf8(Path(stored));
  }
};

// Without the leading and trailing blanks and control characters.
std::u16string_view Trim(std::u16string_view text) {
  while (!text.empty() && text.front() <= u' ') text.remove_prefix(1);
  while (!text.empty() && text.back() <= u' ') text.remove_suffix(1);
  return text;
}

// Raises the error that ends the running lists, with the text of a core error.
template <typename F>
auto Checked(F&& f) -> decltype(f()) {
  // Only TConvertError and TRegistryError are translated, and any other exception passes through
  // unchanged. The result type is whatever f returns.
  try {
    return f();
  } catch (const TConvertError& e) {
    throw TActionError(e.Message());
  } catch (const TRegistryError& e) {
    throw TActionError(e.Message());
  }
}

// ---------------------------------------------------------------------------------------------
// Dialogs

void RunDialog(TRun& run) {
  // Param1 names the dialog and Param2 the variable that receives the result. Param3 is the
  // filter, used only by the plain open and save dialogs.
  const TKsAction& a = run.Action;
  if (a.Param1.empty()) return;
  const TVar p2 = FindVar(run.Window, a.Param2);
  if (!p2) return;
  IRunServices& services = run.Services();
  bool ok = false;
  // The dialog starts from the variable's current text and overwrites it only on success, so a
  // cancelled dialog leaves the old name.
  const auto fileDialog = [&](TFileDialogKind kind, std::u16string_view filter) {
    std::u16string name = p2->StringValue;
    ok = services.FileDialog(kind, filter, name);
    if (ok) p2->StringValue = std::move(name);
  };
  const std::u16string_view kind = a.Param1;
  if (kind == u"[Open Dialog]") {
    fileDialog(TFileDialogKind::Open, a.Param3);
  } else if (kind == u"[Save Dialog]") {
    fileDialog(TFileDialogKind::Save, a.Param3);
  } else if (kind == u"[Open Picture Dialog]") {
    fileDialog(TFileDialogKind::OpenPicture, kPictureFileFilter);
  } else if (kind == u"[Save Picture Dialog]") {
    fileDialog(TFileDialogKind::SavePicture, kPictureFileFilter);
  } else if (kind == u"[Open Text File Dialog]") {
    fileDialog(TFileDialogKind::Open, kTextFileFilter);
  } else if (kind == u"[Save Text File Dialog]") {
    fileDialog(TFileDialogKind::Save, kTextFileFilter);
  } else if (kind == u"[Font Dialog]") {
    TFont font = p2->Font;
    ok = services.FontDialog(font);
    if (ok) p2->Font = std::move(font);
  } else if (kind == u"[Color Dialog]") {
    TColor color = p2->ColorValue;
    ok = services.ColorDialog(color);
    if (ok) p2->ColorValue = color;
  } else if (kind == u"[Select Directory]") {
    std::u16string folder = p2->StringValue;
    ok = services.SelectDirectory(folder, p2->BooleanValue);
    if (ok) p2->StringValue = std::move(folder);
  } else {
    // An unknown dialog name returns before BooleanValue is touched or the window is notified.
    return;
  }
  // With OptionBool set, BooleanValue records whether the dialog succeeded. The window then hears
  // of the variable even after a cancel.
  if (a.OptionBool) p2->BooleanValue = ok;
  if (ok || a.OptionBool) run.Changed(p2);
}

// ---------------------------------------------------------------------------------------------
// Files and folders

bool IsFolder(const std::string& path) {
  std::error_code ec;
  // The error_code overload makes a missing or unreadable path give false instead of throwing.
  return !path.empty() && fs::is_directory(path, ec);
}

bool IsFile(const std::string& path) {
  std::error_code ec;
  const fs::file_status status = fs::status(path, ec);
  // The status follows links, and anything that exists and is not a folder counts as a file.
  return !path.empty() && fs::exists(status) && !fs::is_directory(status);
}

// The names of a folder's entries that are folders (or are not), each ended by a line break.
std::u16string EntryLines(const std::string& folder, bool folders) {
  std::u16string lines;
  std::error_code ec;
  // Iteration stops at the first error and keeps the names gathered so far. An empty folder gives
  // an empty string.
  for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
    std::error_code typeError;
    // If the type query fails, is_directory answers false, so that entry counts as a non-folder.
    if (it->is_directory(typeError) != folders) continue;
    lines += FromUtf8(it->path().filename().string());
    lines += u"\r\n";
  }
  return lines;
}

// Copies one file over any file of that name, whose read-only state is cleared first. A file
// is never copied onto itself: that would empty it.
bool CopyOneFile(const fs::path& source, const fs::path& target) {
  std::error_code ec;
  // symlink_status makes even a dangling link at the target count as existing.
  if (fs::exists(fs::symlink_status(target, ec))) {
    // Fails when the two paths are the same file, and also when that comparison itself errors.
    if (fs::equivalent(source, target, ec) || ec) return false;
    // Adding owner write lets overwrite_existing replace a read-only file. A failure here is
    // ignored, and copy_file then reports it.
    fs::permissions(target, fs::perms::owner_write, fs::perm_options::add, ec);
  }
  return fs::copy_file(source, target, fs::copy_options::overwrite_existing, ec) && !ec;
}

fs::path Canonical(const fs::path& path) {
  std::error_code ec;
  // weakly_canonical tolerates a path whose tail does not exist yet. On an error, the lexically
  // normalised path stands in.
  fs::path result = fs::weakly_canonical(path, ec);
  return ec ? path.lexically_normal() : result;
}

// Whether `path` is `folder` or lies below it (both canonical).
bool IsWithin(const fs::path& path, const fs::path& folder) {
  // Components are compared whole, so folder /a/b contains /a/b/c but not /a/bc.
  auto p = path.begin();
  for (auto f = folder.begin(); f != folder.end(); ++f, ++p) {
    if (f->empty()) continue;  // the empty name after a trailing separator
    if (p == path.end() || *p != *f) return false;
  }
  return true;
}

// Copies the entries of `source` into the existing folder `target`. A folder that holds the
// copy's destination, or that is already being copied further up (reached again through a link),
// is not entered, so the copy cannot feed on itself. False when anything could not be copied;
// the rest is still copied.
bool CopyTree(const fs::path& source, const fs::path& target, const fs::path& destinationRoot,
              std::vector<fs::path>& chain) {
  const fs::path canonical = Canonical(source);
  // Refuses a folder that contains the destination root or is already one of its own ancestors in
  // the chain. The refusal counts as a failure.
  if (IsWithin(destinationRoot, canonical) ||
      std::find(chain.begin(), chain.end(), canonical) != chain.end()) {
    return false;
  }
  // The chain holds only the ancestors of the folder being copied: pushed here, popped on the way
  // out.
  chain.push_back(canonical);
  bool ok = true;
  std::error_code ec;
  for (fs::directory_iterator it(source, ec), end; !ec && it != end; it.increment(ec)) {
    const fs::path to = target / it->path().filename();
    std::error_code typeError;
    if (it->is_directory(typeError)) {
      std::error_code made;
      fs::create_directory(to, made);
      // An existing folder is reused, because create_directory does not report an error when the
      // folder is already there. Any other failure leaves folder false.
      const bool folder = !made && fs::is_directory(to, made);
      // The recursive call comes before the accumulated ok, so earlier failures never stop later
      // subtrees from being copied.
      ok = folder && CopyTree(it->path(), to, destinationRoot, chain) && ok;
    } else {
      // Files are copied even after an earlier failure, because ok is checked last.
      ok = CopyOneFile(it->path(), to) && ok;
    }
  }
  chain.pop_back();
  // An iteration error also counts as failure.
  return ok && !ec;
}

// "Copy": the file or folder at `path` into the folder `target`.
bool CopyInto(std::string path, std::string target) {
  while (target.size() > 1 && (target.back() == '/' || target.back() == '\\')) target.pop_back();
  while (path.size() > 1 && path.back() == '/') path.pop_back();
  // The target must already be an existing folder. Only the destination inside it is created.
  if (!IsFolder(target)) return false;
  const fs::path source(path);
  const fs::path destination = fs::path(target) / source.filename();
  // A source without a final name, such as a bare root, has nothing to name the copy after.
  if (source.filename().empty()) return false;
  if (IsFolder(path)) {
    // A folder copied into itself or below itself would copy its own copy, without end.
    if (IsWithin(Canonical(destination), Canonical(source))) return false;
    std::error_code ec;
    // An existing destination folder is merged into, not replaced.
    if (!fs::is_directory(destination, ec)) {
      fs::create_directories(destination, ec);
      if (ec || !fs::is_directory(destination, ec)) return false;
    }
    std::vector<fs::path> chain;
    // The canonical destination is passed down so CopyTree skips any source folder that holds it.
    return CopyTree(source, destination, Canonical(destination), chain);
  }
  if (IsFile(path)) return CopyOneFile(source, destination);
  return false;
}

// Reads and writes of INI files (sub-operations 9 to 20).
void RunIniOperation(TRun& run, int operation, const std::string& path) {
  const TKsAction& a = run.Action;
  // A path that is empty or only blanks, such as an unresolved project-relative path, ends the
  // operation silently.
  if (Trim(FromUtf8(path)).empty()) return;
  // Param2 holds the section, Param3 the key and Param4 the value variable. All three must exist.
  const TVar p2 = FindVar(run.Window, a.Param2);
  if (!p2) return;
  const TVar p3 = FindVar(run.Window, a.Param3);
  if (!p3) return;
  const TVar p4 = FindVar(run.Window, a.Param4);
  if (!p4) return;
  const std::u16string& section = p2->StringValue;
  const std::u16string& key = p3->StringValue;
  if (section.empty() || key.empty()) return;

  TIniFile ini(path);
  // Floats and date-times: the default when the key is absent or its text does not convert.
  const auto readNumber = [&](auto convert, double& field) {
    const std::u16string text = ini.ReadString(section, key, u"");
    double value = 0;
    if (!text.empty() && convert(text, value)) field = value;
  };
  bool written = true;
  // Operations 9 to 14 read into the fourth variable and 15 to 20 write from it, in the same type
  // order: string, integer, float, boolean, colour, date-time.
  switch (operation) {
    case 9:
      // Passing the current value as the default keeps it when the key is absent.
      p4->StringValue = ini.ReadString(section, key, p4->StringValue);
      break;
    case 10:
      p4->IntegerValue = ini.ReadInteger(section, key, p4->IntegerValue);
      break;
    case 11:
      readNumber([](const std::u16string& t, double& d) { return TryStrToFloat(t, d); },
                 p4->FloatValue);
      break;
    case 12:
      p4->BooleanValue = ini.ReadBool(section, key, p4->BooleanValue);
      break;
    case 13:
      // Colours are stored in the INI file as integers.
      p4->ColorValue = ini.ReadInteger(section, key, p4->ColorValue);
      break;
    case 14:
      readNumber([](const std::u16string& t, double& d) { return TryStrToDateTime(t, d); },
                 p4->DateTimeValue);
      break;
    case 15:
      written = ini.WriteString(section, key, p4->StringValue);
      break;
    case 16:
      written = ini.WriteInteger(section, key, p4->IntegerValue);
      break;
    case 17:
      // Floats are stored as text, which case 11 parses back with TryStrToFloat.
      written = ini.WriteString(section, key, FloatToStr(p4->FloatValue));
      break;
    case 18:
      written = ini.WriteBool(section, key, p4->BooleanValue);
      break;
    case 19:
      written = ini.WriteInteger(section, key, p4->ColorValue);
      break;
    case 20:
      written = ini.WriteString(section, key,
                                Checked([&] { return DateTimeToStr(p4->DateTimeValue); }));
      break;
    default:
      return;
  }
  // A failed write raises the error that ends the running lists, naming the file.
  if (!written) throw TActionError(u"Unable to write to " + FromUtf8(path));
  // Only reads (9 to 14) change the fourth variable, so only they notify.
  if (operation <= 14) run.Changed(p4);
}

void RunFileAndDir(TRun& run) {
  const int operation = run.Action.OptionInt;
  // 0 resolves a special folder, 1 to 8 are file and folder operations, and 9 to 20 are INI
  // operations.
  if (operation < 0 || operation > 20) return;
  // Param1's variable carries the path in StringValue and reports the outcome in BooleanValue.
  const TVar v = FindVar(run.Window, run.Action.Param1);
  if (!v) return;

  if (operation == 0) {  // GetSpecialFolder
    v->BooleanValue = false;
    // Surrounding blanks are trimmed and the text lowercased, so " [AppDir] " matches [appdir].
    const std::u16string token = LowerCase(Trim(v->StringValue));
    std::optional<std::string> folder;
    if (token == u"[appdir]") {
      folder = run.ProjectFolder();
    } else if (token.size() >= 3 && token.front() == u'[' && token.back() == u']') {
      // The text between the brackets is looked up. An unknown name leaves folder unset, so
      // StringValue stays as it was and BooleanValue stays false.
      const auto id = FindSpecialFolder(std::u16string_view(token).substr(1, token.size() - 2));
      if (id) folder = GetSpecialFolderPath(*id, run.Env);
    }
    if (folder) {
      v->StringValue = FromUtf8(*folder);
      // BooleanValue tells whether the resolved folder exists.
      v->BooleanValue = IsFolder(*folder);
    }
    run.Changed(v);
    return;
  }

  // The path is resolved once here, so an INI file path may be project-relative too.
  const std::string path = run.Path(v->StringValue);
  if (operation >= 9) {
    RunIniOperation(run, operation, path);
    return;
  }
  std::error_code ec;
  switch (operation) {
    case 1:  // CreateDir
      // Missing parent folders are created as well. An already existing folder raises no error and
      // still counts as success.
      if (!path.empty()) fs::create_directories(path, ec);
      v->BooleanValue = !ec && IsFolder(path);
      break;
    case 2:  // DirExists
      v->BooleanValue = IsFolder(path);
      break;
    case 3:  // FileExists
      v->BooleanValue = IsFile(path);
      break;
    case 4:  // GetFolderNames
    case 5:  // GetFileNames
      v->BooleanValue = IsFolder(path);
      // StringValue is replaced only when the folder exists. Operation 4 lists folders and 5 lists
      // files.
      if (v->BooleanValue) v->StringValue = EntryLines(path, operation == 4);
      break;
    case 6:  // RemoveDir: only an empty folder, never a file
      // symlink_status keeps a link to a folder from counting as a folder. remove fails with an
      // error on a folder that is not empty.
      v->BooleanValue = !path.empty() && fs::is_directory(fs::symlink_status(path, ec)) &&
                        fs::remove(path, ec) && !ec;
      break;
    case 7:  // DeleteFile: never a folder
      // The link itself is examined, so a link to a folder is removed as a file would be.
      v->BooleanValue = !path.empty() && fs::exists(fs::symlink_status(path, ec)) &&
                        !fs::is_directory(fs::symlink_status(path, ec)) && fs::remove(path, ec) &&
                        !ec;
      break;
    case 8: {  // Copy
      v->BooleanValue = false;
      if (const TVar p2 = FindVar(run.Window, run.Action.Param2)) {
        std::u16string_view target = p2->StringValue;
        while (target.size() > 1 && target.back() == u'\\') target.remove_suffix(1);
        v->BooleanValue = !path.empty() && CopyInto(path, run.Path(target));
      }
      break;
    }
  }
  run.Changed(v);
}

// ---------------------------------------------------------------------------------------------
// Strings

char16_t AsciiLower(char16_t c) { return c >= u'A' && c <= u'Z' ? c + (u'a' - u'A') : c; }
// Only ASCII letters change, and all other characters stay as they are.
char16_t AsciiUpper(char16_t c) { return c >= u'a' && c <= u'z' ? c - (u'a' - u'A') : c; }

// The first place of `pattern` in `text` from `from` on, or npos; case folded when asked.
std::size_t Find(std::u16string_view text, std::u16string_view pattern, std::size_t from,
                 bool ignoreCase) {
  // Case-sensitive searches use the plain find. Otherwise each character pair is compared after
  // FoldCase.
  if (!ignoreCase) return text.find(pattern, from);
  const auto same = [](char16_t x, char16_t y) { return FoldCase(x) == FoldCase(y); };
  // from never exceeds text.size() here, because Replace's loop keeps it in range.
  const auto it = std::search(text.begin() + static_cast<std::ptrdiff_t>(from), text.end(),
                              pattern.begin(), pattern.end(), same);
  return it == text.end() ? std::u16string_view::npos
                          : static_cast<std::size_t>(it - text.begin());
}

std::u16string Replace(std::u16string_view text, std::u16string_view pattern,
                       std::u16string_view replacement, bool all, bool ignoreCase) {
  // An empty pattern would match at every position, so the text is returned unchanged.
  if (pattern.empty()) return std::u16string(text);
  std::u16string result;
  std::size_t from = 0;
  while (from <= text.size()) {
    const std::size_t at = Find(text, pattern, from, ignoreCase);
    if (at == std::u16string_view::npos) break;
    result.append(text.substr(from, at - from));
    result.append(replacement);
    // Searching resumes after the match, so the inserted replacement is never scanned again. With
    // all set, replacing X by - in aXbXc gives a-b-c; without it, the result is a-bXc.
    from = at + pattern.size();
    if (!all) break;
  }
  // The minimum guards against from passing the end after the last match.
  result.append(text.substr(std::min(from, text.size())));
  return result;
}

// The 0-based start and the length of the characters from 1-based `index`, `count` of them,
// clipped to a text of `size`.
void Clip(std::int32_t index, std::int32_t count, std::size_t size, std::size_t& start,
          std::size_t& length) {
  // An index below 1 counts as 1. Index 3, count 10 on a text of size 5 gives start 2, length 3.
  start = index < 1 ? 0 : static_cast<std::size_t>(index) - 1;
  // A start past the text or a count of zero or less gives length 0, with start clamped to the
  // size.
  if (start >= size || count <= 0) {
    start = std::min(start, size);
    length = 0;
    return;
  }
  length = std::min(static_cast<std::size_t>(count), size - start);
}

void RunString(TRun& run) {
  const TKsAction& a = run.Action;
  const TVar v = FindVar(run.Window, a.Param1);
  if (!v) return;
  std::u16string& s = v->StringValue;
  std::size_t start = 0, length = 0;
  switch (a.OptionInt) {
    case 0: {  // Part
      const TVar p2 = FindVar(run.Window, a.Param2);
      if (!p2) return;
      // IntegerValue is the 1-based start and the second variable's IntegerValue the count. The
      // text is replaced by that part.
      Clip(v->IntegerValue, p2->IntegerValue, s.size(), start, length);
      s = s.substr(start, length);
      break;
    }
    case 1: {  // Delete: nothing when the start lies outside the text
      const TVar p2 = FindVar(run.Window, a.Param2);
      if (!p2) return;
      // An index below 1 returns without erasing anything or notifying.
      if (v->IntegerValue < 1) return;
      Clip(v->IntegerValue, p2->IntegerValue, s.size(), start, length);
      s.erase(start, length);
      break;
    }
    case 2:
      v->IntegerValue = static_cast<std::int32_t>(std::min<std::size_t>(s.size(), INT32_MAX));
      break;
    case 3:
      std::transform(s.begin(), s.end(), s.begin(), AsciiLower);
      break;
    case 4:
      std::transform(s.begin(), s.end(), s.begin(), AsciiUpper);
      break;
    case 5: {  // Pos
      const TVar p2 = FindVar(run.Window, a.Param2);
      if (!p2) return;
      // The variable's text is searched for inside the second variable's text. Searching for lo in
      // hello gives 4, and a missing or empty needle gives 0.
      const std::size_t at = s.empty() ? std::u16string::npos : p2->StringValue.find(s);
      v->IntegerValue = at == std::u16string::npos ? 0 : static_cast<std::int32_t>(at + 1);
      break;
    }
    case 6: {  // Replace
      const TVar p2 = FindVar(run.Window, a.Param2);
      if (!p2) return;
      const TVar p3 = FindVar(run.Window, a.Param3);
      if (!p3) return;
      // The variable's BooleanValue means replace all, and the second variable's BooleanValue
      // means ignore case. The second variable's text is the pattern and the third's the
      // replacement.
      s = Replace(s, p2->StringValue, p3->StringValue, v->BooleanValue, p2->BooleanValue);
      break;
    }
    case 7:
      s = std::u16string(Trim(s));
      break;
    default:
      return;
  }
  run.Changed(v);
}

// ---------------------------------------------------------------------------------------------
// Colours, dates and times

void RunColor(TRun& run) {
  const int operation = run.Action.OptionInt;
  // Operations 0 to 2 read one byte of the colour into IntegerValue, and 3 to 5 write that byte.
  if (operation < 0 || operation > 5) return;
  const TVar v = FindVar(run.Window, run.Action.Param1);
  if (!v) return;
  const std::uint32_t c = static_cast<std::uint32_t>(ResolveColor(v->ColorValue));
  // The operation modulo 3 picks bits 0, 8 or 16. For colour 0x00332211, operation 1 reads 0x22,
  // and operation 4 with IntegerValue 0x1FF writes 0xFF to give 0x0033FF11.
  const int shift = 8 * (operation % 3);
  if (operation < 3) {
    v->IntegerValue = static_cast<std::int32_t>((c >> shift) & 0xFFu);
  } else {
    const std::uint32_t i = static_cast<std::uint32_t>(v->IntegerValue) & 0xFFu;
    // Only the low byte of IntegerValue is used. The stored colour is the resolved one, with the
    // other bytes kept.
    v->ColorValue = static_cast<TColor>((c & ~(0xFFu << shift)) | (i << shift));
  }
  run.Changed(v);
}

void RunDateTime(TRun& run) {
  const int operation = run.Action.OptionInt;
  // 0 sets the current time, 1 formats, 2 to 8 read a part and 9 to 15 write one.
  if (operation < 0 || operation > 15) return;
  const TVar v = FindVar(run.Window, run.Action.Param1);
  if (!v) return;
  if (operation == 0) {
    v->DateTimeValue = run.Services().Now();
  } else if (operation == 1) {
    // StringValue serves as the format and is replaced by the formatted text.
    v->StringValue =
        Checked([&] { return FormatDateTime(v->StringValue, v->DateTimeValue); });
  } else {
    TDateTimeParts parts = Checked([&] { return DecodeDateTime(v->DateTimeValue); });
    int* const fields[] = {&parts.Year,   &parts.Month,  &parts.Day,        &parts.Hour,
                           &parts.Minute, &parts.Second, &parts.Millisecond};
    // Operations 2 to 8 and 9 to 15 map onto the same seven parts in order. For example, operation
    // 10 writes Month.
    const int index = (operation - 2) % 7;
    if (operation <= 8) {
      v->IntegerValue = *fields[index];
    } else {
      *fields[index] = static_cast<std::uint16_t>(v->IntegerValue);
      v->DateTimeValue = Checked([&] { return EncodeDateTime(parts); });
    }
  }
  run.Changed(v);
}

// ---------------------------------------------------------------------------------------------
// Registry

void RunRegistryOperation(TRun& run, const TVar& v) {
  const TKsAction& a = run.Action;
  const int operation = a.OptionInt;
  // Operations 0 to 5 read, 6 to 11 write, 12 creates a key, 13 deletes a key, 14 deletes a value,
  // 15 tests a key and 16 tests a value.
  if (operation < 0 || operation > 16) return;
  // The first variable's text and integer together name the root and key. A path that cannot be
  // split ends the operation.
  const auto path = SplitRegistryPath(v->StringValue, v->IntegerValue);
  if (!path) return;
  TRegistry registry(path->Root, run.Env);
  const std::u16string& key = path->Key;

  // These operations need only the key, not the value-name variable.
  switch (operation) {
    case 12:
      registry.CreateKey(key);
      return;
    case 13:
      registry.DeleteKey(key);
      return;
    case 15:
      v->BooleanValue = registry.KeyExists(key);
      run.Changed(v);
      return;
  }
  const TVar p2 = FindVar(run.Window, a.Param2);
  if (!p2) return;
  const std::u16string& name = p2->StringValue;
  if (operation == 14) {
    // Deleting a value under a missing key is skipped.
    if (registry.KeyExists(key)) registry.DeleteValue(key, name);
    return;
  }
  if (operation == 16) {
    if (!registry.KeyExists(key)) return;
    v->BooleanValue = registry.ValueExists(key, name);
    run.Changed(v);
    return;
  }
  // The third variable supplies the value to write or receives the value read. Nothing happens
  // when the key is missing.
  const TVar p3 = FindVar(run.Window, a.Param3);
  if (!p3 || !registry.KeyExists(key)) return;
  switch (operation) {
    case 0: p3->StringValue = registry.ReadString(key, name); break;
    case 1: p3->IntegerValue = registry.ReadInteger(key, name); break;
    case 2: p3->FloatValue = registry.ReadFloat(key, name); break;
    case 3: p3->BooleanValue = registry.ReadBool(key, name); break;
    case 4: p3->ColorValue = registry.ReadInteger(key, name); break;
    case 5: p3->DateTimeValue = registry.ReadDateTime(key, name); break;
    // Writes return early because no variable changed.
    case 6: registry.WriteString(key, name, p3->StringValue); return;
    case 7: registry.WriteInteger(key, name, p3->IntegerValue); return;
    case 8: registry.WriteFloat(key, name, p3->FloatValue); return;
    case 9: registry.WriteBool(key, name, p3->BooleanValue); return;
    case 10: registry.WriteInteger(key, name, p3->ColorValue); return;
    case 11: registry.WriteDateTime(key, name, p3->DateTimeValue); return;
  }
  run.Changed(p3);
}

void RunRegistry(TRun& run) {
  const TVar v = FindVar(run.Window, run.Action.Param1);
  if (!v) return;
  // The whole operation runs inside Checked, so registry and conversion errors end the lists as
  // action errors.
  Checked([&] { RunRegistryOperation(run, v); });
}

// ---------------------------------------------------------------------------------------------
// Shell and application

void RunShell(TRun& run) {
  const TKsAction& a = run.Action;
  const TVar v = FindVar(run.Window, a.Param1);
  if (!v) return;
  IRunServices& services = run.Services();
  switch (a.OptionInt) {
    case 0: {  // ShellExecute
      const TVar p2 = FindVar(run.Window, a.Param2);
      if (!p2) return;
      const TVar p3 = FindVar(run.Window, a.Param3);
      if (!p3) return;
      const TVar p4 = FindVar(run.Window, a.Param4);
      if (!p4) return;
      // The second and fourth variables' texts are resolved as paths, while the first variable's
      // text and IntegerValue and the third's text pass as they are. The integer result lands in
      // the fourth variable.
      p4->IntegerValue =
          services.ShellExecute(v->StringValue, run.PathText(p2->StringValue), p3->StringValue,
                                run.PathText(p4->StringValue), v->IntegerValue, false);
      run.Changed(p4);
      break;
    }
    case 1: {  // FindExecutable
      const TVar p2 = FindVar(run.Window, a.Param2);
      if (!p2) return;
      const TVar p3 = FindVar(run.Window, a.Param3);
      if (!p3) return;
      p3->StringValue =
          services.FindExecutable(run.PathText(v->StringValue), run.PathText(p2->StringValue));
      run.Changed(p3);
      break;
    }
    case 2:
      // Looks up a window by the variable's text and keeps the integer result.
      v->IntegerValue = services.FindWindow(v->StringValue);
      run.Changed(v);
      break;
    case 3:
      // Nothing is written, so no change is reported.
      services.SetForegroundWindow(v->IntegerValue);
      break;
  }
}

void RunApplication(TRun& run) {
  const TKsAction& a = run.Action;
  // Operations 3 and 4 need no variable.
  if (a.OptionInt == 3) return run.Services().MinimizeApplication();
  if (a.OptionInt == 4) return run.Services().RestoreApplication();
  if (a.OptionInt < 0 || a.OptionInt > 2) return;
  const TVar v = FindVar(run.Window, a.Param1);
  if (!v) return;
  if (a.OptionInt == 0) {
    v->StringValue = FromUtf8(run.ProjectFolder());
  } else {
    const std::vector<std::u16string> line = run.Services().CommandLine();
    // The first command-line entry is not counted. For example, {prog, a, b} gives a count of 2.
    const std::size_t count = line.empty() ? 0 : line.size() - 1;
    if (a.OptionInt == 1) {
      v->IntegerValue = static_cast<std::int32_t>(std::min<std::size_t>(count, INT32_MAX));
    } else {
      const std::int32_t index = v->IntegerValue;
      // Indexes run from 0 to count inclusive, so index 0 returns the first entry. An index out of
      // range gives an empty text.
      v->StringValue = index >= 0 && static_cast<std::size_t>(index) <= count && !line.empty()
                           ? line[static_cast<std::size_t>(index)]
                           : std::u16string();
    }
  }
  run.Changed(v);
}

// ---------------------------------------------------------------------------------------------
// Arithmetic

[[noreturn]] void ThrowDivisionByZero() { throw TActionError(std::u16string(kDivisionByZeroText)); }

// 32-bit integer operations: +, -, * wrap; / truncates toward zero.
std::int32_t IntegerOperation(int op, std::int32_t y, std::int32_t z) {
  // Working in unsigned arithmetic makes overflow wrap instead of being undefined, so INT32_MAX
  // plus 1 gives INT32_MIN.
  const std::uint32_t uy = static_cast<std::uint32_t>(y), uz = static_cast<std::uint32_t>(z);
  switch (op) {
    case 0: return static_cast<std::int32_t>(uy + uz);
    case 1: return static_cast<std::int32_t>(uy - uz);
    case 2: return static_cast<std::int32_t>(uy * uz);
    default:
      // INT32_MIN divided by -1 has no 32-bit result, so it raises the same error as division by
      // zero.
      if (z == 0 || (y == INT32_MIN && z == -1)) ThrowDivisionByZero();
      return y / z;
  }
}

double FloatOperation(int op, double y, double z) {
  switch (op) {
    case 0: return y + z;
    case 1: return y - z;
    case 2: return y * z;
    default:
      // A zero divisor raises an error instead of producing an infinity.
      if (z == 0) ThrowDivisionByZero();
      return y / z;
  }
}

void RunArithmetic(TRun& run) {
  const TKsAction& a = run.Action;
  const int option = a.OptionInt;
  if (option < 0 || option > 20) return;
  const TVar x = FindVar(run.Window, a.Param1);
  const TVar y = FindVar(run.Window, a.Param2);
  const TVar z = FindVar(run.Window, a.Param3);
  // All three variables must exist, even for the string concatenation.
  if (!x || !y || !z) return;
  if (option == 0) {
    x->StringValue = y->StringValue + z->StringValue;
    run.Changed(x);
    return;
  }
  // Options 1 to 20 split into operation and form. Option 13 gives op 2 (multiply) in form 2, so
  // x.Float = y.Float * z.Integer.
  const int op = (option - 1) / 5;    // +, -, *, /
  const int form = (option - 1) % 5;  // I=I.I, F=F.F, F=F.I, F=I.F, F=I.I
  const std::int32_t yi = y->IntegerValue, zi = z->IntegerValue;
  switch (form) {
    case 0:
      x->IntegerValue = IntegerOperation(op, yi, zi);
      break;
    case 1:
      x->FloatValue = FloatOperation(op, y->FloatValue, z->FloatValue);
      break;
    case 2:
      x->FloatValue = FloatOperation(op, y->FloatValue, zi);
      break;
    case 3:
      x->FloatValue = FloatOperation(op, yi, z->FloatValue);
      break;
    case 4:  // integer operation converted; the division is a floating one
      // In this form only division is done in floating point, so 7 / 2 gives 3.5. The other
      // operations wrap as integers before the result is converted.
      x->FloatValue = op == 3 ? FloatOperation(op, yi, zi) : IntegerOperation(op, yi, zi);
      break;
  }
  run.Changed(x);
}

}  // namespace

bool IsUtilityCommand(TCommandType command) {
  // The range test assumes the command values from ctFileAndDir through ctArithmetic are
  // contiguous.
  return command == ctDialog || (command >= ctFileAndDir && command <= ctArithmetic);
}

void RunUtilityCommand(TInterpreter& interpreter, IRunWindow& window, const TKsAction& action) {
  // Uses the system environment for special folders and the registry.
  RunUtilityCommand(interpreter, window, action, TEnvironment::System());
}

void RunUtilityCommand(TInterpreter& interpreter, IRunWindow& window, const TKsAction& action,
                       const TEnvironment& env) {
  // The TRun lives only for this call, matching its reference members.
  TRun run{interpreter, window, action, env};
  switch (action.Command) {
    case ctDialog: return RunDialog(run);
    case ctFileAndDir: return RunFileAndDir(run);
    case ctString:
      RunString(run);
      // The string commands work on the variable's text in place: it may have grown.
      if (const TVar v = FindVar(window, action.Param1)) interpreter.CheckTextLength(v->StringValue.size());
      return;
    case ctColor: return RunColor(run);
    case ctDateTime: return RunDateTime(run);
    case ctRegistry: return RunRegistry(run);
    case ctShell: return RunShell(run);
    case ctApplication: return RunApplication(run);
    case ctArithmetic: return RunArithmetic(run);
    // Any other command is not a utility command and is ignored.
    default: return;
  }
}

}  // namespace ks
