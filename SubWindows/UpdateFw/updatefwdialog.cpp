/*
 * Runs firmware updates of several receivers from one window. The caller hands over receiver
 * records, the user ticks receivers of one product and picks a file, and the start button checks
 * the files and starts one worker thread per ticked receiver. Workers report text, progress and
 * their end through signals that carry the slot number. The selection, started and done masks use
 * bit i for slot i, and the controls unlock once the done mask covers the started one. Records
 * must be set before receivers are chosen, because the boxes and the workers' parameters are taken
 * from them.
 */
#include "updatefwdialog.h"

#include "applog.h"
#include "devicebase.h"
#include "downloadthread.h"
#include "firmwarecheck.h"
#include "msgtransferstation.h"
#include "recinfo.h"
#include "updatefilecheck.h"
#include "updatehookup.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QDir>
#include <QEventLoop>
#include <QFileDialog>
#include <QFileInfo>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QSettings>
#include <QTextBrowser>
#include <QTextCursor>
#include <QVBoxLayout>
#include <mutex>

// Resources of static libraries are not registered by themselves.
static void initDialogResourcesOnce()
{
    // Q_INIT_RESOURCE declares an external function, so it must be used outside any namespace.
    // That is why this function stands at file scope while its caller sits in the anonymous
    // namespace.
    Q_INIT_RESOURCE(updatefwdialog);
    Q_INIT_RESOURCE(TxUpdateFwDialog_translations);
    // The indicator images are the program's own (status bar and shell windows).
    Q_INIT_RESOURCE(shell);
    Q_INIT_RESOURCE(tessarox);
}

namespace {
constexpr int TitleClose = 4; // the title bar's close button

// The # selectors match the object names given in buildForm. Renaming a widget there silently
// drops its rule.
const char kDialogStyle[] =
    "#UpdateFwDialog{background-color: white; border: 2px solid #dcdcdc;}"
    "#FileNameEdit{min-height: 48px; max-height: 48px; font: 16px \"SimHei\"; color: #333333;"
    " border: 1px solid #dcdcdc; padding-left: 10px;}"
    "#ChooseFwBtn{min-height: 48px; max-height: 48px; min-width: 158px; max-width: 158px; border-radius: 5px;"
    " background-color: white; color: #3461b6; border: 1px solid #3461b6; font: 16px \"SimHei\";}"
    "#StartUpdateBtn{min-height: 48px; max-height: 48px; min-width: 158px; max-width: 158px; border-radius: 5px;"
    " background-color: #3461b6; color: white; border: none; font: 16px \"SimHei\";}"
    "#StartUpdateBtn:disabled, #ChooseFwBtn:disabled{background-color: #c8c8c8; color: white; border: none;}"
    "#ProgressBar{min-height: 15px; max-height: 15px; border: none; border-radius: 7px; background-color: #e5e5e5;}"
    "#ProgressBar::chunk{background-color: #3461b6; border-radius: 7px;}"
    "QCheckBox, QRadioButton{min-height: 30px; max-height: 30px; font: 16px \"SimHei\"; color: #333333;}"
    // Locked while updating: the boxes and radios show it.
    "QCheckBox:disabled, QRadioButton:disabled{color: #a0a0a0;}"
    "QCheckBox::indicator{width: 15px; height: 15px; image: url(:/imagesSub/uncheck.png);}"
    "QCheckBox::indicator:checked{image: url(:/imagesSub/check.png);}"
    "QRadioButton::indicator{width: 15px; height: 15px; image: url(:/imagesStatus/unchecked.png);}"
    "QRadioButton::indicator:checked{image: url(:/imagesStatus/checked.png);}"
    "#textBrowser{font: 16px \"SimHei\"; padding-left: 20px; padding-top: 20px; border: 1px solid #e5e5e5;}"
    "#ValueLabel{font: bold 16px \"Arial\"; color: #3461b6;}";

// Set on the message view's scroll bars themselves: the window's own rules do not reach them.
const char kScrollBarStyle[] =
    "QScrollBar:vertical{width: 10px; background: transparent; margin: 0px; border: none;}"
    "QScrollBar:horizontal{height: 10px; background: transparent; margin: 0px; border: none;}"
    "QScrollBar::handle:vertical{background: #3461b6; border-radius: 5px; min-height: 30px;}"
    "QScrollBar::handle:horizontal{background: #3461b6; border-radius: 5px; min-width: 30px;}"
    "QScrollBar::add-line, QScrollBar::sub-line{width: 0px; height: 0px; border: none;}"
    "QScrollBar::add-page, QScrollBar::sub-page{background: none;}";

// The file dialog opened from this window takes its looks from here.
const char kFileDialogStyle[] =
    "QFileDialog{background-color: white;}"
    "QFileDialog QPushButton{min-height: 30px; min-width: 130px; background-color: #3461b6; color: white;"
    " font: 14px \"SimHei\"; border-radius: 5px;}"
    "QFileDialog QComboBox{font: 14px \"Arial\"; color: #666666; border: 1px solid #c8c8c8;}";

// onGetMessage cuts a receiver's log at this text, spaces included, before it adds the next
// message. A line containing it is therefore replaced instead of piling up.
const char kProgressMark[] = "       progress:";

void initDialogResources()
{
    // Registers once per process, however many windows are built.
    static std::once_flag once;
    std::call_once(once, initDialogResourcesOnce);
}

// The initial value of m_filePrompt, which can hold another callable instead. An empty result
// means the user cancelled.
QString defaultFilePrompt(QWidget *parent, const QString &title, const QString &dir, const QString &filter)
{
    return QFileDialog::getOpenFileName(parent, title, dir, filter);
}
} // namespace

