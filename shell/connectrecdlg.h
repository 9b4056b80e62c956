#pragma once
// The connection dialog: up to four rows of receivers to connect at once, all serial (port and baud
// rate) or all network (address and TCP port), each with a remark that becomes the receiver's name.
// It opens no link and checks no entry: the main window reads the chosen rows after an answer of OK.
// Its port lists follow a free-port watcher of its own.

#include "qcustomwindow.h"
#include "ui_connectrecdlg.h"

#include <QList>
#include <QPointer>
#include <QStringList>

class QComboBox;
class QEventLoop;
class QFrame;
class QLineEdit;
class QPushButton;
class SerialDivAvailCheckThread;

class ConnectRecDlg : public QCustomWindow, public Ui::ConnectRecDlg
{
    Q_OBJECT

public:
    static constexpr int RowCount = 4;
    enum Result { ResultNone = -1, ResultCancel = 0, ResultOk = 1 };

    explicit ConnectRecDlg(QWidget *parent);
    ~ConnectRecDlg() override;

    // Shows the dialog and returns once it has closed: 1 after OK, 0 after Cancel, -1 otherwise.
    int exec();

    SerialDivAvailCheckThread *portWatcher() const { return m_portCheckThread; }

    SerialDivAvailCheckThread *m_portCheckThread = nullptr;
    QList<QFrame *> m_serialFrameList;
    QList<QFrame *> m_telnetFrameList;
    QList<QPushButton *> m_delSerialBtnList;
    QList<QPushButton *> m_delTelnetBtnList;
    QList<QComboBox *> m_portComboList;
    QList<QComboBox *> m_baudComboList;
    QList<QLineEdit *> m_serialInfoList;
    QList<QLineEdit *> m_ipEditList;
    QList<QLineEdit *> m_telnetPortList;
    QList<QLineEdit *> m_telnetInfoList;
    qint32 m_serialCnt = 0;
    qint32 m_telnetCnt = 0;
    QList<qint32> m_serialStateList;   // after OK (serial): 1 per shown row, 0 per hidden row
    QList<qint32> m_telnetStateList;   // the same for the network rows
    qint32 m_connectedCnt = 0;         // receivers already connected, written before each opening
    QPointer<QEventLoop> m_eventLoop;  // the loop of the current opening
    qint32 m_result = ResultNone;
    QStringList m_portList;            // the ports last put into the port combo boxes

public slots:
    void onAddSerialBtn();
    void onAddTelnetBtn();
    void onDelSerialBtn(int row);
    void onDelTelnetBtn(int row);
    void onOkButton();
    void onCancelBtn();
    void onChooseConnectBtn();
    void onCloseWindow() override;
    void onRetranslateUI() override;
    void onPortAddedOrRemoved(QStringList ports);

protected:
    void closeEvent(QCloseEvent *event) override;
    // The port watcher looks at the ports only while the dialog shows.
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;

private:
    void resetRows();
    // Shows the first hidden row of a kind unless the limit is reached; the add button follows.
    void addRow(const QList<QFrame *> &frames, qint32 &count, QPushButton *addButton);
    void deleteRow(const QList<QFrame *> &frames, qint32 &count, QPushButton *addButton, int row);
    void setPlaceholders();
    void keepInsideParent();
    void traceRows() const;
};
