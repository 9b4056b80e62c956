#pragma once
// The RTCM monitor's input window: the user picks one correction source (a serial port, an NTRIP
// caster, the cloud service for receiver 0, or a recorded file) and its parameters; the monitor
// starts it (InputCreateAndRel) and stops it (InputCancleAndDel). The source's bytes leave by
// bytesRead, its state by rtcmInputEnd; a level-0 state stops every source.

#include "recinfo.h"
#include "rtcmtoolwindow.h"
#include "staticcloudchipintegration.h"

#include <QStringList>

#include <functional>
#include <memory>

class NtripClient;
class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class RTCMDecode;
class SerialDevice;

class ToolRtcmInput : public RtcmToolWindow
{
    Q_OBJECT

public:
    enum InputType { SerialInput = 0, NtripInput = 1, CloudInput = 2, FileInput = 3 };
    static const QStringList &baudList();

    // Asks for a file to replay: empty when cancelled. Replaceable for tests.
    using FilePrompt = std::function<QString(QWidget *parent, const QString &title, const QString &dir,
                                             const QString &filter)>;

    ToolRtcmInput(RecInfo *records, QWidget *parent);
    ~ToolRtcmInput() override;

    // Starts the chosen source; the type index (0 to 3), which the output tool is given.
    int InputCreateAndRel();
    // Stops every source without waiting; a later start waits for the earlier run to end.
    void InputCancleAndDel();
    // Stops every source and waits for it: nothing is read after this (what was read may still be
    // on its way to bytesRead through this object's thread).
    void stopSources();
    void saveCurrentSetting();
    void readCurrentSetting();
    // The cloud page's values (integers in base 10, 0 when not a number).
    CloudChipParam getCloudChipParam() const;

    void setFilePrompt(FilePrompt prompt) { m_filePrompt = std::move(prompt); }

    // Widgets and sources, for tests.
    QComboBox *typeCombo() const;
    QComboBox *portCombo() const;
    QComboBox *baudCombo() const;
    QFrame *pagesFrame() const;
    QLabel *stateLabel() const;
    QLabel *startTimeLabel() const;
    QListWidget *fileTypes() const;
    QPushButton *okButton() const;
    QPushButton *cancelButton() const;
    QLineEdit *field(const char *objectName) const;
    NtripClient *ntripClient() const { return m_ntripClient.get(); }
    RTCMDecode *replay() const { return m_replay.get(); }
    SerialDevice *serialDevice() const { return m_serialDevice.get(); }
    StaticCloudChipIntegration *cloudAdapter() const { return m_cloudAdapter.get(); }

signals:
    void bytesRead(QByteArray bytes);
    void startRtcmInput(int type, int value = 0);
    void rtcmInputEnd(QString text, uint level = 0);

public slots:
    void errorOccurredSLOT(int index, int state);
    void rtcmInputEndSLOT(QString text, uint level);
    void onPortAddedOrRemoved(QStringList ports);
    void onCloseWindow() override;
    void onRetranslateUI() override;
    void ChangeInputType(int index);
    void ChoicePlayRTCMFile();
    void writeNtripClientBytes(QByteArray gga);
    // accepted: the OK button (the settings are written); both close the window.
    void Close(bool accepted);

private:
    struct Form;
    int startSerial();
    int startNtrip();
    int startCloud();
    int startFile();
    void fillTypeList();

    std::unique_ptr<Form> ui;
    std::unique_ptr<NtripClient> m_ntripClient;
    std::unique_ptr<RTCMDecode> m_replay;
    std::unique_ptr<SerialDevice> m_serialDevice;
    std::unique_ptr<StaticCloudChipIntegration> m_cloudAdapter;
    QStringList m_portList;
    bool m_settingsRestored = false;
    RecInfo *m_records = nullptr;
    FilePrompt m_filePrompt;
};
