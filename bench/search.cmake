# The full-text search benchmark drives the program's own search window; it needs the program's
# windows library, which is defined before the benchmarks are.
if(TARGET remont_app)
  add_executable(search_bench ${CMAKE_CURRENT_LIST_DIR}/search_bench.cpp)
  target_link_libraries(search_bench PRIVATE remont_app)
endif()
