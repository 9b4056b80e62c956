#pragma once
// Base of the $CFG panels that read one reply line and confirm a set with "$OK": the query reply is
// the first line from the panel's key, its checksum checked; a set needs one "$OK" per command
// line sent (CfgBaseWidget1::checkCfgAcks). One matcher for every such panel.

#include "frame/cfgbasewidget1.h"

#include <QStringList>

class CfgKeyPanel : public CfgBaseWidget1
{
    Q_OBJECT

public:
    // What the panel does with a set sent while it is shown.
    enum class Sets { Acknowledged, Ignored };

    CfgKeyPanel(QWidget *parent, QTextBrowser *textbrower, const QString &key, Sets sets = Sets::Acknowledged,
                const QString &fallbackKey = QString());

    QString key() const { return m_key; }

public slots:
    void onUpdateBuffer(QByteArray data) override;

protected:
    // The fields of a reply line of this panel's key (the key compared without letter case) with a
    // good checksum and exactly fieldCount fields; false for any other line.
    bool replyFields(const QString &line, int fieldCount, QStringList *fields) const;

private:
    QString m_key;
    QString m_fallbackKey;
    Sets m_sets;
};

// Reads a whole decimal number within [min, max]; false for anything else (blank, text, out of range).
bool readIndex(const QString &text, int min, int max, int *value);
