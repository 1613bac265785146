/*
 * Shows list views and tree views from their records and writes what the user selects back into
 * them. A list view keeps one item model, shown either by a list or by a table in a stacked
 * layout; both share one selection model, and order_ maps each shown row to its record item.
 * Selecting a row or a node sets the record's Selected flags, calls ReportChange and then runs the
 * item's own actions. The applying_ flag makes each control ignore the selection signals fired
 * while ApplyProperties rebuilds it. A tree view fills its associated list view through
 * ReplaceItems, linking each list item to a child node's path, and QPointer checks stop the work
 * when the change handling has destroyed the control.
 */
#include "objects/ItemViewControls.h"

#include <QEvent>
#include <QHeaderView>
#include <QKeyEvent>
#include <QListView>
#include <QPainter>
#include <QStackedLayout>
#include <QStandardItemModel>
#include <QStyledItemDelegate>
#include <QTableView>
#include <algorithm>
#include <utility>

#include "core/stream/Archive.h"
#include "core/stream/StreamReader.h"
#include "core/stream/StreamWriter.h"
#include "objects/ObjectEvents.h"
#include "render/Color.h"
#include "render/Font.h"
#include "render/PictureImage.h"

namespace ks {
namespace {

// Icon cells are kept within 1..256 pixels a side, both by IconCell and by BuildItemIcon.
constexpr int kMaxIconSize = 256;
// Role under which each tree item keeps its node path on column 0, written by PathVariant and read
// back by PathOf.
constexpr int kPathRole = Qt::UserRole + 1;

QString Q(const std::u16string& s) { return QString::fromStdU16String(s); }

// Only the top byte is tested: 0x00FF00FF counts as plain, and any colour with a nonzero top byte
// does not.
bool IsPlainColor(TColor color) { return (static_cast<std::uint32_t>(color) & 0xFF000000u) == 0; }

// A look with IconWidth 0 and IconHeight 300 gives a 1x256 cell.
QSize IconCell(const TItemViewLook& look) {
  return {std::clamp(look.IconWidth, 1, kMaxIconSize),
          std::clamp(look.IconHeight, 1, kMaxIconSize)};
}

// Items under the mouse drawn underlined in the highlight colour, while hot tracking is on.
class THotTrackDelegate final : public QStyledItemDelegate {
 public:
  using QStyledItemDelegate::QStyledItemDelegate;
  // Set by SetHotTrack; while false the delegate draws items exactly as its base does.
  bool On = false;

