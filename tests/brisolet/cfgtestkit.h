#pragma once
// Small helpers of the configuration library tests: a settable clock, reply-line builders and
// steps that drive a panel's controls by name.

#include "cfgbasewidget1.h"
#include "commonhelpers.h"

#include <QAbstractButton>
#include <QByteArray>
#include <QComboBox>
#include <QLineEdit>
#include <QString>
#include <QStringList>

// Replaces the panels' clocks for the life of the object: the UTC seconds and the monotonic
// milliseconds move together.
class ManualClock
{
public:
    explicit ManualClock(quint32 start = 1700000000u) : m_start(start)
    {
        CfgBaseWidget1::setClock([this] { return now(); });
        CfgBaseWidget1::setMonotonicClock([this] { return kMonotonicStart + m_elapsedMs; });
    }
    ~ManualClock()
    {
        CfgBaseWidget1::setClock({});
        CfgBaseWidget1::setMonotonicClock({});
    }
    ManualClock(const ManualClock &) = delete;
    ManualClock &operator=(const ManualClock &) = delete;

    void advance(quint32 seconds) { m_elapsedMs += qint64(seconds) * 1000; }
    void advanceMs(qint64 ms) { m_elapsedMs += ms; }
    void set(quint32 now) { m_start = now - quint32(m_elapsedMs / 1000); }
    quint32 now() const { return m_start + quint32(m_elapsedMs / 1000); }

private:
    static constexpr qint64 kMonotonicStart = 5000000;
    quint32 m_start;
    qint64 m_elapsedMs = 0;
};

// "$<body>*hh\r\n" with the NMEA checksum of body.
inline QByteArray withChecksum(const QByteArray &body)
{
    return "$" + body + "*" + QByteArray::number(nmeaChecksum(body), 16).rightJustified(2, '0').toUpper() + "\r\n";
}

// The listing line of one setting: "$CONFIG,<key>,<command>*hh\r\n".
inline QByteArray listingLine(const QByteArray &key, const QByteArray &command)
{
    return withChecksum("CONFIG," + key + "," + command);
}

// The receiver's acknowledgement: "$command,<command>,response: <response>*hh\r\n".
inline QByteArray ackLine(const QByteArray &command, const QByteArray &response = "OK")
{
    return withChecksum("command," + command + ",response: " + response);
}

// --- driving a panel's controls by object name (tables of cases name their steps as text) ---
//   "click:NAME"        clicks a button (as the user does: it composes)
//   "text:NAME=VALUE"   sets an edit's text (its change notification composes)
//   "index:NAME=N"      chooses item N of a list
//   "choose:NAME=TEXT"  chooses the item of a list with this text
//   "check:NAME"        checks a button without a click (as a read does: it composes nothing)
// controlState() gives what a table compares: "1"/"0" for buttons, the text of an edit, the
// current text of a list.
inline QWidget *controlNamed(QWidget *panel, const QString &name)
{
    QWidget *control = panel->findChild<QWidget *>(name);
    if (!control)
        qWarning("no control named %s", qPrintable(name));
    return control;
}

inline bool applyStep(QWidget *panel, const QString &step)
{
    const int colon = step.indexOf(QLatin1Char(':'));
    const QString verb = step.left(colon);
    const QString rest = step.mid(colon + 1);
    const int equals = rest.indexOf(QLatin1Char('='));
    const QString name = equals < 0 ? rest : rest.left(equals);
    const QString value = equals < 0 ? QString() : rest.mid(equals + 1);
    QWidget *control = controlNamed(panel, name);
    if (!control)
        return false;
    if (verb == QLatin1String("click")) {
        auto *button = qobject_cast<QAbstractButton *>(control);
        if (!button)
            return false;
        button->click();
    } else if (verb == QLatin1String("check")) {
        auto *button = qobject_cast<QAbstractButton *>(control);
        if (!button)
            return false;
        button->setChecked(true);
    } else if (verb == QLatin1String("text")) {
        auto *edit = qobject_cast<QLineEdit *>(control);
        if (!edit)
            return false;
        edit->setText(value);
    } else if (verb == QLatin1String("index") || verb == QLatin1String("choose")) {
        auto *box = qobject_cast<QComboBox *>(control);
        if (!box)
            return false;
        const int index = verb == QLatin1String("index") ? value.toInt() : box->findText(value);
        if (index < 0)
            return false;
        box->setCurrentIndex(index);
    } else {
        return false;
    }
    return true;
}

inline bool applySteps(QWidget *panel, const QStringList &steps)
{
    for (const QString &step : steps) {
        if (!applyStep(panel, step)) {
            qWarning("step failed: %s", qPrintable(step));
            return false;
        }
    }
    return true;
}

inline QString controlState(QWidget *panel, const QString &name)
{
    QWidget *control = controlNamed(panel, name);
    if (auto *button = qobject_cast<QAbstractButton *>(control))
        return button->isChecked() ? QStringLiteral("1") : QStringLiteral("0");
    if (auto *edit = qobject_cast<QLineEdit *>(control))
        return edit->text();
    if (auto *box = qobject_cast<QComboBox *>(control))
        return box->currentText();
    return QStringLiteral("<none>");
}
