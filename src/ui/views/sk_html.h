#pragma once
// TSkHtml, the script type "html": the page view. Links in its pages run actions ("$..."), open
// pictures, hand Flash clips and web addresses on, and keep a linked contents tree on the page
// shown; a linked label shows the page's title; FindText finds text in the page; in pan mode a
// drag scrolls the page.

#include <QPointer>
#include <functional>
#include <string>

#include "core/help_action.h"
#include "ui/views/html_ex.h"

class QMouseEvent;

namespace remont::ui {

class TSkLabel;

class TSkHtml : public THtmlEx {
  Q_OBJECT

 public:
  explicit TSkHtml(QWidget* parent = nullptr);

  // Prefix of the actions that "$" links raise ("action" key); empty by default.
  std::string FAction;
  // Where link actions go; the script object points it at its dispatcher.
  std::function<void(core::RHelpAction&)> FOnAction;
  // Picture links open the picture viewer (true), or raise FAction + "*" + link (false).
  bool FPictureWindow = true;
  // The linked contents trees (set by "link_tree"/"link_tree_ex" or by the trees' "link_html").
  QPointer<QWidget> FTree, FTreeEx;
  // The label that shows the title of the page shown.
  QPointer<TSkLabel> FTitleLabel;
  // How a linked tree selects the entry of a page (program-relative name): installed by the
  // trees when they link themselves.
  std::function<void(const std::string&name)> OnSyncTree, OnSyncTreeEx;
  // How picture links open the picture viewer (page shown, picture as written); without it the
  // picture is shown in the view itself.
  static std::function<void(const std::string& page, const std::string& picture)> ShowPictureViewer;
  // With the "move" key, presses in the page go here (the window's drag handler) in place of
  // the view's own handling.
  std::function<void(QWidget* sender, QMouseEvent* event)> OnPageMouseDown;

  // Selects a linked tree's entry for the page file.
  void SyncTree(const std::string& file);
  // Finds text (ignoring case, Latin and Cyrillic) from the selection on, once round to the top;
  // on success selects it and scrolls to it, else leaves caret and selection as they were.
  bool FindText(const std::string& text);
  // Shows the picture (resolved against the folder of reference) as the document; returns the
  // picture's full name.
  std::string ShowPicture(const std::string& reference, const std::string& picture);
  // Dragging pans the page, and text cannot be selected.
  void SetPanMode(bool on);
  bool PanMode() const { return FPanMode; }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void LinkClicked(const std::string& link, bool& handled);
  void RaiseAction(const std::string& text);
  void TitleUpdate();

  int FPanX = 0, FPanY = 0;
  bool FPanning = false;
  bool FPanMode = false;
};

struct TObjectType;
// The script type "html": the page view; its links' actions go to the script's dispatcher.
extern const TObjectType kHtmlType;

}  // namespace remont::ui
