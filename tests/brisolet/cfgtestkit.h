#pragma once
// Small helpers of the configuration library tests: a settable clock, reply-line builders and
// steps that drive a panel's controls by name.

#include "cfgbasewidget1.h"
#include "cfgreply.h"
#include "commonhelpers.h"

#include <QAbstractButton>
#include <QByteArray>
#include <QComboBox>
#include <QLineEdit>
#include <QRandomGenerator>
#include <QSignalSpy>
#include <QString>
#include <QStringList>
#include <QTextBrowser>
#include <QTimer>
#include <QtTest>
#include <memory>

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

// The listing line of a key as the receiver writes it, the command in the same letter case as
// the key.
inline QByteArray settingLine(const QByteArray &key, const QByteArray &values)
{
    return listingLine(key, (key == key.toLower() ? "config " : "CONFIG ") + key + ' ' + values);
}

// The listing lines of the three serial ports, each at 115200 baud.
inline QByteArray comListingTail()
{
    return listingLine("COM1", "CONFIG COM1 115200") + listingLine("COM2", "CONFIG COM2 115200")
        + listingLine("COM3", "CONFIG COM3 115200");
}

// A position line the receiver interleaves with its replies.
inline const QByteArray kGga =
    "$GPGGA,023634.00,3111.8136,N,12124.5533,E,4,24,0.6,21.9,M,9.6,M,1.0,0000*6A\r\n";

// The bytes cut into pieces at pseudo-random borders (the same borders for the same seed), as
// a link hands them over in batches.
inline QList<QByteArray> cutAtRandom(const QByteArray &bytes, quint32 seed, int maxPieces = 6)
{
    QRandomGenerator random(seed);
    QList<QByteArray> pieces;
    int at = 0;
    const int count = 1 + int(random.bounded(quint32(maxPieces)));
    for (int i = 1; i < count && at < bytes.size(); ++i) {
        const int size = 1 + int(random.bounded(quint32(qMax(1, bytes.size() - at))));
        pieces << bytes.mid(at, size);
        at += size;
    }
    if (at < bytes.size())
        pieces << bytes.mid(at);
    return pieces;
}

// Fires a panel's single-shot timer now when it is running (its time being held by a
// ManualClock, the panel decides by that clock).
inline bool fireTimer(QObject *owner, const QString &name)
{
    auto *timer = owner->findChild<QTimer *>(name);
    if (!timer || !timer->isActive())
        return false;
    timer->stop();
    return QMetaObject::invokeMethod(timer, "timeout", Qt::DirectConnection);
}

// A panel made through its meta-object with a shared editor, armed the way the host arms it.
struct Panel
{
    explicit Panel(const QMetaObject *meta)
    {
        editor.setPlainText(kUntouched);
        QObject *object = meta->newInstance(Q_ARG(QWidget *, nullptr), Q_ARG(QTextBrowser *, &editor));
        widget.reset(qobject_cast<CfgBaseWidget1 *>(object));
        if (widget)
            states = std::make_unique<QSignalSpy>(widget.get(), &CfgBaseWidget1::pollAndCfgState);
    }
    // A query with its query text, or a set with the editor's text as the sent text.
    void arm(bool isPoll, const QString &query = QStringLiteral("config\r\n"))
    {
        widget->resetRequest();
        (isPoll ? widget->pollPending : widget->cfgPending) = true;
        widget->setRequestText(isPoll ? query : sentText());
        widget->checkTimeout();
    }
    void feed(const QList<QByteArray> &chunks)
    {
        for (const QByteArray &chunk : chunks)
            widget->onUpdateBuffer(chunk);
    }
    // What Send would put on the wire.
    QString sentText() const { return CfgReply::toWireText(editor.toPlainText()); }
    // -1 while the request is still open, else the outcome flag.
    int outcome() const { return states->isEmpty() ? -1 : states->last().at(1).toInt(); }

    static inline const QString kUntouched = QStringLiteral("earlier text");
    QTextBrowser editor;
    std::unique_ptr<CfgBaseWidget1> widget;
    std::unique_ptr<QSignalSpy> states;
};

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

