# The widget benchmarks build scripts into real windows; they need the widget library only.
if(TARGET remont_ui)
  foreach(name layout_bench build_bench page_bench hostile_bench image_bench)
    add_executable(${name} ${CMAKE_CURRENT_LIST_DIR}/${name}.cpp)
    target_link_libraries(${name} PRIVATE remont_ui)
  endforeach()
  add_executable(flash_bench ${CMAKE_CURRENT_LIST_DIR}/flash_bench.cpp)
  target_link_libraries(flash_bench PRIVATE remont_ui remont_swf_writer)
endif()