UpdateFwDialog::UpdateFwDialog(QWidget *parent)
    : QCustomWindow(parent), m_records(SlotCount), m_filePrompt(defaultFilePrompt)
{
    // Comes before the icon and styles below, whose ":/" paths can only be found once their
    // resources are registered.
    initDialogResources();
    buildForm();
    setWindowModality(Qt::ApplicationModal);
    setWindowIcon(QIcon(QStringLiteral(":/images/updateFw.png")));
    m_titleBar->setWindowButtons(QCustomAttrs::Close);

    connect(m_progressBar, &QProgressBar::valueChanged, this, &UpdateFwDialog::onProgressValueChange);
    connect(m_chooseFwBtn, &QPushButton::clicked, this, &UpdateFwDialog::onChoosePkgFile);
    connect(m_startUpdateBtn, &QPushButton::clicked, this, &UpdateFwDialog::onStartUpdateBtn);
    m_progressBar->setValue(0);
    m_valueLabel->setText(QStringLiteral("0%"));
    m_backupCheck->hide();
    // Connected to clicked, not toggled, so that setChecked calls from the code do not come back
    // into onRecCheckBox.
    for (int i = 0; i < SlotCount; ++i)
        connect(m_recChecks[i], &QCheckBox::clicked, this, [this, i](bool) { onRecCheckBox(i); });

    // One worker per slot is made up front and reused for each update. It has no parent, so the
    // destructor has to delete it.
    for (int i = 0; i < SlotCount; ++i) {
        auto *worker = new DownLoadThread();
        m_workers[i] = worker;
        // These are automatic connections: a signal emitted in a worker's own thread is queued and
        // handled in the window's thread, so the slots can touch widgets and masks without a lock.
        connect(worker, &DownLoadThread::sendMessage, this, &UpdateFwDialog::onGetMessage);
        connect(worker, &DownLoadThread::sendProcessBar, this, &UpdateFwDialog::onGetProcessBarPos);
        connect(worker, &DownLoadThread::done, this, &UpdateFwDialog::onWorkThreadDone);
        connect(this, &UpdateFwDialog::stopUpdateThread, worker, &DownLoadThread::onStopUpdateThread);
    }

    readSettings();
    applyStyle();
    m_lineFormat.setLineHeight(LineHeight, QTextBlockFormat::FixedHeight);
    // buildForm leaves the widgets without texts; they are filled in here, which needs both the
    // widgets and the full-length m_records.
    onRetranslateUI();
}

UpdateFwDialog::~UpdateFwDialog()
{
    // A running update is stopped and waited for; its routers are let go while they still exist.
    for (int i = 0; i < SlotCount; ++i) {
        DownLoadThread *worker = m_workers[i];
        // Cut off first, so nothing the worker emits while it is being stopped reaches a window
        // that is going away.
        worker->disconnect(this);
        if (worker->isRunning()) {
            worker->onStopUpdateThread();
            // Waits without a time limit, because deleting a QThread that is still running crashes
            // the program. Destroying the window can therefore block until the worker notices the
            // stop request.
            worker->wait();
        }
        // Still set when this worker's done was not handled. The detach follows the wait, so the
        // thread has ended before its station is let go.
        if (m_hooked[i])
            UpdateHookup::detach(worker, m_hooked[i]);
        delete worker;
    }
    // Releases an exec() that is still waiting; its QPointer then tells it that the window is
    // gone.
    if (m_eventLoop)
        m_eventLoop->exit(0);
}

