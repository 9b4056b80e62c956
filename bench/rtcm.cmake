# RTCM 3 framing, statistics and the stream filters' throughput (bench_rtcm).
if(TARGET TxRtcmTools AND TARGET TxAgnssEngine)
  tessarox_bench(rtcm SOURCES ${CMAKE_CURRENT_LIST_DIR}/rtcm.cpp LIBS TxRtcm TxRtcmTools TxAgnssEngine)
endif()
