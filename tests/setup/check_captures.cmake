# The test "captures_in_checkout": the real captures the tests, benchmarks and fuzz seeds read are
# part of the checkout, byte for byte as listed in their SHA256SUMS, each beside the licence of its
# source, so a clone on its own tests what any other does.
#
#   cmake -DSOURCE_DIR=<checkout> -DCAPTURES=<TESSAROX_SHARED_DATA> -P check_captures.cmake

cmake_minimum_required(VERSION 3.25)

if(NOT SOURCE_DIR OR NOT CAPTURES)
  message(FATAL_ERROR "usage: cmake -DSOURCE_DIR=<checkout> -DCAPTURES=<captures folder> -P check_captures.cmake")
endif()
set(failures "")

file(REAL_PATH "${SOURCE_DIR}" source)
file(REAL_PATH "${CAPTURES}" captures)
string(FIND "${captures}/" "${source}/" at)
if(NOT at EQUAL 0)
  message(FATAL_ERROR "the captures folder ${captures} lies outside the checkout ${source}")
endif()
set(sums "${captures}/SHA256SUMS")
if(NOT EXISTS "${sums}")
  message(FATAL_ERROR "no ${sums}")
endif()

# Each source's captures by the start of their names, and the licence that must stand beside them.
set(licence_gpsd COPYING.gpsd)
set(licence_rtklib LICENSE.rtklib)
set(licence_pyrtcm LICENSE.pyrtcm)

file(STRINGS "${sums}" lines)
set(listed "")
foreach(line IN LISTS lines)
  if(NOT line MATCHES "^([0-9a-f]+)  (.+)$")
    string(APPEND failures "a line of SHA256SUMS not understood: ${line}\n")
    continue()
  endif()
  set(want "${CMAKE_MATCH_1}")
  set(name "${CMAKE_MATCH_2}")
  list(APPEND listed "${name}")
  set(path "${captures}/${name}")
  if(NOT EXISTS "${path}" OR IS_DIRECTORY "${path}")
    string(APPEND failures "missing: ${path}\n")
    continue()
  endif()
  file(SHA256 "${path}" got)
  if(NOT got STREQUAL want)
    string(APPEND failures "changed: ${name} (sha256 ${got}, not ${want})\n")
  endif()
  get_filename_component(dir "${path}" DIRECTORY)
  get_filename_component(file "${path}" NAME)
  foreach(source IN ITEMS gpsd rtklib pyrtcm)
    if(file MATCHES "^${source}-" AND NOT EXISTS "${dir}/${licence_${source}}")
      string(APPEND failures "${name} has no ${licence_${source}} beside it\n")
    endif()
  endforeach()
endforeach()
list(LENGTH listed count)
if(count LESS 10)
  string(APPEND failures "SHA256SUMS lists ${count} files: not the captures' list\n")
endif()

# Nothing in the capture folders that the list does not hold.
file(GLOB_RECURSE present RELATIVE "${captures}" "${captures}/nmea/*" "${captures}/rtcm3/*" "${captures}/fuzz/*")
foreach(name IN LISTS present)
  if(NOT name IN_LIST listed)
    string(APPEND failures "not in SHA256SUMS: ${name}\n")
  endif()
endforeach()

if(failures)
  message(FATAL_ERROR "${failures}")
endif()
message(STATUS "${count} files in ${captures}, as listed")
