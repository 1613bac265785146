#pragma once
// The whole project fully parsed, as one record: what the body stores (the body version, the
// reserved fields, the settings, the connections, the icon, the start and exit actions) and for
// every form its header fields, its light object tree and its form block read into a TFormRecord.
// Its visit runs on the named archives, so the document becomes a tree of named values (and from
// there a text such as JSON) and comes back; applied to a context and saved, it gives back the
// file it was loaded from byte for byte.
#include <limits>
#include <memory>
#include <vector>

#include "core/model/Context.h"
#include "core/model/FormRecord.h"
#include "core/model/MenuItem.h"
#include "core/project/ProjectFile.h"
#include "core/project/ProjectSettings.h"
#include "core/stream/NamedArchive.h"

namespace ks {

struct TDocumentForm {
  static constexpr TStreamCodes kStreamCodes = kFormHeaderCodes;
  // Its fields stand in the body (the light tree) and the form block: they nest as they do there.
  static constexpr bool kTopRecord = true;

  // The header fields (FormName, WebFormCaption, WebFormColor, the two offsets) and the light
  // tree; Position, Length and the in-memory block mean nothing here. A document read from text
  // may leave them out (a form written by hand): `Given` then says so and the form takes the
  // values derived from its record. Every stored value, -2147483648 included, counts as given.
  TFormData Header;
  std::unique_ptr<TFormRecord> Record = std::make_unique<TFormRecord>();

  struct TGiven {
    bool WebFormCaption = true;
    bool WebFormColor = true;
    bool WebFormObjectsPosition = true;
    bool WebFormActionsPosition = true;
    bool ObjectInfo = true;
  } Given;
};

struct TProjectDocument {
  static constexpr TStreamCodes kStreamCodes = kProjectBodyCodes;

  // Everything the body stores besides the forms; its Forms stay empty.
  TKestrelProject Project;
  std::vector<TDocumentForm> Forms;
};

namespace detail {

// The file header's reserved strings.
struct TFileReservedRef {
  TKestrelProject::TStoredExtras& Stored;
};

template <class Ar>
void visit(Ar& ar, TFileReservedRef& r) {
  ar("Text0", r.Stored.HeaderReserved[0]);
  ar("Text1", r.Stored.HeaderReserved[1]);
  ar("Text2", r.Stored.HeaderReserved[2]);
}

// The settings of a body of the given version.
struct TSettingsRef {
  TKestrelProject& Project;
  std::int32_t BodyVersion;
};

template <class Ar>
void visit(Ar& ar, TSettingsRef& s) {
  VisitProjectSettings(ar, s.Project, s.BodyVersion);
}

}  // namespace detail

template <class Ar>
void visit(Ar& ar, TDocumentForm& f) {
  ar("FormName", f.Header.FormName);
  ar("WebFormCaption", f.Header.WebFormCaption);
  ar("WebFormColor", f.Header.WebFormColor);
  ar("WebFormObjectsPosition", f.Header.WebFormObjectsPosition);
  ar("WebFormActionsPosition", f.Header.WebFormActionsPosition);
  ar.Record("ObjectInfo", *f.Header.ObjectInfo, kObjectInfoCodes);
  ar("Form", *f.Record);
}

template <class Ar>
void visit(Ar& ar, TProjectDocument& d) {
  TKestrelProject& p = d.Project;
  ar.Version(0);
  ar("BodyVersion", p.Stored.BodyVersion);
  if (p.Stored.BodyVersion < 0 || p.Stored.BodyVersion > 1) throw TDataVersionError();
  detail::TFileReservedRef fileReserved{p.Stored};
  ar("FileReserved", fileReserved);
  detail::TSettingsRef settings{p, p.Stored.BodyVersion};
  ar("Settings", settings);
  ar("DBConnections", p.DBConnections);
  ar("AppIcon", p.AppIconFileStream);
  ar("OnStartActions", p.OnStartActions);
  ar("OnExitActions", p.OnExitActions);
  ar("Forms", d.Forms);
}

// The document as a tree of named values, and back. A menu item whose hint carries its packed
// actions in the form the menu editor writes is shown as "VisibleHint" and "Actions" (an action
// list) in place of its "Hint"; reading packs them again. A hint in any other form stays "Hint",
// as stored. False on failure (reported).
bool WriteProjectDocument(TNamedValue& out, const TProjectDocument& document);
bool ReadProjectDocument(const TNamedValue& in, TProjectDocument& document);

// Reads the context's project into `document`, every form's block with LoadFormRecord. False
// when a form cannot be read (reported); `failedForm`, when given, then receives its index.
bool LoadProjectDocument(const TKsContext& context, TProjectDocument& document,
                         int* failedForm = nullptr);

// The same in parts, for documents too large to hold whole: the body alone (no forms), and one
// form (its block read with LoadFormRecord; false when it cannot be read, reported), and that form
// as the tree that WriteProjectDocument makes of it in the document's "Forms". The body's tree
// with an empty "Forms" and the forms' trees in order make the document's tree.
bool LoadProjectBody(const TKsContext& context, TProjectDocument& document);
bool LoadDocumentForm(const TKsContext& context, std::size_t index, TDocumentForm& form);
bool WriteDocumentForm(TNamedValue& out, const TDocumentForm& form);

// Replaces the context's project with the document: ClearProject, the body's fields, and every
// form stored with StoreFormRecord, its header fields and light tree then put back as the
// document has them. The project is marked new and changed. False when a form cannot be stored
// (reported); the project is then cleared. The document's records are moved into the context.
bool ApplyProjectDocument(TProjectDocument& document, TKsContext& context);

// A form at a time, for documents too large to hold whole: reads one form from its tree (an
// element of "Forms", named `place` in messages; the tree's menu hints are packed in place), and
// appends a form read so to the context's project (moving its record). False on failure
// (reported); the project then stays as it was.
bool ReadDocumentForm(TNamedValue& in, TDocumentForm& form, std::string place);
bool ApplyDocumentForm(TDocumentForm& form, TKsContext& context);

}  // namespace ks