 protected:
  void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override {
    QStyledItemDelegate::initStyleOption(option, index);
    // State_MouseOver is only set with the mouse tracking and WA_Hover that SetHotTrack turns on.
    if (!On || !(option->state & QStyle::State_MouseOver)) return;
    option->font.setUnderline(true);
    // Selected items keep their highlighted text colour, so the underline is their only mark;
    // others take the Link colour.
    if (!(option->state & QStyle::State_Selected))
      option->palette.setColor(QPalette::Text, option->palette.color(QPalette::Link));
  }
};

// Hot tracking: the view follows the mouse and underlines the item under it.
void SetHotTrack(QAbstractItemView& view, bool on) {
  // Reuses the delegate a previous call installed, so repeated calls change its flag rather than
  // stacking new delegates.
  auto* delegate = dynamic_cast<THotTrackDelegate*>(view.itemDelegate());
  if (!delegate) {
    delegate = new THotTrackDelegate(&view);
    view.setItemDelegate(delegate);
  }
  delegate->On = on;
  // Turning hot tracking off also stops the mouse tracking and hover events it needed.
  view.setMouseTracking(on);
  view.viewport()->setAttribute(Qt::WA_Hover, on);
}

// Called for both the list and the table, so either view looks the same when the style switches.
void ApplyLook(QAbstractItemView& view, const TItemViewLook& look) {
  view.setFont(ToQFont(look.Font));
  QPalette palette = view.palette();
  palette.setColor(QPalette::Base, ToQColor(look.BackColor));
  // The text colour comes from the font's colour, not from a separate property.
  palette.setColor(QPalette::Text, FontColor(look.Font));
  // The selection stays as visible when the view is not focused (hide selection off).
  palette.setColor(QPalette::Inactive, QPalette::Highlight,
                   palette.color(QPalette::Active, QPalette::Highlight));
  palette.setColor(QPalette::Inactive, QPalette::HighlightedText,
                   palette.color(QPalette::Active, QPalette::HighlightedText));
  view.setPalette(palette);
  // Any nonzero BorderStyle gives the styled frame.
  view.setFrameShape(look.BorderStyle != 0 ? QFrame::StyledPanel : QFrame::NoFrame);
  // Items are never edited in place in either view.
  view.setEditTriggers(QAbstractItemView::NoEditTriggers);
  view.setIconSize(IconCell(look));
  SetHotTrack(view, look.HotTrack);
}

// The list view passes inset 0 and the tree view passes inset 1.
QIcon IconOf(const TPicture& picture, const TItemViewLook& look, int inset) {
  return QIcon(QPixmap::fromImage(
      BuildItemIcon(picture, IconCell(look), look.BackColor, look.IconTransparentColor, inset)));
}

// A copy of an item through its stored form, as the editors copy items; fails (reported with the
// item's code) where the stored form cannot hold it.
bool CopyThroughStream(const TListViewItem& item, TListViewItem& copy) {
  TStreamWriter writer;
  // The copy is only complete when both the write and the read back succeed; on false the caller
  // discards a partly filled copy.
  if (!WriteRecord(writer, item)) return false;
  TStreamReader reader(writer.Bytes());
  return ReadRecord(reader, copy);
}

QStringList Lines(const std::u16string& text) {
  QString s = Q(text);
  // "a\r\nb" gives ["a", "b"]; a lone "\r" stays in its line.
  s.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  // Empty text gives no lines rather than one empty line.
  return s.isEmpty() ? QStringList() : s.split(u'\n');
}

QVariant PathVariant(const TNodePath& path) {
  QList<int> list(path.begin(), path.end());
  return QVariant::fromValue(list);
}

TNodePath PathOf(const QTreeWidgetItem* item) {
  // An item without stored path data gives an empty path.
  const QList<int> list = item->data(0, kPathRole).value<QList<int>>();
  return TNodePath(list.begin(), list.end());
}

// The form's root record of `object`.
TKsObject& RootOf(TKsObject& object) {
  TKsObject* o = &object;
  while (o->Parent) o = o->Parent;
  return *o;
}

TKsObject* FindListViewNamed(TKsObject& parent, const std::u16string& name) {
  for (auto& child : parent.Objects) {
    // Each child is tested before its own children are searched, so with duplicate names the first
    // in that depth-first order wins.
    if (child->ObjectType == otListView && child->ObjectName == name) return child.get();
    if (TKsObject* found = FindListViewNamed(*child, name)) return found;
  }
  return nullptr;
}

void ClearSelected(std::vector<TTreeViewNode>& nodes) {
  for (TTreeViewNode& node : nodes) {
    node.Item.Selected = false;
    ClearSelected(node.Nodes);
  }
}

// The first node with its Selected flag, depth first.
std::optional<TNodePath> FindSelected(const std::vector<TTreeViewNode>& nodes, TNodePath& path) {
  // The path is one shared buffer: pushed before each test and popped after a subtree fails. With
  // top nodes [A, B] and A's first child selected, the result is {0, 0}.
  for (std::size_t i = 0; i < nodes.size(); ++i) {
    path.push_back(int(i));
    if (nodes[i].Item.Selected) return path;
    if (auto found = FindSelected(nodes[i].Nodes, path)) return found;
    path.pop_back();
  }
  return std::nullopt;
}

// Has the window run an item's own `actions` of `object`, in a running form only.
void RunItemActions(const TViewContext& context, TKsObject& object, const TKsActions& actions) {
  // Nothing runs at design time, without an events sink, or for an empty action list.
  if (!context.Running || !context.Events || actions.empty()) return;
  // The handler gets its own copy rather than a reference into the item record, which the actions
  // it runs may replace.
  const TKsActions copy = actions;
  context.Events->OnObjectItemActions(object, copy);
}

}  // namespace

QImage BuildItemIcon(const TPicture& picture, QSize cell, TColor back, TColor transparent,
                     int inset) {
  // A 300x0 cell becomes 256x1.
  cell = cell.boundedTo(QSize(kMaxIconSize, kMaxIconSize)).expandedTo(QSize(1, 1));
  // When masked, the cell is filled with the transparent colour, and every pixel of that colour is
  // cleared after drawing.
  const bool masked = IsPlainColor(transparent);
  const QColor fill = ToQColor(masked ? transparent : back);
  QImage image(cell, QImage::Format_ARGB32);
  image.fill(fill);
  // An empty picture, or one that gives a null image, leaves only the fill.
  const QImage source = picture.Empty() ? QImage() : PictureToImage(picture);
  if (!source.isNull()) {
    QPainter painter(&image);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    // An inset of 1 on a 16x16 cell draws into 14x14 at (1, 1).
    const QRect target = image.rect().adjusted(inset, inset, -inset, -inset);
    if (picture.GraphicClass() == gcIcon) {
      // An icon is first put at its own size on the fill colour, so its translucent edges blend
      // into the cell colour before stretching and its surround matches the key cleared below.
      QImage onCell(source.size(), QImage::Format_ARGB32);
      onCell.fill(fill);
      QPainter(&onCell).drawImage(0, 0, source);
      painter.drawImage(target, onCell);
    } else {
      // Bitmaps go through WithTransparentColor first; other pictures are drawn as they are.
      painter.drawImage(target, PictureIsBitmap(picture) ? WithTransparentColor(source) : source);
    }
  }
  if (masked) {
    // Only RGB is compared, so picture pixels that happen to match the key become fully
    // transparent too.
    const QRgb key = fill.rgb() & 0xFFFFFFu;
    for (int y = 0; y < image.height(); ++y) {
      auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
      for (int x = 0; x < image.width(); ++x)
        if ((line[x] & 0xFFFFFFu) == key) line[x] = 0;
    }
  }
  return image;
}

// ---------------------------------------------------------------------------------------------
// ListView

TKsListView::TKsListView(TKsObject& object, const TViewContext& context, QWidget* parent)
    : QWidget(parent),
      TKsControl(object, context),
      model_(new QStandardItemModel(this)),
      list_(new QListView),
      table_(new QTableView),
      stack_(new QStackedLayout(this)) {
  stack_->setContentsMargins(0, 0, 0, 0);
  // Index 0 is the list and index 1 the table; ApplyViewStyle chooses between them.
  stack_->addWidget(list_);
  stack_->addWidget(table_);
  list_->setModel(model_);
  table_->setModel(model_);
  // One selection for both views, so a style change keeps it.
  auto* selection = list_->selectionModel();
  // Both views use the same model, so the list's selection model is valid for the table as well
  // and replaces the table's own.
  table_->setSelectionModel(selection);
  list_->setSelectionMode(QAbstractItemView::SingleSelection);
  table_->setSelectionMode(QAbstractItemView::SingleSelection);
  table_->verticalHeader()->hide();
  table_->setWordWrap(false);
  for (QAbstractItemView* view :
       {static_cast<QAbstractItemView*>(list_), static_cast<QAbstractItemView*>(table_)}) {
    // eventFilter takes Enter and Space from both views.
    view->installEventFilter(this);
    connect(view, &QAbstractItemView::doubleClicked, this,
            [this](const QModelIndex& index) { SelectLinkedNode(ItemOfRow(index.row())); });
  }
  // The current row, not the selection, drives ItemSelected; losing the current row gives -1,
  // which ItemSelected ignores.
  connect(selection, &QItemSelectionModel::currentRowChanged, this,
          [this](const QModelIndex& current) {
            ItemSelected(current.isValid() ? ItemOfRow(current.row()) : -1);
          });
}

TKsListView::~TKsListView() {
  // The views go with the widget after this control is gone: nothing they say on the way may
  // reach it.
  disconnect(list_->selectionModel(), nullptr, this, nullptr);
  disconnect(list_, nullptr, this, nullptr);
  disconnect(table_, nullptr, this, nullptr);
  // Without this, events reaching the views after destruction would still call this object's
  // eventFilter.
  list_->removeEventFilter(this);
  table_->removeEventFilter(this);
}

TEventWidgets TKsListView::EventWidgets() {
  // Mouse events land on the viewport of whichever view is shown, so both viewports are listed.
  return {this, list_->viewport(), table_->viewport()};
}

void TKsListView::FillModel() {
  const TKsListViewProps& p = Props();
  // clear() also drops the header items and columns, which are set up again below.
  model_->clear();
  // At least one column exists, so captions still show when the record has no columns.
  const int columns = std::max<int>(1, int(p.Columns.size()));
  model_->setColumnCount(columns);
  for (int c = 0; c < int(p.Columns.size()); ++c)
    model_->setHorizontalHeaderItem(c, new QStandardItem(Q(p.Columns[std::size_t(c)].Caption)));
  // Rows in the items' order, or sorted by caption when the sort type says so (by text, or by
  // data and text; the data alone orders nothing here).
  order_.resize(p.Items.size());
  for (std::size_t i = 0; i < order_.size(); ++i) order_[i] = int(i);
  // With captions "b", "a", "b" the order becomes [1, 0, 2]; the stable sort keeps record order
  // among equal captions.
  if (p.SortType == 2 || p.SortType == 3)
    std::stable_sort(order_.begin(), order_.end(), [&p](int a, int b) {
      return Q(p.Items[std::size_t(a)].Caption)
                 .localeAwareCompare(Q(p.Items[std::size_t(b)].Caption)) < 0;
    });
  for (const int index : order_) {
    const std::size_t i = std::size_t(index);
    const TListViewItem& item = p.Items[i];
    // The item's own icon, else the icon of the node it stands for.
    const TPicture* icon = &item.Icon;
    // The node's icon is used only when the item has none, it has a link, and the tree still
    // exists, since tree_ becomes null when the tree is destroyed.
    if (icon->Empty() && i < links_.size() && links_[i] && tree_)
      if (const TTreeViewNode* node = tree_->NodeAt(*links_[i])) icon = &node->Item.Icon;
    QList<QStandardItem*> row;
    row.append(new QStandardItem(IconOf(*icon, p, 0), Q(item.Caption)));
    // One line per column after the first: with 3 columns and SubItems "x" the cells are "x" and
    // empty; extra lines are ignored.
    const QStringList sub = Lines(item.SubItems);
    for (int c = 1; c < columns; ++c)
      row.append(new QStandardItem(c - 1 < sub.size() ? sub[c - 1] : QString()));
    for (QStandardItem* cell : row) cell->setEditable(false);
    model_->appendRow(row);
  }
  for (int c = 0; c < int(p.Columns.size()); ++c) {
    const TListViewColumn& column = p.Columns[std::size_t(c)];
    // Alignment 1 is right, 2 is centre and any other value is left, applied to every cell of the
    // column.
    const Qt::Alignment align = column.Alignment == 1   ? Qt::AlignRight
                                : column.Alignment == 2 ? Qt::AlignHCenter
                                                        : Qt::AlignLeft;
    // Every row was given a cell in each column, so item(r, c) is never null here.
    for (int r = 0; r < model_->rowCount(); ++r)
      model_->item(r, c)->setTextAlignment(align | Qt::AlignVCenter);
  }
}

void TKsListView::ApplyViewStyle() {
  const TKsListViewProps& p = Props();
  const QSize icon = IconCell(p);
  switch (p.ViewStyle) {
    // Example: a 32x32 icon with a font height of 13 gives a grid of 72x66, since the width is at
    // least 72.
    case 0:  // icons above their captions, arranged in rows
      list_->setViewMode(QListView::IconMode);
      list_->setFlow(QListView::LeftToRight);
      list_->setGridSize(
          QSize(std::max(icon.width() + 24, 72), icon.height() + 2 * fontMetrics().height() + 8));
      break;
    case 1:  // small icons beside their captions, in rows
      list_->setViewMode(QListView::ListMode);
      list_->setFlow(QListView::LeftToRight);
      list_->setGridSize(QSize());
      break;
    default:  // list: in columns, top to bottom
      list_->setViewMode(QListView::ListMode);
      list_->setFlow(QListView::TopToBottom);
      list_->setGridSize(QSize());
      break;
  }
  list_->setWrapping(true);
  list_->setResizeMode(QListView::Adjust);
  list_->setMovement(QListView::Static);
  // Report style 3 shows the table; the list settings above still apply to the hidden list.
  stack_->setCurrentWidget(p.ViewStyle == 3 ? static_cast<QWidget*>(table_) : list_);
  table_->setShowGrid(p.GridLines);
  table_->setSelectionBehavior(p.RowSelect ? QAbstractItemView::SelectRows
                                           : QAbstractItemView::SelectItems);
  table_->horizontalHeader()->setVisible(p.ShowColumnHeaders);
  table_->horizontalHeader()->setSectionsClickable(p.ColumnClick);
  // A 16-pixel icon with a font height of 13 gives rows of max(18, 17) = 18.
  table_->verticalHeader()->setDefaultSectionSize(
      std::max(icon.height() + 2, fontMetrics().height() + 4));
  for (int c = 0; c < int(p.Columns.size()); ++c) {
    const TListViewColumn& column = p.Columns[std::size_t(c)];
    // An auto-sized column takes the room left; -1 sizes a column to its items, -2 to its
    // header as well; a width is kept within the column's least and most (0: none).
    QHeaderView* header = table_->horizontalHeader();
    // The resize mode is set for each column before any of the branches below can skip it.
    header->setSectionResizeMode(c,
                                 column.AutoSize ? QHeaderView::Stretch : QHeaderView::Interactive);
    if (column.AutoSize) continue;
    if (column.Width < 0) {
      // Both negative widths size the column to its contents here.
      table_->resizeColumnToContents(c);
      continue;
    }
    // MinWidth is applied last, so it wins over MaxWidth: Width 500, MaxWidth 300 and MinWidth 350
    // give 350.
    int width = std::clamp(column.Width, 0, 10000);
    if (column.MaxWidth > 0) width = std::min(width, column.MaxWidth);
    width = std::max(width, column.MinWidth);
    table_->setColumnWidth(c, width);
  }
  // With no columns, the single model column fills the table.
  if (p.Columns.empty()) table_->horizontalHeader()->setStretchLastSection(true);
}

void TKsListView::ApplyProperties() {
  // The previous value is restored at the end, so a nested apply, such as ReplaceItems inside an
  // outer one, does not clear the flag early.
  const bool was = std::exchange(applying_, true);
  TKsListViewProps& p = Props();
  ApplyLook(*list_, p);
  ApplyLook(*table_, p);
  // A list view underlines the item under the mouse only with that hot-track style.
  const bool underline = p.HotTrack && p.HotTrackStyles.Contains(htUnderlineHot);
  SetHotTrack(*list_, underline);
  SetHotTrack(*table_, underline);
  setFocusPolicy(p.TabStop ? Qt::StrongFocus : Qt::ClickFocus);
  // Links are kept while the item count stays the same and reset otherwise.
  if (links_.size() != p.Items.size()) links_.assign(p.Items.size(), std::nullopt);
  FillModel();
  ApplyViewStyle();
  // The first record item with Selected becomes current, found through order_ so the sorted row is
  // chosen; the shared selection model covers the table too.
  for (std::size_t row = 0; row < order_.size(); ++row)
    if (p.Items[std::size_t(order_[row])].Selected) {
      list_->selectionModel()->setCurrentIndex(
          model_->index(int(row), 0),
          QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
      break;
    }
  applying_ = was;
}

void TKsListView::Prepare(int phase) {
  // Only phase 1 does anything.
  if (phase != 1) return;
  ApplyViewStyle();
  update();
}

bool TKsListView::ReplaceItems(const std::vector<TListViewItem>& items, TKsTreeView* tree,
                               const std::vector<std::optional<TNodePath>>& links) {
  std::vector<TListViewItem> copies(items.size());
  // All copies are made before p.Items is touched, so a failure leaves the record as it was.
  for (std::size_t i = 0; i < items.size(); ++i)
    if (!CopyThroughStream(items[i], copies[i])) return false;
  TKsListViewProps& p = Props();
  p.Items.swap(copies);
  links_ = links;
  // Missing links become nullopt and extra ones are dropped.
  links_.resize(p.Items.size());
  tree_ = tree;
  // Resetting LastItem lets selecting the same index again report and run actions.
  p.LastItem = -1;
  ApplyProperties();
  return true;
}

int TKsListView::ItemOfRow(int row) const {
  // Rows outside order_ give -1.
  return row >= 0 && std::size_t(row) < order_.size() ? order_[std::size_t(row)] : -1;
}

void TKsListView::ItemSelected(int item) {
  if (applying_) return;
  TKsListViewProps& p = Props();
  // Selecting the same item as last time does nothing, so its actions run once per change of item.
  if (item < 0 || item >= int(p.Items.size()) || item == p.LastItem) return;
  p.LastItem = item;
  for (std::size_t i = 0; i < p.Items.size(); ++i) p.Items[i].Selected = int(i) == item;
  // The guard and the object reference are taken first, because the change handling may destroy
  // this control.
  const QPointer<TKsListView> alive(this);
  TKsObject& object = KsObject();
  ReportChange();
  // The change list may have replaced the items.
  if (!alive || item >= int(p.Items.size())) return;
  RunItemActions(Context(), object, p.Items[std::size_t(item)].ObjectItemActions);
}

void TKsListView::SelectLinkedNode(int item) {
  if (item < 0 || std::size_t(item) >= links_.size() || !links_[std::size_t(item)] || !tree_)
    return;
  const TNodePath path = *links_[std::size_t(item)];
  // Through setCurrentItem this reaches NodeSelected, which reports, rebuilds this list and runs
  // the node's actions.
  tree_->SelectNode(path);
}

bool TKsListView::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::KeyPress) {
    const int key = static_cast<QKeyEvent*>(event)->key();
    if (key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Space) {
      SelectLinkedNode(CurrentItem());
      // The key is consumed; all other events go on to the view.
      return true;
    }
  }
  return QWidget::eventFilter(watched, event);
}

