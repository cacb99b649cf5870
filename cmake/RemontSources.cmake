# Source files are listed by name in each CMakeLists.txt. remont_check_listed(PATTERN FILES...)
# makes sure no file of the current source folder (subfolders included) that matches PATTERN is
# left off: such a file would silently drop out of the build, a test file out of the tests.
# FILES are relative to the folder.
function(remont_check_listed pattern)
  file(GLOB_RECURSE found RELATIVE ${CMAKE_CURRENT_SOURCE_DIR} ${CMAKE_CURRENT_SOURCE_DIR}/${pattern})
  foreach(f ${found})
    if(NOT f IN_LIST ARGN)
      message(FATAL_ERROR "${CMAKE_CURRENT_SOURCE_DIR}/${f} is on no source list of its CMakeLists.txt")
    endif()
  endforeach()
endfunction()
