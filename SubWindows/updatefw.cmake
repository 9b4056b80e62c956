# Firmware update: the update worker with its flows, the XMODEM-1K sender, the firmware file checks
# and the package slicing, with the worker's translations.
set(_fw ${CMAKE_CURRENT_LIST_DIR}/UpdateFw)
tessarox_library(TxUpdateFw
  SOURCES
    ${_fw}/updateclock.h ${_fw}/updateclock.cpp
    ${_fw}/xmodemsender.h ${_fw}/xmodemsender.cpp
    ${_fw}/xmodem1ksend.h ${_fw}/xmodem1ksend.cpp
    ${_fw}/firmwarecheck.h ${_fw}/firmwarecheck.cpp
    ${_fw}/firmwarepackage.h ${_fw}/firmwarepackage.cpp
    ${_fw}/downloadthread.h ${_fw}/downloadthread.cpp
    ${_fw}/genericflow.cpp ${_fw}/packageflow.cpp ${_fw}/loaderflow.cpp
    ${_fw}/updatehookup.h ${_fw}/updatehookup.cpp
    ${_fw}/updatefilecheck.h ${_fw}/updatefilecheck.cpp
  LIBS TxLink TxCommon TxLog Qt5::Core
  PUBLIC_INCLUDES ${_fw})
tessarox_translations(TxUpdateFw
  ${PROJECT_SOURCE_DIR}/resources/updatefw/updatefw_en.ts ${PROJECT_SOURCE_DIR}/resources/updatefw/updatefw_zh.ts)

# The update window: picks the package and the receivers, checks the files, runs one worker per
# receiver. It reads the main window's receiver records (mainwindow.h) and uses the program's
# indicator images (status bar and shell resources).
if(TARGET TxWidgets AND TARGET TxSecrets)
  tessarox_library(TxUpdateFwDialog
    SOURCES
      ${_fw}/updatefwdialog.h ${_fw}/updatefwdialog.cpp
      ${PROJECT_SOURCE_DIR}/resources/updatefw/updatefwdialog.qrc
    LIBS TxUpdateFw TxWidgets TxDevice TxLog TxStatusBar TxShell Qt5::Widgets
    PUBLIC_INCLUDES ${_fw})
  target_include_directories(TxUpdateFwDialog PRIVATE ${PROJECT_SOURCE_DIR})
  tessarox_translations(TxUpdateFwDialog
    ${PROJECT_SOURCE_DIR}/resources/updatefw/updatefwdialog_en.ts
    ${PROJECT_SOURCE_DIR}/resources/updatefw/updatefwdialog_zh.ts)
endif()
