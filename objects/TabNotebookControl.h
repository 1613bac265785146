#pragma once
// TabNotebook: a page control whose pages are its TabSheet objects, with the tabs on any side,
// tabs of a fixed size or sized to their captions, and an icon per sheet.
#include <QImage>
#include <QWidget>
#include <vector>

#include "core/objects/kinds/ContainerKinds.h"
#include "objects/ObjectControl.h"

class QTabWidget;

namespace ks {

class TKsTabSheet;

// The picture a sheet shows on its tab, `iconWidth` x `iconHeight`: white, with the sheet's icon
// stretched over it. A bitmap's transparent colour (its bottom-left pixel) stays see-through; an
// icon is first put at its own size on white, and that is stretched. A null image for a sheet
// without a picture (or one that does not decode) and for a size below 1; sizes above
// kMaxTabIconSize are taken as kMaxTabIconSize.
inline constexpr int kMaxTabIconSize = 256;
QImage BuildTabIcon(const TPicture& icon, int iconWidth, int iconHeight);

class TKsTabNotebook final : public QWidget, public TKsControl {
 public:
  TKsTabNotebook(TKsObject& object, const TViewContext& context, QWidget* parent);
  ~TKsTabNotebook() override;

  QWidget* Widget() override { return this; }
  // Sheets are made here and then moved onto their pages by InsertChild.
  QWidget* ChildArea() override { return this; }
  void InsertChild(TKsControl& child) override;
  TEventWidgets EventWidgets() override;
  void ApplyProperties() override;
  // The icons, then the page rule: with more than one page, page 0 and page 1 are activated in
  // turn, then DefaultActivePageIndex (kept within the pages).
  void ChildrenCreated() override;

  // The tab icons of all sheets from their pictures.
  void RebuildIcons();
  // A sheet's caption or icon changed.
  void SheetChanged(TKsTabSheet& sheet);

  QTabWidget* PageControl() const { return tabs_; }
  int PageCount() const;
  int ActivePageIndex() const;
  // The page that shows `sheet`, or -1.
  int PageIndexOf(const TKsTabSheet& sheet) const;

 private:
  TKsTabNotebookProps& Props() const { return PropsAs<TKsTabNotebookProps>(); }
  // Shows page `index` (kept within the pages) without reporting a change.
  void SelectPage(int index);
  void PageChanged(int index);

  QTabWidget* tabs_;
  std::vector<QMetaObject::Connection> connections_;
  bool selecting_ = false;
};

// TabSheet: one page of a TabNotebook; its objects are placed on it.
class TKsTabSheet final : public QWidget, public TKsControl {
 public:
  TKsTabSheet(TKsObject& object, const TViewContext& context, QWidget* parent);

  QWidget* Widget() override { return this; }
  QWidget* ChildArea() override { return this; }
  void ApplyProperties() override;

  const TKsTabSheetProps& Props() const { return PropsAs<const TKsTabSheetProps>(); }

 private:
  TKsTabNotebook* Notebook() const;
};

}  // namespace ks
