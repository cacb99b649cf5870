#pragma once
// Alignment and anchors of controls placed at absolute positions, laid out by the rules the
// books were written against. A control may be aligned to an edge of its parent (stacked from
// that edge) or fill what the aligned ones leave; a control that is not aligned keeps fixed
// distances from the edges of its parent that it is anchored to while the parent changes size.
//
// The rules of one alignment pass over a container's children:
//  - the edges are filled in the order top, bottom, left, right, then client (every client
//    control gets the whole area left); custom and unaligned controls are not moved by it;
//  - among controls with the same alignment, top-aligned ones are taken by their top (smallest
//    first), bottom-aligned by their bottom edge (largest first, nearest the edge), left-aligned
//    by their left, right-aligned by their right edge (largest first);
//  - ties: the control whose change set off the pass goes first, the others keep the order in
//    which they joined the container;
//  - the places a pass gives become the controls' own top and left, which the next pass sorts by.
// Every change of an aligned control's alignment, position, size, visibility or parent aligns
// its parent again at once, with that control as the one that set the pass off. A container
// whose size changes aligns its own children (nobody set that pass off). Nested containers are
// aligned one after another from a work list, never by recursion, so nesting depth costs no
// stack.
//
// Every coordinate is kept within what a widget can have (kMaxCoordinate) and the sums are done
// in 64 bits, so script numbers of any size neither overflow nor make giant widgets.
//
// Window thread only. Nothing here owns or deletes a control.

#include <QRect>

class QWidget;

namespace remont::ui {

// Alignment of a control in its parent. Custom leaves the control where it is.
enum class TAlign { None, Top, Bottom, Left, Right, Client, Custom };

// Anchor bits: the edges of the parent the control keeps its distance from.
constexpr int akLeft = 1, akTop = 2, akRight = 4, akBottom = 8;
// Anchors of a control that was never given any.
constexpr int kDefaultAnchors = akLeft | akTop;

// The largest coordinate or size a control is given (Qt's own limit for widget sizes).
constexpr int kMaxCoordinate = 16777215;
// v clamped to [-kMaxCoordinate, kMaxCoordinate].
int ClampCoordinate(long long v);
// v clamped to [0, kMaxCoordinate].
int ClampSize(long long v);
// The rectangle x, y, width, height with every part clamped as above.
QRect ClampedRect(long long x, long long y, long long width, long long height);

// Sets the alignment of w and aligns its parent again (when it has one), w first among ties.
void SetAlign(QWidget* w, TAlign a);
// The alignment of w; None for a control that was never given one.
TAlign AlignOf(const QWidget* w);

// Sets the anchors of w (a combination of the ak bits; 0 is allowed) and records w's current
// geometry and its parent's current size as the base that anchored edges keep distances from.
void SetAnchors(QWidget* w, int anchors);
// The anchors of w; kDefaultAnchors for a control that was never given any.
int AnchorsOf(const QWidget* w);

// Moves and resizes w to r (parent coordinates, clamped as above) and re-records its anchor
// base. An aligned w then aligns its parent again, w first among ties. Every move made on
// behalf of a script goes through here, so that the layout sees it even while w is hidden (a
// hidden control reports no move of its own).
void SetBounds(QWidget* w, const QRect& r);

// Whether w takes part in its parent's layout: true unless w was hidden (hide, setVisible(false)).
// A child never shown nor hidden counts, since it appears together with its parent.
bool IsShownInParent(const QWidget* w);

// The visibility toggle of panels and splitters: a control that takes part in its parent's
// layout remembers its left and top in *savedLeft and *savedTop and hides; a hidden one shows
// again and goes back to that place, wherever the layout put it meanwhile.
void ToggleVisibleKeepingPlace(QWidget* w, int* savedLeft, int* savedTop);

// Makes container lay out its children by the rules above whenever it is resized or one of its
// children changes. Moves of an unaligned child made by other code re-record its anchor base.
// The watcher is a child of container; calling again does nothing.
void InstallAlignment(QWidget* container);

// Aligns the children of container now, nobody first among ties. A call made while the same
// container is being aligned does nothing.
void Realign(QWidget* container);

// While one of these lives, alignment passes are not run; each container asked for one is
// aligned once (nobody first) when the last of them ends. For tearing many controls down: each
// removal would otherwise align the survivors again.
class TLayoutFreeze {
 public:
  TLayoutFreeze();
  ~TLayoutFreeze();
  TLayoutFreeze(const TLayoutFreeze&) = delete;
  TLayoutFreeze& operator=(const TLayoutFreeze&) = delete;
};

}  // namespace remont::ui
