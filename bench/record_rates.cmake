# Recording a receiver on loopback TCP at 1, 3 and 10 MB/s (bench_record_rates): bytes sent, bytes
# routed, bytes recorded and the gaps reported, one line per rate.
if(TARGET TxConnect AND TARGET TxTestSupport)
  tessarox_bench(record_rates SOURCES ${CMAKE_CURRENT_LIST_DIR}/record_rates.cpp LIBS TxConnect TxTestSupport)
endif()
