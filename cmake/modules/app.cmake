# The main program: the status bar and the main window as static libraries (so tests can build them
# in-process) and the Tessarox executable.
set(_tx_root ${PROJECT_SOURCE_DIR})

tessarox_library(TxStatusBar
  SOURCES ${_tx_root}/shell/statusbarwidget.h ${_tx_root}/shell/statusbarwidget.cpp ${_tx_root}/shell/statusbarwidget.ui
          ${_tx_root}/resources/tessarox/tessarox.qrc
  LIBS Qt5::Widgets TxDevice TxWidgets
  PUBLIC_INCLUDES ${_tx_root} ${_tx_root}/shell)
# The form classes are public bases, so users of the headers need the generated ui_*.h too.
target_include_directories(TxStatusBar PUBLIC ${CMAKE_CURRENT_BINARY_DIR}/TxStatusBar_autogen/include)

# The main window needs the window kit, the decoder, the router, the port watcher and the output
# window with the colour chooser (TxConnect). Those two come from fragments read after this one:
# look for their sources instead of their targets. The screen lock and settings window (TxShell) come
# from a later fragment too; the password store they need (TxSecrets) stands for them.
if(TARGET TxWidgets AND TARGET TxDecoder AND TARGET TxLink AND TARGET TxOutput
   AND EXISTS ${_tx_root}/serialDivCheckThread.cpp AND EXISTS ${_tx_root}/shell/colorwidget.cpp
   AND TARGET TxMenu AND TARGET TxHosts AND TARGET TxSecrets AND TARGET TxPositionViews
   AND TARGET TxPlayback AND TARGET TxKmz)
  tessarox_library(TxMainWindow
    SOURCES ${_tx_root}/mainwindow.h ${_tx_root}/mainwindow.cpp ${_tx_root}/mainwindow.ui
    LIBS Qt5::Widgets TxStatusBar TxWidgets TxDecoder TxLink TxPortWatch TxConnect TxCommon TxLog
         TxMenu TxHosts TxShell TxPositionViews TxUpdateFwDialog TxPlayback TxKmz TxRtcmTools
    PUBLIC_INCLUDES ${_tx_root})
  target_include_directories(TxMainWindow PUBLIC ${CMAKE_CURRENT_BINARY_DIR}/TxMainWindow_autogen/include)
  tessarox_translations(TxMainWindow
    ${_tx_root}/resources/tessarox/language_English.ts ${_tx_root}/resources/tessarox/language_Chinese.ts)

  add_executable(Tessarox ${_tx_root}/main.cpp)
  target_link_libraries(Tessarox PRIVATE TxMainWindow TxLog tessarox_warnings)
endif()
