# The main program's shell windows and functions beside the main window: screen lock, platform settings window,
# language switch with the program's start arguments, and layout reset.
if(TARGET TxSecrets AND TARGET TxWidgets)
  tessarox_library(TxShell
    SOURCES
      ${PROJECT_SOURCE_DIR}/layoutreset.cpp
      ${PROJECT_SOURCE_DIR}/languageswitch.cpp
      ${PROJECT_SOURCE_DIR}/lockwidget.cpp
      ${PROJECT_SOURCE_DIR}/platformlockdialog.cpp
      ${PROJECT_SOURCE_DIR}/platformlockdialog.ui
      ${PROJECT_SOURCE_DIR}/platformsettingsview.cpp
      ${PROJECT_SOURCE_DIR}/platformsettingsview.ui
      ${PROJECT_SOURCE_DIR}/startarguments.cpp
      ${PROJECT_SOURCE_DIR}/resources/shell/shell.qrc
    LIBS Qt5::Widgets TxLog TxSecrets TxWidgets
    PUBLIC_INCLUDES ${PROJECT_SOURCE_DIR})
  target_compile_definitions(TxShell PRIVATE TESSAROX_VERSION="${PROJECT_VERSION}")
endif()
