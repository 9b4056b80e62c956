# NTRIP client and server of the correction tools, and the tools' plain log writer.
tessarox_library(TxNtrip
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/Tool/toollogfile.h ${CMAKE_CURRENT_LIST_DIR}/Tool/toollogfile.cpp
    ${CMAKE_CURRENT_LIST_DIR}/Tool/casterreply.h ${CMAKE_CURRENT_LIST_DIR}/Tool/casterreply.cpp
    ${CMAKE_CURRENT_LIST_DIR}/Tool/reconnectbudget.h ${CMAKE_CURRENT_LIST_DIR}/Tool/reconnectbudget.cpp
    ${CMAKE_CURRENT_LIST_DIR}/Tool/ntripclient.h ${CMAKE_CURRENT_LIST_DIR}/Tool/ntripclient.cpp
    ${CMAKE_CURRENT_LIST_DIR}/Tool/ntripserver.h ${CMAKE_CURRENT_LIST_DIR}/Tool/ntripserver.cpp
  LIBS Qt5::Core Qt5::Network TxCommon TxLog
  PUBLIC_INCLUDES ${CMAKE_CURRENT_LIST_DIR}/Tool)
