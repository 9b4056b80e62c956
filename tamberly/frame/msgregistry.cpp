/*
 * Holds the fixed tables that say which page class stands behind each tree label, one table per
 * tree group. Each function hands out a pointer and a count into its own static array, so callers
 * walk the entries without owning them. Tamberly::addItembyMeta goes through a table from front to
 * back, passes over entries whose mode names another family and creates the rest as pages. Array
 * order therefore also decides which page is offered a receiver line first.
 */
#include "msgregistry.h"

#include "../pages/rtcmtable.h"
#include "../tables/logs/ephemeristables.h"
#include "../tables/logs/logtables.h"
#include "../tables/logs/observationtables.h"
#include "../tables/logs/rtkdattable.h"
#include "../tables/logs/satlisttables.h"
#include "../tables/nmea/gsvtable.h"
#include "../tables/nmea/nmeatables.h"
#include "../tables/timing/timingtables.h"

#include <iterator>

// Built on first use, which keeps the copies of the meta-objects clear of static-initialisation order.

MessageRegistry nmeaMetaCtxList()
{
    // One class may stand under several labels: GGATable is created twice, as "GGA" and as "GGAH",
    // and each instance gets its own label. A class listed here needs an invokable constructor
    // taking QWidget *, QString and QTreeWidgetItem *, otherwise newInstance returns null and the
    // entry is skipped with a warning.
    static const MessageViewMetaObjCtx entries[] = {
        {GGATable::staticMetaObject, QStringLiteral("GGA"), 0},
        {GGATable::staticMetaObject, QStringLiteral("GGAH"), 0},
        {VTGTable::staticMetaObject, QStringLiteral("VTG"), 0},
        {ZDATable::staticMetaObject, QStringLiteral("ZDA"), 0},
        {RMCTable::staticMetaObject, QStringLiteral("RMC"), 0},
        {RMCTable::staticMetaObject, QStringLiteral("RMCH"), 0},
        {GSVTable::staticMetaObject, QStringLiteral("GSV"), 0},
        {GLLTable::staticMetaObject, QStringLiteral("GLL"), 0},
        {GSTtable::staticMetaObject, QStringLiteral("GST"), 0},
        {HDT::staticMetaObject, QStringLiteral("HDT"), 0},
        {TRAtable::staticMetaObject, QStringLiteral("TRA"), 0},
    };
    // The array is static, so the pointer stays valid after the return; std::size keeps the count
    // right when an entry is added or removed.
    return {entries, int(std::size(entries))};
}

