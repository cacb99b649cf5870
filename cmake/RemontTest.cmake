# remont_add_test(NAME <name> SOURCES <files...> LIBS <libs...> [QT])
# One test program per call; its GoogleTest cases are registered with ctest one by one.
# Widget tests run on the offscreen platform, so no display is needed.
# Without GoogleTest (and its mock library) the program still builds; only the tests are left out.
find_package(GTest QUIET)
if(GTest_FOUND AND TARGET GTest::gmock)
  set(REMONT_HAVE_GTEST ON)
else()
  set(REMONT_HAVE_GTEST OFF)
  message(STATUS "remont: GoogleTest not found (Debian: libgtest-dev libgmock-dev): tests are not built; ./test.sh installs it")
endif()
include(GoogleTest)

function(remont_add_test)
  cmake_parse_arguments(T "QT" "NAME" "SOURCES;LIBS" ${ARGN})
  add_executable(${T_NAME} ${T_SOURCES})
  set_target_properties(${T_NAME} PROPERTIES AUTOMOC ${T_QT})
  target_link_libraries(${T_NAME} PRIVATE ${T_LIBS} GTest::gtest GTest::gmock)
  if(NOT T_QT)
    target_link_libraries(${T_NAME} PRIVATE GTest::gtest_main)
  else()
    # Mouse events go through the window system layer in every file of a program: QTest's
    # inline helpers must be the same in all of them.
    target_compile_definitions(${T_NAME} PRIVATE QTEST_QPA_MOUSE_HANDLING)
  endif()
  target_include_directories(${T_NAME} PRIVATE ${PROJECT_SOURCE_DIR}/src ${PROJECT_SOURCE_DIR}/tests)
  target_compile_definitions(${T_NAME} PRIVATE
    REMONT_FIXTURES="${PROJECT_SOURCE_DIR}/tests/fixtures"
    REMONT_BIN_DIR="${CMAKE_RUNTIME_OUTPUT_DIRECTORY}"
    REMONT_SOURCE_DIR="${PROJECT_SOURCE_DIR}")
  # The properties go on as name-value pairs, so ENVIRONMENT takes one variable here: a list
  # would keep only its first entry. Leak checking stays on under the sanitizers.
  gtest_discover_tests(${T_NAME}
    DISCOVERY_MODE PRE_TEST
    PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen")
endfunction()
