/*
 * Wraps a page's body lines in the HTML opening and closing lines, editing list in place.
 */
#include "core/html_document.h"

namespace remont::core {

void OpenHtmlDocument(std::vector<std::string>& list, std::string_view attributes) {
  // All three lines go in as one group at the front, so they keep this order ahead of the body.
  list.insert(list.begin(), {"<html>", "<head></head>", "<body " + std::string(attributes) + ">"});
}

void CloseHtmlDocument(std::vector<std::string>& list) {
  list.emplace_back("</body>");
  list.emplace_back("</html>");
}

}  // namespace remont::core
