#pragma once
// Alignment and anchors of controls placed at absolute positions, as interface scripts lay out
// their windows: a control may be aligned to an edge of its parent (stacked from that edge) or
// fill what the aligned ones leave; a control that is not aligned keeps fixed distances from the
// edges of its parent that it is anchored to while the parent changes size.
//
// The per-control settings live in a dynamic property of the control; the container's re-layout
// is driven by an event filter owned by the container (InstallAlignment). Nothing here owns or
// deletes a control.

#include <QRect>

class QWidget;

namespace remont::ui {

// Alignment of a control in its parent. Custom leaves the control where it is.
enum class TAlign { None, Top, Bottom, Left, Right, Client, Custom };

// Anchor bits: the edges of the parent the control keeps its distance from.
constexpr int akLeft = 1, akTop = 2, akRight = 4, akBottom = 8;
// Anchors of a control that was never given any.
constexpr int kDefaultAnchors = akLeft | akTop;

// Sets the alignment of w and re-lays out its parent (when it has one).
void SetAlign(QWidget* w, TAlign a);
// The alignment of w; None for a control that was never given one.
TAlign AlignOf(const QWidget* w);

// Sets the anchors of w (a combination of the ak bits; 0 is allowed) and records w's current
// geometry and its parent's current size as the base that anchored edges keep distances from.
void SetAnchors(QWidget* w, int anchors);
// The anchors of w; kDefaultAnchors for a control that was never given any.
int AnchorsOf(const QWidget* w);

// Moves and resizes w to r (parent coordinates) and re-records its anchor base. Every move made
// on behalf of a script goes through here, so that a later resize of the parent starts from the
// new place even while w is hidden (a hidden control reports no move of its own).
void SetBounds(QWidget* w, const QRect& r);

// Whether w takes part in its parent's layout: true unless w was hidden (hide, setVisible(false)).
// A child never shown nor hidden counts, since it appears together with its parent.
bool IsShownInParent(const QWidget* w);

// Makes container re-lay out its children whenever it is resized or one of its children is
// shown, hidden or, being aligned, resized. Moves of an unaligned child made by other code
// re-record its anchor base. The filter is a child of container; calling again does nothing.
void InstallAlignment(QWidget* container);

// Lays out the children of container now: the aligned ones first (Top stacked from the top,
// Bottom from the bottom, Left, Right, then Client fills the rest; hidden ones (see
// IsShownInParent) skipped; each
// kind in the order the children were first given a setting), then the anchored ones. A call
// made while the same container is being laid out does nothing.
void Realign(QWidget* container);

}  // namespace remont::ui
