/*
 * Decodes the receiver's observation and satellite logs into the logSats tables of the context's
 * records. The four observation logs run through parseObservations with a layout that describes
 * their fields, and their signals are filed by fileSignal under a code from signalSlotCode. The
 * visibility and SATELLITE logs carry only directions, so they look up a row with findLogSat and
 * write it with writeLogSat. SATSINFO has groups of varying number and walks the line with a
 * moving index. In each parser the antenna test precedes the first write to a record.
 */
#include "obsparsers.h"

#include "decodercontext.h"
#include "linefields.h"
#include "nmeaparsers.h"

#include <cmath>

namespace {

// Satellite system of the receiver's system numbers (tracking status word, SATSINFO groups).
struct StatusSystem
{
    int system;
    int prnFirst;
    int prnLast;   // prnFirst > prnLast: any PRN
};

// Indexed directly by the receiver's system number, so the order of the entries is fixed. Number 7
// has no entry, and callers must reject it before the lookup.
constexpr StatusSystem kStatusSystems[] = {
    {SysGPS, 1, 32},        // 0
    {SysGLONASS, 38, 61},   // 1
    {SysSBAS, 120, 158},    // 2
    {SysGalileo, 1, 36},    // 3
    {SysBDS, 1, 63},        // 4
    {SysQZSS, 183, 202},    // 5
    {SysNavIC, 1, 0},       // 6
};

bool prnAccepted(const StatusSystem &s, uint32_t prn)
{
    // The limits are cast to unsigned to match prn, which is harmless because the open range is
    // recognised by the first test.
    return s.prnFirst > s.prnLast || (prn >= static_cast<uint32_t>(s.prnFirst) && prn <= static_cast<uint32_t>(s.prnLast));
}

int systemFromName(const Field &name)
{
    static constexpr struct {
        const char *name;
        int system;
    } kNames[] = {
        {"GPS", SysGPS}, {"GLONASS", SysGLONASS}, {"GALILEO", SysGalileo}, {"BEIDOU", SysBDS},
        {"QZSS", SysQZSS}, {"SBAS", SysSBAS}, {"NAVIC", SysNavIC},
    };
    for (const auto &entry : kNames) {
        if (name.equals(entry.name))
            return entry.system;
    }
    // The comparison is exact and case-sensitive, and callers drop the whole log on -1.
    return -1;
}

bool openLog(const QByteArray &line, LineFields *f, int minimumFields)
{
    if (!verifyLogChecksum(line))
        return false;
    f->splitLog(line);
    // The minimum only has to reach the field that holds the record count. The callers with
    // records of fixed size then compare the exact total with that count.
    return f->count() >= minimumFields;
}

// Time from milliseconds of week (header 5) less the whole leap seconds (header 8).
bool timeFromMsOfWeek(const LineFields &f, TimeOfDay *time)
{
    bool msOk = false, leapOk = false;
    const uint32_t msOfWeek = f[5].toUInt(&msOk);
    const double leap = f[8].toDouble(&leapOk);
    if (!msOk || !leapOk)
        return false;
    // The subtraction is done in signed 64-bit numbers because it may go below zero: 5000 ms less
    // 18 leap seconds is -13000, which timeFromMilliseconds turns into 23:59:47 of the day before.
    const double leapMs = 1000.0 * std::trunc(std::fmod(leap, 86400.0));
    *time = timeFromMilliseconds(static_cast<int64_t>(msOfWeek) - static_cast<int64_t>(leapMs));
    return true;
}

// Time from seconds of week (header 6) less the whole leap seconds (header 9).
bool timeFromSecondsOfWeek(const LineFields &f, TimeOfDay *time)
{
    // Seconds are reduced to one day before the leap seconds come off: 345618.5 leaves 18.5 after
    // four whole days, and less 18 that is 00:00:00.500. A negative difference is wrapped by
    // timeFromSeconds.
    bool secondsOk = false, leapOk = false;
    const double seconds = f[6].toDouble(&secondsOk);
    const double leap = f[9].toDouble(&leapOk);
    if (!secondsOk || !leapOk)
        return false;
    *time = timeFromSeconds(std::fmod(seconds, 86400.0) - std::trunc(std::fmod(leap, 86400.0)));
    return true;
}

// Files one signal of a satellite into an antenna's log table.
void fileSignal(DecoderContext &ctx, int antenna, int system, int prn, int code, double cn0,
                const double *azimuth = nullptr, const double *elevation = nullptr)
{
    SatInfoTable &table = ctx.records[antenna].logSats;
    // The search may insert the satellite, so the row has to be filled once a slot is returned. No
    // slot means that the satellite number is 0, or that there is no room for the satellite or for
    // another signal.
    const SatSlot slot = findSatSlot(table, system, prn, code);
    if (slot.satIndex < 0 || slot.signalSlot < 0)
        return;
    table.updateTime[system] = ctx.now();
    SatInfo &sat = table.sat[system][slot.satIndex];
    sat.prn = prn;
    // Observation logs pass no direction, and the null pointers keep the azimuth and elevation
    // another log has stored.
    if (azimuth)
        sat.azimuth = *azimuth;
    if (elevation)
        sat.elevation = *elevation;
    SCN0Info &signal = sat.m_aSCN0Info[slot.signalSlot];
    signal.m_nSignal = code;
    signal.cn0 = cn0;
    signal.valid = false;
    signal.updateTime = 0;
    // Growing the count last makes the new slot visible to the next search for this satellite.
    if (slot.signalSlot == sat.signalCount)
        ++sat.signalCount;
}

// Writes elevation and azimuth of a satellite at index i of a log-table row (appending at count).
void writeLogSat(DecoderContext &ctx, int system, int index, int prn, double elevation, double azimuth, bool stamp)
{
    SatInfoTable &table = ctx.records[0].logSats;
    // SATELLITE passes false because it stamps its system once for the whole log.
    if (stamp)
        table.updateTime[system] = ctx.now();
    SatInfo &sat = table.sat[system][index];
    sat.prn = prn;
    sat.elevation = elevation;
    sat.azimuth = azimuth;
    // The index comes from findLogSat, which returns the current count for a satellite not yet in
    // the table. Writing there has to extend the row count, while rewriting a known satellite must
    // not.
    if (index == table.count[system])
        ++table.count[system];
}

// The observation logs share one form; they differ in antenna, field layout and C/N0 unit.
struct ObservationLayout
{
    int antenna;
    // The stride also selects the header's time form in parseObservations: 11 means milliseconds
    // of week, any other value seconds of week.
    int stride;        // fields per observation
    int prnField;      // of observation 0
    int cn0Field;
    int statusField;
    // When set, the field is an integer in hundredths, so 4550 is stored as 45.5.
    bool cn0Hundredths;
};

void parseObservations(DecoderContext &ctx, const QByteArray &line, const ObservationLayout &layout)
{
    LineFields f;
    if (!openLog(line, &f, 11))
        return;
    bool ok = false;
    const int64_t n = f[10].toUInt(&ok);
    // Ten header fields, the count and the checksum make the 12: two observations of 11 fields
    // need 34. The equality keeps the field indices in the loop inside the line, and the 64-bit n
    // keeps a huge count from wrapping round to a matching total.
    if (!ok || f.count() != layout.stride * n + 12)
        return;
    TimeOfDay time;
    if (layout.stride == 11 ? !timeFromMsOfWeek(f, &time) : !timeFromSecondsOfWeek(f, &time))
        return;
    // A line for the antenna that is not current is dropped before the time is written, so it
    // cannot start an epoch.
    if (ctx.currentAntenna != layout.antenna)
        return;
    writeTimeOfDay(ctx, layout.antenna, time);
    ctx.newData = true;

    for (int64_t k = 0; k < n; ++k) {
        const int base = static_cast<int>(k * layout.stride);
        const uint32_t prn = f[layout.prnField + base].toUInt();
        const double cn0 = layout.cn0Hundredths ? f[layout.cn0Field + base].toUInt() / 100.0
                                                : f[layout.cn0Field + base].toDouble();
        // The status word is hexadecimal: bits 16 to 18 hold the system, 21 to 25 the signal type
        // and bit 26 a flag. 01830000 gives system 3 and type 12, which is Galileo and signal code
        // 1.
        const uint32_t status = f[layout.statusField + base].toUInt(nullptr, 16);
        const uint32_t systemBits = (status >> 16) & 0x7;
        if (systemBits == 7)
            continue;
        const StatusSystem &system = kStatusSystems[systemBits];
        if (!prnAccepted(system, prn))
            continue;
        const int code = signalSlotCode(system.system, static_cast<int>((status >> 21) & 0x1F),
                                        static_cast<int>((status >> 26) & 0x1));
        // Signal types without a code are skipped and do not end the log.
        if (code < 0)
            continue;
        fileSignal(ctx, layout.antenna, system.system, static_cast<int>(prn), code, cn0);
    }
}

struct SatvisMapping
{
    uint32_t first, last;
    int system;
    int offset;
};

// SATVIS numbers the systems in one common range, and the offset brings them back to the numbers
// used in the tables: 75 becomes Galileo 1, 161 becomes BDS 1 and 33 becomes QZSS 193. The ranges
// must not overlap, since the search does not stop at its first hit.
constexpr SatvisMapping kSatvisPrns[] = {
    {1, 32, SysGPS, 0},       {38, 61, SysGLONASS, 0}, {75, 110, SysGalileo, -74},
    {161, 223, SysBDS, -160}, {33, 37, SysQZSS, 160},  {120, 141, SysSBAS, 0},
};

// PRN ranges of the SATELLITE log by system index.
bool satellitePrnAccepted(int system, uint32_t prn)
{
    // These ranges differ from those of kStatusSystems, for example for SBAS and QZSS, so the two
    // cannot be merged. A system without a case, such as NavIC, accepts any number.
    switch (system) {
    case SysBDS: return prn >= 1 && prn <= 64;
    case SysGPS: return prn >= 1 && prn <= 32;
    case SysGLONASS: return prn >= 38 && prn <= 61;
    case SysGalileo: return prn >= 1 && prn <= 36;
    case SysSBAS: return prn >= 120 && prn <= 187;
    case SysQZSS: return prn >= 193 && prn <= 202;
    default: return true;
    }
}

} // namespace

