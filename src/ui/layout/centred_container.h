#pragma once
// What panels and parent panels share: a container that can keep itself centred in its parent.

#include <QWidget>

namespace remont::ui {

// Centres w in its parent on the axes asked for: left = (parent width - width) / 2, rounded
// toward zero (a widget wider than its parent gets a negative left); top likewise.
void CenterInParent(QWidget* w, bool horz, bool vert);

// Base is the Qt widget class the container is made from (QFrame, QWidget).
template <class Base>
class TCentredContainer : public Base {
 public:
  using Base::Base;

  // Keep the container centred horizontally / vertically in its parent (see Recenter).
  bool CenterHorz = false;
  bool CenterVert = false;

  // Set the centring flags; switching one on centres the container at once.
  void SetCenterHorz(bool on) {
    CenterHorz = on;
    if (on) CenterInParent(this, true, false);
  }
  void SetCenterVert(bool on) {
    CenterVert = on;
    if (on) CenterInParent(this, false, true);
  }
  // Centres the container on the axes whose flag is on.
  void Recenter() { CenterInParent(this, CenterHorz, CenterVert); }
};

}  // namespace remont::ui