void UpdateFwDialog::buildForm()
{
    setObjectName(QStringLiteral("UpdateFwDialog"));
    setMinimumSize(680, 529);
    auto *central = new QWidget(this);
    central->setObjectName(QStringLiteral("centralwidget"));
    setCentralWidget(central);
    auto *layout = new QVBoxLayout(central);
    layout->setContentsMargins(20, 10, 20, 20);
    layout->setSpacing(12);

    auto *fileRow = new QHBoxLayout();
    m_fileNameEdit = new QLineEdit(central);
    m_fileNameEdit->setObjectName(QStringLiteral("FileNameEdit"));
    // The path changes only through readSettings and onChoosePkgFile, not by typing.
    m_fileNameEdit->setReadOnly(true);
    m_chooseFwBtn = new QPushButton(central);
    m_chooseFwBtn->setObjectName(QStringLiteral("ChooseFwBtn"));
    fileRow->addWidget(m_fileNameEdit, 1);
    fileRow->addWidget(m_chooseFwBtn);
    layout->addLayout(fileRow);

    auto *frame = new QFrame(central);
    frame->setObjectName(QStringLiteral("frame"));
    auto *frameLayout = new QVBoxLayout(frame);
    frameLayout->setContentsMargins(0, 0, 0, 0);
    auto *boxRow = new QHBoxLayout();
    for (int i = 0; i < SlotCount; ++i) {
        auto *box = new QCheckBox(frame);
        // Names run from Rec1Check for slot 0. setRecInfo builds each box's style rule from this
        // name.
        box->setObjectName(QStringLiteral("Rec%1Check").arg(i + 1));
        m_recChecks[i] = box;
        boxRow->addWidget(box);
    }
    boxRow->addStretch(1);
    frameLayout->addLayout(boxRow);
    m_textBrowser = new QTextBrowser(frame);
    m_textBrowser->setObjectName(QStringLiteral("textBrowser"));
    m_textBrowser->setLineWrapMode(QTextEdit::NoWrap);
    m_textBrowser->verticalScrollBar()->setStyleSheet(QLatin1String(kScrollBarStyle));
    m_textBrowser->horizontalScrollBar()->setStyleSheet(QLatin1String(kScrollBarStyle));
    frameLayout->addWidget(m_textBrowser, 1);
    auto *resetRow = new QHBoxLayout();
    m_backupCheck = new QCheckBox(frame);
    m_backupCheck->setObjectName(QStringLiteral("BackupCheck"));
    m_softResetRadio = new QRadioButton(frame);
    m_softResetRadio->setObjectName(QStringLiteral("SoftResetRadio"));
    m_hardResetRadio = new QRadioButton(frame);
    m_hardResetRadio->setObjectName(QStringLiteral("HardResetRadio"));
    // Both radios share the frame as parent and so exclude each other. Hard reset is the default:
    // softReset stays false at the start until the user picks the other one.
    m_hardResetRadio->setChecked(true);
    resetRow->addWidget(m_backupCheck);
    resetRow->addWidget(m_softResetRadio);
    resetRow->addWidget(m_hardResetRadio);
    resetRow->addStretch(1);
    frameLayout->addLayout(resetRow);
    layout->addWidget(frame, 1);

    auto *bottomRow = new QHBoxLayout();
    m_progressBar = new QProgressBar(central);
    m_progressBar->setObjectName(QStringLiteral("ProgressBar"));
    // Matches the average of the workers' positions that showProgress sets, and the value is shown
    // as a percentage as it stands.
    m_progressBar->setRange(0, 100);
    m_progressBar->setTextVisible(false);
    m_valueLabel = new QLabel(central);
    m_valueLabel->setObjectName(QStringLiteral("ValueLabel"));
    m_valueLabel->setMinimumWidth(50);
    m_startUpdateBtn = new QPushButton(central);
    m_startUpdateBtn->setObjectName(QStringLiteral("StartUpdateBtn"));
    bottomRow->addWidget(m_progressBar, 1);
    bottomRow->addWidget(m_valueLabel);
    bottomRow->addWidget(m_startUpdateBtn);
    layout->addLayout(bottomRow);
}

