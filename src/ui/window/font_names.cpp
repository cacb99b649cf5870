/*
 * Registers Qt font substitutions so that Windows font names resolve to local families with
 * matching metrics, and builds the default window font on top of them.
 */
#include "ui/window/font_names.h"

#include <QStringList>

namespace remont::ui {

void InstallFontSubstitutes() {
  // The function-local flag makes repeat calls return at once, so the lists are inserted a single
  // time.
  static bool installed = false;
  if (installed) return;
  installed = true;
  // Qt tries the families of a list in order, and the first one installed on the system draws the
  // text.
  const QStringList sans = {"Liberation Sans", "Arimo", "DejaVu Sans"};
  for (const char* name : {"MS Sans Serif", "Microsoft Sans Serif", "MS Shell Dlg",
                           "MS Shell Dlg 2", "Arial", "Tahoma", "Verdana", "Segoe UI", "Helvetica"})
    QFont::insertSubstitutions(name, sans);
  QFont::insertSubstitutions(
      "Arial Narrow", {"Liberation Sans Narrow", "Liberation Sans", "DejaVu Sans Condensed"});
  for (const char* name : {"Times New Roman", "Times", "MS Serif"})
    QFont::insertSubstitutions(name, {"Liberation Serif", "Tinos", "DejaVu Serif"});
  for (const char* name : {"Courier New", "Courier", "Lucida Console"})
    QFont::insertSubstitutions(name, {"Liberation Mono", "Cousine", "DejaVu Sans Mono"});
}

QFont DefaultWindowFont() {
  // Substitutes go in first, so "MS Sans Serif" already resolves to a local family when the font
  // is made.
  InstallFontSubstitutes();
  QFont font("MS Sans Serif");
  font.setPointSize(8);
  return font;
}

}  // namespace remont::ui
