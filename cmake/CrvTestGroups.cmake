# Registers a GoogleTest executable's cases with CTest in groups: each group
# is up to GROUP cases of one test suite, run in one process. Run as a
# script after the executable is linked:
#   cmake -D EXE=... -D OUT=... -D GROUP=... -D WORKDIR=... -D ENV=... -P CrvTestGroups.cmake
# Starting a test process costs far more than most cases (Qt's start-up,
# and under the sanitizers the runtime's own), so a suite's cases share one
# process; groups stay small enough that CTest still spreads a long suite
# over the cores. Disabled cases are left out as GoogleTest leaves them.
execute_process(
  COMMAND "${EXE}" --gtest_list_tests
  WORKING_DIRECTORY "${WORKDIR}"
  OUTPUT_VARIABLE listing
  RESULT_VARIABLE status
  TIMEOUT 60)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "Listing the tests of ${EXE} failed (${status}):\n${listing}")
endif()

string(REPLACE ";" "\\;" listing "${listing}")
string(REPLACE "\n" ";" lines "${listing}")

set(script "")
set(suite "")
set(members "")
set(count 0)
set(part 0)

# Writes the group collected so far as one test.
macro(crv_flush_group)
  if(count GREATER 0)
    math(EXPR part "${part} + 1")
    string(REPLACE ";" ":" filter "${members}")
    string(APPEND script
      "add_test([=[${suite}${part}]=] [==[${EXE}]==] [==[--gtest_filter=${filter}]==])\n"
      "set_tests_properties([=[${suite}${part}]=] PROPERTIES WORKING_DIRECTORY [==[${WORKDIR}]==] "
      "ENVIRONMENT [==[${ENV}]==])\n")
    set(members "")
    set(count 0)
  endif()
endmacro()

foreach(line IN LISTS lines)
  # Parameterised cases carry a comment after the name.
  string(REGEX REPLACE "[ ]*#.*$" "" line "${line}")
  if(line STREQUAL "")
    continue()
  endif()
  if(NOT line MATCHES "^ ")
    crv_flush_group()
    set(suite "${line}")
    set(part 0)
    continue()
  endif()
  string(STRIP "${line}" name)
  if(name MATCHES "^DISABLED_" OR suite MATCHES "^DISABLED_")
    continue()
  endif()
  list(APPEND members "${suite}${name}")
  math(EXPR count "${count} + 1")
  if(count EQUAL GROUP)
    crv_flush_group()
  endif()
endforeach()
crv_flush_group()

file(WRITE "${OUT}" "${script}")
