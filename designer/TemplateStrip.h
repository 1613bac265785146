#pragma once
// The object template strip below the design area ("PageControl2"): one page per group folder of
// the shipped object templates, and last a page "Custom" for the user's own. All pages show one
// list of large previews, moved onto the active page and refilled from its folder. Items are
// dragged onto the design surface; the drag carries the template's path and its page's caption.
#include <QListWidget>
#include <QStringList>
#include <QTabWidget>

#include "designer/TemplatePreview.h"

namespace ks {

// The drag's formats: the template file's path and the caption of the page it comes from.
inline constexpr char kObjectTemplateMime[] = "application/x-kestrel-object-template";
inline constexpr char kObjectTemplatePageMime[] = "application/x-kestrel-object-template-page";

class TTemplateList final : public QListWidget {
  Q_OBJECT

 public:
  explicit TTemplateList(QWidget* parent = nullptr);
  QString PageCaption;  // the caption of the page the list shows

  // A dragged item: its template's path and the page's caption.
  QStringList mimeTypes() const override;
  QMimeData* mimeData(const QList<QListWidgetItem*>& items) const override;
};

class TTemplateStrip final : public QTabWidget {
  Q_OBJECT

 public:
  explicit TTemplateStrip(QWidget* parent = nullptr);

  // Builds the pages once: makes the custom template folders when they are missing, then one
  // page per group of the shipped folder and "Custom" last when its folder exists. The first
  // page is selected. False (and nothing built) when the shipped object folder does not exist.
  bool Fill(const TTemplateFolders& folders);
  // The index of the "Custom" page; -1 without it.
  int CustomObjectTemplateIndex() const { return customIndex_; }
  bool CustomPageActive() const { return customIndex_ >= 0 && currentIndex() == customIndex_; }
  // The folder shown by page `index` (the active page for -1).
  QString PageFolder(int index = -1) const;
  // Fills the list with the active page's templates whose preview reads.
  void RefillList();
  TTemplateList* List() const { return list_; }
  // The selected item's full path and caption; empty for none.
  QString SelectedPath() const;
  QString SelectedCaption() const;

 private:
  void ShowPage(int index);

  TTemplateList* list_;
  QStringList folders_;  // one per page
  int customIndex_ = -1;
};

}  // namespace ks
