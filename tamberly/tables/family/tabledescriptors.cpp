/*
 * Holds the constant records that describe the fixed-row table pages: how to recognise a line,
 * which row texts to show, and how to size and lay out the table. A page asks findFixedTable for
 * its record by class name and tree name and then works from that record. Nothing is copied: the
 * functions hand out pointers and references into one static array, which is why a page can keep
 * its descriptor for its whole life. The order of the records matters, because the lookup returns
 * the first one that fits.
 */
#include "tabledescriptors.h"

#include <QString>

using lineparse::LineRule;
using namespace tabletexts;

namespace {

// Same bits as Qt::AlignRight | Qt::AlignVCenter, 0x02 + 0x80; kCentre uses Qt::AlignHCenter,
// 0x04, in place of the right flag.
constexpr int kRight = 0x82;  // right, vertically centred
constexpr int kCentre = 0x84; // centred both ways
using L = FixedTableDesc::Layout;
constexpr LineRule::Body kLog = LineRule::Body::AfterSemicolon;
constexpr LineRule::Body kSentence = LineRule::Body::WholeLine;
constexpr LineRule::Count kExact = LineRule::Count::Exact;
// For lines that may leave out one field: parseFixed then returns one value fewer and the last row
// keeps its text.
constexpr LineRule::Count kOneFewer = LineRule::Count::ExactOrOneFewer;
constexpr LineRule::Count kAtLeast = LineRule::Count::AtLeast;

// An ASCII log: the key is the line's own beginning.
constexpr LineRule logRule(const char *prefix, LineRule::Count count = kExact)
{
    // The values are positional, so they must follow the member order of LineRule. No minimum
    // length is needed, because headerMatches itself turns away a line shorter than the key. A
    // prefix without a closing comma also accepts longer names that begin the same way.
    return LineRule{prefix, 0, false, 0, kLog, count};
}
// An NMEA sentence of any talker: '$', then the key at character 3.
constexpr LineRule nmeaRule(const char *key, LineRule::Count count, bool dollar = true)
{
    // Offset 3 skips '$' and two further characters. The minimum of 7 is that offset plus a
    // four-character key: "$GNGGA," is exactly 7 long. With dollar false the first character may
    // be anything, while the key must still stand at character 3.
    return LineRule{key, 3, dollar, 7, kSentence, count};
}
// A timing sentence: '$', then the key at the given character.
constexpr LineRule timingRule(const char *key, int offset, LineRule::Count count)
{
    // Offset 1 puts the key right behind '$', so the whole name must match; offset 3 leaves two
    // characters free, as in the nmeaRule sentences. The body is the whole line, so parseFixed
    // skips part 0, which holds the header.
    return LineRule{key, offset, true, 0, kSentence, count};
}

// Logs with the same fields share one row list (BDS and GPS ionosphere and UTC, TDIFVEL and PSRVEL);
// each page still translates it in its own context.
#define ROWS(name) k##name##Rows, &k##name##RowCount

// Where one class serves several logs, the record with a tree name must stand before the one with
// nullptr, since nullptr fits any name and would hide whatever follows it. The closing comma in
// many keys tells related logs apart: "GGA," does not match a GGAH sentence. ROWS expands to two
// initialisers, the row list and the address of its row count, so a page with the same fields can
// name another page's list, as TdifvelTable does. Changing the svnum rule here does not change
// parseSvnum, which has its own copy.
const FixedTableDesc kTables[] = {
    // ASCII logs
    {"AgricTable", nullptr, logRule("#AGRICA,"), ROWS(AgricTable), kCentre, 110, 0, 0, false, false, false, false, 632, 445, L::Grid, {6, 6, 3, 3}},
    {"BestposTable", nullptr, logRule("#BESTPOSA,"), ROWS(BestposTable), kRight, 110, 0, 0, true, false, false, false, 1078, 798, L::VBox, {6, 6, 3, 3}},
    {"PsrposTable", nullptr, logRule("#PSRPOSA,"), ROWS(PsrposTable), kCentre, 110, 0, 0, true, false, false, false, 1078, 798, L::Grid, {-1, -1, 3, 3}},
    {"TdifposTable", nullptr, logRule("#TDIFPOSA,"), ROWS(TdifposTable), kCentre, 110, 0, 0, true, false, false, false, 1078, 798, L::VBox, {6, 6, 3, 3}},
    {"MatchedposTable", nullptr, logRule("#MATCHEDPOSA"), ROWS(MatchedposTable), kCentre, 110, 0, 0, true, false, false, false, 714, 475, L::HBox, {6, 6, 3, 3}},
    {"MatchedposTableh", nullptr, logRule("#MATCHEDPOSHA"), ROWS(MatchedposTableh), kCentre, 110, 0, 0, true, false, false, false, 400, 300, L::HBox, {6, 6, 3, 3}},
    {"BestxyzTable", nullptr, logRule("#BESTXYZA,"), ROWS(BestxyzTable), kRight, 110, 0, 0, true, false, false, false, 602, 417, L::HBox, {6, 6, 3, 3}},
    {"BestvelTable", nullptr, logRule("#BESTVELA,"), ROWS(BestvelTable), kRight, 110, 0, 0, true, false, false, false, 654, 605, L::HBox, {6, 6, 3, 3}},
    {"PsrvelTable", nullptr, logRule("#PSRVELA,"), ROWS(PsrvelTable), kRight, 110, 0, 0, true, false, false, false, 654, 605, L::HBox, {6, 6, 3, 3}},
    {"TdifvelTable", nullptr, logRule("#TDIFVELA,"), ROWS(PsrvelTable), kRight, 110, 0, 0, true, false, false, false, 654, 605, L::HBox, {6, 6, 3, 3}},
    {"BestnavTable", "BestnavH", logRule("#BESTNAVHA"), ROWS(BestnavTable), kRight, 110, 0, 0, true, false, false, false, 1078, 798, L::VBox, {6, 6, 3, 3}},
    {"BestnavTable", nullptr, logRule("#BESTNAVA,"), ROWS(BestnavTable), kRight, 110, 0, 0, true, false, false, false, 1078, 798, L::VBox, {6, 6, 3, 3}},
    {"HeadingTable", "NrvHeading", logRule("#NRVHEADINGA,"), ROWS(HeadingTable), kRight, 110, 0, 0, true, false, false, false, 733, 495, L::HBox, {6, 6, 3, 3}},
    {"HeadingTable", nullptr, logRule("#HEADINGA,"), ROWS(HeadingTable), kRight, 110, 0, 0, true, false, false, false, 733, 495, L::HBox, {6, 6, 3, 3}},
    {"HeadingTable2", "NrvHeading2", logRule("#NRVHEADING2A,"), ROWS(HeadingTable2), kRight, 110, 0, 0, true, false, false, false, 500, 389, L::HBox, {6, 6, 3, 3}},
    {"HeadingTable2", nullptr, logRule("#HEADING2A,"), ROWS(HeadingTable2), kRight, 110, 0, 0, true, false, false, false, 500, 389, L::HBox, {6, 6, 3, 3}},
    {"InspvaTable", nullptr, logRule("#INSPVAA,"), ROWS(InspvaTable), kCentre, 110, 0, 0, false, false, false, false, 400, 300, L::HBox, {6, 6, 3, 3}},
    {"GpsionTable", nullptr, logRule("#GPSION"), ROWS(GpsionTable), kCentre, 110, 0, 0, false, false, false, false, 400, 300, L::HBox, {6, 6, 3, 3}},
    {"BdsionTable", nullptr, logRule("#BDSION"), ROWS(GpsionTable), kCentre, 110, 0, 0, false, false, false, false, 668, 492, L::HBox, {6, 6, 3, 3}},
    {"Bd3ionTable", nullptr, logRule("#BD3ION"), ROWS(Bd3ionTable), kCentre, 110, 0, 0, false, false, false, false, 668, 492, L::HBox, {6, 6, 3, 3}},
    {"Galiontable", nullptr, logRule("#GALION", kAtLeast), ROWS(Galiontable), kCentre, 110, 0, 0, false, false, false, false, 400, 300, L::HBox, {6, 6, 3, 3}},
    {"GpsutcTable", nullptr, logRule("#GPSUTC"), ROWS(GpsutcTable), kCentre, 110, 0, 0, false, false, false, false, 712, 450, L::HBox, {6, 6, 3, 3}},
    {"BdsutcTable", nullptr, logRule("#BDSUTC"), ROWS(GpsutcTable), kCentre, 110, 0, 0, false, false, false, false, 552, 401, L::HBox, {6, 6, 3, 3}},
    {"GalutcTable", nullptr, logRule("#GALUTC"), ROWS(GalutcTable), kCentre, 110, 0, 0, false, false, false, false, 663, 467, L::HBox, {6, 6, 3, 3}},
    {"FwinfoTable", nullptr, logRule("#FWINFOA,"), ROWS(FwinfoTable), kCentre, 110, 0, 0, false, false, false, false, 400, 300, L::HBox, {6, 6, 3, 3}},
    {"RawimuxTable", nullptr, logRule("#RAWIMUXA,"), ROWS(RawimuxTable), kCentre, 110, 0, 0, false, false, false, false, 400, 300, L::HBox, {6, 6, 3, 3}},
    {"AntennaTable", nullptr, logRule("#ANTENNAA,"), ROWS(AntennaTable), kCentre, 110, 0, 0, false, false, false, false, 524, 400, L::HBox, {6, 6, 3, 3}},
    {"TimeTable", nullptr, logRule("#TIMEA,"), ROWS(TimeTable), kCentre, 110, 0, 0, false, false, false, false, 489, 397, L::HBox, {6, 6, 3, 3}},
    // NMEA sentences
    {"GGATable", "GGAH", nmeaRule("GGAH", kOneFewer), ROWS(GGATable), kRight, 120, 49, 0, false, true, false, false, 400, 300, L::Grid, {6, 6, 3, 3}},
    {"GGATable", nullptr, nmeaRule("GGA,", kOneFewer), ROWS(GGATable), kRight, 120, 49, 0, false, true, false, false, 400, 300, L::Grid, {6, 6, 3, 3}},
    {"GLLTable", nullptr, nmeaRule("GLL,", kExact), ROWS(GLLTable), kRight, 110, 0, 0, false, true, false, false, 400, 300, L::Grid, {6, 6, 3, 3}},
    {"GnhprTable", nullptr, nmeaRule("HPR,", kOneFewer, false), ROWS(GnhprTable), kCentre, 110, 0, 0, false, false, true, false, 400, 300, L::HBox, {6, 6, 3, 3}},
    {"GSTtable", nullptr, nmeaRule("GST,", kOneFewer), ROWS(GSTtable), kRight, 110, 0, 0, false, false, false, false, 400, 300, L::Grid, {6, 6, 3, 3}},
    {"HDT", nullptr, nmeaRule("HDT,", kOneFewer), ROWS(HDT), kRight, 110, 0, 0, false, false, false, false, 400, 300, L::Grid, {6, 6, 3, 3}},
    {"RMCTable", "RMCH", nmeaRule("RMCH", kOneFewer), ROWS(RMCTable), kRight, 110, 0, 0, false, true, false, false, 400, 300, L::Grid, {6, 6, 3, 3}},
    {"RMCTable", nullptr, nmeaRule("RMC,", kOneFewer), ROWS(RMCTable), kRight, 110, 0, 0, false, true, false, false, 400, 300, L::Grid, {6, 6, 3, 3}},
    {"TRAtable", nullptr, nmeaRule("TRA,", kOneFewer), ROWS(TRAtable), kRight, 110, 0, 0, false, false, false, false, 400, 300, L::Grid, {6, 6, 3, 3}},
    {"VTGTable", nullptr, nmeaRule("VTG,", kExact), ROWS(VTGTable), kRight, 80, 0, 0, false, true, false, false, 400, 300, L::Grid, {6, 6, 3, 3}},
    {"ZDATable", nullptr, nmeaRule("ZDA,", kExact), ROWS(ZDATable), kRight, 150, 0, 100, false, false, false, false, 400, 300, L::Grid, {6, 6, 3, 3}},
    // Timing receivers' sentences
    {"LSINFO", nullptr, timingRule("LSINFO", 1, kOneFewer), ROWS(LSINFO), kRight, 110, 0, 0, false, true, false, true, 400, 300, L::Grid, {-1, -1, -1, -1}},
    {"tpfinfo", nullptr, timingRule("FINFO,", 3, kOneFewer), ROWS(tpfinfo), kRight, 110, 0, 0, false, true, false, true, 400, 300, L::Grid, {-1, -1, -1, -1}},
    {"PPSTable", nullptr, timingRule("PPSINFO", 1, kExact), ROWS(PPSTable), kRight, 120, 49, 0, false, true, false, false, 400, 300, L::Grid, {6, 6, 0, 0}},
    {"BDT", nullptr, timingRule("BDSTIME,", 1, kOneFewer), ROWS(BDT), kRight, 110, 0, 0, false, true, false, true, 400, 300, L::Grid, {-1, -1, -1, -1}},
    {"GPT", nullptr, timingRule("GPSTIME,", 1, kOneFewer), ROWS(GPT), kRight, 110, 0, 0, false, true, false, true, 400, 300, L::Grid, {-1, -1, -1, -1}},
    {"GLT", nullptr, timingRule("GLOTIME,", 1, kOneFewer), ROWS(GLT), kRight, 110, 0, 0, false, true, false, true, 400, 300, L::Grid, {-1, -1, -1, -1}},
    {"GAT", nullptr, timingRule("GALTIME,", 1, kOneFewer), ROWS(GAT), kRight, 110, 0, 0, false, true, false, true, 400, 300, L::Grid, {-1, -1, -1, -1}},
    {"UTC", nullptr, timingRule("UTCTIME,", 1, kOneFewer), ROWS(UTC), kRight, 110, 0, 0, false, true, false, true, 400, 300, L::Grid, {-1, -1, -1, -1}},
    {"timepos", nullptr, timingRule("TIMPOS,", 1, kOneFewer), ROWS(timepos), kRight, 110, 20, 0, false, true, false, false, 400, 300, L::Grid, {-1, -1, -1, -1}},
    {"JAM", nullptr, timingRule("JAM", 1, kOneFewer), ROWS(JAM), kRight, 110, 0, 0, false, true, false, false, 400, 300, L::VBox, {-1, -1, -1, -1}},
    // Fixed positions rather than a count; parsed by lineparse::parseSvnum.
    {"svnum", nullptr, timingRule("NUM,", 3, kExact), ROWS(svnum), kRight, 110, 0, 0, false, true, false, false, 400, 300, L::Grid, {-1, -1, -1, -1}},
};

#undef ROWS

} // namespace

// Both names are compared exactly, including case. For "GGATable" with tree name "GGAH" the first
// GGATable record fits and the page listens for GGAH sentences; with another tree name that record
// is passed over and the next one, without a tree name, supplies the "GGA," rule. The result
// points to static data, so the caller must not delete it.
const FixedTableDesc *findFixedTable(const char *className, const QString &treeName)
{
    for (const FixedTableDesc &desc : kTables) {
        if (qstrcmp(desc.className, className) != 0)
            continue;
        // The nullptr test has to come first, because it marks the general record and there is
        // then no name to compare.
        if (!desc.treeName || treeName == QLatin1String(desc.treeName))
            return &desc;
    }
    // Reached when the class has no record, or only records whose tree names differ, so callers
    // must be ready for a null pointer.
    return nullptr;
}

int fixedTableCount()
{
    // Computed from the array itself, so it stays right when records are added or removed.
    return int(sizeof(kTables) / sizeof(kTables[0]));
}

// The index is not checked: it must lie between 0 and fixedTableCount() - 1. Positions follow the
// order of the array and shift when a record is inserted, so they suit a loop over all tables
// better than a stored reference to one of them.
const FixedTableDesc &fixedTableAt(int index)
{
    return kTables[index];
}