// Reduces the receiver's signal type to the code under which a signal is filed. The same type
// means different signals in different systems: 17 gives 11 for BDS, 5 for GPS, 2 for Galileo and
// 6 for QZSS. Types sharing a code share a slot, so the later one replaces the earlier. -1 tells
// the caller to skip the signal.
int signalSlotCode(int system, int signalType, int flag)
{
    switch (system) {
    case SysBDS:
        switch (signalType) {
        case 0: return 1;
        case 8: case 23: return 3;
        case 12: case 28: return 5;
        case 13: return 6;
        case 21: return 8;
        case 17: return 11;
        default: return -1;
        }
    case SysGPS:
        switch (signalType) {
        case 0: return 1;
        case 17: return 5;
        case 6: case 14: return 8;
        case 3: case 11: return 9;
        // The one case where the flag matters: 4 without it, 5 with it, and 5 is also the code of
        // type 17.
        case 9: return 4 + (flag ? 1 : 0);
        default: return -1;
        }
    case SysGLONASS:
        switch (signalType) {
        case 0: return 1;
        case 5: return 3;
        case 6: case 7: return 5;
        default: return -1;
        }
    case SysGalileo:
        switch (signalType) {
        case 12: return 1;
        case 17: return 2;
        case 18: case 22: return 5;
        case 1: case 2: return 7;
        default: return -1;
        }
    case SysQZSS:
        switch (signalType) {
        case 0: return 1;
        case 3: case 11: return 3;
        case 9: case 17: return 6;
        case 6: case 14: return 8;
        default: return -1;
        }
    case SysSBAS:
        // SBAS and NavIC have no rejected types; whatever is not listed falls to the second code.
        return (signalType == 0 || signalType == 1) ? 1 : 6;
    case SysNavIC:
        return (signalType == 6 || signalType == 14) ? 1 : 5;
    default:
        return -1;
    }
}

