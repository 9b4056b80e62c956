#pragma once
// The receiver's two event inputs EVENT and EVENT2: each on with a pulse polarity and a guard
// time (TGUARD, ms), or off. One composition gives a line per input; the query reads the
// listing's event lines as one block.

#include "frame/cfgbasewidget1.h"

class QComboBox;
class QLineEdit;
class QRadioButton;

class cfgEVENTwidget : public CfgBaseWidget1
{
    Q_OBJECT

public:
    Q_INVOKABLE explicit cfgEVENTwidget(QWidget *parent = nullptr, QTextBrowser *textbrower = nullptr);
    ~cfgEVENTwidget() override;

public slots:
    void onSetConfig();
    void onUpdateBuffer(QByteArray data) override;

public:
    bool parseReply(QString line) override;

private:
    // The controls of one input.
    struct Input
    {
        QString key;   // "EVENT" or "EVENT2"
        QRadioButton *disable = nullptr;
        QRadioButton *enable = nullptr;
        QComboBox *polarity = nullptr;
        QLineEdit *guard = nullptr;
    };
    QString composeLine(const Input &input) const;

    Input m_inputs[2];
};
