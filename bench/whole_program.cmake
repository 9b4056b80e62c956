# The whole main program under load (bench_whole_program): four receivers at 921,600 baud, recorded,
# with the windows named on its command line open; one line per figure.
if(TARGET TxLoadRig)
  tessarox_bench(whole_program SOURCES ${CMAKE_CURRENT_LIST_DIR}/whole_program.cpp LIBS TxLoadRig)
  # Its map pages load the map API stand-in, as in the tests.
  target_compile_definitions(bench_whole_program PRIVATE TESSAROX_MAP_SHIM="${TESSAROX_MAP_SHIM}")
endif()