// Looks a satellite up without changing the table, unlike findSatSlot. The scan covers the whole
// row and does not rely on its order.
int findLogSat(const DecoderContext &ctx, int antenna, int system, int prn)
{
    if (antenna < 0 || antenna > 1 || system < 0 || system >= kSatSystemCount)
        return -1;
    const SatInfoTable &table = ctx.records[antenna].logSats;
    const int count = table.count[system];
    for (int i = 0; i < count && i < kMaxSatsPerSystem; ++i) {
        if (table.sat[system][i].prn == prn)
            return i;
    }
    // Not found: the result is the first unused index, which the caller fills through writeLogSat,
    // or -1 when the row is full.
    return count < kMaxSatsPerSystem ? count : -1;
}

void parseOBSVM(DecoderContext &ctx, const QByteArray &line)
{
    // Observation 0 has its PRN in field 12, C/N0 in 18 and the status word in 21; later ones
    // follow at steps of 11 fields.
    parseObservations(ctx, line, {0, 11, 12, 18, 21, true});
}

void parseOBSVH(DecoderContext &ctx, const QByteArray &line)
{
    // The same layout as OBSVM, filed under antenna 1.
    parseObservations(ctx, line, {1, 11, 12, 18, 21, true});
}

void parseRANGE(DecoderContext &ctx, const QByteArray &line)
{
    // One field fewer per observation than OBSVM, C/N0 as a plain decimal number, and a header
    // with week and seconds.
    parseObservations(ctx, line, {0, 10, 11, 18, 20, false});
}