// One row per record item, so this equals the item count.
int TKsListView::ItemCount() const { return model_->rowCount(); }

int TKsListView::CurrentItem() const {
  // The shared selection model gives the same current row for either view.
  const QModelIndex current = list_->selectionModel()->currentIndex();
  return current.isValid() ? ItemOfRow(current.row()) : -1;
}

// `row` is a shown row, not a record index.
QString TKsListView::ItemText(int row, int column) const {
  const QStandardItem* item = model_->item(row, column);
  return item ? item->text() : QString();
}

QAbstractItemView* TKsListView::CurrentView() const {
  return Props().ViewStyle == 3 ? static_cast<QAbstractItemView*>(table_) : list_;
}

// ---------------------------------------------------------------------------------------------
// TreeView

TKsTreeView::TKsTreeView(TKsObject& object, const TViewContext& context, QWidget* parent)
    : QTreeWidget(parent), TKsControl(object, context) {
  setHeaderHidden(true);
  setColumnCount(1);
  setSelectionMode(QAbstractItemView::SingleSelection);
  // The current item, not the selection, drives NodeSelected.
  connect(this, &QTreeWidget::currentItemChanged, this,
          [this](QTreeWidgetItem* current) { NodeSelected(current); });
}

TKsTreeView::~TKsTreeView() {
  // The items are freed by the tree widget after this control is gone.
  disconnect(this, nullptr, this, nullptr);
}

