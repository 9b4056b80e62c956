/*
 * Each constructor only supplies the base class with a command key and four texts. The texts are
 * matched by position: help line, prompt, enable, disable, so swapping the last two would mislabel
 * the buttons. The key, not the class name, is what gets sent.
 */
#include "cfgswitchwidgets.h"

cfgPsrPosBiasWidget::cfgPsrPosBiasWidget(QWidget *parent, QTextBrowser *textbrower)
    : CfgSwitchWidget(parent, textbrower, QStringLiteral("PSRPOSBIAS"),
                      {tr("指令格式说明： CONFIG PSRPOSBIAS"), tr("接收机PSRPOS偏差补偿功能设置："), tr("开启"),
                       tr("关闭*")})
{
}

cfgPsrveldrPosWidget::cfgPsrveldrPosWidget(QWidget *parent, QTextBrowser *textbrower)
    : CfgSwitchWidget(parent, textbrower, QStringLiteral("PSRVELDRPOS"),
                      {tr("指令格式说明： CONFIG PSRVELDRPOS"), tr("接收机多普勒位置预测功能设置："), tr("开启*"),
                       tr("关闭")})
{
}

cfgRtcmLockOffsetWidget::cfgRtcmLockOffsetWidget(QWidget *parent, QTextBrowser *textbrower)
    : CfgSwitchWidget(parent, textbrower, QStringLiteral("RTCMCLOCKOFFSET"),
                      {tr("指令格式说明： CONFIG RTCMCLOCKOFFSET"),
                       tr("功能设置，接收机输出RTCM原始数据时对原始数据进行钟差补偿功能："), tr("开启*"), tr("关闭")})
{
}
