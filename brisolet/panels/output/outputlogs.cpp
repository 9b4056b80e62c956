#include "outputlogs.h"

#include <QCoreApplication>

namespace OutputLogs {

namespace {

enum GroupId {
    Nmea, NmeaExtended,                                 // page 1
    Solution, State, Dop,                               // page 2
    Ionosphere, Ephemeris, Utc, Observation,            // page 3
    Satellite, PppB2b,                                  // page 4
    ReceiverInfo, BaseStation, Storage,                 // page 5
};

// The reading order of a group's logs, which places them; the box order is the table's order.
const QStringList kReadingOrder[] = {
    {"GGA", "GSA", "GST", "GSV", "GLL", "GNS", "GRS", "RMC", "VTG", "ZDA", "DTM", "GBS", "ROT", "THS"},
    {"GGAH", "GSAH", "GSTH", "GSVH", "GLLH", "GNSH", "GRSH", "RMCH", "VTGH", "HPD", "HPR", "HPR2", "ROT2", "THS2",
     "TRA2"},
    {"ADRNAV", "BESTNAV", "ADRNAVH", "BESTNAVXYZ", "PPPNAV", "BESTNAVH", "SPPNAV", "BESTNAVXYZH", "SPPNAVH",
     "NRVHEADING", "AGRIC", "NRVHEADING2", "PVTSLN", "KSXT", "MSPOS"},
    {"RTKSTATUS", "AGNSSSTATUS", "RTCSTATUS", "JAMSTATUS", "FREQJAMSTATUS", "RTCMSTATUS", "HWSTATUS", "PPSSTATUS",
     "AGC"},
    {"STADOP", "STADOPH", "ADRDOP", "ADRDOPH", "PPPDOP", "SPPDOP", "SPPDOPH"},
    {"GPSION", "BDSION", "BD3ION", "GALION"},
    {"GPSEPH", "BDSEPH", "BD3EPH", "GLOEPH", "GALEPH", "QZSSEPH"},
    {"GPSUTC", "BDSUTC", "BD3UTC", "GALUTC", "RECTIME"},
    {"OBSVM", "OBSVH", "OBSVMCMP", "OBSVHCMP"},
    {"SATELLITE", "SATECEF", "SATSINFO", "BESTSAT", "TROPINFO"},
    {"PPPB2BINFO1", "PPPB2BINFO2", "PPPB2BINFO3", "PPPB2BINFO4", "PPPB2BINFO5", "PPPB2BINFO6", "PPPB2BINFO7"},
    {"Version", "NRVLOGLIST"},
    {"BASEINFO", "OBSVBASE", "BASEPOS"},
    {"INFOPART1", "INFOPART2"},
};

// Box order of each page.
const QStringList kBoxOrder[kPages] = {
    {"GGA", "GSA", "GST", "GSV", "GLL", "GNS", "GRS", "RMC", "VTG", "ZDA", "DTM", "GBS", "ROT", "THS",
     "GGAH", "GSAH", "GSTH", "GSVH", "GLLH", "GNSH", "GRSH", "RMCH", "VTGH", "HPD", "HPR", "HPR2", "ROT2", "THS2",
     "TRA2"},
    {"NRVHEADING2", "PVTSLN", "BESTNAV", "BESTNAVXYZH", "SPPDOPH", "ADRNAV", "ADRNAVH", "RTKSTATUS", "KSXT", "PPPNAV",
     "ADRDOP", "AGC", "SPPDOP", "ADRDOPH", "AGRIC", "SPPNAVH", "JAMSTATUS", "SPPNAV", "PPPDOP", "NRVHEADING", "MSPOS",
     "AGNSSSTATUS", "RTCSTATUS", "BESTNAVXYZ", "FREQJAMSTATUS", "HWSTATUS", "PPSSTATUS", "RTCMSTATUS", "STADOP",
     "STADOPH", "BESTNAVH"},
    {"GPSION", "GPSEPH", "GPSUTC", "OBSVM", "BDSION", "BDSEPH", "BDSUTC", "OBSVH", "BD3ION", "BD3EPH", "BD3UTC",
     "OBSVMCMP", "GALION", "GLOEPH", "GALUTC", "OBSVHCMP", "GALEPH", "RECTIME", "QZSSEPH"},
    {"SATELLITE", "PPPB2BINFO1", "SATECEF", "PPPB2BINFO2", "SATSINFO", "PPPB2BINFO3", "BESTSAT", "PPPB2BINFO4",
     "TROPINFO", "PPPB2BINFO5", "PPPB2BINFO6", "PPPB2BINFO7"},
    {"Version", "BASEINFO", "INFOPART1", "NRVLOGLIST", "OBSVBASE", "INFOPART2", "BASEPOS"},
};

const QString kOnChanged = QStringLiteral("ONCHANGED");
const QString kOnce = QStringLiteral("ONCE");

// The logs that differ from a rate box with the rate list alone.
struct Special
{
    QStringList names;
    bool rateChoice;
    QStringList formItems;
};

const QList<Special> &specials()
{
    static const QList<Special> table = {
        {{"HPR2", "ROT2", "THS2", "TRA2", "NRVHEADING2", "RTCMSTATUS", "GPSEPH", "BDSEPH", "BD3EPH", "GLOEPH",
          "GALEPH", "QZSSEPH", "PPPB2BINFO1", "PPPB2BINFO2", "PPPB2BINFO3", "PPPB2BINFO4", "PPPB2BINFO5",
          "PPPB2BINFO6", "PPPB2BINFO7", "OBSVBASE"},
         false,
         {kOnChanged}},
        {{"TROPINFO"}, false, {kOnce, kOnChanged}},
        {{"GPSION", "BDSION", "BD3ION", "GALION", "GPSUTC", "BDSUTC", "BD3UTC", "GALUTC", "BASEINFO"}, true, {kOnChanged}},
        {{"NRVLOGLIST"}, true, {kOnce}},
    };
    return table;
}

Log makeLog(const QString &name, int page)
{
    Log log{name, page, -1, -1, true, {}, page == 1 ? Naming::Talker : Naming::AsciiBinary};
    for (int g = 0; g < int(std::size(kReadingOrder)); ++g) {
        const int slot = kReadingOrder[g].indexOf(name);
        if (slot >= 0 && groups().at(g).page == page) {
            log.group = g;
            log.slot = slot;
        }
    }
    for (const Special &special : specials()) {
        if (special.names.contains(name)) {
            log.rateChoice = special.rateChoice;
            log.formItems = special.formItems;
        }
    }
    if (name == QLatin1String("KSXT") || name == QLatin1String("NRVLOGLIST"))
        log.naming = Naming::Plain;
    return log;
}

} // namespace

const QList<Group> &groups()
{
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
    static const QList<Log> table = [] {
        QList<Log> out;
        for (int page = 1; page <= kPages; ++page) {
            for (const QString &name : kBoxOrder[page - 1])
                out << makeLog(name, page);
        }
        return out;
    }();
    return table;
}

} // namespace OutputLogs
