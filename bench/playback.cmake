# Replay of recorded files: indexing speed of a 512 MiB record file and the slider's seek latency
# (bench_playback).
if(TARGET TxPlayback)
  tessarox_bench(playback SOURCES ${CMAKE_CURRENT_LIST_DIR}/playback.cpp LIBS TxPlayback Qt5::Widgets)
endif()
