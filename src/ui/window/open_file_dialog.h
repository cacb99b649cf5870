#pragma once
// The file-open dialog that action arguments of the form open_file(...) ask for.

#include <string>

class QWidget;

namespace remont::ui {

// Installs the dialog for action arguments (core::SetOpenFileDialog): a modal file-open dialog
// over the active window. Its filter is either a pattern ("*.htm") or the pairs of description
// and pattern that books write, separated by "|" ("Pages|*.htm|All|*.*"). Returns the chosen
// file's full book-form name, or empty when the reader cancels.
void InstallOpenFileDialog();

// The Qt filter text for such a filter: "Pages (*.htm);;All (*.*)", or the pattern itself.
std::string QtFileFilter(const std::string& filter);

}  // namespace remont::ui
