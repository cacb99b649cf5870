#include "ui/layout/vcl_layout.h"

#include <QChildEvent>
#include <QEvent>
#include <QPointer>
#include <QWidget>
#include <algorithm>
#include <deque>
#include <memory>
#include <unordered_map>
#include <vector>

namespace remont::ui {
namespace {

class TContainer;

// What a control carries for the layout of its parent.
struct TChildData {
  QWidget* widget = nullptr;
  TAlign align = TAlign::None;
  int anchors = kDefaultAnchors;
  QRect base;         // geometry when the anchors or bounds were last set
  QSize parentBase;   // the parent's size at that moment
  QRect known;        // the geometry the layout last saw or gave, to tell real changes
  quint64 order = 0;  // when the control joined its parent
  TContainer* container = nullptr;  // the watcher whose lists hold this control
  long long key = 0;                // sort key within the current pass
  quint64 stamp = 0;                // marks the candidates of the current pass
};

quint64 nextOrder = 1;
quint64 nextStamp = 1;

// Keyed by the object, so that an object being destroyed (no longer a widget) can be looked up.
std::unordered_map<const QObject*, std::unique_ptr<TChildData>>& Children() {
  static std::unordered_map<const QObject*, std::unique_ptr<TChildData>> map;
  return map;
}

std::unordered_map<const QWidget*, TContainer*>& Containers() {
  static std::unordered_map<const QWidget*, TContainer*> map;
  return map;
}

TChildData* FindData(const QObject* w) {
  auto it = Children().find(w);
  return it == Children().end() ? nullptr : it->second.get();
}

TContainer* FindContainer(const QWidget* w) {
  auto it = Containers().find(w);
  return it == Containers().end() ? nullptr : it->second;
}

void Forget(const QObject* w);

TChildData& DataFor(QWidget* w) {
  if (TChildData* d = FindData(w)) return *d;
  auto data = std::make_unique<TChildData>();
  data->widget = w;
  data->base = w->geometry();
  data->known = w->geometry();
  if (const QWidget* p = w->parentWidget()) data->parentBase = p->size();
  TChildData& result = *data;
  Children().emplace(w, std::move(data));
  // The key is taken now: when the signal comes, the object is no widget any more.
  const QObject* key = w;
  QObject::connect(w, &QObject::destroyed, [key] { Forget(key); });
  return result;
}

void RecordBase(TChildData& d) {
  d.base = d.widget->geometry();
  const QWidget* p = d.widget->parentWidget();
  d.parentBase = p ? p->size() : QSize();
}

bool IsAligned(const TChildData& d) { return d.align != TAlign::None && d.align != TAlign::Custom; }

// --- Pass requests: a work list instead of recursion -------------------------------------

struct TRequest {
  QPointer<QWidget> container;
  QPointer<QWidget> trigger;
  bool hasTrigger = false;
};

std::deque<TRequest>& Pending() {
  static std::deque<TRequest> queue;
  return queue;
}

bool draining = false;
int freezeDepth = 0;
std::vector<QPointer<QWidget>>& Frozen() {
  static std::vector<QPointer<QWidget>> list;
  return list;
}

void RequestAlign(TContainer* c, TChildData* trigger);

// The watcher of one container: its children in the order they joined it, and the order each
// edge's controls had after the last pass (a pass usually finds them still in that order, so
// it only has to place the control that changed).
class TContainer : public QObject {
  Q_OBJECT

 public:
  explicit TContainer(QWidget* container) : QObject(container), container_(container) {
    Containers()[container] = this;
    for (QObject* child : container->children()) Join(child);
  }

  ~TContainer() override {
    Containers().erase(container_);
    for (TChildData* d : children_) d->container = nullptr;
  }

  QWidget* Widget() const { return container_; }
  bool Aligning() const { return aligning_; }
  bool FrozenRequest = false;  // already listed while passes are frozen

  void Leave(TChildData* d) {
    d->container = nullptr;
    children_.erase(std::find(children_.begin(), children_.end(), d));
    for (auto& list : lastOrder_) {
      auto it = std::find(list.begin(), list.end(), d);
      if (it != list.end()) list.erase(it);
    }
    for (auto& bucket : buckets_) {  // a control destroyed while its container is aligned
      auto it = std::find(bucket.begin(), bucket.end(), d);
      if (it != bucket.end()) bucket.erase(it);
    }
    if (IsAligned(*d)) removedAligned_ = true;
  }

  void Align(TChildData* trigger);

