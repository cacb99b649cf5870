/*
 * Substitutes a value into an action template, or appends it when the template has no placeholder.
 */
#include "core/action_template.h"

namespace remont::core {

std::string ApplyTemplate(std::string_view templ, std::string_view value, bool append) {
  if (templ.empty()) return {};
  constexpr std::string_view kWord = "insert";
  std::string result;
  result.reserve(templ.size() + value.size());
  bool replaced = false;
  std::size_t from = 0;
  // The search runs over templ, never over result, so an "insert" inside value is not replaced
  // again.
  for (std::size_t at = templ.find(kWord); at != std::string_view::npos;
       at = templ.find(kWord, from)) {
    result.append(templ.substr(from, at - from)).append(value);
    from = at + kWord.size();
    replaced = true;
  }
  result.append(templ.substr(from));
  // Without any "insert", result equals templ, which is non-empty here. With "html_load*Page*" and
  // "x", no second "*" is added, giving "html_load*Page*x".
  if (append && !replaced && result == templ) {
    if (result.back() != '*') result += '*';
    result.append(value);
  }
  return result;
}

}  // namespace remont::core
