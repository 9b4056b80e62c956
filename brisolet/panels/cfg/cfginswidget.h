#pragma once
// Integrated navigation panel ("$CFGINS"): navigation mode and whether IMU, odometer and
// map-matching data feed the solution. Variant 0 (family 4) offers the full option lists, any
// other variant (family 5) the reduced ones. Each option's value is the first character of its text.

#include "cfgkeypanel.h"

class QComboBox;

class CFGInsWidget : public CfgKeyPanel
{
    Q_OBJECT

public:
    Q_INVOKABLE explicit CFGInsWidget(QWidget *parent = nullptr, QTextBrowser *textbrower = nullptr);

    void setVariant(int value) override;
    // "$CFGINS,<mode>,<imu>,<odometer>,<map>\r\n" from the combos.
    QString composeCommand() const;

public slots:
    void onSetConfig();

public:
    // "$CFGINS,<mode>,<imu>,<odometer>,<map>*hh": every value must be one of its combo's options.
    bool parseReply(QString line) override;

private:
    QComboBox *m_modeCombo = nullptr;
    QComboBox *m_imuTypeCombo = nullptr;
    QComboBox *m_odoTypeCombo = nullptr;
    QComboBox *m_mapTypeCombo = nullptr;
};

// The index of the option whose value (first character of its text) is value; -1 when none is.
int optionOfValue(const QComboBox *combo, const QString &value);
// The value of the current option: the first character of its text (empty without one).
QString optionValue(const QComboBox *combo);
