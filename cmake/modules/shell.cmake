# The main program's shell pieces beside the main window: screen lock, platform settings window,
# language switch and layout reset.
set(_shell_libs Qt5::Widgets TxLog)
if(TARGET TxSecrets)
  list(APPEND _shell_libs TxSecrets)
endif()
if(TARGET TxWidgets)
  list(APPEND _shell_libs TxWidgets)
endif()

if(TARGET TxSecrets)
  tessarox_library(TxShell
    SOURCES
      ${PROJECT_SOURCE_DIR}/layoutreset.cpp
      ${PROJECT_SOURCE_DIR}/languageswitch.cpp
      ${PROJECT_SOURCE_DIR}/lockwidget.cpp
      ${PROJECT_SOURCE_DIR}/platformlockdialog.cpp
      ${PROJECT_SOURCE_DIR}/platformlockdialog.ui
      ${PROJECT_SOURCE_DIR}/platformsettingsview.cpp
      ${PROJECT_SOURCE_DIR}/platformsettingsview.ui
    LIBS ${_shell_libs}
    PUBLIC_INCLUDES ${PROJECT_SOURCE_DIR})
  target_compile_definitions(TxShell PRIVATE TESSAROX_VERSION="${PROJECT_VERSION}")
  if(TARGET TxWidgets)
    target_compile_definitions(TxShell PUBLIC TX_HAVE_CUSTOMWINDOW)
  endif()
endif()
