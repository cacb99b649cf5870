#include "ui/layout/vcl_layout.h"

#include <QChildEvent>
#include <QEvent>
#include <QVariant>
#include <QWidget>
#include <algorithm>
#include <vector>

namespace remont::ui {
namespace {

// What a control carries for the layout of its parent.
struct TLayoutData {
  TAlign align = TAlign::None;
  int anchors = kDefaultAnchors;
  QRect base;         // geometry when the anchors or bounds were last set
  QSize parentBase;   // the parent's size at that moment
  quint64 order = 0;  // when the control joined its parent, for the order of aligned controls
};

}  // namespace
}  // namespace remont::ui

Q_DECLARE_METATYPE(remont::ui::TLayoutData)

namespace remont::ui {
namespace {

constexpr char kDataProperty[] = "remontLayout";

quint64 nextOrder = 1;

// Containers being laid out now; a resize of a child made by the layout itself must not start
// the layout of its parent again.
std::vector<const QWidget*>& Aligning() {
  static std::vector<const QWidget*> containers;
  return containers;
}

bool IsAligning(const QWidget* container) {
  const auto& list = Aligning();
  return std::find(list.begin(), list.end(), container) != list.end();
}

class TAligningGuard {
 public:
  explicit TAligningGuard(const QWidget* container) : container_(container) {
    Aligning().push_back(container);
  }
  ~TAligningGuard() {
    auto& list = Aligning();
    list.erase(std::find(list.begin(), list.end(), container_));
  }
  TAligningGuard(const TAligningGuard&) = delete;
  TAligningGuard& operator=(const TAligningGuard&) = delete;

 private:
  const QWidget* container_;
};

bool HasData(const QWidget* w) { return w->property(kDataProperty).isValid(); }

TLayoutData DataOf(const QWidget* w) {
  QVariant v = w->property(kDataProperty);
  if (v.isValid()) return v.value<TLayoutData>();
  TLayoutData d;
  d.base = w->geometry();
  if (const QWidget* p = w->parentWidget()) d.parentBase = p->size();
  return d;
}

void StoreData(QWidget* w, TLayoutData d) {
  if (d.order == 0) d.order = nextOrder++;
  w->setProperty(kDataProperty, QVariant::fromValue(d));
}

void RecordBase(TLayoutData& d, const QWidget* w) {
  d.base = w->geometry();
  const QWidget* p = w->parentWidget();
  d.parentBase = p ? p->size() : QSize();
}

void Place(QWidget* w, const QRect& r) {
  if (w->geometry() != r) w->setGeometry(r);
}

// One axis of an anchored control: its start and length for a parent that grew by delta since
// the base was recorded. An edge anchored on both sides stretches, one anchored on the far side
// only moves, anything else stays where it is.
void AnchorAxis(bool nearEdge, bool farEdge, int baseStart, int baseLength, int delta, int& start,
                int& length) {
  if (nearEdge && farEdge) {
    start = baseStart;
    length = std::max(0, baseLength + delta);
  } else if (farEdge) {
    start = baseStart + delta;
    length = baseLength;
  }
}

class TAlignFilter : public QObject {
 public:
  explicit TAlignFilter(QWidget* container) : QObject(container), container_(container) {
    for (QObject* child : container->children()) Watch(child);
  }

  bool eventFilter(QObject* watched, QEvent* event) override {
    if (watched == container_) {
      switch (event->type()) {
        case QEvent::Resize:
          Realign(container_);
          break;
        case QEvent::ChildAdded:
          Watch(static_cast<QChildEvent*>(event)->child());
          break;
        case QEvent::ChildRemoved:
          if (auto* w = qobject_cast<QWidget*>(static_cast<QChildEvent*>(event)->child()))
            w->removeEventFilter(this);
          Realign(container_);
          break;
        default:
          break;
      }
      return false;
    }
    auto* child = static_cast<QWidget*>(watched);
    if (child->parentWidget() != container_) return false;
    switch (event->type()) {
      case QEvent::ShowToParent:
      case QEvent::HideToParent:
        Realign(container_);
        break;
      case QEvent::Move:
      case QEvent::Resize:
        if (IsAligning(container_) || !HasData(child)) break;
        if (AlignOf(child) != TAlign::None) {
          Realign(container_);
        } else {
          TLayoutData d = DataOf(child);
          RecordBase(d, child);
          StoreData(child, d);
        }
        break;
      default:
        break;
    }
    return false;
  }

