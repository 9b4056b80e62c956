/*
 * Drives the configuration module through its public signals and slots, without a device link.
 * Opening a family fills the item tree and looks up the host's controls; choosing a row then emits
 * the tree's click signal, fed bytes go straight into the module, and a signal spy keeps the
 * commands it asks to send. A family must be opened before a row is chosen or a panel or status is
 * read, since those pointers are null until then.
 */
#pragma once
// Shared pieces of the $CFG panel tests: the configuration module on a page stack with the
// host's controls at hand, and the rows of the $CFG item lists.

#include "brisolet.h"
#include "cfgbasewidget1.h"
#include "cfgparentwidget1.h"
#include "cfgtestkit.h"
#include "stackedwidget.h"

#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QTextBrowser>
#include <QTimer>
#include <QTreeWidget>
#include <QtTest>

// Rows (0-based) of list 0; on family 4 the rows after the interference-detection row move up one.
namespace CfgRows {
constexpr int Port = 4, Messages = 6, Constellation = 7, Rtk = 9, Interference = 15, WakeUp = 16,
              PositioningRate = 17, Heading = 18, TimePulse = 19, TimeAiding = 20, PositionAiding = 21,
              AidingData = 22, Imu = 23, ElevationMask = 24, ThousandWeeks = 25, LeapSecond = 26;
inline int forFamily(int family, int list0Row)
{
    // On family 4, WakeUp 16 becomes 15 while Port 4 stays 4. Interference itself also gives 15,
    // so it must not be asked for there.
    return family == 4 && list0Row > Interference ? list0Row - 1 : list0Row;
}
} // namespace CfgRows

struct CfgHost
{
    explicit CfgHost(const QString &lang = QStringLiteral("CN"))
        : brisolet(&stack, lang), sent(&brisolet, &Brisolet::sendCmdRequest)
    {
        tree = brisolet.getTreeWidget();
    }
    // The body runs before the members are destroyed, so the tree goes while the module still
    // exists.
    ~CfgHost() { delete tree; }
    CfgHost(const CfgHost &) = delete;
    CfgHost &operator=(const CfgHost &) = delete;

    void open(int family)
    {
        this->family = family;
        brisolet.addItemToTree(family);
        host = stack.findChild<CFGParentWidget1 *>();
        editor = host->findChild<QTextBrowser *>(QStringLiteral("textBrowser"));
        status = host->findChild<QLabel *>(QStringLiteral("StatusLabel"));
        sendButton = host->findChild<QPushButton *>(QStringLiteral("SendButton"));
        checkButton = host->findChild<QPushButton *>(QStringLiteral("checkButton"));
        replyTimer = host->findChild<QTimer *>(QStringLiteral("replyTimer"));
    }
    // list0Row: the row as list 0 numbers it.
    void choose(int list0Row)
    {
        QTreeWidgetItem *item = tree->topLevelItem(CfgRows::forFamily(family, list0Row));
        // Emitting the signal directly leaves the tree's current item unchanged.
        emit tree->itemClicked(item, 0);
    }
    void feed(const QByteArray &bytes) { brisolet.onUpdateBuffer(bytes); }
    // Asked anew on each call, because the current panel can change with the chosen row.
    CfgBaseWidget1 *panel() const { return host->currentPanel(); }
    template<typename T>
    T *control(const QString &name) const
    {
        return panel()->findChild<T *>(name);
    }
    // Oldest first; reading does not empty the spy, so texts accumulate across steps.
    QStringList sentTexts() const
    {
        QStringList texts;
        for (const QList<QVariant> &args : sent)
            texts << args.at(0).toString();
        return texts;
    }
    QString statusText() const { return status->text(); }

    // Declared before the module, which takes its address, and so destroyed after it.
    StackedWidget stack;
    Brisolet brisolet;
    QSignalSpy sent;
    QTreeWidget *tree = nullptr;
    int family = 0;
    CFGParentWidget1 *host = nullptr;
    QTextBrowser *editor = nullptr;
    QLabel *status = nullptr;
    QPushButton *sendButton = nullptr;
    QPushButton *checkButton = nullptr;
    QTimer *replyTimer = nullptr;
};
