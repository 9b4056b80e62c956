# The output window's rendering per batch of receiver bytes, up to a consumer channel's bound.
if(TARGET TxTestSupport)
  tessarox_bench(output_render SOURCES ${CMAKE_CURRENT_LIST_DIR}/output_render.cpp LIBS TxOutput TxTestSupport)
endif()
