#pragma once
// Parsers of the receiver's ASCII logs that carry a solution, a heading, the INS solution or raw
// inertial data: BESTNAV(H), BESTPOS, BESTVEL, HEADING, NRVHEADING, INSPVA and RAWIMUX.
// Each first checks the log's CRC-32, then its exact field count.

#include <QByteArray>
#include <QString>
#include <QStringList>

struct DecoderContext;

void parseBESTNAV(DecoderContext &ctx, const QByteArray &line);
void parseBESTPOS(DecoderContext &ctx, const QByteArray &line);
void parseBESTVEL(DecoderContext &ctx, const QByteArray &line);
void parseHEADING(DecoderContext &ctx, const QByteArray &line);
void parseNRVHEADING(DecoderContext &ctx, const QByteArray &line);
void parseINSPVA(DecoderContext &ctx, const QByteArray &line);
void parseRAWIMUX(DecoderContext &ctx, const QByteArray &line);

// The twenty position type names of the solution logs, in index order.
QStringList positionTypeNames();
// Index of a position type name (exact, case-sensitive), -1 when it is not in the list.
int positionTypeIndex(const char *name, int length);
inline int positionTypeIndex(const QString &name)
{
    const QByteArray latin = name.toLatin1();
    return positionTypeIndex(latin.constData(), latin.size());
}
