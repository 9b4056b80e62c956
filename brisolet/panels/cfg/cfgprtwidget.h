#pragma once
// Port panel: which receiver port "$CFGPRT" configures, its baud rate, and the protocols the port
// takes as input and gives as output (two bit masks). The variant picks the family's boxes:
// 0 for family 5, any other for family 4.

#include "cfgkeypanel.h"

class QCheckBox;
class QComboBox;
class QLabel;

class CFGPrtWidget : public CfgKeyPanel
{
    Q_OBJECT

public:
    Q_INVOKABLE explicit CFGPrtWidget(QWidget *parent = nullptr, QTextBrowser *textbrower = nullptr);

    void setVariant(int value) override;

    // The set line the controls make now.
    QString composeCommand();
    quint32 inputMask() const;
    quint32 outputMask() const;

public slots:
    void onSetConfig();

public:
    // "$CFGPRT,<port>,<ignored>,<baud>,<in>,<out>*hh", masks hexadecimal after "H"/"h", else
    // decimal. A port, baud rate or mask the controls cannot show fails the query untouched.
    bool parseReply(QString line) override;

private:
    void buildForm();
    QCheckBox *addCheck(const char *name, const QString &text, QWidget *parent);

    QComboBox *m_portCombo = nullptr;
    QComboBox *m_baudRateCombo = nullptr;
    QCheckBox *m_inNrv = nullptr;
    QCheckBox *m_inRtcm23 = nullptr;
    QCheckBox *m_inRtcm32 = nullptr;
    QCheckBox *m_inMap = nullptr;
    QCheckBox *m_inMapF1 = nullptr;
    QCheckBox *m_inOdo = nullptr;
    QCheckBox *m_outNrv = nullptr;
    QCheckBox *m_outNmea = nullptr;
    QCheckBox *m_outReserve = nullptr;
    QCheckBox *m_outRtcm = nullptr;
    QCheckBox *m_outRtcmDr = nullptr;
    QCheckBox *m_outRtcmPvt = nullptr;
};
