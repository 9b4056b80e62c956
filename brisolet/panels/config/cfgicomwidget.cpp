/*
 * Edits three network ports as one unit and reads them back in two stages. Any change of a control
 * runs onSetCfg, which writes a line for each port, enabled or not. In the other direction
 * parseReply only stores what a line says in m_read, and applyRead later moves the stored ports
 * into the controls. requestReset empties that store, so it has to run before the lines of a new
 * reading are parsed.
 */
#include "cfgicomwidget.h"

#include "cfgpanelform.h"
#include "frame/cfgreply.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDebug>
#include <QFrame>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>

namespace {
// The position here is also the index into m_ports and m_read, so the three must keep the same
// order. parseReply looks up upper-case text, so the names must stay in capitals.
const QStringList kPortKeys = {QStringLiteral("ICOM1"), QStringLiteral("ICOM2"), QStringLiteral("ICOM3")};
// Fills the protocol boxes and also decides which protocols parseReply accepts, so an accepted
// protocol can be selected in the box.
const QStringList kProtocols = {QStringLiteral("TCP"), QStringLiteral("UDP")};
// The three port lines and the line after them.
constexpr int kListingWindow = 4;
} // namespace

cfgICOMwidget::cfgICOMwidget(QWidget *parent, QTextBrowser *editor) : CfgBaseWidget1(parent, editor)
{
    CfgPanelForm form(this, QString());
    // The frame alone: the port names say which command each group writes.
    form.help()->hide();
    int row = 0;
    for (int i = 0; i < 3; ++i) {
        // The first port's controls have no suffix, the others end in _2 and _3.
        const QString suffix = i == 0 ? QString() : QStringLiteral("_%1").arg(i + 1);
        PortControls &port = m_ports[i];
        port.enabled = form.check(QStringLiteral("checkBox") + suffix, kPortKeys.at(i), row++, 0, 2);
        form.label(QStringLiteral("label_xieyi") + suffix, tr("传输协议："), row, 0);
        port.protocol = form.combo(QStringLiteral("comboBox_xieyi") + suffix, row++, 1);
        port.protocol->addItems(kProtocols);
        form.label(QStringLiteral("label_IP") + suffix, tr("IP地址："), row, 0);
        port.address = form.edit(QStringLiteral("lineEdit_IP") + suffix, QString(), row++, 1);
        form.label(QStringLiteral("label_Port") + suffix, tr("端口号："), row, 0);
        port.port = form.edit(QStringLiteral("lineEdit_Port") + suffix, QString(), row++, 1);
    }
    form.finish(row);
    form.grid()->setVerticalSpacing(8);

    // The boxes already hold their entries here, so filling them does not run onSetCfg.
    for (QComboBox *box : findChildren<QComboBox *>())
        connect(box, QOverload<int>::of(&QComboBox::currentIndexChanged), this, &cfgICOMwidget::onSetCfg);
    for (QCheckBox *box : findChildren<QCheckBox *>())
        connect(box, &QCheckBox::clicked, this, &cfgICOMwidget::onSetCfg);
    for (QLineEdit *edit : findChildren<QLineEdit *>())
        connect(edit, &QLineEdit::textChanged, this, &cfgICOMwidget::onSetCfg);
    setComposer([this] { onSetCfg(); });
}

cfgICOMwidget::~cfgICOMwidget() = default;

void cfgICOMwidget::onSetCfg()
{
    QString text;
    for (int i = 0; i < 3; ++i) {
        const PortControls &port = m_ports[i];
        text += QStringLiteral("CONFIG ") + kPortKeys.at(i) + QLatin1Char(' ');
        // An enabled port gives protocol, address and port number in that order; a cleared one
        // gives for example "CONFIG ICOM2 DISABLE", and its other controls are left out.
        if (port.enabled->isChecked())
            text += port.protocol->currentText() + QLatin1Char(' ') + port.address->text() + QLatin1Char(' ')
                + port.port->text();
        else
            text += QStringLiteral("DISABLE");
        text += QStringLiteral("\r\n");
    }
    m_command = text;
    writeCommand(text);
}

void cfgICOMwidget::onUpdateBuffer(QByteArray data)
{
    if (!acceptBytes(data))
        return;
    if (pollPending) {
        checkPollRun(QStringLiteral("$CONFIG,ICOM1,"), QStringLiteral("$CONFIG,icom1,"),
                     [](const QString &line) {
                         // Accepts the line of any of the three ports, whatever its case.
                         return kPortKeys.contains(CfgReply::listingKey(line), Qt::CaseInsensitive);
                     },
                     kListingWindow);
    } else {
        checkEchoLines();
    }
}

bool cfgICOMwidget::parseReply(QString line)
{
    const QString upper = line.toUpper();
    qDebug() << upper;
    const QStringList fields = CfgReply::splitFields(upper);
    // Five fields up to the state or protocol, then the checksum.
    if (fields.size() < 6)
        return false;
    const int index = kPortKeys.indexOf(fields.at(3));
    if (index < 0)
        return true;   // a line of no port changes nothing
    // Filled apart and stored only at the end, so a line refused halfway leaves m_read unchanged.
    PortRead read;
    read.listed = true;
    if (fields.at(4) == QLatin1String("DISABLE")) {
        read.enabled = false;
    } else {
        // A protocol the box does not offer is no reading of it.
        if (!kProtocols.contains(fields.at(4)))
            return false;
        read.enabled = true;
        read.protocol = fields.at(4);
        // Seven fields mean a port number without an address: field 5 is the port and field 6 the
        // checksum. The address stays empty, and applyRead then clears the address edit.
        if (fields.size() == 7) {
            read.port = fields.at(5);
        } else if (fields.size() == 8) {
            // Eight fields carry both, with the checksum in field 7.
            read.address = fields.at(5);
            read.port = fields.at(6);
        } else {
            return false;
        }
    }
    // A second line for the same port replaces the first.
    m_read[index] = read;
    return true;
}

void cfgICOMwidget::applyRead()
{
    for (int i = 0; i < 3; ++i) {
        const PortRead &read = m_read[i];
        // A port without a line in this reading keeps its controls.
        if (!read.listed)
            continue;
        PortControls &port = m_ports[i];
        port.enabled->setChecked(read.enabled);
        // A disabled port's line has no further values, so the protocol, address and port number
        // on the form stay for when it is enabled again.
        if (!read.enabled)
            continue;
        port.protocol->setCurrentText(read.protocol);
        port.address->setText(read.address);
        port.port->setText(read.port);
    }
}

void cfgICOMwidget::requestReset()
{
    // Clears listed for all three ports; otherwise a port missing from the next listing would be
    // applied again with its old values.
    m_read = {};
}