// Serves families 1 and 2, the two that addItemToTree sends through addItemToTree_ZVK.
MessageRegistry logMetaCtxList()
{
    // Entries of mode 2, such as Satvis2 or Range, appear for family 2 and are passed over for
    // family 1. The mode belongs to the entry, not to the class: HeadingTable2 is limited to
    // family 2 as "Heading2" but is created for both families as "NrvHeading2".
    static const MessageViewMetaObjCtx entries[] = {
        {GnhprTable::staticMetaObject, QStringLiteral("HPR"), 0},
        {AgricTable::staticMetaObject, QStringLiteral("AGRIC"), 0},
        {SATVISTable::staticMetaObject, QStringLiteral("Satvis"), 0},
        {SATVISTable2::staticMetaObject, QStringLiteral("Satvis2"), 2},
        {BestposTable::staticMetaObject, QStringLiteral("Bestpos"), 0},
        {BestnavTable::staticMetaObject, QStringLiteral("Bestnav"), 0},
        {BestnavTable::staticMetaObject, QStringLiteral("BestnavH"), 0},
        {BestvelTable::staticMetaObject, QStringLiteral("Bestvel"), 0},
        {BestxyzTable::staticMetaObject, QStringLiteral("Bestxyz"), 0},
        {Satxyz2Table::staticMetaObject, QStringLiteral("Satxyz2"), 2},
        {HeadingTable::staticMetaObject, QStringLiteral("Heading"), 0},
        {HeadingTable::staticMetaObject, QStringLiteral("NrvHeading"), 0},
        {HeadingTable2::staticMetaObject, QStringLiteral("Heading2"), 2},
        {HeadingTable2::staticMetaObject, QStringLiteral("NrvHeading2"), 0},
        {MatchedposTable::staticMetaObject, QStringLiteral("Matchpos"), 0},
        {MatchedposTableh::staticMetaObject, QStringLiteral("Matchposh"), 0},
        {PsrdopTable::staticMetaObject, QStringLiteral("Psrdop"), 0},
        {PsrdopTable2::staticMetaObject, QStringLiteral("Psrdop2"), 0},
        {PsrposTable::staticMetaObject, QStringLiteral("Psrpos"), 2},
        {TdifposTable::staticMetaObject, QStringLiteral("Tdifpos"), 0},
        {PsrvelTable::staticMetaObject, QStringLiteral("Psrvel"), 0},
        {TdifvelTable::staticMetaObject, QStringLiteral("Tdifvel"), 0},
        {GpsutcTable::staticMetaObject, QStringLiteral("Gpsutc"), 0},
        {BdsutcTable::staticMetaObject, QStringLiteral("Bdsutc"), 0},
        {GalutcTable::staticMetaObject, QStringLiteral("Galutc"), 0},
        {GpsionTable::staticMetaObject, QStringLiteral("Gpsion"), 0},
        {BdsionTable::staticMetaObject, QStringLiteral("Bdsion"), 0},
        {Bd3ionTable::staticMetaObject, QStringLiteral("Bd3ion"), 0},
        {Galiontable::staticMetaObject, QStringLiteral("Galion"), 0},
        {FwinfoTable::staticMetaObject, QStringLiteral("Fwinfo"), 0},
        {BestsatsTable::staticMetaObject, QStringLiteral("Bestsats"), 0},
        {TimeTable::staticMetaObject, QStringLiteral("Time"), 0},
        {RtkdatTable::staticMetaObject, QStringLiteral("Rtkdata"), 0},
        {InspvaTable::staticMetaObject, QStringLiteral("Inspva"), 0},
        {RawimuxTable::staticMetaObject, QStringLiteral("Rawimux"), 0},
        {AntennaTable::staticMetaObject, QStringLiteral("Antenna"), 0},
        {GpsephemerisTable::staticMetaObject, QStringLiteral("Gpsephemeris"), 0},
        {GloephemTable::staticMetaObject, QStringLiteral("Gloephem"), 0},
        {BdsephemTable::staticMetaObject, QStringLiteral("Bdsephem"), 0},
        {GalephemTable::staticMetaObject, QStringLiteral("Galephem"), 0},
        {RangeTable::staticMetaObject, QStringLiteral("Range"), 2},
        {RangehTable::staticMetaObject, QStringLiteral("Rangeh"), 2},
        {ObsvmTable::staticMetaObject, QStringLiteral("Obsvm"), 0},
    };
    return {entries, int(std::size(entries))};
}

MessageRegistry rtcmMetaCtxList()
{
    // The class name matters beyond creation: addItemToTree finds the frame page by comparing
    // className() with "RTCMTable". Renaming the class without changing that string would leave
    // m_rtcmPage null, and dispatch would then drop the frames.
    static const MessageViewMetaObjCtx entries[] = {
        {RTCMTable::staticMetaObject, QStringLiteral("MSM1-7"), 0},
    };
    return {entries, int(std::size(entries))};
}

// Used for family 7 alone, which gets these pages after the NMEA ones, so the NMEA pages have the
// first chance at a line.
MessageRegistry timingMetaCtxList()
{
    static const MessageViewMetaObjCtx entries[] = {
        {LSINFO::staticMetaObject, QStringLiteral("LSINFO"), 0},
        {tpfinfo::staticMetaObject, QStringLiteral("TPFINFO"), 0},
        {PPSTable::staticMetaObject, QStringLiteral("PPSINFO"), 0},
        {BDT::staticMetaObject, QStringLiteral("BDSTIME"), 0},
        {GPT::staticMetaObject, QStringLiteral("GPSTIME"), 0},
        {GLT::staticMetaObject, QStringLiteral("GLOTIME"), 0},
        {GAT::staticMetaObject, QStringLiteral("GATTIME"), 0},
        {UTC::staticMetaObject, QStringLiteral("UTCTIME"), 0},
        {timepos::staticMetaObject, QStringLiteral("TIMPOS"), 0},
        {JAM::staticMetaObject, QStringLiteral("JAM"), 0},
        {svnum::staticMetaObject, QStringLiteral("SVNUM"), 0},
    };
    return {entries, int(std::size(entries))};
}
