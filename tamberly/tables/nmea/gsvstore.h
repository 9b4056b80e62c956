#pragma once
// Satellites in view collected from the GSV sentences of each satellite system. Plain C++.

#include "../family/lineparsers.h"

#include <QString>
#include <QVector>

class GsvStore
{
public:
    static constexpr int kSystems = 7;
    static constexpr int kMaxSatellites = 50;
    static constexpr int kMaxSignals = 6;
    static constexpr double kMaxCn0 = 99; // dB-Hz

    struct SignalEntry
    {
        int id = -1;
        double cn0 = kUnset;
    };
    struct Satellite
    {
        int prn = -1;
        double elevation = kUnset; // -1 when the sentence left it empty or it is out of range
        double azimuth = kUnset;
        int signalCount = 0;
        SignalEntry sig[kMaxSignals];
    };
    struct Row
    {
        QString system;
        int prn;
        QString elevation;
        QString azimuth;
        int cn0;
    };
    static constexpr double kUnset = 1.7976931348623157e308;

    // Header, checksum, hidden page, count and talker tests, then the store. Taken when stored.
    lineparse::Outcome feed(const QString &line, bool visible);

    int total() const;
    int count(int system) const { return m_counts[system]; }
    QVector<Row> rows() const;
    static int systemOf(const QString &header); // -1 for an unknown talker
    static QString systemName(int system);

private:
    void store(const QStringList &parts, int n);
    // A new cycle of one signal starts: satellites no longer reported on any signal leave the store.
    void startCycle(int system, int signalId);

    int m_counts[kSystems] = {};
    Satellite m_sats[kSystems][kMaxSatellites];
};
