# Connecting receivers: the receiver-slot rules, the connection dialog, the line-colour chooser and the raw-data output window
# with its command line, in one static library with their pictures and translations.
set(_tx_root ${PROJECT_SOURCE_DIR})
# The port watcher comes from a fragment read after this one: look for its source instead.
if(TARGET TxWidgets AND TARGET TxOutput AND EXISTS ${_tx_root}/serialDivCheckThread.cpp)
  tessarox_library(TxConnect
    SOURCES
      ${_tx_root}/shell/connectrecdlg.h ${_tx_root}/shell/connectrecdlg.cpp ${_tx_root}/shell/connectrecdlg.ui
      ${_tx_root}/shell/colorwidget.h ${_tx_root}/shell/colorwidget.cpp ${_tx_root}/shell/colorwidget.ui
      ${_tx_root}/SubWindows/outputview.h ${_tx_root}/SubWindows/outputview.cpp ${_tx_root}/SubWindows/outputview.ui
      ${_tx_root}/shell/receiverslotrules.h ${_tx_root}/shell/receiverslotrules.cpp
      ${_tx_root}/resources/connect/connect.qrc
    LIBS Qt5::Widgets TxWidgets TxPortWatch TxOutput TxLink TxCommon TxLog
    PUBLIC_INCLUDES ${_tx_root} ${_tx_root}/shell ${_tx_root}/SubWindows)
  # The form classes are public bases, so users of the headers need the generated ui_*.h too.
  target_include_directories(TxConnect PUBLIC ${CMAKE_CURRENT_BINARY_DIR}/TxConnect_autogen/include)
  # The custom-widget header of the output window's form lives beside it.
  set_target_properties(TxConnect PROPERTIES AUTOUIC_SEARCH_PATHS "${_tx_root}/shell;${_tx_root}/SubWindows")
  tessarox_translations(TxConnect ${_tx_root}/resources/connect/connect_en.ts ${_tx_root}/resources/connect/connect_zh.ts)
endif()
