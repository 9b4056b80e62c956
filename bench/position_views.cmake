# Attitude, trajectory and interference windows: CPU per second of live data, maximised at
# 1920 x 1080 (bench_position_views).
if(TARGET TxPositionViews AND TARGET TxTestSupport)
  tessarox_bench(position_views SOURCES ${CMAKE_CURRENT_LIST_DIR}/position_views.cpp
                 LIBS TxPositionViews TxTestSupport Qt5::Widgets Qt5::Charts)
endif()
