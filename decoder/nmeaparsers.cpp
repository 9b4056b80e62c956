/*
 * Decodes NMEA sentences into the context's records and satellite tables. Each parser verifies the
 * checksum, splits the line and tests the field count before it touches a record; where a
 * sentence's time is used, it must be readable too and is written ahead of the values. Sentences
 * are read from left to right, so what was stored before an unreadable field remains. GSV goes
 * through findSatSlot, which keeps each system's satellites in ascending order and hands back the
 * place the caller must fill.
 */
#include "nmeaparsers.h"

#include "decodercontext.h"
#include "linefields.h"

namespace {

// One knot is 1852 metres per hour, and 1852 / 3600 gives this factor.
constexpr double kKnotsToMetresPerSecond = 0.5144444444444445;

// Antenna 1 for the secondary-antenna sentences (address ending in "GGAH", "GSTH", ...).
int antennaOf(const Field &address, const char *secondarySuffix)
{
    return address.endsWith(secondarySuffix) ? 1 : 0;
}

// Latitude or longitude from a value field and its hemisphere field. An empty hemisphere is no
// position: the caller stops there.
bool readCoordinate(const Field &value, const Field &hemisphere, const char *positive, double *degrees)
{
    bool ok = false;
    const double v = value.toDouble(&ok);
    if (!ok || hemisphere.isEmpty())
        return false;
    // The value itself carries no sign; the hemisphere supplies it. 4807.038 is 48 degrees and
    // 7.038 minutes, so 48.1173 with N and -48.1173 with S. Any non-empty letter other than the
    // positive one gives the negative sign.
    const double d = nmeaDegrees(v);
    *degrees = hemisphere.equals(positive) ? d : -d;
    return true;
}

bool readNmeaTime(const Field &field, TimeOfDay *time)
{
    bool ok = false;
    const double t = field.toDouble(&ok);
    // An empty time field fails the conversion, so callers drop a sentence that has no time yet
    // before writing anything.
    return ok && timeFromNmea(t, time);
}

// Maps a GSV address to its system, with the number ranges that belong to SBAS or QZSS instead. A
// range of 0 to -1 matches no satellite.
struct TalkerSystem
{
    const char *prefix;
    int system;
    int sbasFirst, sbasLast;
    int qzssFirst, qzssLast;
};

constexpr TalkerSystem kGsvTalkers[] = {
    {"$BDGSV", SysBDS, 65, 75, 0, -1},
    {"$GBGSV", SysBDS, 65, 75, 0, -1},
    {"$GPGSV", SysGPS, 33, 64, 193, 199},
    {"$GLGSV", SysGLONASS, 33, 64, 0, -1},
    {"$GAGSV", SysGalileo, 37, 64, 0, -1},
    {"$GQGSV", SysQZSS, 55, 63, 0, -1},
    {"$GIGSV", SysNavIC, 33, 64, 0, -1},
};

const TalkerSystem *gsvTalker(const Field &address)
{
    // The size test keeps the six-byte comparison inside the field. Because only six bytes are
    // compared, the secondary-antenna form ending in GSVH finds the same entry.
    if (address.size < 6)
        return nullptr;
    for (const TalkerSystem &talker : kGsvTalkers) {
        if (std::memcmp(address.data, talker.prefix, 6) == 0)
            return &talker;
    }
    return nullptr;
}

} // namespace

void parseGGA(DecoderContext &ctx, const QByteArray &line)
{
    if (!verifyNmeaChecksum(line))
        return;
    LineFields f;
    f.splitNmea(line);
    // The count includes the address and the checksum; the second value admits one additional
    // field.
    if (f.count() != 16 && f.count() != 17)
        return;
    TimeOfDay time;
    if (!readNmeaTime(f[1], &time))
        return;
    // The sink is served before the position is read, so it also receives sentences that have a
    // time but no position, from either antenna.
    if (ctx.ggaSink)
        ctx.ggaSink(line + "\r\n");
    const int antenna = antennaOf(f[0], "GGAH");
    PosResultInfo &rec = ctx.records[antenna];
    writeTimeOfDay(ctx, antenna, time);
    ctx.newData = true;

    double lat = 0, lon = 0;
    // A sentence without a position still advances the time and sets newData, but leaves the
    // stored position as it was.
    if (!readCoordinate(f[2], f[3], "N", &lat))
        return;
    rec.lat = lat;
    if (!readCoordinate(f[4], f[5], "E", &lon))
        return;
    rec.lon = lon;
    rec.ggaQuality = f[6].isEmpty() ? 0 : static_cast<int32_t>(f[6].toUInt());
    rec.satsInUse = static_cast<int32_t>(f[7].toUInt());
    bool ok = false;
    const double altitude = f[9].toDouble(&ok);
    if (!ok)
        return;
    const double separation = f[11].toDouble(&ok);
    // Altitude is above the geoid, and adding the separation gives the height above the ellipsoid:
    // 545.4 + 46.9 = 592.3. With an empty separation the altitude is stored as it is; text that is
    // no number leaves the height unchanged.
    if (ok)
        rec.height = altitude + separation;
    else if (f[11].isEmpty())
        rec.height = altitude;
}

