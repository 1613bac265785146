#pragma once
// What the form and object template windows share: the four template folders, their listings,
// the free file names of new templates, and the preview pictures (BMP files of the list's icon
// size, white, the picture fitted and centred in them).
#include <QImage>
#include <QSize>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <functional>
#include <vector>

#include "core/model/Context.h"
#include "core/model/KsObject.h"

class QListWidget;
class QWidget;

namespace ks {

class TKestrelForm;

// The size of the template lists' large icons, and so of every preview.
inline constexpr QSize kTemplateIconSize{96, 72};

// Shipped templates lie below the program's folder, custom ones below the user's local data
// folder. A custom folder is empty when the local data folder is not known.
struct TTemplateFolders {
  QString ShippedForms;    // <AppDir>/Templates/Forms
  QString CustomForms;     // <local data>/<LocalDataFolder>/Templates/Forms
  QString ShippedObjects;  // <AppDir>/Templates/Objects, one sub-folder per group
  QString CustomObjects;   // <local data>/<LocalDataFolder>/Templates/Objects
};
TTemplateFolders TemplateFolders(const TKsContext& context);

// The files (template files have no extension) or the sub-folders of `folder`, sorted by name
// so that every listing shows the same order; empty for a folder that does not exist.
QStringList ListTemplateFiles(const QString& folder);
QStringList ListTemplateGroups(const QString& folder);

// The first of prefix + "001", prefix + "002", ... that `taken` refuses (the number padded with
// zeros to three digits; wider numbers as they are).
QString NextTemplateName(const QString& prefix, const std::function<bool(const QString&)>& taken);
// The same for the files of `folder`: the full path of the first free name.
QString NextTemplateFileName(const QString& folder, const QString& prefix);

// Whether objects of `kind` may be saved as object templates: not tab sheets, splitters, the data
// and report kinds, nor the web browser and the media, Flash and PDF players.
bool IsTemplateKind(TObjectType kind);

// A picture of `picture` size fitted into `room`: kept when it fits, else scaled down keeping its
// aspect ratio (to the room's height, then to its width when still too wide), whole pixels.
QSize FitPreviewSize(QSize picture, QSize room);

// The edited form's client area, painted with the design grid off and IsPreviewing set (both
// restored afterwards), fitted into the icon less 5 pixels each way, centred, with a one-pixel
// light grey frame around the whole bitmap.
std::vector<std::uint8_t> FormTemplatePreview(TKestrelForm& form, TKsContext& context,
                                              QSize icon = kTemplateIconSize);
// A copy of `object` (through its stored record) built in the hidden `holder` at (0, 0), painted,
// fitted into the whole icon and centred, without a frame; the copy is freed again. Empty when
// the object cannot be copied or shown.
std::vector<std::uint8_t> ObjectTemplatePreview(const TKsObject& object, TKsContext& context,
                                                QWidget& holder, QSize icon = kTemplateIconSize);

// Adds one item per template file of `folder` whose preview `readPreview` reads: its preview as
// the icon, its file name as the caption and its full path as the item's data.
void AddTemplateItems(QListWidget& list, const QString& folder,
                      bool (*readPreview)(const std::string&, std::vector<std::uint8_t>&));

// A preview's BMP bytes as an image; null for bytes that are not a picture.
QImage PreviewImage(const std::vector<std::uint8_t>& bmp);
// An image as the bytes of a BMP file.
std::vector<std::uint8_t> BmpBytes(const QImage& image);

}  // namespace ks
