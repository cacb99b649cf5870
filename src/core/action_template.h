#pragma once
// Putting a chosen value (a list item's data, a check mark, a page) into an action string.

#include <string>
#include <string_view>

namespace remont::core {

// Every occurrence of the word "insert" in templ (case-sensitive) replaced by value. With append,
// a template without "insert" gets "*" (unless it already ends with one) and the value added. An
// empty template gives an empty string. "html_load*Page*insert" or, appending, "html_load*Page"
// with "intro.htm" both give "html_load*Page*intro.htm".
std::string ApplyTemplate(std::string_view templ, std::string_view value, bool append);

}  // namespace remont::core
