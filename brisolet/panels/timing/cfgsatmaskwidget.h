#pragma once
// Single satellites a timing receiver must not use, typed as comma-separated numbers per system and
// written as the mask words of one "$CFGSATMASK" line (a set bit excludes the satellite):
//   word 1 QZSS 193-202, word 2 GPS 1-32, words 3/4 BDS 33-64/1-32, word 6 GLONASS 1-32,
//   words 7/8 Galileo 33-64/1-32; words 5 and 9-12 are the receiver's own and go back as it reported
//   them (their usual values until a reply came).
// Numbers outside a row's range, and pieces that are no number, are left out of the words.

#include "frame/cfgbasewidget1.h"

#include <QStringList>

class QLineEdit;

class cfgSatmask_t : public CfgBaseWidget1
{
    Q_OBJECT

public:
    Q_INVOKABLE explicit cfgSatmask_t(QWidget *parent = nullptr, QTextBrowser *textbrower = nullptr);

    QString composedText() const { return m_composed; }

public slots:
    void onSetCfg();
    void onUpdateBuffer(QByteArray data) override;

public:
    // "$CFGSATMASK,<12 words>*hh", each word "h" and hexadecimal digits.
    bool parseReply(QString line) override;

private:
    QLineEdit *m_qzss = nullptr;
    QLineEdit *m_gps = nullptr;
    QLineEdit *m_bds = nullptr;
    QLineEdit *m_glo = nullptr;
    QLineEdit *m_gal = nullptr;
    // Words 5, 9, 10, 11 and 12 as they go out.
    QStringList m_receiverWords;
    QString m_composed;
};