void UpdateFwDialog::applyStyle()
{
    setStyleSheet(styleSheet() + QLatin1String(kDialogStyle));
    // Kept without the file dialog rules, since setRecInfo puts this sheet in front of each box's
    // own rule.
    m_baseStyle = styleSheet();
    resize(900, 660);
    setStyleSheet(m_baseStyle + QLatin1String(kFileDialogStyle));
}

void UpdateFwDialog::readSettings()
{
    QSettings settings(QStringLiteral("UpdateFwDialog"), QString());
    settings.beginGroup(QStringLiteral("ChoosePkgFile"));
    const QString path = settings.value(QStringLiteral("ChoosePkgFile")).toString();
    settings.endGroup();
    // A remembered file that has since been moved or deleted is not offered again; the field then
    // stays empty.
    if (!path.isEmpty() && QFileInfo::exists(path))
        m_fileNameEdit->setText(path);
}

// A name containing "EN" selects English and any other selects Chinese, so "ZH" loads
// updatefwdialog_zh.qm and updatefw_zh.qm. The window's and the workers' texts come from separate
// files, and one that fails to load does not hold back the other.
void UpdateFwDialog::setLanguage(const QString &language)
{
    const bool english = language.contains(QLatin1String("EN"));
    // Both translators are taken out before they load new contents, and each is installed again
    // only if its file loads.
    QCoreApplication::removeTranslator(&m_translator);
    QCoreApplication::removeTranslator(&m_workerTranslator);
    const QString suffix = english ? QStringLiteral("en") : QStringLiteral("zh");
    if (m_translator.load(QStringLiteral(":/translations/updatefwdialog_") + suffix + QStringLiteral(".qm")))
        QCoreApplication::installTranslator(&m_translator);
    if (m_workerTranslator.load(QStringLiteral(":/translations/updatefw_") + suffix + QStringLiteral(".qm")))
        QCoreApplication::installTranslator(&m_workerTranslator);
    // Texts already set do not follow a new translator by themselves; they have to be set again.
    onRetranslateUI();
}

// The window keeps ownership of the worker. A slot out of range gives null.
DownLoadThread *UpdateFwDialog::worker(int slot) const
{
    return slot >= 0 && slot < SlotCount ? m_workers[slot] : nullptr;
}

// ---------------------------------------------------------------- records and selection

bool UpdateFwDialog::setRecInfo(const RecInfo *records, int count, QStringList loaderFiles)
{
    // Refuses five or more receivers, a negative count, or a null array with a positive count. A
    // count of 0 with a null array is valid and resets all slots.
    if (count >= 5 || count < 0 || (count > 0 && !records))
        return false;
    if (m_updating) {
        // Reopened while receivers update: what runs stays as it was started.
        TXLOG_INFO << "Upgrade: records kept while updating.";
        // True although the records just handed over are dropped.
        return true;
    }
    // Forgets the previous selection, product and progress together, because the masks, the count
    // and the unticked boxes must agree.
    m_selectionCount = 0;
    m_selectionMask = 0;
    m_startedMask = 0;
    m_doneMask = 0;
    m_progress.fill(0);
    m_chosenFamily = RecTypeNone;
    m_chosenProduct.clear();
    m_textBrowser->clear();
    m_progressBar->setValue(0);
    m_loaderFiles = loaderFiles;

    // Slots beyond count get a default record, so a receiver from an earlier call does not linger.
    // The record's station is used again when a worker is attached and detached, so it must live
    // until then.
    for (int i = 0; i < SlotCount; ++i)
        m_records[i] = i < count ? records[i] : RecInfo();
    for (int i = 0; i < SlotCount; ++i) {
        const RecInfo &rec = m_records[i];
        QCheckBox *box = m_recChecks[i];
        if (rec.isOpen && !rec.name.isEmpty())
            box->setText(rec.name);
        // For an open slot 0 the rule reads "#Rec1Check{background-color: white;}"; a closed slot
        // gets a light grey instead.
        const QString rule = QLatin1Char('#') + box->objectName()
            + (rec.isOpen ? QStringLiteral("{background-color: white;}")
                          : QStringLiteral("{background-color: rgba(0,0,0,10%);}"));
        box->setEnabled(rec.isOpen);
        box->setStyleSheet(m_baseStyle + rule);
        box->setChecked(false);
    }
    return true;
}

