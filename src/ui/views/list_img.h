#pragma once
// TListImg, the script type "list_img": a row of thumbnails, one of them framed in red as chosen,
// with optional "previous" and "next" arrows at the ends. It writes a small page and shows it in
// the page view that fills it. The reader chooses by clicking a thumbnail or an arrow, by the
// Left and Right keys, or with two buttons of the window the strip takes over; each choice
// raises OnAction with the strip's action and the chosen picture.

#include <QPointer>
#include <QWidget>
#include <functional>
#include <string>
#include <vector>

#include "core/help_action.h"
#include "core/strip_page.h"

namespace remont::ui {

class TSkButton;
class TSkHtml;

class TListImg : public QWidget {
  Q_OBJECT

 public:
  explicit TListImg(QWidget* parent = nullptr);

  std::string Action;
  TSkHtml* View() const { return FView; }
  std::function<void(core::RHelpAction&)> OnAction;
  bool Scroll = false;
  bool Center = false;
  std::string CurrentName;
  int CurrentIndex = 0;
  std::string NextImage, PrevImage, NextImageDisabled, PrevImageDisabled;

  // The entries of the list file (through the archive): replaces them and rebuilds the page;
  // the choice stays as it was.
  void LoadStrip(const std::string& name);
  const std::vector<core::TStripEntry>& Entries() const { return FEntries; }
  // Chooses entry i (when there is one).
  void SelectByIndex(int i);
  // Chooses the last entry of that target (exact comparison); an unknown target changes
  // nothing. The page's scroll position stays.
  void SelectByName(const std::string& target);
  // What the page's links and the keys lead to: "next", "prev" or a target.
  void ActivateEntry(core::RHelpAction& record);
  void SetNextButton(TSkButton* button);
  void SetPrevButton(TSkButton* button);
  // The link under the pointer, as the page wrote it; empty over none.
  const QString& Hovered() const { return FHovered; }
  // The hint of a target: that of its first line.
  std::string HintOf(const std::string& target) const;
  void BuildPage();

 protected:
  void resizeEvent(QResizeEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void UpdateButtons();
  // Makes entry i the chosen one and rebuilds the page, its scroll position kept.
  void Select(int i);
  void Step(int delta);
  void Hover(const QString& link);
  void TakeOver(TSkButton* button, int delta);

  TSkHtml* FView = nullptr;
  std::vector<core::TStripEntry> FEntries;
  QPointer<TSkButton> FNextButton, FPrevButton;
  QString FHovered;  // the link under the pointer; empty over none
};

struct TObjectType;
// The script type "list_img": 105 x 105; its choices go to the script's dispatcher when it has
// an "action".
extern const TObjectType kListImgType;

}  // namespace remont::ui
