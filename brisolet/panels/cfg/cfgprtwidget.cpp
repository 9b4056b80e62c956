/*
 * Builds and reads the $CFGPRT line from two combo boxes and two rows of check boxes. A port or
 * baud rate change, or a click on a box, runs onSetConfig, which puts the line from composeCommand
 * into the editor. parseReply goes the other way and sets the controls once the fields it uses
 * have been read. Each box stands for a fixed bit, and those bit numbers appear in the mask
 * methods and again in parseReply, so they must change together.
 */
#include "cfgprtwidget.h"

#include "frame/cfgreply.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDebug>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QRegularExpression>
#include <QVBoxLayout>

namespace {
const QString kKey = QStringLiteral("$CFGPRT");
// Index of the I2C entry in the port combo box, not the number sent: composeCommand writes 0 for
// it.
constexpr int kPortI2C = 3;

quint32 bit(const QCheckBox *box, int n)
{
    return box->isChecked() ? (1u << n) : 0u;
}
} // namespace

CFGPrtWidget::CFGPrtWidget(QWidget *parent, QTextBrowser *textbrower)
    : CfgKeyPanel(parent, textbrower, kKey)
{
    // The form is built before any signal is connected, so its starting values write nothing to
    // the editor.
    buildForm();
    connect(m_portCombo, QOverload<int>::of(&QComboBox::currentIndexChanged), this, &CFGPrtWidget::onSetConfig);
    connect(m_baudRateCombo, QOverload<int>::of(&QComboBox::currentIndexChanged), this, &CFGPrtWidget::onSetConfig);
    // setChecked raises no clicked, so composeCommand and parseReply can set boxes without running
    // onSetConfig again. A new box needs an entry in this list, or its clicks leave the editor
    // unchanged.
    for (QCheckBox *box : {m_inNrv, m_inRtcm23, m_inRtcm32, m_inMap, m_outNrv, m_outNmea, m_outReserve, m_outRtcmDr,
                           m_outRtcmPvt, m_outRtcm, m_inMapF1, m_inOdo})
        connect(box, &QCheckBox::clicked, this, &CFGPrtWidget::onSetConfig);
}

QCheckBox *CFGPrtWidget::addCheck(const char *name, const QString &text, QWidget *parent)
{
    auto *box = new QCheckBox(text, parent);
    box->setObjectName(QLatin1String(name));
    box->setMinimumHeight(40);
    return box;
}