// Runs after Qt has already switched the box, so a refused choice is undone by unchecking it. The
// first accepted receiver fixes the product and family, and later ones must have the same product
// name. Ticking slots 0 and 2 gives the mask 1 | 4 = 5 and a count of 2; unticking slot 0 leaves 4
// and 1.
void UpdateFwDialog::onRecCheckBox(int index)
{
    if (index < 0 || index >= SlotCount)
        return;
    QCheckBox *box = m_recChecks[index];
    if (m_updating) {
        // The selection is that of the start until the last started worker is done.
        box->setChecked(m_selectionMask & (1 << index));
        return;
    }
    m_textBrowser->clear();
    const RecInfo &rec = m_records[index];
    if (box->isChecked()) {
        if (rec.recType == RecTypeNone || rec.recType == RecTypeUnknown) {
            box->setChecked(false);
            onGetMessage(-1, tr("不支持此产品的固件升级，请确认！"));
            TXLOG_INFO << "Upgrade :This product firmware upgrade is not supported.";
            return;
        }
        // An empty m_chosenProduct stands for no choice yet. Only the product name is compared;
        // the family is taken over from the first receiver.
        if (m_chosenProduct.isEmpty() || rec.productName == m_chosenProduct) {
            if (m_chosenProduct.isEmpty()) {
                m_chosenFamily = rec.recType;
                m_chosenProduct = rec.productName;
            }
            m_selectionMask |= 1 << index;
            ++m_selectionCount;
            return;
        }
        box->setChecked(false);
        onGetMessage(-1, tr("仅支持相同名称产品的固件升级，请确认！"));
        TXLOG_INFO << "Upgrade :Only firmware upgrades for products with the same name are supported.";
        return;
    }
    // The bit is tested first so that the count drops only for a slot that was counted.
    if (m_selectionMask & (1 << index)) {
        --m_selectionCount;
        m_selectionMask &= ~(1 << index);
    }
    // With the last receiver unticked, the next one may be of any supported product.
    if (m_selectionMask == 0) {
        m_chosenProduct.clear();
        m_chosenFamily = RecTypeNone;
    }
}

// ---------------------------------------------------------------- start and stop

void UpdateFwDialog::refuse(const QString &text, const char *logLine)
{
    // Index -1 appends the text to the view without storing it in a receiver's log. The log line
    // stays in English whatever the window's language.
    onGetMessage(-1, text);
    TXLOG_INFO << logLine;
}

// Shows the verdict and then its reason, while the numeric code goes to the log, where it also
// identifies codes without a reason text.
void UpdateFwDialog::refuseFile(const QString &verdict, int code, const char *logLine)
{
    onGetMessage(-1, verdict);
    onGetMessage(-1, checkFailureReason(code));
    TXLOG_INFO << logLine << " code= " << code;
}

QString UpdateFwDialog::checkFailureReason(int code)
{
    switch (code) {
    case FirmwareCheck::CannotOpen:
        return tr("原因：文件无法打开");
    case FirmwareCheck::TooShort:
        return tr("原因：文件太短或内容不完整");
    case FirmwareCheck::TooLarge:
        return tr("原因：文件太大");
    case FirmwareCheck::BadHeaderCrc:
        return tr("原因：块头CRC校验错误");
    case FirmwareCheck::WrongKind:
        return tr("原因：文件类型不符，不是此产品的固件");
    case FirmwareCheck::BadIntegrity:
        return tr("原因：校验和或CRC校验错误");
    case FirmwareCheck::NotRegularFile:
        return tr("原因：不是普通文件（如目录、命名管道或设备）");
    // An unlisted code has no text, so refuseFile adds just an empty line after its verdict.
    default:
        return QString();
    }
}

// QFileDialog separates filters by ";;" and starts with the first, so .pkg and .bin files are
// shown together at first.
QString UpdateFwDialog::packageFilter()
{
    return tr("固件文件 (*.pkg *.bin)") + QStringLiteral(";;") + tr("固件包 (*.pkg)") + QStringLiteral(";;")
        + tr("固件镜像 (*.bin)") + QStringLiteral(";;") + tr("所有文件 (*)");
}

