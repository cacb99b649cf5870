#pragma once
// The picture strip's data and page: a list file of "thumbnail=target;hint" lines read into
// entries, and the HTML lines of the strip with the selected thumbnail framed in red.

#include <string>
#include <string_view>
#include <vector>

namespace remont::core {

struct TStripEntry {
  std::string target;     // the big picture the thumbnail stands for; empty for none
  std::string thumbnail;  // the thumbnail's picture
  std::string hint;
};

// One line of a strip's list file: the thumbnail before the first "=", the target after it up
// to the first ";", the hint after that. Thumbnail and target are resolved against folder (the
// program's) and lower-cased; a line without "=" has no target.
TStripEntry ParseStripLine(std::string_view line, std::string_view folder);

struct TStripPage {
  std::vector<TStripEntry> entries;
  std::string currentName;  // the selected target; empty: none framed
  int currentIndex = 0;
  bool center = false;
  std::string nextImage, nextImageDisabled, prevImage, prevImageDisabled;
};

// The lines of the strip's page; none for a strip without entries.
std::vector<std::string> BuildStripPage(const TStripPage& page);

}  // namespace remont::core