  bool eventFilter(QObject* watched, QEvent* event) override {
    if (watched == container_) {
      switch (event->type()) {
        case QEvent::Resize:
          if (container_->size() != alignedSize_) RequestAlign(this, nullptr);
          break;
        case QEvent::ChildAdded:
          if (TChildData* d = Join(static_cast<QChildEvent*>(event)->child()); d && IsAligned(*d))
            RequestAlign(this, d);
          break;
        case QEvent::ChildRemoved: {
          QObject* child = static_cast<QChildEvent*>(event)->child();
          if (auto* w = qobject_cast<QWidget*>(child)) w->removeEventFilter(this);
          if (TChildData* d = FindData(child); d && d->container == this) Leave(d);
          if (removedAligned_) {
            removedAligned_ = false;
            RequestAlign(this, nullptr);
          }
          break;
        }
        default:
          break;
      }
      return false;
    }
    TChildData* d = FindData(watched);
    if (!d || d->container != this) return false;
    QWidget* child = d->widget;
    switch (event->type()) {
      case QEvent::ShowToParent:
      case QEvent::HideToParent:
        if (IsAligned(*d)) RequestAlign(this, d);
        break;
      case QEvent::Move:
      case QEvent::Resize:
        // The layout's own placements, and events a hidden control receives late for a place
        // it was given long ago, change nothing.
        if (aligning_ || child->geometry() == d->known) break;
        d->known = child->geometry();
        if (IsAligned(*d)) {
          RequestAlign(this, d);
        } else {
          RecordBase(*d);
          if (TContainer* own = FindContainer(child); own && child->size() != own->alignedSize_)
            RequestAlign(own, nullptr);
        }
        break;
      default:
        break;
    }
    return false;
  }

 private:
  TChildData* Join(QObject* child) {
    auto* w = qobject_cast<QWidget*>(child);
    // The watcher itself and windows owned by the container are not laid out.
    if (!w || w->isWindow()) return nullptr;
    TChildData& d = DataFor(w);
    if (d.container == this) return &d;
    if (d.container) d.container->Leave(&d);
    w->installEventFilter(this);
    d.container = this;
    d.order = nextOrder++;
    d.known = w->geometry();
    children_.push_back(&d);
    return &d;
  }

  // Gives d the rectangle r; a control that is itself a container and changed size aligns
  // its own children afterwards.
  void Place(TChildData& d, const QRect& r) {
    QWidget* w = d.widget;
    if (w->geometry() != r) {
      const QSize before = w->size();
      w->setGeometry(r);
      if (w->size() != before)
        if (TContainer* own = FindContainer(w)) RequestAlign(own, nullptr);
    }
    d.known = w->geometry();
  }

  void AlignEdge(int edge, TAlign kind, TChildData* trigger, long long& left, long long& top,
                 long long& right, long long& bottom);

