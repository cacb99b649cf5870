#pragma once
// The vocabulary the script object builds windows with, in the form the book checker reads: the
// object types with their keys, the common and form keys, and the dispatcher's commands with
// what their arguments name.

#include "core/book_check.h"

namespace remont::ui {

core::TCheckVocabulary ScriptVocabulary();

}  // namespace remont::ui
