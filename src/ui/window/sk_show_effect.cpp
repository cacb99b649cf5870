/*
 * Builds and starts a window's show animation from an effect name matched by core::SameText
 * against six names. Every effect fades the window's opacity from 0 to 1. Slides also move the
 * window from an offset point to its current position, and zoom grows it from 60% of its size
 * about the same centre. The parts run in parallel in one group parented to the window, which
 * deletes itself when stopped. An unknown name or a null window yields nullptr.
 */
#include "ui/window/sk_show_effect.h"

#include <QEasingCurve>
#include <QParallelAnimationGroup>
#include <QPropertyAnimation>
#include <QWidget>

#include "core/cp1251.h"

namespace remont::ui {
namespace {

enum class TEffect { None, Fade, Zoom, SlideDown, SlideUp, SlideLeft, SlideRight };

TEffect EffectByName(std::string_view name) {
  struct TName {
    std::string_view name;
    TEffect effect;
  };
  static constexpr TName kNames[] = {
      {"fade", TEffect::Fade},
      {"zoom", TEffect::Zoom},
      {"slide_down", TEffect::SlideDown},
      {"slide_up", TEffect::SlideUp},
      {"slide_left", TEffect::SlideLeft},
      {"slide_right", TEffect::SlideRight},
  };
  for (const auto& n : kNames)
    if (core::SameText(name, n.name)) return n.effect;
  return TEffect::None;
}

QPropertyAnimation* Animate(QWidget* window, const char* property, const QVariant& from,
                            const QVariant& to, int milliseconds, QObject* group) {
  auto* animation = new QPropertyAnimation(window, property, group);
  animation->setStartValue(from);
  animation->setEndValue(to);
  animation->setDuration(milliseconds);
  // Eases out, so the motion starts fast and slows as it reaches the end value.
  animation->setEasingCurve(QEasingCurve::OutCubic);
  return animation;
}

}  // namespace

bool IsShowEffect(std::string_view name) { return EffectByName(name) != TEffect::None; }

QAbstractAnimation* StartShowEffect(QWidget* window, std::string_view name, int milliseconds) {
  const TEffect effect = EffectByName(name);
  if (effect == TEffect::None || window == nullptr) return nullptr;

  auto* group = new QParallelAnimationGroup(window);
  group->addAnimation(Animate(window, "windowOpacity", 0.0, 1.0, milliseconds, group));
  const QRect target = window->geometry();
  // Slides travel a sixth of the window, at least 24 pixels.
  const int dx = qMax(24, target.width() / 6);
  const int dy = qMax(24, target.height() / 6);
  QPoint from = target.topLeft();
  switch (effect) {
    case TEffect::SlideDown:
      from.ry() -= dy;
      break;
    case TEffect::SlideUp:
      from.ry() += dy;
      break;
    case TEffect::SlideLeft:
      from.rx() += dx;
      break;
    case TEffect::SlideRight:
      from.rx() -= dx;
      break;
    default:
      break;
  }
  // Only slides change the start point, so fade and zoom add no position animation.
  if (from != target.topLeft())
    group->addAnimation(Animate(window, "pos", from, window->pos(), milliseconds, group));
  if (effect == TEffect::Zoom) {
    // Zoom starts at 6/10 of each side, at least 1 pixel; for example, 500x400 starts as 300x240
    // centred on the target.
    QRect small(0, 0, qMax(1, target.width() * 6 / 10), qMax(1, target.height() * 6 / 10));
    small.moveCenter(target.center());
    group->addAnimation(Animate(window, "geometry", small, target, milliseconds, group));
  }
  // The caller gets the group itself; a QPointer to it turns null once it stops and is deleted.
  group->start(QAbstractAnimation::DeleteWhenStopped);
  return group;
}

}  // namespace remont::ui
