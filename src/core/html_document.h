#pragma once
// Pages made by the program itself (a printout of pictures or of a table): the lines that open
// and close such a page around its body.

#include <string>
#include <string_view>
#include <vector>

namespace remont::core {

// Puts "<html>", "<head></head>" and "<body " + attributes + ">" before the lines of list.
void OpenHtmlDocument(std::vector<std::string>& list, std::string_view attributes);

// Appends "</body>" and "</html>" to list.
void CloseHtmlDocument(std::vector<std::string>& list);

}  // namespace remont::core