TEventWidgets TKsTreeView::EventWidgets() { return {this, viewport()}; }

void TKsTreeView::ApplyProperties() {
  const bool was = std::exchange(applying_, true);
  TKsTreeViewProps& p = Props();
  ApplyLook(*this, p);
  setRootIsDecorated(p.ShowRoot);
  setFocusPolicy(p.TabStop ? Qt::StrongFocus : Qt::ClickFocus);
  // All items are dropped and rebuilt, each storing its path under kPathRole.
  clear();
  TNodePath path;
  // Nodes level by level; a tree-view icon cell is inset by one pixel.
  auto add = [&](auto& self, const std::vector<TTreeViewNode>& nodes, QTreeWidgetItem* parent,
                 int level) -> void {
    for (std::size_t i = 0; i < nodes.size(); ++i) {
      path.push_back(int(i));
      auto* item = parent ? new QTreeWidgetItem(parent) : new QTreeWidgetItem(this);
      item->setText(0, Q(nodes[i].Item.Caption));
      item->setIcon(0, IconOf(nodes[i].Item.Icon, p, 1));
      item->setData(0, kPathRole, PathVariant(path));
      // Children are added before setExpanded; with ExpandLevels 2, nodes at levels 0 and 1 are
      // expanded.
      self(self, nodes[i].Nodes, item, level + 1);
      item->setExpanded(level < p.ExpandLevels);
      path.pop_back();
    }
  };
  add(add, p.Nodes, nullptr, 0);
  TNodePath found;
  // The first node flagged Selected becomes current; applying_ keeps NodeSelected from reacting.
  if (auto selected = FindSelected(p.Nodes, found))
    if (QTreeWidgetItem* item = ItemAt(*selected)) setCurrentItem(item);
  applying_ = was;
}

