#pragma once
// The RTCM monitor's output settings and the owner of its output sinks: up to four serial ports
// (those that are receivers' links are served by the monitor through the receivers' routers, the
// others are opened here write-only) or an NTRIP server. The monitor's router thread hands every
// correction chunk to writeOutput, which reads only a snapshot of the running sinks that the GUI
// thread replaces whenever a sink starts or stops.

#include "rtcmtoolwindow.h"
#include "recinfo.h"

#include <QMutex>
#include <QStringList>
#include <QVector>

#include <memory>

class NtripServer;
class QCheckBox;
class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
class QWidget;
class SerialDevice;

class ToolRtcmOutput : public RtcmToolWindow
{
    Q_OBJECT

public:
    static constexpr int RowCount = 4;
    static const QStringList &baudList();

    ToolRtcmOutput(RecInfo *records, QWidget *parent);
    ~ToolRtcmOutput() override;

    // The rows split into ports that are receivers' links (used) and ports to open here (fresh,
    // with their baud texts); rows records, per device slot, the row it serves.
    struct PortSplit
    {
        QStringList used;
        QStringList fresh;
        QStringList bauds;
        QVector<int> rows;
    };
    PortSplit splitOutputPorts() const;

    // Stops the sink of one device slot (0 to 3) and marks its row, or every sink (-1).
    void InputCancleAndDel(int seq);
    // Any thread: hands a chunk to the running sinks (the server alone while it runs).
    void writeOutput(const QByteArray &chunk);

    // Settings store, as the window reads and writes it.
    void saveSettings();
    void readSettings();

    // Widgets and sinks, for the monitor's tests.
    QComboBox *typeCombo() const;
    QFrame *settingsFrame() const;
    QCheckBox *rowCheck(int row) const;
    QComboBox *rowPort(int row) const;
    QComboBox *rowBaud(int row) const;
    QLineEdit *ntripEdit(const char *objectName) const;
    QPushButton *okButton() const;
    QPushButton *cancelButton() const;
    SerialDevice *device(int slot) const;
    NtripServer *server() const { return m_server.get(); }
    QVector<int> rowMap() const { return m_rowMap; }
    bool rowMarkedRed(int row) const;

signals:
    void startRtcmOutput(int flag, QStringList usedPorts);
    void rtcmInputEnd(QString text, uint level = 0, int seq = -1);

public slots:
    void errorOccurredSLOT(int index, int state);
    void rtcmInputEndSLOT(QString text, uint level, int seq);
    void onPortAddedOrRemoved(QStringList ports);
    void onCloseWindow() override;
    void onRetranslateUI() override;
    void ChangeInputType(int index);
    void OutPutCreateAndRel(int inputResult);
    // accepted: the OK button (the settings are written); both close the window.
    void Close(bool accepted);

private:
    struct Form;
    struct Sinks
    {
        NtripServer *server = nullptr;
        QVector<SerialDevice *> devices;
    };
    void lockBaud(int row);
    void publishSinks();
    void markRow(int row, bool red);

    std::unique_ptr<Form> ui;
    std::unique_ptr<SerialDevice> m_devices[RowCount];
    std::unique_ptr<NtripServer> m_server;
    QStringList m_portList;
    QVector<int> m_rowMap;
    bool m_settingsLoaded = false;
    RecInfo *m_records = nullptr;

    mutable QMutex m_sinkMutex;
    std::shared_ptr<const Sinks> m_sinks;
};
