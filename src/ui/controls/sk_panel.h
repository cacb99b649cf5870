#pragma once
// TSkPanel, the script type "panel": a borderless container whose children align in it, that
// can keep itself centred in its parent, hide and come back at the place it was hidden from,
// and runs its action on a double click (through OnDblClick, set by the script object). A panel
// shows no caption: books carry panel captions that their readers never saw.

#include <QFrame>
#include <QString>
#include <functional>
#include <string>

#include "ui/layout/centred_container.h"

class QMouseEvent;

namespace remont::ui {

class TSkPanel : public TCentredContainer<QFrame> {
  Q_OBJECT

 public:
  // An empty, borderless panel; parent (may be null) owns it.
  explicit TSkPanel(QWidget* parent = nullptr);

  // Action string run on a double click.
  std::string Action;
  // Where the panel stood when ToggleVisible last hid it.
  int SavedLeft = 0;
  int SavedTop = 0;

  // A visible panel (IsShownInParent: one never shown counts as visible) remembers its place and
  // hides; a hidden one shows again at the place it was hidden from, wherever the layout put it
  // meanwhile.
  void ToggleVisible();

  // Size limits, as the keys min_width, max_width, min_height give them.
  void SetMinWidth(int width) { setMinimumWidth(width); }
  void SetMaxWidth(int width) { setMaximumWidth(width); }
  void SetMinHeight(int height) { setMinimumHeight(height); }

  // Double click with the left button; the script object runs Action here.
  std::function<void(TSkPanel* sender)> OnDblClick;

 protected:
  void mouseDoubleClickEvent(QMouseEvent* event) override;
};

struct TObjectType;
// The script type "panel": a container, 185 x 41, skin object "default", a double click runs
// its action; its "caption" key is ignored.
extern const TObjectType kPanelType;

}  // namespace remont::ui
