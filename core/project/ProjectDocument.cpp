#include "core/project/ProjectDocument.h"

#include <algorithm>
#include <cerrno>

#include "core/report/Messages.h"

namespace ks {

namespace {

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

TNamedObject* AsObject(TNamedValue* value) {
  return value ? std::get_if<TNamedObject>(&value->Value) : nullptr;
}
TNamedArray* AsArray(TNamedValue* value) {
  return value ? std::get_if<TNamedArray>(&value->Value) : nullptr;
}
TNamedValue* Member(TNamedObject& object, std::string_view name) {
  for (auto& member : object)
    if (member.first == name) return &member.second;
  return nullptr;
}

// Calls `f` for every menu item of the document tree: the forms' main menus and the objects'
// popup menus, with their sub-items. Stops at the first call that returns false.
template <class F>
bool ForEachMenuItem(TNamedValue& tree, const F& f) {
  const auto items = [&](auto& self, TNamedValue* list) -> bool {
    if (TNamedArray* array = AsArray(list)) {
      for (TNamedValue& item : *array) {
        TNamedObject* object = AsObject(&item);
        if (object && (!f(*object) || !self(self, Member(*object, "Items")))) return false;
      }
    }
    return true;
  };
  const auto objects = [&](auto& self, TNamedValue* value) -> bool {
    TNamedObject* object = AsObject(value);
    if (!object) return true;
    if (!items(items, Member(*object, "PopupMenu"))) return false;
    if (TNamedArray* children = AsArray(Member(*object, "Objects")))
      for (TNamedValue& child : *children)
        if (!self(self, &child)) return false;
    return true;
  };
  TNamedObject* root = AsObject(&tree);
  TNamedArray* forms = root ? AsArray(Member(*root, "Forms")) : nullptr;
  if (!forms) return true;
  for (TNamedValue& entry : *forms) {
    TNamedObject* header = AsObject(&entry);
    TNamedObject* form = header ? AsObject(Member(*header, "Form")) : nullptr;
    if (!form) continue;
    if (!items(items, Member(*form, "MainMenu")) || !objects(objects, Member(*form, "Root")))
      return false;
  }
  return true;
}

// Replaces a packed "Hint" by "VisibleHint" and "Actions" when packing them again gives the same
// text, so that the stored hint comes back exactly.
void UnpackHint(TNamedObject& item) {
  auto hint = std::find_if(item.begin(), item.end(), [](const auto& m) { return m.first == kHint; });
  if (hint == item.end()) return;
  const auto* text = std::get_if<std::u16string>(&hint->second.Value);
  const std::size_t separator = text ? text->find(u'\x0001') : std::u16string::npos;
  if (separator == std::u16string::npos) return;
  class TQuiet : public IMessageSink {
    void ShowMessage(std::u16string_view, std::u16string_view, TMessageIcon) override {}
  } quiet;
  ScopedMessageSink scope(quiet);
  TKsActions actions;
  if (!UnpackActions(*text, actions)) return;
  const std::u16string visible = text->substr(0, separator);
  bool packed = false;
  if (PackActions(visible, actions, &packed) != *text || !packed) return;
  TNamedValue list;
  if (!WriteNamedRecord(list, actions)) return;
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
  if (visible == item.end() && list == item.end()) return true;
  std::u16string text;
  if (visible != item.end()) {
    const auto* s = std::get_if<std::u16string>(&visible->second.Value);
    if (!s) {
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
  const std::size_t at = static_cast<std::size_t>(std::min(visible, list) - item.begin());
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
  ForEachMenuItem(out, [](TNamedObject& item) {
    UnpackHint(item);
    return true;
  });
  return true;
}

bool ReadProjectDocument(const TNamedValue& in, TProjectDocument& document) {
  TNamedValue packed = in;
  if (!ForEachMenuItem(packed, PackHint)) return false;
  return ReadNamedRecord(packed, document);
}

bool LoadProjectDocument(const TKsContext& context, TProjectDocument& document, int* failedForm) {
  document = TProjectDocument{};
  if (!CopyBodyFields(context.Project, document.Project)) return false;
  const auto& forms = context.Project.Forms;
  for (std::size_t i = 0; i < forms.size(); ++i) {
    const TFormData& form = *forms[i];
    std::unique_ptr<TFormRecord> record = LoadFormRecord(context, form);
    if (!record) {
      if (failedForm) *failedForm = static_cast<int>(i);
      return false;
    }
    TDocumentForm& entry = document.Forms.emplace_back();
    entry.Header.FormName = form.FormName;
    entry.Header.WebFormCaption = form.WebFormCaption;
    entry.Header.WebFormColor = form.WebFormColor;
    entry.Header.WebFormObjectsPosition = form.WebFormObjectsPosition;
    entry.Header.WebFormActionsPosition = form.WebFormActionsPosition;
    entry.Header.ObjectInfo = CopyObjectInfo(*form.ObjectInfo);
    entry.Record = std::move(record);
  }
  return true;
}

TDocumentForm::TDocumentForm() {
  Header.WebFormCaption = kUnsetText;
  Header.WebFormColor = kUnsetNumber;
  Header.WebFormObjectsPosition = kUnsetNumber;
  Header.WebFormActionsPosition = kUnsetNumber;
  Header.ObjectInfo->ObjectName = kUnsetText;
}

bool ApplyProjectDocument(TProjectDocument& document, TKsContext& context) {
  ClearProject(context, false, document.Project.ApplicationType == atWebStandAlone);
  context.Project = std::move(document.Project);
  context.Project.Forms.clear();
  context.ProjectFile.reset();
  context.ProjectFileName.clear();
  for (TDocumentForm& entry : document.Forms) {
    // StoreFormRecord derives the header fields and the light tree from the record; the
    // document's own values are what the file held, so they replace the derived ones.
    auto form = std::make_unique<TFormData>();
    if (!entry.Record || !StoreFormRecord(*form, *entry.Record)) {
      ClearProject(context, false, false);
      return false;
    }
    TFormData& header = entry.Header;
    form->FormName = std::move(header.FormName);
    // What the document leaves out stays as derived from the record.
    if (header.WebFormCaption != TDocumentForm::kUnsetText)
      form->WebFormCaption = std::move(header.WebFormCaption);
    if (header.WebFormColor != TDocumentForm::kUnsetNumber) form->WebFormColor = header.WebFormColor;
    if (header.WebFormObjectsPosition != TDocumentForm::kUnsetNumber)
      form->WebFormObjectsPosition = header.WebFormObjectsPosition;
    if (header.WebFormActionsPosition != TDocumentForm::kUnsetNumber)
      form->WebFormActionsPosition = header.WebFormActionsPosition;
    if (header.ObjectInfo->ObjectName != TDocumentForm::kUnsetText)
      form->ObjectInfo = std::move(header.ObjectInfo);
    form->Position = 0;
    form->Length = 0;
    context.Project.Forms.push_back(std::move(form));
  }
  document.Forms.clear();
  context.ProjectIsNew = true;
  context.ProjectModified = true;
  return true;
}

}  // namespace ks
