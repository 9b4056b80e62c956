# The test "reconfigure_changes_nothing": configuring a build tree again with nothing changed rewrites
# no file the build reads (generated resource lists and the like), so the next build has nothing to do.
# It configures a scratch tree twice, with the options scripts/run and scripts/test use (read from
# scripts/common.sh), and names every file of the tree whose time stamp the second configure moved,
# CMake's own bookkeeping aside.
#
#   cmake -DSOURCE_DIR=<checkout> -DTREE=<scratch tree> -P check_reconfigure.cmake

cmake_minimum_required(VERSION 3.25)

if(NOT SOURCE_DIR OR NOT TREE)
  message(FATAL_ERROR "usage: cmake -DSOURCE_DIR=<checkout> -DTREE=<scratch tree> -P check_reconfigure.cmake")
endif()
file(STRINGS "${SOURCE_DIR}/scripts/common.sh" options_line REGEX "^TESSAROX_OPTIONS=\\(.*\\)$")
if(NOT options_line MATCHES "^TESSAROX_OPTIONS=\\((.*)\\)$")
  message(FATAL_ERROR "no TESSAROX_OPTIONS=(...) in ${SOURCE_DIR}/scripts/common.sh")
endif()
separate_arguments(OPTIONS UNIX_COMMAND "${CMAKE_MATCH_1}")

function(configure)
  execute_process(COMMAND "${CMAKE_COMMAND}" -S "${SOURCE_DIR}" -B "${TREE}" -G Ninja ${OPTIONS}
                  OUTPUT_VARIABLE out ERROR_VARIABLE out RESULT_VARIABLE rc)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "configuring ${TREE} failed (${rc}):\n${out}")
  endif()
endfunction()

# Every file of the tree with its time stamp, to the nanosecond where the file system keeps them.
function(stamps out)
  file(GLOB_RECURSE files LIST_DIRECTORIES false "${TREE}/*")
  set(result "")
  foreach(file IN LISTS files)
    file(TIMESTAMP "${file}" stamp "%s%f" UTC)
    list(APPEND result "${file}@${stamp}")
  endforeach()
  set(${out} "${result}" PARENT_SCOPE)
endfunction()

file(REMOVE_RECURSE "${TREE}")
configure()
stamps(before)
list(LENGTH before count)
if(count LESS 100)
  message(FATAL_ERROR "the first configure left ${count} files in ${TREE}: not the project's tree")
endif()
# A file rewritten in the same clock tick would keep its stamp: let the clock move on first.
execute_process(COMMAND "${CMAKE_COMMAND}" -E sleep 1.1)
configure()
stamps(after)

# What CMake rewrites at every configure and no build step reads as a source.
set(bookkeeping "^CMakeCache\\.txt$" "^CMakeFiles/" "^build\\.ninja$" "^compile_commands\\.json$")
set(moved "")
foreach(entry IN LISTS after)
  if(NOT entry IN_LIST before)
    string(REGEX REPLACE "@[0-9.]+$" "" file "${entry}")
    file(RELATIVE_PATH name "${TREE}" "${file}")
    set(ours TRUE)
    foreach(pattern IN LISTS bookkeeping)
      if(name MATCHES "${pattern}")
        set(ours FALSE)
      endif()
    endforeach()
    if(ours)
      list(APPEND moved "${name}")
    endif()
  endif()
endforeach()
if(moved)
  list(JOIN moved "\n  " lines)
  message(FATAL_ERROR "a second configure with nothing changed rewrote:\n  ${lines}")
endif()
message(STATUS "a second configure of ${TREE} rewrote nothing the build reads (${count} files)")
