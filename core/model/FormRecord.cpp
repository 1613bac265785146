/*
 * Creates, stores, writes and reads form records. NewFormRecord builds a record whose root is a
 * client-aligned panel of the new form's client size. StoreFormRecord serialises a record, then
 * copies the block, a light tree built from its root, the caption, the root colour and the two
 * offsets into the project's form. Writing and reading go through the generic record archive.
 */
#include "core/model/FormRecord.h"

#include "core/model/Colors.h"

namespace ks {

TFormRecord::TFormRecord() : Root(std::make_unique<TKsObject>()) {}

std::unique_ptr<TFormRecord> NewFormRecord(std::u16string_view caption, bool webProject) {
  auto form = std::make_unique<TFormRecord>();
  form->Caption = caption;
  TKsObject& root = *form->Root;
  root.ObjectType = otPanel;
  root.Align = alClient;
  root.Width = kNewFormClientWidth;
  root.Height = kNewFormClientHeight;
  root.Props = NewPropertyRecord(otPanel);
  if (root.Props) root.Props->SetFormRootDefaults(webProject);
  return form;
}

bool StoreFormRecord(TFormData& form, TFormRecord& record) {
  TStreamWriter writer;
  // Nothing in form is touched until writing succeeds, so a failure leaves it unchanged.
  if (!WriteFormRecord(writer, record)) return false;
  auto tree = std::make_unique<TObjectInfo>();
  BuildObjectInfo(*record.Root, *tree);
  form.ObjectInfo = std::move(tree);
  form.FormInfoData = writer.TakeBytes();
  form.WebFormCaption = record.Caption;
  // A root without a property record falls back to the button-face colour.
  form.WebFormColor = record.Root->Props ? record.Root->Props->FormColor() : clBtnFace;
  form.WebFormObjectsPosition = record.FormObjectsPosition;
  form.WebFormActionsPosition = record.FormActionsPosition;
  return true;
}

bool WriteFormRecord(TStreamWriter& writer, TFormRecord& form) {
  return WriteRecord(writer, form);
}

std::unique_ptr<TFormRecord> ReadFormRecord(TStreamReader& reader) {
  auto form = std::make_unique<TFormRecord>();
  if (!ReadRecord(reader, *form)) return nullptr;
  return form;
}

}  // namespace ks
