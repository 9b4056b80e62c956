#pragma once
// NMEA output panel ("$CFGNMEA"): the NMEA version and, for an inertial-navigation product, the
// NMEA output rate. Variant 0 (family 4) shows the version alone.

#include "cfgkeypanel.h"

class QComboBox;
class QLabel;
class QRadioButton;

class CFGNmeaWidget : public CfgKeyPanel
{
    Q_OBJECT

public:
    Q_INVOKABLE explicit CFGNmeaWidget(QWidget *parent = nullptr, QTextBrowser *textbrower = nullptr);

    void setVariant(int value) override;
    // "$CFGNMEA,<version>[,<rate>]\r\n": the rate only for the inertial-navigation product.
    QString composeCommand() const;

public slots:
    void onSetConfig();

public:
    // "$CFGNMEA,<version>*hh" (plain product) or "$CFGNMEA,<version>,<rate>*hh" (inertial
    // navigation); a version or rate the combos do not offer fails the query.
    bool parseReply(QString line) override;

private:
    // The rate is offered only for the inertial-navigation product.
    void syncRateCombo();

    QRadioButton *m_otherProductRadio = nullptr;
    QRadioButton *m_insProductRadio = nullptr;
    QComboBox *m_nmeaVerCombo = nullptr;
    QComboBox *m_insNmeaOpenCombo = nullptr;
    QLabel *m_rateLabel = nullptr;
};
