# The receiver router with its baud-rate and receiver-type recognition.
# TxLink = the device links (TxDevice, Device/) + the router: what the main window, the correction
# tools, the firmware update and the tests link for the receiver data path.
tessarox_library(TxLink
  SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/msgtransferstation.cpp ${CMAKE_CURRENT_SOURCE_DIR}/msgtransferstation.h
  LIBS TxDevice TxCommon TxLog Qt5::Core Qt5::SerialPort Qt5::Network)
