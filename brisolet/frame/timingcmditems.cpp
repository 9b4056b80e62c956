#include "timingcmditems.h"

#include "cfgunavailablewidget.h"
#include "panels/cfg/cfgparentwidget.h"

#include <QObject>

namespace {

void addItem(CfgItemTable &table, const QString &command, const QMetaObject &meta, const QString &title,
             int variant = 0)
{
    table.append(CfgItemInfo{command, meta, title, 0, variant});
}

void addFreqMaskDesc(CfgItemTable &table)
{
    CfgFormDesc desc;
    desc.lineCount = 3;
    desc.lines = {
        QStringLiteral("3,SysFreq:,GPSL1CA======GPSL1C======GPSL2C======GPSL5======BDSB1I======BDSB1C======"
                       "BDSB2A======GLOR1======GALE1======GALE5A======GALE5B======,1"),
        QStringLiteral("2,SatSvBitMask1:,h00000000"),
        QStringLiteral("2,SatSvBitMask2:,h00000000"),
    };
    desc.setTemplate = QStringLiteral("$CFGFREQMASK,#replace1,H#replace2,H#replace3\r\n");
    desc.queryTemplate = QStringLiteral("$CFGFREQMASK,#replace1\r\n");
    desc.queryIndex = 0;
    desc.title = QObject::tr("屏蔽卫星频点信息");
    desc.cmdName = QStringLiteral("$CFGFREQMASK");
    desc.flag = 1;
    table.forms.insert(QObject::tr("屏蔽卫星频点信息配置"), desc);
}

void buildTimingCmdItems(CfgItemTable &table)
{
    // The timing panels and the generic form join these rows as they are built; until then a
    // row shows the stand-in page.
    const QMetaObject &pending = CfgUnavailableWidget::staticMetaObject;
    addItem(table, QStringLiteral("$CFGUTCSTD\r\n"), pending, QObject::tr("UTC对齐标准"));            // cfgUtcSTDwidget_t
    addItem(table, QStringLiteral("$cfggnss\r\n"), pending, QObject::tr("系统配置"));                 // CFGSysWidget_t
    addItem(table, QStringLiteral("$CFGNMEA\r\n"), pending, QObject::tr("NMEA设置"));                 // cfgNemawidget_t
    addItem(table, QStringLiteral("$cfgtm\r\n"), pending, QObject::tr("授时模式"));                   // cfgTm_t
    addItem(table, QStringLiteral("$cfgleapsec\r\n"), pending, QObject::tr("闰秒设置"));              // cfgLeapsec_t
    addItem(table, QStringLiteral("$cfgwnkror\r\n"), pending, QObject::tr("GPS周窗口"));              // cfgWnkror_t
    addItem(table, QStringLiteral("$CFGIRNSSWNKROR\r\n"), pending, QObject::tr("IRNSS周翻转"), 1);    // cfgWnkror_t
    addItem(table, QStringLiteral("$CFGTIMTH\r\n"), pending, QObject::tr("授时应用门限"));            // cfgTimth_t
    addItem(table, QStringLiteral("$CFGSATMASK\r\n"), pending, QObject::tr("屏蔽指定卫星"));          // cfgSatmask_t
    addItem(table, QStringLiteral("$CFGPMF\r\n"), pending, QObject::tr("观测量过滤门限"));            // cfgPmf_t
    addItem(table, QStringLiteral("$CFGPRT,1\r\n$CFGPRT,2\r\n\r\n"), pending, QObject::tr("串口配置")); // cfgPrt_t
    addItem(table, QStringLiteral("$cfgtp\r\n"), pending, QObject::tr("脉冲配置"));                   // cfgTp_t
    addItem(table, QStringLiteral("LOGLISTA\r\n"), pending, QObject::tr("消息配置"));                 // cfgMsg_t
    addItem(table, QString(), pending, QObject::tr("清除配置"));                                      // cfgClr_t
    addItem(table, QString(), pending, QObject::tr("保存配置"), 1);                                   // cfgClr_t
    addItem(table, QString(), CFGParentWidget::staticMetaObject, QObject::tr("屏蔽卫星频点信息配置"), 1);
    addFreqMaskDesc(table);
}

} // namespace

const CfgItemTable &timingCmdItems()
{
    static CfgItemTable table;
    static const bool built = (buildTimingCmdItems(table), true);
    Q_UNUSED(built)
    return table;
}
