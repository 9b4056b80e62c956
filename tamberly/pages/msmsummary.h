#pragma once
// Reads the header of an RTCM 3 multiple-signal message (MSM1 to MSM7) of the six constellations.
// Plain C++; never reads beyond the frame it is given.

#include <QByteArray>
#include <QString>

#include <optional>

struct MsmSummary
{
    int type = 0;
    int headerAndPayload = 0; // payload length + 3
    int stationId = 0;
    qint64 time = 0;          // seconds, by the constellation's rule (see msmTime)
    int antenna = 0;          // last bit of the header's reserved field: 0 master, 1 slave
    int sync = 0;             // multiple-message flag
    int nsat = 0;
    int nsig = 0;
    int ncell = 0;
};

// True for 1071-1077, 1081-1087, 1091-1097, 1101-1107, 1111-1117 and 1121-1127.
bool isMsmType(int type);

// The summary of one whole frame (preamble, two length bytes, payload, CRC), or nothing when the
// frame is not an MSM or is shorter than the header, masks and cells it declares.
std::optional<MsmSummary> parseMsmFrame(const QByteArray &frame);

// "RTCM <type> (<length>): staid= ... sync= ..." as the page shows it.
QString msmSummaryLine(const MsmSummary &summary);