  QWidget* container_;
  std::vector<TChildData*> children_;
  std::vector<TChildData*> lastOrder_[4];  // top, bottom, left, right
  // The children of one pass: the four edges, client, anchored (kept to reuse their storage).
  std::vector<TChildData*> buckets_[6];
  QSize alignedSize_{-1, -1};
  bool aligning_ = false;
  bool removedAligned_ = false;
};

long long KeyOf(const QRect& g, TAlign kind) {
  switch (kind) {
    case TAlign::Top:
      return g.y();
    case TAlign::Bottom:
      return -(static_cast<long long>(g.y()) + g.height());
    case TAlign::Left:
      return g.x();
    default:
      return -(static_cast<long long>(g.x()) + g.width());
  }
}

bool ByKeyThenOrder(const TChildData* a, const TChildData* b) {
  return a->key != b->key ? a->key < b->key : a->order < b->order;
}

void TContainer::AlignEdge(int edge, TAlign kind, TChildData* trigger, long long& left,
                           long long& top, long long& right, long long& bottom) {
  std::vector<TChildData*>& members = buckets_[edge];
  if (members.empty() && lastOrder_[edge].empty()) return;
  const quint64 stamp = nextStamp++;
  bool triggerTakesPart = false;
  for (TChildData* d : members) {
    d->key = KeyOf(d->widget->geometry(), kind);
    if (d == trigger)
      triggerTakesPart = true;
    else
      d->stamp = stamp;
  }
  // The order of the last pass first, then the newcomers in the order they joined.
  std::vector<TChildData*> order;
  order.reserve(members.size());
  for (TChildData* d : lastOrder_[edge])
    if (d->stamp == stamp) {
      order.push_back(d);
      d->stamp = 0;
    }
  for (TChildData* d : members)
    if (d->stamp == stamp) {
      order.push_back(d);
      d->stamp = 0;
    }
  if (!std::is_sorted(order.begin(), order.end(), ByKeyThenOrder))
    std::sort(order.begin(), order.end(), ByKeyThenOrder);
  if (triggerTakesPart) {
    auto at = std::lower_bound(order.begin(), order.end(), trigger->key,
                               [](const TChildData* d, long long key) { return d->key < key; });
    order.insert(at, trigger);
  }

  for (TChildData* d : order) {
    QWidget* w = d->widget;
    const long long width = std::max(0LL, right - left);
    const long long height = std::max(0LL, bottom - top);
    switch (kind) {
      case TAlign::Top:
        Place(*d, ClampedRect(left, top, width, w->height()));
        top += w->height();
        break;
      case TAlign::Bottom:
        Place(*d, ClampedRect(left, bottom - w->height(), width, w->height()));
        bottom -= w->height();
        break;
      case TAlign::Left:
        Place(*d, ClampedRect(left, top, w->width(), height));
        left += w->width();
        break;
      default:
        Place(*d, ClampedRect(right - w->width(), top, w->width(), height));
        right -= w->width();
        break;
    }
  }
  lastOrder_[edge] = std::move(order);
}

// One axis of an anchored control: its start and length for a parent that grew by delta since
// the base was recorded. An edge anchored on both sides stretches, one anchored on the far side
// only moves, anything else stays where it is.
void AnchorAxis(bool nearEdge, bool farEdge, long long baseStart, long long baseLength,
                long long delta, long long& start, long long& length) {
  if (nearEdge && farEdge) {
    start = baseStart;
    length = std::max(0LL, baseLength + delta);
  } else if (farEdge) {
    start = baseStart + delta;
    length = baseLength;
  }
}

void TContainer::Align(TChildData* trigger) {
  aligning_ = true;
  alignedSize_ = container_->size();
  // One walk sorts the children into the edges they take part in, in the order they joined.
  for (auto& bucket : buckets_) bucket.clear();
  for (TChildData* d : children_) {
    int bucket = -1;
    switch (d->align) {
      case TAlign::Top:
        bucket = 0;
        break;
      case TAlign::Bottom:
        bucket = 1;
        break;
      case TAlign::Left:
        bucket = 2;
        break;
      case TAlign::Right:
        bucket = 3;
        break;
      case TAlign::Client:
        bucket = 4;
        break;
      case TAlign::None:
        bucket = d->anchors & (akRight | akBottom) ? 5 : -1;
        break;
      default:
        break;
    }
    if (bucket >= 0 && (bucket == 5 || IsShownInParent(d->widget))) buckets_[bucket].push_back(d);
  }

  const QRect client = container_->contentsRect();
  long long left = client.left(), top = client.top();
  long long right = left + client.width(), bottom = top + client.height();
  AlignEdge(0, TAlign::Top, trigger, left, top, right, bottom);
  AlignEdge(1, TAlign::Bottom, trigger, left, top, right, bottom);
  AlignEdge(2, TAlign::Left, trigger, left, top, right, bottom);
  AlignEdge(3, TAlign::Right, trigger, left, top, right, bottom);
  for (TChildData* d : buckets_[4]) Place(*d, ClampedRect(left, top, right - left, bottom - top));

  // Anchored controls, hidden ones too, keep their distances from the edges they hold to.
  const QSize size = container_->size();
  for (TChildData* d : buckets_[5]) {
    const QRect r = d->widget->geometry();
    long long x = r.x(), y = r.y(), width = r.width(), height = r.height();
    AnchorAxis(d->anchors & akLeft, d->anchors & akRight, d->base.x(), d->base.width(),
               static_cast<long long>(size.width()) - d->parentBase.width(), x, width);
    AnchorAxis(d->anchors & akTop, d->anchors & akBottom, d->base.y(), d->base.height(),
               static_cast<long long>(size.height()) - d->parentBase.height(), y, height);
    Place(*d, ClampedRect(x, y, width, height));
  }
  for (auto& bucket : buckets_) bucket.clear();
  aligning_ = false;
}

void Forget(const QObject* w) {
  auto it = Children().find(w);
  if (it == Children().end()) return;
  if (TContainer* c = it->second->container) c->Leave(it->second.get());
  Children().erase(it);
}

void RequestAlign(TContainer* c, TChildData* trigger) {
  if (freezeDepth > 0) {
    if (!c->FrozenRequest) {
      c->FrozenRequest = true;
      Frozen().emplace_back(c->Widget());
    }
    return;
  }
  if (c->Aligning()) return;
  Pending().push_back({c->Widget(), trigger ? trigger->widget : nullptr, trigger != nullptr});
  if (draining) return;
  draining = true;
  while (!Pending().empty()) {
    TRequest request = Pending().front();
    Pending().pop_front();
    if (!request.container || (request.hasTrigger && !request.trigger)) continue;
    TContainer* container = FindContainer(request.container);
    if (!container || container->Aligning()) continue;
    TChildData* d = request.trigger ? FindData(request.trigger) : nullptr;
    container->Align(d && d->container == container ? d : nullptr);
  }
  draining = false;
}

TContainer& ContainerFor(QWidget* w) {
  if (TContainer* c = FindContainer(w)) return *c;
  auto* c = new TContainer(w);
  w->installEventFilter(c);
  return *c;
}

// Asks w's parent to align again with w first among ties, when w is aligned or was.
void RealignAround(QWidget* w, TChildData& d) {
  QWidget* parent = w->parentWidget();
  if (!parent || w->isWindow()) return;
  TContainer& c = ContainerFor(parent);
  if (d.container == &c) RequestAlign(&c, &d);
}

}  // namespace

int ClampCoordinate(long long v) {
  return static_cast<int>(std::clamp<long long>(v, -kMaxCoordinate, kMaxCoordinate));
}

int ClampSize(long long v) { return static_cast<int>(std::clamp<long long>(v, 0, kMaxCoordinate)); }

QRect ClampedRect(long long x, long long y, long long width, long long height) {
  return QRect(ClampCoordinate(x), ClampCoordinate(y), ClampSize(width), ClampSize(height));
}

bool IsShownInParent(const QWidget* w) {
  return !w->isHidden() || !w->testAttribute(Qt::WA_WState_ExplicitShowHide);
}

void SetAlign(QWidget* w, TAlign a) {
  TChildData& d = DataFor(w);
  d.align = a;
  RealignAround(w, d);
}

TAlign AlignOf(const QWidget* w) {
  const TChildData* d = FindData(w);
  return d ? d->align : TAlign::None;
}

void SetAnchors(QWidget* w, int anchors) {
  TChildData& d = DataFor(w);
  d.anchors = anchors & (akLeft | akTop | akRight | akBottom);
  RecordBase(d);
}

int AnchorsOf(const QWidget* w) {
  const TChildData* d = FindData(w);
  return d ? d->anchors : kDefaultAnchors;
}

void SetBounds(QWidget* w, const QRect& r) {
  TChildData& d = DataFor(w);
  const QRect clamped = ClampedRect(r.x(), r.y(), r.width(), r.height());
  const QSize before = w->size();
  if (w->geometry() != clamped) {
    // The watcher must not take this for a move made by other code before it is recorded.
    d.known = clamped;
    w->setGeometry(clamped);
  }
  d.known = w->geometry();
  RecordBase(d);
  if (w->size() != before)
    if (TContainer* own = FindContainer(w)) RequestAlign(own, nullptr);
  if (IsAligned(d)) RealignAround(w, d);
}

void ToggleVisibleKeepingPlace(QWidget* w, int* savedLeft, int* savedTop) {
  if (IsShownInParent(w)) {
    *savedLeft = w->x();
    *savedTop = w->y();
    w->hide();
  } else {
    w->show();
    SetBounds(w, QRect(QPoint(*savedLeft, *savedTop), w->size()));
  }
}

void InstallAlignment(QWidget* container) { ContainerFor(container); }

void Realign(QWidget* container) {
  if (container) RequestAlign(&ContainerFor(container), nullptr);
}

TLayoutFreeze::TLayoutFreeze() { ++freezeDepth; }

TLayoutFreeze::~TLayoutFreeze() {
  if (--freezeDepth > 0) return;
  std::vector<QPointer<QWidget>> asked;
  asked.swap(Frozen());
  for (const QPointer<QWidget>& w : asked) {
    if (!w) continue;
    if (TContainer* c = FindContainer(w)) {
      c->FrozenRequest = false;
      RequestAlign(c, nullptr);
    }
  }
}

}  // namespace remont::ui

#include "vcl_layout.moc"
