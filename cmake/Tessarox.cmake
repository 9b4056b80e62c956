# Build settings shared by every target of the project.

add_library(tessarox_warnings INTERFACE)
target_compile_options(tessarox_warnings INTERFACE -Wall -Wextra)
target_compile_definitions(tessarox_warnings INTERFACE
  QT_DEPRECATED_WARNINGS QT_NO_FOREACH)
if(TESSAROX_SANITIZE)
  target_compile_options(tessarox_warnings INTERFACE -fsanitize=address,undefined -fno-omit-frame-pointer)
  target_link_options(tessarox_warnings INTERFACE -fsanitize=address,undefined)
endif()
# Every target, so that no object of ours escapes the sanitizer; tools/tsan announces Qt's mutexes.
if(TESSAROX_TSAN)
  add_compile_options(-fsanitize=thread -fno-omit-frame-pointer)
  add_link_options(-fsanitize=thread)
endif()

# tessarox_library(NAME [STATIC|SHARED] SOURCES ... LIBS ...)
function(tessarox_library name)
  cmake_parse_arguments(ARG "STATIC;SHARED" "" "SOURCES;LIBS;PUBLIC_INCLUDES" ${ARGN})
  if(ARG_SHARED)
    add_library(${name} SHARED ${ARG_SOURCES})
  else()
    add_library(${name} STATIC ${ARG_SOURCES})
  endif()
  target_link_libraries(${name} PUBLIC ${ARG_LIBS} PRIVATE tessarox_warnings)
  if(ARG_PUBLIC_INCLUDES)
    target_include_directories(${name} PUBLIC ${ARG_PUBLIC_INCLUDES})
  else()
    target_include_directories(${name} PUBLIC ${CMAKE_CURRENT_SOURCE_DIR})
  endif()
endfunction()

# The real receiver captures the tests, benchmarks and fuzz seeds read: part of the checkout
# (tests/data/captures: nmea/, rtcm3/, fuzz/, each source's licence beside its files), so a clone on
# its own tests what any other does. A build tree made before they moved here kept another folder in
# its cache: that entry goes, so nothing outside the checkout is read.
unset(TESSAROX_SHARED_DATA CACHE)
set(TESSAROX_SHARED_DATA ${PROJECT_SOURCE_DIR}/tests/data/captures)

# tessarox_write_if_changed(FILE CONTENT): writes a file made at configure time only when its content
# differs, so that a configure with nothing changed leaves its time stamp, and what is built from it,
# alone.
function(tessarox_write_if_changed file content)
  if(EXISTS ${file})
    file(READ ${file} old)
    if(old STREQUAL content)
      return()
    endif()
  endif()
  file(WRITE ${file} "${content}")
endfunction()

