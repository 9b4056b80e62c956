#pragma once
// Parsers of the receiver's ASCII observation and satellite logs, which fill the log satellite
// table: OBSVM, OBSVH, RANGE, RANGEH (signals and C/N0), SATVIS, SATVIS2, SATELLITE (elevation and
// azimuth) and SATSINFO (both).

#include <QByteArray>

struct DecoderContext;

void parseOBSVM(DecoderContext &ctx, const QByteArray &line);
void parseOBSVH(DecoderContext &ctx, const QByteArray &line);
void parseRANGE(DecoderContext &ctx, const QByteArray &line);
void parseRANGEH(DecoderContext &ctx, const QByteArray &line);
void parseSATVIS(DecoderContext &ctx, const QByteArray &line);
void parseSATVIS2(DecoderContext &ctx, const QByteArray &line);
void parseSATELLITE(DecoderContext &ctx, const QByteArray &line);
void parseSATSINFO(DecoderContext &ctx, const QByteArray &line);

// The decoder's signal code of a receiver signal type (system index 0..6), -1 when not kept.
int signalSlotCode(int system, int signalType, int flag);
// Plain search of the log table of an antenna: index of prn among the filled entries of the
// system's row, else the next free index, -1 when the row is full or the arguments are invalid.
int findLogSat(const DecoderContext &ctx, int antenna, int system, int prn);
