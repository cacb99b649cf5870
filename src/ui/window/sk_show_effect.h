#pragma once
// Show animations of skinned windows, chosen by name (form key "effect"; docs/skins.md lists
// them for book authors): "fade", "zoom", "slide_down", "slide_up", "slide_left",
// "slide_right", compared without regard to case.

#include <string_view>

class QAbstractAnimation;
class QWidget;

namespace remont::ui {

// True when name is one of the effects above.
bool IsShowEffect(std::string_view name);

// Starts the effect name on the top-level window, which is already in its final place, for the
// given time. The animation belongs to the window and deletes itself when it stops; at its end
// the window stands in its final place, fully opaque. nullptr (and nothing happens) for a name
// that is no effect.
QAbstractAnimation* StartShowEffect(QWidget* window, std::string_view name, int milliseconds);

}  // namespace remont::ui