void CFGPrtWidget::buildForm()
{
    resize(865, 485);
    setMinimumWidth(865);
    setWindowTitle(QStringLiteral("Form"));
    auto *outer = new QVBoxLayout(this);
    auto *frame = new QFrame(this);
    frame->setObjectName(QStringLiteral("Frame"));
    frame->setMinimumSize(520, 345);
    frame->setFrameShape(QFrame::StyledPanel);
    frame->setFrameShadow(QFrame::Raised);
    outer->addWidget(frame);

    auto *grid = new QGridLayout(frame);
    auto *help = new QLabel(tr("指令格式说明：$CFGPRT"), frame);
    help->setObjectName(QStringLiteral("label_7"));
    grid->addWidget(help, 0, 0, 1, 7, Qt::AlignHCenter);

    auto *portLabel = new QLabel(tr("串口："), frame);
    portLabel->setObjectName(QStringLiteral("label"));
    portLabel->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    grid->addWidget(portLabel, 1, 0);
    m_portCombo = new QComboBox(frame);
    m_portCombo->setObjectName(QStringLiteral("PortCombo"));
    m_portCombo->setMinimumHeight(30);
    // The order is bound to composeCommand, which switches on the index, and to parseReply, which
    // takes the port field as an index.
    m_portCombo->addItems({tr("当前串口"), QStringLiteral("COM1"), QStringLiteral("COM2"), QStringLiteral("I2C"),
                           QStringLiteral("SPI")});
    m_portCombo->setCurrentIndex(0);
    grid->addWidget(m_portCombo, 1, 1, 1, 2);

    auto *baudLabel = new QLabel(tr("波特率："), frame);
    baudLabel->setObjectName(QStringLiteral("label_2"));
    baudLabel->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    grid->addWidget(baudLabel, 2, 0);
    m_baudRateCombo = new QComboBox(frame);
    m_baudRateCombo->setObjectName(QStringLiteral("BaudRateCombo"));
    m_baudRateCombo->setMinimumHeight(30);
    // composeCommand sends the entry's text and parseReply looks it up by text, so a new rate
    // needs only an entry here.
    m_baudRateCombo->addItems({QString(), QStringLiteral("9600"), QStringLiteral("115200"), QStringLiteral("230400"),
                               QStringLiteral("460800"), QStringLiteral("921600")});
    m_baudRateCombo->setCurrentIndex(0);
    grid->addWidget(m_baudRateCombo, 2, 1, 1, 2);

    auto *inLabel = new QLabel(tr("输入协议："), frame);
    inLabel->setObjectName(QStringLiteral("label_10"));
    grid->addWidget(inLabel, 3, 0, 1, 2);
    m_inNrv = addCheck("InNrvCheck", QStringLiteral("Norvane"), frame);
    m_inRtcm23 = addCheck("InRTCM23Check", QStringLiteral("RTCM2.3"), frame);
    m_inRtcm32 = addCheck("InRTCM32Check", QStringLiteral("RTCM3.2"), frame);
    m_inMap = addCheck("InMapCheck", QStringLiteral("MAPFB和ODODATA"), frame);
    m_inMapF1 = addCheck("InMapCheckF1", QStringLiteral("MAP"), frame);
    m_inOdo = addCheck("InODOCheck", QStringLiteral("ODODATA"), frame);
    int column = 0;
    for (QCheckBox *box : {m_inNrv, m_inRtcm23, m_inRtcm32, m_inMap, m_inMapF1, m_inOdo}) {
        box->setMinimumWidth(100);
        grid->addWidget(box, 4, column++);
    }

    auto *outLabel = new QLabel(tr("输出协议："), frame);
    outLabel->setObjectName(QStringLiteral("label_11"));
    grid->addWidget(outLabel, 5, 0, 1, 2);
    m_outNrv = addCheck("OutNrvCheck", QStringLiteral("Norvane"), frame);
    m_outNmea = addCheck("OutNMEACheck", QStringLiteral("NMEA"), frame);
    m_outReserve = addCheck("OutReserveCheck", tr("命令回显"), frame);
    m_outRtcm = addCheck("OutRTCMCheck", QStringLiteral("RTCM3.2"), frame);
    m_outRtcmDr = addCheck("OutRTCMCheck_dr", tr("RTCM扩展协议4074_DR"), frame);
    m_outRtcmPvt = addCheck("OutRTCMCheck_pvt", tr("RTCM扩展协议4074_PVT"), frame);
    column = 0;
    for (QCheckBox *box : {m_outNrv, m_outNmea, m_outReserve, m_outRtcm, m_outRtcmDr, m_outRtcmPvt})
        grid->addWidget(box, 6, column++);
    // The boxes fill columns 0 to 5, so the empty column 6 and row 7 take up the spare space.
    grid->setColumnStretch(6, 1);
    grid->setRowStretch(7, 1);

    auto *note = new QLabel(tr("注意：只有惯导产品支持Map输入协议"), this);
    note->setObjectName(QStringLiteral("label_3"));
    note->setMinimumSize(400, 20);
    QFont italic(QStringLiteral("Arial"));
    italic.setItalic(true);
    note->setFont(italic);
    outer->addWidget(note);

    m_inNrv->setChecked(true);
}

// Changes labels and visibility only. A hidden box keeps its check state, and the mask methods
// read that state, not the visibility.
void CFGPrtWidget::setVariant(int value)
{
    if (value != 0) {
        m_inRtcm23->hide();
        m_inRtcm32->setText(QStringLiteral("RTCM3.3"));
        m_outRtcm->setText(QStringLiteral("RTCM3.3"));
        m_inMapF1->hide();
        m_inOdo->hide();
        m_outReserve->setText(tr("维测消息"));
    } else {
        m_inRtcm23->show();
        m_inRtcm32->setText(QStringLiteral("RTCM3.2"));
        m_outRtcm->setText(QStringLiteral("RTCM3.2"));
        m_outReserve->setText(tr("命令回显"));
        m_inMap->hide();
        m_outRtcmDr->hide();
        m_outRtcmPvt->hide();
    }
    CfgBaseWidget1::setVariant(value);
}

// With variant 0, Norvane, RTCM3.2 and ODODATA checked give 1 + 128 + 512 = 641.
quint32 CFGPrtWidget::inputMask() const
{
    quint32 mask = bit(m_inNrv, 0) | bit(m_inRtcm23, 5) | bit(m_inRtcm32, 7);
    // Two boxes share bit 10, one for each kind of variant. Reading just one keeps a check left in
    // the other from setting the bit.
    if (variant == 0)
        mask |= bit(m_inOdo, 9) | bit(m_inMapF1, 10);
    else
        mask |= bit(m_inMap, 10);
    return mask;
}

