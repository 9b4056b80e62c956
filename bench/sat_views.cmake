# Satellite windows: CPU per second of live data, both windows maximised at 1920 x 1080 (bench_sat_views).
if(TARGET TxPositionViews)
  tessarox_bench(sat_views SOURCES ${CMAKE_CURRENT_LIST_DIR}/sat_views.cpp LIBS TxPositionViews Qt5::Widgets)
endif()
