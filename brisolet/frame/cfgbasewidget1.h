#pragma once
// Base of every configuration panel: the reply buffer and request state that the page host
// drives, the time-out rule, and the matchers of the receiver's reply shapes.
//
// A panel never writes to the link. It composes its command into the host's shared editor;
// the host sends and arms the panel; the panel judges the bytes it is fed and reports the
// outcome once through pollAndCfgState.

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QWidget>
#include <functional>

class CfgValueRule;
class QLineEdit;
class QTextBrowser;

// Outcome flag of pollAndCfgState.
enum CfgReplyState { CfgReplySuccess = 0, CfgReplyFailure = 1, CfgReplyTimeout = 2 };

class CfgBaseWidget1 : public QWidget
{
    Q_OBJECT

public:
    // Source of the current UTC time in whole seconds; tests replace it.
    using Clock = std::function<quint32()>;
    static void setClock(Clock clock);   // an empty clock restores the system clock
    static quint32 currentSeconds();

    static constexpr quint32 kTimeoutSeconds = 3;

    // Source of a monotonic time in milliseconds, for waits shorter than a second; tests replace it.
    using MonotonicClock = std::function<qint64()>;
    static void setMonotonicClock(MonotonicClock clock);   // an empty clock restores the steady clock
    static qint64 monotonicMs();

    explicit CfgBaseWidget1(QWidget *parent = nullptr, QTextBrowser *textbrower = nullptr);
    ~CfgBaseWidget1() override;

    virtual void setVariant(int value);
    virtual void prepareCmd();

    // Why the panel's composition is held back: a ruled field holds a value outside its rule
    // ("基站ID 超出范围 0–4095"); empty while every value it uses is acceptable.
    QString valueRefusal() const { return m_refusal; }

    // Clears the buffer, both pending flags, the stamp and the sent command lines.
    void resetRequest();
    // Stamps an unstamped request and returns true; returns true while the request is younger
    // than 3 s; otherwise reports the time-out once, leaves the panel idle and returns false.
    // Returns false when nothing is pending.
    bool checkTimeout();
    // Reports the outcome, then ends the request.
    void finishRequest(bool isPoll, bool ok, const QString &text);
    // The command lines the host sent for the pending set; echoes of other commands are stale.
    void setRequestText(const QString &sentText);

    // Single-line query reply: the first line from key (or fallbackKey when key is absent).
    // Success reports the text from the key on, or, for a panel with a composer, composes once
    // and reports an empty text so that the editor keeps that composition.
    void checkPollReply(const QString &key, const QString &fallbackKey = QString());
    // Multi-line query reply: the listing lines whose key field ("$CONFIG,<key>,") is one of
    // keys, read as one block; other lines and other output are skipped. The block is complete
    // once a line beginning "$CONFIG," + endKeyPrefix starts after its first line, or, with
    // lineCount > 0, once lineCount block lines have arrived. The first line that parseReply
    // refuses fails the query; a good read composes once (see setComposer) and reports an
    // empty text.
    void checkPollBlock(const QStringList &keys, const QString &endKeyPrefix, int lineCount = 0);
    // Multi-line query reply read from the first key (or fallbackKey when key is absent) on, by
    // whole lines only; the listing lines that isBlockLine takes are the block. With window > 0
    // the block is taken from the first window listing lines ("$CONFIG,..."), other output
    // among them not counted, once they are complete. With window 0 the block runs until a
    // whole listing line that is no block line follows the key's line, or a "$CONFIG,COM" line
    // begins. The first line that parseReply refuses fails the query; a good read applies
    // (applyRead), composes once (see setComposer) and reports an empty text.
    void checkPollRun(const QString &key, const QString &fallbackKey,
                      const std::function<bool(const QString &)> &isBlockLine, int window = 0);
    // Set confirmed by successKey or refused by "$FAIL"; the success key is tested first.
    void checkCfgReply(const QString &successKey);
    // Single-line set echo: the acknowledgement line that begins with echoKey.
    void checkEchoReply(const QString &echoKey);
    // Set echoes, one per command line sent (setRequestText; at least one): each sent line is
    // answered by the acknowledgement that echoes its command text; acknowledgements of other
    // commands take no place. The first refusal fails the set, reporting the refused command line
    // as its text; all lines accepted succeed it; otherwise it waits (and the time-out ends it).
    void checkEchoLines();
    // $CFG set: one "$OK" per command line sent, read from whole lines in arrival order; a
    // "$FAIL" for a sent command refuses it (CfgReply::tallyAcks).
    void checkCfgAcks();

