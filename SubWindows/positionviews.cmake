# The views fed by the decoders' position records (sky plot, signal chart, attitude, trajectory, map
# with its position overlay), the interference window fed by the main receiver's router, the rules
# they share and their wiring, with their pictures, pages and translations. (TxLink, the router, is
# read from a later fragment.)
if(TARGET TxWidgets AND TARGET TxDecoder)
  set(_pv ${CMAKE_CURRENT_LIST_DIR})
  tessarox_library(TxPositionViews
    SOURCES
      ${_pv}/satsnapshotstore.h ${_pv}/satsnapshotstore.cpp
      ${_pv}/skyplot.h ${_pv}/skyplot.cpp
      ${_pv}/trackchart.h ${_pv}/trackchart.cpp
      ${_pv}/satviewresources.h ${_pv}/satviewresources.cpp
      ${_pv}/satviewpaint.h ${_pv}/satviewpaint.cpp
      ${_pv}/satdistview.h ${_pv}/satdistview.cpp
      ${_pv}/sattrackview.h ${_pv}/sattrackview.cpp
      ${_pv}/rendercycle.h ${_pv}/rendercycle.cpp
      ${_pv}/positiontexts.h ${_pv}/positiontexts.cpp
      ${_pv}/attitudedial.h ${_pv}/attitudedial.cpp
      ${_pv}/attitudeview.h ${_pv}/attitudeview.cpp
      ${_pv}/trajectoryplot.h ${_pv}/trajectoryplot.cpp
      ${_pv}/rectrajview.h ${_pv}/rectrajview.cpp
      ${_pv}/freqjamstatus.h ${_pv}/freqjamstatus.cpp
      ${_pv}/linechart.h ${_pv}/linechart.cpp
      ${_pv}/freqjamview.h ${_pv}/freqjamview.cpp
      ${_pv}/mappagecalls.h ${_pv}/mappagecalls.cpp
      ${_pv}/mapapi.h ${_pv}/mapapi.cpp
      ${_pv}/mapbridge.h ${_pv}/mapbridge.cpp
      ${_pv}/maptrackview.h ${_pv}/maptrackview.cpp
      ${_pv}/locateview.h ${_pv}/locateview.cpp
      ${_pv}/webenginesetup.h ${_pv}/webenginesetup.cpp
      ${_pv}/positionviews.h ${_pv}/positionviews.cpp
      ${PROJECT_SOURCE_DIR}/resources/views/views.qrc
      ${PROJECT_SOURCE_DIR}/resources/map/map.qrc
    LIBS Qt5::Widgets Qt5::Charts Qt5::Quick Qt5::WebEngineWidgets Qt5::WebChannel TxWidgets TxDecoder TxLink TxLog
    PUBLIC_INCLUDES ${_pv})
  # The main window loads views_en.qm or views_zh.qm from :/translations.
  tessarox_translations(TxPositionViews ${PROJECT_SOURCE_DIR}/resources/views/views_en.ts
                        ${PROJECT_SOURCE_DIR}/resources/views/views_zh.ts)
endif()