void TKsTreeView::Prepare(int phase) {
  // In phase 1 the list is filled and LastItem reset, so the user's first pick runs its actions
  // even if it matches.
  if (phase != 1) return;
  if (TKsListView* list = AssociatedListView()) {
    BuildListView();
    list->ForgetLastItem();
  }
}

void TKsTreeView::drawBranches(QPainter* painter, const QRect& rect,
                               const QModelIndex& index) const {
  const TKsTreeViewProps& p = Props();
  const int step = indentation();
  // With no indentation or an empty area nothing is drawn; the base branches are never drawn.
  if (step <= 0 || rect.width() <= 0) return;
  // The columns of the branch area, from the node's own (rightmost) outwards.
  const int midY = rect.top() + rect.height() / 2;
  // Each loop step moves one indentation to the left and one level up. With step 20 and
  // rect.right() 59, the node's line sits at x = 49.
  int right = rect.right() + 1;
  const QColor line = palette().color(QPalette::Mid);
  painter->save();
  QPen dotted(line, 1, Qt::DotLine);
  painter->setPen(dotted);
  bool own = true;
  for (QModelIndex at = index; at.isValid() && right - step >= rect.left();
       at = at.parent(), own = false, right -= step) {
    const int x = right - step / 2 - 1;
    // A later sibling means the vertical line runs on to the bottom of the row.
    const bool hasNext = at.sibling(at.row() + 1, 0).isValid();
    // The loop still advances without ShowLines; it only skips drawing.
    if (!p.ShowLines) continue;
    if (own) {
      // The very first top-level node's line starts at its middle, so nothing is drawn above it.
      const bool first = !at.parent().isValid() && at.row() == 0;
      painter->drawLine(x, first ? midY : rect.top(), x, hasNext ? rect.bottom() : midY);
      painter->drawLine(x, midY, right - 1, midY);
    } else if (hasNext) {
      painter->drawLine(x, rect.top(), x, rect.bottom());
    }
  }
  // An 8x8 box in the node's own column shows a minus, plus a vertical stroke when collapsed.
  if (p.ShowButtons && model()->hasChildren(index)) {
    const int x = rect.right() + 1 - step / 2 - 1;
    const QRect box(x - 4, midY - 4, 8, 8);
    painter->setPen(line);
    painter->setBrush(palette().color(QPalette::Base));
    painter->drawRect(box);
    painter->setPen(palette().color(QPalette::Text));
    painter->drawLine(box.left() + 2, midY, box.right() - 2, midY);
    if (!isExpanded(index)) painter->drawLine(x, box.top() + 2, x, box.bottom() - 2);
  }
  painter->restore();
}

