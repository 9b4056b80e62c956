#pragma once
// Output message rates panel: switches the receiver's output messages on and off and sets their
// rates with "$CFGMSG,<class>,<id>,<rate>" lines, one message class (page) at a time, and reads
// the class back by a chain of single-message queries that it sends itself.
//
// The rate field is a divider of a base rate: with a base interval of I ms the message comes at
// (1000 / I) / rate Hz; 0 is off. The base intervals come from the "$CFGNAV" reply (and, for the
// IMU messages of family 4, from "$CFGIMUMEAS"). Variant 0 serves family 4, variant 1 family 5.

#include "frame/cfgbasewidget1.h"

#include <QList>
#include <QStringList>
#include <QVector>

class QCheckBox;
class QComboBox;
class QFrame;
class QLabel;
class QTimer;

class CFGMsgWidget : public CfgBaseWidget1
{
    Q_OBJECT

public:
    Q_INVOKABLE explicit CFGMsgWidget(QWidget *parent = nullptr, QTextBrowser *textbrower = nullptr);
    ~CFGMsgWidget() override;

    void setVariant(int value) override;
    void prepareCmd() override;

    int measInterval() const { return m_measInterval; }
    int posInterval() const { return m_posInterval; }
    int insInterval() const { return m_insInterval; }
    int imuInterval() const { return m_imuInterval; }
    QStringList pendingIds() const { return m_pendingIds; }
    QStringList pendingInfoIds() const { return m_pendingInfoIds; }

    // Option index of a reply's rate for a base interval and the Hz values of the options
    // (0 is off; a rate between the offered ones shows as the first Hz option).
    static int rateToIndex(int rate, int interval, const QList<int> &hzList);
    // Rate field of an option text ("5Hz") at a base interval; "0" when the option cannot be
    // reached at that interval.
    static QString rateText(const QString &option, int interval);

public slots:
    void onSetConfig();
    void onMsgClassCombo(int index);
    void onUpdateBuffer(QByteArray data) override;

public:
    // One "$CFGMSG,<class>,<id>,<rate>*hh" reply for the message now awaited: sets its rate
    // selector and check box; false when the line or its rate cannot be shown.
    bool parseReply(QString line) override;

protected:
    void requestReset() override;

private slots:
    void onImuTimeout();
    void onChainTimeout();

private:
    struct Message
    {
        int page;
        int cls;
        int id;
        QCheckBox *check;
        QComboBox *rate;
    };

    void buildForm();
    void initRateSelectors();
    void showPage(int index);
    void loadPendingIds(int index);
    QString firstQuery(int index) const;
    bool sendNextQuery();
    // The query now awaited as (class digit, id); false when none is.
    bool awaitedMessage(int *cls, int *id) const;
    void dropHead();
    void matchQuery();
    void finishChain(bool ok);
    void parseNavReply(const QString &line);
    void parseImuReply(const QString &line);
    const Message *message(int cls, int id) const;
    int optionIndexFor(const Message &msg, int rate) const;
    QString rateField(const Message &msg);
    void startChainTimer();

    QComboBox *m_msgClassCombo = nullptr;
    QVector<QFrame *> m_pages;
    QList<Message> m_messages;

    QStringList m_pendingIds;
    QStringList m_pendingInfoIds;
    QTimer *m_imuTimer = nullptr;
    // A running query chain that hears nothing more is reported as timed out by this timer.
    QTimer *m_chainTimer = nullptr;
    int m_measInterval = 100;
    int m_posInterval = 100;
    int m_insInterval = 10;
    int m_imuInterval = 10;
    int m_queryFailed = 0;
    bool m_awaitingNav = false;   // the host's "$CFGNAV" query is unanswered
    bool m_awaitingImu = false;   // the sensor chain waits for "$CFGIMUMEAS"
};
