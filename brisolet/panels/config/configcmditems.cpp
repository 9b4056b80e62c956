/*
 * Builds the table that links each configuration panel to the command that queries it and to its
 * translated title. Panels are named by their staticMetaObject, so no widget is created here. The
 * table is filled once, on the first call of configCmdItems, and later calls return the same
 * object. A new panel needs its header included, because the meta-object is reached through the
 * full class, and an addItem line.
 */
#include "configcmditems.h"

#include "cfgagnsswidget.h"
#include "cfgalgwidgets.h"
#include "cfgantennawidgets.h"
#include "cfgcarrierdgpswidgets.h"
#include "cfgeventwidget.h"
#include "cfgheadingwidget.h"
#include "cfgicomwidget.h"
#include "cfgimutoantwidgeth.h"
#include "cfginswidgeth.h"
#include "cfgmodelwidgets.h"
#include "cfgmodewidget.h"
#include "cfgportwidgets.h"
#include "cfgppswidget.h"
#include "cfgpppwidget.h"
#include "cfgprotocolversionwidget.h"
#include "cfgrtkwidget.h"
#include "cfgsbaswidget.h"
#include "cfgsignalgroupwidget.h"
#include "cfgsmoothwidget.h"
#include "cfgstandalonewidgets.h"
#include "cfgswitchwidgets.h"
#include "cfgsyswidgeth.h"
#include "panels/output/basertcmconfig1widget.h"
#include "panels/output/cfgmsgwidgeth.h"

#include <QObject>

namespace {

// The two trailing numbers default to 0, so only an entry that differs has to spell them out.
void addItem(CfgItemTable &table, const QString &command, const QMetaObject &meta, const QString &title,
             int suffixFlag = 0, int variant = 0)
{
    table.append(CfgItemInfo{command, meta, title, suffixFlag, variant});
}

// Entries are appended in the order of these calls, which is therefore the order of the table.
void buildConfigCmdItems(CfgItemTable &table)
{
    // Most panels share this one query, so a panel has to pick its own line out of the reply; the
    // switch panels do so by the prefix "$CONFIG," and their key.
    const QString config = QStringLiteral("config\r\n");
    addItem(table, config, CfgComWidget::staticMetaObject, QObject::tr("串口配置"));
    // The only entry that sets the suffix flag and the variant, both to 1.
    addItem(table, QStringLiteral("loglist\r\n"), cfgMsgwidgetH::staticMetaObject, QObject::tr("消息配置"), 1, 1);
    addItem(table, config, cfgDgpstimewidget::staticMetaObject, QObject::tr("差分龄期"));
    addItem(table, config, cfgUndulationwidget::staticMetaObject, QObject::tr("高程异常"));
    addItem(table, config, cfgSmoothwidget::staticMetaObject, QObject::tr("平滑功能"));
    addItem(table, config, cfgRtkwidget::staticMetaObject, QObject::tr("RTK功能"));
    addItem(table, config, cfgArtkwidget::staticMetaObject, QObject::tr("STANDALONE配置"));
    addItem(table, config, cfgSBASwidget::staticMetaObject, QObject::tr("SBAS配置"));
    addItem(table, config, cfgHeadingwidget::staticMetaObject, QObject::tr("定向配置"));
    addItem(table, config, cfgPPSwidget::staticMetaObject, QObject::tr("脉冲配置"));
    addItem(table, config, CFGInsWidgetH::staticMetaObject, QObject::tr("惯导配置"));
    addItem(table, config, CFGInsImutoantWidgetH::staticMetaObject, QObject::tr("IMU至主天线杆臂参数"));
    // The mask panel has its own query, whose confirmation and mask lines it collects itself.
    addItem(table, QStringLiteral("mask\r\n"), CFGSysWidgetH::staticMetaObject, QObject::tr("卫星系统配置"));
    addItem(table, config, cfgEth1widget::staticMetaObject, QObject::tr("网络配置"));
    addItem(table, config, cfgICOMwidget::staticMetaObject, QObject::tr("网络串口功能"));
    addItem(table, QStringLiteral("mode\r\n"), cfgModewidget::staticMetaObject, QObject::tr("模式配置"));
    addItem(table, QString(), BaseRTCMConfig1Widget::staticMetaObject, QObject::tr("RTCM消息配置"));
    addItem(table, config, cfgEVENTwidget::staticMetaObject, QObject::tr("EVENT配置"));
    addItem(table, config, cfgMMPwidget::staticMetaObject, QObject::tr("MMP配置"));
    addItem(table, config, cfgProtocolVersionwidget::staticMetaObject, QObject::tr("数据协议版本配置"));
    addItem(table, config, cfgCarrierPhaseWidget::staticMetaObject, QObject::tr("载波相位变化"));
    addItem(table, config, cfgRtcmLockOffsetWidget::staticMetaObject, QObject::tr("RTCM数据钟差补偿配置"));
    addItem(table, config, cfgPsrveldrPosWidget::staticMetaObject, QObject::tr("多普勒位置预测"));
    addItem(table, config, cfgAGNSSWidget::staticMetaObject, QObject::tr("AGNSS配置"));
    addItem(table, config, cfgPPPwidget::staticMetaObject, QObject::tr("PPP功能"));
    addItem(table, config, cfgAntiJamWidget::staticMetaObject, QObject::tr("抗干扰配置"));
    addItem(table, config, cfgSignalGroupWidget::staticMetaObject, QObject::tr("系统和频点"));
    addItem(table, config, cfgAntennaDeltahenWidget::staticMetaObject, QObject::tr("天线高信息"));
    addItem(table, QString(), cfgAlgResetwidget::staticMetaObject, QObject::tr("算法引擎的复位"));
    addItem(table, config, cfgIonModewidget::staticMetaObject, QObject::tr("电离层模式"));
    addItem(table, config, cfgBaseAntennaModelWidget::staticMetaObject, QObject::tr("基准站天线信息"));
    addItem(table, config, cfgAlgPVTwidget::staticMetaObject, QObject::tr("PVT解算引擎"));
    addItem(table, config, cfgPsrPosBiasWidget::staticMetaObject, QObject::tr("PSRPOS偏差补偿"));
}

} // namespace

// Titles are translated while the table is being built, so a translator installed after the first
// call does not change them.
const CfgItemTable &configCmdItems()
{
    static CfgItemTable table;
    // The comma expression runs the builder and yields true, which ties the filling to the
    // initialisation of a local static. C++ performs that once, even with concurrent first calls;
    // the table must be declared before it.
    static const bool built = (buildConfigCmdItems(table), true);
    Q_UNUSED(built)
    return table;
}
