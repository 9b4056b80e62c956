#pragma once
// The main window's record of a receiver slot and the two kinds it is described by. The tools that
// read the records (RTCM monitor and tools, firmware dialog) include this header, not the main window.

#include <QString>

class Devicebase;
class MsgTransferStation;

// Receiver family, from the product name the receiver reports (lists of "config.ini").
enum eRecType {
    RecTypeNone = 0,   // no receiver recognised
    RecTypeVX8 = 1,    // first product line: [ZVK] VX8, VX5, Other
    RecTypeVX5 = 2,
    RecTypeZvkOther = 3,
    RecTypeLZ9 = 4,    // second product line: [KDW] LZ9, LZ7, Other
    RecTypeLZ7 = 5,
    RecTypeKdwOther = 6,
    RecTypeTiming = 7, // [Timing] Timing
    RecTypeUnknown = 8 // in no list; also replayed data
};

// Link kind of a slot's device; 0 before the slot's first connection.
enum eConnectType { SerialLink = 1, TcpLink = 2 };

// The main window's record of one receiver slot (value semantics).
struct RecInfo
{
    QString portName;                      // serial port of the last serial link of this slot
    int baudRate = 115200;                 // rate recognised for the serial link
    Devicebase *device = nullptr;          // child of the main window; replaced when the link kind changes
    MsgTransferStation *station = nullptr; // the slot's router: made once, deleted at shutdown
    int tcpPort = 0;                       // TCP port, stored when a TCP link is recognised
    QString name;                          // display name ("Receiver<n>" when none is given)
    int connectType = 0;                   // eConnectType
    bool isOpen = false;                   // from the start of a connection until the device thread ends
    int recType = 0;                       // eRecType
    QString productName;                   // as reported (or the armed default type text)
};
