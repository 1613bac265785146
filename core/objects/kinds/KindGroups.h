#pragma once
// The property records of the kinds come in groups, one file pair per group. Each group's maker
// gives a new record with the kind's defaults for the kinds it holds and null for all others.
#include <memory>

#include "core/objects/PropertyRecord.h"

namespace ks {

// Label, Text, FadeButton.
std::unique_ptr<TPropertyRecord> NewAnimatedKindProps(TObjectType kind);
// Panel, TabNotebook, TabSheet, GroupBox, ScrollBox, Splitter.
std::unique_ptr<TPropertyRecord> NewContainerKindProps(TObjectType kind);
// Shape, Balloon, Note.
std::unique_ptr<TPropertyRecord> NewShapeKindProps(TObjectType kind);
// Image, SlideShow, MediaPlayer, FlashPlayer, PDFReader, WebBrowser.
std::unique_ptr<TPropertyRecord> NewMediaKindProps(TObjectType kind);
// The twenty-four standard controls, the timer and the variable label among them.
std::unique_ptr<TPropertyRecord> NewControlKindProps(TObjectType kind);
// DBQuery, DBTable and the data-aware controls, DBChart among them.
std::unique_ptr<TPropertyRecord> NewDataKindProps(TObjectType kind);
// Report, its bands and the report controls.
std::unique_ptr<TPropertyRecord> NewReportKindProps(TObjectType kind);

}  // namespace ks
