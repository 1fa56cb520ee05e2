# Builds the data tool with another compiler, in a build folder of its own
# (only the data tool's targets, through the compiler cache), has it write
# the data folder from the same inputs and compares what it wrote, byte for
# byte, with the normal build's data folder: every supported compiler
# builds the same data.
#   -D SOURCE=<source folder> -D BUILD=<its build folder> -D COMPILER=<C++ compiler>
#   -D DATA=<the normal build's data folder> -D TOOL_ARGS=<the data tool's inputs, ;-separated>
foreach(v SOURCE BUILD COMPILER DATA TOOL_ARGS)
  if(NOT DEFINED ${v})
    message(FATAL_ERROR "${v} is not set")
  endif()
endforeach()
find_program(other_compiler ${COMPILER})
if(NOT other_compiler)
  message(FATAL_ERROR "the compiler ${COMPILER} is not installed (./dev build installs it)")
endif()

if(NOT EXISTS ${BUILD}/build.ninja)
  execute_process(
    COMMAND ${CMAKE_COMMAND} -S ${SOURCE} -B ${BUILD} -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
            -DCMAKE_CXX_COMPILER=${other_compiler}
    OUTPUT_QUIET
    RESULT_VARIABLE rc)
  if(rc)
    file(REMOVE ${BUILD}/build.ninja)
    message(FATAL_ERROR "configuring the build with ${COMPILER} failed")
  endif()
endif()
execute_process(COMMAND ${CMAKE_COMMAND} --build ${BUILD} --target mkdata -j 2 RESULT_VARIABLE rc)
if(rc)
  message(FATAL_ERROR "the data tool does not build with ${COMPILER}")
endif()

set(out ${BUILD}/files)
file(REMOVE_RECURSE ${out})
execute_process(
  COMMAND ${BUILD}/tools/mkdata/mkdata --out ${out} --program ${out}/delivered ${TOOL_ARGS}
  OUTPUT_VARIABLE log
  ERROR_VARIABLE log
  RESULT_VARIABLE rc)
if(rc)
  message(FATAL_ERROR "the data tool built with ${COMPILER} failed:\n${log}")
endif()

file(GLOB_RECURSE ours LIST_DIRECTORIES true RELATIVE ${out} ${out}/*)
file(GLOB_RECURSE theirs LIST_DIRECTORIES true RELATIVE ${DATA} ${DATA}/*)
list(SORT ours)
list(SORT theirs)
if(NOT ours STREQUAL theirs)
  set(only_ours ${ours})
  list(REMOVE_ITEM only_ours ${theirs})
  set(only_theirs ${theirs})
  list(REMOVE_ITEM only_theirs ${ours})
  message(FATAL_ERROR "the data folders hold other files; only with ${COMPILER}: ${only_ours}; only in ${DATA}: ${only_theirs}")
endif()
set(differing "")
foreach(f IN LISTS ours)
  if(NOT IS_DIRECTORY ${out}/${f})
    execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files ${out}/${f} ${DATA}/${f} RESULT_VARIABLE rc)
    if(rc)
      list(APPEND differing ${f})
    endif()
  endif()
endforeach()
list(LENGTH ours count)
if(differing)
  message(FATAL_ERROR "the data tool built with ${COMPILER} writes other bytes in: ${differing}")
endif()
message(STATUS "${count} files and folders of the data folder, the same with ${COMPILER}")
