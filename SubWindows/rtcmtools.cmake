# The RTCM monitor with its input and output tools: the correction stream from one source to the
# chosen receivers, serial ports or caster, shown, counted and recorded; with pictures and translations.
# (TxConnect, whose icons the monitor shows, and the cloud adapter TxCloudAdapter are read later.)
if(TARGET TxWidgets AND TARGET TxDecoder AND TARGET TxSecrets)
  set(_rt ${CMAKE_CURRENT_LIST_DIR})
  tessarox_library(TxRtcmTools
    SOURCES
      ${PROJECT_SOURCE_DIR}/recinfo.h
      ${_rt}/Tool/rtcmforward.h ${_rt}/Tool/rtcmforward.cpp
      ${_rt}/Tool/rtcmtoolwindow.h
      ${_rt}/Tool/toolrtcminput.h ${_rt}/Tool/toolrtcminput.cpp
      ${_rt}/Tool/toolrtcmoutput.h ${_rt}/Tool/toolrtcmoutput.cpp
      ${_rt}/rtcmmonitorview.h ${_rt}/rtcmmonitorview.cpp
      ${PROJECT_SOURCE_DIR}/resources/rtcmtools/rtcmtools.qrc
    LIBS Qt5::Widgets TxConnect TxWidgets TxDevice TxLink TxRtcm TxRtcmTable TxNtrip TxDecoder TxOutput TxSecrets
         TxCloudAdapter
         TxCommon TxLog
    PUBLIC_INCLUDES ${_rt} ${_rt}/Tool ${PROJECT_SOURCE_DIR})
  tessarox_translations(TxRtcmTools ${PROJECT_SOURCE_DIR}/resources/rtcmtools/rtcmtools_en.ts
                        ${PROJECT_SOURCE_DIR}/resources/rtcmtools/rtcmtools_zh.ts)
endif()
