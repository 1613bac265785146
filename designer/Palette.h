#pragma once
// The object palette: one button per object kind that the designer can place, in palette order,
// with its hint and a simple drawn icon; which buttons show follows the edition switches and the
// project's application type.
#include <QIcon>
#include <QString>
#include <span>

#include "core/model/AppDef.h"
#include "core/model/Enums.h"

namespace ks {

struct TPaletteEntry {
  TObjectType Kind;
  const char* Hint;   // "Add Panel (Container)"
  const char* Glyph;  // the letters drawn on the button
};

// Every kind in palette order (TabSheet is made by its notebook and has no button).
std::span<const TPaletteEntry> PaletteEntries();

// Whether the kind's button shows: never ScrollText; in a web project none of the kinds a web
// form cannot hold; otherwise the animated and media group only with FadeAndWrapperObjects and
// the database and report kinds only with DBAndRep.
bool PaletteKindVisible(TObjectType kind, const TAppDef& appDef, bool webProject);

// The drawn icon of a kind (also used by the project tree): its glyph on a coloured tile whose
// colour tells the group (containers, standard controls, animated and media, data, report).
QIcon KindIcon(TObjectType kind, int size = 24);

}  // namespace ks
