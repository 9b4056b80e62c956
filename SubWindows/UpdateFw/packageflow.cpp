// The package flow of the QD7A5 board. Its boot loader runs at 460800 baud and answers a break-in
// of "@" bytes with XMODEM start requests ("CC"), sometimes after a text naming the section
// versions it has installed ("Updating ... #version,...;"): then only the sections that differ go,
// as a partial package. After the transfer the board installs the package by itself (minutes)
// and reports "upgrade succeed" or "upgrade failed".

#include "applog.h"
#include "downloadthread.h"

namespace {
constexpr int BootLoaderRate = 460800;
constexpr int StateReportSeconds = 480;
} // namespace

void DownLoadThread::runPackageFlow()
{
    setOutcome(Outcome::Failed);
    showProgress(0);

    if (softReset()) {
        if (baud() == BootLoaderRate || isTcp()) {
            showMessage(tr("1. 执行软复位，等待升级标志..."));
        } else {
            clock().sleepMs(1000);
            clearReceived();
            showMessage(tr("1. 接收机状态检测(约5s)..."));
            showMessage(tr("   接收机当前波特率: ") + QString::number(baud()));
            sendToReceiver(QByteArrayLiteral("config com1 460800\r\nconfig com2 460800\r\nconfig com3 460800\r\n"));
            clock().sleepMs(1000);
            switchRate(BootLoaderRate);
            clearReceived();
            clock().sleepMs(1000);
            // The board streams its sentences on its own: one of them proves the new rate.
            if (!takeReceived().contains("GGA")) {
                showMessage(tr("   波特率切到460800失败"));
                return;
            }
            showMessage(tr("   波特率切到460800成功"));
            showMessage(tr("   执行软复位，等待重启..."));
        }
        sendToReceiver(QByteArrayLiteral("\r\nreset\r\nreset\r\n"));
    } else {
        if (baud() != BootLoaderRate && !isTcp())
            switchRate(BootLoaderRate);
        showMessage(tr("1. 开始进行固件升级，请复位板卡..."));
    }

    // Break-in: six "@" until the boot loader asks for the image. Every window is kept: the
    // version list may come before the start requests.
    if (receivedSize() > 0)
        clearReceived();
    QByteArray bootText;
    const qint64 deadline = clock().nowMs() + BreakInLimitMs;
    BreakInRule rule;
    rule.pattern = QByteArray(6, '@');
    rule.idleMs = 5;
    rule.detect = [this, &bootText, deadline](const QByteArray &window) {
        bootText += window;
        if (window.size() < 2)
            return false;
        if (window.endsWith("CC"))
            return true;
        // A request split over two reads: the next byte to arrive completes it.
        return window.endsWith('C') && nextArrivingByte(1, deadline) == 'C';
    };
    rule.softResetFailed = [](qint64 elapsedMs) { return elapsedMs > BreakInLimitMs; };
    rule.restoreRateOnSoftResetFailure = false;
    const BreakIn entered = runBreakIn(rule);
    if (entered == BreakIn::TimedOut || entered == BreakIn::SoftResetFailed)
        return;

    // The image: the partial package when the board named its versions and some differ.
    m_sectionFlags.fill(0);
    removePartialPackage();
    if (bootText.contains("Updating") && bootText.contains(';')) {
        const int sliced = slicePackage(bootText);
        TXLOG_INFO << "Upgrade index= " << index() << " package slicing result= " << sliced;
        if (sliced == 0)
            firmwareFile().setFileName(partialPackagePath());
    }
    if (!firmwareFile().open(QIODevice::ReadOnly)) {
        showMessage(tr("不能打开固件文件！"));
        removePartialPackage();
        return;
    }

    // From here on every end goes through the closing report; the partial package goes with it.
    startUpdateTime();
    auto finish = [this](Outcome outcome) {
        setOutcome(outcome);
        closingReport(false);
        removePartialPackage();
    };
    if (stopRequested()) {
        showMessage(tr("ERR：用户结束升级"));
        finish(Outcome::Stopped);
        return;
    }
    showMessage(tr("2. 找到升级标志，准备传输固件！"));
    showProgress(5);
    showMessage(tr("3. 开始传输固件程序，请等待(大约10~20min)..."));

    const Outcome failed = sendImage(firmwareFile(), PackageImageLimit, tr("   firmware读取失败！文件太大(>20MB)！"), 10,
                                     90, tr("ERR: 固件升级失败！"));
    if (failed != Outcome::None) {
        finish(failed);
        return;
    }

    showProgress(92);
    showMessage(tr("4. 固件传输完成，等待内部更新(约3min)，请不要断电..."));
    const int state = pollUpgradeState(StateReportSeconds, QStringLiteral("upgrade succeed"),
                                       QStringLiteral("upgrade failed"));
    if (state != 1) {
        if (state == -2) {
            showMessage(tr("ERR：用户结束升级"));
            finish(Outcome::Stopped);
        } else if (state == -1) {
            showMessage(tr("ERR：查询升级后的状态超时！"));
            finish(Outcome::Failed);
        } else {
            showMessage(tr("ERR：查询升级后的状态失败！"));
            finish(Outcome::Failed);
        }
        return;
    }
    if (stopRequested()) {
        showMessage(tr("ERR： 用户结束升级"));
        finish(Outcome::Stopped);
        return;
    }
    showProgress(95);
    clock().sleepMs(5000);
    showMessage(tr("5. 等待确认接收机波特率(约5s)..."));
    if (!isTcp()) {
        // The rate is confirmed only when the restarted board answers at it.
        restoreRate();
        if (!confirmReceiverAnswers()) {
            if (stopRequested()) {
                showMessage(tr("ERR： 用户结束升级"));
                finish(Outcome::Stopped);
            } else {
                showMessage(tr("   波特率已恢复为: %1，但接收机未应答，无法确认").arg(baud()));
                showMessage(tr("ERR：升级后接收机未应答！"));
                finish(Outcome::Failed);
            }
            return;
        }
        showMessage(tr("   确认成功，接收机当前波特率: ") + QString::number(baud()));
    }
    showMessage(tr("6. 固件升级成功！"));
    showProgress(98);
    finish(Outcome::Succeeded);
}
