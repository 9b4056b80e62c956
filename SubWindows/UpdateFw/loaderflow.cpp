// The loader flow of the second product line. The receiver's boot area, entered at 115200 baud
// after a soft reset it is commanded to make or a board reset the user makes, answers the break-in
// "M!T\0M!T\0" with an XMODEM start request ("YC", or "C" then NAK) and takes a boot loader
// image; that loader prints "boot>", its menu key "2" starts the firmware transfer, and "5"
// starts the new firmware, whose answer at the configured rate is checked at the end.

#include "downloadthread.h"

namespace {
constexpr int BootAreaRate = 115200;
constexpr char NAK = 0x15;
} // namespace

void DownLoadThread::runLoaderFlow()
{
    setOutcome(Outcome::Failed);
    showProgress(0);
    if (!firmwareFile().open(QIODevice::ReadOnly)) {
        showMessage(tr("不能打开固件文件！"));
        return;
    }
    if (!loaderFile().open(QIODevice::ReadOnly)) {
        firmwareFile().close();
        showMessage(tr("不能打开loarder文件！"));
        return;
    }

    if (softReset()) {
        if (baud() == BootAreaRate || isTcp()) {
            showMessage(tr("1. 执行软复位，等待重启..."));
        } else {
            showMessage(tr("1. 接收机状态检测(约5s)..."));
            showMessage(tr("   接收机当前波特率: ") + QString::number(baud()));
            sendToReceiver(productName().contains(QLatin1String("QL350")) ? QByteArrayLiteral("$CFGPRT,1,0,115200,1,3\r\n")
                                                                         : QByteArrayLiteral("$CFGPRT,,0,115200,,\r\n"));
            clock().sleepMs(1000);
            switchRate(BootAreaRate);
            clock().sleepMs(20);
            clearReceived();
            clock().sleepMs(1000);
            if (!takeReceived().contains("GGA")) {
                showMessage(tr("   波特率切到115200失败"));
                return;
            }
            showMessage(tr("   波特率切到115200成功"));
            showMessage(tr("   执行软复位，等待重启..."));
        }
        sendToReceiver(QByteArrayLiteral("$reset,hf0,hff\r\n"));
    } else {
        if (baud() != BootAreaRate && !isTcp())
            switchRate(BootAreaRate);
        showMessage(tr("1. 开始进行固件升级，请复位板卡..."));
    }

    // Break-in: "M!T\0" twice until the boot area asks for the loader.
    const qint64 deadline = clock().nowMs() + BreakInLimitMs;
    BreakInRule rule;
    rule.pattern = QByteArray("M!T\0M!T\0", 8);
    rule.idleMs = 10;
    rule.detect = [this, deadline](const QByteArray &window) {
        if (window.size() < 2)
            return false;
        if (window.endsWith("YC"))
            return true;
        return window.endsWith('C') && nextArrivingByte(5, deadline) == NAK;
    };
    rule.softResetFailed = [](qint64 elapsedMs) { return elapsedMs > SoftResetLimitMs; };
    rule.restoreRateOnSoftResetFailure = true;
    const BreakIn entered = runBreakIn(rule);
    if (entered == BreakIn::TimedOut || entered == BreakIn::SoftResetFailed)
        return;

    // From here on every end goes through the closing report.
    startUpdateTime();
    auto finish = [this](Outcome outcome) {
        setOutcome(outcome);
        closingReport(false);
    };
    auto stopped = [this, &finish](const QString &text) {
        showMessage(text);
        finish(Outcome::Stopped);
    };
    if (stopRequested()) {
        restoreRate();
        stopped(tr("ERR：用户结束升级"));
        return;
    }
    showMessage(tr("2. 成功进入引导区，开始加载引导程序！"));
    showProgress(20);

    Outcome failed = sendImage(loaderFile(), LoaderImageLimit, tr("   loader读取失败！文件过大(>1MB)！"), 20, 30,
                               tr("ERR：引导加载程序失败！"));
    if (failed != Outcome::None) {
        finish(failed);
        return;
    }
    showMessage(tr("3. 引导程序传输成功！"));
    showProgress(35);
    // Nothing is emptied here: the transfer has taken every byte up to the acknowledgement of its
    // end, so what waits is the started loader's own words, its prompt among them.

    int tries = 5;
    PromptWait prompt = waitForPrompt(tries, "boot>", "");
    if (!prompt.found) {
        if (stopRequested()) {
            stopped(tr("ERR：用户结束升级"));
        } else {
            showMessage(tr("ERR：未检测到引导程序启动标志"));
            finish(Outcome::Failed);
        }
        return;
    }
    showMessage(tr("4. 引导程序启动成功，准备传输固件！"));
    showProgress(38);

    // Menu key 2 until the loader says it is ready; its own start request decides either way.
    tries = 3;
    waitForPrompt(tries, "begin to update flash", "2\r\n");
    if (stopRequested()) {
        stopped(tr("ERR： 用户结束升级"));
        return;
    }
    showProgress(40);
    showMessage(tr("5. 开始传输固件程序，请等待..."));

    failed = sendImage(firmwareFile(), LoaderImageLimit, tr("   firmware读取失败！文件太大(>1MB)！"), 40, 90,
                       tr("ERR: 固件升级失败！"));
    if (failed != Outcome::None) {
        finish(failed);
        return;
    }

    showProgress(92);
    showMessage(tr("6. 固件传输完成，等待接收机重启(约3s)..."));
    tries = 10;
    prompt = waitForPrompt(tries, "boot>", "");
    if (!prompt.found) {
        if (stopRequested()) {
            stopped(tr("ERR： 用户结束升级"));
        } else {
            showMessage(tr("ERR：未找到接收机重启标志！"));
            finish(Outcome::Failed);
        }
        return;
    }
    showMessage(tr("   找到接收机重启标志！"));
    for (int i = 0; i < 3; ++i)
        sendToReceiver(QByteArrayLiteral("5\r\n"));
    clock().sleepMs(5000);
    showProgress(95);

    if (isTcp()) {
        clock().sleepMs(1000);
    } else {
        showMessage(tr("7. 等待确认接收机波特率(约6s)..."));
        // The rate is confirmed only when the restarted receiver answers at it.
        restoreRate();
        if (!confirmReceiverAnswers()) {
            if (stopRequested()) {
                stopped(tr("ERR： 用户结束升级"));
            } else {
                showMessage(tr("   波特率已恢复为: %1，但接收机未应答，无法确认").arg(baud()));
                showMessage(tr("ERR：升级后接收机未应答！"));
                finish(Outcome::Failed);
            }
            return;
        }
        showMessage(tr("   确认成功，接收机当前波特率:") + QLatin1Char(' ') + QString::number(baud()));
    }
    showMessage(tr("8. 固件升级成功！"));
    showProgress(98);
    finish(Outcome::Succeeded);
}
