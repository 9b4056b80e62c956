# Correction latency through the cloud kit, the adapter and receiver 0's router: from the test
# service's write to the last byte at the simulated receiver (bench_cloudkit_latency).
if(TARGET TxTestSupport)
  tessarox_bench(cloudkit_latency SOURCES ${CMAKE_CURRENT_LIST_DIR}/cloudkit_latency.cpp
    LIBS TxCloudAdapter TxTestSupport Qt5::Network)
endif()
