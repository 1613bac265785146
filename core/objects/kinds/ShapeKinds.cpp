/*
 * Constructs the settings records of the Shape, Balloon and Note kinds with a bold caption font.
 * It copies a new object's name into the Balloon and Note captions, and creates an empty record
 * for any one of the three kinds.
 */
#include "core/objects/kinds/ShapeKinds.h"

#include "core/objects/kinds/KindGroups.h"

namespace ks {

// The stored values are fixed by existing files.
static_assert(shRightLightningBolt == 22 && sh3DRoundBoxRaised == 33 &&
              shRightTopLeftBottomLine == 37);
static_assert(sgGradientLeftRightMiddle == 8 && sgDiagCross == 1007);
static_assert(baBottomLeft == 8 && ngPad == 14);

namespace {

// Picture kinds draw their caption in bold.
TFont BoldFont() {
  TFont font;
  font.Style.Include(fsBold);
  return font;
}

}  // namespace

TKsShapeProps::TKsShapeProps() : Font(BoldFont()) {}

TKsBalloonProps::TKsBalloonProps() : Font(BoldFont()) {}

void TKsBalloonProps::SetNewObjectContent(const TNewObjectContent& content) {
  Caption = content.Name;
}

// Notes keep the bold font from the initialiser, and the body then switches its colour to white.
TKsNoteProps::TKsNoteProps() : Font(BoldFont()) { Font.Color = clWhite; }

void TKsNoteProps::SetNewObjectContent(const TNewObjectContent& content) {
  Caption = content.Name;
}

std::unique_ptr<TPropertyRecord> NewShapeKindProps(TObjectType kind) {
  switch (kind) {
    case otShape: return std::make_unique<TKsShapeProps>();
    case otBalloon: return std::make_unique<TKsBalloonProps>();
    case otNote: return std::make_unique<TKsNoteProps>();
    // Any other kind gives nullptr, so callers must check the result before using it.
    default: return nullptr;
  }
}

}  // namespace ks