void UpdateFwDialog::onStartUpdateBtn()
{
    // The same button stops a running update. It only sends the request: the controls stay locked
    // until every started worker has reported done.
    if (m_updating) {
        TXLOG_INFO << "Upgrade: Stop upgrading.";
        emit stopUpdateThread();
        return;
    }
    m_textBrowser->clear();
    m_header.clear();
    const QString packagePath = m_fileNameEdit->text();
    if (packagePath.isEmpty()) {
        refuse(tr("请先选择程序文件，请确认！"), "Upgrade: Please select the program file first.");
        return;
    }
    if (m_selectionMask == 0) {
        refuse(tr("请先选择接收机，请确认！"), "Upgrade: Please select the receiver first.");
        return;
    }
    QString loaderFile;
    // Only the loader flow needs a second file, and it is checked before the firmware. A failure
    // in either check returns before any worker is started.
    if (DownLoadThread::flowFor(m_chosenFamily, m_chosenProduct) == DownLoadThread::Flow::Loader) {
        // Each configured loader must exist, even though only one of them is used.
        for (const QString &path : qAsConst(m_loaderFiles)) {
            if (!QFileInfo::exists(path)) {
                refuse(tr("请检查bootloader文件夹下配置的loader文件是否存在！"),
                       "Upgrade: Please check if the loader file exists.");
                return;
            }
        }
        // The list is ordered: index 1 serves RecTypeLZ9 and index 0 the other families of this
        // flow. value() gives an empty path for a missing entry, and a list shorter than two is
        // refused as CannotOpen below.
        loaderFile = m_loaderFiles.value(m_chosenFamily == RecTypeLZ9 ? 1 : 0);
        const int loaderCode = m_loaderFiles.size() < 2 ? int(FirmwareCheck::CannotOpen)
                                                        : UpdateFileCheck::loader(loaderFile, m_chosenFamily, m_chosenProduct);
        if (loaderCode != FirmwareCheck::Good) {
            refuseFile(tr("loader文件检校失败！"), loaderCode, "Upgrade: Loader file check failed.");
            return;
        }
        onGetMessage(-1, tr("loader文件检校通过！"));
        TXLOG_INFO << "Upgrade: Loader file check success.";
        // Kept apart from the view because onGetMessage rebuilds the view from m_header and the
        // logs; a text that was only inserted would vanish with the first worker message.
        m_header = tr("loader文件检校通过！") + QLatin1Char('\n');
    }
    const int firmwareCode = UpdateFileCheck::firmware(packagePath, m_chosenFamily, m_chosenProduct);
    if (firmwareCode != FirmwareCheck::Good) {
        refuseFile(tr("固件文件检校失败！"), firmwareCode, "Upgrade: Firmware file check failed.");
        return;
    }
    onGetMessage(-1, tr("固件文件检校通过！") + QLatin1Char('\n'));
    m_header += tr("固件文件检校通过！") + QStringLiteral("\n\n");

    // Cleared before the first worker starts, so that bits and positions left from the previous
    // update count neither towards the end nor in the average.
    m_doneMask = 0;
    m_startedMask = 0;
    m_progress.fill(0);
    m_progressBar->setValue(0);
    // Sets m_updating as well, without which onWorkThreadDone would not unlock the controls at the
    // end.
    setControlsIdle(false);
    const bool softReset = m_softResetRadio->isChecked();
    for (int i = 0; i < SlotCount; ++i) {
        m_logs[i].clear();
        // Only a slot that is both chosen and hooked up counts as started. With slots 0 and 2
        // chosen (mask 5) and slot 2 failing to attach, the started mask is 1 and the end of slot
        // 0 alone unlocks the window.
        if ((m_selectionMask & (1 << i)) && startWorker(i, loaderFile, softReset))
            m_startedMask |= 1 << i;
    }
    TXLOG_INFO << "Upgrade: Start update pkg.";
    if (m_startedMask == 0) // no worker could be hooked up
        setControlsIdle(true);
}

