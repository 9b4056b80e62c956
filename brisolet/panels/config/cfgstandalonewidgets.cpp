/*
 * Holds two panels, one for the start of stand-alone positioning and one for the base station's
 * antenna data. Both compose a single command in their slot and hand writeCommand the edits whose
 * text it contains. In the first, the checked radio button picks one of four command forms; in the
 * second, all values go into one line. parseReply fills the controls directly, and since setText
 * raises textChanged, a changed value leads back into composing.
 */
#include "cfgstandalonewidgets.h"

#include "cfgpanelform.h"
#include "frame/cfgreply.h"
#include "frame/cfgvaluerule.h"

#include <QComboBox>
#include <QDebug>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>

cfgArtkwidget::cfgArtkwidget(QWidget *parent, QTextBrowser *textbrower) : CfgBaseWidget1(parent, textbrower)
{
    CfgPanelForm form(this, tr("指令格式说明： CONFIG STANDALONE"), QStringLiteral("label_5"));
    m_dynamic = form.radio(QStringLiteral("rdio_artk_dynamic_2"),
                           tr("功能开启，使用接收机解算出的位置作为初值，100秒后进入STANDALONE模式*"), 0, 0, 2);
    m_on = form.radio(QStringLiteral("rdio_artk_on_2"), tr("功能开启，设置起始点的坐标"), 1, 0, 2);
    m_lat = form.edit(QStringLiteral("lineEdit_lat_2"), QString(), 2, 0);
    form.label(QStringLiteral("label"), tr("维度,单位度,-90~90,小数点后6位有效"), 2, 1);
    m_lon = form.edit(QStringLiteral("lineEdit_lon_2"), QString(), 3, 0);
    form.label(QStringLiteral("label_2"), tr("经度,单位度,-180~180,小数点后6位有效"), 3, 1);
    m_height = form.edit(QStringLiteral("lineEdit_height_2"), QString(), 4, 0);
    form.label(QStringLiteral("label_3"), tr("海拔高,单位米,-30000~18000,小数点后6位有效"), 4, 1);
    m_init = form.radio(QStringLiteral("rdio_artk_init_2"), tr("功能开启，设置自动进入STANDLONE的等待时间"), 5, 0, 2);
    m_time = form.edit(QStringLiteral("lineEdit_time_2"), QString(), 6, 0);
    form.label(QStringLiteral("label_4"), tr("3~100,单位秒，默认100秒"), 6, 1);
    m_off = form.radio(QStringLiteral("rdio_artk_off_2"), tr("功能关闭"), 7, 0, 2);
    form.finish(8);

    m_lat->setPlaceholderText(tr("纬度"));
    m_lon->setPlaceholderText(tr("经度"));
    m_height->setPlaceholderText(tr("海拔高"));
    m_time->setPlaceholderText(tr("3-100s"));
    const QString coordinateTip = tr("-90≤参数≤90的纬度坐标，单位度；参数＜-90或＞90为地心地固坐标系X轴，单位米");
    m_lat->setToolTip(coordinateTip);
    m_lon->setToolTip(coordinateTip);
    m_height->setToolTip(tr("单位米"));

    // A coordinate is degrees or, outside their range, an earth-centred coordinate in metres.
    setValueRule(m_lat, CfgValueRule::number(), tr("纬度"));
    setValueRule(m_lon, CfgValueRule::number(), tr("经度"));
    setValueRule(m_height, CfgValueRule::number(), tr("海拔高"));
    setValueRule(m_time, CfgValueRule::integer(3, 100), tr("等待时间"));

    m_on->setChecked(true);
    for (QRadioButton *button : {m_dynamic, m_on, m_init, m_off})
        connect(button, &QRadioButton::clicked, this, &cfgArtkwidget::onSetConfig);
    // An edit composes even when its mode is not the checked one; the command then leaves its text
    // out.
    for (QLineEdit *edit : {m_lat, m_lon, m_height, m_time})
        connect(edit, &QLineEdit::textChanged, this, &cfgArtkwidget::onSetConfig);
    setComposer([this] { onSetConfig(); });
}

cfgArtkwidget::~cfgArtkwidget() = default;