    QByteArray replyBuffer;
    bool pollPending = false;
    bool cfgPending = false;
    quint32 requestStamp = 0;
    int variant = 0;
    bool isGeneric = false;
    QTextBrowser *editor = nullptr;
    QStringList lineMarkers;

public slots:
    virtual void onUpdateBuffer(QByteArray data) = 0;

public:
    virtual bool parseReply(QString line);

signals:
    void sendCommand(QString cmd);
    void pollAndCfgState(bool type, int flag, QString str);
    void clearState();
    // valueRefusal changed: the text to show, or empty when the refusal is withdrawn.
    void refusalChanged(QString text);

protected:
    // The usual first steps of onUpdateBuffer: true when the bytes were taken into replyBuffer.
    bool acceptBytes(const QByteArray &data);
    // Replaces the shared editor's text.
    void setEditorText(const QString &text);

    // The panel's composition. Values read from a reply do not compose (writeCommand does
    // nothing while a reply is read); a good read runs the composer once, from the whole panel.
    void setComposer(std::function<void()> composer);
    // Gives an edit a range or text rule: it refuses characters the rule never accepts, and
    // writeCommand holds back a command line that uses its value while the value is outside the
    // rule, telling which field and what it allows. field: the field's name as the form shows it
    // (a label's closing colon is dropped). Giving an edit a rule again replaces its rule.
    void setValueRule(QLineEdit *edit, const CfgValueRule &rule, const QString &field);
    // Ends a query whose reply has been read: a good read composes once when the panel has a
    // composer and reports an empty text; otherwise text is reported.
    void finishRead(bool ok, const QString &text = QString());
    // A read passed: a panel whose parseReply keeps what it read until the whole reply is good
    // sets its controls here, so that a failed read changes nothing. Runs before the one
    // composition; what it sets composes nothing by itself.
    virtual void applyRead() {}
    // Passes each line to parseReply as one read (values set into the controls do not compose);
    // false at the first line refused. The panel then ends the query with finishRead.
    bool parseLines(const QStringList &lines);
    // Called whenever a request ends or is replaced (resetRequest), for panels that keep state of
    // their own per request.
    virtual void requestReset() {}

    // One command line of a composition (with its line end) and the ruled edits whose values it
    // carries.
    struct CommandLine
    {
        QString text;
        QList<QLineEdit *> edits;
    };
    // Puts a composed command into the shared editor and makes lineMarkers one entry per
    // command line. A line that uses a value outside its rule is held back: the editor keeps the
    // other lines, the edit is marked and valueRefusal names the field and what it allows (the
    // host shows it and sends nothing while it stands). Returns true when every line was written.
    bool writeLines(const QList<CommandLine> &lines);
    // The whole text as one unit that uses the values of used.
    bool writeCommand(const QString &text, const QList<QLineEdit *> &used = {});
    // The lines' texts one after the other.
    static QString textOf(const QList<CommandLine> &lines);

private:
    struct RuledEdit
    {
        QLineEdit *edit = nullptr;
        QString field;
    };

    bool isStaleEcho(const QString &line) const;
    void setRefusal(const QString &text);

    QStringList m_requestLines;
    std::function<void()> m_composer;
    bool m_readingReply = false;
    QList<RuledEdit> m_ruledEdits;
    QString m_refusal;
};