void parseRANGEH(DecoderContext &ctx, const QByteArray &line)
{
    parseObservations(ctx, line, {1, 10, 11, 18, 20, false});
}

void parseSATVIS(DecoderContext &ctx, const QByteArray &line)
{
    LineFields f;
    if (!openLog(line, &f, 13))
        return;
    bool ok = false;
    const int64_t n = f[12].toUInt(&ok);
    // Thirteen fields up to and including the count, seven per satellite and the checksum: three
    // satellites need 35 fields.
    if (!ok || f.count() != 7 * n + 14)
        return;
    TimeOfDay time;
    if (!timeFromSecondsOfWeek(f, &time) || ctx.currentAntenna != 0)
        return;
    writeTimeOfDay(ctx, 0, time);
    ctx.newData = true;

    SatInfoTable &table = ctx.records[0].logSats;
    for (int64_t k = 0; k < n; ++k) {
        const int base = static_cast<int>(7 * k);
        const uint32_t received = f[13 + base].toUInt();
        const SatvisMapping *mapping = nullptr;
        for (const SatvisMapping &m : kSatvisPrns) {
            if (received >= m.first && received <= m.last)
                mapping = &m;
        }
        // Numbers in the gaps between the ranges, such as 62 to 74, belong to no system and are
        // skipped.
        if (!mapping)
            continue;
        const int system = mapping->system;
        if (table.count[system] >= kMaxSatsPerSystem)
            continue;
        const int prn = static_cast<int>(received) + mapping->offset;
        const int index = findLogSat(ctx, 0, system, prn);
        if (index < 0)
            continue;
        // Only the direction is replaced; signals filed for the satellite by other logs stay in
        // place.
        writeLogSat(ctx, system, index, prn, f[16 + base].toDouble(), f[17 + base].toDouble(), true);
    }
}

void parseSATVIS2(DecoderContext &ctx, const QByteArray &line)
{
    LineFields f;
    if (!openLog(line, &f, 14))
        return;
    bool ok = false;
    const int64_t n = f[13].toUInt(&ok);
    if (!ok || f.count() != 6 * n + 15)
        return;
    // The system is named once for the whole log, so the numbers need no mapping as in SATVIS.
    const int system = systemFromName(f[10]);
    if (system < 0 || ctx.currentAntenna != 0)
        return;
    // No time of day is written for this log; its satellites join the current epoch.
    ctx.newData = true;

    const SatInfoTable &table = ctx.records[0].logSats;
    for (int64_t k = 0; k < n; ++k) {
        const int base = static_cast<int>(6 * k);
        if (table.count[system] >= kMaxSatsPerSystem)
            continue;
        const int prn = static_cast<int>(f[14 + base].toUInt());
        const int index = findLogSat(ctx, 0, system, prn);
        if (index < 0)
            continue;
        writeLogSat(ctx, system, index, prn, f[16 + base].toDouble(), f[17 + base].toDouble(), true);
    }
}

