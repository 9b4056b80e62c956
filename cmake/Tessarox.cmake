# Build settings shared by every target of the project.

add_library(tessarox_warnings INTERFACE)
target_compile_options(tessarox_warnings INTERFACE -Wall -Wextra)
target_compile_definitions(tessarox_warnings INTERFACE
  QT_DEPRECATED_WARNINGS QT_NO_FOREACH)
if(TESSAROX_SANITIZE)
  target_compile_options(tessarox_warnings INTERFACE -fsanitize=address,undefined -fno-omit-frame-pointer)
  target_link_options(tessarox_warnings INTERFACE -fsanitize=address,undefined)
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

# tessarox_test(NAME SOURCES ... LIBS ... [TIMEOUT s] [LABELS ...] [ENV ...])
# One executable per test, run by ctest under its own name (so `ctest -R NAME` finds it).
# Widget tests run on the offscreen platform.
function(tessarox_test name)
  cmake_parse_arguments(ARG "" "TIMEOUT" "SOURCES;LIBS;LABELS;ENV" ${ARGN})
  add_executable(test_${name} ${ARG_SOURCES})
  target_link_libraries(test_${name} PRIVATE ${ARG_LIBS} Qt5::Test tessarox_warnings)
  target_compile_definitions(test_${name} PRIVATE
    TESSAROX_SOURCE_DIR="${PROJECT_SOURCE_DIR}"
    TESSAROX_SHARED_DATA_DIR="${PROJECT_SOURCE_DIR}/../shared/data"
    TESSAROX_TEST_DATA_DIR="${PROJECT_SOURCE_DIR}/tests/data"
    TESSAROX_BINARY_DIR="${PROJECT_BINARY_DIR}")
  set_target_properties(test_${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR}/tests)
  add_test(NAME ${name} COMMAND test_${name} WORKING_DIRECTORY ${PROJECT_BINARY_DIR}/tests)
  if(NOT ARG_TIMEOUT)
    set(ARG_TIMEOUT 120)
  endif()
  set_tests_properties(${name} PROPERTIES TIMEOUT ${ARG_TIMEOUT}
    ENVIRONMENT "QT_QPA_PLATFORM=offscreen;${ARG_ENV}")
  if(ARG_LABELS)
    set_tests_properties(${name} PROPERTIES LABELS "${ARG_LABELS}")
  endif()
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
  file(WRITE ${qrc} "${body}")
  target_sources(${target} PRIVATE ${qrc} ${qm_files})
endfunction()
