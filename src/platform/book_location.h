#pragma once
// Which book a copy of the program reads: the book beside the program, or one named on the
// command line (a book archive, or a folder holding "interface.dat"), and the name of the
// single-copy guard and page-request channel that belong to that book. The book beside the
// program keeps the name "ТЕК", so that programs written for it find it; every other book has a
// name of its own, the same for every way of writing its path, so that two books can be open at
// once while a second start of the same book ends.

#include <optional>
#include <string>

namespace remont::platform {

struct TBookLocation {
  std::string folder;   // native path of the book's folder (its loose files lie there)
  std::string archive;  // native path of its archive
  std::string guard;    // the guard's and channel's name
};

// The book named by argument (native, UTF-8; empty: the book beside the program, in
// programFolder). Nothing, with *error set (English), for a path that does not exist.
std::optional<TBookLocation> LocateBook(const std::string& argument,
                                        const std::string& programFolder, std::string* error);

}  // namespace remont::platform
