# The widget benchmarks build scripts into real windows; they need the widget library only.
if(TARGET remont_ui)
  foreach(name layout_bench build_bench page_bench hostile_bench image_bench)
    add_executable(${name} ${CMAKE_CURRENT_LIST_DIR}/${name}.cpp)
    target_link_libraries(${name} PRIVATE remont_ui)
  endforeach()
endif()
