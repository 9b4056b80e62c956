#pragma once
// The bench of the $CFG panels' live tests: a simulated receiver of family 4 or 5 on a
// pseudo-terminal behind the real serial device link and receiver router, the configuration
// library on its feed, and helpers that read and change a panel's controls as a user does.

#include "cfgformkit.h"
#include "msgtransferstation.h"
#include "recsim/families/cfgfamily.h"
#include "recsim/simulator.h"
#include "routedlink.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <memory>

namespace cfglive {

constexpr int kRate = 115200;
constexpr int kWaitMs = 10000;
inline const char kNoiseFile[] = TESSAROX_SHARED_DATA_DIR "/nmea/gpsd-ublox-zed-f9p-nmea.log";

// A receiver slot as the main program wires it, with the configuration library on its feed.
class Bench
{
public:
    Bench()
    {
        recsim::Options options;
        options.rate = kRate;
        options.families = QStringList{QStringLiteral("cfg")};
        sim = std::make_unique<recsim::Simulator>(options);
    }
    ~Bench() { link.reset(); }

    bool connectReceiver()
    {
        const QString path = sim->startPty();
        if (path.isEmpty())
            return false;
        link = std::make_unique<RoutedLink>(RoutedLink::Kind::Serial, 0);
        MsgTransferStation *r = link->router();
        Brisolet *b = &host.brisolet;
        r->AddDemanderFunc(
            [b](QByteArray bytes, int) {
                QMetaObject::invokeMethod(b, "onUpdateBuffer", Qt::QueuedConnection, Q_ARG(QByteArray, bytes));
            },
            QStringLiteral("ConfigurationThread"));
        QObject::connect(&host.brisolet, &Brisolet::sendCmdRequest, r,
                         [r](const QString &cmd) { r->onToReceiveBuffer(cmd.toUtf8()); });
        tag_RECInfoA_t params;
        params.portName = path;
        params.baudRate = kRate;
        link->open(params);
        return sim->waitForLinkRate(kRate, kWaitMs) && link->waitForRouting(kWaitMs);
    }

    // A fresh receiver of the family, with or without its NMEA output running. Opening the family
    // queries its first item, the receiver information: that query is answered before a test
    // starts, and the receiver's record is cleared.
    bool start(int family, const QString &bank, bool noise)
    {
        sim->stopStream();
        for (const char *key : {"cfg.query", "cfg.ack", "cfg.staleOk", "cfg.failWord", "cfg.ackDelaysMs"})
            sim->setOption(QLatin1String(key), QString());
        sim->setOption(QStringLiteral("cfg.type"), QString::number(family));
        sim->setOption(QStringLiteral("cfg.bank"), bank);
        host.open(family);
        if (!sim->waitForReceived("$PDTINFO\r\n", kWaitMs)
            || !QTest::qWaitFor([this] { return !host.panel()->pollPending; }, kWaitMs)
            || host.statusText() != QStringLiteral("查询成功"))
            return false;
        sim->clearReceived();
        if (noise) {
            recsim::StreamOptions options;
            options.linesPerSecond = 10;
            options.loop = true;
            sim->streamFile(QString::fromLatin1(kNoiseFile), options);
        }
        return true;
    }

    ManualClock clock;
    CfgHost host;
    std::unique_ptr<recsim::Simulator> sim;
    std::unique_ptr<RoutedLink> link;
};

inline QWidget *controlOf(const CfgHost &host, const QString &name)
{
    return host.panel()->findChild<QWidget *>(name);
}

inline QString shown(const CfgHost &host, const QString &name)
{
    QWidget *w = controlOf(host, name);
    if (auto *combo = qobject_cast<QComboBox *>(w))
        return QStringLiteral("#%1").arg(combo->currentIndex());
    if (auto *check = qobject_cast<QCheckBox *>(w))
        return check->isChecked() ? QStringLiteral("[x]") : QStringLiteral("[ ]");
    if (auto *edit = qobject_cast<QLineEdit *>(w))
        return edit->text();
    return QStringLiteral("?");
}

// As a user: tick by a click, pick an option, or type and leave the field.
inline void change(const CfgHost &host, const QString &name, const QString &value)
{
    QWidget *w = controlOf(host, name);
    if (auto *combo = qobject_cast<QComboBox *>(w)) {
        combo->setCurrentIndex(value.mid(1).toInt());
    } else if (auto *check = qobject_cast<QCheckBox *>(w)) {
        if (check->isChecked() != (value == QLatin1String("[x]")))
            check->click();
    } else if (auto *edit = qobject_cast<QLineEdit *>(w)) {
        edit->setText(value);
        emit edit->editingFinished();
    }
}

// Chooses the row on a started bench and takes the panel through a round trip: its query (none
// when empty) shows the receiver's state, the user's change (none when empty) goes out as the set
// bytes and is acknowledged, and a second query reads the new value back.
inline void checkRoundTrip(Bench &b, int row, const QByteArray &query, const QString &control, const QString &before,
                           const QString &after, const QByteArray &set)
{
    CfgHost &h = b.host;
    h.choose(row);
    if (!query.isEmpty()) {
        QTRY_COMPARE_WITH_TIMEOUT(h.statusText(), QStringLiteral("查询成功"), kWaitMs);
        QCOMPARE(b.sim->received(), query);
    }
    QCOMPARE(shown(h, control), before);
    if (after.isEmpty()) {
        QVERIFY(h.sendButton->isHidden());
        return;
    }

    change(h, control, after);
    h.sendButton->click();
    QTRY_COMPARE_WITH_TIMEOUT(h.statusText(), QStringLiteral("配置成功"), kWaitMs);
    QCOMPARE(b.sim->received(), query + set);
    if (query.isEmpty())
        return;

    // The receiver now answers the new value.
    change(h, control, before);
    h.checkButton->click();
    QTRY_COMPARE_WITH_TIMEOUT(h.statusText(), QStringLiteral("查询成功"), kWaitMs);
    QCOMPARE(shown(h, control), after);
    QCOMPARE(b.sim->received(), query + set + query);
}

} // namespace cfglive
