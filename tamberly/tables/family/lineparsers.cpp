/*
 * Recognises one received text line, verifies it and cuts it into string lists ready for display.
 * The parse functions and SatVis2Stacker start with precheck, then split the body and derive their
 * counts from the number of parts, allowing for the checksum part at the end. EphemerisBurst makes
 * the same checks itself, because it must follow batch boundaries even on lines that are not its
 * own. The two classes keep row positions between calls, so each needs one long-lived object that
 * is fed lines in order of arrival; the free functions keep nothing from line to line.
 */
#include "lineparsers.h"

#include "commonhelpers.h"

#include <QRegularExpression>

namespace lineparse {

namespace {

const QRegularExpression &fieldSeparators()
{
    // Built on the first call and then reused, so the pattern is not compiled again for every
    // line.
    static const QRegularExpression re(QStringLiteral("[,*]"));
    return re;
}

QString partOrEmpty(const QStringList &parts, int index)
{
    // Counts are taken while the checksum part is still in the list, so the last group can reach
    // past the fields; such cells come out empty instead of indexing out of range.
    return index >= 0 && index < parts.size() ? parts.at(index) : QString();
}

// The body fields only: the last part is the checksum with the line end, never a field.
QStringList fieldsOf(const QStringList &parts)
{
    return parts.mid(0, qMax(0, parts.size() - 1));
}

} // namespace

// Compares only the key's own characters at keyOffset. With key "GGA," and offset 3, "$GNGGA,..."
// matches because characters 3 to 6 are "GGA,", whatever the two letters after '$' are.
bool headerMatches(const LineRule &rule, const QString &line)
{
    if (line.size() < rule.minLength)
        return false;
    // The isEmpty test must come before at(0), since a rule with minLength 0 lets an empty line
    // get this far.
    if (rule.requireDollar && (line.isEmpty() || line.at(0) != QLatin1Char('$')))
        return false;
    const QLatin1String key(rule.key);
    if (line.size() < rule.keyOffset + key.size())
        return false;
    return line.midRef(rule.keyOffset, key.size()) == key;
}

QStringList splitFields(const QString &text)
{
    // Empty parts hold the place of missing fields: "a,,b*7f" gives four parts, so b stays at
    // index 2. Dropping them would shift the later fields and break every count test.
    return text.split(fieldSeparators(), Qt::KeepEmptyParts);
}

// Cuts at the first ';' only and writes to parts only on success. A line that ends in ';' still
// succeeds and gives one empty part.
bool splitBody(const QString &line, QStringList *parts)
{
    const int semicolon = line.indexOf(QLatin1Char(';'));
    if (semicolon < 0)
        return false;
    *parts = splitFields(line.mid(semicolon + 1));
    return true;
}

Outcome precheck(const LineRule &rule, const QString &line, bool visible)
{
    // The header is compared first, so the checksum is worked out only for lines with the right
    // key. Visibility comes last: a hidden page takes a line without looking at its fields, even
    // one whose field count a visible page would reject.
    if (!headerMatches(rule, line) || !verifyChecksum(line))
        return Outcome::Rejected;
    return visible ? Outcome::Taken : Outcome::TakenHidden;
}

FixedResult parseFixed(const LineRule &rule, int rows, const QString &line, bool visible)
{
    FixedResult result;
    result.outcome = precheck(rule, line, visible);
    if (result.outcome != Outcome::Taken)
        return result;
    // Back to Rejected, so that every early return below reports a line that does not fit; only
    // the end of the function sets Taken again.
    result.outcome = Outcome::Rejected;

    QStringList parts;
    const bool wholeLine = rule.body == LineRule::Body::WholeLine;
    if (wholeLine)
        parts = splitFields(line);
    else if (!splitBody(line, &parts))
        return result;

    const int skip = wholeLine ? 1 : 0;
    // With 3 rows, a log body "a,b,c*crc" must give 3 + 0 + 1 = 4 parts, and a whole sentence
    // "$hdr,a,b,c*crc" must give 3 + 1 + 1 = 5.
    const int full = rows + skip + 1; // header part (whole lines), the fields, the checksum part
    const int n = parts.size();
    int filled = rows;
    switch (rule.count) {
    case LineRule::Count::Exact:
        if (n != full)
            return result;
        break;
    case LineRule::Count::ExactOrOneFewer:
        // One part short means the last field is absent. Filling only rows - 1 values keeps the
        // checksum part, which now stands where that field would be, out of the table.
        if (n == full - 1)
            filled = rows - 1;
        else if (n != full)
            return result;
        break;
    case LineRule::Count::AtLeast:
        if (n < full)
            return result;
        break;
    }
    for (int i = 0; i < filled; ++i)
        result.values << parts.at(i + skip);
    result.outcome = Outcome::Taken;
    return result;
}

// ---- Observations ----

QString signalTypeName(int trackingStatus)
{
    // Bits 16 to 18 hold the system, bits 21 to 25 the signal type, and bit 26 separates L2C from
    // L2P(Y) for type 9. For example 0x05200000 gives system 0, type 9 and bit 26 set, so
    // "GPS_L2C". The unsigned copy keeps the shifts free of sign extension.
    const unsigned word = static_cast<unsigned>(trackingStatus);
    const int system = (word >> 16) & 0x7;
    const int type = (word >> 21) & 0x1F;
    const bool l2c = (word >> 26) & 0x1;
    switch (system) {
    case 0:
        switch (type) {
        case 0: return QStringLiteral("GPS_L1 C/A");
        case 3: return QStringLiteral("GPS_L1C pilot");
        case 6: return QStringLiteral("GPS_L5 data");
        case 9: return l2c ? QStringLiteral("GPS_L2C") : QStringLiteral("GPS_L2P(Y)");
        case 11: return QStringLiteral("GPS_L1C data");
        case 14: return QStringLiteral("GPS_L5 pilot");
        case 17: return QStringLiteral("GPS_L2C");
        }
        break;
    case 1:
        switch (type) {
        case 0: return QStringLiteral("GLO_L1C");
        case 5: return QStringLiteral("GLO_E2C");
        case 6: return QStringLiteral("GLO_G3I");
        case 7: return QStringLiteral("GLO_G3Q");
        }
        break;
    case 2:
        switch (type) {
        case 0: return QStringLiteral("SBAS_L1");
        case 1:
        case 6: return QStringLiteral("SBAS_L5I");
        }
        break;
    case 3:
        switch (type) {
        case 1: return QStringLiteral("GAL_E1B");
        case 2: return QStringLiteral("GAL_E1C");
        case 12:
        case 18: return QStringLiteral("GAL_E5A pilot");
        case 17:
        case 22: return QStringLiteral("GAL_E5B pilot");
        }
        break;
    case 4:
        switch (type) {
        case 0: return QStringLiteral("BDS_B1I");
        case 4: return QStringLiteral("BDS_B1Q");
        case 5: return QStringLiteral("BDS_B2Q");
        case 6: return QStringLiteral("BDS_B3Q");
        case 8:
        case 23: return QStringLiteral("BDS_B1C");
        case 12:
        case 28: return QStringLiteral("BDS_B2a");
        case 13: return QStringLiteral("BDS_B2B");
        case 17: return QStringLiteral("BDS_B2I");
        case 21: return QStringLiteral("BDS_B3I");
        }
        break;
    case 5:
        switch (type) {
        case 0: return QStringLiteral("QZSS_L1");
        case 3: return QStringLiteral("QZSS_L1C pilot");
        case 6: return QStringLiteral("QZSS_L5 data");
        case 9: return l2c ? QStringLiteral("QZSS_L2C") : QStringLiteral("QZSS_L2P(Y)");
        case 11: return QStringLiteral("QZSS_L1C data");
        case 14: return QStringLiteral("QZSS_L5 pilot");
        case 17:
        case 27: return QStringLiteral("QZSS_L2C");
        }
        break;
    case 6:
        // Unlike the other systems, this one names every type, so it never falls through to the
        // empty string.
        return (type == 6 || type == 14) ? QStringLiteral("NAVIC_L5") : QStringLiteral("NAVIC_L1");
    default:
        break;
    }
    return QString();
}

ObservationResult parseObservations(ObservationKind kind, int maxRows, const QString &line, bool visible)
{
    static const LineRule range{"#RANGEA,", 0, false, 0, LineRule::Body::AfterSemicolon, LineRule::Count::Exact};
    static const LineRule rangeh{"#RANGEHA,", 0, false, 0, LineRule::Body::AfterSemicolon, LineRule::Count::Exact};
    static const LineRule obsvm{"#OBSVMA,", 0, false, 0, LineRule::Body::AfterSemicolon, LineRule::Count::Exact};
    const LineRule &rule = kind == ObservationKind::Range ? range : kind == ObservationKind::Rangeh ? rangeh : obsvm;
    const int group = kind == ObservationKind::Obsvm ? 11 : 10;

    ObservationResult result;
    result.outcome = precheck(rule, line, visible);
    if (result.outcome != Outcome::Taken)
        return result;
    // Set before the body is cut, so the old rows are blanked even when the line turns out to have
    // no ';'.
    result.blankPrevious = true;
    QStringList parts;
    if (!splitBody(line, &parts)) {
        result.outcome = Outcome::Rejected;
        return result;
    }
    // Part 0 stands before the groups and the checksum after them, so N observations of 10 parts
    // give 10N + 2 parts. For N = 2 that is 22 / 10 = 2; the two extra parts vanish in the integer
    // division. This must run before fieldsOf shortens the list.
    const int n = parts.size() / group;
    result.count = n;
    parts = fieldsOf(parts);
    const auto hexStatus = [&parts](int index) {
        // An unreadable status word reads as 0; a missing one shows no name at all.
        if (index >= parts.size())
            return QString();
        return signalTypeName(static_cast<int>(parts.at(index).trimmed().toUInt(nullptr, 16)));
    };
    for (int i = 0; i < n && i < maxRows; ++i) {
        const int b = group * i;
        QStringList cells;
        if (kind == ObservationKind::Obsvm) {
            for (int c = 1; c <= 7; ++c)
                cells << partOrEmpty(parts, b + c);
            cells << (b + 8 < parts.size() ? QString::number(parts.at(b + 8).toInt() / 100.0, 'f', 2) : QString());
            cells << partOrEmpty(parts, b + 9) << partOrEmpty(parts, b + 10) << hexStatus(b + 11);
        } else {
            for (int c = 1; c <= 9; ++c)
                cells << partOrEmpty(parts, b + c);
            cells << hexStatus(b + 10);
        }
        result.rows << cells;
    }
    result.outcome = Outcome::Taken;
    return result;
}

// ---- Satellite lists ----

SatListResult parseSatList(const SatListSpec &spec, int maxRows, const QString &line, bool visible)
{
    SatListResult result;
    result.outcome = precheck(spec.rule, line, visible);
    if (result.outcome != Outcome::Taken)
        return result;
    result.blankPrevious = true;
    QStringList parts;
    if (!splitBody(line, &parts)) {
        result.outcome = Outcome::Rejected;
        return result;
    }
    // The division gives the satellite count as long as the leading fields and the checksum
    // together are fewer than partsPerSat. With 4 parts per satellite and one leading field, 3
    // satellites make 1 + 12 + 1 = 14 parts, and 14 / 4 = 3.
    const int n = parts.size() / spec.partsPerSat;
    result.count = n;
    result.countText = spec.countFromField0 ? parts.value(0) : QString::number(n);
    parts = fieldsOf(parts);
    for (int i = 0; i < n && i < maxRows; ++i) {
        QStringList cells;
        for (int c = 0; c < spec.partsPerSat; ++c)
            cells << partOrEmpty(parts, spec.firstPart + spec.partsPerSat * i + c);
        result.rows << cells;
    }
    result.outcome = Outcome::Taken;
    return result;
}

SatVis2Stacker::Result SatVis2Stacker::feed(const QString &line, bool visible)
{
    static const LineRule rule{"#SATVIS2A,", 0, false, 0, LineRule::Body::AfterSemicolon, LineRule::Count::Exact};
    Result result;
    // Every line is checked before it changes anything, whatever system it carries.
    result.outcome = precheck(rule, line, visible);
    if (result.outcome != Outcome::Taken)
        return result;

    // A line containing "GPS" starts a new stack at row 0 and asks for the rows of the last one to
    // be blanked. Lines for other systems are added below it until one containing "SBAS" ends the
    // collection.
    if (line.contains(QLatin1String("GPS"))) {
        result.blankRows = qMin(m_lastRowCount, kRows);
        m_rowOffset = 0;
        m_collecting = true;
    }
    if (line.contains(QLatin1String("SBAS")))
        m_collecting = false;

    QStringList parts;
    if (!splitBody(line, &parts)) {
        result.outcome = Outcome::Rejected;
        return result;
    }
    const int p = parts.size();
    // Four leading parts, six per satellite and the checksum: 12 satellites give 4 + 72 + 1 = 77
    // parts, and (77 - 4) / 6 = 12. Fewer than 10 parts cannot hold a single satellite.
    const int n = p < 10 ? 0 : (p - 4) / 6;
    result.firstRow = m_rowOffset;
    for (int i = 0; i < n && m_rowOffset + i < kRows; ++i) {
        QStringList cells;
        cells << parts.at(0);
        for (int c = 0; c < 6; ++c)
            cells << parts.at(4 + 6 * i + c);
        result.rows << cells;
    }
    // Grows by the full n even when the loop stopped at kRows, so the count covers satellites that
    // found no row. The next GPS line clamps this number before using it for blanking.
    m_rowOffset += n;
    if (!m_collecting) {
        result.showCount = true;
        result.count = m_rowOffset;
    }
    m_lastRowCount = m_rowOffset;
    result.outcome = Outcome::Taken;
    return result;
}

// ---- DOP ----

int dopColumn(int v)
{
    // The ranges leave gaps, such as 62 to 74, whose numbers belong to no column. Text that is not
    // a number reads as 0 and is dropped the same way.
    if (v >= 1 && v <= 32) return 0;
    if (v >= 33 && v <= 37) return 1;
    if (v >= 38 && v <= 61) return 2;
    if (v >= 75 && v <= 110) return 3;
    if (v >= 120 && v <= 141) return 4;
    if (v >= 161 && v <= 223) return 5;
    return -1;
}

DopResult parseDop(const LineRule &rule, const QString &line, bool visible)
{
    constexpr int kValues = 7;
    constexpr int kPrnRows = 20;
    DopResult result;
    result.outcome = precheck(rule, line, visible);
    if (result.outcome != Outcome::Taken)
        return result;
    result.outcome = Outcome::Rejected;
    QStringList parts;
    if (!splitBody(line, &parts) || parts.size() < kValues + 1)
        return result;
    result.values = parts.mid(0, kValues);
    // All six columns exist from here on, even when empty, so the index from dopColumn is valid
    // without a further check.
    result.columns.resize(6);
    for (int i = kValues; i < parts.size() - 1; ++i) {
        const int column = dopColumn(parts.at(i).toInt());
        if (column >= 0 && result.columns[column].size() < kPrnRows)
            result.columns[column] << parts.at(i);
    }
    result.outcome = Outcome::Taken;
    return result;
}

// ---- RTKDATA ----

RtkdataResult parseRtkdata(int maxSatRows, const QString &line, bool visible)
{
    static const LineRule rule{"#RTKDATAA,", 0, false, 0, LineRule::Body::AfterSemicolon, LineRule::Count::Exact};
    constexpr int kFixed = 30;
    RtkdataResult result;
    result.outcome = precheck(rule, line, visible);
    if (result.outcome != Outcome::Taken)
        return result;
    result.outcome = Outcome::Rejected;
    QStringList parts;
    // The 30 fixed fields and the checksum part must be there before anything is read.
    if (!splitBody(line, &parts) || parts.size() < kFixed + 1)
        return result;
    result.fixed = parts.mid(0, kFixed);
    // The checksum is the remainder of the division: 5 satellites give 30 + 15 + 1 = 46 parts, and
    // 16 / 3 = 5.
    result.satCount = (parts.size() - kFixed) / 3;
    for (int r = 0; r < result.satCount && r < maxSatRows; ++r) {
        const int b = kFixed + 3 * r;
        result.sats << QStringList{partOrEmpty(parts, b), partOrEmpty(parts, b + 1), partOrEmpty(parts, b + 2)};
    }
    result.outcome = Outcome::Taken;
    return result;
}

// ---- Ephemerides ----

EphemerisBurst::Result EphemerisBurst::feed(const QString &line, bool visible)
{
    Result result;
    const bool starts = line.startsWith(m_header);
    // In this mode a line that has the header text anywhere keeps the batch open, though only one
    // starting with it is parsed. In the other mode any line that does not start with the header
    // ends the batch.
    if (m_gpsStyle) {
        if (!line.contains(m_header))
            m_inBatch = false;
    } else if (!starts) {
        m_inBatch = false;
        return result;
    }
    if (!starts)
        return result;
    // The old rows stay until the next batch begins. After three logs and a foreign line, the next
    // log returns clearRows = 3 and is written to row 0.
    if (!m_inBatch && m_rowIndex > 0) {
        result.clearRows = m_rowIndex;
        m_rowIndex = 0;
    }
    m_inBatch = true;
    // Comes after the batch handling, so a log with a bad checksum still opens a batch. The caller
    // must therefore act on clearRows whatever the outcome is.
    if (!verifyChecksum(line))
        return result;
    if (!visible) {
        result.outcome = Outcome::TakenHidden;
        return result;
    }
    QStringList parts;
    if (!splitBody(line, &parts) || parts.size() != m_columns + 1)
        return result;
    // Once the table is full, further logs are still taken, but row stays -1 and they are not
    // shown.
    if (m_rowIndex < m_rows) {
        result.row = m_rowIndex++;
        result.values = parts.mid(0, m_columns);
    }
    result.outcome = Outcome::Taken;
    return result;
}

// ---- SVNUM ----

FixedResult parseSvnum(const QString &line, bool visible)
{
    static const LineRule rule{"NUM,", 3, true, 0, LineRule::Body::WholeLine, LineRule::Count::Exact};
    FixedResult result;
    result.outcome = precheck(rule, line, visible);
    if (result.outcome != Outcome::Taken)
        return result;
    const QStringList parts = splitFields(line);
    if (parts.size() < 10) { // the five counts stand at parts 1, 3, 5, 7 and 9
        result.outcome = Outcome::Rejected;
        return result;
    }
    for (int i = 1; i <= 9; i += 2)
        result.values << parts.at(i);
    return result;
}

} // namespace lineparse
