# Serial-port watchers (present and free ports), used by the main program and the AGNSS program.
tessarox_library(TxPortWatch
  SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/serialDivCheckThread.h ${CMAKE_CURRENT_SOURCE_DIR}/serialDivCheckThread.cpp
  LIBS TxCommon TxLog Qt5::SerialPort
  PUBLIC_INCLUDES ${CMAKE_CURRENT_SOURCE_DIR})
