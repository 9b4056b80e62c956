# Raw-data output consumer and recorder.
tessarox_library(TxOutput
  SOURCES batchwake.cpp batchwake.h outputthread.cpp outputthread.h outputsavethread.cpp outputsavethread.h
  LIBS Qt5::Core TxCommon TxLog)
