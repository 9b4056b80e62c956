#pragma once
// The firmware update window "接收机升级": the user picks a package, chooses up to four connected
// receivers of one product and starts or stops their update. It owns one update worker per
// receiver slot, hooks each started worker to its receiver's router (UpdateHookup), checks the
// loader and firmware files before anything is sent, and shows one combined progress bar and a
// message view with a section per receiver.
//
// The main window makes it once, hands it copies of its receiver records before each showing
// (setRecInfo) and runs it with exec(). While an update runs the records, the selection and the
// state stay those of the start, whatever setRecInfo is given meanwhile, and no box can be ticked;
// the window is idle again when the last worker it started reports done, and the bar shows the
// progress shared among the workers started.

#include "qcustomwindow.h"

#include <QPointer>
#include <QStringList>
#include <QTextBlockFormat>
#include <QTranslator>
#include <array>
#include <functional>
#include <vector>

class DownLoadThread;
class MsgTransferStation;
class QCheckBox;
class QEventLoop;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QRadioButton;
class QTextBrowser;
struct RecInfo;

class UpdateFwDialog : public QCustomWindow
{
    Q_OBJECT

public:
    static constexpr int SlotCount = 4;
    // What the file check's result means, for the refusal (a code other than a failure: empty).
    static QString checkFailureReason(int code);
    // The file choice's filter: every kind the check takes, and all files.
    static QString packageFilter();
    static constexpr int LineHeight = 36;

    // Asks for the package: empty when cancelled. Replaceable for tests.
    using FilePrompt = std::function<QString(QWidget *parent, const QString &title, const QString &dir,
                                             const QString &filter)>;

    explicit UpdateFwDialog(QWidget *parent);
    ~UpdateFwDialog() override;

    // The main window's four records, 4 and its loader list (entry 0 for families 5 and 6, entry 1
    // for family 4). A count of 5 or more changes nothing and gives false.
    bool setRecInfo(const RecInfo *records, int count, QStringList loaderFiles);
    // Shows and raises the window and runs its own event loop until it closes: the result value
    // (-1, or 1 once the title bar's close button has closed it).
    int exec();

    // Installs the window's and the update workers' translations for a language code ("EN":
    // English, anything else the Chinese texts) and re-applies the texts.
    void setLanguage(const QString &language);
    void setFilePrompt(FilePrompt prompt) { m_filePrompt = std::move(prompt); }

    DownLoadThread *worker(int slot) const;
    bool isUpdating() const { return m_updating; }
    int selectionMask() const { return m_selectionMask; }
    // The slots whose worker the last start hooked up and started, and those of them that are done.
    int startedMask() const { return m_startedMask; }
    int doneMask() const { return m_doneMask; }
    QString chosenProduct() const { return m_chosenProduct; }
    int chosenFamily() const { return m_chosenFamily; }
    int result() const { return m_result; }

public slots:
    void onChoosePkgFile();
    void onRecCheckBox(int index);
    void onStartUpdateBtn();
    void onGetMessage(int index, QString text);
    void onGetProcessBarPos(int index, int pos);
    void onWorkThreadDone(int index);
    void onProgressValueChange(int value);
    void onCloseWindow() override;
    void onRetranslateUI() override;

signals:
    void stopUpdateThread();

protected:
    void closeEvent(QCloseEvent *e) override;

private:
    void buildForm();
    void applyStyle();
    void readSettings();
    // A refusal of the start button: one line in the view and one in the log.
    void refuse(const QString &text, const char *logLine);
    // A file refused: the verdict, then the check's reason on a line of its own.
    void refuseFile(const QString &verdict, int code, const char *logLine);
    // Starts the worker of a chosen slot; false when its router refused the worker.
    bool startWorker(int slot, const QString &loaderFile, bool softReset);
    void setControlsIdle(bool idle);
    void showProgress();

    QLineEdit *m_fileNameEdit = nullptr;
    QPushButton *m_chooseFwBtn = nullptr;
    std::array<QCheckBox *, SlotCount> m_recChecks{};
    QTextBrowser *m_textBrowser = nullptr;
    QCheckBox *m_backupCheck = nullptr;
    QRadioButton *m_softResetRadio = nullptr;
    QRadioButton *m_hardResetRadio = nullptr;
    QProgressBar *m_progressBar = nullptr;
    QLabel *m_valueLabel = nullptr;
    QPushButton *m_startUpdateBtn = nullptr;

    int m_result = -1;
    QPointer<QEventLoop> m_eventLoop; // the loop of the exec() running, if any
    std::vector<RecInfo> m_records; // copies of the main window's four
    QStringList m_loaderFiles;
    QString m_baseStyle;
    QString m_chosenProduct;
    int m_chosenFamily = 0;
    int m_selectionMask = 0;
    int m_doneMask = 0;
    int m_selectionCount = 0;
    int m_startedMask = 0;
    bool m_updating = false;
    std::array<int, SlotCount> m_progress{};
    std::array<QString, SlotCount> m_logs;
    QString m_header;
    std::array<DownLoadThread *, SlotCount> m_workers{};
    std::array<MsgTransferStation *, SlotCount> m_hooked{}; // the router each running worker is hooked to
    QTextBlockFormat m_lineFormat;
    FilePrompt m_filePrompt;
    QTranslator m_translator;
    QTranslator m_workerTranslator;
};