void cfgArtkwidget::onSetConfig()
{
    // The checked radio button decides which edits the command uses.
    if (m_on->isChecked()) {
        // The number of values after ENABLE tells the forms apart: three for a position, one for
        // the waiting time, none for the receiver's own position.
        writeCommand(QStringLiteral("CONFIG STANDALONE ENABLE %1 %2 %3\r\n").arg(m_lat->text(), m_lon->text(), m_height->text()),
                     {m_lat, m_lon, m_height});
    } else if (m_off->isChecked()) {
        writeCommand(QStringLiteral("CONFIG STANDALONE DISABLE\r\n"));
    } else if (m_init->isChecked()) {
        writeCommand(QStringLiteral("CONFIG STANDALONE ENABLE %1\r\n").arg(m_time->text()), {m_time});
    } else if (m_dynamic->isChecked()) {
        writeCommand(QStringLiteral("CONFIG STANDALONE ENABLE \r\n"));
    } else {
        writeCommand(QString());
    }
}

void cfgArtkwidget::onUpdateBuffer(QByteArray data)
{
    if (!acceptBytes(data))
        return;
    // The four command forms share the start CONFIG STANDALONE, so one echo prefix serves them
    // all.
    if (pollPending)
        checkPollReply(QStringLiteral("$CONFIG,STANDALONE,"), QStringLiteral("$CONFIG,standalone,"));
    else
        checkEchoReply(QStringLiteral("$command,CONFIG STANDALONE"));
}

bool cfgArtkwidget::parseReply(QString line)
{
    const QString upper = line.toUpper();
    qDebug() << upper;
    const QStringList fields = CfgReply::splitFields(upper);
    const QStringList values = CfgReply::splitFields(line);   // shown as they came
    if (fields.size() < 5)
        return false;
    if (fields.at(4) == QLatin1String("DISABLE")) {
        m_off->setChecked(true);
        return true;
    }
    if (fields.at(4) != QLatin1String("ENABLE"))
        return false;
    // "ENABLE 30" gives seven fields: the time is field 5 and the checksum field 6.
    if (fields.size() == 7) {
        // The button is checked before the edit is filled, because setText runs onSetConfig, which
        // picks the command form by the checked button.
        m_init->setChecked(true);
        m_time->setText(values.at(5));
        return true;
    }
    // Three coordinates as fields 5 to 7 and the checksum as field 8 make nine.
    if (fields.size() != 9)
        return false;
    // One value other than 0 is enough for a set position: 0 0 50 checks m_on, while 0 0 0 checks
    // m_dynamic and leaves the edits as they are.
    bool anyNonZero = false;
    for (int i = 5; i <= 7; ++i)
        anyNonZero = anyNonZero || fields.at(i).toDouble() != 0;   // no number reads as 0
    if (anyNonZero) {
        m_on->setChecked(true);
        m_lat->setText(values.at(5));
        m_lon->setText(values.at(6));
        m_height->setText(values.at(7));
    } else {
        // The receiver starts from the position it computes itself.
        m_dynamic->setChecked(true);
    }
    return true;
}

