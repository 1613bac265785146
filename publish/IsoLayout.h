#pragma once
// The file layout of an ISO 9660 image built from a project folder: Rock Ridge (POSIX names,
// modes and times) and Joliet with long names, the volume label and an MD5 of the session.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "publish/PublishLog.h"

// libisofs's name of libburn's burn::burn_source (the same C struct).
struct burn_source;
struct Iso_Image;

namespace ks::publish {

struct TLayoutRequest {
  std::string folder;
  // Files or folders left out, e.g. the project file or an ISO saved inside the folder.
  // Relative paths are taken inside the folder. The "<path>.part" twin of each is left out too,
  // so an image being written into the folder never lands in itself.
  std::vector<std::string> excluded;
  std::string label;
};

class TIsoLayout {
 public:
  // Walks the folder and adds its content: at each level the folders first, then the files.
  // Special files (FIFOs, sockets, devices), links to folders and broken links are left out
  // with a warning line; a link to a file adds the file's content. An entry the library refuses,
  // or a file that cannot be read, is counted in Refused() and reported as an error line.
  // Null with `error` set when the folder cannot be read or the libraries do not start.
  static std::unique_ptr<TIsoLayout> Build(const TLayoutRequest& request, const TLogSink& log,
                                           std::string& error);
  ~TIsoLayout();
  TIsoLayout(const TIsoLayout&) = delete;
  TIsoLayout& operator=(const TIsoLayout&) = delete;

  // The label as given; the primary volume descriptor keeps its first 32 characters and the
  // Joliet one its first 16.
  const std::string& Label() const { return label_; }
  void SetLabel(const std::string& label);

  int Files() const { return files_; }
  int Folders() const { return folders_; }
  // The texts of the refused entries, in the order met.
  const std::vector<std::string>& Refused() const { return refused_; }
  // Entries left out on purpose (special files, folder links), as "path" texts.
  const std::vector<std::string>& Skipped() const { return skipped_; }

  static constexpr int kBlockSize = 2048;
  // The size of the image in bytes, or -1 when the library cannot work it out.
  std::int64_t ImageBytes() const;
  // A new stream of the image for libburn; the library's own thread starts producing it at
  // once. The caller frees it (burn_source_free). Null with `error` set on failure.
  burn_source* CreateSource(std::string& error) const;
  // The libisofs image, for a writer that keeps it alive (iso_image_ref) while it streams.
  Iso_Image* Image() const { return image_; }

 private:
  TIsoLayout() = default;
  burn_source* MakeSource(bool sizeOnly, std::string& error) const;

  Iso_Image* image_ = nullptr;
  std::string label_;
  int files_ = 0;
  int folders_ = 0;
  std::vector<std::string> refused_;
  std::vector<std::string> skipped_;
  friend class TLayoutWalker;
};

// The texts of a refused entry.
std::string RefusedFileText(const std::string& path);
std::string RefusedFolderText(const std::string& path);

}  // namespace ks::publish
