# One library per source folder.
#   crv_<name>     : every .cpp directly in src/<name>/ (logic; Qt Core/Gui only)
#   crv_<name>_ui  : every .cpp in src/<name>/ui/ (windows; may use Qt Widgets)
# DEPS / UI_DEPS name other crv_ libraries. Files are globbed so that adding a
# source file needs no edit here.
function(crv_folder name)
  cmake_parse_arguments(F "" "" "DEPS;UI_DEPS;QT;LIBS" ${ARGN})
  file(GLOB logic_src CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/*.h)
  add_library(crv_${name} STATIC ${logic_src})
  target_include_directories(crv_${name} PUBLIC ${PROJECT_SOURCE_DIR}/src)
  target_link_libraries(crv_${name} PUBLIC Qt6::Core Qt6::Gui ${F_DEPS} ${F_QT} ${F_LIBS})
  file(GLOB ui_src CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/ui/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/ui/*.h)
  if(ui_src)
    add_library(crv_${name}_ui STATIC ${ui_src})
    target_link_libraries(crv_${name}_ui PUBLIC crv_${name} Qt6::Widgets Qt6::PrintSupport Qt6::Svg ${F_UI_DEPS})
  endif()
endfunction()

# The sanitizer build checks the tests' own code too, but need not optimise
# it: the program's code is what the tests time and drive.
function(crv_test_code_options target)
  if(CRV_SANITIZE)
    target_compile_options(${target} PRIVATE -O0)
  endif()
endfunction()

# One GoogleTest executable per test folder: tests/<name>/*.cpp, linked with
# the folder's libraries and the test support library.
function(crv_tests name)
  cmake_parse_arguments(F "" "" "LIBS" ${ARGN})
  file(GLOB test_src CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  if(NOT test_src)
    return()
  endif()
  add_executable(test_${name} ${test_src})
  target_link_libraries(test_${name} PRIVATE crv_testsupport ${F_LIBS} GTest::gtest GTest::gmock)
  crv_test_code_options(test_${name})
  gtest_discover_tests(test_${name}
    WORKING_DIRECTORY ${CMAKE_CURRENT_SOURCE_DIR}
    PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen;CRV_TEST_DATA=${PROJECT_SOURCE_DIR}/tests/data"
    DISCOVERY_TIMEOUT 60)
endfunction()
