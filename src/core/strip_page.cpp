/*
 * Turns the lines of a strip's list file into entries, and entries into the HTML lines of the
 * strip page. ParseStripLine splits each line with SplitOff and resolves both file names with
 * ResolvePath. BuildStripPage compares each entry's target with currentName as plain text, so
 * currentName must be in the same resolved, lower-cased form for the red frame to show.
 * currentIndex only decides whether the previous and next arrows use their disabled pictures.
 */
#include "core/strip_page.h"

#include "core/cp1251.h"
#include "core/str_utils.h"

namespace remont::core {

TStripEntry ParseStripLine(std::string_view line, std::string_view folder) {
  TStripEntry entry;
  std::string rest(line);
  // The "=" is looked for before SplitOff, because SplitOff empties rest when it finds none.
  // "pic.jpg" alone is a thumbnail without target or hint, and "pic.jpg=big.jpg" has a target with
  // an empty hint.
  const bool hasTarget = rest.find('=') != std::string::npos;
  const std::string thumbnail = SplitOff(rest, "=");
  if (hasTarget) {
    const std::string target = SplitOff(rest, ";");
    entry.hint = rest;
    entry.target = AnsiLowerCase(ResolvePath(target, folder));
  }
  entry.thumbnail = AnsiLowerCase(ResolvePath(thumbnail, folder));
  return entry;
}

std::vector<std::string> BuildStripPage(const TStripPage& page) {
  std::vector<std::string> lines;
  if (page.entries.empty()) return lines;
  lines.push_back("<html>");
  lines.push_back("<head></head>");
  lines.push_back("<body Link=FFFFFF leftMargin=0 topMargin=1 rigthMargin=0>");
  if (page.center) lines.push_back("<center>");
  lines.push_back("<table border=\"0\"><tr>");
  if (!page.prevImage.empty()) {
    // On the first entry, a given disabled picture is shown with no link; without one, the active
    // $prev link stays.
    if (page.currentIndex != 0 || page.prevImageDisabled.empty())
      lines.push_back("<td><a href=\"$prev\"><img src=\"" + page.prevImage + "\" Active></a></td>");
    else
      lines.push_back("<td><img src=\"" + page.prevImageDisabled + "\"></td>");
  }
  for (const TStripEntry& e : page.entries) {
    lines.push_back("<td>");
    // An entry without a target is a bare picture. The current target is framed in red with no
    // link, and every other target is a link inside a white frame.
    if (e.target.empty()) {
      lines.push_back("<img src=\"" + e.thumbnail + "\">");
    } else if (e.target == page.currentName) {
      lines.push_back(
          "<table width=\"52\" height=\"52\" border=\"1\" cellpadding=\"0\" cellspacing=\"0\" "
          "bordercolor=\"#FF0000\"><tr><td><img src=\"" +
          e.thumbnail + "\"></td></tr></table>");
    } else {
      lines.push_back(
          "<table width=\"52\" height=\"52\" border=\"1\" cellpadding=\"0\" cellspacing=\"0\"  "
          "bordercolor=\"#FFFFFF\"><tr><td><a href=\"" +
          e.target + "\"><img src=\"" + e.thumbnail + "\"></a></td></tr></table>");
    }
    lines.push_back("</td>");
  }
  if (!page.nextImage.empty()) {
    // When entries has one element, last is 0, so the first entry is also the last and both arrows
    // can be disabled at once.
    const int last = static_cast<int>(page.entries.size()) - 1;
    if (page.currentIndex == last && !page.nextImageDisabled.empty())
      lines.push_back("<td><img src=\"" + page.nextImageDisabled + "\"></td>");
    else
      lines.push_back("<td><a href=\"$next\"><img src=\"" + page.nextImage + "\" Active></a></td>");
  }
  lines.push_back("</tr></table>");
  if (page.center) lines.push_back("</center>");
  lines.push_back("</body>");
  lines.push_back("</html>");
  return lines;
}

}  // namespace remont::core
