# Cloud kit frame cutter throughput on mixed NMEA and ASCII logs in 64-byte pieces (bench_cloudkit_cutter).
tessarox_bench(cloudkit_cutter SOURCES ${CMAKE_CURRENT_LIST_DIR}/cloudkit_cutter.cpp LIBS TxCloudKit Qt5::Core)