cfgBaseAntennaModelWidget::cfgBaseAntennaModelWidget(QWidget *parent, QTextBrowser *textbrower)
    : CfgBaseWidget1(parent, textbrower)
{
    CfgPanelForm form(this, tr("指令格式说明： CONFIG  BASEANTENNAMODEL"));
    form.label(QStringLiteral("label_2"), tr("配置基准站天线信息"), 0, 0, 2);
    m_name = form.edit(QStringLiteral("lineEdit_name"), tr("天线名称"), 1, 0);
    form.label(QStringLiteral("label"), tr("天线名称，最长31个字符，默认为ADVNULLANTENNA"), 1, 1);
    m_serial = form.edit(QStringLiteral("lineEdit_sn"), tr("天线序列号"), 2, 0);
    form.label(QStringLiteral("label_4"), tr("天线序列号，最长31个字符，默认为a0001"), 2, 1);
    m_setupId = form.edit(QStringLiteral("lineEdit_setupID"), tr("天线识别号"), 3, 0);
    form.label(QStringLiteral("label_5"), tr("天线识别号，0~255的整数，默认为0"), 3, 1);
    m_type = form.combo(QStringLiteral("comboBox_type"), 4, 0);
    m_type->addItems({QStringLiteral("NO"), QStringLiteral("USER")});
    form.label(QStringLiteral("label_6"), tr("天线型号，默认为NO"), 4, 1);
    form.finish(5);

    // Quotes, commas and asterisks would end the name or the line early in the receiver's
    // parsing; the serial number is not quoted, so it takes no blank either.
    setValueRule(m_name, CfgValueRule::text(31, QStringLiteral("\",*")), tr("天线名称"));
    setValueRule(m_serial, CfgValueRule::text(31, QStringLiteral(" \",*")), tr("天线序列号"));
    setValueRule(m_setupId, CfgValueRule::integer(0, 255), tr("天线识别号"));

    for (QLineEdit *edit : {m_name, m_setupId, m_serial})
        connect(edit, &QLineEdit::textChanged, this, &cfgBaseAntennaModelWidget::onSetCfg);
    connect(m_type, QOverload<int>::of(&QComboBox::currentIndexChanged), this, &cfgBaseAntennaModelWidget::onSetCfg);
    setComposer([this] { onSetCfg(); });
}

cfgBaseAntennaModelWidget::~cfgBaseAntennaModelWidget() = default;

void cfgBaseAntennaModelWidget::onSetCfg()
{
    // The quotes go round a copy, so the edit keeps the bare name and its 31-character limit does
    // not count them.
    QString name = m_name->text();
    // A name with blanks goes between quotes, or the receiver would read its words as the next values.
    if (name.contains(QLatin1Char(' ')))
        name = QLatin1Char('"') + name + QLatin1Char('"');
    // One arg() call with all four texts replaces them in a single pass; chained calls would also
    // replace a %2 typed inside the name.
    writeCommand(QStringLiteral("CONFIG BASEANTENNAMODEL %1 %2 %3 %4\r\n")
                     .arg(name, m_serial->text(), m_setupId->text(), m_type->currentText()),
                 {m_name, m_serial, m_setupId});
}

void cfgBaseAntennaModelWidget::onUpdateBuffer(QByteArray data)
{
    if (!acceptBytes(data))
        return;
    if (pollPending)
        checkPollReply(QStringLiteral("$CONFIG,BASEANTENNAMODEL,"));
    else
        checkEchoReply(QStringLiteral("$command,CONFIG BASEANTENNAMODEL"));
}

bool cfgBaseAntennaModelWidget::parseReply(QString line)
{
    // Values are copied as they came: the receiver keeps the case of names and serial numbers.
    const QStringList fields = CfgReply::splitFields(line);
    const int n = fields.size();
    // Nine fields are the least: the name at 4, then serial number, setup number, type and
    // checksum.
    if (n < 9)
        return false;
    QString name = fields.at(4);
    // A blank inside a quoted name adds a field: "ADV 1" makes ten. The name is then taken from
    // the raw line, where two quote marks give three parts and the middle one is the name with its
    // blanks kept.
    if (n >= 10) {
        const QStringList quoted = line.split(QLatin1Char('"'), Qt::KeepEmptyParts);
        if (quoted.size() == 3)
            name = quoted.at(1);
    } else if (name.size() >= 2 && name.startsWith(QLatin1Char('"')) && name.endsWith(QLatin1Char('"'))) {
        // A name without blanks may still come quoted. The length test keeps a lone quote mark
        // from counting as both ends.
        name = name.mid(1, name.size() - 2);
    }
    m_name->setText(name);
    // Counted from the end, since blanks in the name shift these fields: with nine fields they are
    // 5 to 7, with ten 6 to 8.
    m_serial->setText(fields.at(n - 4));
    m_setupId->setText(fields.at(n - 3));
    for (int i = 0; i < m_type->count(); ++i) {
        // A type that the box does not hold leaves its entry unchanged; the line is still
        // accepted.
        if (m_type->itemText(i).compare(fields.at(n - 2), Qt::CaseInsensitive) == 0) {
            m_type->setCurrentIndex(i);
            break;
        }
    }
    return true;
}
