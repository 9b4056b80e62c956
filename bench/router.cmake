# Router dispatch of a receiver byte stream to nine consumers, in MB/s.
tessarox_bench(router SOURCES ${CMAKE_CURRENT_LIST_DIR}/router_bench.cpp LIBS TxLink)
