# RTCM 3 framing, statistics and file replay (no widgets), and the statistics table helpers.
tessarox_library(TxRtcm
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/rtcmframe.h
    ${CMAKE_CURRENT_LIST_DIR}/rtcmmsgstat.h ${CMAKE_CURRENT_LIST_DIR}/rtcmmsgstat.cpp
    ${CMAKE_CURRENT_LIST_DIR}/rtcmdecode.h ${CMAKE_CURRENT_LIST_DIR}/rtcmdecode.cpp
  LIBS Qt5::Core TxCommon
  PUBLIC_INCLUDES ${CMAKE_CURRENT_LIST_DIR})

tessarox_library(TxRtcmTable
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/rtcmstattable.h ${CMAKE_CURRENT_LIST_DIR}/rtcmstattable.cpp
  LIBS Qt5::Widgets TxRtcm
  PUBLIC_INCLUDES ${CMAKE_CURRENT_LIST_DIR})
