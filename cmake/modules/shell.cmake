# The placement of opening windows (sub-windows in a view area, top-level windows on a screen), used by
# both programs.
if(TARGET TxWidgets)
  tessarox_library(TxWindowPlacement
    SOURCES ${PROJECT_SOURCE_DIR}/shell/windowplacement.cpp
    LIBS Qt5::Widgets TxWidgets
    PUBLIC_INCLUDES ${PROJECT_SOURCE_DIR}/shell)
endif()
# The main program's shell windows and functions beside the main window (shell/): screen lock, platform settings window,
# language switch with the program's start arguments, layout reset and the placement of opening sub-windows.
if(TARGET TxSecrets AND TARGET TxWindowPlacement)
  tessarox_library(TxShell
    SOURCES
      ${PROJECT_SOURCE_DIR}/shell/layoutreset.cpp
      ${PROJECT_SOURCE_DIR}/shell/languageswitch.cpp
      ${PROJECT_SOURCE_DIR}/shell/lockwidget.cpp
      ${PROJECT_SOURCE_DIR}/shell/platformlockdialog.cpp
      ${PROJECT_SOURCE_DIR}/shell/platformlockdialog.ui
      ${PROJECT_SOURCE_DIR}/shell/platformsettingsview.cpp
      ${PROJECT_SOURCE_DIR}/shell/platformsettingsview.ui
      ${PROJECT_SOURCE_DIR}/shell/startarguments.cpp
      ${PROJECT_SOURCE_DIR}/resources/shell/shell.qrc
    LIBS Qt5::Widgets TxLog TxSecrets TxWidgets TxWindowPlacement
    PUBLIC_INCLUDES ${PROJECT_SOURCE_DIR} ${PROJECT_SOURCE_DIR}/shell)
  target_compile_definitions(TxShell PRIVATE TESSAROX_VERSION="${PROJECT_VERSION}")
endif()
