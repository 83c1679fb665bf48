# tolvane_add_test(name SOURCES a.cpp b.cpp LIBS lib...): one GoogleTest executable, registered
# with CTest test by test, each labelled with the layer it tests (the folder it lies in), so
# that a build can run the tests of some layers only (ctest -L).
include_guard(GLOBAL)

function(tolvane_add_test name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
  find_package(GTest REQUIRED)
  include(GoogleTest)
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE ${ARG_LIBS} GTest::gtest GTest::gtest_main)
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR}/tests)
  target_compile_definitions(${name} PRIVATE
    TOLVANE_TEST_DATA="${PROJECT_SOURCE_DIR}/tests/data"
    TOLVANE_BINARY="$<TARGET_FILE:tolvane>")
  get_filename_component(layer ${CMAKE_CURRENT_SOURCE_DIR} NAME)
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60 PROPERTIES TIMEOUT 300 LABELS ${layer})
endfunction()

# tolvane_add_gui_test(name SOURCES ... LIBS ... [MESSAGES_LOCALE de_DE.UTF-8]): a GoogleTest
# executable of the windowed program, run on the offscreen platform with one QApplication for
# the whole run. The window speaks English, in the C locale, unless MESSAGES_LOCALE names the
# locale whose translation it is to load, as the system's locale would.
function(tolvane_add_gui_test name)
  cmake_parse_arguments(ARG "" "MESSAGES_LOCALE" "SOURCES;LIBS" ${ARGN})
  find_package(GTest REQUIRED)
  find_package(Qt6 REQUIRED COMPONENTS Test)
  include(GoogleTest)
  add_executable(${name} ${ARG_SOURCES} ${PROJECT_SOURCE_DIR}/tests/support/GuiTestMain.cpp)
  target_link_libraries(${name} PRIVATE ${ARG_LIBS} tolvane_gui Qt6::Test GTest::gtest)
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR}/tests)
  target_compile_definitions(${name} PRIVATE
    TOLVANE_TEST_DATA="${PROJECT_SOURCE_DIR}/tests/data"
    TOLVANE_BINARY="$<TARGET_FILE:tolvane>")
  if(ARG_MESSAGES_LOCALE)
    target_compile_definitions(${name} PRIVATE
      TOLVANE_TEST_MESSAGES_LOCALE="${ARG_MESSAGES_LOCALE}"
      TOLVANE_TRANSLATIONS_DIR="${TOLVANE_QM_DIR}")
    add_dependencies(${name} tolvane_translations)
  endif()
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60
    PROPERTIES TIMEOUT 300 ENVIRONMENT "QT_QPA_PLATFORM=offscreen")
endfunction()
