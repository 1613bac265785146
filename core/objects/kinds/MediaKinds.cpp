/*
 * Gives a new property record with its kind's defaults for each of the six picture and media
 * kinds, and null for any kind outside this group.
 */
#include "core/objects/kinds/MediaKinds.h"

#include "core/objects/kinds/KindGroups.h"

namespace ks {

std::unique_ptr<TPropertyRecord> NewMediaKindProps(TObjectType kind) {
  switch (kind) {
    case otImage: return std::make_unique<TKsImageProps>();
    case otSlideShow: return std::make_unique<TKsSlideShowProps>();
    case otMediaPlayer: return std::make_unique<TKsMediaPlayerProps>();
    case otFlashPlayer: return std::make_unique<TKsFlashPlayerProps>();
    case otPDFReader: return std::make_unique<TKsPDFReaderProps>();
    case otWebBrowser: return std::make_unique<TKsWebBrowserProps>();
    // A null result is the only answer for a kind this group does not hold.
    default: return nullptr;
  }
}

}  // namespace ks
