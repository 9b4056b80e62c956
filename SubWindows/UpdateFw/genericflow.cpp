// The generic update flow: receivers of the first product line other than the QD7A5 board, the
// timing receivers and any other family. The receiver is brought into its boot loader by a soft
// reset it is commanded to make (after moving it and the link to 460800 baud) or by a board reset
// the user makes; the boot loader is broken into with "T@T@", its menu key "2" starts the XMODEM-1K
// transfer and "6" restarts the receiver, whose answer at the configured rate is checked at the end.

#include "downloadthread.h"

namespace {
constexpr int FamilyTiming = 7;
constexpr int SwitchRate = 460800;

bool isBootLoaderRate(int baud)
{
    return baud == 115200 || baud == 460800 || baud == 921600;
}
} // namespace

void DownLoadThread::runGenericFlow()
{
    setOutcome(Outcome::Failed);
    showProgress(0);
    if (!firmwareFile().open(QIODevice::ReadOnly)) {
        showMessage(tr("不能打开固件文件！"));
        return;
    }
    const bool timing = family() == FamilyTiming;

    if (softReset()) {
        for (int i = 0; i < 3; ++i) {
            sendToReceiver(QByteArrayLiteral("\r\nunlog\r\n"));
            clock().sleepMs(100);
        }
        if (baud() == SwitchRate || isTcp()) {
            showMessage(tr("1. 执行软复位，等待升级标志..."));
        } else {
            showMessage(tr("1. 接收机状态检测(约5s)..."));
            showMessage(tr("   接收机当前波特率: ") + QString::number(baud()));
            sendToReceiver(timing ? QByteArrayLiteral("$CFGPRT,1,0,460800,,\r\n$CFGPRT,2,0,460800,,\r\n$CFGPRT,3,0,460800,,\r\n")
                                  : QByteArrayLiteral("config com1 460800\r\nconfig com2 460800\r\nconfig com3 460800\r\n"));
            clock().sleepMs(1000);
            switchRate(SwitchRate);
            clearReceived();
            sendToReceiver(QByteArrayLiteral("gpgga 1\r\n$cfgmsg,0,0,1\r\n"));
            clock().sleepMs(1500);
            const QByteArray answer = takeWindow();
            if (!answer.contains("GGA") && !answer.contains("GSV") && !answer.contains("RMC")) {
                showMessage(tr("   波特率切到460800失败"));
                restoreRate();
                return;
            }
            showMessage(tr("   波特率切到460800成功"));
            showMessage(tr("   执行软复位，等待升级标志..."));
        }
        if (timing) {
            sendToReceiver(QByteArrayLiteral("\r\n$RESET,,h00\r\n$RESET,,h00\r\n"));
        } else {
            sendToReceiver(QByteArrayLiteral("\r\nunlog\r\n"));
            clock().sleepMs(100);
            clearReceived();
            sendToReceiver(QByteArrayLiteral("\r\nreset\r\nreset\r\n"));
        }
    } else {
        if (!isBootLoaderRate(baud()) && !isTcp())
            switchRate(SwitchRate);
        showMessage(tr("1. 开始进行固件升级，请复位板卡..."));
    }

    // Break-in: "T@T@" until the boot loader's prompt shows. Only the last five bytes are kept
    // between windows, enough to find a prompt split in two.
    QByteArray collected;
    BreakInRule rule;
    rule.pattern = QByteArrayLiteral("T@T@").repeated(breakInRepeats(workingRate()));
    rule.idleMs = 5;
    rule.detect = [&collected](const QByteArray &window) {
        collected = collected.right(5) + window;
        return collected.contains("boot>");
    };
    rule.softResetFailed = [&collected](qint64 elapsedMs) {
        return collected.contains("$devicename") || elapsedMs > SoftResetLimitMs;
    };
    rule.restoreRateOnSoftResetFailure = true;
    const BreakIn entered = runBreakIn(rule);
    if (entered == BreakIn::TimedOut || entered == BreakIn::SoftResetFailed)
        return;
    if (entered == BreakIn::Found)
        sendToReceiver(QByteArrayLiteral("\r\n"));

    // From here on every end goes through the closing report.
    startUpdateTime();
    auto finish = [this](Outcome outcome) {
        setOutcome(outcome);
        closingReport(true);
    };
    if (stopRequested()) {
        showMessage(tr("ERR：用户结束升级"));
        finish(Outcome::Stopped);
        return;
    }

    int tries = 5;
    PromptWait prompt = waitForPrompt(tries, "boot>", "");
    if (!prompt.found) {
        if (stopRequested()) {
            showMessage(tr("ERR： 用户结束升级"));
            finish(Outcome::Stopped);
        } else {
            showMessage(tr("   未找到升级标志"));
            finish(Outcome::Failed);
        }
        return;
    }
    showMessage(tr("   找到升级标志boot"));

    // Menu key 2 until the boot loader says it is ready; its own start request decides either way.
    tries = 10;
    waitForPrompt(tries, "begin to update flash", "\r\n2\r\n");
    if (stopRequested()) {
        showMessage(tr("ERR： 用户结束升级"));
        finish(Outcome::Stopped);
        return;
    }

    showProgress(9);
    showMessage(tr("2. 开始传输固件程序，请等待..."));
    const Outcome failed = sendImage(firmwareFile(), GenericImageLimit, tr("   firmware读取失败！文件太大(>10MB)！"), 10,
                                     80, tr("ERR: 固件升级失败！"));
    if (failed != Outcome::None) {
        finish(failed);
        return;
    }

    showProgress(85);
    showMessage(productName() == QLatin1String("QT115") ? tr("3. 固件传输完成，等待接收机重启(约20s)...")
                                                        : tr("3. 固件传输完成，等待接收机重启(约3s)..."));
    tries = 20;
    prompt = waitForPrompt(tries, "boot>", "");
    if (!prompt.found) {
        if (stopRequested()) {
            showMessage(tr("ERR： 用户结束升级"));
            finish(Outcome::Stopped);
        } else {
            showMessage(tr("ERR：未找到接收机重启标志！"));
            finish(Outcome::Failed);
        }
        return;
    }
    showMessage(tr("   找到接收机重启标志！"));
    for (int i = 0; i < 3; ++i)
        sendToReceiver(QByteArrayLiteral("6\r\n"));
    clock().sleepMs(5000);
    showProgress(90);
    showMessage(tr("4. 等待确认接收机波特率(约6s)..."));

    if (!isTcp()) {
        // The rate is confirmed only when the restarted receiver answers at it.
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
    } else {
        clock().sleepMs(1000);
    }
    showMessage(tr("5. 固件升级成功！"));
    showProgress(95);
    finish(Outcome::Succeeded);
}
