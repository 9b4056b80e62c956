#pragma once
// The RTCM monitor: one button joins the source chosen in the input tool with the outputs chosen in
// the output tool. Every chunk of the source is shown (text or hex), counted per message type,
// recorded on request (the raw stream), and its whole CRC-valid frames are forwarded to the chosen
// receivers and to the output tool. The window owns a router of its own (index -1) that carries the
// input tool's bytes to its consumers "RTCM" and "RTCMSAVE"; a source that is a receiver's serial
// link is read through that receiver's router instead.
//
// The consumer runs in a router thread and reads only an immutable forwarding plan that the GUI
// thread replaces at start, stop, the output report and a port change.

#include "msgtransferstation.h"
#include "qcustomwindow.h"
#include "recinfo.h"
#include "rtcmforward.h"
#include "rtcmmsgstat.h"

#include <QByteArray>
#include <QStringList>
#include <QTextBlockFormat>
#include <QTranslator>

#include <functional>
#include <memory>

class DecoderObject;
class MessageWidget;
class MsgTransferStation;
class OutputSaveThread;
class QCheckBox;
class QLabel;
class QPushButton;
class QTableWidget;
class QTextBrowser;
class QTimer;
class ToolRtcmInput;
class ToolRtcmOutput;

class RTCMmonitorView : public QCustomWindow
{
    Q_OBJECT

public:
    static constexpr int MaxParagraphs = 1000;
    static constexpr int RefreshMs = 1000;
    static constexpr int LineHeight = 24;

    // Asks for the record file: empty when cancelled. Replaceable for tests.
    using FileNamePrompt = std::function<QString(QWidget *parent, const QString &title, const QString &dir,
                                                 const QString &filter)>;
    // Asks whether an existing file may be replaced: true for OK.
    using OverwriteQuestion = std::function<bool(QWidget *parent, const QString &text)>;

    explicit RTCMmonitorView(QWidget *parent);
    ~RTCMmonitorView() override;

    // The main window's four records, four decoders and main receiver index; they outlive the window.
    bool setRecInfo(RecInfo *records, DecoderObject **decoders, int *mainIndex);
    // Installs the monitor's and its tools' translations ("EN": English, otherwise Chinese).
    void setLanguage(const QString &language);
    // The playback window closed; nothing visible changes.
    void setButtonStyle(bool enabled);

    void setFileNamePrompt(FileNamePrompt prompt) { m_fileNamePrompt = std::move(prompt); }
    void setOverwriteQuestion(OverwriteQuestion question) { m_overwriteQuestion = std::move(question); }

    // State and widgets, for tests.
    bool isRunning() const { return m_running; }
    ToolRtcmInput *inputTool() const { return m_inputTool; }
    ToolRtcmOutput *outputTool() const { return m_outputTool; }
    MsgTransferStation *ownRouter() const { return m_router.get(); }
    OutputSaveThread *recorder() const { return m_recorder.get(); }
    int outputFlag() const;
    QStringList outputPorts() const { return m_outputPorts; }
    // The receivers' routers that corrections go to now.
    QVector<MsgTransferStation *> forwardRouters() const;
    int startIndex() const { return m_startIndex; }
    const RtcmStatistics &statistics() const { return m_statistics; }
    QPushButton *button(const char *objectName) const;
    QLabel *errorLabel() const;
    QCheckBox *hexBox() const;
    QTableWidget *table() const;
    QTextBrowser *textView() const;
    QString pendingText() const { return m_pendingText; }
    // Bytes missing from the current (or last) record, as the row under the text view says.
    qint64 recordGap() const { return m_gapBytes; }
    QLabel *recordGapLabel() const;

signals:
    void decodeData(QByteArray data);
    void PortDivChange(QStringList ports);

public slots:
    void onDecodeBuffer(QByteArray data);
    void ShowInputConfig(bool checked);
    void ShowOutputConfig(bool checked);
    void StartInputToMsg(int type, int value = 0);
    void StartOutputToMsg(int flag, QStringList ports);
    // A tool's state report; fromInput tells which tool sent it.
    void RtcmInputEnd(QString text, uint level, bool fromInput);
    void ControlRTCMState();
    void SavethreadFinishSLOT(int index);
    void showFreshTimeOut();
    void onPortAddedOrRemoved(QStringList ports);
    void onCloseWindow() override;
    void onRetranslateUI() override;
    // The consumer "RTCM": any router thread.
    void onUpdataBuffer(QByteArray data, int index);
    void onClearTextBrower();
    void onSaveFileBtn();

private:
    struct Form;
    void createInputTool();
    void createOutputTool();
    void startMsgTransferStation();
    void copyStartIndex();
    // Builds the forwarding plan from the current state and publishes it to the router threads.
    void publishPlan();
    void onSaveFailed(int index, QString reason);
    void onRecordGap(int index, QString fileName, qint64 bytes);
    // The record's gap, or nothing while the record is whole.
    void showRecordGap();
    void showWarning(const QString &text);

    std::unique_ptr<Form> ui;
    DemanderFunc m_demander;
    QTimer *m_refreshTimer = nullptr;
    MessageWidget *m_warningBox = nullptr;
    std::unique_ptr<OutputSaveThread> m_recorder;
    QString m_pendingText;
    RecInfo *m_records = nullptr;
    DecoderObject **m_decoders = nullptr;
    int *m_mainIndex = nullptr;
    int m_startIndex = -1;
    RtcmStatistics m_statistics;
    QTextBlockFormat m_paragraphFormat;
    ToolRtcmInput *m_inputTool = nullptr;
    ToolRtcmOutput *m_outputTool = nullptr;
    QStringList m_portList;
    std::unique_ptr<MsgTransferStation> m_router;
    int m_outputFlag = 0;
    QStringList m_outputPorts;

    bool m_running = false;
    int m_inputType = -1;   // type the input tool started at the last start
    int m_sourceSlot = -1;  // receiver whose link is the source (type 2 report), else -1
    RtcmFrameFilter m_frameFilter;
    RtcmForwardSnapshot m_plan;
    // The current (or last) record's missing bytes and file; cleared when the next recording starts.
    qint64 m_gapBytes = 0;
    QString m_gapFile;
    FileNamePrompt m_fileNamePrompt;
    OverwriteQuestion m_overwriteQuestion;
    QTranslator m_translator;
    QTranslator m_cloudTranslator; // the cloud adapter's state texts
};
