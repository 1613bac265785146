#pragma once
// The project tree: a node for the project, one per form in project order, and below each form
// its objects (the live records for the form being edited, the light name tree for the others).
// Also the naming rules of forms and objects that the tree shows.
#include <QIcon>
#include <QString>
#include <string>
#include <vector>

#include "core/model/Context.h"
#include "core/model/KsObject.h"

class QTreeWidget;
class QTreeWidgetItem;

namespace ks {

enum class TNodeKind { Project = 0, Form = 1, Object = 2 };

// "Form" + the smallest n from 1 that no form of the project is named (exact comparison). There
// is always one: the search goes on past any number of forms.
std::u16string NextFormName(const TKestrelProject& project);

// A name a form or object may take: not empty and without "." (which joins qualified names).
// Duplicates are allowed.
bool ValidDesignName(std::u16string_view name);

QString ProjectNodeText(const TKestrelProject& project);
// The form's name with its mark: " [Main]" for the first form, then " [SplashScreen]",
// " [FullScreenBack]" and " [ExitForm]" by the project's names, a later rule replacing an earlier
// mark.
QString FormNodeText(const TKestrelProject& project, std::size_t index);

// Node data.
TNodeKind NodeKind(const QTreeWidgetItem* node);
TFormData* NodeForm(const QTreeWidgetItem* node);    // form nodes
TKsObject* NodeObject(const QTreeWidgetItem* node);  // object nodes of the edited form
// The form node at or above `node` (null for the project node or none).
QTreeWidgetItem* FormNodeOf(QTreeWidgetItem* node);

QTreeWidgetItem* NewProjectNode(QTreeWidget* tree);
QTreeWidgetItem* NewFormNode(TFormData& form);
// Adds the node of one object and its children, from the live records, under `parent`.
QTreeWidgetItem* AddObjectTreeNode(QTreeWidgetItem* parent, TKsObject& object, int index = -1);
// Adds nodes without data from a form's light tree.
void AddObjectInfoNodes(QTreeWidgetItem* parent, const TObjectInfo& info);
// Brings the children of `node` in line with `record.Objects`: nodes are reused in order, texts
// and data refreshed, surplus nodes deleted and missing ones added, recursively.
void ShowKsObjectSubTreeNode(QTreeWidgetItem* node, TKsObject& record);
// Reorders the child nodes of `node` to the order of the records (nodes found by their record).
void ReRangeTreeNode(QTreeWidgetItem* node, TKsObject& record);
// The node that stands for `object` below `formNode` (the form node itself for the root).
QTreeWidgetItem* FindObjectNode(QTreeWidgetItem* formNode, const TKsObject& object);

// The record's children as the tree shows them: names, depth first (for tests and messages).
std::vector<QString> NodeTexts(const QTreeWidgetItem* node);

}  // namespace ks
