// The row tables of the inspector: the project, the form, the common groups and each kind.
#include "designer/InspectorRows.h"

#include <QString>
#include <algorithm>
#include <array>
#include <string_view>
#include <type_traits>

#include "core/model/Colors.h"
#include "core/model/Project.h"
#include "core/objects/PropertyRecord.h"
#include "core/stream/Font.h"
#include "designer/Prompts.h"
#include "designer/SurfaceGeometry.h"
#include "designer/database/DesignerData.h"
#include "designer/chart/ChartInspectorRows.h"
#include "core/stream/Picture.h"
#include "core/objects/kinds/ExtendedFloat.h"
#include "core/platform/FileIo.h"

namespace ks {

namespace {

using V = TNamedValue;

// A row's read and write functions. Rows made with `{}` carry empty functions, for example the
// command, menu and dialog-only rows.
struct TAccess {
  TRowGet Get;
  TRowSet Set;
};

// The member at `path` ("Background/Caption") of a tree of named values; null when missing.
TNamedValue* FindPath(TNamedValue& root, std::string_view path) {
  // Walks the slash-separated names one level at a time. "Background/Caption" first finds the
  // member "Background" of the root object, then "Caption" inside it. An empty path returns the
  // root itself.
  TNamedValue* at = &root;
  while (!path.empty()) {
    const std::size_t slash = path.find('/');
    const std::string_view name = path.substr(0, slash);
    // When no slash is left, this is the last name, and emptying `path` ends the loop after it.
    path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    auto* object = std::get_if<TNamedObject>(&at->Value);
    // Descending through a value that is not an object, such as "Caption/Size" where Caption is a
    // text, fails here with null.
    if (!object) return nullptr;
    TNamedValue* next = nullptr;
    // The loop does not stop at the first match, so when a name occurs twice in one object the
    // later member is used.
    for (TNamedMember& member : *object)
      if (member.first == name) next = &member.second;
    if (!next) return nullptr;
    at = next;
  }
  return at;
}

// Serialises the whole record into a named tree, using its kind's block codes. WriteNamedRecord
// takes a non-const record here, hence the cast. Each read or write of a row through F goes
// through this full tree.
TNamedValue PropsTree(const TPropertyRecord& record) {
  TNamedValue tree;
  WriteNamedRecord(tree, const_cast<TPropertyRecord&>(record), PropertyBlockCodes(record.Kind()));
  return tree;
}

// Puts `value` at `path` of the record; nothing changes when the record refuses the tree.
void SetPropsPath(TPropertyRecord& record, std::string_view path, const TNamedValue& value) {
  // A write is a round trip: record to tree, change the member, then read the whole tree back into
  // the record.
  TNamedValue tree = PropsTree(record);
  TNamedValue* at = FindPath(tree, path);
  if (!at) return;
  // A layout may visit one name twice (a field kept twice); both take the value.
  const std::size_t slash = path.rfind('/');
  // The parent object of the last name is looked up again, so that every member of that name takes
  // the value and not only the one FindPath returned.
  TNamedValue* parent =
      slash == std::string_view::npos ? &tree : FindPath(tree, path.substr(0, slash));
  const std::string_view last = slash == std::string_view::npos ? path : path.substr(slash + 1);
  if (auto* members = parent ? std::get_if<TNamedObject>(&parent->Value) : nullptr)
    for (TNamedMember& member : *members)
      if (member.first == last) member.second = value;
  *at = value;
  // The changed tree is first read into a clone. The real record is read only when that read
  // succeeds, so a tree the record refuses never touches it.
  const TStreamCodes codes = PropertyBlockCodes(record.Kind());
  auto trial = record.Clone();
  if (!ReadNamedRecord(tree, *trial, codes)) return;
  ReadNamedRecord(tree, record, codes);
}

// A null record or a missing path both give a default TNamedValue, so callers test for the
// alternative they expect rather than for failure.
TNamedValue GetPropsPath(const TPropertyRecord* record, std::string_view path) {
  if (!record) return {};
  TNamedValue tree = PropsTree(*record);
  const TNamedValue* at = FindPath(tree, path);
  return at ? *at : TNamedValue{};
}

// A field of the object's property record, by its stored name.
TAccess F(const char* path) {
  // `path` is kept as a raw pointer, so it must outlive the row; every caller passes a string
  // literal.
  return {[path](const TInspectTarget& t) {
            return GetPropsPath(t.Object ? t.Object->Props.get() : nullptr, path);
          },
          [path](TInspectTarget& t, const V& v) {
            // Writes are dropped when there is no object or the object has no property record.
            if (t.Object && t.Object->Props) SetPropsPath(*t.Object->Props, path, v);
          }};
}

// A field of the form's root panel.
TAccess RootF(const char* path) {
  // Same as F, but reaches the root object of the form record. It is used by the form's rows,
  // which have a form record and no object.
  return {[path](const TInspectTarget& t) {
            const TKsObject* root = t.FormRecord ? t.FormRecord->Root.get() : nullptr;
            return GetPropsPath(root ? root->Props.get() : nullptr, path);
          },
          [path](TInspectTarget& t, const V& v) {
            TKsObject* root = t.FormRecord ? t.FormRecord->Root.get() : nullptr;
            if (root && root->Props) SetPropsPath(*root->Props, path, v);
          }};
}

template <class T>
TNamedValue ToNamed(const T& v) {
  // Bools and texts are stored as they are, and nested records such as a picture or font become a
  // subtree. Anything else, including enums and colours, is widened to a 64-bit integer.
  if constexpr (std::is_same_v<T, bool> || std::is_same_v<T, std::u16string>) {
    return V{v};
  } else if constexpr (std::is_class_v<T>) {  // a nested record: a picture, a font
    V tree;
    WriteNamedRecord(tree, v);
    return tree;
  } else
    return V{static_cast<std::int64_t>(v)};
}

template <class T>
void FromNamed(T& field, const TNamedValue& v) {
  if constexpr (std::is_same_v<T, std::u16string>) {
    if (auto* s = std::get_if<std::u16string>(&v.Value)) field = *s;
  } else if constexpr (std::is_same_v<T, bool>) {
    if (auto* b = std::get_if<bool>(&v.Value)) field = *b;
  } else if constexpr (std::is_class_v<T>) {
    T read;
    if (v.IsObject() && ReadNamedRecord(v, read)) field = read;
  } else {
    // The stored 64-bit integer is cast to the field's own type, which may be an enum or a
    // narrower integer.
    if (auto* i = std::get_if<std::int64_t>(&v.Value)) field = static_cast<T>(*i);
  }
}

// A member of the record that `Of` finds in the target.
template <class R, class T, class Of>
TAccess Member(T R::*member, Of of) {
  // The locator takes a mutable target, so the reader casts away const to call it. A locator that
  // returns null gives a default value.
  return {[member, of](const TInspectTarget& t) {
            R* r = of(const_cast<TInspectTarget&>(t));
            return r ? ToNamed(r->*member) : V{};
          },
          [member, of](TInspectTarget& t, const V& v) {
            if (R* r = of(t)) FromNamed(r->*member, v);
          }};
}

// The locators that Member uses: the shown object, the form record, the form's project entry, the
// project in the context, and the form's root object. Each returns null when its part of the
// target is missing.
constexpr auto kObject = [](TInspectTarget& t) { return t.Object; };
constexpr auto kForm = [](TInspectTarget& t) { return t.FormRecord; };
constexpr auto kFormData = [](TInspectTarget& t) { return t.Form; };
constexpr auto kProject = [](TInspectTarget& t) {
  return t.Context ? &t.Context->Project : nullptr;
};
constexpr auto kRoot = [](TInspectTarget& t) {
  return t.FormRecord ? t.FormRecord->Root.get() : nullptr;
};

template <class T>
TAccess O(T TKsObject::*m) { return Member(m, kObject); }

// An object's width or height: a size below the kind's least one takes the least one, as a
// resize on the surface does.
TAccess ObjectSize(std::int32_t TKsObject::*m, bool width) {
  // Reading stays a plain member read; only the writer is replaced. If KindLeastSize gave 24 for
  // the width of some kind, typing 10 would store 24. A value that is not an integer is ignored.
  TAccess a = O(m);
  a.Set = [m, width](TInspectTarget& t, const V& v) {
    auto* n = std::get_if<std::int64_t>(&v.Value);
    if (!t.Object || !n) return;
    const QSize least = KindLeastSize(t.Object->ObjectType);
    t.Object->*m = static_cast<std::int32_t>(
        std::max<std::int64_t>(*n, width ? least.width() : least.height()));
  };
  return a;
}
template <class T>
TAccess Fm(T TFormRecord::*m) { return Member(m, kForm); }
template <class T>
TAccess Pj(T TKestrelProject::*m) { return Member(m, kProject); }

// The common builder. The helpers below differ only in the kind they pass or the extra field they
// fill.
TRowDef Row(std::u16string name, TRowKind kind, TAccess a, std::uint16_t flags = 0) {
  TRowDef r;
  r.Name = std::move(name);
  r.Kind = kind;
  r.Get = std::move(a.Get);
  r.Set = std::move(a.Set);
  r.Flags = flags;
  return r;
}
TRowDef Text(std::u16string n, TAccess a) { return Row(std::move(n), TRowKind::Text, std::move(a)); }
TRowDef Flag(std::u16string n, TAccess a) { return Row(std::move(n), TRowKind::Flag, std::move(a)); }
TRowDef Color(std::u16string n, TAccess a) { return Row(std::move(n), TRowKind::Color, std::move(a)); }
TRowDef Font(std::u16string n, TAccess a) { return Row(std::move(n), TRowKind::Font, std::move(a)); }
TRowDef Pic(std::u16string n, TAccess a) { return Row(std::move(n), TRowKind::Picture, std::move(a)); }
TRowDef Real(std::u16string n, TAccess a) { return Row(std::move(n), TRowKind::Float, std::move(a)); }
// The largest width or height a window or control can have on the screen (X11 sizes are 16-bit
// signed).
constexpr std::int64_t kMaxDesignSize = 32767;
// The default range covers the whole of int32. Min and Max travel with the row for the editor to
// check; the setter does not clamp.
TRowDef Int(std::u16string n, TAccess a, std::int64_t min = INT32_MIN,
             std::int64_t max = INT32_MAX) {
  TRowDef r = Row(std::move(n), TRowKind::Integer, std::move(a));
  r.Min = min;
  r.Max = max;
  return r;
}
// When `stored` is given, the i-th name stands for stored[i]. With kTBC and kTBCStored, picking
// "Bottom" stores 2 and "Center" stores 1.
TRowDef Choice(std::u16string n, TAccess a, std::vector<std::u16string> choices,
                std::vector<std::int64_t> stored = {}) {
  TRowDef r = Row(std::move(n), TRowKind::Choice, std::move(a));
  r.Choices = std::move(choices);
  r.Stored = std::move(stored);
  return r;
}
// `filled` is the text the cell shows for this dialog row, such as "[Items]".
TRowDef Ed(std::u16string n, TAccess a, std::u16string filled) {
  TRowDef r = Row(std::move(n), TRowKind::Editor, std::move(a));
  r.Filled = std::move(filled);
  return r;
}
// Picks which dialog the row's button opens, overriding the default editor of an Ed row.
TRowDef EdAs(TRowDef r, TRowEditor editor) {
  r.Editor = editor;
  return r;
}
// A row whose dialog belongs to the database, chart or report tools; its value is a fixed text.
TRowDef Dialog(std::u16string n, std::u16string shown) {
  // The row has no read or write functions. Filled and EmptyText are both `shown`, so the cell
  // reads the same whether or not anything has been set.
  TRowDef r = Row(std::move(n), TRowKind::Editor, {});
  r.Editor = TRowEditor::Later;
  r.Filled = shown;
  r.EmptyText = shown;
  return r;
}
// An actions row has no value functions; its list is reached through `list`, which returns null
// when the target lacks the owner.
TRowDef Acts(std::u16string n, TRowActions list, std::uint16_t flags = 0) {
  TRowDef r = Row(std::move(n), TRowKind::Actions, {}, flags);
  r.ActionList = std::move(list);
  return r;
}
// ORs the bits into those already set, so a row flagged by its builder keeps them.
TRowDef Flags(TRowDef r, std::uint16_t flags) {
  r.Flags |= flags;
  return r;
}
TRowDef Name() {
  // Every kind's table starts with this row; it edits the object's name and carries kRowName.
  return Row(u"Name", TRowKind::Text, O(&TKsObject::ObjectName), kRowName);
}
TRowActions ObjActs(TKsActions TKsObject::*list) {
  // Returns a pointer to one of the object's action lists, or null when no object is shown.
  return [list](TInspectTarget& t) { return t.Object ? &(t.Object->*list) : nullptr; };
}

const std::vector<std::u16string> kLRC{u"Left", u"Right", u"Center"};
const std::vector<std::u16string> kTBC{u"Top", u"Bottom", u"Center"};
// For kTBC: Top is stored as 0, Bottom as 2 and Center as 1.
const std::vector<std::int64_t> kTBCStored{0, 2, 1};  // stored: top, centre, bottom
const std::vector<std::u16string> kPanelGradients{
    u"None", u"TopBottom", u"BottomTop", u"LeftRight", u"RightLeft", u"MiddleTopBottom",
    u"TopBottomMiddle", u"MiddleLeftRight", u"LeftRightMiddle"};
// Mostly matches the list order, but the next three are crossed: MiddleTopBottom is 5,
// TopBottomMiddle 7, MiddleLeftRight 6 and LeftRightMiddle 8.
const std::vector<std::int64_t> kPanelGradientsStored{0, 1, 2, 3, 4, 5, 7, 6, 8};
const std::vector<std::u16string> kScrollBars{u"None", u"Horizontal", u"Vertical", u"Both"};
const std::vector<std::u16string> kCharCase{u"Normal", u"UpperCase", u"LowerCase"};
const std::vector<std::u16string> kHorzVert{u"Horizontal", u"Vertical"};

// "Password" shows whether a password character is set ("*" when turned on).
TAccess PasswordChar() {
  // Reads true for any non-zero stored character. Writing true always stores '*', so a different
  // character set elsewhere is replaced by '*' once the flag is written.
  TAccess a = F("PasswordChar");
  return {[get = a.Get](const TInspectTarget& t) {
            const V v = get(t);
            const auto* c = std::get_if<std::int64_t>(&v.Value);
            return V{c && *c != 0};
          },
          [set = a.Set](TInspectTarget& t, const V& v) {
            const auto* on = std::get_if<bool>(&v.Value);
            set(t, V{std::int64_t{on && *on ? u'*' : 0}});
          }};
}

// The panel's "Border": the window border ("Standard") or one of the painted borders.
TAccess PanelBorder() {
  // Two fields are folded into one list: None 0, Standard 1, then the painted borders from Box at
  // 2 upwards.
  TAccess window = F("BorderStyle");
  TAccess painted = F("Background/Border");
  return {[window, painted](const TInspectTarget& t) {
            const V w = window.Get(t);
            const V p = painted.Get(t);
            const auto* wi = std::get_if<std::int64_t>(&w.Value);
            const auto* pi = std::get_if<std::int64_t>(&p.Value);
            // A set window border wins and reads as "Standard" whatever painted border is stored.
            // Otherwise painted border b is shown as b + 1, with 0 left as None.
            if (wi && *wi != 0) return V{std::int64_t{1}};
            const std::int64_t b = pi ? *pi : 0;
            return V{b == 0 ? std::int64_t{0} : b + 1};
          },
          [window, painted](TInspectTarget& t, const V& v) {
            const auto* i = std::get_if<std::int64_t>(&v.Value);
            if (!i) return;
            // Writing clears whichever field the choice does not use. "Frame" (3) stores window
            // border 0 and painted border 2; "Standard" (1) stores window border 1 and painted
            // border 0.
            window.Set(t, V{std::int64_t{*i == 1 ? 1 : 0}});
            painted.Set(t, V{std::int64_t{*i <= 1 ? 0 : *i - 1}});
          }};
}

// The tab sheet shown first: its name among the notebook's sheets.
TAccess ActiveSheet() {
  // The stored page index counts only the notebook's tab sheets among its children. An index of 1
  // names the second tab sheet. A negative or too large index reads as an empty name.
  TAccess index = F("DefaultActivePageIndex");
  return {[index](const TInspectTarget& t) {
            const V v = index.Get(t);
            const auto* i = std::get_if<std::int64_t>(&v.Value);
            int n = 0;
            if (t.Object && i)
              for (const auto& child : t.Object->Objects)
                if (child->ObjectType == otTabSheet && n++ == *i) return V{child->ObjectName};
            return V{std::u16string{}};
          },
          [index](TInspectTarget& t, const V& v) {
            const auto* name = std::get_if<std::u16string>(&v.Value);
            int n = 0;
            // A name that matches no sheet leaves the stored index as it was. If two sheets share
            // the name, the later one's index is the one that stays.
            if (t.Object && name)
              for (const auto& child : t.Object->Objects)
                if (child->ObjectType == otTabSheet) {
                  if (child->ObjectName == *name) index.Set(t, V{std::int64_t{n}});
                  ++n;
                }
          }};
}

std::vector<std::u16string> TabSheetNames(const TInspectTarget& t) {
  // Names come in child order, the same order the stored index counts in, so a name's position in
  // the list is its index.
  std::vector<std::u16string> names;
  if (t.Object)
    for (const auto& child : t.Object->Objects)
      if (child->ObjectType == otTabSheet) names.push_back(child->ObjectName);
  return names;
}

std::vector<std::u16string> FormNames(const TInspectTarget& t) {
  // The list starts with an empty name, so the pick list can clear the row.
  std::vector<std::u16string> names{u""};
  if (t.Context)
    for (const auto& form : t.Context->Project.Forms) names.push_back(form->FormName);
  return names;
}

TRowDef Pick(std::u16string n, TAccess a, TRowPick list, std::uint16_t flags = 0) {
  // `list` is called with the target to fill the row's pick list; the flags say how that list is
  // offered.
  TRowDef r = Row(std::move(n), TRowKind::Pick, std::move(a), flags);
  r.PickList = std::move(list);
  return r;
}


// "WindowTitleBar": the object can be dragged like a window by its title bar.
TRowDef TitleBar() { return Flag(u"WindowTitleBar", O(&TKsObject::MoveHandle)); }

TRowDef FileRow(std::u16string n, TAccess a, std::u16string filter) {
  // The filter is a description and a pattern joined by '|', as in kAllFiles.
  TRowDef r = Row(std::move(n), TRowKind::File, std::move(a));
  r.Filter = std::move(filter);
  return r;
}
TRowDef FolderRow(std::u16string n, TAccess a) {
  return Row(std::move(n), TRowKind::Folder, std::move(a));
}
TRowDef When(TRowDef r, std::function<bool(const TInspectTarget&)> when) {
  // Stores the condition, evaluated with the target, under which the row applies. The web
  // browser's three address rows use it.
  r.When = std::move(when);
  return r;
}

const std::u16string kAllFiles = u"All files (*.*)|*.*";

// The image's placement, one of the flags AutoSize, Proportional, Stretch, Center or none.
TAccess ImageStyle() {
  // Four exclusive flags are shown as one choice: Normal 0, Center 1, Stretch 2, Proportional 3,
  // AutoSize 4.
  static const char* const kFlags[] = {"Center", "Stretch", "Proportional", "AutoSize"};
  return {[](const TInspectTarget& t) {
            std::int64_t style = 0;
            // The last set flag in this order wins. A record with both Stretch and AutoSize set
            // reads as 4.
            for (int i = 0; i < 4; ++i) {
              const V v = F(kFlags[i]).Get(t);
              if (const auto* b = std::get_if<bool>(&v.Value); b && *b) style = i + 1;
            }
            return V{style};
          },
          [](TInspectTarget& t, const V& v) {
            const auto* style = std::get_if<std::int64_t>(&v.Value);
            if (!style) return;
            // Writing sets exactly one flag and clears the other three, and 0 clears all four. A
            // kind whose record lacks one of the flags simply does not change it, since
            // SetPropsPath ignores a missing path.
            for (int i = 0; i < 4; ++i) F(kFlags[i]).Set(t, V{*style == i + 1});
          }};
}

// A choice of "None" (the switch at `onPath` off) or one of the styles: the k-th name after
// "None" turns the switch on and stores styles[k - 1] at `stylePath`.
TAccess Switched(const char* onPath, const char* stylePath, std::vector<std::int64_t> styles) {
  // The stored style is compared with `styles` to find the shown name. With the chart's {0, 2, 4,
  // 6, 5}, stored direction 6 reads as 4 ("FromBottomLeft").
  TAccess on = F(onPath);
  TAccess style = F(stylePath);
  return {[on, style, styles](const TInspectTarget& t) {
            const V enabled = on.Get(t);
            const V s = style.Get(t);
            const auto* b = std::get_if<bool>(&enabled.Value);
            const auto* i = std::get_if<std::int64_t>(&s.Value);
            // If either field is missing or of another type, the row has no value. If the switch
            // is on but the style is not in the list, the row reads -1.
            if (!b || !i) return V{};
            if (!*b) return V{std::int64_t{0}};
            for (std::size_t k = 0; k < styles.size(); ++k)
              if (styles[k] == *i) return V{static_cast<std::int64_t>(k + 1)};
            return V{std::int64_t{-1}};
          },
          [on, style, styles](TInspectTarget& t, const V& v) {
            const auto* i = std::get_if<std::int64_t>(&v.Value);
            // An index outside 0..styles.size() is ignored. Index 0 only turns the switch off, so
            // the stored style survives for when it is turned on again.
            if (!i || *i < 0 || *i > static_cast<std::int64_t>(styles.size())) return;
            on.Set(t, V{*i != 0});
            if (*i != 0) style.Set(t, V{styles[*i - 1]});
          }};
}

std::vector<TRowDef> FontEffectRows() {
  // The paths go into the nested FontEffect record. FindPath splits only on '/', so
  // "Gradient.Enabled" is a single member name with the dot inside it.
  return {Int(u"TextAngle", F("FontEffect/Angle")),
          Int(u"Spray (%)", F("FontEffect/Spray")),
          Int(u"Blur (%)", F("FontEffect/Blur")),
          Int(u"Noise (%)", F("FontEffect/Noise")),
          Flag(u"HorzMirror", F("FontEffect/HorzMirror")),
          Flag(u"VertMirror", F("FontEffect/VertMirror")),
          Flag(u"Outline", F("FontEffect/Outline")),
          Choice(u"GradientStyle",
                 Switched("FontEffect/Gradient.Enabled", "FontEffect/Gradient.Style",
                          {0, 1, 2, 3, 4, 5}),
                 {u"None", u"LeftToRight", u"RightToLeft", u"TopToBottom", u"BottomToTop",
                  u"CenterToLeftRight", u"CenterToTopBottom"}),
          Color(u"GradientColor", F("FontEffect/Gradient.EndColor")),
          Pic(u"TextureImage", F("FontEffect/Texture.Picture")),
          Choice(u"TextureStyle", F("FontEffect/Texture.Mode"),
                 {u"Tile", u"Stretch", u"Center", u"Normal"}),
          Flag(u"Shadow", F("FontEffect/Shadow.Enabled")),
          Color(u"ShadowColor", F("FontEffect/Shadow.Color")),
          Int(u"ShadowAlpha (%)", F("FontEffect/Shadow.Alpha")),
          Int(u"ShadowBlur (%)", F("FontEffect/Shadow.Blur")),
          Int(u"ShadowXOff", F("FontEffect/Shadow.OffsetX")),
          Int(u"ShadowYOff", F("FontEffect/Shadow.OffsetY"))};
}

std::vector<TRowDef> FadeRows() {
  // The fade rows that Label, Text and Shape add after their own rows.
  return {Int(u"Alpha (%)", F("FadeParam/NormalAlpha")),
          Flag(u"Fade", F("FadeParam/Fade")),
          Int(u"FadeInStep (%)", F("FadeParam/FadeInStep")),
          Int(u"FadeOutStep (%)", F("FadeParam/FadeOutStep")),
          Flag(u"MouseAlphaEnabled", F("FadeParam/MouseAlphaEnabled")),
          Int(u"MouseOverAlpha", F("FadeParam/MouseOverAlpha")),
          Int(u"MouseDownAlpha", F("FadeParam/MouseDownAlpha"))};
}

// The animation rows of Label and Text.
std::vector<TRowDef> TextAnimationRows() {
  // The style names are shared by the in and out lists, so index k means the same style for both.
  // Step, interval and delay must be at least 1, and the repeat count at least 0.
  const std::vector<std::u16string> styles{u"None",  u"FontSize", u"Angle",
                                           u"Spray", u"Blur",     u"Alpha"};
  return {Flag(u"Animated", F("AnimActive")),
          Choice(u"AnimInStyle", F("AnimInStyle"), styles),
          Int(u"AnimInFromValue", F("AnimInFromValue")),
          Int(u"AnimInStep", F("AnimInStep"), 1),
          Int(u"AnimInInterval", F("AnimInInterval"), 1),
          Int(u"AnimInDelay", F("AnimInDelay"), 1),
          Choice(u"AnimOutStyle", F("AnimOutStyle"), styles),
          Int(u"AnimOutToValue", F("AnimOutToValue")),
          Int(u"AnimOutStep", F("AnimOutStep"), 1),
          Int(u"AnimOutInterval", F("AnimOutInterval"), 1),
          Int(u"AnimOutDelay", F("AnimOutDelay"), 1),
          Int(u"AnimRepeatCount", F("AnimRepeatCount"), 0)};
}

std::vector<TRowDef> Join(std::vector<TRowDef> rows, std::vector<TRowDef> more) {
  // Appends `more` after `rows`; the nested Joins below build one table from several groups in
  // order.
  for (TRowDef& row : more) rows.push_back(std::move(row));
  return rows;
}

// The third row of a web browser: its address, named after the browser type.
bool BrowsesAs(const TInspectTarget& t, std::int64_t type) {
  // BrowserType is stored as Website 0, File 1, Folder 2. A missing or non-integer value matches
  // no type.
  const V v = F("BrowserType").Get(t);
  const auto* i = std::get_if<std::int64_t>(&v.Value);
  return i && *i == type;
}

// A bit of a whole-number field, as a flag (a navigator's buttons).
TAccess Bit(const char* path, std::int64_t mask) {
  TAccess field = F(path);
  // Reads true when any bit of `mask` is set. A field that is not an integer gives no value.
  return {[field, mask](const TInspectTarget& t) {
            const V v = field.Get(t);
            const auto* i = std::get_if<std::int64_t>(&v.Value);
            return i ? V{(*i & mask) != 0} : V{};
          },
          [field, mask](TInspectTarget& t, const V& v) {
            // Only the masked bit changes. With VisibleButtons 0b101, turning off mask 4 stores
            // 0b001.
            const V now = field.Get(t);
            const auto* i = std::get_if<std::int64_t>(&now.Value);
            const auto* on = std::get_if<bool>(&v.Value);
            if (i && on) field.Set(t, V{*on ? (*i | mask) : (*i & ~mask)});
          }};
}

// A ten-byte extended number (a report's margins) as a decimal number.
TAccess ExtendedF(const char* path) {
  TAccess field = F(path);
  return {[field](const TInspectTarget& t) {
            const V v = field.Get(t);
            TExtended x;
            // The margin is kept as a nested record and read with zero block codes. A field that
            // is not an object, or that fails to read, gives no value.
            if (!v.IsObject() || !ReadNamedRecord(v, x, TStreamCodes{0, 0})) return V{};
            return V{x.ToDouble()};
          },
          [field](TInspectTarget& t, const V& v) {
            // Only a double is written; it is converted to the ten-byte form and stored as a
            // nested tree.
            const auto* d = std::get_if<double>(&v.Value);
            if (!d) return;
            V tree;
            WriteNamedRecord(tree, TExtended::FromDouble(*d), TStreamCodes{0, 0});
            field.Set(t, tree);
          }};
}

// The names of the form's DBQuery and DBTable objects, after an empty name that clears the row.
void AddDataSetNames(const TKsObject& parent, std::vector<std::u16string>& names) {
  // Depth first: each DBQuery or DBTable is named by its qualified name before its own children,
  // and the search goes into every child.
  for (const auto& child : parent.Objects) {
    if (child->ObjectType == otDBQuery || child->ObjectType == otDBTable)
      names.push_back(QualifiedObjectName(*child));
    AddDataSetNames(*child, names);
  }
}
std::vector<std::u16string> DataSetNames(const TInspectTarget& t) {
  std::vector<std::u16string> names{u""};
  // With a form record the search starts at its root. Without one it starts at the object and
  // climbs the parents to the top, so the names come from the object's whole form.
  const TKsObject* root = t.FormRecord ? t.FormRecord->Root.get() : t.Object;
  if (!t.FormRecord)
    while (root && root->Parent) root = root->Parent;
  if (root) AddDataSetNames(*root, names);
  return names;
}

// The data set of a data-aware or report object, picked among the form's data sets.
TRowDef DataSetRow() { return Pick(u"DataSet", F("DataSetName"), DataSetNames); }

std::vector<std::u16string> Strings(const QStringList& names) {
  std::vector<std::u16string> out;
  for (const QString& name : names) out.push_back(name.toStdU16String());
  return out;
}

std::u16string TextOf(const TAccess& a, const TInspectTarget& t) {
  const V v = a.Get(t);
  const auto* s = std::get_if<std::u16string>(&v.Value);
  return s ? *s : std::u16string{};
}

// A row whose names come from the project's database: typed, or picked from a list that is asked
// for when the user opens it.
TRowDef DatabasePick(std::u16string n, TAccess a, TRowPick list) {
  // Names can be typed, and the list is asked for only when it is opened, since the answers come
  // from the database.
  return Pick(std::move(n), std::move(a), std::move(list), kRowTyped | kRowListOnOpen);
}

std::vector<std::u16string> ConnectionNames(const TInspectTarget& t) {
  // With no data service there are no names, and the row can only be typed.
  return t.Data ? t.Data->ConnectionNames() : std::vector<std::u16string>{};
}
TRowDef DatabaseRow() { return DatabasePick(u"Database", F("DatabaseName"), ConnectionNames); }

// The tables of a DBTable's connection.
std::vector<std::u16string> TableNames(const TInspectTarget& t) {
  QStringList names;
  // The connection comes from the object's own DatabaseName row. An unknown connection or a failed
  // lookup gives an empty list.
  if (!t.Data || !t.Data->TryGetTableNames(TextOf(F("DatabaseName"), t), names)) return {};
  return Strings(names);
}

// The field names of the data set that the object's row `role` names (its record's `path`).
TRowPick FieldsOfNamed(std::u16string role, const char* path) {
  // `path` is the field holding the data set's name. The lookup starts from the form root: the
  // form record's root if there is one, or else the root found from the object.
  return [role, path](const TInspectTarget& t) -> std::vector<std::u16string> {
    QStringList names;
    if (!t.Data || !t.Object) return {};
    const TKsObject& root = t.FormRecord ? *t.FormRecord->Root : FormRootOf(*t.Object);
    // `role` is the name of the row that names the data set, passed to the lookup with its text.
    if (!t.Data->TryGetFieldNamesOf(root, role, TextOf(F(path), t), names)) return {};
    return Strings(names);
  };
}

// A data set's own field names.
std::vector<std::u16string> OwnFieldNames(const TInspectTarget& t) {
  QStringList names;
  // The object itself is the data set here (a DBTable's index fields), so no data set name is
  // read.
  if (!t.Data || !t.Object || !t.Data->TryGetFieldNames(*t.Object, names)) return {};
  return Strings(names);
}

TRowDef DataFieldRow(const char* path = "DataField") {
  // The field list comes from whatever data set the object's "DataSet" row names. Report
  // expressions pass "DataFieldName" as their path.
  return DatabasePick(u"DataField", F(path), FieldsOfNamed(u"DataSet", "DataSetName"));
}

// A data object's dialog row: "[shown]" when its list has entries, "[None]" when empty.
TRowDef DataDialog(std::u16string n, const char* path, std::u16string shown, TRowEditor editor,
                   std::u16string empty = u"[None]") {
  // The access reads the object's list field at `path`; the header comment says which of the two
  // texts the cell shows for a filled or an empty list.
  TRowDef r = Row(std::move(n), TRowKind::Editor, F(path));
  r.Editor = editor;
  r.Filled = std::move(shown);
  r.EmptyText = std::move(empty);
  return r;
}
// Application icons larger than this are refused.
constexpr std::size_t kMaxIconFileBytes = std::size_t{16} << 20;

// A DateTimePicker's value is edited as a date or as a time, as the picker shows it.
TRowDef PickerDateTime() {
  TRowDef r = EdAs(Ed(u"DateTime", F("DateTime"), u"[DateTime]"), TRowEditor::DateTime);
  // The dialog mode follows the picker's Kind row. Kind 1 (Time) gives mode 1, a time; any other
  // or a missing value gives mode 0, a date.
  r.DateTimeMode = [kind = F("Kind").Get](const TInspectTarget& t) {
    const V v = kind(t);
    const auto* i = std::get_if<std::int64_t>(&v.Value);
    return i && *i == 1 ? 1 : 0;
  };
  return r;
}

TRowDef FrameRow() {
  TRowDef r = EdAs(Ed(u"Frame", F("Frame"), u"[Frame]"), TRowEditor::Frame);
  // The frame row shows "[Frame]" whether or not a frame is set.
  r.EmptyText = r.Filled;
  return r;
}

TKindRows Tabled(std::vector<TRowDef> rows, std::vector<std::u16string> web = {},
                 TWebOff off = TWebOff::Named) {
  // Every entry built through here carries true in the last member; the fallback in KindRows
  // carries false.
  return {std::move(rows), std::move(web), off, true};
}

// The rows of a kind's own properties.
std::array<TKindRows, kObjectTypeCount> MakeKindRows() {
  // Every kind starts with just the Name row, so a kind not filled in below still shows its name.
  std::array<TKindRows, kObjectTypeCount> k;
  for (auto& rows : k) rows.Rows = {Name()};

  // The panel's caption, alignment, gradient and picture fields all sit inside the nested
  // Background record.
  k[otPanel] = Tabled({
      Name(), Text(u"Caption", F("Background/Caption")), Font(u"Font", F("Font")),
      Color(u"FontColor", F("Font/Color")),
      Choice(u"Alignment", F("Background/Alignment"), kLRC),
      Choice(u"Layout", F("Background/Layout"), kTBC, kTBCStored),
      Color(u"BackColor", F("Color")),
      Choice(u"GradientStyle", F("Background/GradientStyle"), kPanelGradients,
             kPanelGradientsStored),
      Color(u"GradientColor", F("Background/GradientColor")),
      Pic(u"BackImage", F("Background/Picture")),
      Choice(u"BackImageStyle", F("Background/BackImageStyle"),
             {u"Normal", u"Center", u"Stretch", u"Tile"}),
      Choice(u"Border", PanelBorder(),
             {u"None", u"Standard", u"Box", u"Frame", u"LeftLine", u"TopLine", u"RightLine",
              u"BottomLine"}),
      Choice(u"BorderStyle", F("Background/BorderStyle"), {u"Flat", u"Lowered", u"Raised"}),
      Color(u"BorderColor", F("Background/HighlightColor")),
      Color(u"ShadowColor", F("Background/ShadowColor"))});
  {
    // A command row with no value functions.
    TRowDef add = Row(u"AddTabSheet", TRowKind::Command, {});
    k[otTabNotebook] = Tabled({
        Name(), add, Pick(u"ActiveTabSheet", ActiveSheet(), TabSheetNames),
        Font(u"Font", F("Font")), Color(u"FontColor", F("Font/Color")),
        Int(u"IconWidth", F("IconWidth"), 1), Int(u"IconHeight", F("IconHeight"), 1),
        Choice(u"TabPosition", F("TabPosition"), {u"Top", u"Bottom", u"Left", u"Right"}),
        Int(u"TabWidth", F("TabWidth"), 0, 9999), Int(u"TabHeight", F("TabHeight"), 0, 9999),
        Flag(u"TabStop", F("TabStop")), Color(u"BackColor", F("Color"))});
  }
  k[otTabSheet] = Tabled({Name(), Text(u"Caption", F("Caption")), Pic(u"Icon", F("Icon"))});
  k[otGroupBox] = Tabled({Name(), Text(u"Caption", F("Caption")), Font(u"Font", F("Font")),
                          Color(u"FontColor", F("Font/Color")), Color(u"BackColor", F("Color"))});
  k[otScrollBox] = Tabled({Name(), Font(u"Font", F("Font")), Color(u"FontColor", F("Font/Color")),
                           Color(u"BackColor", F("Color")), Flag(u"Border", F("BorderStyle"))});
  k[otSplitter] = Tabled({Name(),
                          Choice(u"ResizeStyle", F("ResizeStyle"), {u"Line", u"Pattern", u"Update"},
                                 {1, 3, 2}),
                          Flag(u"Beveled", F("Beveled")), Color(u"BackColor", F("Color"))});
  k[otStandardButton] = Tabled(
      {Name(), Text(u"Caption", F("Caption")), Font(u"Font", F("Font")),
       Color(u"FontColor", F("Font/Color")), Flag(u"Default", F("Default")),
       Flag(u"Cancel", F("Cancel")), Flag(u"TabStop", F("TabStop")),
       Flag(u"WordWrap", F("WordWrap"))},
      {u"Default", u"Cancel", u"TabStop", u"WordWrap"}, TWebOff::Defaults);
  k[otImageButton] = Tabled(
      {Name(), Text(u"Caption", F("Caption")), Font(u"Font", F("Font")),
       Color(u"FontColor", F("Font/Color")), Pic(u"Image", F("Image")),
       Font(u"MouseOverFont", F("FontOver")), Color(u"MouseOverFontColor", F("FontOver/Color")),
       Pic(u"MouseOverImage", F("ImageOver")),
       Choice(u"ButtonStyle", F("ButtonStyle"),
              {u"Normal", u"NormalFlat", u"Themes", u"ThemesFlat", u"Transparent"}),
       Int(u"Margin", F("Margin")), Int(u"Spacing", F("Space")),
       Choice(u"ImageLayout", F("ImageLayout"),
              {u"Left", u"Top", u"Right", u"Bottom", u"Center", u"Stretch"}),
       Flag(u"DownSlide", F("Slide"))});
  k[otSimpleText] = Tabled(
      {Name(), Text(u"Caption", F("Caption")), Font(u"Font", F("Font")),
       Color(u"FontColor", F("Font/Color")), Choice(u"Alignment", F("Alignment"), kLRC),
       Choice(u"Layout", F("Layout"), kTBC, kTBCStored), Color(u"BackColor", F("BackColor")),
       Flag(u"Transparent", F("Transparent")), TitleBar(),
       Ed(u"VariableString", F("StringValue"), u"[Text]"),
       Int(u"VariableInteger", F("IntegerValue")), Real(u"VariableFloat", F("FloatValue")),
       EdAs(Ed(u"VariableDateTime", F("DateTimeValue"), u"[DateTime]"), TRowEditor::DateTime),
       Flag(u"VariableBoolean", F("BooleanValue")), Color(u"VariableColor", F("ColorValue"))},
      {u"Layout", u"PopupMenu", u"OnClick", u"OnDoubleClick", u"OnMouseEnter", u"OnMouseLeave"});
  // Stored shapes: Box 0, Frame 1, LeftLine 4, TopLine 2, RightLine 5, BottomLine 3, Spacer 6.
  k[otBevel] = Tabled({Name(),
                       Choice(u"Shape", F("Shape"),
                              {u"Box", u"Frame", u"LeftLine", u"TopLine", u"RightLine",
                               u"BottomLine", u"Spacer"},
                              {0, 1, 4, 2, 5, 3, 6}),
                       Choice(u"Style", F("Style"), {u"Lowered", u"Raised"})},
                      {u"Shape", u"Style"}, TWebOff::PopupAndActions);
  k[otEdit] = Tabled(
      {Name(), Text(u"Text", F("Text")), Font(u"Font", F("Font")),
       Color(u"FontColor", F("Font/Color")), Flag(u"AutoHeight", F("AutoSize")),
       Choice(u"CharCase", F("CharCase"), kCharCase), Flag(u"Password", PasswordChar()),
       Int(u"MaxLength", F("MaxLength"), 0), Flag(u"TabStop", F("TabStop")),
       Color(u"BackColor", F("BackColor")), Flag(u"Border", F("BorderStyle"))},
      {u"AutoHeight", u"CharCase", u"TabStop", u"Border"}, TWebOff::Defaults);
  // Both kinds share one table; only the field behind "Checked" differs, "State" for a check box
  // and "Checked" for a radio button.
  for (TObjectType kind : {otCheckBox, otRadioButton})
    k[kind] = Tabled(
        {Name(), Text(u"Caption", F("Caption")), Font(u"Font", F("Font")),
         Color(u"FontColor", F("Font/Color")),
         Choice(u"Alignment", F("Alignment"), {u"Left", u"Right"}),
         Flag(u"Checked", F(kind == otCheckBox ? "State" : "Checked")),
         Flag(u"WordWrap", F("WordWrap")), Flag(u"TabStop", F("TabStop")),
         Color(u"BackColor", F("BackColor")), Text(u"ValueChecked", F("CheckedValue")),
         Text(u"ValueUnchecked", F("UncheckedValue"))},
        {u"Alignment", u"WordWrap", u"TabStop", u"BackColor", u"PopupMenu", u"OnDoubleClick",
         u"OnMouseEnter", u"OnMouseLeave"});
  // SelectedIndex may be -1, meaning no item is selected.
  k[otListBox] = Tabled(
      {Name(), Ed(u"Items", F("Items"), u"[Items]"), Ed(u"Values", F("Values"), u"[Values]"),
       Font(u"Font", F("Font")), Color(u"FontColor", F("Font/Color")),
       Int(u"SelectedIndex", F("ItemIndex"), -1), Flag(u"TabStop", F("TabStop")),
       Color(u"BackColor", F("BackColor")), Flag(u"Border", F("BorderStyle"))},
      {u"TabStop", u"Border"}, TWebOff::Defaults);
  k[otComboBox] = Tabled(
      {Name(), Ed(u"Items", F("Items"), u"[Items]"), Ed(u"Values", F("Values"), u"[Values]"),
       Font(u"Font", F("Font")), Color(u"FontColor", F("Font/Color")),
       Int(u"SelectedIndex", F("ItemIndex"), -1), Int(u"DropDownCount", F("DropDownCount"), 1),
       Flag(u"TabStop", F("TabStop")), Color(u"BackColor", F("BackColor"))},
      {u"DropDownCount", u"TabStop"}, TWebOff::Defaults);
  k[otMemo] = Tabled(
      {Name(), Ed(u"Text", F("Lines"), u"[Text]"), Font(u"Font", F("Font")),
       Color(u"FontColor", F("Font/Color")), Choice(u"Alignment", F("Alignment"), kLRC),
       Flag(u"WordWrap", F("WordWrap")), Flag(u"ReadOnly", F("ReadOnly")),
       Flag(u"TabStop", F("TabStop")), Choice(u"ScrollBars", F("ScrollBars"), kScrollBars),
       Color(u"BackColor", F("BackColor")), Flag(u"Border", F("BorderStyle"))},
      {u"Alignment", u"WordWrap", u"ReadOnly", u"TabStop"}, TWebOff::PopupAndActions);
  k[otMaskEdit] = Tabled(
      {Name(), Text(u"Text", F("Text")), EdAs(Ed(u"EditMask", F("EditMask"), u"[Mask]"), TRowEditor::Mask),
       Font(u"Font", F("Font")), Color(u"FontColor", F("Font/Color")),
       Flag(u"AutoHeight", F("AutoSize")), Int(u"MaxLength", F("MaxLength"), 0),
       Flag(u"TabStop", F("TabStop")), Color(u"BackColor", F("BackColor")),
       Flag(u"Border", F("BorderStyle"))});
  k[otSpinEdit] = Tabled(
      {Name(), Int(u"Value", F("Value")), Font(u"Font", F("Font")),
       Color(u"FontColor", F("Font/Color")), Flag(u"AutoHeight", F("AutoSize")),
       Int(u"MaxLength", F("MaxLength"), 0), Flag(u"TabStop", F("TabStop")),
       Color(u"BackColor", F("BackColor")), Flag(u"Border", F("BorderStyle"))});
  k[otDateTimePicker] = Tabled(
      {Name(), Choice(u"Kind", F("Kind"), {u"Date", u"Time"}),
       Choice(u"DateMode", F("DateMode"), {u"ComboBox", u"UpDown"}),
       Choice(u"DateFormat", F("DateFormat"), {u"Short", u"Long"}), Text(u"Format", F("Format")),
       Font(u"Font", F("Font")), Color(u"FontColor", F("Font/Color")),
       // The picker's record keeps no tab stop: the row has nothing to show or write.
       Row(u"TabStop", TRowKind::Flag, {}), Color(u"BackColor", F("BackColor")),
       Flag(u"SetValueNow", F("SetNow")), PickerDateTime(),
       Text(u"ValueFormat", F("ValueFormat"))});
  k[otRichText] = Tabled(
      {Name(), EdAs(Ed(u"RichText", F("RichText"), u"[RichText]"), TRowEditor::RichText), Flag(u"WordWrap", F("WordWrap")),
       Choice(u"ScrollBars", F("ScrollBars"), kScrollBars), Color(u"BackColor", F("BackColor")),
       Flag(u"Border", F("BorderStyle"))});
  k[otTimer] = Tabled({Name(), Flag(u"Enabled", F("Enabled")), Int(u"Interval", F("Interval"), 1)});
  k[otScrollBar] = Tabled({Name(), Choice(u"Kind", F("Kind"), kHorzVert), Int(u"Max", F("Max")),
                           Int(u"Min", F("Min")), Int(u"LargeChange", F("LargeChange")),
                           Int(u"SmallChange", F("SmallChange")), Int(u"Position", F("Position")),
                           Flag(u"TabStop", F("TabStop"))});
  k[otTrackBar] = Tabled(
      {Name(), Choice(u"Kind", F("Orientation"), kHorzVert), Int(u"Max", F("Max")),
       Int(u"Min", F("Min")), Int(u"Position", F("Position")), Int(u"PageSize", F("PageSize")),
       Int(u"LineSize", F("LineSize")), Int(u"Frequency", F("Frequency")),
       Int(u"ThumbLength", F("ThumbLength")),
       Choice(u"TickMarks", F("TickMarks"), {u"BottomRight", u"TopLeft", u"Both"}),
       Flag(u"TabStop", F("TabStop"))});
  k[otProgressBar] = Tabled({Name(), Choice(u"Kind", F("Orientation"), kHorzVert),
                             Int(u"Max", F("Max")), Int(u"Min", F("Min")),
                             Int(u"Position", F("Position")), Flag(u"TabStop", F("TabStop"))});
  k[otMonthCalendar] =
      Tabled({Name(), EdAs(Ed(u"Date", F("Date"), u"[Date]"), TRowEditor::Date), Flag(u"TabStop", F("TabStop"))});
  k[otColorBox] = Tabled({Name(), Font(u"Font", F("Font")), Color(u"FontColor", F("Font/Color")),
                          Int(u"ItemHeight", F("ItemHeight"), 1),
                          Int(u"DropDownCount", F("DropDownCount"), 1),
                          Flag(u"TabStop", F("TabStop"))});
  k[otFadeButton] = Tabled(
      {Name(), Text(u"Caption", F("Caption")), Font(u"Font", F("Font")),
       Color(u"FontColor", F("Font/Color")), Pic(u"Image", F("Picture")),
       Choice(u"ImageLayout", F("ImageLayout"), {u"Left", u"Top", u"Right", u"Bottom", u"Center"}),
       Int(u"Spacing", F("Space")), Int(u"Margin", F("Margin")),
       Color(u"BackColor", F("BackColor")), Color(u"BorderColor", F("BorderColor"))});

  k[otImage] = Tabled({Name(), Pic(u"Image", F("Picture")),
                       Choice(u"ImageStyle", ImageStyle(),
                              {u"Normal", u"Center", u"Stretch", u"Proportional", u"AutoSize"}),
                       Flag(u"Transparent", F("Transparent")), TitleBar()},
                      {u"Transparent"}, TWebOff::Defaults);
  // The label's own rows come first, then animation, font effects and fade, in that order.
  k[otLabel] = Tabled(Join(
      Join(Join({Name(), Text(u"Caption", F("Caption")), Font(u"Font", F("Font")),
                 Color(u"FontColor", F("Font/Color")), Choice(u"Alignment", F("Alignment"), kLRC),
                 Choice(u"Layout", F("Layout"), kTBC, kTBCStored),
                 Int(u"Margin", F("Border"), 0), TitleBar()},
                TextAnimationRows()),
           FontEffectRows()),
      FadeRows()));
  k[otText] = Tabled(Join(
      Join(Join({Name(), Ed(u"Text", F("Text"), u"[Text]"), Font(u"Font", F("Font")),
                 Color(u"FontColor", F("Font/Color")), Choice(u"Alignment", F("Alignment"), kLRC),
                 Int(u"RowPitch", F("RowPitch")), Int(u"Margin", F("Border"), 0)},
                TextAnimationRows()),
           FontEffectRows()),
      FadeRows()));
  // ScrollText has no fade rows, unlike Label and Text.
  k[otScrollText] = Tabled(Join(
      {Name(), Ed(u"Text", F("Text"), u"[Text]"), Font(u"Font", F("Font")),
       Color(u"FontColor", F("Font/Color")), Choice(u"Alignment", F("Alignment"), kLRC),
       // The scrolling text keeps its row pitch in 16 bits.
       Flag(u"WordWrap", F("WordWrap")), Int(u"RowPitch", F("RowPitch"), INT16_MIN, INT16_MAX),
       Int(u"RepeatCount", F("RepeatCount"), 0), Int(u"RepeatDelay (ms)", F("RepeatDelay"), 0),
       Int(u"ScrollStep", F("ScrollStep")), Int(u"ScrollDelay (ms)", F("ScrollDelay"), 0),
       Int(u"HeadSpace", F("HeadSpace"), 0, 150), Int(u"TailSpace", F("TailSpace"), 0, 150),
       Int(u"FadeHeight", F("FadeHeight")), Color(u"BackColor", F("BackColor")),
       Pic(u"BackImage", F("BackPicture")),
       Choice(u"BackImageStyle", F("BackMode"), {u"Tile", u"Stretch", u"Center", u"Normal"})},
      FontEffectRows()));
  {
    const std::vector<std::u16string> in{u"None",           u"MoveFromLeft", u"MoveFromRight",
                                         u"MoveFromTop",    u"MoveFromBottom", u"Zoom", u"Fade"};
    const std::vector<std::u16string> out{u"None",         u"MoveToLeft", u"MoveToRight",
                                          u"MoveToTop",    u"MoveToBottom", u"Zoom", u"Fade"};
    k[otShape] = Tabled(Join(
        {Name(), Ed(u"Text", F("Caption"), u"[Text]"), Font(u"Font", F("Font")),
         Color(u"FontColor", F("Font/Color")), Choice(u"Alignment", F("Alignment"), kLRC),
         Choice(u"Layout", F("Layout"), kTBC, kTBCStored), Int(u"TextMargin", F("Margin")),
         Choice(u"Shape", F("Shape"),
                {u"None", u"Rectangle", u"RoundRect", u"Ellipse", u"Triangle1", u"Triangle2",
                 u"Triangle3", u"Triangle4", u"RightTriangle1", u"RightTriangle2",
                 u"RightTriangle3", u"RightTriangle4", u"Diamond", u"Pentagon", u"Hexagon",
                 u"RightArrow", u"LeftArrow", u"UpArrow", u"DownArrow", u"FourPointStar",
                 u"FivePointStar", u"SixPointStar", u"LeftLightningBolt", u"RightLightningBolt",
                 u"HorizontalLine", u"VerticalLine", u"LeftTopRightBottomLine",
                 u"RightTopLeftBottomLine"},
                {-1, 0, 1, 2, 4, 5, 6, 7, 8, 9, 10, 11, 3, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21,
                 22, 34, 35, 36, 37}),
         Color(u"PenColor", F("BorderColor")), Int(u"PenWidth", F("BorderWidth")),
         Color(u"BrushColor", F("Color")),
         Choice(u"BrushStyle", F("Gradient"),
                {u"Solid", u"Clear", u"GradientTopBottom", u"GradientBottomTop",
                 u"GradientLeftRight", u"GradientRightLeft", u"GradientMiddleTopBottom",
                 u"GradientTopBottomMiddle", u"GradientMiddleLeftRight",
                 u"GradientLeftRightMiddle"},
                {0, 1001, 1, 2, 3, 4, 5, 6, 7, 8}),
         Color(u"GradientColor", F("GradientColor")), Int(u"Round", F("Round")),
         Pic(u"Image", F("Picture")), TitleBar(), Flag(u"Animated", F("AnimActive")),
         Choice(u"AnimInStyle", F("AnimInStyle"), in), Int(u"AnimInStep", F("AnimInStep")),
         Int(u"AnimInInterval", F("AnimInInterval")), Int(u"AnimInDelay", F("AnimInDelay")),
         Flag(u"AnimInFromMargin", F("AnimInFromMargin")),
         Choice(u"AnimOutStyle", F("AnimOutStyle"), out), Int(u"AnimOutStep", F("AnimOutStep")),
         Int(u"AnimOutInterval", F("AnimOutInterval")), Int(u"AnimOutDelay", F("AnimOutDelay")),
         Flag(u"AnimOutToMargin", F("AnimOutToMargin")), Int(u"LeftMargin", F("LeftMargin")),
         Int(u"RightMargin", F("RightMargin")), Int(u"TopMargin", F("TopMargin")),
         Int(u"BottomMargin", F("BottomMargin")), Int(u"AnimRepeatCount", F("AnimRepeatCount"))},
        FadeRows()));
  }
  k[otBalloon] = Tabled(
      {Name(), Ed(u"Text", F("Caption"), u"[Text]"), Font(u"Font", F("Font")),
       Color(u"FontColor", F("Font/Color")), Choice(u"Alignment", F("Alignment"), kLRC),
       Choice(u"Layout", F("Layout"), kTBC, kTBCStored), Int(u"Margin", F("Margin")),
       Choice(u"Arrow", F("Arrow"),
              {u"None", u"LeftDown", u"LeftUp", u"TopLeft", u"TopRight", u"RightUp",
               u"RightDown", u"BottomRight", u"BottomLeft"}),
       Color(u"BackColor", F("Color")), Color(u"BorderColor", F("BorderColor"))});
  // With this mapping, "Bind" is stored as 13 and "ArrowLeftBottomCorner" as 0.
  k[otNote] = Tabled(
      {Name(), Ed(u"Text", F("Caption"), u"[Text]"), Font(u"Font", F("Font")),
       Color(u"FontColor", F("Font/Color")), Choice(u"Alignment", F("Alignment"), kLRC),
       Int(u"Margin", F("Margin")),
       Choice(u"Graphic", F("Graphic"),
              {u"None", u"Bind", u"Pad", u"ArrowLeftBottomCorner", u"ArrowLeftBottom",
               u"ArrowLeftTop", u"ArrowLeftTopCorner", u"ArrowTopLeft", u"ArrowTopRight",
               u"ArrowTopRightCorner", u"ArrowRightTop", u"ArrowRightBottom",
               u"ArrowRightBottmCorner", u"ArrowBottomRight", u"ArrowBottomLeft"},
              // The list leads with the three graphics stored last.
              {12, 13, 14, 0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11}),
       Flag(u"Flat", F("Flat")), Flag(u"Shadow", F("Shadow")), Int(u"Round", F("Round")),
       Color(u"BackColor", F("BackColor"))});
  k[otSlideShow] = Tabled({Name(), FolderRow(u"Folder", F("Folder")),
                           Int(u"Interval (ms)", F("Interval"), 0)});
  // List and tree views share the first rows; the items field is "Items" for a list view and
  // "Nodes" for a tree view.
  for (TObjectType kind : {otListView, otTreeView}) {
    std::vector<TRowDef> rows{
        Name(), EdAs(Ed(u"Items", F(kind == otListView ? "Items" : "Nodes"), u"[Items]"), TRowEditor::Items),
        Font(u"Font", F("Font")), Color(u"FontColor", F("Font/Color")),
        Int(u"IconWidth", F("IconWidth"), 1), Int(u"IconHeight", F("IconHeight"), 1),
        Color(u"IconTransparentColor", F("IconTransparentColor"))};
    if (kind == otListView) {
      rows = Join(std::move(rows),
                  {Flag(u"HotTrack", F("HotTrack")),
                   Choice(u"ViewStyle", F("ViewStyle"), {u"Icon", u"SmallIcon", u"List", u"Report"}),
                   EdAs(Ed(u"ReportColumns", F("Columns"), u"[Columns]"), TRowEditor::Columns),
                   Flag(u"ReportGridLines", F("GridLines")),
                   Flag(u"ReportRowSelect", F("RowSelect"))});
    } else {
      rows = Join(std::move(rows),
                  {Flag(u"ShowRoot", F("ShowRoot")), Flag(u"ShowButtons", F("ShowButtons")),
                   Flag(u"ShowLines", F("ShowLines")), Flag(u"HotTrack", F("HotTrack")),
                   Int(u"ExpandLevels", F("ExpandLevels"), 0),
                   Text(u"AssociatedListView", F("AssociatedListView"))});
    }
    k[kind] = Tabled(Join(std::move(rows),
                          {Flag(u"TabStop", F("TabStop")), Color(u"BackColor", F("BackColor")),
                           Flag(u"Border", F("BorderStyle"))}));
  }
  {
    // The three rows after this one all read and write the same Address field, and their
    // conditions keep exactly one in play. Type 1 gives FileName, 2 gives Folder, and 0 or any
    // other value gives WebsiteURL.
    TRowDef type = Flags(Choice(u"BrowserType", F("BrowserType"), {u"Website", u"File", u"Folder"}),
                          kRowRebuild);
    k[otWebBrowser] = Tabled(
        {Name(), type,
         When(Text(u"WebsiteURL", F("Address")),
              [](const TInspectTarget& t) { return !BrowsesAs(t, 1) && !BrowsesAs(t, 2); }),
         When(FileRow(u"FileName", F("Address"), kAllFiles),
              [](const TInspectTarget& t) { return BrowsesAs(t, 1); }),
         When(FolderRow(u"Folder", F("Address")),
              [](const TInspectTarget& t) { return BrowsesAs(t, 2); })});
  }
  k[otMediaPlayer] = Tabled({Name(), FileRow(u"FileName", F("MediaFile"), kAllFiles),
                             Flag(u"Play", F("Active")), Flag(u"Loop", F("IsRepeat")),
                             Flag(u"ControlBar", F("ControlBar")), Flag(u"Border", F("Border"))});
  k[otFlashPlayer] = Tabled({Name(), FileRow(u"FileName", F("MovieFile"), u"Flash files (*.swf)|*.swf"),
                             Flag(u"Loop", F("Loop")), Flag(u"ContextMenu", F("ContextMenu")),
                             Flag(u"Border", F("BorderStyle"))});
  k[otPDFReader] = Tabled({Name(),
                           FileRow(u"FileName", F("FileName"), u"Adobe PDF files (*.pdf)|*.pdf"),
                           Flag(u"Border", F("BorderStyle"))});
  k[otMultilineText] = Tabled(
      {Name(), Ed(u"Text", F("Text"), u"[Text]"), Font(u"Font", F("Font")),
       Color(u"FontColor", F("Font/Color")), Choice(u"Alignment", F("Alignment"), kLRC),
       Color(u"BackColor", F("BackColor")), Flag(u"Transparent", F("Transparent")),
       Flag(u"Animated", F("AnimActive")), Choice(u"AnimStyle", F("AnimStyle"), {u"Input", u"Scroll"}),
       Int(u"AnimInterval(ms)", F("AnimInterval")), Int(u"AnimStep", F("AnimStep")),
       Int(u"AnimDelay(ms)", F("AnimDelay")), Flag(u"AnimFromBottom", F("AnimFromBottom")),
       Int(u"AnimRepeatCount", F("AnimRepeatCount"))});

  // DBQuery, DBTable, the data-bound controls and the chart; the chart's rows open its dialogs.
  const std::vector<std::u16string> locks{u"Unspecified", u"ReadOnly", u"Pessimistic",
                                          u"Optimistic", u"BatchOptimistic"};
  // Built once and placed in both the DBQuery and the DBTable tables.
  const TRowDef lookupFields =
      DataDialog(u"LookupFields", "Fields", u"[Fields]", TRowEditor::LookupFields);
  const TRowDef calculatedFields =
      DataDialog(u"CalculatedFields", "CalFields", u"[Fields]", TRowEditor::CalcFields);
  const TRowDef fieldFormats =
      DataDialog(u"FieldFormats", "FieldFormats", u"[Formats]", TRowEditor::FieldFormats);
  k[otDBQuery] = Tabled({Name(), DatabaseRow(), Ed(u"SQL", F("SQLText"), u"[SQL]"),
                         DataDialog(u"SQLParameters", "Params", u"[Parameters]",
                                    TRowEditor::SQLParams),
                         lookupFields, calculatedFields, Flag(u"Active", F("Active")),
                         Choice(u"LockType", F("LockType"), locks), fieldFormats});
  // MasterFields lists the fields of the data set named in MasterDataSet; IndexFields lists the
  // table's own fields.
  k[otDBTable] = Tabled(
      {Name(), DatabaseRow(), DatabasePick(u"TableName", F("TableName"), TableNames),
       lookupFields, calculatedFields, Flag(u"Active", F("Active")), Text(u"Filter", F("Filter")),
       Text(u"MasterDataSet", F("MasterSource")),
       DatabasePick(u"MasterFields", F("MasterFields"),
                    FieldsOfNamed(u"MasterDataSet", "MasterSource")),
       DatabasePick(u"IndexFields", F("IndexFieldNames"), OwnFieldNames),
       Choice(u"LockType", F("LockType"), locks), fieldFormats});
  {
    std::vector<TRowDef> rows{Name(), DataSetRow()};
    const char16_t* const buttons[] = {u"FirstButton",  u"PriorButton", u"NextButton",
                                       u"LastButton",   u"InsertButton", u"DeleteButton",
                                       u"EditButton",   u"PostButton",  u"CancelButton",
                                       u"RefreshButton"};
    // Button i is bit i of VisibleButtons: FirstButton is 1, NextButton 4, RefreshButton 512.
    for (int i = 0; i < 10; ++i) rows.push_back(Flag(buttons[i], Bit("VisibleButtons", 1 << i)));
    k[otDBNavigator] = Tabled(Join(std::move(rows),
                                   {Ed(u"ButtonHints", F("Hints"), u"[Text]"),
                                    Flag(u"ConfirmDelete", F("ConfirmDelete")),
                                    Flag(u"TabStop", F("TabStop"))}),
                              {u"ButtonHints", u"ConfirmDelete", u"TabStop"},
                              TWebOff::PopupAndActions);
  }
  // The Columns row shows "[Customized]" when columns are set and "[Default]" otherwise.
  k[otDBGrid] = Tabled(
      {Name(), DataSetRow(),
       DataDialog(u"Columns", "Columns", u"[Customized]", TRowEditor::GridColumns, u"[Default]"),
       Font(u"TitleFont", F("TitleFont")),
       Color(u"TitleFontColor", F("TitleFont/Color")), Font(u"Font", F("Font")),
       Color(u"FontColor", F("Font/Color")),
       DataDialog(u"Options", "Options", u"[Options]", TRowEditor::GridOptions, u"[Options]"),
       Flag(u"ReadOnly", F("ReadOnly")), Flag(u"TabStop", F("TabStop")),
       Color(u"FixedColor", F("FixedColor")), Color(u"BackColor", F("Color")),
       Flag(u"Border", F("BorderStyle")), Int(u"RowLimit", F("WebRowLimit"), 0),
       Color(u"RowCurrentColor", F("WebRowCurrentColor")),
       Color(u"RowAlternateColor", F("WebRowAlternateColor")),
       Color(u"RollOverColor", F("WebRollOverColor")), Flag(u"RowClick", F("WebRowClick")),
       Flag(u"FromStart", F("WebFromStart")), Flag(u"UseFrame", F("WebUseFrame")),
       Flag(u"GridLines", F("WebGridLines"))},
      {u"TitleFont", u"TitleFontColor", u"Options", u"ReadOnly", u"TabStop", u"Border"},
      TWebOff::PopupAndActions);
  k[otDBText] = Tabled({Name(), DataSetRow(), DataFieldRow(), Font(u"Font", F("Font")),
                        Color(u"FontColor", F("Font/Color")),
                        Choice(u"Alignment", F("Alignment"), kLRC),
                        Flag(u"WordWrap", F("WordWrap")), Color(u"BackColor", F("Color")),
                        Flag(u"Transparent", F("Transparent"))},
                       {}, TWebOff::PopupAndActions);
  k[otDBEdit] = Tabled({Name(), DataSetRow(), DataFieldRow(), Font(u"Font", F("Font")),
                        Color(u"FontColor", F("Font/Color")), Flag(u"AutoHeight", F("AutoSize")),
                        Choice(u"CharCase", F("CharCase"), kCharCase),
                        Flag(u"ReadOnly", F("ReadOnly")), Flag(u"TabStop", F("TabStop")),
                        Color(u"BackColor", F("Color")), Flag(u"Border", F("BorderStyle"))},
                       {u"AutoHeight", u"CharCase", u"TabStop", u"Border"},
                       TWebOff::PopupAndActions);
  k[otDBMemo] = Tabled({Name(), DataSetRow(), DataFieldRow(), Font(u"Font", F("Font")),
                        Color(u"FontColor", F("Font/Color")),
                        Choice(u"Alignment", F("Alignment"), kLRC),
                        Flag(u"ReadOnly", F("ReadOnly")), Flag(u"TabStop", F("TabStop")),
                        Color(u"BackColor", F("Color")), Flag(u"Border", F("BorderStyle"))},
                       {u"Alignment", u"ReadOnly", u"TabStop"}, TWebOff::PopupAndActions);
  k[otDBListBox] = Tabled({Name(), DataSetRow(), DataFieldRow(),
                           Ed(u"Items", F("Items"), u"[Items]"), Font(u"Font", F("Font")),
                           Color(u"FontColor", F("Font/Color")), Flag(u"ReadOnly", F("ReadOnly")),
                           Flag(u"TabStop", F("TabStop")), Color(u"BackColor", F("Color")),
                           Flag(u"Border", F("BorderStyle"))},
                          {u"ReadOnly", u"TabStop", u"Border"}, TWebOff::PopupAndActions);
  k[otDBComboBox] = Tabled(
      {Name(), DataSetRow(), DataFieldRow(), Ed(u"Items", F("Items"), u"[Items]"),
       Choice(u"Style", F("Style"), {u"DropDown", u"DropDownList"}, {0, 2}),
       Font(u"Font", F("Font")), Color(u"FontColor", F("Font/Color")),
       Int(u"DropDownCount", F("DropDownCount"), 1), Flag(u"ReadOnly", F("ReadOnly")),
       Flag(u"TabStop", F("TabStop")), Color(u"BackColor", F("Color"))},
      {u"Style", u"DropDownCount", u"ReadOnly", u"TabStop"}, TWebOff::PopupAndActions);
  k[otDBRadioGroup] = Tabled(
      {Name(), DataSetRow(), DataFieldRow(), Text(u"Caption", F("Caption")),
       Ed(u"Items", F("Items"), u"[Items]"), Ed(u"Values", F("Values"), u"[Values]"),
       Font(u"Font", F("Font")), Color(u"FontColor", F("Font/Color")),
       Flag(u"ReadOnly", F("ReadOnly")), Flag(u"TabStop", F("TabStop")),
       Color(u"BackColor", F("Color"))},
      {u"Caption", u"ReadOnly", u"TabStop", u"BackColor"}, TWebOff::PopupAndActions);
  k[otDBCheckBox] = Tabled(
      {Name(), DataSetRow(), DataFieldRow(), Text(u"Caption", F("Caption")),
       Font(u"Font", F("Font")), Color(u"FontColor", F("Font/Color")),
       Choice(u"Alignment", F("Alignment"), {u"Left", u"Right"}),
       Flag(u"ReadOnly", F("ReadOnly")), Flag(u"WordWrap", F("WordWrap")),
       Flag(u"TabStop", F("TabStop")), Color(u"BackColor", F("Color")),
       Text(u"ValueChecked", F("ValueChecked")), Text(u"ValueUnchecked", F("ValueUnchecked"))},
      {u"Alignment", u"ReadOnly", u"WordWrap", u"TabStop", u"BackColor"},
      TWebOff::PopupAndActions);
  // Both lookup kinds take their key and list fields from the ListDataSet row. The combo box adds
  // two drop-down rows, and only the list box has a Border row.
  for (TObjectType kind : {otDBLookupListBox, otDBLookupComboBox}) {
    std::vector<TRowDef> rows{Name(),
                               DataSetRow(),
                               DataFieldRow(),
                               Pick(u"ListDataSet", F("ListDataSetName"), DataSetNames),
                               DatabasePick(u"KeyField", F("KeyField"),
                                            FieldsOfNamed(u"ListDataSet", "ListDataSetName")),
                               DatabasePick(u"ListField", F("ListField"),
                                            FieldsOfNamed(u"ListDataSet", "ListDataSetName")),
                               Int(u"ListFieldIndex", F("ListFieldIndex"), 0),
                               Font(u"Font", F("Font")),
                               Color(u"FontColor", F("Font/Color"))};
    if (kind == otDBLookupComboBox)
      rows = Join(std::move(rows), {Int(u"DropDownRows", F("DropDownRows")),
                                    Int(u"DropDownWidth", F("DropDownWidth"))});
    rows = Join(std::move(rows), {Flag(u"ReadOnly", F("ReadOnly")), Flag(u"TabStop", F("TabStop")),
                                  Color(u"BackColor", F("Color"))});
    if (kind == otDBLookupListBox) rows.push_back(Flag(u"Border", F("BorderStyle")));
    k[kind] = Tabled(std::move(rows),
                     kind == otDBLookupListBox
                         ? std::vector<std::u16string>{u"ListFieldIndex", u"ReadOnly", u"TabStop",
                                                       u"Border"}
                         : std::vector<std::u16string>{u"ListFieldIndex", u"DropDownRows",
                                                       u"DropDownWidth", u"ReadOnly", u"TabStop"},
                     TWebOff::PopupAndActions);
  }
  k[otDBRichText] = Tabled({Name(), DataSetRow(), DataFieldRow(), Flag(u"ReadOnly", F("ReadOnly")),
                            Flag(u"WordWrap", F("WordWrap")),
                            Choice(u"ScrollBars", F("ScrollBars"), kScrollBars),
                            Flag(u"TabStop", F("TabStop")), Color(u"BackColor", F("Color")),
                            Flag(u"Border", F("BorderStyle"))});
  k[otDBImage] = Tabled(
      {Name(), DataSetRow(), DataFieldRow(),
       Choice(u"ImageStyle", ImageStyle(), {u"Normal", u"Center", u"Stretch"}),
       Flag(u"AutoDisplay", F("AutoDisplay")), Font(u"Font", F("Font")),
       Color(u"FontColor", F("Font/Color")), Flag(u"ReadOnly", F("ReadOnly")),
       Flag(u"TabStop", F("TabStop")), Color(u"BackColor", F("Color")),
       Flag(u"Border", F("BorderStyle"))},
      {u"ImageStyle", u"AutoDisplay", u"Font", u"FontColor", u"ReadOnly", u"TabStop",
       u"BackColor"},
      TWebOff::PopupAndActions);
  // The chart's part rows open chart dialogs through ChartDialogRow; only the flags, colours and
  // gradient are edited directly.
  k[otDBChart] = Tabled(
      {Name(), ChartDialogRow(u"Series"), ChartDialogRow(u"Title"), ChartDialogRow(u"Foot"),
       Flag(u"WallVisible", F("View3DWalls")), ChartDialogRow(u"LeftWall"),
       ChartDialogRow(u"BackWall"), ChartDialogRow(u"BottomWall"),
       Flag(u"AxisVisible", F("AxisVisible")), ChartDialogRow(u"LeftAxis"),
       ChartDialogRow(u"BottomAxis"), ChartDialogRow(u"RightAxis"), ChartDialogRow(u"TopAxis"),
       ChartDialogRow(u"Legend"), ChartDialogRow(u"3DOptions"),
       Color(u"BackColor", F("Color")),
       // Stored directions: top-bottom 0, left-right 2, from centre 4, from top left 5, from
       // bottom left 6.
       Choice(u"Gradient", Switched("Gradient.Visible", "Gradient.Direction", {0, 2, 4, 6, 5}),
              {u"None", u"TopBottom", u"LeftRight", u"FromCenter", u"FromBottomLeft",
               u"FromTopLeft"}),
       Color(u"GradientStartColor", F("Gradient.StartColor")),
       Color(u"GradientEndColor", F("Gradient.EndColor")), Flag(u"Border", F("BorderStyle"))},
      {}, TWebOff::PopupAndActions);

  // The report, its bands and its controls. The frame, pen and brush dialogs belong to the
  // report tools.
  k[otReport] = Tabled(
      {Name(), Text(u"DetailDataSet", F("DataSetName")),
       EdAs(Dialog(u"AddDetailColumns", u"[Columns]"), TRowEditor::ReportColumns),
       Choice(u"PaperSize", F("PaperSize"), {u"A3", u"A4", u"A4Small", u"A5", u"B4", u"B5"},
              {8, 9, 10, 11, 12, 13}),
       Real(u"LeftMargin (mm)", ExtendedF("LeftMargin")),
       Real(u"RightMargin (mm)", ExtendedF("RightMargin")),
       Real(u"TopMargin (mm)", ExtendedF("TopMargin")),
       Real(u"BottomMargin (mm)", ExtendedF("BottomMargin")), FrameRow(),
       Choice(u"Orientation", F("Orientation"), {u"Portrait", u"Landscape"})});
  // Stored band types: PageHeader 1, Title 0, ColumnHeader 8, Detail 2, Summary 4, PageFooter 3.
  k[otRepBand] = Tabled({Name(),
                         Choice(u"BandType", F("BandType"),
                                {u"PageHeader", u"Title", u"ColumnHeader", u"Detail", u"Summary",
                                 u"PageFooter"},
                                {1, 0, 8, 2, 4, 3}),
                         Color(u"BackColor", F("Color")), FrameRow()});
  k[otRepSubDetailBand] =
      Tabled({Name(), Text(u"DataSet", F("DataSetName")), EdAs(Dialog(u"AddColumns", u"[Columns]"), TRowEditor::ReportColumns),
              Text(u"Master", F("MasterBandName")), Color(u"BackColor", F("Color")), FrameRow()});
  {
    // Font, alignment and the rest of the look of the report's texts.
    auto textLook = [](std::vector<TRowDef> head) {
      // Appends the shared text look to each report text kind's leading rows.
      return Join(std::move(head),
                  {Font(u"Font", F("Font")), Color(u"FontColor", F("Font/Color")),
                   Choice(u"Alignment", F("Alignment"), kLRC),
                   Flag(u"AlignToBand", F("AlignToBand")), Color(u"BackColor", F("Color")),
                   FrameRow(), Flag(u"Transparent", F("Transparent"))});
    };
    k[otRepLabel] = Tabled(textLook({Name(), Text(u"Caption", F("Caption"))}));
    k[otRepDBText] = Tabled(textLook({Name(), DataSetRow(), DataFieldRow()}));
    k[otRepExpr] = Tabled(textLook({Name(), DataSetRow(), DataFieldRow("DataFieldName")}));
    // Stored data types: PageNumber 3, DateTime 2, Date 1, Time 0, DetailCount 5, DetailNo 6.
    k[otRepSysData] = Tabled(textLook(
        {Name(), Choice(u"DataType", F("Data"),
                        {u"PageNumber", u"DateTime", u"Date", u"Time", u"DetailCount",
                         u"DetailNo"},
                        {3, 2, 1, 0, 5, 6})}));
  }
  k[otRepDBRichText] = Tabled({Name(), DataSetRow(), DataFieldRow(),
                               Color(u"BackColor", F("Color")), FrameRow()});
  k[otRepDBImage] = Tabled({Name(), DataSetRow(), DataFieldRow(),
                            Choice(u"ImageStyle", ImageStyle(), {u"Normal", u"Center", u"Stretch"}),
                            FrameRow()});
  k[otRepMemo] = Tabled({Name(), Ed(u"Text", F("Lines"), u"[Text]"), Font(u"Font", F("Font")),
                         Color(u"FontColor", F("Font/Color")),
                         Choice(u"Alignment", F("Alignment"), kLRC),
                         Flag(u"WordWrap", F("WordWrap")), Color(u"BackColor", F("Color")),
                         FrameRow(), Flag(u"Transparent", F("Transparent"))});
  k[otRepRichText] = Tabled({Name(), EdAs(Ed(u"RichText", F("RichText"), u"[RichText]"), TRowEditor::RichText),
                             Color(u"BackColor", F("Color")), FrameRow()});
  // Stored 4 lands on ImageStyle's AutoSize, so "Proportional" is never offered for report images.
  k[otRepImage] = Tabled({Name(), Pic(u"Image", F("Picture")),
                          Choice(u"ImageStyle", ImageStyle(),
                                 {u"Normal", u"Center", u"Stretch", u"AutoSize"}, {0, 1, 2, 4})});
  // Stored shapes: Rectangle 0, Circle 1, HorLine 3, VertLine 2, RightAndLeft 5, TopAndBottom 4.
  k[otRepShape] = Tabled({Name(),
                          Choice(u"Shape", F("Shape"),
                                 {u"Rectangle", u"Circle", u"HorLine", u"VertLine",
                                  u"RightAndLeft", u"TopAndBottom"},
                                 {0, 1, 3, 2, 5, 4}),
                          EdAs(Dialog(u"Pen", u"[Pen]"), TRowEditor::Pen), EdAs(Dialog(u"Brush", u"[Brush]"), TRowEditor::Brush)});
  k[otRepContainer] = Tabled({Name(), Text(u"ContainObject", F("ContainedObject"))});
  return k;
}

}  // namespace

// The table is built on the first call and kept. A kind at or beyond kObjectTypeCount gets a
// Name-only entry with its last member false.
const TKindRows& KindRows(TObjectType kind) {
  static const auto rows = MakeKindRows();
  static const TKindRows none{{Name()}, {}, TWebOff::Named, false};
  return static_cast<int>(kind) < kObjectTypeCount ? rows[kind] : none;
}

const std::vector<TRowDef>& AlignRows() {
  // Align stores the alignment constants themselves, so the list order need not match their
  // values.
  static const std::vector<TRowDef> rows{
      Choice(u"Align", O(&TKsObject::Align),
             {u"None", u"Left", u"Top", u"Right", u"Bottom", u"Client"},
             {alNone, alLeft, alTop, alRight, alBottom, alClient}),
      Flag(u"Enabled", O(&TKsObject::Enable)), Flag(u"Visible", O(&TKsObject::Visible)),
      Flag(u"Locked", O(&TKsObject::Locked))};
  return rows;
}

const std::vector<TRowDef>& CursorRows() {
  // The PopupMenu row has no value functions.
  static const std::vector<TRowDef> rows{
      Row(u"Cursor", TRowKind::Cursor, O(&TKsObject::Cursor)), Text(u"Hint", O(&TKsObject::Hint)),
      Row(u"PopupMenu", TRowKind::Menu, {})};
  return rows;
}

const std::vector<TRowDef>& LocationRows() {
  // Width and Height are limited to 0..32767 by the row's range and also pass through ObjectSize,
  // so the kind's least size applies on write.
  static const std::vector<TRowDef> rows{
      Flags(Int(u"Left", O(&TKsObject::Left)), kRowLocation),
      Flags(Int(u"Top", O(&TKsObject::Top)), kRowLocation),
      Flags(Int(u"Width", ObjectSize(&TKsObject::Width, true), 0, kMaxDesignSize),
            kRowLocation | kRowRefuseOutside),
      Flags(Int(u"Height", ObjectSize(&TKsObject::Height, false), 0, kMaxDesignSize),
            kRowLocation | kRowRefuseOutside)};
  return rows;
}

const std::vector<TRowDef>& ActionRows() {
  // The four pointer events, each bound to its own action list on the object.
  static const std::vector<TRowDef> rows{
      Acts(u"OnClick", ObjActs(&TKsObject::OnClickActions)),
      Acts(u"OnDoubleClick", ObjActs(&TKsObject::OnDblClickActions)),
      Acts(u"OnMouseEnter", ObjActs(&TKsObject::OnEnterActions)),
      Acts(u"OnMouseLeave", ObjActs(&TKsObject::OnLeaveActions))};
  return rows;
}

// The shared groups each kind gets. Data sets, the timer and report parts get only location rows,
// and tab sheets get no location rows. Every kind not listed gets all four groups.
std::vector<const std::vector<TRowDef>*> KindGroups(TObjectType kind) {
  switch (kind) {
    case otTabSheet:
      return {&CursorRows(), &ActionRows()};
    case otTimer: case otDBQuery: case otDBTable: case otRepBand: case otRepSubDetailBand:
    case otRepLabel: case otRepDBText: case otRepDBRichText: case otRepDBImage: case otRepExpr:
    case otRepSysData: case otRepMemo: case otRepRichText: case otRepImage: case otRepShape:
    case otRepContainer:
      return {&LocationRows()};
    case otDBNavigator: case otDBGrid: case otDBRichText: case otDBImage: case otDBChart:
    case otScrollBar: case otTrackBar: case otProgressBar: case otColorBox:
      return {&AlignRows(), &CursorRows(), &LocationRows()};
    case otReport: case otWebBrowser: case otMediaPlayer: case otFlashPlayer: case otPDFReader:
      return {&AlignRows(), &LocationRows()};
    default:
      return {&AlignRows(), &CursorRows(), &LocationRows(), &ActionRows()};
  }
}

// These rows reuse the object's existing action lists. OnChange, CustomActions and OnTimer all
// live in OnMouseUpActions, and the data set events use five different lists, so editing one
// changes that list.
const std::vector<TRowDef>& CustomActionRows(TObjectType kind) {
  static const std::vector<TRowDef> none;
  static const std::vector<TRowDef> change{
      Acts(u"OnChange", ObjActs(&TKsObject::OnMouseUpActions))};
  static const std::vector<TRowDef> custom{
      Acts(u"CustomActions", ObjActs(&TKsObject::OnMouseUpActions))};
  static const std::vector<TRowDef> timer{
      Acts(u"OnTimer", ObjActs(&TKsObject::OnMouseUpActions))};
  static const std::vector<TRowDef> dataSet{
      Acts(u"AfterScroll", ObjActs(&TKsObject::OnMouseUpActions)),
      Acts(u"AfterInsert", ObjActs(&TKsObject::OnMouseDownActions)),
      Acts(u"AfterPost", ObjActs(&TKsObject::OnEnterActions)),
      Acts(u"AfterDelete", ObjActs(&TKsObject::OnDblClickActions)),
      Acts(u"OnCalcFields", ObjActs(&TKsObject::OnLeaveActions))};
  switch (kind) {
    case otTabNotebook: case otEdit: case otMemo: case otMaskEdit: case otSpinEdit:
    case otDateTimePicker: case otDBEdit: case otDBMemo: case otScrollBar: case otTrackBar:
    case otColorBox: case otSlideShow: case otListView: case otTreeView:
      return change;
    case otSimpleText:
      return custom;
    case otTimer:
      return timer;
    case otDBQuery: case otDBTable:
      return dataSet;
    default:
      return none;
  }
}

const std::vector<TRowDef>& FormRows() {
  // Built once by an immediately called lambda; `off` is the web-off flag most form rows carry.
  static const std::vector<TRowDef> rows = [] {
    constexpr std::uint16_t off = kRowWebOff;
    std::vector<TRowDef> r{
        Row(u"FormName", TRowKind::Text, Member(&TFormData::FormName, kFormData),
            kRowName | kRowProject),
        Text(u"Caption", Fm(&TFormRecord::Caption)),
        Flags(Color(u"BackColor", RootF("Color")), kRowWebOnly),
        Flags(EdAs(Pic(u"FormIcon", Fm(&TFormRecord::Icon)), TRowEditor::Icon), off),
        Flags(Choice(u"BorderIcons",
                     {[](const TInspectTarget& t) {
                        // Only the low three bits are shown, and the choices store 0, 1, 3, 5, 7.
                        // "Maximize" writes 5, and a record holding bits above these reads without
                        // them.
                        return t.FormRecord
                                   ? V{std::int64_t{t.FormRecord->BorderIcons.Bits() & 7}}
                                   : V{};
                      },
                      [](TInspectTarget& t, const V& v) {
                        if (auto* i = std::get_if<std::int64_t>(&v.Value); i && t.FormRecord)
                          t.FormRecord->BorderIcons =
                              TBorderIcons::FromBits(static_cast<std::uint8_t>(*i));
                      }},
                     {u"None", u"Basic", u"Minimize", u"Maximize", u"All"}, {0, 1, 3, 5, 7}),
              off),
        Flags(Choice(u"BorderStyle", Fm(&TFormRecord::BorderStyle),
                     {u"None", u"Single", u"Sizeable", u"ToolWindow", u"SizeToolWin"},
                     {bsNone, bsSingle, bsSizeable, bsToolWindow, bsSizeToolWin}),
              off),
        Flags(Choice(u"WindowState", Fm(&TFormRecord::FormWindowState),
                     {u"Normal", u"Minimized", u"Maximized"}),
              off),
        Flags(Choice(u"PositionBy", Fm(&TFormRecord::FormPositionType),
                     {u"Screen", u"WorkArea", u"Desktop"}),
              off),
        Flags(Int(u"PositionMargin", Fm(&TFormRecord::FormPositionMargin)), off),
        Flags(Choice(u"Position", Fm(&TFormRecord::FormPosition),
                     {u"Designed", u"Center", u"LeftCenter", u"TopCenter", u"RightCenter",
                      u"BottomCenter", u"Left", u"Top", u"Right", u"Bottom", u"LeftTopCorner",
                      u"TopRightCorner", u"RightBottomCorner", u"BottomLeftCorner"}),
              off),
        Flags(Flag(u"StayOnTop",
                   {[](const TInspectTarget& t) {
                      // Reads true only for the stay-on-top style. Writing false sets the normal
                      // style, even if some other style was stored before.
                      return t.FormRecord ? V{t.FormRecord->FormStyle == fsStayOnTop} : V{};
                    },
                    [](TInspectTarget& t, const V& v) {
                      if (auto* b = std::get_if<bool>(&v.Value); b && t.FormRecord)
                        t.FormRecord->FormStyle = *b ? fsStayOnTop : fsNormal;
                    }}),
              off),
        Flags(Flag(u"Transparent", Fm(&TFormRecord::TransparentColor)), off),
        Flags(Color(u"TransparentColor", Fm(&TFormRecord::TransparentColorValue)), off),
        Flags(Font(u"Font", RootF("Font")), off),
        Flags(Color(u"FontColor", RootF("Font/Color")), off),
        Flags(Color(u"BackColor", RootF("Color")), kRowDesktopOnly),
        Flags(Choice(u"GradientStyle", RootF("Background/GradientStyle"), kPanelGradients,
                     kPanelGradientsStored),
              off),
        Flags(Color(u"GradientColor", RootF("Background/GradientColor")), off),
        Flags(Pic(u"BackImage", RootF("Background/Picture")), off),
        Flags(Choice(u"BackImageStyle", RootF("Background/BackImageStyle"),
                     {u"Normal", u"Center", u"Stretch", u"Tile"}),
              off),
        Flags(Int(u"Alpha (%)", Fm(&TFormRecord::FormAlpha), 0, 100), off),
        Flags(Flag(u"Fade", Fm(&TFormRecord::FormFade)), off),
        Flags(Int(u"FadeInStep (%)", Fm(&TFormRecord::FormFadeInStep), 1, 100), off),
        Flags(Int(u"FadeOutStep (%)", Fm(&TFormRecord::FormFadeOutStep), 1, 100), off),
        Flags(EdAs(Ed(u"MenuBarItems",
                 {[](const TInspectTarget& t) {
                    // The row's value is just whether the menu has items. It has no writer; the
                    // MainMenu dialog edits the list itself.
                    return V{t.FormRecord && !t.FormRecord->MainMenu.empty()};
                  },
                  {}},
                 u"[Items]"), TRowEditor::MainMenu),
              off),
        Flags(EdAs(Ed(u"StatusBarPanels",
                 {[](const TInspectTarget& t) {
                    return V{t.FormRecord && !t.FormRecord->StatusPanels.empty()};
                  },
                  {}},
                 u"[Panels]"), TRowEditor::StatusBar),
              off),
        Flags(Font(u"StatusBarFont",
                   {[](const TInspectTarget& t) {
                      V v;
                      // The status bar font is kept directly in the form record and not in the
                      // root panel, so it is written and read as its own named record.
                      if (t.FormRecord) WriteNamedRecord(v, t.FormRecord->StatusBarFont);
                      return v;
                    },
                    [](TInspectTarget& t, const V& v) {
                      // A tree that fails to read is ignored here; this writer makes no trial
                      // copy.
                      if (t.FormRecord) ReadNamedRecord(v, t.FormRecord->StatusBarFont);
                    }}),
              off),
        Flags(Color(u"StatusBarFontColor",
                    {[](const TInspectTarget& t) {
                       // Reads and writes only the colour of the status bar font, as an integer.
                       return t.FormRecord ? V{std::int64_t{t.FormRecord->StatusBarFont.Color}}
                                           : V{};
                     },
                     [](TInspectTarget& t, const V& v) {
                       if (auto* i = std::get_if<std::int64_t>(&v.Value); i && t.FormRecord)
                         t.FormRecord->StatusBarFont.Color = static_cast<TColor>(*i);
                     }}),
              off),
        Flags(Int(u"StatusBarHeight", Fm(&TFormRecord::StatusBarHeight), 1), off),
        Flags(Row(u"Cursor", TRowKind::Cursor, Member(&TKsObject::Cursor, kRoot)), off),
        Flags(Text(u"Hint", Member(&TKsObject::Hint, kRoot)), off),
        Flags(Row(u"PopupMenu", TRowKind::Menu, {}), off),
        Flags(Int(u"Left", Fm(&TFormRecord::FormPositionX)), kRowLocation),
        Flags(Int(u"Top", Fm(&TFormRecord::FormPositionY)), kRowLocation),
        Flags(Int(u"Width", Fm(&TFormRecord::Width), 0, kMaxDesignSize),
              kRowLocation | kRowRefuseOutside),
        Flags(Int(u"Height", Fm(&TFormRecord::Height), 0, kMaxDesignSize),
              kRowLocation | kRowRefuseOutside),
        Acts(u"OnShow",
             [](TInspectTarget& t) {
               // OnShow carries no flags; OnClose below is web-off.
               return t.FormRecord ? &t.FormRecord->OnShowActions : nullptr;
             }),
        Acts(
            u"OnClose",
            [](TInspectTarget& t) {
              return t.FormRecord ? &t.FormRecord->OnCloseActions : nullptr;
            },
            off)};
    return r;
  }();
  return rows;
}

const std::vector<TRowDef>& ProjectRows() {
  static const std::vector<TRowDef> rows = [] {
    // Every start and exit row is both start-exit and desktop-only.
    constexpr std::uint16_t se = kRowStartExit | kRowDesktopOnly;
    std::vector<TRowDef> r{
        Text(u"ApplicationTitle", Pj(&TKestrelProject::AppTitle)),
        [] {
          // The icon row's value is only whether icon bytes are stored; with none, it shows
          // "[Default]".
          TRowDef icon = Ed(u"ApplicationIcon",
                             {[](const TInspectTarget& t) {
                                return V{t.Context && !t.Context->Project.AppIconFileStream.empty()};
                              },
                              {}},
                             u"[Icon]");
          icon.EmptyText = u"[Default]";
          icon.Press = [](TInspectTarget& t, IPrompts& prompts) {
            QString name;
            // A missing context or a cancelled file dialog returns false with nothing changed.
            if (!t.Context ||
                !prompts.OpenFileName(QStringLiteral("ApplicationIcon"),
                                      QStringLiteral("Icons (*.ico)|*.ico"), name))
              return false;
            // The icon is taken only when the whole file was read.
            std::string bytes;
            // A file that is too large, unreadable or only partly read is refused with an error,
            // and the stored icon is kept.
            if (ReadWholeFile(name.toStdString(), kMaxIconFileBytes, bytes) !=
                TReadFileResult::Ok) {
              prompts.Message(QStringLiteral("Error"), QStringLiteral("Failed to load Icon file."),
                              msError);
              return false;
            }
            // The file's bytes replace the stored icon in full.
            t.Context->Project.AppIconFileStream.assign(bytes.begin(), bytes.end());
            return true;
          };
          return icon;
        }(),
        Text(u"Description", Pj(&TKestrelProject::AppFileDescription)),
        Text(u"CompanyName", Pj(&TKestrelProject::AppCompanyName)),
        Text(u"LegalCopyright", Pj(&TKestrelProject::AppLegalCopyright)),
        Int(u"VersionMajor", Pj(&TKestrelProject::AppFileVersionMajor), 0, 65535),
        Int(u"VersionMinor", Pj(&TKestrelProject::AppFileVersionMinor), 0, 65535),
        Int(u"VersionRelease", Pj(&TKestrelProject::AppFileVersionRelease), 0, 65535),
        Int(u"VersionBuild", Pj(&TKestrelProject::AppFileVersionBuild), 0, 65535),
        Flags(Text(u"OutputFileName", Pj(&TKestrelProject::AppFileName)), kRowFileName),
        Flags(EdAs(Dialog(u"Database", u"[Connections]"), TRowEditor::Connections),
              kRowDatabase),
        Flags(Int(u"WebPort", Pj(&TKestrelProject::WebPort), 1024, 65535), kRowWebOnly),
        Flags(Int(u"SessionTimeout(m)", Pj(&TKestrelProject::WebSessionTimeout), 1, 65535),
              kRowWebOnly),
        Flags(Text(u"TerminateMessage", Pj(&TKestrelProject::TerminateMessage)), kRowWebOnly),
        Pick(u"SplashScreen", Pj(&TKestrelProject::SplashScreenName), FormNames, se),
        Flags(Int(u"SplashScreenTime(ms)", Pj(&TKestrelProject::SplashScreenTime), 500, 99999),
              se),
        Pick(u"FullScreenBackground", Pj(&TKestrelProject::FullScreenName), FormNames, se),
        Pick(u"ExitForm", Pj(&TKestrelProject::ExitFormName), FormNames, se),
        Flags(Int(u"ExitFormTime(ms)", Pj(&TKestrelProject::ExitFormTime), 500, 99999), se),
        Flags(Choice(u"SecurityType", Pj(&TKestrelProject::SecurityType),
                     {u"None", u"UserName,Password", u"AuthenticationCode"}),
              se),
        Flags(Ed(u"User/AuthCodeList", Pj(&TKestrelProject::SecurityUserAuthList), u"[List]"), se),
        Flags(Text(u"User/AuthCodeLabel", Pj(&TKestrelProject::SecurityUserAuthLabel)), se),
        Flags(Text(u"PasswordLabel", Pj(&TKestrelProject::SecurityPasswordLabel)), se),
        Flags(Text(u"SecurityErrorMessage", Pj(&TKestrelProject::SecurityErrorMessage)), se),
        Flags(Text(u"SecurityTitle", Pj(&TKestrelProject::SecurityTitle)), se),
        Flags(Text(u"OKButtonCaption", Pj(&TKestrelProject::SecurityOKButtonCaption)), se),
        Flags(Text(u"CancelButtonCaption", Pj(&TKestrelProject::SecurityCancelButtonCaption)), se),
        Acts(
            u"OnStart",
            [](TInspectTarget& t) { return t.Context ? &t.Context->Project.OnStartActions : nullptr; },
            kRowWebOff),
        Acts(
            u"OnExit",
            [](TInspectTarget& t) { return t.Context ? &t.Context->Project.OnExitActions : nullptr; },
            kRowWebOff)};
    // Every project row is also marked as a project row, including those that were given other
    // flags above.
    for (TRowDef& row : r) row.Flags |= kRowProject;
    return r;
  }();
  return rows;
}

const std::vector<TCursorName>& CursorNames() {
  // Each cursor name is paired with the value stored in an object's Cursor field.
  static const std::vector<TCursorName> names{
      {u"Default", 0},    {u"Arrow", -2},     {u"HandPoint", -21}, {u"IBeam", -4},
      {u"Help", -20},     {u"HourGlass", -11}, {u"Cross", -3},     {u"Size", -22},
      {u"UpArrow", -10},  {u"Drag", -12},     {u"MultiDrag", -16}, {u"NoDrop", -13},
      {u"AppStart", -19}, {u"No", -18},       {u"HSplit", -14},    {u"VSplit", -15},
      {u"SizeNESW", -6},  {u"SizeNS", -7},    {u"SizeNWSE", -8},   {u"SizeWE", -9},
      {u"None", -1},      {u"SQLWait", -17}};
  return names;
}

std::u16string ColorDisplayName(std::int32_t color) {
  struct TNamed {
    std::uint32_t Value;
    const char16_t* Name;
  };
  // Colours are kept with red in the low byte, so 0x0000FF is Red and 0xFF0000 is Blue.
  static constexpr TNamed kNames[] = {
      {0x000000, u"Black"}, {0x000080, u"Maroon"}, {0x008000, u"Green"}, {0x008080, u"Olive"},
      {0x800000, u"Navy"}, {0x800080, u"Purple"}, {0x808000, u"Teal"}, {0x808080, u"Gray"},
      {0xC0C0C0, u"Silver"}, {0x0000FF, u"Red"}, {0x00FF00, u"Lime"}, {0x00FFFF, u"Yellow"},
      {0xFF0000, u"Blue"}, {0xFF00FF, u"Fuchsia"}, {0xFFFF00, u"Aqua"}, {0xFFFFFF, u"White"},
      {0xC0DCC0, u"MoneyGreen"}, {0xF0CAA6, u"SkyBlue"}, {0xF0FBFF, u"Cream"},
      {0xA4A0A0, u"MedGray"}, {0x1FFFFFFF, u"None"},
      {0xFF000000, u"ScrollBar"}, {0xFF000001, u"Background"}, {0xFF000002, u"ActiveCaption"},
      {0xFF000003, u"InactiveCaption"}, {0xFF000004, u"Menu"}, {0xFF000005, u"Window"},
      {0xFF000006, u"WindowFrame"}, {0xFF000007, u"MenuText"}, {0xFF000008, u"WindowText"},
      {0xFF000009, u"CaptionText"}, {0xFF00000A, u"ActiveBorder"},
      {0xFF00000B, u"InactiveBorder"}, {0xFF00000C, u"AppWorkSpace"}, {0xFF00000D, u"Highlight"},
      {0xFF00000E, u"HighlightText"}, {0xFF00000F, u"BtnFace"}, {0xFF000010, u"BtnShadow"},
      {0xFF000011, u"GrayText"}, {0xFF000012, u"BtnText"}, {0xFF000013, u"InactiveCaptionText"},
      {0xFF000014, u"BtnHighlight"}, {0xFF000015, u"3DDkShadow"}, {0xFF000016, u"3DLight"},
      {0xFF000017, u"InfoText"}, {0xFF000018, u"InfoBk"}};
  // The colour is compared as an unsigned 32-bit value, so a negative stored value matches a
  // 0xFF00.... entry: -16777211 is 0xFF000005, "Window". Any colour not in the table is shown as
  // "Custom".
  for (const TNamed& named : kNames)
    if (named.Value == static_cast<std::uint32_t>(color)) return named.Name;
  return u"Custom";
}

}  // namespace ks
