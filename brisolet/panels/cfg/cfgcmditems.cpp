/*
 * Builds two lists of configuration pages, list0 for family 5 and list1 for family 4, from one set
 * of rows. A row names the query text, panel class and title, plus a suffix and a variant for each
 * list. addForms describes the input lines and command templates of the pages shown by
 * CFGParentWidget, keyed by the translated title and, where needed, a suffix. cfgCmdItems runs the
 * build once, on its first call, so rows and form keys are translated together and their texts
 * agree.
 */
#include "cfgcmditems.h"

#include "cfgimumeaswidget.h"
#include "cfginswidget.h"
#include "cfglsfwidget.h"
#include "cfgmountwidgets.h"
#include "cfgmsgwidget.h"
#include "cfgnmeawidget.h"
#include "cfgparentwidget.h"
#include "cfgprtwidget.h"
#include "cfgreceiverwidgets.h"
#include "cfgsettingwidgets.h"
#include "cfgsyswidget.h"

#include <QObject>

namespace {

// Appended to a title that has two different forms, so that both can be kept in one map.
const QString kSuffix5 = QStringLiteral("_LZ7");
const QString kSuffix4 = QStringLiteral("_LZ9");

// One page with its settings for both lists side by side, because the same panel class can need
// another variant in each: CFGPrtWidget has variant 0 in list 0 and 1 in list 1, CFGNmeaWidget the
// reverse.
struct Row
{
    // Empty for pages that have no query text, such as restart or save.
    QString command;
    // Points to the static meta object of a class, which lives as long as the program, so rows can
    // be copied without any question of ownership.
    const QMetaObject *meta;
    QString title;
    int suffix0;    // list 0 (family 5)
    int variant0;
    int suffix1;    // list 1 (family 4)
    int variant1;
    // Only list 1 looks at this; list 0 takes every row.
    bool inList1;
};

// The order here becomes the order of both lists. A command does not identify a row: "$CFGNAV"
// stands for both the message page and the positioning rate page, so the title tells them apart.
QList<Row> rows()
{
    const QMetaObject *form = &CFGParentWidget::staticMetaObject;
    auto q = [](const char *command) { return QString::fromLatin1(command); };
    return {
        {q("$PDTINFO\r\n"), &PDTInfoWidget::staticMetaObject, QObject::tr("接收机信息"), 0, 0, 0, 0, true},
        {QString(), &ResetWidget::staticMetaObject, QObject::tr("重启接收机"), 0, 0, 0, 0, true},
        {QString(), &CFGSaveWidget::staticMetaObject, QObject::tr("保存配置"), 0, 0, 0, 0, true},
        {QString(), &CFGClearWidget::staticMetaObject, QObject::tr("恢复出厂配置"), 0, 0, 0, 0, true},
        {q("$CFGPRT\r\n"), &CFGPrtWidget::staticMetaObject, QObject::tr("串口配置"), 5, 0, 4, 1, true},
        {q("$CFGNMEA\r\n"), &CFGNmeaWidget::staticMetaObject, QObject::tr("NMEA配置"), 5, 1, 4, 0, true},
        {q("$CFGNAV\r\n"), &CFGMsgWidget::staticMetaObject, QObject::tr("消息配置"), 5, 1, 4, 0, true},
        {q("$CFGSYS\r\n"), &CFGSysWidget::staticMetaObject, QObject::tr("星座配置"), 5, 0, 4, 1, true},
        {q("$LSF,0\r\n"), &CFGLSFWidget::staticMetaObject, QObject::tr("闰秒预告信息"), 0, 0, 0, 0, true},
        {q("$CFGRTK\r\n"), form, QObject::tr("RTK应用模式配置"), 0, 0, 0, 0, true},
        {q("$CFGINS\r\n"), &CFGInsWidget::staticMetaObject, QObject::tr("惯导配置"), 5, 1, 4, 0, true},
        {q("$CFGROTAT\r\n"), &CFGRotatWidget::staticMetaObject, QObject::tr("安装角配置"), 0, 0, 0, 0, true},
        {q("$CFGODOFWD\r\n"), &CFGOdofwdWidget::staticMetaObject, QObject::tr("里程计配置"), 0, 0, 0, 0, true},
        {q("$CFGGEOID\r\n"), &Cfggeoidwidget::staticMetaObject, QObject::tr("高程配置"), 0, 0, 0, 0, true},
        {q("$CFGDYN\r\n"), &Cfgdynwidget::staticMetaObject, QObject::tr("动态配置"), 0, 0, 0, 0, true},
        {q("$CFGCWOUT\r\n"), &Cfgcwoutwidget::staticMetaObject, QObject::tr("干扰检测配置"), 0, 0, 0, 0, false},
        {q("$CFGACC\r\n"), form, QObject::tr("唤醒指令配置"), 0, 0, 0, 0, true},
        {q("$CFGNAV\r\n"), form, QObject::tr("定位频率配置"), 5, 0, 5, 0, true},
        {q("$CFGCOG\r\n"), form, QObject::tr("航向角配置"), 0, 0, 0, 0, true},
        {q("$CFGTP\r\n"), form, QObject::tr("PPS脉冲配置"), 5, 0, 4, 0, true},
        {QString(), form, QObject::tr("时间辅助信息配置"), 0, 0, 0, 0, true},
        {QString(), form, QObject::tr("位置辅助信息配置"), 0, 0, 0, 0, true},
        {q("$AIDINFO\r\n"), form, QObject::tr("辅助数据配置"), 5, 0, 4, 0, true},
        {q("$CFGIMUMEAS\r\n"), &CfgImuMeaswidget::staticMetaObject, QObject::tr("IMU观测量配置"), 0, 0, 0, 0, true},
        {q("$CFGMSK\r\n"), form, QObject::tr("卫星截止角度配置"), 0, 0, 0, 0, true},
        {q("$CFGKILOWEEK\r\n"), form, QObject::tr("千周配置"), 0, 0, 0, 0, true},
        {q("$CFGLEAPSEC\r\n"), form, QObject::tr("闰秒配置"), 0, 0, 0, 0, true},
    };
}

// A form line "<type>,<label>:,<rest>" from its format and translated texts, all filled at once
// so a "%" inside a translation is never taken for a place marker.
template<typename... Options>
QString line(const char *format, const char *label, Options... options)
{
    // Callers pass untranslated source texts, as the translation happens here. The label goes to
    // %1 and the options to %2 onwards, so a format must have one marker for each text:
    // "3,%1:,%2======%3" needs a label and two options. The format is read as UTF-8 because some
    // contain characters such as the degree sign.
    return QString::fromUtf8(format).arg(QObject::tr(label), QObject::tr(options)...);
}

// Takes lineCount from the lines themselves, so the two cannot drift apart. Templates are read as
// Latin-1 and must not hold translated text; only the lines and the title do.
CfgFormDesc desc(const QVector<QString> &lines, const char *setTemplate, const char *queryTemplate,
                 const QString &title, const char *cmdName, bool flag)
{
    CfgFormDesc d;
    d.lineCount = lines.size();
    d.lines = lines;
    d.setTemplate = QString::fromLatin1(setTemplate);
    d.queryTemplate = QString::fromLatin1(queryTemplate);
    // None of the query templates given to this function contains a placeholder, so there is no
    // line to point to.
    d.queryIndex = -1;
    d.title = title;
    d.cmdName = QString::fromLatin1(cmdName);
    d.flag = flag ? 1 : 0;
    return d;
}

// The order of the names fixes the placeholder numbers in the templates. The two IRNSS names go in
// before AType, which moves it from the ninth place to the eleventh.
QVector<QString> aidInfoLines(bool withIrnss)
{
    QVector<QString> lines;
    const QStringList names = withIrnss ? QStringList{"GPSRS", "GPSUS", "BDSRS", "BDSUS", "GALRS", "GALUS", "GLORS",
                                                      "GLOUS", "IRNRS", "IRNUS", "AType"}
                                        : QStringList{"GPSRS", "GPSUS", "BDSRS", "BDSUS", "GALRS", "GALUS", "GLORS",
                                                      "GLOUS", "AType"};
    for (const QString &name : names)
        lines << QStringLiteral("2,%1:,H0000000000").arg(name);
    return lines;
}

// The number in #replaceN is the position of a form line, counted from 1, and #compose(3|4) puts
// several lines into one command field. Adding or moving a line therefore means renumbering its
// template. Lines that begin with "3," list choices separated by "======"; those that begin with
// "2," carry a hint or sample value.
void addForms(QMap<QString, CfgFormDesc> &forms)
{
    const char *closeOpen[] = {"关闭", "打开"};

    // Four choices fill %2 to %5. The key has no suffix, as both lists use the same form.
    forms.insert(QObject::tr("RTK应用模式配置"),
                 desc({line("2,%1:,1~1800", "改正数数据周期"),
                       line("3,%1:,======%2======%3======%4======%5", "RTK引擎可靠性门阀配置", "可靠性要求宽松",
                            "可靠性要求一般", "可靠性要求较严", "可靠性要求严"),
                       line("3,%1:,%2======%3", "RTK开关状态", "关闭RTK解算结果", "开启RTK解算结果")},
                      "$CFGRTK,#replace1,#replace2,#replace3\r\n", "$CFGRTK\r\n", QString(), "$CFGRTK", false));

    forms.insert(QObject::tr("唤醒指令配置"),
                 desc({line("2,%1:,100", "加速计门阀"), line("3,%1:,%2======%3", "唤醒功能使能", closeOpen[0], closeOpen[1])},
                      "$CFGACC,#replace1,#replace2\r\n", "", QObject::tr("唤醒指令"), "$CFGACC", true));

    forms.insert(QObject::tr("定位频率配置") + kSuffix5,
                 desc({line("2,%1:,1000ms", "观测量间隔"), line("2,%1:,1000ms", "定位间隔"),
                       line("3,%1:,%2======%3", "电离层修正", closeOpen[0], closeOpen[1]),
                       line("3,%1:,%2======%3", "对流层修正", closeOpen[0], closeOpen[1])},
                      "$CFGNAV,#replace1,#replace2,#compose(3|4)\r\n", "", QObject::tr("定位频率"), "$CFGNAV", true));
    forms.insert(QObject::tr("定位频率配置") + kSuffix4,
                 desc({line("2,%1:,1000ms", "观测量间隔"), line("2,%1:,1000ms", "定位间隔"),
                       line("2,%1:,1000ms", "惯导间隔")},
                      "$CFGNAV,#replace1,#replace2,#replace3\r\n", "", QObject::tr("定位频率"), "$CFGNAV", true));

    forms.insert(QObject::tr("航向角配置"),
                 desc({line("3,%1:,%2======%3", "模式", "车头方向", "行驶方向")}, "$CFGCOG,#replace1\r\n",
                      "$CFGCOG\r\n", QObject::tr("航向角"), "$CFGCOG", true));

    // These lines are the same in both pulse forms, so they are built and translated once.
    const QString pulseOutput = line("3,%1:,%2======%3", "授时脉冲输出", "关闭授时脉冲输出", "打开授时脉冲输出");
    const QString alignment = line("3,%1:,%2======%3", "整秒对齐", "上升沿整秒对齐", "下降沿整秒对齐");
    const QString delays[] = {line("2,%1:,-32768~32767 ns", "天线延迟"), line("2,%1:,-32768~32767 ns", "射频单元延迟"),
                              line("2,%1:,-2147483648 ~ 2147483647 ns", "用户设定延迟")};
    forms.insert(QObject::tr("PPS脉冲配置") + kSuffix5,
                 desc({line("2,%1:,1000000us", "授时脉冲频度"), line("2,%1:,us", "授时脉冲宽度"), pulseOutput, alignment,
                       line("3,%1:,%2======%3", "脉冲信号输出方式", "授时有效时才输出", "总是输出授时脉冲"),
                       line("3,%1:,%2======%3", "TIMTP输出", closeOpen[0], closeOpen[1]), delays[0], delays[1],
                       delays[2]},
                      "$CFGTP,#replace1,#replace2,#compose(3|4|5|6),#replace7,#replace8,#replace9\r\n", "$CFGTP\r\n",
                      QObject::tr("PPS脉冲"), "$CFGTP", true));
    forms.insert(QObject::tr("PPS脉冲配置") + kSuffix4,
                 desc({line("2,%1:,1000000us", "授时脉冲频度"), line("2,%1:,us", "授时脉冲宽度"), pulseOutput, alignment,
                       line("3,%1:,%2======%3", "脉冲信号输出方式", "定位即输出脉冲信号", "开机即输出脉冲信号"),
                       delays[0], delays[1], delays[2]},
                      "$CFGTP,#replace1,#replace2,#compose(3|4|5),#replace6,#replace7,#replace8\r\n", "$CFGTP\r\n",
                      QObject::tr("PPS脉冲"), "$CFGTP", true));

    // The seven lines run from year to millisecond in the order of the template. There is no query
    // text, and the command of the matching row is empty as well.
    forms.insert(QObject::tr("时间辅助信息配置"),
                 desc({line("2,%1:,", "年"), line("2,%1:,", "月"), line("2,%1:,", "日"), line("2,%1:,", "时"),
                       line("2,%1:,", "分"), line("2,%1:,", "秒"), line("2,%1:,", "毫秒")},
                      "$AIDTIME,#replace1,#replace2,#replace3,#replace4,#replace5,#replace6,#replace7\r\n", "",
                      QObject::tr("时间辅助信息"), "$AIDTIME", false));

    // The letters N, S, E and W stand in the format itself and not among the options, so
    // translation leaves them as they are.
    forms.insert(QObject::tr("位置辅助信息配置"),
                 desc({line("2,%1:,ddmm.mmmmmm", "纬度"), line("3,%1:,N======S,1", "北纬南纬"),
                       line("2,%1:,dddmm.mmmmmm", "经度"), line("3,%1:,E======W,1", "东经西经"), line("2,%1:,m", "椭球高")},
                      "$AIDPOS,#replace1,#replace2,#replace3,#replace4,#replace5\r\n", "", QObject::tr("位置辅助信息"),
                      "$AIDPOS", false));

    // The number of placeholders has to equal the number of names from aidInfoLines: nine here,
    // eleven in the form with IRNSS below.
    forms.insert(QObject::tr("辅助数据配置") + kSuffix5,
                 desc(aidInfoLines(false),
                      "$AIDINFO,#replace1,#replace2,#replace3,#replace4,#replace5,#replace6,#replace7,#replace8,"
                      "#replace9\r\n",
                      "$AIDINFO\r\n", QObject::tr("辅助数据配置"), "$AIDINFO", true));
    forms.insert(QObject::tr("辅助数据配置") + kSuffix4,
                 desc(aidInfoLines(true),
                      "$AIDINFO,#replace1,#replace2,#replace3,#replace4,#replace5,#replace6,#replace7,#replace8,"
                      "#replace9,#replace10,#replace11\r\n",
                      "$AIDINFO\r\n", QObject::tr("辅助数据配置"), "$AIDINFO", true));

    // The range is only part of the line's text; desc derives no numeric limit from it.
    forms.insert(QObject::tr("卫星截止角度配置"),
                 desc({line("2,%1:,-90°~90°", "卫星截止角度")}, "$CFGMSK,#replace1\r\n", "", QString(), "$CFGMSK", false));
    forms.insert(QObject::tr("千周配置"),
                 desc({line("2,%1:,0~4294967295", "千周配置")}, "$CFGKILOWEEK,#replace1\r\n", "", QString(),
                      "$CFGKILOWEEK", false));
    // The first line offers three choices and the second two; the other four take one leap second
    // value per system, giving six lines for six placeholders.
    forms.insert(QObject::tr("闰秒配置"),
                 desc({line("3,%1:,%2======%3======%4", "闰秒模式", "Fw默认参数", "用户配置", "自动"),
                       line("3,%1:,%2======%3", "电文解析闰秒参数", "不采用", "采用"), line("2,%1:,", "用户设置GPS系统的闰秒"),
                       line("2,%1:,", "用户设置BDS系统的闰秒"), line("2,%1:,", "用户设置GAL系统的闰秒"),
                       line("2,%1:,", "用户设置IRNSS系统的闰秒")},
                      "$CFGLEAPSEC,#replace1,#replace2,#replace3,#replace4,#replace5,#replace6\r\n", "$CFGLEAPSEC\r\n",
                      QString(), "$CFGLEAPSEC", false));
}

} // namespace

void buildCfgCmdItems(CfgCmdItems &table)
{
    // Both lists are filled from this one result, so a title reads the same in each.
    const QList<Row> all = rows();
    for (const Row &row : all)
        table.list0.append(CfgItemInfo{row.command, *row.meta, row.title, row.suffix0, row.variant0});
    // Goes over the rows in the same order and leaves out those not meant for list 1, such as
    // "$CFGCWOUT".
    for (const Row &row : all) {
        if (row.inList1)
            table.list1.append(CfgItemInfo{row.command, *row.meta, row.title, row.suffix1, row.variant1});
    }
    addForms(table.list0.forms);
    // Each list gets the full map, including the keys with the other list's suffix. The copy has
    // to come after addForms, since forms added to list0 later would not reach list1.
    table.list1.forms = table.list0.forms;
}

const CfgCmdItems &cfgCmdItems()
{
    static CfgCmdItems table;
    // Initialising this static runs the builder exactly once, even if the first calls come from
    // several threads; the table has to be declared before it.
    static const bool built = (buildCfgCmdItems(table), true);
    Q_UNUSED(built)
    return table;
}
