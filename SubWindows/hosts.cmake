# The hosts of the two libraries: the configuration window with its collector and the message
# window with its collector.
if(TARGET Brisolet AND TARGET Tamberly AND TARGET TxWidgets)
  tessarox_library(TxHosts
    SOURCES
      ${CMAKE_CURRENT_LIST_DIR}/libraryfeedthread.h ${CMAKE_CURRENT_LIST_DIR}/libraryfeedthread.cpp
      ${CMAKE_CURRENT_LIST_DIR}/configurationthread.h ${CMAKE_CURRENT_LIST_DIR}/configurationthread.cpp
      ${CMAKE_CURRENT_LIST_DIR}/configurationview.h ${CMAKE_CURRENT_LIST_DIR}/configurationview.cpp
      ${CMAKE_CURRENT_LIST_DIR}/configurationview.ui
      ${CMAKE_CURRENT_LIST_DIR}/MessageView/messageviewthread.h ${CMAKE_CURRENT_LIST_DIR}/MessageView/messageviewthread.cpp
      ${CMAKE_CURRENT_LIST_DIR}/MessageView/messscrollarea.h ${CMAKE_CURRENT_LIST_DIR}/MessageView/messscrollarea.cpp
      ${CMAKE_CURRENT_LIST_DIR}/MessageView/messscrollarea.ui
      ${CMAKE_CURRENT_LIST_DIR}/MessageView/messageview.h ${CMAKE_CURRENT_LIST_DIR}/MessageView/messageview.cpp
    # TxLink is defined by a later fragment of this directory; the name is resolved at generation.
    LIBS Qt5::Widgets TxWidgets Brisolet Tamberly TxLink TxCommon TxLog
    PUBLIC_INCLUDES ${CMAKE_CURRENT_LIST_DIR} ${CMAKE_CURRENT_LIST_DIR}/MessageView)
endif()
