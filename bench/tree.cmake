# The contents tree benchmark loads a generated contents file into the tree widget.
if(TARGET remont_ui)
  add_executable(tree_bench ${CMAKE_CURRENT_LIST_DIR}/tree_bench.cpp)
  target_link_libraries(tree_bench PRIVATE remont_ui)
endif()
