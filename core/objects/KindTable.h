#pragma once
// The kind table: one row per object kind, indexed by TObjectType. The factory, object naming,
// stacking order, the designer's event rows and the codecs read their per-kind facts from here
// instead of switching over the 72 kinds themselves.
#include <array>
#include <cstdint>
#include <string_view>

#include "core/model/Enums.h"
#include "core/model/KsObject.h"

namespace ks {

// How a new control of the kind gets its size.
enum class TSizeRule : std::uint8_t {
  Both,       // width and height given
  WidthOnly,  // width given; the platform control picks its own height
  FixedIcon,  // a 24 x 24 icon that cannot be resized (Timer, DBQuery, DBTable)
  Page,       // a tab sheet: its page control sizes it
  Band,       // a report band: the report sizes it
  Report      // a report: sized by its paper
};

struct TKindSize {
  TSizeRule Rule = TSizeRule::Both;
  std::int32_t Width = 0;   // 0 when the rule leaves it to the platform
  std::int32_t Height = 0;  // 0 when the rule leaves it to the platform
  std::int32_t MinWidth = 1, MinHeight = 1;
  std::int32_t MaxWidth = 0, MaxHeight = 0;  // 0: no maximum
};

// Which objects a kind may hold as children.
enum class TChildRule : std::uint8_t {
  None,
  Objects,        // ordinary objects (Panel, TabSheet, GroupBox, ScrollBox)
  TabSheets,      // only its tab sheets (TabNotebook)
  Bands,          // report bands (Report)
  ReportControls  // report controls (the two band kinds)
};

enum class TDataAware : std::uint8_t {
  No,
  FillsFromDataSet,  // a list that can load its items from a dataset
  DataSource,        // owns a dataset (DBQuery, DBTable)
  Yes                // bound to a dataset's fields
};

// Stacking group of a kind among its siblings, in stacking order (bottom to top).
enum class TStackGroup : std::uint8_t {
  NonWindowed,  // painted on its parent's surface
  Windowed,     // has its own window
  OnTop         // Timer, DBQuery, DBTable and Report: always above the rest
};

// The events that a kind's control reports to the running form, as bits.
using TKindEvents = std::uint16_t;
inline constexpr TKindEvents kevNone = 0;
inline constexpr TKindEvents kevClick = 1 << 0;          // click and double click
inline constexpr TKindEvents kevEnter = 1 << 1;          // mouse enter and mouse leave
inline constexpr TKindEvents kevMouse = 1 << 2;          // left button down, mouse move, button up
inline constexpr TKindEvents kevMouseDownMove = 1 << 3;  // button down and mouse move only
inline constexpr TKindEvents kevChange = 1 << 4;
inline constexpr TKindEvents kevTimer = 1 << 5;
inline constexpr TKindEvents kevFade = 1 << 6;     // end of a fade
inline constexpr TKindEvents kevDataSet = 1 << 7;  // scroll, insert, post, delete, calc fields
inline constexpr TKindEvents kevReport = 1 << 8;

// The designer's name of each of the six action lists, in TObjectEvent order; empty where the
// designer does not show the list for the kind.
using TEventListNames = std::array<std::u16string_view, kObjectEventCount>;

struct TKindInfo {
  TObjectType Kind;
  std::u16string_view ClassName;  // "TKsPanel"
  std::u16string_view BuiltOn;    // the control the class is built on (informational)
  std::u16string_view BaseName;   // new objects are named BaseName + number
  TKindSize Size;
  TChildRule Children;
  TDataAware DataAware;
  std::int32_t StreamVersion;  // version written at the head of the property block
  // Codes given to the stream error report. Mostly odd/even pairs; some are shared or odd as
  // they stand in existing files' history (see the table), and 0 means the class reports 0.
  std::int32_t SaveErrorCode;
  std::int32_t LoadErrorCode;
  TKindEvents Events;
  TStackGroup Stacking;
  TEventListNames EventListNames;

  constexpr bool Delivers(TKindEvents events) const { return (Events & events) == events; }
};

// True when `kind` names a row of the table (a stored byte may hold anything).
constexpr bool IsValidObjectType(int kind) { return IsValidOrdinal(kind, kObjectTypeCount); }

// The row of `kind`. Throws std::out_of_range for a value outside the table; check stored bytes
// with IsValidObjectType first.
const TKindInfo& KindInfo(TObjectType kind);
// The row of `kind`, or null for a value outside the table.
const TKindInfo* FindKindInfo(int kind);

// The whole table, row i describing kind i.
const std::array<TKindInfo, kObjectTypeCount>& KindTable();

}  // namespace ks
