#pragma once
// Plain line parsers of the table pages: header tests, checksum, cutting and field counts.
// No widgets here: every page hands its line to these functions and only shows the result.

#include <QString>
#include <QStringList>
#include <QVector>

namespace lineparse {

enum class Outcome {
    Rejected,    // not this page's line, bad checksum, or fields that do not fit: offer it on
    TakenHidden, // this page's line while the page is hidden: taken, nothing shown
    Taken        // taken and shown
};

// How a page recognises and counts its lines.
struct LineRule
{
    enum class Body {
        AfterSemicolon, // ASCII logs: the fields behind the first ';', part i shows in row i
        WholeLine       // NMEA and timing sentences: the whole line, part i + 1 shows in row i
    };
    enum class Count {
        Exact,         // exactly one part per row (plus the header and checksum parts)
        ExactOrOneFewer, // also one field fewer; the last row then keeps its text
        AtLeast        // at least one part per row; further parts are not shown
    };
    const char *key = "";       // compared with the line at keyOffset, over the key's own length
    int keyOffset = 0;
    bool requireDollar = false; // the line must also begin with '$'
    int minLength = 0;
    Body body = Body::AfterSemicolon;
    Count count = Count::Exact;
};

bool headerMatches(const LineRule &rule, const QString &line);

// Splits at every ',' and '*', keeping empty parts.
QStringList splitFields(const QString &text);
// The parts behind the first ';'; false when the line has none.
bool splitBody(const QString &line, QStringList *parts);

struct FixedResult
{
    Outcome outcome = Outcome::Rejected;
    QStringList values; // one per row to fill; may be one shorter than the rows (last row kept)
};

// The common rule of the fixed-row tables: header, checksum, hidden page, cut, count, fill.
FixedResult parseFixed(const LineRule &rule, int rows, const QString &line, bool visible);

// Header, checksum and hidden-page steps shared by the variable-row pages. Returns Rejected or
// TakenHidden when the caller must stop with that outcome, Taken when it should go on.
Outcome precheck(const LineRule &rule, const QString &line, bool visible);

// ---- Observation lists (RANGE, RANGEH, OBSVM) ----
enum class ObservationKind { Range, Rangeh, Obsvm };
struct ObservationResult
{
    Outcome outcome = Outcome::Rejected;
    bool blankPrevious = false;  // the rows of the previous line are blanked (also on a line without ';')
    int count = 0;               // observations in the line (may exceed the rows shown)
    QVector<QStringList> rows;   // at most the table's rows; cells beyond the line's parts are empty
};
ObservationResult parseObservations(ObservationKind kind, int maxRows, const QString &line, bool visible);
QString signalTypeName(int trackingStatus);

// ---- Satellite lists (BESTSATS, SATVIS, SATXYZ2) ----
struct SatListSpec
{
    LineRule rule;
    int partsPerSat;
    int firstPart;
    bool countFromField0; // the count box shows part 0 as received instead of N
};
struct SatListResult
{
    Outcome outcome = Outcome::Rejected;
    bool blankPrevious = false;
    int count = 0;
    QString countText;
    QVector<QStringList> rows; // at most maxRows
};
SatListResult parseSatList(const SatListSpec &spec, int maxRows, const QString &line, bool visible);

// ---- SATVIS2: one log per satellite system, stacked into one table ----
class SatVis2Stacker
{
public:
    static constexpr int kRows = 70;
    struct Result
    {
        Outcome outcome = Outcome::Rejected;
        int blankRows = 0;          // rows 0..blankRows-1 are emptied first
        int firstRow = 0;           // where rows are written
        QVector<QStringList> rows;  // 7 columns each, never beyond kRows
        bool showCount = false;
        int count = 0;
    };
    Result feed(const QString &line, bool visible);
    int rowOffset() const { return m_rowOffset; }

private:
    int m_lastRowCount = 0;
    bool m_collecting = false;
    int m_rowOffset = 0;
};

// ---- PSRDOP, PSRDOP2 ----
struct DopResult
{
    Outcome outcome = Outcome::Rejected;
    QStringList values;            // 7 values
    QVector<QStringList> columns;  // 6 columns of satellite numbers, at most 20 each
};
DopResult parseDop(const LineRule &rule, const QString &line, bool visible);
int dopColumn(int satelliteNumber); // -1 when in no range

// ---- RTKDATA ----
struct RtkdataResult
{
    Outcome outcome = Outcome::Rejected;
    QStringList fixed;           // 30 values
    int satCount = 0;            // m, not limited to the table
    QVector<QStringList> sats;   // at most maxSatRows, 3 cells each
};
RtkdataResult parseRtkdata(int maxSatRows, const QString &line, bool visible);

// ---- Ephemeris bursts: one log per satellite, one row per log ----
class EphemerisBurst
{
public:
    EphemerisBurst(const char *header, int columns, int rows, bool endOnlyWithoutHeaderAnywhere)
        : m_header(header), m_columns(columns), m_rows(rows), m_gpsStyle(endOnlyWithoutHeaderAnywhere) {}
    struct Result
    {
        Outcome outcome = Outcome::Rejected;
        int clearRows = 0;  // rows 0..clearRows-1 are emptied first
        int row = -1;       // row written, -1 when none
        QStringList values;
    };
    Result feed(const QString &line, bool visible);
    int rowIndex() const { return m_rowIndex; }

private:
    QString m_header;
    int m_columns;
    int m_rows;
    bool m_gpsStyle;
    int m_rowIndex = 0;
    bool m_inBatch = false;
};

// ---- SVNUM: fixed positions 1, 3, 5, 7, 9 ----
FixedResult parseSvnum(const QString &line, bool visible);

} // namespace lineparse