void parseSATELLITE(DecoderContext &ctx, const QByteArray &line)
{
    LineFields f;
    if (!openLog(line, &f, 14))
        return;
    bool ok = false;
    const int64_t n = f[13].toUInt(&ok);
    if (!ok || f.count() != 6 * n + 15)
        return;
    const int system = systemFromName(f[10]);
    if (system < 0)
        return;
    TimeOfDay time;
    if (!timeFromMsOfWeek(f, &time) || ctx.currentAntenna != 0)
        return;
    writeTimeOfDay(ctx, 0, time);
    ctx.newData = true;
    // Stamped once before the loop, so a log listing no satellites still refreshes the time of its
    // system.
    ctx.records[0].logSats.updateTime[system] = ctx.now();

    for (int64_t k = 0; k < n; ++k) {
        const int base = static_cast<int>(6 * k);
        const uint32_t prn = f[14 + base].toUInt();
        if (!satellitePrnAccepted(system, prn))
            continue;
        const int index = findLogSat(ctx, 0, system, static_cast<int>(prn));
        if (index < 0)
            continue;
        writeLogSat(ctx, system, index, static_cast<int>(prn), f[16 + base].toDouble(), f[17 + base].toDouble(), false);
    }
}

void parseSATSINFO(DecoderContext &ctx, const QByteArray &line)
{
    LineFields f;
    if (!openLog(line, &f, 17))
        return;
    bool ok = false;
    const int64_t n = f[10].toUInt(&ok);
    if (!ok)
        return;
    TimeOfDay time;
    if (!timeFromMsOfWeek(f, &time) || ctx.currentAntenna != 0)
        return;
    writeTimeOfDay(ctx, 0, time);
    ctx.newData = true;

    // The counts are not checked against the line: whatever would lie beyond its data fields ends
    // the reading there.
    int64_t m = 16;
    // A satellite takes number, azimuth and elevation, then groups of four fields. The group count
    // stands in the fourth field of the first group, at m + 6, and must be read before the groups
    // are walked.
    for (int64_t k = 0; k < n; ++k) {
        if (!f.hasDataField(m + 6))
            return;
        const uint32_t prn = f[static_cast<int>(m)].toUInt();
        const double azimuth = f[static_cast<int>(m + 1)].toDouble();
        const double elevation = f[static_cast<int>(m + 2)].toDouble();
        const int64_t groups = f[static_cast<int>(m + 6)].toUInt();
        for (int64_t g = 0; g < groups; ++g) {
            const int64_t base = m + 3 + 4 * g;
            // Signals filed before the line ran out are kept.
            if (!f.hasDataField(base + 2))
                return;
            const uint32_t systemNumber = f[static_cast<int>(base)].toUInt();
            const double cn0 = f[static_cast<int>(base + 1)].toInt();
            const int signalType = f[static_cast<int>(base + 2)].toInt();
            // This log accepts numbers 0 to 5, so the NavIC entry of the table is not used here.
            if (systemNumber > 5)
                continue;
            const StatusSystem &system = kStatusSystems[systemNumber];
            if (!prnAccepted(system, prn))
                continue;
            // There is no flag in this log, so GPS type 9 is filed under code 4.
            const int code = signalSlotCode(system.system, signalType, 0);
            if (code < 0)
                continue;
            // The direction goes in together with a signal, so a satellite without an accepted
            // group gets no row.
            fileSignal(ctx, 0, system.system, static_cast<int>(prn), code, cn0, &azimuth, &elevation);
        }
        // With two groups the satellite at 16 has them at 19 and 23, and the next satellite starts
        // at 27. The 64-bit index lets a huge group count run past the end, where hasDataField
        // stops the reading, without wrapping.
        m += 4 * groups + 3;
    }
}
