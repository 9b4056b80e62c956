/*
 * Builds a form with one row per serial port, turns the ticked rows into port lines and reads port
 * replies back into the baud lists. A click on a port or a new baud choice runs onSetCfg, which
 * hands the text to writeCommand. Received bytes pass acceptBytes first, and pollPending then
 * decides whether they are read as query replies or as acknowledgements. A query counts its
 * replies by lineMarkers, which sets change too, so prepareCmd has to run before each query.
 */
#include "cfgtimingprtwidget.h"

#include "frame/cfgreply.h"
#include "timingform.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QLabel>

using namespace timingform;

namespace {
const QString kKey = QStringLiteral("$CFGPRT");
const QStringList kQueryMarkers = {QStringLiteral("CFGPRT,1\r\n"), QStringLiteral("CFGPRT,2\r\n")};
const QStringList kBaudRates = {QStringLiteral("9600"),   QStringLiteral("19200"),  QStringLiteral("38400"),
                                QStringLiteral("57600"),  QStringLiteral("115200"), QStringLiteral("460800"),
                                QStringLiteral("921600")};
// Counts the key and the checksum as parts: "$CFGPRT,1,0,9600,3,3*hh" splits into key, port, 0,
// baud, 3, 3 and hh.
constexpr int kReplyParts = 7;
} // namespace

cfgPrt_t::cfgPrt_t(QWidget *parent, QTextBrowser *textbrower) : CfgBaseWidget1(parent, textbrower)
{
    CfgPanelForm form(this, tr("指令格式说明：$CFGPRT\n"));
    form.frame()->setMinimumWidth(600);
    resize(751, 279);
    m_com1 = form.check(QStringLiteral("checkBox_com1"), QStringLiteral("COM1"), 0, 0);
    QLabel *baud1 = form.label(QStringLiteral("label_5"), tr("Baud："), 0, 1);
    m_baud1 = form.combo(QStringLiteral("cboBox_com1"), 0, 2);
    m_com2 = form.check(QStringLiteral("checkBox_com2"), QStringLiteral("COM2"), 1, 0);
    QLabel *baud2 = form.label(QStringLiteral("label_6"), tr("Baud："), 1, 1);
    m_baud2 = form.combo(QStringLiteral("cboBox_com2"), 1, 2);
    for (QLabel *label : {baud1, baud2}) {
        label->setFixedWidth(120);
        label->setAlignment(kLabelAlignment);
    }
    QLabel *note = form.label(QStringLiteral("label"),
                              tr("注：配置当前串口时可能因配置成功后波特率不一致导致显示配置失败，实际配置成功的现象。"),
                              2, 0, 4);
    note->setWordWrap(true);
    form.finish(3);

    // The lists are filled and set to their first item before the signal is connected, as filling
    // an empty list changes its index and would otherwise compose a line during construction.
    for (QComboBox *box : {m_baud1, m_baud2}) {
        box->setMinimumWidth(150);
        box->addItems(kBaudRates);
        box->setCurrentIndex(0);
        connect(box, QOverload<int>::of(&QComboBox::currentIndexChanged), this, &cfgPrt_t::onSetCfg);
    }
    connect(m_com1, &QCheckBox::clicked, this, &cfgPrt_t::onSetCfg);
    connect(m_com2, &QCheckBox::clicked, this, &cfgPrt_t::onSetCfg);
    lineMarkers = kQueryMarkers;
    setComposer([this] { onSetCfg(); });
}

void cfgPrt_t::prepareCmd()
{
    // A set with one port ticked leaves one marker behind. Without this reset the next query would
    // count as complete after the first of its two replies.
    lineMarkers = kQueryMarkers;
}

void cfgPrt_t::onSetCfg()
{
    // COM1 at 9600 and COM2 at 115200 give "$CFGPRT,1,0,9600,,\r\n$CFGPRT,2,0,115200,,\r\n". With
    // neither port ticked the text is empty and is still passed on.
    QString text;
    if (m_com1->isChecked())
        text += QStringLiteral("$CFGPRT,1,0,%1,,\r\n").arg(m_baud1->currentText());
    if (m_com2->isChecked())
        text += QStringLiteral("$CFGPRT,2,0,%1,,\r\n").arg(m_baud2->currentText());
    m_composed = text;
    writeCommand(text);   // one marker per line
}

void cfgPrt_t::onUpdateBuffer(QByteArray data)
{
    if (!acceptBytes(data))
        return;
    if (pollPending)
        readQueryReplies();
    else
        checkCfgAcks();
}

void cfgPrt_t::readQueryReplies()
{
    // Without a key the buffer is left untouched, since the key itself may have arrived only in
    // part. Once it is found, the bytes before it are dropped.
    const int start = replyBuffer.indexOf(kKey.toUtf8());
    if (start < 0)
        return;
    replyBuffer.remove(0, start);
    // Whole lines only: the piece after the last line end is still arriving.
    QStringList lines = CfgReply::splitLines(replyBuffer);
    lines.removeLast();
    QStringList replies;
    for (const QString &line : qAsConst(lines)) {
        // The key may follow other output on the same line, so the reply is cut to begin at the
        // key, which readLine requires as the first field.
        const int at = line.indexOf(kKey);
        if (at >= 0)
            replies << line.mid(at);
    }
    // The lower limit of 1 keeps an empty marker list from letting zero replies through, which the
    // loop below would then find good.
    if (replies.size() < qMax(1, lineMarkers.size()))
        return;
    // All lines are judged before any list changes.
    bool ok = true;
    // A trial run: the port list and baud index are thrown away, and one bad line makes the whole
    // read fail with both lists unchanged.
    for (const QString &reply : qAsConst(replies)) {
        QComboBox *target = nullptr;
        int baud = -1;
        ok = ok && readLine(reply, &target, &baud);
    }
    ok = ok && parseLines(replies);
    finishRead(ok);
}

// Sets the outputs only for an accepted line. A baud rate outside the list is still a valid reply,
// returned as true with index -1, so the caller must test the index before using it.
bool cfgPrt_t::readLine(const QString &line, QComboBox **target, int *baudIndex) const
{
    if (!CfgReply::checksumMatches(line))
        return false;
    const QStringList fields = CfgReply::splitFields(line);
    if (fields.size() != kReplyParts || fields.first() != kKey)
        return false;
    *target = fields.at(1) == QLatin1String("2") ? m_baud2 : m_baud1;
    *baudIndex = (*target)->findText(fields.at(3), Qt::MatchFixedString | Qt::MatchCaseSensitive);
    return true;
}

bool cfgPrt_t::parseReply(QString line)
{
    QComboBox *target = nullptr;
    int baud = -1;
    if (!readLine(line, &target, &baud))
        return false;
    // Only the baud list follows a reply. The port's tick stays as the user left it.
    if (baud >= 0)
        target->setCurrentIndex(baud);
    return true;
}
