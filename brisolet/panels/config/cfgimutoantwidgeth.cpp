/*
 * Sends six numbers as a single command and reads them back from a single line. The field table in
 * the constructor fixes their order, and m_fields carries it to onSetCfg, which joins the texts,
 * and to parseReply, which spreads the values over the same edits. A change in one edit therefore
 * sends all six again. onUpdateBuffer lets the base class check received bytes, as a query's
 * answer or as an echo.
 */
#include "cfgimutoantwidgeth.h"

#include "cfgpanelform.h"
#include "frame/cfgreply.h"

#include <QDebug>
#include <QFrame>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>

namespace {
constexpr int kPictureWidth = 360;
constexpr int kPictureHeight = 250;
} // namespace

CFGInsImutoantWidgetH::CFGInsImutoantWidgetH(QWidget *parent, QTextBrowser *editor) : CfgBaseWidget1(parent, editor)
{
    CfgPanelForm form(this, tr("指令格式说明：CONFIG  IMUTOANT OFFSET"));
    QGridLayout *grid = form.grid();
    grid->setVerticalSpacing(10);
    form.label(QStringLiteral("label"), tr("接收机IMU至主天线杆臂参数设置："), 0, 0, 3);

    struct FieldDesc
    {
        const char *name;
        QString rowLabel;
        QString placeholder;
        QString unit;
    };
    const QString offsetUnit = tr("单位：米，精确到毫秒");
    const QString errorUnit = tr("单位：米");
    // An entry's position becomes its index in m_fields, so moving a row here would also move its
    // value in the command and in the reply.
    const FieldDesc descs[6] = {
        {"lineEdit_bias_x_main", tr("X方向："), tr("X方向偏移量"), offsetUnit},
        {"lineEdit_bias_y_main", tr("Y方向"), tr("Y方向偏移量"), offsetUnit},
        {"lineEdit_bias_z_main", tr("Z方向"), tr("Z方向偏移量"), offsetUnit},
        {"lineEdit_error_x_main", tr("X方向偏移量的误差："), tr("X方向误差"), errorUnit},
        {"lineEdit_error_y_main", tr("Y方向偏移量的误差："), tr("Y方向误差"), errorUnit},
        {"lineEdit_error_z_main", tr("Z方向偏移量的误差："), tr("Z方向误差"), errorUnit},
    };
    for (int i = 0; i < 6; ++i) {
        const FieldDesc &desc = descs[i];
        const QString name = QLatin1String(desc.name);
        // Row 0 holds the heading, so the six fields take rows 1 to 6.
        const int row = i + 1;
        form.label(QStringLiteral("label_") + name, desc.rowLabel, row, 0);
        m_fields[i] = form.edit(name, QString(), row, 1);
        m_fields[i]->setFixedWidth(150);
        form.label(QStringLiteral("unit_") + name, desc.unit, row, 2);
    }

    // The vehicle seen from the side and from above, with the antenna, the IMU and the offsets.
    auto *picture = new QWidget(form.frame());
    picture->setObjectName(QStringLiteral("widget"));
    picture->setFixedSize(kPictureWidth, kPictureHeight);
    // Has Qt draw the style sheet's background on this otherwise empty widget.
    picture->setAttribute(Qt::WA_StyledBackground, true);
    picture->setStyleSheet(QStringLiteral("background-image: url(:/car.png);"));
    // Column 3 beside the fields, spanning their six rows so that the picture does not stretch a
    // single one.
    grid->addWidget(picture, 1, 3, 6, 1, Qt::AlignTop);

    QLabel *note = form.label(QStringLiteral("label_note"),
                              tr("注：1、测量杆臂参数时应尽可能精确，特别是RTK模式下，误差最好在1毫米以内  ") + QLatin1Char('\n')
                                  + tr("2、图中IMU到天线相位中心的偏移量设置，X和Y为负值，Z为正值"),
                              7, 0, 4);
    note->setWordWrap(true);
    // Row 8 is the first free one: heading in 0, fields in 1 to 6, note in 7.
    form.finish(8);

    for (QLineEdit *edit : form.frame()->findChildren<QLineEdit *>())
        connect(edit, &QLineEdit::textChanged, this, &CFGInsImutoantWidgetH::onSetCfg);
    for (int i = 0; i < 6; ++i)
        m_fields[i]->setPlaceholderText(descs[i].placeholder);
    setComposer([this] { onSetCfg(); });
}

CFGInsImutoantWidgetH::~CFGInsImutoantWidgetH() = default;

void CFGInsImutoantWidgetH::onSetCfg()
{
    // With 0.1, 0.2, 0.3 and three errors of 0.01 the line is "CONFIG IMUTOANT OFFSET 0.1 0.2 0.3
    // 0.01 0.01 0.01".
    QStringList values;
    for (QLineEdit *field : m_fields)
        values << field->text();
    m_command = QStringLiteral("CONFIG IMUTOANT OFFSET ") + values.join(QLatin1Char(' ')) + QStringLiteral("\r\n");
    writeCommand(m_command);
}

void CFGInsImutoantWidgetH::onUpdateBuffer(QByteArray data)
{
    if (!acceptBytes(data))
        return;
    // The receiver lists this key in capitals only.
    if (pollPending)
        checkPollReply(QStringLiteral("$CONFIG,IMUTOANT,"));
    else
        checkEchoLines();
}

bool CFGInsImutoantWidgetH::parseReply(QString line)
{
    // simplified trims the ends and turns each run of white space into one space before the line
    // is split.
    const QString upper = line.toUpper().simplified();
    qDebug() << upper;
    const QStringList fields = CfgReply::splitFields(upper);
    // Exactly twelve: five leading fields, six values and the checksum. Any other count is refused
    // before an edit is touched.
    if (fields.size() != 12 || fields.at(3) != QLatin1String("IMUTOANT") || fields.at(4) != QLatin1String("OFFSET"))
        return false;
    // Reads fields 5 to 10; field 11 is the checksum and is left out.
    for (int i = 0; i < 6; ++i)
        m_fields[i]->setText(fields.at(5 + i));
    return true;
}
