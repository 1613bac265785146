#pragma once
// Whole-file reading with a size bound, atomic replacement of a file, and joining paths. POSIX calls are used
// here (fsync, rename) because the standard library cannot flush a file to the disk.
#include <cstddef>
#include <string>
#include <string_view>

namespace ks {

enum class TReadFileResult { Ok, Missing, TooLarge, Failed };

// Reads the whole file into `bytes`. A file larger than maxBytes is refused (TooLarge) without
// reading it; a path that does not exist gives Missing; anything else that goes wrong (a folder,
// no permission, a read error) gives Failed. `bytes` is emptied unless the result is Ok.
TReadFileResult ReadWholeFile(const std::string& path, std::size_t maxBytes, std::string& bytes);

// Replaces the file at path with bytes, atomically: the bytes go to a new file beside the target,
// which is flushed to the disk and then renamed over the target, so a crash or a full disk at any
// moment leaves either the old or the new file. An existing target keeps its permission bits; a
// symbolic link is followed and the file it names is replaced. Returns false on failure, and the
// temporary file is removed again.
bool WriteFileAtomically(const std::string& path, std::string_view bytes);

// folder + "/" + child, without doubling the root's separator; empty when folder is empty (a
// place below a folder that is not known is not known either).
std::string PathBelow(std::string_view folder, std::string_view child);

}  // namespace ks