void parseGST(DecoderContext &ctx, const QByteArray &line)
{
    if (!verifyNmeaChecksum(line))
        return;
    LineFields f;
    f.splitNmea(line);
    if (f.count() != 10)
        return;
    TimeOfDay time;
    if (!readNmeaTime(f[1], &time))
        return;
    const int antenna = antennaOf(f[0], "GSTH");
    PosResultInfo &rec = ctx.records[antenna];
    writeTimeOfDay(ctx, antenna, time);
    ctx.newData = true;
    // Fields 2 to 5 of the sentence are not used; the three sigmas follow them in the order
    // latitude, longitude, height.
    rec.latSigma = f[6].toDouble();
    rec.lonSigma = f[7].toDouble();
    rec.heightSigma = f[8].toDouble();
}

void parseRMC(DecoderContext &ctx, const QByteArray &line)
{
    if (!verifyNmeaChecksum(line))
        return;
    LineFields f;
    f.splitNmea(line);
    if (f.count() != 14 && f.count() != 15)
        return;
    TimeOfDay time;
    if (!readNmeaTime(f[1], &time))
        return;
    const int antenna = antennaOf(f[0], "RMCH");
    PosResultInfo &rec = ctx.records[antenna];
    writeTimeOfDay(ctx, antenna, time);
    ctx.newData = true;
    // Set ahead of the coordinates, so a sentence marked invalid updates the flag even when its
    // position fields are empty.
    rec.rmcValid = f[2].equals("A") ? 1 : 0;

    double lat = 0, lon = 0;
    if (!readCoordinate(f[3], f[4], "N", &lat))
        return;
    rec.lat = lat;
    if (!readCoordinate(f[5], f[6], "E", &lon))
        return;
    rec.lon = lon;
    bool ok = false;
    const double knots = f[7].toDouble(&ok);
    if (!ok)
        return;
    rec.horSpeed = knots * kKnotsToMetresPerSecond;
}

void parseHDT(DecoderContext &ctx, const QByteArray &line)
{
    if (!verifyNmeaChecksum(line))
        return;
    LineFields f;
    f.splitNmea(line);
    // Four fields are the address, the heading, the T mark and the checksum. The sentence has no
    // time, so the heading joins whatever epoch antenna 0 is in.
    if (f.count() != 4 || !(f[2].equals("T") || f[2].equals("t")))
        return;
    ctx.newData = true;
    ctx.records[0].heading = f[1].toDouble();
}

void parseGSA(DecoderContext &ctx, const QByteArray &line)
{
    if (!verifyNmeaChecksum(line))
        return;
    LineFields f;
    f.splitNmea(line);
    if (f.count() <= 17)
        return;
    PosResultInfo &rec = ctx.records[0];
    // A count of -1 or a closed block starts from zero; within an open block the sentences add up,
    // so two with 8 and 5 satellites give 13. This function only opens the block, and closing it
    // is left to the code that sees the other lines.
    if (rec.satsUsed == -1 || !ctx.gsaBlockOpen)
        rec.satsUsed = 0;
    ctx.gsaBlockOpen = true;
    int used = 0;
    // Fields 3 to 14 are the twelve satellite places, filled from the left, so counting stops at
    // the first empty one.
    for (int i = 3; i <= 14 && !f[i].isEmpty(); ++i)
        ++used;
    rec.satsUsed += used;
}

void parseGYOACC(DecoderContext &ctx, const QByteArray &line)
{
    if (!verifyNmeaChecksum(line))
        return;
    LineFields f;
    f.splitNmea(line);
    if (f.count() != 16)
        return;
    TimeOfDay time;
    // The time stands in field 2 here, not in field 1 as in the standard sentences above.
    if (!readNmeaTime(f[2], &time))
        return;
    PosResultInfo &rec = ctx.records[0];
    writeTimeOfDay(ctx, 0, time);
    ctx.newData = true;
    // Each value must be readable, or the rest of the sentence is left alone.
    const struct {
        int field;
        double PosResultInfo::*member;
    } values[] = {
        {7, &PosResultInfo::accX}, {8, &PosResultInfo::accY}, {9, &PosResultInfo::accZ},
        {3, &PosResultInfo::gyroX}, {4, &PosResultInfo::gyroY}, {5, &PosResultInfo::gyroZ},
    };
    // Accelerations are read before the angular rates although they come later in the sentence, so
    // a bad rate field does not cost the accelerations.
    for (const auto &value : values) {
        bool ok = false;
        const double v = f[value.field].toDouble(&ok);
        if (!ok)
            return;
        rec.*(value.member) = v;
    }
}

