#pragma once
// Message output panel of the CONFIG receivers: which logs the receiver outputs, on which port,
// in ASCII or binary form and how often. 98 logs on five pages; the receiver's current list is
// read back with "loglist" and ticks the boxes of the page shown; "unlog" stops the output.

#include "frame/cfgbasewidget1.h"
#include "outputlogs.h"

#include <QList>
#include <QStringList>

class QCheckBox;
class QComboBox;
class QFrame;
class QLabel;
class QPushButton;
class QRadioButton;

class cfgMsgwidgetH : public CfgBaseWidget1
{
    Q_OBJECT

public:
    static constexpr int kPages = 5;

    Q_INVOKABLE explicit cfgMsgwidgetH(QWidget *parent = nullptr, QTextBrowser *textbrower = nullptr);

    void prepareCmd() override;

    // Shows a page: clears the editor, prepares the page and ticks the logs of the last read-back.
    void switchPage(int page);
    int currentPage() const { return curPage; }
    // The boxes of a page (1..5) in box order.
    QList<QCheckBox *> pageBoxes(int page) const;
    // The rate combo beside a box.
    QComboBox *comboOf(const QCheckBox *box) const;

    // The name of a log in the receiver's list as a box text: the talker dropped on page 1, the
    // "A"/"B" form letter dropped elsewhere (except NRVLOGLIST and KSXT).
    QString stripLogSuffix(QString name) const;
    // " <period>" of a rate text ("5HZ" -> " 0.2"), " ONCHANGED", or "" for "ONCE" and the rest.
    static QString rateToPeriod(const QString &text);

    // The command lines composed by the last onSetCfg.
    QStringList cfgLines;
    // The entry lines of the last read-back, applied again at every page switch.
    QStringList logList;

public slots:
    void onSetCfg();
    void onUpdateBuffer(QByteArray data) override;

public:
    // One entry of the receiver's list ("<\t<port> <name> <trigger> <period>"): ticks the log's box
    // on the page shown and selects its rate. Fewer than three fields: false.
    bool parseReply(QString line) override;

private:
    void buildForm();
    QFrame *buildPage(int page);
    void preparePage(int page);
    void showPage(int page, bool clearEditor);
    QString portText() const;
    // The reply to "loglist": the header, the count line and that many entries, read once all are in.
    void matchLogList();

    bool pageReady[kPages] = {};
    int curPage = 1;

    QList<QFrame *> m_pageFrames;
    QList<QList<QCheckBox *>> m_boxes;
    QList<QList<OutputLogs::Naming>> m_namings;   // beside m_boxes
    QComboBox *m_portCombo = nullptr;
    QRadioButton *m_asciiRadio = nullptr;
    QRadioButton *m_binaryRadio = nullptr;
    QPushButton *m_stopButton = nullptr;
    QPushButton *m_upButton = nullptr;
    QPushButton *m_downButton = nullptr;
    QLabel *m_pageLabel = nullptr;
};
