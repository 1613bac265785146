/*
 * Builds and maintains the designer's project tree. Each item carries its node kind in kKindRole
 * and, for form and object nodes, the address of the model record in kDataRole. The lookup helpers
 * read those roles back, so a tree item must not outlive the record it points to. Object subtrees
 * can be built fresh, refreshed in place by position, or reordered by matching record addresses,
 * and FindObjectNode follows the Parent chain to locate a record's item.
 */
#include "designer/ProjectTree.h"

#include <QTreeWidget>
#include <algorithm>

#include "designer/Palette.h"

namespace ks {
namespace {

constexpr int kKindRole = Qt::UserRole;
constexpr int kDataRole = Qt::UserRole + 1;

QString Text(std::u16string_view text) {
  return QString::fromUtf16(text.data(), static_cast<qsizetype>(text.size()));
}

void SetObjectNode(QTreeWidgetItem* node, TKsObject& object) {
  node->setData(0, kKindRole, static_cast<int>(TNodeKind::Object));
  // Stores the record's address, not a copy; NodeObject turns it back into a pointer.
  node->setData(0, kDataRole, QVariant::fromValue(reinterpret_cast<quintptr>(&object)));
  node->setText(0, Text(object.ObjectName));
  node->setToolTip(0, Text(QualifiedObjectName(object)));
  node->setIcon(0, KindIcon(object.ObjectType, 16));
}

}  // namespace

std::u16string NextFormName(const TKestrelProject& project) {
  // Tries Form1, Form2 and so on, and returns the first name no form uses. With Form1 and Form3
  // present it returns Form2.
  for (unsigned n = 1;; ++n) {
    std::u16string name = u"Form";
    // The digits of n are ASCII, so widening each char to char16_t is enough.
    for (char c : std::to_string(n)) name.push_back(static_cast<char16_t>(c));
    const bool used = std::any_of(project.Forms.begin(), project.Forms.end(),
                                  [&](const auto& f) { return f->FormName == name; });
    if (!used) return name;
  }
}

// Rejects empty names and any name that contains a dot.
bool ValidDesignName(std::u16string_view name) {
  return !name.empty() && name.find(u'.') == std::u16string_view::npos;
}

QString ProjectNodeText(const TKestrelProject& project) {
  return Text(project.AppTitle) + (project.ApplicationType == atWebStandAlone
                                       ? QStringLiteral(" [Project (Web)]")
                                       : QStringLiteral(" [Project]"));
}

// Later marks replace earlier ones, so a form that is both the main form and the exit form shows
// only [ExitForm].
QString FormNodeText(const TKestrelProject& project, std::size_t index) {
  const std::u16string& name = project.Forms[index]->FormName;
  QString mark;
  if (index == 0) mark = QStringLiteral(" [Main]");
  if (name == project.SplashScreenName) mark = QStringLiteral(" [SplashScreen]");
  if (name == project.FullScreenName) mark = QStringLiteral(" [FullScreenBack]");
  if (name == project.ExitFormName) mark = QStringLiteral(" [ExitForm]");
  return Text(name) + mark;
}

TNodeKind NodeKind(const QTreeWidgetItem* node) {
  return static_cast<TNodeKind>(node->data(0, kKindRole).toInt());
}

// Returns null for a null node or any kind other than Form, so callers can pass the current item
// without checking it first.
TFormData* NodeForm(const QTreeWidgetItem* node) {
  if (!node || NodeKind(node) != TNodeKind::Form) return nullptr;
  return reinterpret_cast<TFormData*>(node->data(0, kDataRole).value<quintptr>());
}

TKsObject* NodeObject(const QTreeWidgetItem* node) {
  if (!node || NodeKind(node) != TNodeKind::Object) return nullptr;
  return reinterpret_cast<TKsObject*>(node->data(0, kDataRole).value<quintptr>());
}

QTreeWidgetItem* FormNodeOf(QTreeWidgetItem* node) {
  while (node && NodeKind(node) == TNodeKind::Object) node = node->parent();
  return node && NodeKind(node) == TNodeKind::Form ? node : nullptr;
}

QTreeWidgetItem* NewProjectNode(QTreeWidget* tree) {
  // Passing the tree makes the item top-level at once. NewFormNode, by contrast, returns an
  // unattached item that the caller must insert.
  auto* node = new QTreeWidgetItem(tree);
  node->setData(0, kKindRole, static_cast<int>(TNodeKind::Project));
  return node;
}

QTreeWidgetItem* NewFormNode(TFormData& form) {
  auto* node = new QTreeWidgetItem;
  node->setData(0, kKindRole, static_cast<int>(TNodeKind::Form));
  node->setData(0, kDataRole, QVariant::fromValue(reinterpret_cast<quintptr>(&form)));
  return node;
}

QTreeWidgetItem* AddObjectTreeNode(QTreeWidgetItem* parent, TKsObject& object, int index) {
  auto* node = new QTreeWidgetItem;
  // A negative or too-large index appends the node; the whole subtree of object is then added
  // recursively.
  if (index < 0 || index > parent->childCount()) index = parent->childCount();
  parent->insertChild(index, node);
  SetObjectNode(node, object);
  for (auto& child : object.Objects) AddObjectTreeNode(node, *child);
  return node;
}

// These nodes get the Object kind but no data role. NodeObject returns null for them, because an
// empty QVariant converts to 0.
void AddObjectInfoNodes(QTreeWidgetItem* parent, const TObjectInfo& info) {
  for (const auto& child : info.Objects) {
    auto* node = new QTreeWidgetItem(parent);
    node->setData(0, kKindRole, static_cast<int>(TNodeKind::Object));
    node->setText(0, Text(child->ObjectName));
    node->setIcon(0, KindIcon(child->ObjectType, 16));
    AddObjectInfoNodes(node, *child);
  }
}

// Reuses nodes by position. Each existing child is rebound to the record at the same index and
// refreshed recursively, missing nodes are appended, and extra nodes are deleted from the end. For
// example, 3 records against 5 nodes rebinds 3 nodes and deletes 2.
void ShowKsObjectSubTreeNode(QTreeWidgetItem* node, TKsObject& record) {
  const int count = static_cast<int>(record.Objects.size());
  for (int i = 0; i < count; ++i) {
    TKsObject& child = *record.Objects[static_cast<std::size_t>(i)];
    if (i < node->childCount()) {
      QTreeWidgetItem* existing = node->child(i);
      SetObjectNode(existing, child);
      ShowKsObjectSubTreeNode(existing, child);
    } else {
      AddObjectTreeNode(node, child);
    }
  }
  while (node->childCount() > count) delete node->takeChild(node->childCount() - 1);
}

// Matches nodes by record address rather than by position, so a moved object keeps its node and
// its existing subtree. A record with no node gets a new subtree, and nodes left unmatched are
// deleted.
void ReRangeTreeNode(QTreeWidgetItem* node, TKsObject& record) {
  QList<QTreeWidgetItem*> children = node->takeChildren();
  for (auto& child : record.Objects) {
    auto found = std::find_if(children.begin(), children.end(),
                              [&](QTreeWidgetItem* n) { return NodeObject(n) == child.get(); });
    if (found != children.end()) {
      node->addChild(*found);
      children.erase(found);
    } else {
      AddObjectTreeNode(node, *child);
    }
  }
  qDeleteAll(children);
}

// Resolves the parent first by recursion, then searches that parent's direct children by address.
// An object with no Parent maps to formNode itself, and a missing ancestor makes the result null.
QTreeWidgetItem* FindObjectNode(QTreeWidgetItem* formNode, const TKsObject& object) {
  if (!object.Parent) return formNode;
  QTreeWidgetItem* parent = FindObjectNode(formNode, *object.Parent);
  if (!parent) return nullptr;
  for (int i = 0; i < parent->childCount(); ++i)
    if (NodeObject(parent->child(i)) == &object) return parent->child(i);
  return nullptr;
}

// Lists the first-column texts of all descendants in depth-first pre-order, excluding the node
// itself.
std::vector<QString> NodeTexts(const QTreeWidgetItem* node) {
  std::vector<QString> texts;
  for (int i = 0; i < node->childCount(); ++i) {
    texts.push_back(node->child(i)->text(0));
    for (QString& t : NodeTexts(node->child(i))) texts.push_back(std::move(t));
  }
  return texts;
}

}  // namespace ks
