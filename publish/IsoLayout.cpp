#include "publish/IsoLayout.h"

#include <libburn/libburn.h>
#include <libisofs/libisofs.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <set>

#include "publish/DiscLibraries.h"

using namespace burn;

namespace ks::publish {

namespace fs = std::filesystem;

namespace {

// The first `characters` UTF-8 characters of text that fit into `bytes` bytes.
std::string FirstCharacters(const std::string& text, std::size_t characters, std::size_t bytes) {
  std::size_t end = 0;
  std::size_t count = 0;
  while (end < text.size() && count < characters) {
    std::size_t next = end + 1;
    while (next < text.size() && (static_cast<unsigned char>(text[next]) & 0xC0) == 0x80) ++next;
    if (next > bytes) break;
    end = next;
    ++count;
  }
  return text.substr(0, end);
}

// A path spelled the same way for every entry: absolute, with "." and ".." and links of the
// folders above resolved, the entry itself kept as it is.
std::string Normal(const fs::path& path) {
  std::error_code ec;
  fs::path parent = fs::weakly_canonical(fs::absolute(path, ec).parent_path(), ec);
  return (parent / path.filename()).lexically_normal().string();
}

void CopyAttributes(IsoNode* node, const struct stat& st) {
  iso_node_set_permissions(node, st.st_mode & 07777);
  iso_node_set_uid(node, st.st_uid);
  iso_node_set_gid(node, st.st_gid);
  iso_node_set_mtime(node, st.st_mtime);
  iso_node_set_atime(node, st.st_atime);
  iso_node_set_ctime(node, st.st_ctime);
}

}  // namespace

std::string RefusedFileText(const std::string& path) {
  return "Can not add \"" + path + "\" to the image!";
}

std::string RefusedFolderText(const std::string& path) {
  return "\"" + path + "\" can not be added to the CD/DVD image!";
}

class TLayoutWalker {
 public:
  TLayoutWalker(TIsoLayout& layout, const TLogSink& log, std::set<std::string> excluded)
      : layout_(layout), log_(log), excluded_(std::move(excluded)) {}

  // Adds the content of `folder` below `dir`. Top-level entries are logged one by one.
  void AddContent(IsoDir* dir, const fs::path& folder, bool top) {
    std::vector<fs::path> folders, files;
    std::error_code ec;
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
      const fs::path path = it->path();
      if (excluded_.count(Normal(path))) continue;
      struct stat st;
      if (::lstat(path.c_str(), &st) != 0) {
        Refuse(RefusedFileText(path.string()));
        continue;
      }
      if (S_ISDIR(st.st_mode)) {
        folders.push_back(path);
      } else if (S_ISREG(st.st_mode)) {
        files.push_back(path);
      } else if (S_ISLNK(st.st_mode)) {
        struct stat target;
        if (::stat(path.c_str(), &target) != 0) {
          Skip(path, "a broken link");
        } else if (S_ISDIR(target.st_mode)) {
          Skip(path, "a link to a folder");
        } else if (S_ISREG(target.st_mode)) {
          files.push_back(path);
        } else {
          Skip(path, "a link to a special file");
        }
      } else {
        Skip(path, "a special file");
      }
    }
    if (ec) {
      Refuse(RefusedFolderText(folder.string()));
      return;
    }
    std::sort(folders.begin(), folders.end());
    std::sort(files.begin(), files.end());
    for (const fs::path& path : folders) AddFolder(dir, path, top);
    for (const fs::path& path : files) AddFile(dir, path, top);
  }

 private:
  void AddFolder(IsoDir* parent, const fs::path& path, bool top) {
    struct stat st;
    IsoDir* dir = nullptr;
    if (::stat(path.c_str(), &st) != 0 || ::access(path.c_str(), R_OK | X_OK) != 0 ||
        iso_tree_add_new_dir(parent, path.filename().c_str(), &dir) < 0) {
      Refuse(RefusedFolderText(path.string()));
      return;
    }
    CopyAttributes(reinterpret_cast<IsoNode*>(dir), st);
    ++layout_.folders_;
    if (top && log_) log_({TLogKind::Folder, path.string()});
    AddContent(dir, path, false);
  }

  void AddFile(IsoDir* parent, const fs::path& path, bool top) {
    // The library opens the file only when the image is written: one that cannot be read now
    // is refused here rather than failing the write later.
    IsoNode* node = nullptr;
    if (::access(path.c_str(), R_OK) != 0 ||
        iso_tree_add_new_node(layout_.image_, parent, path.filename().c_str(), path.c_str(),
                              &node) < 0) {
      Refuse(RefusedFileText(path.string()));
      return;
    }
    ++layout_.files_;
    if (top && log_) log_({TLogKind::File, path.string()});
  }

  void Refuse(const std::string& text) {
    layout_.refused_.push_back(text);
    if (log_) log_({TLogKind::Error, text});
  }

