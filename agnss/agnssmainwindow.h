#pragma once
// The AGNSS program's only window: turns the form's inputs into a test configuration, starts and
// stops the assistance-data source and the test engine, keeps the inputs between runs, and shows
// progress and results every 500 ms.

#include <QMainWindow>
#include <QStringList>
#include <QTimer>
#include <memory>

class AgnssClock;
class AgnssConfig;
class Drawing;
class FileDialogs;
class MessageWidget;
class NtripConAgnss;
class QSettings;
class QTranslator;
class RXNAgnss;
class SerialDealThread;
class SerialDivCheckThread;
struct ResultSnapshot;

namespace Ui {
class MainWindow;
}

class MainWindow : public QMainWindow
{
    Q_OBJECT

public:
    // English when exactly one argument is given and it is not "CH". The configuration is the
    // program's own unless another is given.
    MainWindow(int argc, char **argv, QWidget *parent = nullptr, AgnssConfig *config = nullptr);
    ~MainWindow() override;

    // Seams, set before the first start: the engine's clock and the file choosers.
    void setEngineClock(std::shared_ptr<AgnssClock> clock);
    void setFileDialogs(std::shared_ptr<FileDialogs> dialogs);

    bool isEnglish() const { return m_english; }
    int testState() const { return m_testState; }
    Ui::MainWindow *form() const { return ui; }
    MessageWidget *messageWidget() const { return m_messageWidget; }
    RXNAgnss *webService() const { return m_rxnAgnss; }
    NtripConAgnss *ntripClient() const { return m_ntripClient; }
    SerialDealThread *engine() const { return m_serialDeal; }
    Drawing *drawing() const { return m_drawing; }

    void loadSettings();
    void saveSettings(int group);
    void loadLocalFile();
    bool openSerialAndStart(const QString &portName, int baud);

    // The default of the service address setting: a host of the reserved example domain.
    static const char kDefaultServiceHost[];

public slots:
    void BeginToAgnss();
    void TestFinished();
    void timeout();
    void SendTorP();
    void currentReset();
    void currentAngss();
    void import_RX_File();
    void SlotSaveFilePath();
    void ShowDarwing();
    void onPortAddedOrRemoved(const QStringList &ports);
    void onRTCMReady(const QByteArray &data);
    void onRXNStateUpdate(int state);
    void onRXNRequestFailed(int failure, const QString &detail);
    void connectState(int state);
    void authState(int state);
    void errorSome_V(int code);
    void SlotReciveError(const QString &text);

private:
    void setupResultTable();
    void setLamp(bool green);
    void showSourceText(const QString &text);

    Ui::MainWindow *ui;
    AgnssConfig *m_config;
    bool m_english = false;
    QTranslator *m_translator = nullptr;
    QTranslator *m_kitTranslator = nullptr;
    MessageWidget *m_messageWidget = nullptr;
    Drawing *m_drawing = nullptr;
    QTimer m_refreshTimer;
    QTimer *m_handTimeTimer = nullptr;
    RXNAgnss *m_rxnAgnss = nullptr;
    NtripConAgnss *m_ntripClient = nullptr;
    SerialDealThread *m_serialDeal = nullptr;
    SerialDivCheckThread *m_portWatcher = nullptr;
    int m_testState = 0;
    int m_lampCount = 0;
    QString m_localFilePath;
    QStringList m_portList;
    int m_testMode = 1;
    std::shared_ptr<AgnssClock> m_engineClock;
    std::shared_ptr<FileDialogs> m_dialogs;
    std::unique_ptr<ResultSnapshot> m_snapshot;
};
