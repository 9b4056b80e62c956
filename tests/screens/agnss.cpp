// Pictures of the AGNSS program after a finished series of five aided cold starts against the
// simulated receiver (family "agnss", 40 times faster, as the engine's clock), and of the result
// chart of that series, for a person to look at.
// Usage: screens_agnss <window png> <chart png> [EN|CH]   (run on a display, e.g. under xvfb-run)

#include "../support/sharedcaptures.h"
#include "agnssclock.h"
#include "agnssconfig.h"
#include "agnssmainwindow.h"
#include "drawing.h"
#include "filedialogs.h"
#include "mainwindowform.h"
#include "recsim/simulator.h"
#include "secretstore.h"
#include "serialdealthread.h"
#include "view.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>
#include <QtCharts/QLineSeries>

#include <cstdio>
#include <memory>

namespace {
// The same factor goes to the simulated receiver and to the window's engine clock, so both sides
// agree on elapsed time. At 40, the 60 s wait for the end of the series covers 2400 s of scaled
// time.
constexpr double kScale = 40.0;

// A capture that cannot be opened gives an empty array rather than an error; the caller notices it
// because writing zero bytes counts as a failure there.
QByteArray ephemerides()
{
    QFile file(sharedCapture(QStringLiteral("rtcm3/gpsd-rtcm3.2.log")));
    return file.open(QIODevice::ReadOnly) ? filterRtcm(file.readAll(), 1, 31) : QByteArray();
}

// The result is false in every case, so a caller can report and leave in one statement.
bool fail(const char *what)
{
    std::fprintf(stderr, "%s\n", what);
    return false;
}

// Runs the whole session and stops at the first step that fails. The language is taken by value
// because the window's argument array needs writable characters. The locals are destroyed in
// reverse order, so the window goes before the receiver and the configuration it uses, and the
// temporary directories go last.
bool shoot(const QString &windowPng, const QString &chartPng, QByteArray language)
{
    QTemporaryDir home;
    QTemporaryDir program;
    if (!home.isValid() || !program.isValid())
        return fail("no temporary directory");
    // Redirected before the window exists, so that settings opened later in this format and scope
    // land in the temporary home and not in the user's own.
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, home.path());
    SecretStore::setKeyFilePath(home.filePath(QStringLiteral("secret.key")));
    {
        // The inner scope ends the file's life, which flushes and closes it before the
        // configuration object is built on the same directory.
        QFile ini(program.filePath(QStringLiteral("AgnssConfig.ini")));
        if (!ini.open(QIODevice::WriteOnly))
            return fail("cannot write the configuration");
        ini.write("[AGNSS]\nStartTime=20\nTestTimeOut=120\n");
    }
    AgnssConfig config(program.path());
    config.setResultDir(program.filePath(QStringLiteral("results")));

    recsim::Simulator receiver(115200, QStringLiteral("TXAG100"));
    receiver.addFamily(QStringLiteral("agnss"));
    receiver.setOption(QStringLiteral("agnss.scale"), QString::number(kScale));
    const QString port = receiver.startPty();
    if (port.isEmpty())
        return fail("no pseudo-terminal");
    // Set before the window is constructed; the wait below then gives the port up to 10 s to
    // appear in the combo box.
    qputenv("TESSAROX_EXTRA_PORTS", port.toLocal8Bit());

    char name[] = "TessaroxAGNSS";
    char *argv[] = {name, language.data(), nullptr};
    MainWindow window(2, argv, nullptr, &config);
    window.setEngineClock(std::make_shared<ScaledClock>(kScale));
    window.move(20, 20);
    window.show();
    Ui::MainWindow *ui = window.form();
    if (!QTest::qWaitFor([&] { return ui->COM_comboBox->findText(port) >= 0; }, 10000))
        return fail("the simulated receiver's port is not listed");
    ui->COM_comboBox->setCurrentText(port);

