/*
 * Turns a two-entry rate selector into a $CFGIMUMEAS command and sets the selector back from a
 * receiver's reply. A change of selection runs onSetConfig, which hands the command text to
 * setEditorText; parseReply goes the other way and moves the selector. The signal stays connected
 * during parseReply, so a reply that changes the selection also runs onSetConfig.
 */
#include "cfgimumeaswidget.h"

#include "frame/cfgreply.h"

#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace {
const QString kKey = QStringLiteral("$CFGIMUMEAS");
// The entries must keep the order of the selector's items, because onSetConfig uses the item index
// as subscript: index 1 gives "10", and 1000 ms / 10 ms = 100 Hz.
const char *const kIntervals[] = {"20", "10"};   // by selector index: 50 Hz, 100 Hz
} // namespace

CfgImuMeaswidget::CfgImuMeaswidget(QWidget *parent, QTextBrowser *textbrower)
    : CfgKeyPanel(parent, textbrower, kKey)
{
    resize(611, 320);
    setWindowTitle(QStringLiteral("Form"));
    auto *outer = new QVBoxLayout(this);
    auto *frame = new QFrame(this);
    frame->setObjectName(QStringLiteral("Frame"));
    frame->setFrameShape(QFrame::StyledPanel);
    frame->setFrameShadow(QFrame::Raised);
    outer->addWidget(frame);

    auto *grid = new QGridLayout(frame);
    auto *help = new QLabel(tr("指令格式说明：$CFGIMUMEAS"), frame);
    help->setObjectName(QStringLiteral("label_4"));
    grid->addWidget(help, 0, 0, 1, 3, Qt::AlignHCenter);
    auto *label = new QLabel(tr("IMU原始观测量间隔："), frame);
    label->setObjectName(QStringLiteral("label"));
    label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    grid->addWidget(label, 1, 0);
    m_fwdCombo = new QComboBox(frame);
    m_fwdCombo->setObjectName(QStringLiteral("FWDCombo"));
    m_fwdCombo->setMinimumHeight(30);
    m_fwdCombo->addItems({QStringLiteral("50HZ"), QStringLiteral("100HZ")});
    m_fwdCombo->setCurrentIndex(0);
    grid->addWidget(m_fwdCombo, 1, 1);
    grid->setColumnStretch(2, 1);
    auto *note = new QLabel(tr("注意：仅支持组合导航产品使用"), frame);
    note->setObjectName(QStringLiteral("label_2"));
    grid->addWidget(note, 2, 0, 1, 3);
    grid->setRowStretch(3, 1);

    // Connected after the form is built, so building it writes no command.
    connect(m_fwdCombo, QOverload<int>::of(&QComboBox::currentIndexChanged), this, &CfgImuMeaswidget::onSetConfig);
}

void CfgImuMeaswidget::onSetConfig()
{
    // A combo without a selection reports -1; the bound turns that into index 0, so the subscript
    // stays inside the table.
    const int index = qBound(0, m_fwdCombo->currentIndex(), 1);
    setEditorText(kKey + QLatin1Char(',') + QLatin1String(kIntervals[index]) + QStringLiteral("\r\n"));
}


bool CfgImuMeaswidget::parseReply(QString line)
{
    const CfgReply::CfgLine reply = CfgReply::parseCfgLine(line);
    if (!reply.valid || reply.name != kKey || reply.fields.size() != 1)
        return false;
    bool ok = false;
    const int interval = reply.fields.first().toInt(&ok);
    // The number serves only to refuse text, zero and negative intervals before the selector
    // moves; the choice below goes by the field's text.
    if (!ok || interval <= 0)
        return false;
    m_fwdCombo->setCurrentIndex(reply.fields.first() == QLatin1String("10") ? 1 : 0);
    return true;
}
