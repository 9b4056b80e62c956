#pragma once
// How a timing receiver turns GNSS time into UTC and counts weeks:
//   "$CFGUTCSTD,<standard>"                      standard 0-3 (GPS, BDS, Galileo, GLONASS) or 255 (automatic)
//   "$CFGLEAPSEC,<mode>,<from message>,<GPS>,<BDS>,<GAL>"
//   "$CFGWNKROR,<off>,<start week>,<rollovers>"  (variant 1: "$CFGIRNSSWNKROR", the same for IRNSS)

#include "timingfieldswidget.h"

class QComboBox;
class QLabel;
class QLineEdit;

class cfgUtcSTDwidget_t : public TimingFieldsWidget
{
    Q_OBJECT

public:
    Q_INVOKABLE explicit cfgUtcSTDwidget_t(QWidget *parent = nullptr, QTextBrowser *textbrower = nullptr);

public slots:
    void onSetConfig() { onSetCfg(); }

private:
    QComboBox *m_standard = nullptr;
};

class cfgLeapsec_t : public TimingFieldsWidget
{
    Q_OBJECT

public:
    Q_INVOKABLE explicit cfgLeapsec_t(QWidget *parent = nullptr, QTextBrowser *textbrower = nullptr);

private:
    QComboBox *m_mode = nullptr;
    QComboBox *m_navBit = nullptr;
    QLineEdit *m_gps = nullptr;
    QLineEdit *m_bds = nullptr;
    QLineEdit *m_gal = nullptr;
};

class cfgWnkror_t : public TimingFieldsWidget
{
    Q_OBJECT

public:
    Q_INVOKABLE explicit cfgWnkror_t(QWidget *parent = nullptr, QTextBrowser *textbrower = nullptr);

    // 0: GPS ("$CFGWNKROR"), any other: IRNSS ("$CFGIRNSSWNKROR").
    void setVariant(int value) override;

private:
    QLabel *m_commandLabel = nullptr;
    QComboBox *m_enable = nullptr;
    QLineEdit *m_baseWeek = nullptr;
    QLineEdit *m_rollovers = nullptr;
};
