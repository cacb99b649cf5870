#pragma once
// The program's ways into the print preview: the preview window for a page view (installed
// as ui::PrintPreviewWindow, which every print preview of the program goes through) and the
// print-out of a picture file another program asks for.

#include <string>

class QWidget;

namespace remont::ui {
class THtmlRenderer;
}

namespace remont::app {

// Builds the preview window for viewer over owner, shows it modally unless the reader
// cancelled the formatting of its pages, and destroys it in every case.
void OpenPrintPreview(QWidget* owner, ui::THtmlRenderer* viewer);

// The print preview of a single picture (file, a full book-form name): a hidden page view on
// window shows it, with the file's folder as its folder, for ui::ShowPrintPreview with window
// as owner; the view goes afterwards.
void PrintPictureFile(QWidget* window, const std::string& file);

}  // namespace remont::app