 private:
  void Watch(QObject* child) {
    auto* w = qobject_cast<QWidget*>(child);
    // The filter object itself and windows owned by the container are not laid out.
    if (!w || w->isWindow()) return;
    w->installEventFilter(this);
    // Joining the container fixes the control's place in the order of aligned controls.
    TLayoutData d = DataOf(w);
    d.order = nextOrder++;
    StoreData(w, d);
  }

  QWidget* container_;
};

}  // namespace

bool IsShownInParent(const QWidget* w) {
  return !w->isHidden() || !w->testAttribute(Qt::WA_WState_ExplicitShowHide);
}

void SetAlign(QWidget* w, TAlign a) {
  TLayoutData d = DataOf(w);
  d.align = a;
  StoreData(w, d);
  if (QWidget* p = w->parentWidget()) Realign(p);
}

TAlign AlignOf(const QWidget* w) { return HasData(w) ? DataOf(w).align : TAlign::None; }

void SetAnchors(QWidget* w, int anchors) {
  TLayoutData d = DataOf(w);
  d.anchors = anchors & (akLeft | akTop | akRight | akBottom);
  RecordBase(d, w);
  StoreData(w, d);
}

int AnchorsOf(const QWidget* w) { return HasData(w) ? DataOf(w).anchors : kDefaultAnchors; }

void SetBounds(QWidget* w, const QRect& r) {
  Place(w, r);
  TLayoutData d = DataOf(w);
  RecordBase(d, w);
  StoreData(w, d);
}

void InstallAlignment(QWidget* container) {
  if (container->findChild<TAlignFilter*>(QString(), Qt::FindDirectChildrenOnly)) return;
  container->installEventFilter(new TAlignFilter(container));
}

void Realign(QWidget* container) {
  if (!container || IsAligning(container)) return;
  TAligningGuard guard(container);

  struct TItem {
    QWidget* w;
    TLayoutData d;
  };
  std::vector<TItem> aligned, anchored;
  for (QObject* o : container->children()) {
    auto* w = qobject_cast<QWidget*>(o);
    if (!w || w->isWindow() || !HasData(w)) continue;
    TLayoutData d = DataOf(w);
    if (d.align == TAlign::None) {
      if (d.anchors & (akRight | akBottom)) anchored.push_back({w, d});
    } else if (d.align != TAlign::Custom && IsShownInParent(w)) {
      aligned.push_back({w, d});
    }
  }
  std::stable_sort(aligned.begin(), aligned.end(),
                   [](const TItem& a, const TItem& b) { return a.d.order < b.d.order; });

  // The area not yet taken by aligned controls.
  QRect rest = container->contentsRect();
  auto placeAll = [&](TAlign kind) {
    for (const TItem& item : aligned) {
      if (item.d.align != kind) continue;
      QWidget* w = item.w;
      const int width = std::max(0, rest.width());
      const int height = std::max(0, rest.height());
      switch (kind) {
        case TAlign::Top:
          Place(w, QRect(rest.left(), rest.top(), width, w->height()));
          rest.setTop(rest.top() + w->height());
          break;
        case TAlign::Bottom:
          Place(w, QRect(rest.left(), rest.top() + height - w->height(), width, w->height()));
          rest.setBottom(rest.bottom() - w->height());
          break;
        case TAlign::Left:
          Place(w, QRect(rest.left(), rest.top(), w->width(), height));
          rest.setLeft(rest.left() + w->width());
          break;
        case TAlign::Right:
          Place(w, QRect(rest.left() + width - w->width(), rest.top(), w->width(), height));
          rest.setRight(rest.right() - w->width());
          break;
        case TAlign::Client:
          Place(w, QRect(rest.topLeft(), QSize(width, height)));
          break;
        default:
          break;
      }
    }
  };
  for (TAlign kind : {TAlign::Top, TAlign::Bottom, TAlign::Left, TAlign::Right, TAlign::Client})
    placeAll(kind);

  const QSize size = container->size();
  for (const TItem& item : anchored) {
    const TLayoutData& d = item.d;
    QRect r = item.w->geometry();
    int x = r.x(), y = r.y(), width = r.width(), height = r.height();
    AnchorAxis(d.anchors & akLeft, d.anchors & akRight, d.base.x(), d.base.width(),
               size.width() - d.parentBase.width(), x, width);
    AnchorAxis(d.anchors & akTop, d.anchors & akBottom, d.base.y(), d.base.height(),
               size.height() - d.parentBase.height(), y, height);
    Place(item.w, QRect(x, y, width, height));
  }
}

}  // namespace remont::ui
