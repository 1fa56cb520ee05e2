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

# The tests' own code is compiled unoptimised in both builds: it is half of
# all the compiling (its optimising alone a quarter) and next to none of the
# running. The program's code, which the tests time and drive, keeps its
# optimisation. Unoptimised, a test batch spends most of its time parsing
# the shared headers, so the test programs' batches are twice as large.
function(crv_test_code_options target)
  target_compile_options(${target} PRIVATE -O0)
  set_target_properties(${target} PROPERTIES UNITY_BUILD_BATCH_SIZE 16)
endfunction()

# One GoogleTest executable per test folder: tests/<name>/*.cpp, linked with
# the folder's libraries and the test support library.
function(crv_tests name)
  cmake_parse_arguments(F "ONE_PER_PROCESS" "" "LIBS" ${ARGN})
  file(GLOB test_src CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  if(NOT test_src)
    return()
  endif()
  add_executable(test_${name} ${test_src})
  target_link_libraries(test_${name} PRIVATE crv_testsupport ${F_LIBS} GTest::gtest GTest::gmock)
  crv_test_code_options(test_${name})
  set(env "QT_QPA_PLATFORM=offscreen;CRV_TEST_DATA=${PROJECT_SOURCE_DIR}/tests/data")
  if(NOT F_ONE_PER_PROCESS)
    # The whole program once more in one process, its cases in a new order
    # each run: a case that depends on what another left behind, or fails
    # after another, fails here. GoogleTest takes the seed from the clock
    # and prints it first ("Randomizing tests' orders with a seed of N");
    # --gtest_shuffle --gtest_random_seed=N runs that order again.
    add_test(NAME test_${name}_shuffled COMMAND test_${name} --gtest_shuffle
      WORKING_DIRECTORY ${CMAKE_CURRENT_SOURCE_DIR})
    set_tests_properties(test_${name}_shuffled PROPERTIES ENVIRONMENT "${env}" TIMEOUT 1800)
    if(CRV_TEST_SHUFFLED_ONLY)
      return()
    endif()
  endif()
  if(CRV_TEST_GROUP GREATER 0 AND NOT F_ONE_PER_PROCESS)
    # Groups of a suite's cases share a process (CrvTestGroups.cmake).
    set(listed ${CMAKE_CURRENT_BINARY_DIR}/test_${name}_groups.cmake)
    string(REPLACE ";" "\\;" env_arg "${env}")
    add_custom_command(TARGET test_${name} POST_BUILD
      COMMAND ${CMAKE_COMMAND} -D EXE=$<TARGET_FILE:test_${name}> -D OUT=${listed}
              -D GROUP=${CRV_TEST_GROUP} -D WORKDIR=${CMAKE_CURRENT_SOURCE_DIR} "-D ENV=${env_arg}"
              -P ${PROJECT_SOURCE_DIR}/cmake/CrvTestGroups.cmake
      BYPRODUCTS ${listed}
      VERBATIM)
    set(include_file ${CMAKE_CURRENT_BINARY_DIR}/test_${name}_include.cmake)
    file(WRITE ${include_file}
      "if(EXISTS \"${listed}\")\n  include(\"${listed}\")\nelse()\n"
      "  add_test(test_${name}_NOT_BUILT test_${name}_NOT_BUILT)\nendif()\n")
    set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES ${include_file})
  else()
    gtest_discover_tests(test_${name}
      WORKING_DIRECTORY ${CMAKE_CURRENT_SOURCE_DIR}
      PROPERTIES ENVIRONMENT "${env}"
      DISCOVERY_TIMEOUT 60)
  endif()
endfunction()
