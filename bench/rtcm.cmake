# RTCM 3 framing and statistics throughput (bench_rtcm).
tessarox_bench(rtcm SOURCES ${CMAKE_CURRENT_LIST_DIR}/rtcm.cpp LIBS TxRtcm)
