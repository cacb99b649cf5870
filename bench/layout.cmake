# The layout benchmark builds scripts into real windows; it needs the widget library only.
if(TARGET remont_ui)
  add_executable(layout_bench ${CMAKE_CURRENT_LIST_DIR}/layout_bench.cpp)
  target_link_libraries(layout_bench PRIVATE remont_ui)
endif()
