# Decoder parse throughput (mixed NMEA and ASCII-log stream, one core).
tessarox_bench(decoder SOURCES ${CMAKE_CURRENT_LIST_DIR}/decoder_bench.cpp LIBS TxDecoder)