// True when every "name=value" entry matches controlState; a mismatch is reported.
inline bool stateIs(QWidget *panel, const QStringList &state)
{
    bool ok = true;
    for (const QString &entry : state) {
        const int equals = entry.indexOf(QLatin1Char('='));
        const QString actual = controlState(panel, entry.left(equals));
        if (actual != entry.mid(equals + 1)) {
            qWarning("%s is %s", qPrintable(entry), qPrintable(actual));
            ok = false;
        }
    }
    return ok;
}

// --- checks shared by the panel tables ---

// Types text into the edit after the steps: a value outside the edit's rule is never sent (its
// line is held back, the field marked and the refusal told), a value inside it is.
inline void checkValueRule(const QMetaObject *meta, const QStringList &steps, const QString &edit,
                           const QString &text, bool acceptable)
{
    Panel p(meta);
    QVERIFY(applySteps(p.widget.get(), steps));
    auto *field = p.widget->findChild<QLineEdit *>(edit);
    QVERIFY(field);
    field->setText(text);
    QCOMPARE(field->hasAcceptableInput(), acceptable);
    QCOMPARE(p.sentText().contains(text), acceptable);
    if (acceptable)
        QVERIFY(!p.sentText().isEmpty());
    QCOMPARE(p.widget->valueRefusal().isEmpty(), acceptable);
    QCOMPARE(field->property("valueRefused").toBool(), !acceptable);
}

// A set after the steps (or with the typed text as the sent text), its reply cut at the borders
// of four seeds from firstSeed on: the set ends with this outcome (-1: still waiting), reported once.
inline void checkEchoes(const QMetaObject *meta, const QStringList &steps, const QString &typed,
                        const QByteArray &reply, int outcome, quint32 firstSeed)
{
    for (quint32 seed = firstSeed; seed < firstSeed + 4; ++seed) {
        ManualClock clock;
        Panel p(meta);
        QVERIFY(applySteps(p.widget.get(), steps));
        if (!typed.isEmpty())
            p.editor.setPlainText(typed);
        p.arm(false);
        p.feed(cutAtRandom(reply, seed));
        QCOMPARE(p.outcome(), outcome);
        if (outcome >= 0) {
            QCOMPARE(p.states->count(), 1);
            QCOMPARE(p.states->at(0).at(0).toBool(), false);
        }
    }
}

// A query after the steps, its reply cut at the borders of five seeds: it ends with this outcome
// (-1: still waiting) and leaves the controls in this state; only a good read writes the editor,
// once, with this text. hostPrepares: the panel is prepared first, as the host does for panels
// that read a listing.
inline void checkReading(const QMetaObject *meta, const QStringList &before, const QByteArray &reply, int outcome,
                         const QStringList &state, const QString &editor, bool hostPrepares)
{
    for (quint32 seed = 1; seed <= 5; ++seed) {
        ManualClock clock;
        Panel p(meta);
        QVERIFY(applySteps(p.widget.get(), before));
        p.editor.setPlainText(Panel::kUntouched);
        if (hostPrepares)
            p.widget->prepareCmd();
        p.arm(true);
        int writes = 0;
        QObject::connect(&p.editor, &QTextBrowser::textChanged, [&writes] { ++writes; });
        p.feed(cutAtRandom(reply, seed));
        QCOMPARE(p.outcome(), outcome);
        QVERIFY(stateIs(p.widget.get(), state));
        if (outcome < 0) {
            QCOMPARE(writes, 0);
            continue;
        }
        QCOMPARE(p.states->count(), 1);
        QVERIFY(p.states->at(0).at(0).toBool());
        // The host shows the panel's composition: the report carries no text.
        QVERIFY(p.states->at(0).at(2).toString().isEmpty());
        if (outcome == CfgReplySuccess) {
            // Filling the controls composes nothing; the good read composes once.
            QCOMPARE(writes, 1);
            QCOMPARE(p.sentText(), editor);
        } else {
            QCOMPARE(writes, 0);
            QCOMPARE(p.editor.toPlainText(), Panel::kUntouched);
        }
    }
}
