/*
 * Keeps the satellites in view for each system, merged from GSV sentences that arrive one by one.
 * feed tests a line and hands a good one to store, which adds or updates entries in m_sats;
 * m_counts says how many leading slots of each system are in use. The sentence numbered 1 first
 * makes startCycle drop the old entries of its signal, so the order of sentences matters. rows
 * turns the result into display texts.
 */
#include "gsvstore.h"

#include "commonhelpers.h"

#include <limits>

using lineparse::Outcome;

namespace {

// An angle outside its range (or not a number) is shown like an empty field.
double withinOrEmpty(double value, double low, double high)
{
    return value >= low && value <= high ? value : -1;
}

} // namespace

int GsvStore::systemOf(const QString &header)
{
    // BD and GB both lead to system 0, so their satellites share one list. No header gives 5,
    // whose name is empty.
    static const struct
    {
        const char *header;
        int system;
    } kTalkers[] = {{"$BDGSV", 0}, {"$GBGSV", 0}, {"$GPGSV", 1}, {"$GLGSV", 2},
                    {"$GAGSV", 3}, {"$GQGSV", 4}, {"$GIGSV", 6}};
    for (const auto &talker : kTalkers) {
        if (header == QLatin1String(talker.header))
            return talker.system;
    }
    return -1;
}

QString GsvStore::systemName(int system)
{
    static const char *const kNames[kSystems] = {"BDS", "GPS", "GLO", "GAL", "QZSS", "", "NAVIC"};
    return system >= 0 && system < kSystems ? QLatin1String(kNames[system]) : QString();
}

Outcome GsvStore::feed(const QString &line, bool visible)
{
    if (line.size() < 7 || line.at(0) != QLatin1Char('$') || line.midRef(3, 4) != QLatin1String("GSV,"))
        return Outcome::Rejected;
    if (!verifyChecksum(line))
        return Outcome::Rejected;
    // A hidden page stores nothing, and the line's field count and talker are not looked at.
    if (!visible)
        return Outcome::TakenHidden;
    const QStringList parts = lineparse::splitFields(line);
    int n = parts.size();
    switch (n) {
    // Four leading fields, four per satellite and one at the end give 9, 13, 17 or 21 for one to
    // four satellites. A signal ID adds one more.
    case 9: case 10: case 13: case 14: case 17: case 18: case 21: case 22:
        break;
    default:
        return Outcome::Rejected;
    }
    if (systemOf(parts.at(0)) < 0)
        return Outcome::Rejected;
    store(parts, n);
    return Outcome::Taken;
}

void GsvStore::store(const QStringList &parts, int n)
{
    const int system = systemOf(parts.at(0));
    int signalId = 0;
    // With 10 fields the signal ID is field 8, read as hexadecimal. Taking it off n leaves 9, so
    // the loop below sees the same layout as without an ID. Sentences without one count as signal
    // 0.
    if (n % 4 == 2) {
        bool ok = false;
        signalId = parts.at(n - 2).toInt(&ok, 16);
        if (!ok)
            signalId = 0;
        --n;
    }
    if (parts.at(2).toInt() == 1)
        startCycle(system, signalId);

    Satellite *sats = m_sats[system];
    int &count = m_counts[system];
    for (int k = 0; 8 + 4 * k < n; ++k) {
        const int prn = static_cast<int>(parts.at(4 + 4 * k).toUInt());
        if (prn == 0)
            continue;
        double elevation = -1;
        double azimuth = -1;
        // An empty elevation leaves both angles at -1, even if an azimuth is given.
        if (!parts.at(5 + 4 * k).isEmpty()) {
            elevation = withinOrEmpty(parts.at(5 + 4 * k).toDouble(), -90, 90);
            azimuth = withinOrEmpty(parts.at(6 + 4 * k).toDouble(), 0, 360);
        }
        // A C/N0 no receiver can report (the field has two digits) counts as none, so the shown
        // integer part always fits.
        double cn0 = parts.at(7 + 4 * k).toDouble();
        if (!(cn0 >= 0 && cn0 <= kMaxCn0))
            cn0 = kUnset;

        Satellite *sat = nullptr;
        for (int i = 0; i < count; ++i) {
            if (sats[i].prn == prn) {
                sat = &sats[i];
                break;
            }
        }
        if (sat) {
            int entry = -1;
            for (int s = 0; s < sat->signalCount; ++s) {
                if (sat->sig[s].id == signalId) {
                    entry = s;
                    break;
                }
            }
            if (entry < 0) {
                // A seventh signal is ignored, and the satellite's angles stay unchanged too.
                if (sat->signalCount >= kMaxSignals)
                    continue;
                entry = sat->signalCount++;
            }
            sat->elevation = elevation;
            sat->azimuth = azimuth;
            sat->sig[entry] = {signalId, cn0};
        } else {
            if (count >= kMaxSatellites)
                continue;
            Satellite fresh;
            fresh.prn = prn;
            fresh.elevation = elevation;
            fresh.azimuth = azimuth;
            fresh.signalCount = 1;
            fresh.sig[0] = {signalId, cn0};
            sats[count++] = fresh;
        }
    }
}

void GsvStore::startCycle(int system, int signalId)
{
    Satellite *sats = m_sats[system];
    int &count = m_counts[system];
    // Compacts in place: kept never passes i, so no satellite is overwritten before it is read.
    // When signal 1 restarts, a satellite with signals 1 and 7 keeps 7, and one with only signal 1
    // goes.
    int kept = 0;
    for (int i = 0; i < count; ++i) {
        Satellite sat = sats[i];
        int signals_ = 0;
        for (int s = 0; s < sat.signalCount; ++s) {
            if (sat.sig[s].id != signalId)
                sat.sig[signals_++] = sat.sig[s];
        }
        for (int s = signals_; s < kMaxSignals; ++s)
            sat.sig[s] = SignalEntry();
        sat.signalCount = signals_;
        if (signals_ > 0)
            sats[kept++] = sat;
    }
    for (int i = kept; i < count; ++i)
        sats[i] = Satellite();
    count = kept;
}

int GsvStore::total() const
{
    int sum = 0;
    for (int s = 0; s < kSystems; ++s)
        sum += m_counts[s];
    return sum;
}

QVector<GsvStore::Row> GsvStore::rows() const
{
    // kUnset is a huge positive number and needs its own test; negative values, including the -1
    // marker, give an empty text.
    const auto angle = [](double value) {
        return value >= 0 && value != kUnset ? QString::number(value, 'f', 1) : QString();
    };
    QVector<Row> rows;
    rows.reserve(total());
    for (int s = 0; s < kSystems; ++s) {
        for (int k = 0; k < m_counts[s]; ++k) {
            const Satellite &sat = m_sats[s][k];
            // The strongest signal is shown: 38 and 42 give 42. With no usable reading the result
            // is 0.
            double best = 0;
            for (int i = 0; i < sat.signalCount; ++i) {
                if (sat.sig[i].cn0 != kUnset && sat.sig[i].cn0 > best)
                    best = sat.sig[i].cn0;
            }
            // A C/N0 field of absurd length reads as a huge number: the int shown stops at its limit.
            const int cn0 = static_cast<int>(qMin(best, double(std::numeric_limits<int>::max())));
            rows.push_back({systemName(s), sat.prn, angle(sat.elevation), angle(sat.azimuth), cn0});
        }
    }
    return rows;
}