// Does not look at the variant, so all six boxes count, shown or hidden. Norvane, NMEA and RTCM
// give 1 + 2 + 4 = 7.
quint32 CFGPrtWidget::outputMask() const
{
    return bit(m_outNrv, 0) | bit(m_outNmea, 1) | bit(m_outRtcm, 2) | bit(m_outReserve, 5) | bit(m_outRtcmDr, 7)
        | bit(m_outRtcmPvt, 8);
}

// COM1 at 115200 with Norvane as the one checked box gives "$CFGPRT,1,h0,115200,1,0" and the line
// end. Not const, because it may check m_inNrv on the way.
QString CFGPrtWidget::composeCommand()
{
    const int port = m_portCombo->currentIndex();
    const QString baud = m_baudRateCombo->currentText();
    QString line = kKey + QLatin1Char(',');
    switch (port) {
    case 1: line += QStringLiteral("1,h0,") + baud + QLatin1Char(','); break;
    case 2: line += QStringLiteral("2,h0,") + baud + QLatin1Char(','); break;
    // I2C sends no baud rate, whatever the combo box shows; the field stays empty so that the
    // masks keep their places.
    case kPortI2C: line += QStringLiteral("0,h46,,"); break;
    case 4: line += QStringLiteral("4,h0,") + baud + QLatin1Char(','); break;
    default: line += QStringLiteral(",h0,") + baud + QLatin1Char(','); break;   // the current port
    }
    // The current port and COM1 always keep the native input protocol.
    if (port == 0 || port == 1)
        m_inNrv->setChecked(true);
    // The masks are read last, after the port has had its say over m_inNrv; read earlier, they
    // could miss bit 0.
    line += QString::number(inputMask()) + QLatin1Char(',') + QString::number(outputMask()) + QStringLiteral("\r\n");
    return line;
}

void CFGPrtWidget::onSetConfig()
{
    setEditorText(composeCommand());
}


bool CFGPrtWidget::parseReply(QString line)
{
    // The checksum covers the line as received, so it is checked before the upper-casing.
    const CfgReply::CfgLine reply = CfgReply::parseCfgLine(line);
    qDebug() << line.toUpper();
    if (!reply.valid || reply.name != kKey)
        return false;
    // A space parts fields as well as a comma, and empty fields are kept so that positions hold.
    // After the upper-casing one test for "H" covers "h" too.
    const QStringList fields = reply.body.toUpper().split(QRegularExpression(QStringLiteral("[, ]")), Qt::KeepEmptyParts);
    if (reply.body.isEmpty() || fields.size() != 5)
        return false;

    bool ok = false;
    const int port = fields.at(0).toInt(&ok);
    if (!ok || port < 0 || port >= m_portCombo->count())
        return false;
    const int baud = m_baudRateCombo->findText(fields.at(2), Qt::MatchFixedString | Qt::MatchCaseSensitive);
    if (baud < 0)
        return false;
    // The input mask's prefix decides the base for both masks. "H81,H3" reads as 129 and 3: bits 0
    // and 7 for input, bits 0 and 1 for output.
    const bool hex = fields.at(3).startsWith(QLatin1Char('H'));
    bool okIn = false;
    bool okOut = false;
    const quint32 in = hex ? fields.at(3).mid(1).toUInt(&okIn, 16) : fields.at(3).toUInt(&okIn, 10);
    const quint32 out = hex ? fields.at(4).mid(1).toUInt(&okOut, 16) : fields.at(4).toUInt(&okOut, 10);
    if (!okIn || !okOut)
        return false;

    // The port first: its change recomposes the line; the masks then set the boxes as read.
    m_portCombo->setCurrentIndex(port);
    // Also ahead of the boxes, because a change here runs composeCommand too, which checks m_inNrv
    // for port 0 or 1 and would undo a cleared bit 0.
    m_baudRateCombo->setCurrentIndex(baud);
    m_inNrv->setChecked(in & (1u << 0));
    m_inRtcm23->setChecked(in & (1u << 5));
    m_inRtcm32->setChecked(in & (1u << 7));
    // The same split as in inputMask; the other variant's box is left as it was.
    if (variant == 0) {
        m_inMapF1->setChecked(in & (1u << 10));
        m_inOdo->setChecked(in & (1u << 9));
    } else {
        m_inMap->setChecked(in & (1u << 10));
    }
    m_outNrv->setChecked(out & (1u << 0));
    m_outNmea->setChecked(out & (1u << 1));
    m_outReserve->setChecked(out & (1u << 5));
    m_outRtcmDr->setChecked(out & (1u << 7));
    m_outRtcmPvt->setChecked(out & (1u << 8));
    m_outRtcm->setChecked(out & (1u << 2));
    return true;
}
