/*
 * Routes the bytes a $CFG panel receives either to the match of a pending query or to the count of
 * acknowledgements, and gives the panels strict checks for reply fields and numbers.
 */
#include "cfgkeypanel.h"

#include "frame/cfgreply.h"

CfgKeyPanel::CfgKeyPanel(QWidget *parent, QTextBrowser *textbrower, const QString &key, Sets sets,
                         const QString &fallbackKey)
    : CfgBaseWidget1(parent, textbrower), m_key(key), m_fallbackKey(fallbackKey), m_sets(sets)
{
}

void CfgKeyPanel::onUpdateBuffer(QByteArray data)
{
    // A panel that ignores sets takes no bytes at all unless a query is waiting.
    if (m_sets == Sets::Ignored && !pollPending)
        return;
    if (!acceptBytes(data))
        return;
    if (pollPending)
        checkPollReply(m_key, m_fallbackKey);
    else
        checkCfgAcks();
}

bool CfgKeyPanel::replyFields(const QString &line, int fieldCount, QStringList *fields) const
{
    const CfgReply::CfgLine reply = CfgReply::parseCfgLine(line);
    if (!reply.valid || reply.name.compare(m_key, Qt::CaseInsensitive) != 0 || reply.fields.size() != fieldCount)
        return false;
    *fields = reply.fields;
    return true;
}

bool readIndex(const QString &text, int min, int max, int *value)
{
    bool ok = false;
    const int number = text.toInt(&ok, 10);
    // toInt accepts surrounding blanks and a plus sign, so " 3" and "+3" are refused separately;
    // *value is written only on success.
    if (!ok || text.trimmed() != text || text.startsWith(QLatin1Char('+')) || number < min || number > max)
        return false;
    *value = number;
    return true;
}
