/*
 * Gives CfgSwitchWidget the AGNSS keyword and the form texts, adding no behaviour itself.
 */
#include "cfgagnsswidget.h"

cfgAGNSSWidget::cfgAGNSSWidget(QWidget *parent, QTextBrowser *textbrower)
    : CfgSwitchWidget(parent, textbrower, QStringLiteral("AGNSS"),
                      {tr("指令格式说明： CONFIG AGNSS"), tr("接收机辅助定位功能设置："), tr("开启"), tr("关闭*")})
{
}
