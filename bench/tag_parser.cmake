# The HTML tag parser's benchmark measures it against libgumbo, which only this program links.
find_package(PkgConfig REQUIRED)
pkg_check_modules(GUMBO REQUIRED IMPORTED_TARGET gumbo)
add_executable(tag_parser_bench ${CMAKE_CURRENT_LIST_DIR}/tag_parser_bench.cpp)
target_link_libraries(tag_parser_bench PRIVATE remont_core benchmark::benchmark PkgConfig::GUMBO)
