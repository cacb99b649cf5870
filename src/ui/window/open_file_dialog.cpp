/*
 * Converts book-style "description|pattern" filters to Qt filter text and wraps the Qt open and
 * save dialogs. Both dialogs return the chosen name in book form, or empty on cancel.
 */
#include "ui/window/open_file_dialog.h"

#include <QApplication>
#include <QFileDialog>

#include "core/sk_command.h"
#include "core/str_utils.h"
#include "platform/native_path.h"
#include "platform/qt_text.h"

namespace remont::ui {

std::string QtFileFilter(const std::string& filter) {
  // Text without a "|" is already a Qt pattern and passes through unchanged.
  if (filter.find('|') == std::string::npos) return filter;
  std::string rest = filter, result;
  // Each pass takes a description and a pattern off the front. "Pages|*.htm|All" gives "Pages
  // (*.htm);;All (*)", because a missing last pattern becomes "*".
  while (!rest.empty()) {
    const std::string description = core::SplitOff(rest, "|");
    const std::string pattern = core::SplitOff(rest, "|");
    if (!result.empty()) result += ";;";
    result += description + " (" + (pattern.empty() ? std::string("*") : pattern) + ")";
  }
  return result;
}

void InstallOpenFileDialog() {
  core::SetOpenFileDialog([](const std::string& filter) {
    const QString chosen = QFileDialog::getOpenFileName(
        QApplication::activeWindow(), QString(), QString(), platform::ToQ(QtFileFilter(filter)));
    // A cancel gives an empty name, which stays empty instead of going through the path
    // conversion.
    return chosen.isEmpty() ? std::string() : platform::FromNativePath(chosen.toStdString());
  });
}

std::string SaveFileDialog(QWidget* owner, const std::string& filter, const std::string& extension,
                           const std::string& suggested) {
  QFileDialog dialog(owner, QString(), QString(), platform::ToQ(QtFileFilter(filter)));
  dialog.setAcceptMode(QFileDialog::AcceptSave);
  dialog.setFileMode(QFileDialog::AnyFile);
  QString suffix = platform::ToQ(extension);
  // Qt wants the suffix without its dot, so ".jpg" becomes "jpg", and a typed "photo" is saved as
  // "photo.jpg".
  if (suffix.startsWith('.')) suffix.remove(0, 1);
  dialog.setDefaultSuffix(suffix);
  if (!suggested.empty()) dialog.selectFile(platform::ToQ(suggested));
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return {};
  return platform::FromNativePath(dialog.selectedFiles().front().toStdString());
}

}  // namespace remont::ui
