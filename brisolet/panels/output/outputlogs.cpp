/*
 * Supplies the fixed description of the output logs: which groups and logs there are, where they
 * stand in the form and how their commands are named. The compact rows of kLogs refer to groups by
 * GroupId, and logs() expands them once into Log entries, taking the page from groups(). The panel
 * walks both lists to build its pages, so the order of the rows becomes the order of the boxes and
 * of the composed command lines.
 */
#include "outputlogs.h"

#include <QCoreApplication>

namespace OutputLogs {

namespace {

// The values are indexes into the table in groups(), from Nmea = 0 over Solution = 2 to Storage =
// 13. A new group needs its enumerator and its table row at the same position, otherwise later
// logs land under the wrong heading and perhaps on the wrong page.
enum GroupId {
    Nmea, NmeaExtended,                                 // page 1
    Solution, State, Dop,                               // page 2
    Ionosphere, Ephemeris, Utc, Observation,            // page 3
    Satellite, PppB2b,                                  // page 4
    ReceiverInfo, BaseStation, Storage,                 // page 5
};

// Becomes the rateChoice flag of a Log. NoRate keeps the 1HZ to 50HZ items out of the combo.
enum BoxKind { Rate, NoRate };
// Names the items a combo starts with, ahead of any rates. The first of them is the initial
// selection, since Qt selects the first item added to an empty combo.
enum FormItems { NoItems, OnChanged, Once, OnceOnChanged };
constexpr Naming Talker = Naming::Talker;
constexpr Naming Form = Naming::Form;
constexpr Naming Plain = Naming::Plain;

// Holds plain literals and enumerators, so the table below stays one short line per log; the Qt
// strings and lists are made in logs().
struct Row
{
    // Serves as box text, as part of the widget names and as the log name in the command. It must
    // be unique within its page, hold no underscore and be Latin-1.
    const char *name;
    GroupId group;
    // Position within the group, counted row by row and independent of the box order. NRVHEADING2
    // is the first box of page 2, yet slot 11 in a group of two columns puts it in row 5, second
    // pair. Two logs of one group must not share a slot, or they would lie in the same grid cell.
    int slot;
    // Independent of items: GPSION has rates as well as "ONCHANGED". A NoRate row needs something
    // other than NoItems, because its combo would otherwise be empty.
    BoxKind kind;
    FormItems items;
    // Decides what is added to the name in a command: "GP" in front for Talker, "A" or "B" behind
    // for Form, nothing for Plain. The page 1 rows all use Talker, which the read-back relies on
    // when it drops two leading characters there.
    Naming naming;
};

// Page by page, in box order.
const Row kLogs[] = {
    // Page 1
    {"GGA", Nmea, 0, Rate, NoItems, Talker},
    {"GSA", Nmea, 1, Rate, NoItems, Talker},
    {"GST", Nmea, 2, Rate, NoItems, Talker},
    {"GSV", Nmea, 3, Rate, NoItems, Talker},
    {"GLL", Nmea, 4, Rate, NoItems, Talker},
    {"GNS", Nmea, 5, Rate, NoItems, Talker},
    {"GRS", Nmea, 6, Rate, NoItems, Talker},
    {"RMC", Nmea, 7, Rate, NoItems, Talker},
    {"VTG", Nmea, 8, Rate, NoItems, Talker},
    {"ZDA", Nmea, 9, Rate, NoItems, Talker},
    {"DTM", Nmea, 10, Rate, NoItems, Talker},
    {"GBS", Nmea, 11, Rate, NoItems, Talker},
    {"ROT", Nmea, 12, Rate, NoItems, Talker},
    {"THS", Nmea, 13, Rate, NoItems, Talker},
    {"GGAH", NmeaExtended, 0, Rate, NoItems, Talker},
    {"GSAH", NmeaExtended, 1, Rate, NoItems, Talker},
    {"GSTH", NmeaExtended, 2, Rate, NoItems, Talker},
    {"GSVH", NmeaExtended, 3, Rate, NoItems, Talker},
    {"GLLH", NmeaExtended, 4, Rate, NoItems, Talker},
    {"GNSH", NmeaExtended, 5, Rate, NoItems, Talker},
    {"GRSH", NmeaExtended, 6, Rate, NoItems, Talker},
    {"RMCH", NmeaExtended, 7, Rate, NoItems, Talker},
    {"VTGH", NmeaExtended, 8, Rate, NoItems, Talker},
    {"HPD", NmeaExtended, 9, Rate, NoItems, Talker},
    {"HPR", NmeaExtended, 10, Rate, NoItems, Talker},
    {"HPR2", NmeaExtended, 11, NoRate, OnChanged, Talker},
    {"ROT2", NmeaExtended, 12, NoRate, OnChanged, Talker},
    {"THS2", NmeaExtended, 13, NoRate, OnChanged, Talker},
    {"TRA2", NmeaExtended, 14, NoRate, OnChanged, Talker},
    // Page 2
    {"NRVHEADING2", Solution, 11, NoRate, OnChanged, Form},
    {"PVTSLN", Solution, 12, Rate, NoItems, Form},
    {"BESTNAV", Solution, 1, Rate, NoItems, Form},
    {"BESTNAVXYZH", Solution, 7, Rate, NoItems, Form},
    {"SPPDOPH", Dop, 6, Rate, NoItems, Form},
    {"ADRNAV", Solution, 0, Rate, NoItems, Form},
    {"ADRNAVH", Solution, 2, Rate, NoItems, Form},
    {"RTKSTATUS", State, 0, Rate, NoItems, Form},
    {"KSXT", Solution, 13, Rate, NoItems, Plain},
    {"PPPNAV", Solution, 4, Rate, NoItems, Form},
    {"ADRDOP", Dop, 2, Rate, NoItems, Form},
    {"AGC", State, 8, Rate, NoItems, Form},
    {"SPPDOP", Dop, 5, Rate, NoItems, Form},
    {"ADRDOPH", Dop, 3, Rate, NoItems, Form},
    {"AGRIC", Solution, 10, Rate, NoItems, Form},
    {"SPPNAVH", Solution, 8, Rate, NoItems, Form},
    {"JAMSTATUS", State, 3, Rate, NoItems, Form},
    {"SPPNAV", Solution, 6, Rate, NoItems, Form},
    {"PPPDOP", Dop, 4, Rate, NoItems, Form},
    {"NRVHEADING", Solution, 9, Rate, NoItems, Form},
    {"MSPOS", Solution, 14, Rate, NoItems, Form},
    {"AGNSSSTATUS", State, 1, Rate, NoItems, Form},
    {"RTCSTATUS", State, 2, Rate, NoItems, Form},
    {"BESTNAVXYZ", Solution, 3, Rate, NoItems, Form},
    {"FREQJAMSTATUS", State, 4, Rate, NoItems, Form},
    {"HWSTATUS", State, 6, Rate, NoItems, Form},
    {"PPSSTATUS", State, 7, Rate, NoItems, Form},
    {"RTCMSTATUS", State, 5, NoRate, OnChanged, Form},
    {"STADOP", Dop, 0, Rate, NoItems, Form},
    {"STADOPH", Dop, 1, Rate, NoItems, Form},
    {"BESTNAVH", Solution, 5, Rate, NoItems, Form},
    // Page 3
    {"GPSION", Ionosphere, 0, Rate, OnChanged, Form},
    {"GPSEPH", Ephemeris, 0, NoRate, OnChanged, Form},
    {"GPSUTC", Utc, 0, Rate, OnChanged, Form},
    {"OBSVM", Observation, 0, Rate, NoItems, Form},
    {"BDSION", Ionosphere, 1, Rate, OnChanged, Form},
    {"BDSEPH", Ephemeris, 1, NoRate, OnChanged, Form},
    {"BDSUTC", Utc, 1, Rate, OnChanged, Form},
    {"OBSVH", Observation, 1, Rate, NoItems, Form},
    {"BD3ION", Ionosphere, 2, Rate, OnChanged, Form},
    {"BD3EPH", Ephemeris, 2, NoRate, OnChanged, Form},
    {"BD3UTC", Utc, 2, Rate, OnChanged, Form},
    {"OBSVMCMP", Observation, 2, Rate, NoItems, Form},
    {"GALION", Ionosphere, 3, Rate, OnChanged, Form},
    {"GLOEPH", Ephemeris, 3, NoRate, OnChanged, Form},
    {"GALUTC", Utc, 3, Rate, OnChanged, Form},
    {"OBSVHCMP", Observation, 3, Rate, NoItems, Form},
    {"GALEPH", Ephemeris, 4, NoRate, OnChanged, Form},
    {"RECTIME", Utc, 4, Rate, NoItems, Form},
    {"QZSSEPH", Ephemeris, 5, NoRate, OnChanged, Form},
    // Page 4
    {"SATELLITE", Satellite, 0, Rate, NoItems, Form},
    {"PPPB2BINFO1", PppB2b, 0, NoRate, OnChanged, Form},
    {"SATECEF", Satellite, 1, Rate, NoItems, Form},
    {"PPPB2BINFO2", PppB2b, 1, NoRate, OnChanged, Form},
    {"SATSINFO", Satellite, 2, Rate, NoItems, Form},
    {"PPPB2BINFO3", PppB2b, 2, NoRate, OnChanged, Form},
    {"BESTSAT", Satellite, 3, Rate, NoItems, Form},
    {"PPPB2BINFO4", PppB2b, 3, NoRate, OnChanged, Form},
    {"TROPINFO", Satellite, 4, NoRate, OnceOnChanged, Form},
    {"PPPB2BINFO5", PppB2b, 4, NoRate, OnChanged, Form},
    {"PPPB2BINFO6", PppB2b, 5, NoRate, OnChanged, Form},
    {"PPPB2BINFO7", PppB2b, 6, NoRate, OnChanged, Form},
    // Page 5
    {"Version", ReceiverInfo, 0, Rate, NoItems, Form},
    {"BASEINFO", BaseStation, 0, Rate, OnChanged, Form},
    {"INFOPART1", Storage, 0, Rate, NoItems, Form},
    {"NRVLOGLIST", ReceiverInfo, 1, Rate, Once, Plain},
    {"OBSVBASE", BaseStation, 1, NoRate, OnChanged, Form},
    {"INFOPART2", Storage, 1, Rate, NoItems, Form},
    {"BASEPOS", BaseStation, 2, Rate, NoItems, Form},
};

// The texts are left untranslated because the panel compares "ONCHANGED" literally when it
// composes a line. "ONCE" comes first where both are offered, so TROPINFO starts with it selected.
QStringList formItemTexts(FormItems items)
{
    const QString onChanged = QStringLiteral("ONCHANGED");
    const QString once = QStringLiteral("ONCE");
    switch (items) {
    case OnChanged: return {onChanged};
    case Once: return {once};
    case OnceOnChanged: return {once, onChanged};
    case NoItems: break;
    }
    return {};
}

} // namespace

// The two numbers ending a row are the count of box and combo pairs side by side, which must not
// be 0 because slots are divided by it, and the inner frame, where 0 means none. The headings are
// marked for the context of cfgMsgwidgetH, where tr() looks them up when a page is built.
const QList<Group> &groups()
{
    // In the order of GroupId.
    static const QList<Group> table = {
        {1, "label_10", QT_TRANSLATE_NOOP("cfgMsgwidgetH", "NMEA消息："), 2, 1},
        {1, "label_11", QT_TRANSLATE_NOOP("cfgMsgwidgetH", "Norvane 扩展的NMEA:"), 2, 2},
        {2, "label_2", QT_TRANSLATE_NOOP("cfgMsgwidgetH", "解算数据:"), 2, 0},
        {2, "label_3", QT_TRANSLATE_NOOP("cfgMsgwidgetH", "状态数据:"), 1, 0},
        {2, "label_5", QT_TRANSLATE_NOOP("cfgMsgwidgetH", "精度因子数据:"), 1, 0},
        {3, "label_8", QT_TRANSLATE_NOOP("cfgMsgwidgetH", "电离层参数数据:"), 1, 0},
        {3, "label_12", QT_TRANSLATE_NOOP("cfgMsgwidgetH", "星历数据:"), 1, 0},
        {3, "label_9", QT_TRANSLATE_NOOP("cfgMsgwidgetH", "协调世界时数据:"), 1, 0},
        {3, "label_7", QT_TRANSLATE_NOOP("cfgMsgwidgetH", "观测值数据:"), 1, 0},
        {4, "label_16", QT_TRANSLATE_NOOP("cfgMsgwidgetH", "卫星信息数据:"), 1, 0},
        {4, "label_15", QT_TRANSLATE_NOOP("cfgMsgwidgetH", "PPP-B2b电文信息:"), 1, 0},
        {5, "label_13", QT_TRANSLATE_NOOP("cfgMsgwidgetH", "接收机信息:"), 1, 0},
        {5, "label_14", QT_TRANSLATE_NOOP("cfgMsgwidgetH", "基站相关数据:"), 1, 0},
        {5, "label_17", QT_TRANSLATE_NOOP("cfgMsgwidgetH", "固定存储区域信息:"), 1, 0},
    };
    return table;
}

const QList<Log> &logs()
{
    // Expanded on the first call and shared afterwards, so callers can hold the reference for the
    // life of the process.
    static const QList<Log> table = [] {
        QList<Log> out;
        for (const Row &row : kLogs) {
            // The page comes from the group, so a log cannot disagree with its heading. PVTSLN,
            // for example, has group Solution and so gets page 2, group index 2, slot 12, a rate
            // choice and no items of its own.
            out << Log{QString::fromLatin1(row.name), groups().at(row.group).page, row.group, row.slot,
                       row.kind == Rate, formItemTexts(row.items), row.naming};
        }
        return out;
    }();
    return table;
}

} // namespace OutputLogs
