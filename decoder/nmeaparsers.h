#pragma once
// Parsers of the NMEA sentences the decoder reads: GGA, GST, RMC, GSV, GSA, HDT and the proprietary
// inertial sentence GYOACC. Each takes one line (with its CR LF) and writes into the context's records.

#include <QByteArray>

struct DecoderContext;
struct SatInfoTable;

void parseGGA(DecoderContext &ctx, const QByteArray &line);
void parseGST(DecoderContext &ctx, const QByteArray &line);
void parseRMC(DecoderContext &ctx, const QByteArray &line);
void parseGSV(DecoderContext &ctx, const QByteArray &line);
// Adds the sentence's satellites in use to satsUsed of antenna 0; the first GSA of a block (after a
// line of another kind than GSA or GSV) starts the count afresh, so it covers one epoch.
void parseGSA(DecoderContext &ctx, const QByteArray &line);
void parseHDT(DecoderContext &ctx, const QByteArray &line);
void parseGYOACC(DecoderContext &ctx, const QByteArray &line);

// Insertion search: finds (or inserts, in ascending PRN order) satellite prn of system in the table
// and the slot of signal code there. satIndex -1: no room or invalid arguments; signalSlot -1: all
// six signal slots hold other signals. The caller fills the signal and grows signalCount when the
// slot equals it.
struct SatSlot
{
    int satIndex = -1;
    int signalSlot = 0;
};
SatSlot findSatSlot(SatInfoTable &table, int system, int prn, int signalCode);