    const QString file = program.filePath(QStringLiteral("ephemeris_20240305.rtcm3"));
    QFile eph(file);
    // The test for zero or less covers both a write error (-1) and an empty ephemeris array (0).
    if (!eph.open(QIODevice::WriteOnly) || eph.write(ephemerides()) <= 0)
        return fail("cannot write the ephemeris file");
    eph.close();
    ui->radioButton_TCP->click();
    // The file chooser answers with the ephemeris file.
    struct OneAnswer : FileDialogs
    {
        QString path;
        QString openFileName(QWidget *, const QString &, const QString &, const QString &) override { return path; }
    };
    auto chooser = std::make_shared<OneAnswer>();
    chooser->path = file;
    // Must be installed before the click that follows, or the answer would not be ready when a
    // file is asked for.
    window.setFileDialogs(chooser);
    ui->push_zxt_2->click();

    ui->TestCount->setText(QStringLiteral("5"));
    ui->TrueLat->setText(QStringLiteral("31.2304"));
    ui->TrueLon->setText(QStringLiteral("121.4737"));
    ui->TrueAlt->setText(QStringLiteral("12.5"));
    ui->AccuracyThreshold->setText(QStringLiteral("5"));
    ui->shuipingWuCha->setText(QStringLiteral("0"));
    ui->ChuiZhiWuCha->setText(QStringLiteral("0"));
    ui->TimeWucha->setText(QStringLiteral("0"));
    ui->checkBox_SendTime->setChecked(true);
    ui->Begin->click();
    // Confirms the start first; otherwise a state still at 0 would pass the next wait at once as a
    // finished series.
    if (window.testState() != 1)
        return fail("the series did not start");
    if (!QTest::qWaitFor([&] { return window.testState() == 0; }, 60000))
        return fail("the series did not end");
    QTest::qWait(300);
    if (!window.grab().save(windowPng))
        return fail("cannot save the window picture");

    // The chart of the series' time to first fix, with one bubble kept on a point.
    ui->push_zxt->click();
    Drawing *drawing = window.drawing();
    if (!drawing)
        return fail("no chart window");
    drawing->move(40, 40);
    drawing->loadFile(window.engine()->seriesDirectory() + QStringLiteral("/Result.log"));
    drawing->comboBox()->setCurrentIndex(1);
    QTest::qWait(200);
    const auto points = drawing->view()->series()->points();
    // One point is expected per run, matching the count of 5 entered above; this also keeps
    // indexes 2 and 4 below in range.
    if (points.size() != 5)
        return fail("the chart has no five points");
    // The series' signals are emitted directly, in the order a mouse would cause them: hover and
    // click on the third point, then hover on the fifth.
    emit drawing->view()->series()->hovered(points.at(2), true);
    emit drawing->view()->series()->clicked(points.at(2));
    emit drawing->view()->series()->hovered(points.at(4), true);
    QTest::qWait(300);
    if (!drawing->grab().save(chartPng))
        return fail("cannot save the chart picture");
    return true;
}
} // namespace

// Exits with 2 for missing arguments, 1 when a step fails and 0 once both pictures are saved.
int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    if (argc < 3) {
        std::fprintf(stderr, "usage: %s <window png> <chart png> [EN|CH]\n", argv[0]);
        return 2;
    }
    const QByteArray language = argc > 3 ? QByteArray(argv[3]) : QByteArray("EN");
    const QString windowPng = QString::fromLocal8Bit(argv[1]);
    const QString chartPng = QString::fromLocal8Bit(argv[2]);
    // Saving a picture does not create missing directories, so both parents are made first.
    QDir().mkpath(QFileInfo(windowPng).absolutePath());
    QDir().mkpath(QFileInfo(chartPng).absolutePath());
    if (!shoot(windowPng, chartPng, language))
        return 1;
    std::printf("screenshots: %s %s\n", qPrintable(windowPng), qPrintable(chartPng));
    return 0;
}
