#pragma once
// The folder where the single-copy guard and the page-request socket live: one that only this
// user may enter. Anyone who could write there could hold the guard in our name (the program
// would then end at every start) or send page requests as if they were ours.

#include <string>

namespace remont::platform {

// $XDG_RUNTIME_DIR when it is such a folder, else "remont-<uid>" under the temporary folder,
// made with mode 0700 when create is true and it is missing. A folder is used only when it is a
// real folder (not a link to one), owned by this user and closed to group and others. Empty when
// neither will do; error (if given) then says why.
std::string PrivateRuntimeFolder(bool create, std::string* error = nullptr);

}  // namespace remont::platform