void parseGSV(DecoderContext &ctx, const QByteArray &line)
{
    if (!verifyNmeaChecksum(line))
        return;
    LineFields f;
    f.splitNmea(line);
    int n = f.count();
    // Four leading fields, four per satellite and the checksum make 9, 13, 17 or 21 fields for one
    // to four satellites; a signal number adds one. A sentence without satellites is dropped here.
    switch (n) {
    case 9: case 10: case 13: case 14: case 17: case 18: case 21: case 22:
        break;
    default:
        return;
    }
    const TalkerSystem *talker = gsvTalker(f[0]);
    if (!talker)
        return;
    SatInfoTable &table = ctx.records[f[0].endsWith("GSVH") ? 1 : 0].gsvSats;

    int signalId = 0;
    // With 22 fields the signal number is in f[20], written in hexadecimal. Lowering n to 21 gives
    // the loop below one form to deal with.
    if (n % 4 == 2) {
        signalId = static_cast<int>(f[n - 2].toUInt(nullptr, 16));
        --n;
    }
    const int32_t now = ctx.now();
    // The bound leaves out the checksum: with n = 21 the last pass is k = 3, which reads fields 16
    // to 19.
    for (int k = 0; 5 + 4 * k + 3 < n; ++k) {
        const int prn = static_cast<int>(f[4 + 4 * k].toUInt());
        int system = talker->system;
        // Under $GPGSV, number 40 is filed as SBAS and 195 as QZSS; the number itself is not
        // changed.
        if (prn >= talker->sbasFirst && prn <= talker->sbasLast)
            system = SysSBAS;
        else if (prn >= talker->qzssFirst && prn <= talker->qzssLast)
            system = SysQZSS;

        // -1 in both marks a satellite whose elevation field is empty.
        double elevation = -1, azimuth = -1;
        if (!f[5 + 4 * k].isEmpty()) {
            elevation = f[5 + 4 * k].toDouble();
            azimuth = f[6 + 4 * k].toDouble();
        }
        const double cn0 = f[7 + 4 * k].toDouble();
        // GPS signal 6 shares the slot of signal 5, so the later of the two in the stream
        // overwrites the other.
        const int code = (system == SysGPS && signalId == 6) ? 5 : signalId;

        const SatSlot slot = findSatSlot(table, system, prn, code);
        if (slot.satIndex < 0 || slot.signalSlot < 0)
            continue;
        SatInfo &sat = table.sat[system][slot.satIndex];
        sat.prn = prn;
        sat.elevation = elevation;
        sat.azimuth = azimuth;
        sat.updateTime = now;
        SCN0Info &signal = sat.m_aSCN0Info[slot.signalSlot];
        signal.m_nSignal = code;
        signal.cn0 = cn0;
        signal.valid = false;
        signal.updateTime = now;
        // A slot equal to signalCount is a new one, and it counts only once its contents are
        // written.
        if (slot.signalSlot == sat.signalCount)
            ++sat.signalCount;
        table.updateTime[system] = now;
    }
}

SatSlot findSatSlot(SatInfoTable &table, int system, int prn, int signalCode)
{
    SatSlot slot;
    if (prn == 0 || system < 0 || system >= kSatSystemCount)
        return slot;
    int &count = table.count[system];
    if (count >= kMaxSatsPerSystem)
        return slot;
    SatInfo *row = table.sat[system];
    int i = 0;
    // Rows are ascending by PRN, so the scan stops either at the satellite or at the place where
    // it belongs.
    while (i < count && row[i].prn < prn)
        ++i;
    if (i == count) {
        // Appended: the caller writes the new entry.
        slot.satIndex = count++;
        slot.signalSlot = 0;
        return slot;
    }
    if (row[i].prn != prn) {
        // Rows move from the top down so that none is overwritten before it is copied. Inserting 9
        // into 3, 7, 12 moves 12 to index 3 and frees index 2. The capacity test above ensures
        // there is a row at index count.
        for (int k = count; k > i; --k)
            row[k] = row[k - 1];
        // The freed row still holds a copy of the neighbour that moved up; without the reset the
        // new satellite would inherit its signals.
        row[i] = SatInfo();
        row[i].prn = prn;
        ++count;
    }
    slot.satIndex = i;
    const SatInfo &sat = row[i];
    for (int j = 0; j < sat.signalCount; ++j) {
        if (sat.m_aSCN0Info[j].m_nSignal == signalCode) {
            slot.signalSlot = j;
            return slot;
        }
    }
    // The first unused slot equals signalCount, which is how the caller recognises a new signal.
    slot.signalSlot = sat.signalCount < kMaxSignalsPerSat ? sat.signalCount : -1;
    return slot;
}
