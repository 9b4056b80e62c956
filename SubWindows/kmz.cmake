# The KMZ export: the window listing the files and the worker that runs the track-analysis tool for
# each of them in a thread of its own, with the window's translations.
if(TARGET TxWidgets)
  set(_kmz ${CMAKE_CURRENT_LIST_DIR}/KMZ)
  tessarox_library(TxKmz
    SOURCES
      ${_kmz}/kmzworker.h ${_kmz}/kmzworker.cpp
      ${_kmz}/kmzfilegeneration.h ${_kmz}/kmzfilegeneration.cpp
    LIBS Qt5::Widgets TxWidgets TxLog
    PUBLIC_INCLUDES ${_kmz})
  tessarox_translations(TxKmz ${PROJECT_SOURCE_DIR}/resources/kmz/kmz_en.ts ${PROJECT_SOURCE_DIR}/resources/kmz/kmz_zh.ts)
endif()