// Ends the slot's earlier run, attaches the worker to the station, sets its parameters and starts
// it, in that order. False leaves only this slot out of the update.
bool UpdateFwDialog::startWorker(int slot, const QString &loaderFile, bool softReset)
{
    const RecInfo &rec = m_records[slot];
    DownLoadThread *worker = m_workers[slot];
    worker->onStopUpdateThread();
    // Its last update has reported done; the thread may still be on its way out.
    worker->wait(5000);
    // Attached before the thread starts, so a worker never runs without its station. On failure
    // m_hooked stays unset and there is nothing to detach.
    if (!UpdateHookup::attach(worker, rec.station)) {
        TXLOG_ERROR << "Upgrade: receiver " << slot << " cannot take the update consumer; not updated.";
        return false;
    }
    // Remembers what was attached, for the detach in onWorkThreadDone or the destructor.
    m_hooked[slot] = rec.station;
    // The device's present rate takes precedence; the record's rate serves only when there is no
    // device.
    const int baud = rec.device ? rec.device->getParametersContext().baudRate : rec.baudRate;
    worker->setParameters(slot, rec.station, loaderFile, m_fileNameEdit->text(), m_chosenFamily, m_chosenProduct,
                          softReset, baud, rec.connectType == TcpLink);
    worker->start();
    return true;
}

// Switches the whole window between idle and updating, keeping m_updating and the controls in
// step. The start button stays enabled because it becomes the stop button, while the title bar's
// close button is locked during an update.
void UpdateFwDialog::setControlsIdle(bool idle)
{
    m_updating = !idle;
    // While updating no box can change; idle again, every open receiver can be chosen.
    for (int i = 0; i < SlotCount; ++i)
        m_recChecks[i]->setEnabled(idle && m_records[i].isOpen);
    m_chooseFwBtn->setEnabled(idle);
    m_softResetRadio->setEnabled(idle);
    m_hardResetRadio->setEnabled(idle);
    m_backupCheck->setEnabled(idle);
    m_startUpdateBtn->setText(idle ? tr("开始") : tr("停止"));
    m_titleBar->setButtonsEnabled(TitleClose, idle);
}

void UpdateFwDialog::onWorkThreadDone(int index)
{
    TXLOG_INFO << "Upgrade:onWorkThreadDone seq= " << index << " thread finished.";
    if (index < 0 || index >= SlotCount)
        return;
    // Detached as soon as this worker is done, without waiting for the others, and set to null so
    // that the destructor does not detach it a second time.
    if (m_hooked[index]) {
        UpdateHookup::detach(m_workers[index], m_hooked[index]);
        m_hooked[index] = nullptr;
    }
    m_doneMask |= 1 << index;
    // With slots 0 and 2 started (mask 5), the end of slot 0 gives 1 & 5 = 1 and the window stays
    // locked; the end of slot 2 makes it 5 and unlocks it. How an update ended makes no difference
    // here.
    if (m_updating && (m_doneMask & m_startedMask) == m_startedMask)
        setControlsIdle(true);
}

// ---------------------------------------------------------------- messages and progress

void UpdateFwDialog::onGetMessage(int index, QString text)
{
    // Index -1 marks the window's own messages, which are appended directly. The line format is
    // merged after the line break so that the new last block has the fixed height too.
    if (index == -1) {
        QTextCursor cursor = m_textBrowser->textCursor();
        cursor.movePosition(QTextCursor::End);
        cursor.insertText(text + QLatin1Char('\n'));
        cursor.movePosition(QTextCursor::End);
        cursor.mergeBlockFormat(m_lineFormat);
        m_textBrowser->setTextCursor(cursor);
        return;
    }
    if (index < 0 || index >= SlotCount)
        return;
    QString &log = m_logs[index];
    // Drops the log from the mark to its end. Since this happens before each addition, only the
    // latest message can still hold a mark.
    const int mark = log.indexOf(QLatin1String(kProgressMark));
    if (mark >= 0)
        log.truncate(mark);
    log += text + QLatin1Char('\n');

    // Rebuilds the whole view on each message, so that lines of workers running side by side stay
    // grouped under their own heading, "<<1-name>>" for slot 0, instead of mixing in order of
    // arrival.
    QString view = m_header;
    for (int i = 0; i < SlotCount; ++i) {
        if (!(m_selectionMask & (1 << i)))
            continue;
        view += QStringLiteral("<<") + QString::number(i + 1) + QLatin1Char('-') + m_records[i].name
            + QStringLiteral(">>\n") + m_logs[i] + QLatin1Char('\n');
    }
    m_textBrowser->clear();
    QTextCursor cursor = m_textBrowser->textCursor();
    // Set before the insertion, so that each block the text creates inherits the fixed line
    // height.
    cursor.setBlockFormat(m_lineFormat);
    cursor.insertText(view);
    cursor.movePosition(QTextCursor::End);
    m_textBrowser->setTextCursor(cursor);
}

