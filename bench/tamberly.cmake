# Message-view parsers: cutting a mixed stream and parsing table lines.
tessarox_bench(tamberly SOURCES ${CMAKE_CURRENT_LIST_DIR}/tamberly/bench_tamberly.cpp LIBS TamberlyParsers)
