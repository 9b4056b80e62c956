# XMODEM-1K transfer of 1 MiB through the update worker, router, SerialDevice and a pty to the
# simulated receiver pacing its replies like a serial line, at 115200 and 921600 baud.
tessarox_bench(xmodem SOURCES ${CMAKE_CURRENT_LIST_DIR}/xmodem_bench.cpp LIBS TxUpdateFw TxTestSupport)