# tessarox_glob(OUT [RECURSE] PATTERN...): file(GLOB) (GLOB_RECURSE with RECURSE) whose directories
# the build watches. A file added, removed or renamed there moves its directory's time stamp, and the
# next build re-runs CMake first. GLOB's CONFIGURE_DEPENDS would re-check every glob at every build
# instead: one step each time, even when nothing changed.
function(tessarox_glob out)
  cmake_parse_arguments(ARG "RECURSE" "" "" ${ARGN})
  set(found)
  set(watched)
  foreach(pattern IN LISTS ARG_UNPARSED_ARGUMENTS)
    get_filename_component(base ${pattern} DIRECTORY)
    list(APPEND watched ${base})
    if(ARG_RECURSE)
      file(GLOB_RECURSE matches ${pattern})
      file(GLOB_RECURSE below LIST_DIRECTORIES true ${base}/*)
      foreach(entry IN LISTS below)
        if(IS_DIRECTORY ${entry})
          list(APPEND watched ${entry})
        endif()
      endforeach()
    else()
      file(GLOB matches ${pattern})
    endif()
    list(APPEND found ${matches})
  endforeach()
  list(REMOVE_DUPLICATES watched)
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${watched})
  set(${out} ${found} PARENT_SCOPE)
endfunction()

# tessarox_programs_target(NAME): a target that builds every program and shared library defined so far
# (call it before the tests and benchmarks join): the suite's programs, the stand-ins they start and
# the developer tools, with what they link. scripts/run builds this alone, so starting the program
# never waits for a test, a fuzz target or a benchmark.
function(tessarox_runnables_below out dir)
  set(found)
  get_property(targets DIRECTORY ${dir} PROPERTY BUILDSYSTEM_TARGETS)
  foreach(target IN LISTS targets)
    get_target_property(type ${target} TYPE)
    if(type MATCHES "^(EXECUTABLE|SHARED_LIBRARY|MODULE_LIBRARY)$")
      list(APPEND found ${target})
    endif()
  endforeach()
  get_property(subdirs DIRECTORY ${dir} PROPERTY SUBDIRECTORIES)
  foreach(sub IN LISTS subdirs)
    tessarox_runnables_below(below ${sub})
    list(APPEND found ${below})
  endforeach()
  set(${out} ${found} PARENT_SCOPE)
endfunction()
function(tessarox_programs_target name)
  tessarox_runnables_below(programs ${PROJECT_SOURCE_DIR})
  add_custom_target(${name})
  if(programs)
    add_dependencies(${name} ${programs})
  endif()
endfunction()

# The map pages of every test load the map API stand-in instead of the real APIs, so no test lets
# the web engine reach a real host (a test may point them elsewhere, e.g. at a closed loopback port).
function(tessarox_map_test_env out)
  set(${out} "TESSAROX_GOOGLE_MAP_SCRIPT=file://${TESSAROX_MAP_SHIM};TESSAROX_BAIDU_MAP_SCRIPT=file://${TESSAROX_MAP_SHIM}"
      PARENT_SCOPE)
endfunction()

# Every test runs with a home of its own, build/test-homes/NAME: HOME and the XDG settings, data and
# cache homes point there, so no test reads or writes the settings, web profiles, caches or Qt test
# files of the person running the tests, nor sees another test's (tests run side by side).
# tessarox_test_homes() gives that to every test of the current directory, whoever adds it
# (tessarox_test, a plain add_test of a screenshot program, a fuzz smoke run): it runs once, when the
# directory's CMakeLists.txt has been read, and is called by tessarox_test and tessarox_fuzz_target,
# so a directory that uses either needs nothing more. The homes sit in the test's own properties
# (ENVIRONMENT_MODIFICATION, which ctest applies after ENVIRONMENT), so they hold wherever ctest is
# started. The test "test_homes" (tests/setup/check_test_homes.cmake) fails for any test without one.
set(TESSAROX_TEST_HOMES ${PROJECT_BINARY_DIR}/test-homes)
function(tessarox_test_homes)
  get_property(scheduled DIRECTORY PROPERTY TESSAROX_TEST_HOMES_SCHEDULED)
  if(NOT scheduled)
    set_property(DIRECTORY PROPERTY TESSAROX_TEST_HOMES_SCHEDULED TRUE)
    cmake_language(DEFER CALL _tessarox_give_test_homes)
  endif()
endfunction()
function(_tessarox_give_test_homes)
  get_property(tests DIRECTORY PROPERTY TESTS)
  foreach(test IN LISTS tests)
    set(home ${TESSAROX_TEST_HOMES}/${test})
    file(MAKE_DIRECTORY ${home})
    set_property(TEST ${test} APPEND PROPERTY ENVIRONMENT_MODIFICATION
      "HOME=set:${home}" "XDG_CONFIG_HOME=set:${home}/.config" "XDG_DATA_HOME=set:${home}/.local/share"
      "XDG_CACHE_HOME=set:${home}/.cache")
  endforeach()
endfunction()

# tessarox_test(NAME SOURCES ... LIBS ... [XVFB [SCREEN WxH ...]] [TIMEOUT s] [LABELS ...] [ENV ...])
# One executable per test, run by ctest under its own name (so `ctest -R NAME` finds it).
# Widget tests run on the offscreen platform; XVFB tests (those that show web pages, which the
# offscreen platform cannot) on a virtual X display of SCREEN pixels (default 1920x1080). Further
# SCREEN sizes run the same executable once more each, as test NAME_WxH; every run finds its size
# in the environment variable TESSAROX_TEST_SCREEN.
# They run through tests/support/run-on-xvfb, which takes xvfb-run's options: Xvfb reports its
# display once it accepts connections, where xvfb-run can miss the server's ready signal on a
# loaded machine and wait for ever.
find_program(XVFB_SERVER Xvfb)
if(XVFB_SERVER)
  set(XVFB_RUN ${PROJECT_SOURCE_DIR}/tests/support/run-on-xvfb CACHE FILEPATH "Runs a command on a display of its own" FORCE)
else()
  unset(XVFB_RUN CACHE)
endif()
function(tessarox_test name)
  cmake_parse_arguments(ARG "XVFB" "TIMEOUT" "SOURCES;LIBS;LABELS;ENV;SCREEN" ${ARGN})
  tessarox_test_homes()
  if(NOT ARG_SCREEN)
    set(ARG_SCREEN 1920x1080)
  endif()
  foreach(screen IN LISTS ARG_SCREEN)
    if(NOT screen MATCHES "^[0-9]+x[0-9]+$")
      message(FATAL_ERROR "tessarox_test(${name}): SCREEN takes WIDTHxHEIGHT, not ${screen}")
    endif()
  endforeach()
  add_executable(test_${name} ${ARG_SOURCES})
  target_link_libraries(test_${name} PRIVATE ${ARG_LIBS} Qt5::Test tessarox_warnings)
  target_compile_definitions(test_${name} PRIVATE
    TESSAROX_SOURCE_DIR="${PROJECT_SOURCE_DIR}"
    TESSAROX_SHARED_DATA_DIR="${TESSAROX_SHARED_DATA}"
    TESSAROX_TEST_DATA_DIR="${PROJECT_SOURCE_DIR}/tests/data"
    TESSAROX_BINARY_DIR="${PROJECT_BINARY_DIR}"
    TESSAROX_MAP_SHIM="${TESSAROX_MAP_SHIM}")
  set_target_properties(test_${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR}/tests)
  set(platform "QT_QPA_PLATFORM=offscreen")
  if(ARG_XVFB)
    if(NOT XVFB_RUN)
      message(STATUS "Xvfb not found: test ${name} not added")
      return()
    endif()
    set(platform "QT_QPA_PLATFORM=xcb")
    set(runs)
    foreach(screen IN LISTS ARG_SCREEN)
      set(run ${name})
      if(runs)
        set(run ${name}_${screen})
      endif()
      list(APPEND runs ${run})
      add_test(NAME ${run}
               COMMAND ${XVFB_RUN} -s "-screen 0 ${screen}x24" $<TARGET_FILE:test_${name}>
               WORKING_DIRECTORY ${PROJECT_BINARY_DIR}/tests)
      set_tests_properties(${run} PROPERTIES ENVIRONMENT "TESSAROX_TEST_SCREEN=${screen}")
    endforeach()
  else()
    add_test(NAME ${name} COMMAND test_${name} WORKING_DIRECTORY ${PROJECT_BINARY_DIR}/tests)
    set(runs ${name})
  endif()
  if(NOT ARG_TIMEOUT)
    set(ARG_TIMEOUT 120)
  endif()
  tessarox_map_test_env(map_env)
  set(tsan_env "")
  if(TESSAROX_TSAN AND TARGET tsan_mutexes)
    set(tsan_env "LD_PRELOAD=$<TARGET_FILE:tsan_mutexes>")
    add_dependencies(test_${name} tsan_mutexes)
  endif()
  foreach(run IN LISTS runs)
    get_test_property(${run} ENVIRONMENT screen_env)
    if(NOT screen_env)
      set(screen_env)
    endif()
    set_tests_properties(${run} PROPERTIES TIMEOUT ${ARG_TIMEOUT}
      ENVIRONMENT "${platform};${map_env};${ARG_ENV};${tsan_env};${screen_env}")
    if(ARG_LABELS)
      set_tests_properties(${run} PROPERTIES LABELS "${ARG_LABELS}")
    endif()
  endforeach()
endfunction()

# tessarox_translations(TARGET ts-files...): builds .qm files with lrelease and embeds them
# in the target under the resource prefix :/translations.
function(tessarox_translations target)
  set(ts_files ${ARGN})
  qt5_add_translation(qm_files ${ts_files})
  set(qrc ${CMAKE_CURRENT_BINARY_DIR}/${target}_translations.qrc)
  set(body "<RCC><qresource prefix=\"/translations\">\n")
  foreach(qm IN LISTS qm_files)
    get_filename_component(qm_name ${qm} NAME)
    string(APPEND body "<file alias=\"${qm_name}\">${qm}</file>\n")
  endforeach()
  string(APPEND body "</qresource></RCC>\n")
  tessarox_write_if_changed(${qrc} "${body}")
  target_sources(${target} PRIVATE ${qrc} ${qm_files})
endfunction()

# tessarox_fuzz_target(NAME SOURCES ... INCLUDES ... [LIBS ...] [CORPUS dir]): a libFuzzer program
# compiled by clang++ with address and undefined-behaviour checks, whatever compiler builds the
# project; it links Qt Core and the system libraries named in LIBS (-l<name>). Built on request
# (`cmake --build build --target NAME`; the program lands in build/fuzz/NAME), or with the default
# build when TESSAROX_FUZZ is on, which also adds a short smoke run over the seed corpus to ctest.
option(TESSAROX_FUZZ "Build the libFuzzer targets by default and smoke-run them with ctest" OFF)
function(tessarox_fuzz_target name)
  cmake_parse_arguments(ARG "" "CORPUS" "SOURCES;INCLUDES;LIBS" ${ARGN})
  find_program(TESSAROX_CLANGXX NAMES clang++ clang++-14 clang++-15 clang++-16)
  if(NOT TESSAROX_CLANGXX)
    message(STATUS "clang++ not found: ${name} not available")
    return()
  endif()
  set(out ${PROJECT_BINARY_DIR}/fuzz/${name})
  # The shared checksums (plain C++, no Qt) are what most parsers verify frames with: always linked,
  # so a target's source list only names what it is about.
  list(APPEND ARG_SOURCES ${PROJECT_SOURCE_DIR}/decoder/checksums.cpp)
  list(REMOVE_DUPLICATES ARG_SOURCES)
  set(includes ${ARG_INCLUDES})
  list(TRANSFORM includes PREPEND "-I")
  set(libs ${ARG_LIBS})
  list(TRANSFORM libs PREPEND "-l")
  add_custom_command(
    OUTPUT ${out}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${PROJECT_BINARY_DIR}/fuzz
    COMMAND ${TESSAROX_CLANGXX} -std=c++17 -g -O1 -fPIC -fsanitize=fuzzer,address,undefined
            -fno-sanitize-recover=undefined ${includes}
            "-I$<JOIN:$<TARGET_PROPERTY:Qt5::Core,INTERFACE_INCLUDE_DIRECTORIES>,;-I>"
            ${ARG_SOURCES} $<TARGET_FILE:Qt5::Core> ${libs} -o ${out}
    DEPENDS ${ARG_SOURCES}
    COMMAND_EXPAND_LISTS
    COMMENT "Building ${name} with clang and libFuzzer"
    VERBATIM)
  if(TESSAROX_FUZZ)
    add_custom_target(${name} ALL DEPENDS ${out})
    if(ARG_CORPUS)
      # New inputs go to the first directory given, so the checked-in seeds stay untouched.
      set(scratch ${CMAKE_CURRENT_BINARY_DIR}/${name}_corpus)
      file(MAKE_DIRECTORY ${scratch})
      add_test(NAME ${name}_smoke COMMAND ${out} -runs=20000 -max_len=4096 ${scratch} ${ARG_CORPUS})
      tessarox_test_homes()
    endif()
  else()
    add_custom_target(${name} DEPENDS ${out})
  endif()
endfunction()
