#pragma once
// The file dialogs: the file-open dialog that action arguments of the form open_file(...) ask
// for, and the save dialog of the image control.

#include <string>

class QWidget;

namespace remont::ui {

// Installs the dialog for action arguments (core::SetOpenFileDialog): a modal file-open dialog
// over the active window. Its filter is either a pattern ("*.htm") or the pairs of description
// and pattern that books write, separated by "|" ("Pages|*.htm|All|*.*"). Returns the chosen
// file's full book-form name, or empty when the reader cancels.
void InstallOpenFileDialog();

// A modal save dialog over owner with the filter (as above) and the extension (".jpg") added to
// a name typed without one; suggested (a file name) is offered first. The chosen file's full
// book-form name, or empty when the reader cancels.
std::string SaveFileDialog(QWidget* owner, const std::string& filter, const std::string& extension,
                           const std::string& suggested);

// The Qt filter text for such a filter: "Pages (*.htm);;All (*.*)", or the pattern itself.
std::string QtFileFilter(const std::string& filter);

}  // namespace remont::ui