  void Skip(const fs::path& path, const char* what) {
    layout_.skipped_.push_back(path.string());
    if (log_) log_({TLogKind::Warning, "Left out \"" + path.string() + "\": " + what + "."});
  }

  TIsoLayout& layout_;
  const TLogSink& log_;
  std::set<std::string> excluded_;
};

std::unique_ptr<TIsoLayout> TIsoLayout::Build(const TLayoutRequest& request, const TLogSink& log,
                                              std::string& error) {
  if (!EnsureDiscLibraries(error)) return nullptr;
  std::error_code ec;
  const fs::path folder = fs::canonical(request.folder, ec);
  if (ec || !fs::is_directory(folder, ec)) {
    error = "The folder \"" + request.folder + "\" can not be read.";
    return nullptr;
  }
  std::unique_ptr<TIsoLayout> layout(new TIsoLayout);
  if (iso_image_new("", &layout->image_) < 0) {
    error = "The ISO image could not be created.";
    return nullptr;
  }
  // Links to files add the file's content; folders are walked here, never by the library.
  iso_tree_set_follow_symlinks(layout->image_, 1);
  iso_tree_set_ignore_hidden(layout->image_, 0);
  iso_tree_set_ignore_special(layout->image_, 0);
  // ACLs and extended attributes of the author's files stay off the medium.
  iso_image_set_ignore_aclea(layout->image_, 3);
  layout->SetLabel(request.label);

  std::set<std::string> excluded;
  for (const std::string& entry : request.excluded) {
    const fs::path path = fs::path(entry).is_absolute() ? fs::path(entry) : folder / entry;
    excluded.insert(Normal(path));
    excluded.insert(Normal(path.string() + ".part"));
  }
  if (log) log({TLogKind::Header, "========== ADD FILES TO CD/DVD LAYOUT ... "});
  TLayoutWalker walker(*layout, log, std::move(excluded));
  walker.AddContent(iso_image_get_root(layout->image_), folder, true);
  return layout;
}

TIsoLayout::~TIsoLayout() {
  if (image_) iso_image_unref(image_);
}

void TIsoLayout::SetLabel(const std::string& label) {
  label_ = label;
  iso_image_set_volume_id(image_, FirstCharacters(label, 32, 32).c_str());
}

::burn_source* TIsoLayout::MakeSource(bool sizeOnly, std::string& error) const {
  IsoWriteOpts* opts = nullptr;
  if (iso_write_opts_new(&opts, 0) < 0) {
    error = "The ISO image options could not be made.";
    return nullptr;
  }
  // Level 3 lets files larger than 4 GiB span several extents.
  iso_write_opts_set_iso_level(opts, 3);
  iso_write_opts_set_rockridge(opts, 1);
  iso_write_opts_set_joliet(opts, 1);
  iso_write_opts_set_joliet_long_names(opts, 1);
  iso_write_opts_set_joliet_longer_paths(opts, 1);
  iso_write_opts_set_allow_longer_paths(opts, 1);
  // The label is written as given, not reduced to upper-case d-characters.
  iso_write_opts_set_relaxed_vol_atts(opts, 1);
  iso_write_opts_set_output_charset(opts, const_cast<char*>("UTF-8"));
  iso_write_opts_set_dir_rec_mtime(opts, 1);
  iso_write_opts_set_always_gmt(opts, 1);
  // Modes as they are on disk (the built player stays executable); owners mean nothing on a
  // medium that other machines read, so they become root.
  iso_write_opts_set_replace_mode(opts, 0, 0, 2, 2);
  iso_write_opts_set_default_uid(opts, 0);
  iso_write_opts_set_default_gid(opts, 0);
  // The session's MD5 in checksum tags, so the written medium can be checked against it. Readers
  // find the checksum array through an attribute of the root folder, which needs AAIP; no other
  // attributes are recorded (see Build).
  iso_write_opts_set_record_md5(opts, 1, 0);
  iso_write_opts_set_aaip(opts, 1);
  if (sizeOnly) iso_write_opts_set_will_cancel(opts, 1);
  ::burn_source* source = nullptr;
  const int rc = iso_image_create_burn_source(image_, opts, &source);
  iso_write_opts_free(opts);
  if (rc < 0) {
    error = std::string("The ISO image could not be started: ") + iso_error_to_msg(rc);
    return nullptr;
  }
  return source;
}

::burn_source* TIsoLayout::CreateSource(std::string& error) const {
  return MakeSource(false, error);
}

std::int64_t TIsoLayout::ImageBytes() const {
  std::string error;
  auto* source = reinterpret_cast<burn::burn_source*>(MakeSource(true, error));
  if (!source) return -1;
  const std::int64_t size = source->get_size(source);
  source->cancel(source);
  burn_source_free(source);
  return size;
}

}  // namespace ks::publish
