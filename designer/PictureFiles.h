#pragma once
// Pictures and the files they come from and go to: which graphic class a file is stored under,
// reading a whole picture file (a picture is assigned only after its file was read completely),
// and the file-dialog filters of the picture editor.
#include <QString>
#include <optional>
#include <string_view>

#include "core/stream/Picture.h"

namespace ks {

// Picture files larger than this are refused rather than read into a project.
inline constexpr std::size_t kMaxPictureFileBytes = std::size_t{64} << 20;

// The graphic class a picture file is stored under, by its extension; empty for other files.
std::u16string_view GraphicClassOfExtension(const QString& suffix);

// The picture in a file: its bytes as they are, under the class of its extension. Nothing when
// the file is not a picture kind kept, cannot be read completely or is too large.
std::optional<TPicture> PictureFromFile(const QString& path);

// The open-dialog filter for pictures ("Icons (*.ico)" when only icons are taken).
QString PictureOpenFilter(bool iconOnly);
// The save-dialog filter for the picture's own format ("PNG Image (*.png)").
QString PictureSaveFilter(const TPicture& picture);

}  // namespace ks