TTreeViewNode* TKsTreeView::NodeAt(const TNodePath& path) const {
  // An empty path gives null, as does any index out of range at any level.
  std::vector<TTreeViewNode>* nodes = &Props().Nodes;
  TTreeViewNode* node = nullptr;
  for (const int i : path) {
    if (i < 0 || std::size_t(i) >= nodes->size()) return nullptr;
    node = &(*nodes)[std::size_t(i)];
    nodes = &node->Nodes;
  }
  return node;
}

QTreeWidgetItem* TKsTreeView::ItemAt(const TNodePath& path) const {
  QTreeWidgetItem* item = nullptr;
  for (const int i : path) {
    // Walks the widget items in the same way as NodeAt walks the record.
    const int count = item ? item->childCount() : topLevelItemCount();
    if (i < 0 || i >= count) return nullptr;
    item = item ? item->child(i) : topLevelItem(i);
  }
  return item;
}

bool TKsTreeView::SelectNode(const TNodePath& path) {
  QTreeWidgetItem* item = ItemAt(path);
  if (!item) return false;
  // A current item that is already current fires no currentItemChanged, so nothing is reported
  // then.
  setCurrentItem(item);
  return true;
}

TNodePath TKsTreeView::SelectedPath() const {
  const QTreeWidgetItem* item = currentItem();
  return item ? PathOf(item) : TNodePath{};
}

