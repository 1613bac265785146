#include "core/project/ProjectDocument.h"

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

}  // namespace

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
    form->WebFormCaption = std::move(header.WebFormCaption);
    form->WebFormColor = header.WebFormColor;
    form->WebFormObjectsPosition = header.WebFormObjectsPosition;
    form->WebFormActionsPosition = header.WebFormActionsPosition;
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