void UpdateFwDialog::onGetProcessBarPos(int index, int pos)
{
    if (index < 0 || index >= SlotCount)
        return;
    // Stored per slot, since the bar shows an average and needs the last position of every other
    // worker too.
    m_progress[index] = pos;
    showProgress();
}

void UpdateFwDialog::showProgress()
{
    // Shared among the workers started; before any start, among the chosen receivers.
    const int shared = m_startedMask ? m_startedMask : m_selectionMask;
    int sum = 0;
    int count = 0;
    for (int i = 0; i < SlotCount; ++i) {
        if (shared & (1 << i)) {
            sum += m_progress[i];
            ++count;
        }
    }
    // Integer division rounds down: positions 40 and 75 give 115 / 2 = 57. With no slot in the
    // mask the bar is left alone, which also avoids dividing by zero.
    if (count > 0)
        m_progressBar->setValue(sum / count);
}

void UpdateFwDialog::onProgressValueChange(int value)
{
    m_valueLabel->setText(QString::number(value) + QLatin1Char('%'));
}

// ---------------------------------------------------------------- file choice and window

void UpdateFwDialog::onChoosePkgFile()
{
    QSettings settings(QStringLiteral("UpdateFwDialog"), QString());
    settings.beginGroup(QStringLiteral("ChoosePkgFile"));
    const QString folder = settings.value(QStringLiteral("ChoosePkgPath")).toString();
    // Without a prompt function the result is empty and counts as a cancelled choice.
    const QString path = m_filePrompt ? m_filePrompt(this, tr("打开文件"), folder, packageFilter())
                                      : QString();
    // Cancelling keeps the file shown and the stored settings as they were.
    if (path.isEmpty())
        return;
    // The folder is where the next prompt opens; the file is what readSettings restores when a
    // window is built again.
    settings.setValue(QStringLiteral("ChoosePkgPath"), QFileInfo(path).absolutePath());
    settings.setValue(QStringLiteral("ChoosePkgFile"), path);
    settings.endGroup();
    m_fileNameEdit->setText(path);
    TXLOG_INFO << "Upgrade Select Firmware Path= " << path;
}

// Shows the window and blocks the caller in a local event loop until the window is closed or
// destroyed. Returns 1 if it was destroyed meanwhile, otherwise m_result.
int UpdateFwDialog::exec()
{
    show();
    raise();
    activateWindow();
    // The loop belongs to this call: the window may be deleted while it waits.
    QPointer<UpdateFwDialog> self(this);
    QEventLoop loop;
    m_eventLoop = &loop;
    loop.exec();
    // Once the window is gone no member may be touched, not even m_eventLoop.
    if (!self)
        return 1;
    // The loop is a local about to end, and closeEvent and the destructor use this pointer
    // whenever it is not null.
    m_eventLoop = nullptr;
    return m_result;
}

void UpdateFwDialog::closeEvent(QCloseEvent *e)
{
    // Ends only the wait in exec(). The workers are not touched here, so closing by itself does
    // not stop an update.
    if (m_eventLoop)
        m_eventLoop->exit(0);
    e->accept();
}

void UpdateFwDialog::onCloseWindow()
{
    // Set before close(), so that exec() finds it once closeEvent has ended its loop.
    m_result = 1;
    close();
}

void UpdateFwDialog::onRetranslateUI()
{
    setWindowTitle(tr("接收机升级"));
    m_chooseFwBtn->setText(tr("升级文件选择"));
    for (int i = 0; i < SlotCount; ++i) {
        const RecInfo &rec = m_records[i];
        // An open receiver with a name keeps it in every language; the others are numbered from
        // Receiver1 for slot 0.
        if (!(rec.isOpen && !rec.name.isEmpty()))
            m_recChecks[i]->setText(QStringLiteral("Receiver%1").arg(i + 1));
    }
    m_backupCheck->setText(tr("双备份"));
    m_softResetRadio->setText(tr("软复位"));
    m_hardResetRadio->setText(tr("硬复位"));
    // Follows m_updating, so changing the language during an update keeps the stop label.
    m_startUpdateBtn->setText(m_updating ? tr("停止") : tr("开始"));
    m_titleBar->onRetranslateUI();
    if (minWidget)
        minWidget->onRetranslateUI();
}
