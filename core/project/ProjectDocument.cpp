/*
 * Moves a whole project between the context and a TProjectDocument, and between that document and
 * a tree of named values. Loading copies the body fields and reads each form's block with
 * LoadFormRecord. Applying clears the context and stores each form with StoreFormRecord, then puts
 * back the header fields the document gave. After a tree is written, each menu item's packed hint
 * is split into "VisibleHint" and "Actions" when that round-trips exactly. Before a tree is read,
 * that pair is packed back into "Hint".
 */
#include "core/project/ProjectDocument.h"

#include <algorithm>
#include <cerrno>

#include "core/report/Messages.h"

namespace ks {

namespace {

// Recursive deep copy, so the document owns an object tree independent of the context's.
std::unique_ptr<TObjectInfo> CopyObjectInfo(const TObjectInfo& from) {
  auto copy = std::make_unique<TObjectInfo>();
  copy->ObjectName = from.ObjectName;
  copy->ObjectType = from.ObjectType;
  for (const auto& child : from.Objects) copy->Objects.push_back(CopyObjectInfo(*child));
  return copy;
}

// Copies what the body stores besides the forms: the settings through their one field list,
// the rest by value.
bool CopyBodyFields(const TKestrelProject& from, TKestrelProject& to) {
  to.Stored = from.Stored;
  TNamedValue settings;
  detail::TSettingsRef source{const_cast<TKestrelProject&>(from), from.Stored.BodyVersion};
  detail::TSettingsRef target{to, from.Stored.BodyVersion};
  // The settings pass through a temporary named tree, written from the source and read into the
  // target with the source's body version. Only the fields the settings visit lists are copied.
  if (!WriteNamedRecord(settings, source, kProjectBodyCodes) ||
      !ReadNamedRecord(settings, target, kProjectBodyCodes))
    return false;
  to.DBConnections = from.DBConnections;
  to.AppIconFileStream = from.AppIconFileStream;
  to.OnStartActions = from.OnStartActions;
  to.OnExitActions = from.OnExitActions;
  return true;
}

// ---- menu items' packed actions in the tree

constexpr const char* kHint = "Hint";
constexpr const char* kVisibleHint = "VisibleHint";
constexpr const char* kHintActions = "Actions";

// Null for a null value or one holding another type, so lookups can be chained without separate
// checks.
TNamedObject* AsObject(TNamedValue* value) {
  return value ? std::get_if<TNamedObject>(&value->Value) : nullptr;
}
TNamedArray* AsArray(TNamedValue* value) {
  return value ? std::get_if<TNamedArray>(&value->Value) : nullptr;
}
// First member with that name, or null when there is none.
TNamedValue* Member(TNamedObject& object, std::string_view name) {
  for (auto& member : object)
    if (member.first == name) return &member.second;
  return nullptr;
}

// Calls `f` for every menu item of the tree of one document form: the form's main menu and the
// objects' popup menus, with their sub-items. Stops at the first call that returns false.
template <class F>
bool ForEachMenuItem(TNamedValue& tree, const F& f) {
  // Generic lambdas cannot name themselves, so each takes itself as `self` to recurse. Here f sees
  // each item before its "Items" sub-items. Elements that are not objects are skipped, and a
  // missing or non-array list counts as done.
  const auto items = [&](auto& self, TNamedValue* list) -> bool {
    if (TNamedArray* array = AsArray(list)) {
      for (TNamedValue& item : *array) {
        TNamedObject* object = AsObject(&item);
        if (object && (!f(*object) || !self(self, Member(*object, "Items")))) return false;
      }
    }
    return true;
  };
  // An object's popup menu comes first, then its "Objects" children, depth first.
  const auto objects = [&](auto& self, TNamedValue* value) -> bool {
    TNamedObject* object = AsObject(value);
    if (!object) return true;
    if (!items(items, Member(*object, "PopupMenu"))) return false;
    if (TNamedArray* children = AsArray(Member(*object, "Objects")))
      for (TNamedValue& child : *children)
        if (!self(self, &child)) return false;
    return true;
  };
  // A tree without a "Form" object has nothing to visit and counts as success.
  TNamedObject* header = AsObject(&tree);
  TNamedObject* form = header ? AsObject(Member(*header, "Form")) : nullptr;
  if (!form) return true;
  return items(items, Member(*form, "MainMenu")) && objects(objects, Member(*form, "Root"));
}

// The same for every form of a document tree.
template <class F>
bool ForEachMenuItemOfForms(TNamedValue& tree, const F& f) {
  TNamedObject* root = AsObject(&tree);
  TNamedArray* forms = root ? AsArray(Member(*root, "Forms")) : nullptr;
  if (!forms) return true;
  for (TNamedValue& entry : *forms)
    if (!ForEachMenuItem(entry, f)) return false;
  return true;
}

// Replaces a packed "Hint" by "VisibleHint" and "Actions" when packing them again gives the same
// text, so that the stored hint comes back exactly.
void UnpackHint(TNamedObject& item) {
  auto hint = std::find_if(item.begin(), item.end(), [](const auto& m) { return m.first == kHint; });
  if (hint == item.end()) return;
  const auto* text = std::get_if<std::u16string>(&hint->second.Value);
  // Only a string hint holding the U+0001 separator can carry packed actions; the text before it
  // is the visible part.
  const std::size_t separator = text ? text->find(u'\x0001') : std::u16string::npos;
  if (separator == std::u16string::npos) return;
  // Messages from a hint that fails to unpack are silenced while `scope` lives, since such a hint
  // just stays as stored.
  class TQuiet : public IMessageSink {
    void ShowMessage(std::u16string_view, std::u16string_view, TMessageIcon) override {}
  } quiet;
  ScopedMessageSink scope(quiet);
  TKsActions actions;
  if (!UnpackActions(*text, actions)) return;
  const std::u16string visible = text->substr(0, separator);
  bool packed = false;
  // Packing the pieces again must reproduce the stored text exactly and report it packed;
  // otherwise the hint stays as stored, so reading gives back the same bytes.
  if (PackActions(visible, actions, &packed) != *text || !packed) return;
  TNamedValue list;
  if (!WriteNamedRecord(list, actions)) return;
  // The hint is renamed in place and "Actions" goes right after it, so the item's member order is
  // kept.
  hint->first = kVisibleHint;
  hint->second = TNamedValue{visible};
  item.insert(hint + 1, TNamedMember{kHintActions, std::move(list)});
}

// The reverse: "VisibleHint" and "Actions" become the packed "Hint" at the place of the first.
bool PackHint(TNamedObject& item) {
  const auto named = [&](const char* name) {
    return std::find_if(item.begin(), item.end(), [&](const auto& m) { return m.first == name; });
  };
  auto visible = named(kVisibleHint);
  auto list = named(kHintActions);
  // An item with neither member is left as it is, including any plain "Hint".
  if (visible == item.end() && list == item.end()) return true;
  std::u16string text;
  if (visible != item.end()) {
    const auto* s = std::get_if<std::u16string>(&visible->second.Value);
    if (!s) {
      // A "VisibleHint" that is not a string is reported with the menu item read code.
      ReportStreamError(kMenuItemCodes.Read, EBADMSG);
      return false;
    }
    text = *s;
  }
  TKsActions actions;
  if (list != item.end() && !ReadNamedRecord(list->second, actions)) return false;
  bool ok = false;
  std::u16string hint = PackActions(text, actions, &ok);
  if (!ok) return false;
  // The iterators are compared, so the earlier of the two wins, and end() loses to one that
  // exists. For example, [Hint, VisibleHint] gives at = 1; erasing all three names leaves size 0,
  // so the new Hint goes in at 0.
  const std::size_t at = static_cast<std::size_t>(std::min(visible, list) - item.begin());
  // A stray "Hint" is removed too, so the item ends with a single "Hint".
  std::erase_if(item, [](const auto& m) {
    return m.first == kVisibleHint || m.first == kHintActions || m.first == kHint;
  });
  item.insert(item.begin() + static_cast<std::ptrdiff_t>(std::min(at, item.size())),
              TNamedMember{kHint, TNamedValue{std::move(hint)}});
  return true;
}

}  // namespace

bool WriteProjectDocument(TNamedValue& out, const TProjectDocument& document) {
  if (!WriteNamedRecord(out, document)) return false;
  // The walk's result is ignored: UnpackHint never stops it, and an item it cannot unpack keeps
  // its "Hint".
  ForEachMenuItemOfForms(out, [](TNamedObject& item) {
    UnpackHint(item);
    return true;
  });
  return true;
}

bool WriteDocumentForm(TNamedValue& out, const TDocumentForm& form) {
  if (!WriteNamedRecord(out, form)) return false;
  ForEachMenuItem(out, [](TNamedObject& item) {
    UnpackHint(item);
    return true;
  });
  return true;
}

namespace {

// Which header fields the tree of a form gives.
TDocumentForm::TGiven GivenFields(const TNamedValue& entry) {
  TDocumentForm::TGiven given;
  given.WebFormCaption = entry.Find("WebFormCaption") != nullptr;
  given.WebFormColor = entry.Find("WebFormColor") != nullptr;
  given.WebFormObjectsPosition = entry.Find("WebFormObjectsPosition") != nullptr;
  given.WebFormActionsPosition = entry.Find("WebFormActionsPosition") != nullptr;
  given.ObjectInfo = entry.Find("ObjectInfo") != nullptr;
  return given;
}

}  // namespace

bool ReadProjectDocument(const TNamedValue& in, TProjectDocument& document) {
  // The input is const and packing edits the tree, so the work is done on a copy.
  TNamedValue packed = in;
  if (!ForEachMenuItemOfForms(packed, PackHint)) return false;
  if (!ReadNamedRecord(packed, document)) return false;
  // The read succeeded, so Forms is an array of objects.
  const TNamedValue* forms = packed.Find("Forms");
  const auto* list = forms ? std::get_if<TNamedArray>(&forms->Value) : nullptr;
  // Forms are matched to their tree entries by index, so each form learns which header fields its
  // entry gave.
  for (std::size_t i = 0; list && i < list->size() && i < document.Forms.size(); ++i)
    document.Forms[i].Given = GivenFields((*list)[i]);
  return true;
}

bool ReadDocumentForm(TNamedValue& in, TDocumentForm& form, std::string place) {
  if (!ForEachMenuItem(in, PackHint)) return false;
  if (!ReadNamedRecord(in, form, TDocumentForm::kStreamCodes, std::move(place))) return false;
  form.Given = GivenFields(in);
  return true;
}

bool LoadProjectBody(const TKsContext& context, TProjectDocument& document) {
  // The reset leaves Forms empty and drops anything an earlier load put there.
  document = TProjectDocument{};
  return CopyBodyFields(context.Project, document.Project);
}

bool LoadDocumentForm(const TKsContext& context, std::size_t index, TDocumentForm& entry) {
  // at() throws for an index past the project's forms.
  const TFormData& form = *context.Project.Forms.at(index);
  std::unique_ptr<TFormRecord> record = LoadFormRecord(context, form);
  if (!record) return false;
  entry = TDocumentForm{};
  entry.Header.FormName = form.FormName;
  entry.Header.WebFormCaption = form.WebFormCaption;
  entry.Header.WebFormColor = form.WebFormColor;
  entry.Header.WebFormObjectsPosition = form.WebFormObjectsPosition;
  entry.Header.WebFormActionsPosition = form.WebFormActionsPosition;
  entry.Header.ObjectInfo = CopyObjectInfo(*form.ObjectInfo);
  entry.Record = std::move(record);
  return true;
}

bool LoadProjectDocument(const TKsContext& context, TProjectDocument& document, int* failedForm) {
  if (!LoadProjectBody(context, document)) return false;
  for (std::size_t i = 0; i < context.Project.Forms.size(); ++i) {
    // Each form is added before it is filled and removed on failure, so Forms holds only whole
    // forms. If the third form fails, `failedForm` receives 2.
    if (!LoadDocumentForm(context, i, document.Forms.emplace_back())) {
      document.Forms.pop_back();
      if (failedForm) *failedForm = static_cast<int>(i);
      return false;
    }
  }
  return true;
}

bool ApplyProjectDocument(TProjectDocument& document, TKsContext& context) {
  // The old project is cleared before the document's body is moved in.
  ClearProject(context, false, document.Project.ApplicationType == atWebStandAlone);
  context.Project = std::move(document.Project);
  // The moved body's forms are dropped and rebuilt from the document. The file handle and name are
  // reset, so the applied project has no file behind it.
  context.Project.Forms.clear();
  context.ProjectFile.reset();
  context.ProjectFileName.clear();
  for (TDocumentForm& entry : document.Forms) {
    if (!ApplyDocumentForm(entry, context)) {
      // One failing form clears the whole project, including the forms already added.
      ClearProject(context, false, false);
      return false;
    }
  }
  // Each record has been moved into the context, so the emptied entries are dropped.
  document.Forms.clear();
  context.ProjectIsNew = true;
  context.ProjectModified = true;
  return true;
}

bool ApplyDocumentForm(TDocumentForm& entry, TKsContext& context) {
  // StoreFormRecord derives the header fields and the light tree from the record; the
  // document's own values are what the file held, so they replace the derived ones.
  auto form = std::make_unique<TFormData>();
  // A null record fails here, for example one already moved out by an earlier apply.
  if (!entry.Record || !StoreFormRecord(*form, *entry.Record)) return false;
  TFormData& header = entry.Header;
  // FormName always comes from the document; the other fields only when the tree gave them.
  form->FormName = std::move(header.FormName);
  // What the document leaves out stays as derived from the record.
  const TDocumentForm::TGiven& given = entry.Given;
  if (given.WebFormCaption) form->WebFormCaption = std::move(header.WebFormCaption);
  if (given.WebFormColor) form->WebFormColor = header.WebFormColor;
  if (given.WebFormObjectsPosition) form->WebFormObjectsPosition = header.WebFormObjectsPosition;
  if (given.WebFormActionsPosition) form->WebFormActionsPosition = header.WebFormActionsPosition;
  if (given.ObjectInfo) form->ObjectInfo = std::move(header.ObjectInfo);
  // Both are zeroed, because the form does not come from a file block.
  form->Position = 0;
  form->Length = 0;
  context.Project.Forms.push_back(std::move(form));
  return true;
}

}  // namespace ks