TKsListView* TKsTreeView::AssociatedListView() const {
  const std::u16string& name = Props().AssociatedListView;
  if (name.empty()) return nullptr;
  // The whole form is searched from its root. The result is null when the found object's control
  // is not a TKsListView.
  TKsObject* object = FindListViewNamed(RootOf(KsObject()), name);
  return object ? dynamic_cast<TKsListView*>(ControlOf(*object)) : nullptr;
}

bool TKsTreeView::BuildListView() {
  TKsListView* list = AssociatedListView();
  if (!list) return false;
  const TTreeViewNode* node = currentItem() ? NodeAt(PathOf(currentItem())) : nullptr;
  // With no selected node the list view is filled with no items.
  static const std::vector<TListViewItem> kNone;
  const std::vector<TListViewItem>& items = node ? node->Item.ListViewItems : kNone;
  std::vector<TListViewItem> named(items);
  std::vector<std::optional<TNodePath>> links(items.size());
  const TNodePath at = node ? PathOf(currentItem()) : TNodePath{};
  // List item i links to child i and takes its Name: with 3 items and 2 children, items 0 and 1
  // link to at+{0} and at+{1}, and item 2 has no link.
  for (std::size_t i = 0; node && i < items.size(); ++i) {
    if (i >= node->Nodes.size()) continue;
    TNodePath child = at;
    child.push_back(int(i));
    links[i] = std::move(child);
    named[i].Name = node->Nodes[i].Item.Name;
  }
  return list->ReplaceItems(named, this, links);
}

void TKsTreeView::NodeSelected(QTreeWidgetItem* item) {
  if (applying_ || !item) return;
  const TNodePath path = PathOf(item);
  // Flags are cleared before the lookup, so an unknown path leaves none set.
  ClearSelected(Props().Nodes);
  TTreeViewNode* node = NodeAt(path);
  if (!node) return;
  node->Item.Selected = true;
  const QPointer<TKsTreeView> alive(this);
  TKsObject& object = KsObject();
  ReportChange();
  if (!alive) return;
  // The list is rebuilt after ReportChange, from the node selected then.
  BuildListView();
  if (!alive) return;
  // The change list may have rebuilt the nodes.
  if (TTreeViewNode* still = NodeAt(path))
    RunItemActions(Context(), object, still->Item.ObjectItemActions);
}

}  // namespace ks
