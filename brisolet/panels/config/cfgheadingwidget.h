#pragma once
// The dual-antenna heading solution: the heading mode, the baseline length with its tolerance,
// the reliability threshold, and the heading and pitch offsets. One composition gives up to four
// "CONFIG HEADING" lines; the query reads the listing's heading lines as one block.

#include "frame/cfgbasewidget1.h"

class QCheckBox;
class QComboBox;
class QLineEdit;
class QRadioButton;

class cfgHeadingwidget : public CfgBaseWidget1
{
    Q_OBJECT

public:
    Q_INVOKABLE explicit cfgHeadingwidget(QWidget *parent = nullptr, QTextBrowser *textbrower = nullptr);
    ~cfgHeadingwidget() override;

public slots:
    void onSetConfig();
    void onUpdateBuffer(QByteArray data) override;

public:
    bool parseReply(QString line) override;

private:
    // The mode radio buttons in form order, each with its keyword.
    QList<QPair<QRadioButton *, QString>> m_modes;
    QCheckBox *m_length = nullptr;
    QLineEdit *m_fixLength = nullptr;
    QLineEdit *m_tolerance = nullptr;
    QCheckBox *m_reliability = nullptr;
    QComboBox *m_reliabilityLevel = nullptr;
    QCheckBox *m_offset = nullptr;
    QLineEdit *m_headingOffset = nullptr;
    QLineEdit *m_pitchOffset = nullptr;
};
