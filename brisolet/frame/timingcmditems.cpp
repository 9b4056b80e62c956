/*
 * Fills the item table of the timing receivers, pairing a query text with a panel class, a
 * translated title and a variant. One row uses CFGParentWidget and has a form description, stored
 * in table.forms under the same translated title. timingCmdItems builds the table on its first
 * call and returns the same object afterwards.
 */
#include "timingcmditems.h"

#include "panels/cfg/cfgparentwidget.h"
#include "panels/timing/cfgclrwidget.h"
#include "panels/timing/cfgnemawidget.h"
#include "panels/timing/cfgsatmaskwidget.h"
#include "panels/timing/cfgthresholdwidgets.h"
#include "panels/timing/cfgtimescalewidgets.h"
#include "panels/timing/cfgtimingmsgwidget.h"
#include "panels/timing/cfgtimingprtwidget.h"
#include "panels/timing/cfgtimingsyswidget.h"
#include "panels/timing/cfgtmwidget.h"
#include "panels/timing/cfgtpwidget.h"

#include <QObject>

namespace {

void addItem(CfgItemTable &table, const QString &command, const QMetaObject &meta, const QString &title,
             int variant = 0)
{
    // The fourth value is the form key suffix used by the other item table; the form key here has
    // no ending, so it stays 0.
    table.append(CfgItemInfo{command, meta, title, 0, variant});
}

void addFreqMaskDesc(CfgItemTable &table)
{
    CfgFormDesc desc;
    // Written by hand, so it has to follow the number of entries in lines.
    desc.lineCount = 3;
    desc.lines = {
        QStringLiteral("3,SysFreq:,GPSL1CA======GPSL1C======GPSL2C======GPSL5======BDSB1I======BDSB1C======"
                       "BDSB2A======GLOR1======GALE1======GALE5A======GALE5B======,1"),
        QStringLiteral("2,SatSvBitMask1:,h00000000"),
        QStringLiteral("2,SatSvBitMask2:,h00000000"),
    };
    desc.setTemplate = QStringLiteral("$CFGFREQMASK,#replace1,H#replace2,H#replace3\r\n");
    // The query carries a placeholder of its own, and queryIndex is 0 here, unlike the -1 of the
    // forms whose queries have none.
    desc.queryTemplate = QStringLiteral("$CFGFREQMASK,#replace1\r\n");
    desc.queryIndex = 0;
    desc.title = QObject::tr("屏蔽卫星频点信息");
    desc.cmdName = QStringLiteral("$CFGFREQMASK");
    desc.flag = 1;
    // This key has to stay the same text as the title of the CFGParentWidget row in
    // buildTimingCmdItems.
    table.forms.insert(QObject::tr("屏蔽卫星频点信息配置"), desc);
}

void buildTimingCmdItems(CfgItemTable &table)
{
    addItem(table, QStringLiteral("$CFGUTCSTD\r\n"), cfgUtcSTDwidget_t::staticMetaObject, QObject::tr("UTC对齐标准"));
    addItem(table, QStringLiteral("$cfggnss\r\n"), CFGSysWidget_t::staticMetaObject, QObject::tr("系统配置"));
    addItem(table, QStringLiteral("$CFGNMEA\r\n"), cfgNemawidget_t::staticMetaObject, QObject::tr("NMEA设置"));
    addItem(table, QStringLiteral("$cfgtm\r\n"), cfgTm_t::staticMetaObject, QObject::tr("授时模式"));
    addItem(table, QStringLiteral("$cfgleapsec\r\n"), cfgLeapsec_t::staticMetaObject, QObject::tr("闰秒设置"));
    addItem(table, QStringLiteral("$cfgwnkror\r\n"), cfgWnkror_t::staticMetaObject, QObject::tr("GPS周窗口"));
    // Same panel class as the row before; the variant tells them apart, 0 for GPS and 1 for IRNSS.
    // The clear and save rows share cfgClr_t in the same way.
    addItem(table, QStringLiteral("$CFGIRNSSWNKROR\r\n"), cfgWnkror_t::staticMetaObject, QObject::tr("IRNSS周翻转"), 1);
    addItem(table, QStringLiteral("$CFGTIMTH\r\n"), cfgTimth_t::staticMetaObject, QObject::tr("授时应用门限"));
    addItem(table, QStringLiteral("$CFGSATMASK\r\n"), cfgSatmask_t::staticMetaObject, QObject::tr("屏蔽指定卫星"));
    addItem(table, QStringLiteral("$CFGPMF\r\n"), cfgPmf_t::staticMetaObject, QObject::tr("观测量过滤门限"));
    addItem(table, QStringLiteral("$CFGPRT,1\r\n$CFGPRT,2\r\n\r\n"), cfgPrt_t::staticMetaObject, QObject::tr("串口配置"));
    addItem(table, QStringLiteral("$cfgtp\r\n"), cfgTp_t::staticMetaObject, QObject::tr("脉冲配置"));
    addItem(table, QStringLiteral("LOGLISTA\r\n"), cfgMsg_t::staticMetaObject, QObject::tr("消息配置"));
    addItem(table, QString(), cfgClr_t::staticMetaObject, QObject::tr("清除配置"));
    addItem(table, QString(), cfgClr_t::staticMetaObject, QObject::tr("保存配置"), 1);
    addItem(table, QString(), CFGParentWidget::staticMetaObject, QObject::tr("屏蔽卫星频点信息配置"), 1);
    addFreqMaskDesc(table);
}

} // namespace

const CfgItemTable &timingCmdItems()
{
    static CfgItemTable table;
    // The comma expression runs the builder while this static is being initialised, which the
    // language does once, even when several threads make the first call. The table is declared
    // before it because the builder fills it.
    static const bool built = (buildTimingCmdItems(table), true);
    Q_UNUSED(built)
    return table;
}
