/*
 * Turns one decoded position record into a JSON object. recordToJson appends the fields in a fixed
 * order, and the helpers above it format the values: number and integer turn the marker for an
 * unset value into null, and satellites nests systems, satellites and signals. The text is put
 * together by hand without escaping, so names added to the tables must not contain quotes or
 * backslashes.
 */
#include "jsonrecord.h"

#include <QStringList>
#include <cstdio>

namespace {

// Indexed by the system number of SatInfoTable, so the order must match that table.
const char *const kSystemNames[kSatSystemCount] = {"BDS", "GPS", "GLONASS", "Galileo", "QZSS", "SBAS", "NavIC"};
// Has 20 entries; the range check in recordToJson repeats that number and must change with it.
const char *const kPositionTypes[] = {
    "NONE", "FIXEDPOS", "FIXEDHEIGHT", "DOPPLER_VELOCITY", "SINGLE", "PSRDIFF", "SBAS",
    "L1_FLOAT", "IONOFREE_FLOAT", "NARROW_FLOAT", "L1_INT", "WIDE_INT", "NARROW_INT", "INS",
    "INS_PSRSP", "INS_PSRDIFF", "INS_RTKFLOA", "INS_RTKFIXED", "PPP_CONVERAGE", "PPP",
};

QByteArray number(double value, int decimals)
{
    if (value == kUnsetDouble)
        return "null";
    char text[64];
    std::snprintf(text, sizeof text, "%.*f", decimals, value);
    QByteArray out(text);
    // Rounding can leave a bare minus: -0.04 with one decimal prints as "-0.0", whose two zeros
    // equal its length of 4 less 2, so the sign goes. "-0.5" has one zero and keeps it.
    if (out == "-0" || (out.startsWith("-0.") && out.count('0') == out.size() - 2))
        out.remove(0, 1);   // no negative zero
    return out;
}

QByteArray integer(int value)
{
    return value == -1 ? QByteArray("null") : QByteArray::number(value);
}

QByteArray satellites(const SatInfoTable &table)
{
    QByteArrayList systems;
    for (int s = 0; s < kSatSystemCount; ++s) {
        // Systems without satellites are left out, so an empty table gives "{}".
        if (table.count[s] == 0)
            continue;
        QByteArrayList sats;
        for (int i = 0; i < table.count[s]; ++i) {
            const SatInfo &sat = table.sat[s][i];
            // C/N0 by signal code, in the order the signals were first seen.
            QByteArrayList signalList;
            for (int j = 0; j < sat.signalCount; ++j)
                signalList << "\"" + QByteArray::number(sat.m_aSCN0Info[j].m_nSignal) + "\":"
                                  + number(sat.m_aSCN0Info[j].cn0, 1);
            sats << "{\"prn\":" + QByteArray::number(sat.prn) + ",\"el\":" + number(sat.elevation, 1)
                        + ",\"az\":" + number(sat.azimuth, 1) + ",\"cn0\":{" + signalList.join(',') + "}}";
        }
        systems << "\"" + QByteArray(kSystemNames[s]) + "\":[" + sats.join(',') + "]";
    }
    return "{" + systems.join(',') + "}";
}

} // namespace

QByteArray recordToJson(const PosResultInfo &r)
{
    QByteArray utc = "null";
    // An hour of -1 marks a record without a time.
    if (r.hour != -1) {
        char text[32];
        std::snprintf(text, sizeof text, "\"%02d:%02d:%02d.%03d\"", r.hour, r.minute, r.second, r.millisecond);
        utc = text;
    }
    QByteArray posType = "null";
    // An index outside the table stays null.
    if (r.posTypeIndex >= 0 && r.posTypeIndex < 20)
        posType = "\"" + QByteArray(kPositionTypes[r.posTypeIndex]) + "\"";

    QByteArray out;
    out += "{\"utc\":" + utc;
    out += ",\"quality\":" + integer(r.ggaQuality);
    out += ",\"rmcValid\":" + integer(r.rmcValid);
    out += ",\"posType\":" + posType;
    out += ",\"lat\":" + number(r.lat, 9);
    out += ",\"lon\":" + number(r.lon, 9);
    out += ",\"height\":" + number(r.height, 3);
    out += ",\"speed\":" + number(r.horSpeed, 4);
    out += ",\"velE\":" + number(r.velE, 4);
    out += ",\"velN\":" + number(r.velN, 4);
    out += ",\"velUp\":" + number(r.velUp, 4);
    out += ",\"heading\":" + number(r.heading, 3);
    out += ",\"pitch\":" + number(r.pitch, 3);
    out += ",\"roll\":" + number(r.roll, 3);
    out += ",\"satsInUse\":" + integer(r.satsInUse);
    out += ",\"satsUsed\":" + integer(r.satsUsed);
    out += ",\"sigma\":[" + number(r.latSigma, 3) + "," + number(r.lonSigma, 3) + "," + number(r.heightSigma, 3) + "]";
    out += ",\"gsvSats\":" + satellites(r.gsvSats);
    out += ",\"logSats\":" + satellites(r.logSats);
    out += "}";
    return out;
}
