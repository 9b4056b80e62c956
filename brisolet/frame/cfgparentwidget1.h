#pragma once
// The configuration window's page: the item tree of the main receiver's family, each item's
// panel made on first choice, the shared command editor with Send, Query and Save, and the
// status line reporting every request. Commands leave only through sendCommand; received
// bytes reach only the panel shown.

#include <QMap>
#include <QRecursiveMutex>
#include <QWidget>

class CfgBaseWidget1;
class QLabel;
class QPushButton;
class QTextBrowser;
class QTimer;
class QTreeWidget;
class QTreeWidgetItem;
class StackedWidget;
struct CfgFormDesc;

class CFGParentWidget1 : public QWidget
{
    Q_OBJECT

public:
    static constexpr int kReplyTimerMs = 5000;

    CFGParentWidget1(QWidget *parent, QTreeWidget *tree);
    ~CFGParentWidget1() override;

    // Shows the family's items (rebuilt only when the family changes), then its first item,
    // sending that item's query.
    void setRecType(int t);
    int recType() const { return m_recType; }

    CfgBaseWidget1 *currentPanel() const { return m_currentPanel; }
    QString currentCommand() const { return m_currentCommand; }

public slots:
    void onUpdateBuffer(QByteArray data);

signals:
    void sendCommand(QString cmd);

private slots:
    void onPollAndCfgState(bool type, int flag, QString str);
    // A panel's refusal of a value: shown on the status line, and taken off it when withdrawn.
    void onRefusalChanged(const QString &text);

private:
    void buildForm();
    void selectItem(int row);
    void createPage(int row);
    void fillTree();
    void deletePages();
    QString itemTitle(int row, bool withSuffix) const;
    void applyFormDesc(CfgBaseWidget1 *panel, const CfgFormDesc &desc);
    // Arms the current panel for a reply and starts the reply timer.
    void armRequest(bool isPoll, const QString &sentText);
    bool isStandIn(const CfgBaseWidget1 *panel) const;

    void onItemClicked(QTreeWidgetItem *item);
    void onQueryClicked();
    void onSendClicked();
    void onSaveClicked();
    void onReplyTimer();
    void showRefusal(const QString &text);

    QRecursiveMutex m_hostMutex;
    QString m_currentCommand;
    QMap<int, CfgBaseWidget1 *> m_pages;
    CfgBaseWidget1 *m_currentPanel = nullptr;
    QTreeWidget *m_tree = nullptr;
    int m_recType = 0;
    QTimer *m_replyTimer = nullptr;

    QLabel *m_nameLabel = nullptr;
    StackedWidget *m_stackedWidget = nullptr;
    QWidget *m_emptyPage = nullptr;
    QTextBrowser *m_textBrowser = nullptr;
    QPushButton *m_sendButton = nullptr;
    QPushButton *m_checkButton = nullptr;
    QPushButton *m_saveButton = nullptr;
    QLabel *m_statusLabel = nullptr;
    QString m_shownRefusal;
};
