# The replay of recorded raw-data files: the epoch indexer and the playback window, with their
# pictures and translations.
if(TARGET TxWidgets AND TARGET TxCommon)
  set(_pb ${CMAKE_CURRENT_LIST_DIR})
  tessarox_library(TxPlayback
    SOURCES
      ${_pb}/decodefilethread.h ${_pb}/decodefilethread.cpp
      ${_pb}/playbackview.h ${_pb}/playbackview.cpp
      ${PROJECT_SOURCE_DIR}/resources/playback/playback.qrc
    LIBS Qt5::Widgets TxWidgets TxCommon TxLog
    PUBLIC_INCLUDES ${_pb})
  # The main window loads playback_en.qm or playback_zh.qm from :/translations.
  tessarox_translations(TxPlayback ${PROJECT_SOURCE_DIR}/resources/playback/playback_en.ts
                        ${PROJECT_SOURCE_DIR}/resources/playback/playback_zh.ts)
endif()
