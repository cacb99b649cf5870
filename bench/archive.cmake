# The archive benchmark reads real files through the platform's file access.
if(TARGET remont_platform)
  add_executable(archive_bench ${CMAKE_CURRENT_LIST_DIR}/archive_bench.cpp)
  target_link_libraries(archive_bench PRIVATE remont_platform benchmark::benchmark)
endif()
